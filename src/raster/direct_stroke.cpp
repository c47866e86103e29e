#include "raster/direct_stroke.h"

#include "raster/mitre_stroke.h"
#include "raster/stroke_shape.h"
#include "raster/thin_stroke.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace velto {

namespace {

bool HasCurves(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i).type == QPainterPath::CurveToElement) return true;
    return false;
}

// An opaque solid colour, a plain width and no dash offset.
bool IsOpaquePlainPen(const QPen& pen) {
    return pen.style() != Qt::NoPen && !pen.isCosmetic() &&
           pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
           pen.dashOffset() == 0 && std::isfinite(pen.widthF());
}

// Round caps and joins besides.
bool IsRoundOpaquePen(const QPen& pen) {
    return IsOpaquePlainPen(pen) && pen.capStyle() == Qt::RoundCap &&
           pen.joinStyle() == Qt::RoundJoin;
}

// QPainter's one-pixel line walker ignores joins and gives square caps the half pixel it
// gives round ones: such pens are drawn like round ones.
bool IsThinSquarePen(const QPen& pen) {
    return IsOpaquePlainPen(pen) && pen.widthF() == 1.0 && pen.capStyle() == Qt::SquareCap;
}

// Solid mitre-joined pens wider than a pixel (one-pixel pens ignore joins in QPainter's line
// walker) with an opaque colour and QPainter's usual mitre limit.
bool IsDirectMitrePen(const QPen& pen) {
    return IsOpaquePlainPen(pen) && pen.style() == Qt::SolidLine &&
           pen.joinStyle() == Qt::MiterJoin && pen.miterLimit() >= 2 && pen.widthF() > 1.0;
}

// The pen's dash pattern in pixels, unit pixels per pen width; empty when solid.
std::vector<double> DashesInPixels(const QPen& pen, double unit) {
    std::vector<double> dashes;
    if (pen.style() == Qt::SolidLine) return dashes;
    const QList<qreal> pattern = pen.dashPattern();
    dashes.reserve(size_t(pattern.size()));
    for (qreal length : pattern)
        dashes.push_back(length * unit);
    return dashes;
}

// A round pen (or a one-pixel square one) on target: one pixel wide, walk(dashes) walks the
// line; wider, build(visible, dashes, joinReach, shape) lays out the bands and discs of its
// stroke (see BuildStrokeShape). Dashes in pixels.
template <typename TWalk, typename TBuild>
void StrokeRoundPen(const TDirectTarget& target, const QPen& pen, const TWalk& walk,
                    const TBuild& build) {
    const double width = pen.widthF();
    if (width == 1.0) {
        walk(DashesInPixels(pen, 1.0));
        return;
    }
    if (target.Clip.isEmpty() || !(width > 0) || !std::isfinite(width)) return;
    thread_local TStrokeShape shape;
    shape.Clear();
    const double margin = width / 2 + 3;
    const QRectF visible = QRectF(target.Clip).adjusted(-margin, -margin, margin, margin);
    build(visible, DashesInPixels(pen, width), target.Antialiased ? width / 2 + 0.5 : 0.0, shape);
    PaintStrokeShape(target, shape, width / 2, pen.color().rgb(), target.Antialiased);
}

// The pens StrokeRoundPen draws.
bool IsRoundOrThinPen(const QPen& pen) {
    return IsDirectRoundPen(pen) || IsThinSquarePen(pen);
}

// Qt's dash stroker walks the whole path dash by dash, seen or not. Along a path reaching far
// beyond any page (only damaged files have one) that takes forever, or never ends where a step
// is lost in the rounding of the position. With more dashes than this the line is drawn solid,
// as a pattern far too fine to tell would look anyway.
constexpr double kMaxStrokerDashes = 1e6;

// The length of the path through all its points, control points of curves included: at least
// the length of the path. (QPainterPath::length splits curves until they are measured, which
// never ends for some curves far out.)
double PolygonLength(const QPainterPath& path) {
    double length = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i), before = path.elementAt(i - 1);
        if (!e.isMoveTo()) length += std::hypot(e.x - before.x, e.y - before.y);
    }
    return length;
}

