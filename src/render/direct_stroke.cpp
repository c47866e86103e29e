#include "render/direct_stroke.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velto {

namespace {

// Rows of coverage kept at a time: the mask of a band is at most this many image rows.
constexpr int kBandRows = 64;
// How many rows ahead the blending asks for the image's memory.
constexpr int kPrefetchRows = 6;

struct TSegment {
    double AX, AY, BX, BY; // device pixels
};

// A segment with the measures every row needs.
struct TMeasuredSegment {
    TSegment S;
    double Length, UX, UY; // length and unit direction (0, 0 for a dot)
};

// Qt's multiplication of the four 8-bit channels of x by a / 255.
inline uint ByteMul(uint x, uint a) {
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// Cuts the segment to the box (Liang-Barsky); false when nothing of it lies inside. Keeps the
// coordinates small enough for single-precision distances.
bool ClipSegment(TSegment& s, double left, double top, double right, double bottom) {
    const double dx = s.BX - s.AX, dy = s.BY - s.AY;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.AX - left, right - s.AX, s.AY - top, bottom - s.AY};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    s = {s.AX + t0 * dx, s.AY + t0 * dy, s.AX + t1 * dx, s.AY + t1 * dy};
    return true;
}

// The straight segments of path in device pixels (closing segments included, curves
// flattened), limited to the clip widened by the reach of the pen.
std::vector<TSegment> DeviceSegments(const QPainterPath& path, const TDirectTarget& target,
                                     double reach) {
    std::vector<TSegment> segments;
    const double left = target.Clip.left() - reach - 2, top = target.Clip.top() - reach - 2;
    const double right = target.Clip.right() + 1 + reach + 2;
    const double bottom = target.Clip.bottom() + 1 + reach + 2;
    // QPainter strokes nothing along a segment without length, not even the caps.
    auto add = [&](QPointF a, QPointF b) {
        if (a == b) return;
        TSegment s{a.x() + target.Dx, a.y() + target.Dy, b.x() + target.Dx, b.y() + target.Dy};
        if (!std::isfinite(s.AX) || !std::isfinite(s.AY) || !std::isfinite(s.BX) ||
            !std::isfinite(s.BY))
            return;
        if (ClipSegment(s, left, top, right, bottom)) segments.push_back(s);
    };
    bool curved = false;
    for (int i = 0; i < path.elementCount() && !curved; ++i)
        curved = path.elementAt(i).type == QPainterPath::CurveToElement;
    if (curved) {
        for (const QPolygonF& part : path.toSubpathPolygons()) {
            for (qsizetype i = 1; i < part.size(); ++i)
                add(part[i - 1], part[i]);
        }
        return segments;
    }
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF point(e.x, e.y);
        if (e.isLineTo()) add(last, point);
        last = point;
    }
    return segments;
}

// The coverage of one band of rows: the largest coverage any segment gives each pixel.
// Blend clears what it read, so the mask stays zero between strokes and is never filled anew.
class TCoverageBand {
public:
    void Reset(int left, int width, int top, int rows) {
        left_ = left;
        width_ = width;
        top_ = top;
        rows_ = rows;
        const size_t size = size_t(width) * size_t(rows);
        if (mask_.size() < size) mask_.resize(size, 0.0f);
        lo_.assign(size_t(rows), INT32_MAX);
        hi_.assign(size_t(rows), INT32_MIN);
    }

    void AddSegment(const TMeasuredSegment& s, double radius);
    void Blend(const TDirectTarget& target, QRgb colour);

private:
    void AddRow(const TMeasuredSegment& m, double reach, double radius, int row);
    // Coverage of the pixels from .. to of a row, measured one by one.
    void AddPixels(const TMeasuredSegment& m, double radius, int row, int from, int to);
    void Mark(int row, int from, int to);

    int left_ = 0, width_ = 0, top_ = 0, rows_ = 0;
    std::vector<float> mask_;
    std::vector<int> lo_, hi_;
};

