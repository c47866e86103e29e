#include "raster/direct_rect.h"

#include "raster/fill_blend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velto {

namespace {

// Coordinates beyond this many device pixels are left to QPainter, as for other direct fills.
constexpr double kMaxCoordinate = 1e9;

// How much of the pixel span [i, i + 1) lies within [a, b].
inline double Overlap(int i, double a, double b) {
    return std::max(0.0, std::min(b, i + 1.0) - std::max(a, double(i)));
}

bool Reasonable(const QRectF& r) {
    for (double v : {r.left(), r.top(), r.right(), r.bottom()})
        if (!(std::abs(v) <= kMaxCoordinate)) return false; // also false for NaN
    return true;
}

// Columns first .. last that a span from a to b covers fully.
void FullColumns(double a, double b, int& first, int& last) {
    first = int(std::ceil(a));
    last = int(std::floor(b)) - 1;
}

} // namespace

bool FillAxisRingDirect(const TDirectTarget& target, const QRectF& outer, const QRectF& inner,
                        QRgb colour) {
    const QRectF o = outer.normalized().translated(target.Dx, target.Dy);
    const bool hole = !inner.isEmpty();
    const QRectF in = hole ? inner.normalized().translated(target.Dx, target.Dy) : QRectF();
    if (!Reasonable(o) || (hole && !Reasonable(in))) return false;
    if (o.isEmpty()) return true;
    const QRect pixels =
        QRect(QPoint(int(std::floor(o.left())), int(std::floor(o.top()))),
              QPoint(int(std::ceil(o.right())) - 1, int(std::ceil(o.bottom())) - 1))
            .intersected(target.Clip);
    if (pixels.isEmpty()) return true;
    const QRgb opaque = colour | 0xff000000u;
    // Columns that lie fully inside the hole (or, without one, inside the rectangle): there the
    // coverage depends on the row only.
    int midFirst, midLast;
    if (hole)
        FullColumns(in.left(), in.right(), midFirst, midLast);
    else
        FullColumns(o.left(), o.right(), midFirst, midLast);
    midFirst = std::max(midFirst, pixels.left());
    midLast = std::min(midLast, pixels.right());
    if (midFirst > midLast) midFirst = pixels.right() + 1, midLast = pixels.right();
    // The side columns' coverage of a row depends on how much of the row the rectangle and the
    // hole cover: measured again only when that changes (between the two sides of a ring, rows
    // repeat it).
    thread_local std::vector<uint8_t> sideAlpha;
    sideAlpha.resize(size_t(pixels.width()));
    double measuredDown = -1, measuredHoleDown = -1;
    auto measureSide = [&](int from, int to, double down, double holeDown) {
        for (int x = from; x <= to; ++x) {
            double c = Overlap(x, o.left(), o.right()) * down;
            if (holeDown > 0) c -= Overlap(x, in.left(), in.right()) * holeDown;
            sideAlpha[size_t(x - pixels.left())] = uint8_t(AlphaOf(float(c)));
        }
    };
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const double down = Overlap(y, o.top(), o.bottom());
        const double holeDown = hole ? Overlap(y, in.top(), in.bottom()) : 0.0;
        if (down != measuredDown || holeDown != measuredHoleDown) {
            measureSide(pixels.left(), midFirst - 1, down, holeDown);
            measureSide(midLast + 1, pixels.right(), down, holeDown);
            measuredDown = down;
            measuredHoleDown = holeDown;
        }
        QRgb* row = reinterpret_cast<QRgb*>(target.Bits + qsizetype(y) * target.Stride);
        auto side = [&](int from, int to) {
            for (int x = from; x <= to; ++x)
                BlendCoverage(row + x, opaque, sideAlpha[size_t(x - pixels.left())]);
        };
        side(pixels.left(), midFirst - 1);
        BlendRun(row + midFirst, midLast - midFirst + 1, opaque, AlphaOf(float(down - holeDown)));
        side(midLast + 1, pixels.right());
    }
    return true;
}

bool AxisRectOf(const QPolygonF& polygon, QRectF& rect) {
    if (polygon.size() != 4) return false;
    // Sides along the axes, upright and level in turn, none without length.
    auto upright = [&](int i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % 4];
        return a.x() == b.x() && a.y() != b.y();
    };
    auto level = [&](int i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % 4];
        return a.y() == b.y() && a.x() != b.x();
    };
    const bool first = upright(0);
    for (int i = 0; i < 4; ++i)
        if (!((i % 2 == 0) == first ? upright(i) : level(i))) return false;
    const QPointF a = polygon[0], c = polygon[2];
    rect = QRectF(QPointF(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
                  QPointF(std::max(a.x(), c.x()), std::max(a.y(), c.y())));
    return true;
}

bool AxisRectOf(const QPainterPath& path, QRectF& rect) {
    const int count = path.elementCount();
    if (count != 4 && count != 5) return false;
    QPolygonF corners;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (i == 0 ? !e.isMoveTo() : !e.isLineTo()) return false;
        corners.append(QPointF(e.x, e.y));
    }
    if (count == 5) {
        if (corners.back() != corners.front()) return false;
        corners.removeLast();
    }
    return AxisRectOf(corners, rect);
}

} // namespace velto