// pen, or the same pen solid when QPainter would have to lay out too many dashes along path.
// (Cosmetic pens are dashed by QPainter's line walker, which keeps to the view.)
QPen WithinDashLimit(const QPen& pen, const QPainterPath& path) {
    if (pen.style() == Qt::NoPen || pen.isCosmetic()) return pen;
    const std::vector<double> dashes = DashesInPixels(pen, pen.widthF());
    const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0);
    if (!(period > 0) || !(PolygonLength(path) / period > kMaxStrokerDashes)) return pen;
    QPen solid(pen);
    solid.setStyle(Qt::SolidLine);
    return solid;
}

// Pen widths QPen itself accepts (setWidthF refuses wider ones).
constexpr double kMaxPenWidth = 32767;

// A pen reaching past every pixel of the device from every point of the path covers them all,
// and so does a pen only just as wide. Damaged files hold widths of millions of pixels, whose
// outlines QPainter's stroker takes minutes to lay out: such pens are stroked at that width
// (at most the widest QPen), their dashes as long as before.
QPen WithinDeviceReach(const QPen& pen, QPainter& painter, const QPainterPath& path) {
    if (pen.style() == Qt::NoPen || pen.isCosmetic() || !painter.device()) return pen;
    bool invertible = false;
    const QTransform toLogical = painter.deviceTransform().inverted(&invertible);
    if (!invertible) return pen;
    const QRectF device(0, 0, painter.device()->width(), painter.device()->height());
    const QRectF both = toLogical.mapRect(device).united(path.controlPointRect());
    const double reach = std::hypot(both.width(), both.height());
    const double width = pen.widthF();
    const double newWidth = std::min(4 * reach, kMaxPenWidth);
    if (!std::isfinite(reach) || !(reach > 0) || !(width > newWidth)) return pen;
    QPen narrower(pen);
    const double scale = width / newWidth;
    narrower.setWidthF(newWidth);
    if (pen.style() != Qt::SolidLine) {
        QList<qreal> pattern = pen.dashPattern();
        for (qreal& length : pattern)
            length *= scale;
        narrower.setDashPattern(pattern);
        narrower.setDashOffset(pen.dashOffset() * scale);
    }
    return narrower;
}

} // namespace

bool IsDirectRoundPen(const QPen& pen) {
    return IsRoundOpaquePen(pen) && pen.widthF() >= 1.0;
}

bool StrokeDirect(QPainter& painter, const QPen& pen, const QPainterPath& path) {
    TDirectTarget target;
    if (IsDirectMitrePen(pen))
        return DirectTargetOf(painter, target) &&
               StrokeConvexMitreDirect(target, path, pen.widthF(), pen.color().rgb());
    if (!IsRoundOrThinPen(pen) || !DirectTargetOf(painter, target)) return false;
    // QPainter's aliased walk splits curves its own way at their ends: those stay with it.
    if (pen.widthF() == 1.0 && !target.Antialiased && HasCurves(path)) return false;
    StrokeRoundPen(
        target, pen,
        [&](const std::vector<double>& dashes) {
            StrokeThinDirect(target, path, dashes, true, pen.color().rgb());
        },
        [&](const QRectF& visible, const std::vector<double>& dashes, double joinReach,
            TStrokeShape& shape) {
            BuildStrokeShape(path, target.Dx, target.Dy, visible, dashes, joinReach, shape);
        });
    return true;
}

QPainterPath PolylinePath(const QPolygonF& points, bool closed) {
    QPainterPath path;
    if (points.isEmpty()) return path;
    path.reserve(int(points.size()) + 1);
    path.moveTo(points.front());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    if (closed) path.closeSubpath();
    return path;
}

bool StrokePolylineDirect(QPainter& painter, const QPen& pen, const QPolygonF& points,
                          bool closed) {
    TDirectTarget target;
    if (!IsRoundOrThinPen(pen) || !DirectTargetOf(painter, target)) return false;
    StrokeRoundPen(
        target, pen,
        [&](const std::vector<double>& dashes) {
            StrokeThinPolylineDirect(target, points, closed, dashes, true, pen.color().rgb());
        },
        [&](const QRectF& visible, const std::vector<double>& dashes, double joinReach,
            TStrokeShape& shape) {
            BuildStrokeShape(points, closed, target.Dx, target.Dy, visible, dashes, joinReach,
                             shape);
        });
    return true;
}