// The x range (pixel centres) of row centre cy whose distance from the segment may be below
// reach: the capsule is convex, so its cut with the row is one interval, the hull of the cuts of
// the two end discs and of the band along the segment.
bool RowInterval(const TMeasuredSegment& m, double reach, double cy, double& x0, double& x1) {
    const TSegment& s = m.S;
    x0 = 1e300;
    x1 = -1e300;
    auto disc = [&](double px, double py) {
        const double h = cy - py, q = reach * reach - h * h;
        if (q < 0) return;
        const double w = std::sqrt(q);
        x0 = std::min(x0, px - w);
        x1 = std::max(x1, px + w);
    };
    disc(s.AX, s.AY);
    disc(s.BX, s.BY);
    const double length = m.Length, ux = m.UX, uy = m.UY;
    if (length > 0) {
        double lo = -1e300, hi = 1e300;
        // lower <= k * x + c <= upper
        auto limit = [&](double k, double c, double lower, double upper) {
            if (std::abs(k) < 1e-12) {
                if (c < lower || c > upper) hi = -1e300;
                return;
            }
            double a = (lower - c) / k, b = (upper - c) / k;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        // Distance across the segment within reach, position along it within its length.
        limit(-uy, uy * s.AX + ux * (cy - s.AY), -reach, reach);
        limit(ux, -ux * s.AX + uy * (cy - s.AY), 0, length);
        if (lo <= hi) {
            x0 = std::min(x0, lo);
            x1 = std::max(x1, hi);
        }
    }
    return x0 <= x1;
}

void TCoverageBand::Mark(int row, int from, int to) {
    lo_[size_t(row)] = std::min(lo_[size_t(row)], from);
    hi_[size_t(row)] = std::max(hi_[size_t(row)], to);
}

void TCoverageBand::AddPixels(const TMeasuredSegment& m, double radius, int row, int from,
                              int to) {
    if (from > to) return;
    const TSegment& s = m.S;
    float* cover = mask_.data() + size_t(row) * size_t(width_) - left_;
    const double dxd = s.BX - s.AX, dyd = s.BY - s.AY;
    const double length2 = dxd * dxd + dyd * dyd;
    const float dx = float(dxd), dy = float(dyd);
    const float inverse = length2 > 0 ? float(1 / length2) : 0.0f;
    const float py = float(top_ + row + 0.5 - s.AY);
    const float r = float(radius + 0.5);
    float px = float(from + 0.5 - s.AX);
    for (int x = from; x <= to; ++x, px += 1.0f) {
        float t = (px * dx + py * dy) * inverse;
        t = std::clamp(t, 0.0f, 1.0f);
        const float ex = px - t * dx, ey = py - t * dy;
        const float c = std::clamp(r - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
        cover[x] = std::max(cover[x], c);
    }
}

void TCoverageBand::AddRow(const TMeasuredSegment& m, double reach, double radius, int row) {
    const double cy = top_ + row + 0.5;
    double x0, x1;
    if (!RowInterval(m, reach, cy, x0, x1)) return;
    const TSegment& s = m.S;
    const int from = std::max(int(std::floor(x0 - 0.5)), left_);
    const int to = std::min(int(std::ceil(x1 - 0.5)), left_ + width_ - 1);
    if (from > to) return;
    Mark(row, from, to);
    // Along a horizontal segment every pixel whose centre lies above or below it is as far
    // from it as the row: one coverage for all of them; only the caps are measured.
    const int inFrom = s.AY == s.BY ? std::max(int(std::ceil(std::min(s.AX, s.BX) - 0.5)), from)
                                    : to + 1;
    const int inTo = std::min(int(std::floor(std::max(s.AX, s.BX) - 0.5)), to);
    if (inFrom > inTo) {
        AddPixels(m, radius, row, from, to);
        return;
    }
    AddPixels(m, radius, row, from, inFrom - 1);
    const float c = float(std::clamp(reach - std::abs(cy - s.AY), 0.0, 1.0));
    float* cover = mask_.data() + size_t(row) * size_t(width_) - left_;
    for (int x = inFrom; x <= inTo; ++x)
        cover[x] = std::max(cover[x], c);
    AddPixels(m, radius, row, inTo + 1, to);
}

void TCoverageBand::AddSegment(const TMeasuredSegment& m, double radius) {
    const TSegment& s = m.S;
    const double reach = radius + 0.5;
    const int first = std::max(int(std::floor(std::min(s.AY, s.BY) - reach)), top_);
    const int last = std::min(int(std::ceil(std::max(s.AY, s.BY) + reach)), top_ + rows_ - 1);
    // Rows whose centre lies beside a vertical segment all see the same coverage across it:
    // measured once and laid onto every such row; the caps are measured row by row.
    const int from = std::max(int(std::floor(s.AX - reach - 0.5)), left_);
    const int to = std::min(int(std::ceil(s.AX + reach - 0.5)), left_ + width_ - 1);
    constexpr int kMaxAcross = 64;
    const bool vertical = s.AX == s.BX && from <= to && to - from < kMaxAcross;
    const int midFirst =
        vertical ? std::max(int(std::ceil(std::min(s.AY, s.BY) - 0.5)) - top_, first - top_)
                 : rows_;
    const int midLast = std::min(int(std::floor(std::max(s.AY, s.BY) - 0.5)), last) - top_;
    if (midFirst > midLast) {
        for (int y = first; y <= last; ++y)
            AddRow(m, reach, radius, y - top_);
        return;
    }
    for (int row = first - top_; row < midFirst; ++row)
        AddRow(m, reach, radius, row);
    float across[kMaxAcross];
    const int count = to - from + 1;
    for (int i = 0; i < count; ++i)
        across[i] = float(std::clamp(reach - std::abs(from + i + 0.5 - s.AX), 0.0, 1.0));
    for (int row = midFirst; row <= midLast; ++row) {
        Mark(row, from, to);
        float* cover = mask_.data() + size_t(row) * size_t(width_) - left_ + from;
        for (int i = 0; i < count; ++i)
            cover[i] = std::max(cover[i], across[i]);
    }
    for (int row = midLast + 1; row <= last - top_; ++row)
        AddRow(m, reach, radius, row);
}

void TCoverageBand::Blend(const TDirectTarget& target, QRgb colour) {
    for (int row = 0; row < rows_; ++row) {
        const int from = lo_[size_t(row)], to = hi_[size_t(row)];
        if (from > to) continue;
        float* cover = mask_.data() + size_t(row) * size_t(width_) - left_;
        QRgb* pixels = reinterpret_cast<QRgb*>(target.Bits + qsizetype(top_ + row) * target.Stride);
        // Vertical strokes touch a new cache line on every row: ask for the rows ahead early.
        const int ahead = row + kPrefetchRows;
        if (ahead < rows_ && lo_[size_t(ahead)] <= hi_[size_t(ahead)]) {
            const uchar* next = target.Bits + qsizetype(top_ + ahead) * target.Stride;
            __builtin_prefetch(next + qsizetype(lo_[size_t(ahead)]) * 4, 1);
            __builtin_prefetch(next + qsizetype(hi_[size_t(ahead)]) * 4, 1);
        }
        for (int x = from; x <= to; ++x) {
            const uint alpha = uint(cover[x] * 255.0f + 0.5f);
            cover[x] = 0.0f;
            if (alpha == 0) continue;
            if (alpha >= 255) {
                pixels[x] = colour;
                continue;
            }
            const uint source = ByteMul(colour, alpha);
            pixels[x] = source + ByteMul(pixels[x], 255 - alpha);
        }
    }
}

} // namespace

bool IsDirectStrokePen(const QPen& pen) {
    return pen.style() == Qt::SolidLine && pen.capStyle() == Qt::RoundCap &&
           pen.joinStyle() == Qt::RoundJoin && !pen.isCosmetic() && pen.widthF() > 1.0 &&
           pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
}

void StrokeRoundDirect(const TDirectTarget& target, const QPainterPath& path, double widthPixels,
                       QRgb colour) {
    if (target.Clip.isEmpty() || !(widthPixels > 0) || !std::isfinite(widthPixels)) return;
    const double radius = widthPixels / 2, reach = radius + 0.5;
    const std::vector<TSegment> segments = DeviceSegments(path, target, reach);
    if (segments.empty()) return;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const TSegment& s : segments) {
        minX = std::min({minX, s.AX, s.BX});
        maxX = std::max({maxX, s.AX, s.BX});
        minY = std::min({minY, s.AY, s.BY});
        maxY = std::max({maxY, s.AY, s.BY});
    }
    const QRect box = QRect(QPoint(int(std::floor(minX - reach)), int(std::floor(minY - reach))),
                            QPoint(int(std::ceil(maxX + reach)), int(std::ceil(maxY + reach))))
                          .intersected(target.Clip);
    if (box.isEmpty()) return;
    const QRgb opaque = colour | 0xff000000u;
    std::vector<TMeasuredSegment> measured;
    measured.reserve(segments.size());
    for (const TSegment& s : segments) {
        const double length = std::hypot(s.BX - s.AX, s.BY - s.AY);
        const bool dot = !(length > 0);
        measured.push_back({s, dot ? 0.0 : length, dot ? 0.0 : (s.BX - s.AX) / length,
                            dot ? 0.0 : (s.BY - s.AY) / length});
    }
    thread_local TCoverageBand band;
    for (int top = box.top(); top <= box.bottom(); top += kBandRows) {
        band.Reset(box.left(), box.width(), top, std::min(kBandRows, box.bottom() + 1 - top));
        for (const TMeasuredSegment& m : measured) {
            if (std::max(m.S.AY, m.S.BY) + reach < top ||
                std::min(m.S.AY, m.S.BY) - reach > top + kBandRows)
                continue;
            band.AddSegment(m, radius);
        }
        band.Blend(target, opaque);
    }
}

bool StrokeAxisLinesAliased(QPainter& painter, const QPen& pen, const QPainterPath& path) {
    if (painter.testRenderHint(QPainter::Antialiasing) || pen.style() != Qt::SolidLine ||
        pen.capStyle() != Qt::RoundCap || pen.joinStyle() != Qt::RoundJoin ||
        pen.isCosmetic() || pen.widthF() != 2.0)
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
    TDirectTarget target;
    if (IsDirectStrokePen(pen) && DirectTargetOf(painter, target) && target.Antialiased) {
        StrokeRoundDirect(target, path, pen.widthF(), pen.color().rgb());
        return;
    }
    if (StrokeAxisLinesAliased(painter, pen, path)) return;
    if (StrokeGentleCurveAliased(painter, pen, path)) return;
    painter.strokePath(path, pen);
}

} // namespace velto