bool StrokeAxisLinesAliased(QPainter& painter, const QPen& pen, const QPainterPath& path) {
    if (painter.testRenderHint(QPainter::Antialiasing) || pen.style() != Qt::SolidLine ||
        pen.capStyle() != Qt::RoundCap || pen.joinStyle() != Qt::RoundJoin || pen.isCosmetic() ||
        pen.widthF() != 2.0)
        return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::nearbyint(transform.dx()) ||
        transform.dy() != std::nearbyint(transform.dy()))
        return false;
    std::vector<QLineF> lines;
    lines.reserve(size_t(path.elementCount()));
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF point(e.x, e.y);
        if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement) return false;
        if (e.isLineTo() && point != last) {
            // Whole pixels along one axis only: there the square caps of the single lines
            // cover exactly the pixels of the round caps and joins.
            if (point.x() != last.x() && point.y() != last.y()) return false;
            if (point.x() != std::nearbyint(point.x()) || point.y() != std::nearbyint(point.y()) ||
                last.x() != std::nearbyint(last.x()) || last.y() != std::nearbyint(last.y()))
                return false;
            lines.emplace_back(last, point);
        }
        last = point;
    }
    if (lines.empty()) return true;
    const QPen saved = painter.pen();
    QPen square(pen);
    square.setCapStyle(Qt::SquareCap);
    square.setJoinStyle(Qt::MiterJoin);
    painter.setPen(square);
    painter.drawLines(lines.data(), int(lines.size()));
    painter.setPen(saved);
    return true;
}

bool StrokeGentleCurveAliased(QPainter& painter, const QPen& pen, const QPainterPath& path) {
    if (painter.testRenderHint(QPainter::Antialiasing) || pen.style() != Qt::SolidLine ||
        pen.joinStyle() != Qt::RoundJoin || pen.isCosmetic() || pen.widthF() > 3.0)
        return false;
    // Every join turns by less than 30 degrees: cos > 0.866 between consecutive segments.
    QPointF last, direction;
    bool haveDirection = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF point(e.x, e.y);
        if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement) return false;
        if (e.isMoveTo()) {
            haveDirection = false;
        } else if (point != last) {
            const QPointF d = point - last;
            const double length = std::hypot(d.x(), d.y());
            const QPointF unit = d / length;
            if (haveDirection && QPointF::dotProduct(unit, direction) < 0.866) return false;
            direction = unit;
            haveDirection = true;
        }
        last = point;
    }
    QPen bevel(pen);
    bevel.setJoinStyle(Qt::BevelJoin);
    painter.strokePath(path, bevel);
    return true;
}

void StrokePathFast(QPainter& painter, const QPen& pen, const QPainterPath& path) {
    if (StrokeDirect(painter, pen, path)) return;
    if (StrokeAxisLinesAliased(painter, pen, path)) return;
    if (StrokeGentleCurveAliased(painter, pen, path)) return;
    painter.strokePath(path, WithinDashLimit(WithinDeviceReach(pen, painter, path), path));
}

void StrokePolylineFast(QPainter& painter, const QPen& pen, const QPolygonF& points, bool closed) {
    if (StrokePolylineDirect(painter, pen, points, closed)) return;
    StrokePathFast(painter, pen, PolylinePath(points, closed));
}

namespace {

// What StrokeDirect draws for a path of these elements with an antialiased one-pixel pen, or
// false (other pens, other painters).
bool StrokeThinElementsDirect(QPainter& painter, const QPen& pen,
                              const std::vector<QPainterPath::Element>& elements) {
    TDirectTarget target;
    // (Mitre pens are wider than a pixel.)
    if (!IsRoundOrThinPen(pen) || pen.widthF() != 1.0 || !DirectTargetOf(painter, target) ||
        !target.Antialiased)
        return false;
    StrokeThinDirect(target, elements, DashesInPixels(pen, 1.0), true, pen.color().rgb());
    return true;
}

} // namespace

void StrokeFlattenedFast(
    QPainter& painter, const QPen& pen, const std::function<const QPolygonF*()>& flattened,
    const std::function<const QPainterPath&()>& makePath,
    const std::function<const std::vector<QPainterPath::Element>*()>& elements) {
    // Such pens build the same bands and discs from the path's flattened subpath. (One pixel
    // pens walk the curves themselves, as QPainter does.)
    if (IsDirectRoundPen(pen) && pen.widthF() > 1.0)
        if (const QPolygonF* points = flattened();
            points && StrokePolylineDirect(painter, pen, *points, false))
            return;
    if (elements && pen.widthF() == 1.0)
        if (const std::vector<QPainterPath::Element>* made = elements();
            made && StrokeThinElementsDirect(painter, pen, *made))
            return;
    StrokePathFast(painter, pen, makePath());
}

} // namespace velto
