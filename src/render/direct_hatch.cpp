#include "render/direct_hatch.h"

#include "render/fill_blend.h"

#include <algorithm>
#include <cmath>

namespace velto {

namespace {

enum class TLineKind { Other, Horizontal, Vertical, Falling, Rising };

// "\" falls (y grows with x), "/" rises. Pieces of a clipped diagonal may differ from 45
// degrees in the last bits only.
TLineKind KindOf(const QLineF& line) {
    const double dx = line.dx(), dy = line.dy();
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(line.x1()) ||
        !std::isfinite(line.y1()))
        return TLineKind::Other;
    if (dy == 0 && dx != 0) return TLineKind::Horizontal;
    if (dx == 0 && dy != 0) return TLineKind::Vertical;
    const double ax = std::abs(dx), ay = std::abs(dy);
    if (ax == 0 || std::abs(ax - ay) > 1e-9 * std::max(ax, ay)) return TLineKind::Other;
    return (dx > 0) == (dy > 0) ? TLineKind::Falling : TLineKind::Rising;
}

// Integer pixel index for a coordinate limited to lo .. hi first (no overflow on huge lines).
int Floor(double v, int lo, int hi) {
    return int(std::floor(std::clamp(v, double(lo), double(hi))));
}

QRgb* Row(const TDirectTarget& target, int y) {
    return reinterpret_cast<QRgb*>(target.Bits + qsizetype(y) * target.Stride);
}

// Overlap of [a, b] with pixel [i, i + 1].
inline double Overlap(double a, double b, int i) {
    return std::max(0.0, std::min(b, i + 1.0) - std::max(a, double(i)));
}

// A rectangle with sides along the axes, [x0, x1] x [y0, y1], antialiased by area.
void FillBoxAntialiased(const TDirectTarget& target, double x0, double y0, double x1, double y1,
                        QRgb colour) {
    const QRect& clip = target.Clip;
    const int left = std::max(Floor(x0, clip.left() - 1, clip.right() + 1), clip.left());
    const int right =
        std::min(Floor(std::ceil(x1) - 1, clip.left() - 1, clip.right() + 1), clip.right());
    const int top = std::max(Floor(y0, clip.top() - 1, clip.bottom() + 1), clip.top());
    const int bottom =
        std::min(Floor(std::ceil(y1) - 1, clip.top() - 1, clip.bottom() + 1), clip.bottom());
    if (left > right || top > bottom) return;
    const double firstX = Overlap(x0, x1, left), lastX = Overlap(x0, x1, right);
    for (int y = top; y <= bottom; ++y) {
        const double cover = Overlap(y0, y1, y);
        QRgb* pixels = Row(target, y);
        if (left == right) {
            BlendCoverage(pixels + left, colour, AlphaOf(float(cover * firstX)));
            continue;
        }
        BlendCoverage(pixels + left, colour, AlphaOf(float(cover * firstX)));
        BlendRun(pixels + left + 1, right - left - 1, colour, AlphaOf(float(cover)));
        BlendCoverage(pixels + right, colour, AlphaOf(float(cover * lastX)));
    }
}

// Pixels whose centre lies in (x0, x1] x (y0, y1].
void FillBoxAliased(const TDirectTarget& target, double x0, double y0, double x1, double y1,
                    QRgb colour) {
    const QRect& clip = target.Clip;
    const int left = std::max(Floor(x0 - 0.5, clip.left() - 2, clip.right() + 2) + 1, clip.left());
    const int right = std::min(Floor(x1 - 0.5, clip.left() - 2, clip.right() + 2), clip.right());
    const int top = std::max(Floor(y0 - 0.5, clip.top() - 2, clip.bottom() + 2) + 1, clip.top());
    const int bottom = std::min(Floor(y1 - 0.5, clip.top() - 2, clip.bottom() + 2), clip.bottom());
    if (left > right) return;
    for (int y = top; y <= bottom; ++y)
        BlendRun(Row(target, y) + left, right - left + 1, colour, 255);
}

// A one-pixel diagonal as QPainter draws it: per column, one pixel of height centred on the
// line at the column's centre, split between two rows; end columns by the part they cover.
void DiagonalThin(const TDirectTarget& target, QPointF a, QPointF b, QRgb colour) {
    if (a.x() > b.x()) std::swap(a, b);
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    const QRect& clip = target.Clip;
    // Columns whose line stays near the clip's rows.
    double from = a.x(), to = b.x();
    const double yLow = clip.top() - 2.0, yHigh = clip.bottom() + 3.0;
    const double xAtLow = a.x() + (yLow - a.y()) / slope, xAtHigh = a.x() + (yHigh - a.y()) / slope;
    from = std::max(from, std::min(xAtLow, xAtHigh));
    to = std::min(to, std::max(xAtLow, xAtHigh));
    const int first = std::max(Floor(from, clip.left() - 1, clip.right() + 1), clip.left());
    const int last =
        std::min(Floor(std::ceil(to) - 1, clip.left() - 1, clip.right() + 1), clip.right());
    for (int x = first; x <= last; ++x) {
        const double along = Overlap(a.x(), b.x(), x);
        if (along <= 0) continue;
        const double top = a.y() + (x + 0.5 - a.x()) * slope - 0.5;
        const double row = std::floor(top);
        const double upper = row + 1 - top;
        const int y = int(row);
        if (y >= clip.top() && y <= clip.bottom())
            BlendCoverage(Row(target, y) + x, colour, AlphaOf(float(along * upper)));
        if (y + 1 >= clip.top() && y + 1 <= clip.bottom())
            BlendCoverage(Row(target, y + 1) + x, colour, AlphaOf(float(along * (1 - upper))));
    }
}

// The share of a unit pixel where a - b (a, b uniform in 0..1) stays below u.
inline double Triangle(double u) {
    if (u <= -1) return 0;
    if (u <= 0) return (u + 1) * (u + 1) / 2;
    if (u < 1) return 1 - (1 - u) * (1 - u) / 2;
    return 1;
}

// A diagonal wider than one pixel: the area of its rectangle in each pixel, across the line
// exactly, along it (only the caps) as the product of the two shares.
void DiagonalWide(const TDirectTarget& target, QPointF a, QPointF b, double width, QRgb colour,
                  bool falling) {
    if (a.y() > b.y()) std::swap(a, b);
    // Across: s = x - y ("\") or x + y ("/") lies within s0 +- reach; along: t = x + y or
    // y - x runs from t0 to t1.
    const double reach = width / std::sqrt(2.0);
    const double s0 = falling ? a.x() - a.y() : a.x() + a.y();
    const double t0 = falling ? a.x() + a.y() : a.y() - a.x();
    const double t1 = falling ? b.x() + b.y() : b.y() - b.x();
    const double spread = reach / 2;
    const QRect& clip = target.Clip;
    const int top = std::max(Floor(a.y() - spread, clip.top() - 1, clip.bottom() + 1), clip.top());
    const int bottom = std::min(
        Floor(std::ceil(b.y() + spread) - 1, clip.top() - 1, clip.bottom() + 1), clip.bottom());
    for (int y = top; y <= bottom; ++y) {
        // Columns where both shares may be above zero.
        double lo, hi;
        if (falling) {
            lo = std::max(y + s0 - reach - 1, t0 - 2 - y);
            hi = std::min(y + s0 + reach + 1, t1 - y);
        } else {
            lo = std::max(s0 - reach - 2 - y, y - t1 - 1);
            hi = std::min(s0 + reach - y, y - t0 + 1);
        }
        const int first = std::max(Floor(lo, clip.left() - 1, clip.right() + 1), clip.left());
        const int last = std::min(Floor(hi, clip.left() - 1, clip.right() + 1), clip.right());
        QRgb* pixels = Row(target, y);
        for (int x = first; x <= last; ++x) {
            double across, along;
            if (falling) {
                const double s = x - y, t = x + y + 1;
                across = Triangle(s0 + reach - s) - Triangle(s0 - reach - s);
                along = Triangle(t1 - t) - Triangle(t0 - t);
            } else {
                const double s = x + y + 1, t = y - x;
                across = Triangle(s0 + reach - s) - Triangle(s0 - reach - s);
                along = Triangle(t1 - t) - Triangle(t0 - t);
            }
            BlendCoverage(pixels + x, colour, AlphaOf(float(across * along)));
        }
    }
}

} // namespace

bool CanDrawHatchLinesDirect(const TDirectTarget& target, const std::vector<QLineF>& lines) {
    for (const QLineF& line : lines) {
        const TLineKind kind = KindOf(line);
        if (kind == TLineKind::Other) return false;
        if (!target.Antialiased && kind != TLineKind::Horizontal && kind != TLineKind::Vertical)
            return false;
    }
    return true;
}

void DrawHatchLinesDirect(const TDirectTarget& target, const std::vector<QLineF>& lines,
                          double widthPixels, QRgb colour) {
    if (target.Clip.isEmpty() || !(widthPixels > 0) || !std::isfinite(widthPixels)) return;
    const QRgb opaque = colour | 0xff000000u;
    const double half = widthPixels / 2;
    const QPointF shift(target.Dx, target.Dy);
    for (const QLineF& line : lines) {
        const TLineKind kind = KindOf(line);
        const QPointF a = line.p1() + shift, b = line.p2() + shift;
        const double x0 = std::min(a.x(), b.x()), x1 = std::max(a.x(), b.x());
        const double y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
        switch (kind) {
        case TLineKind::Horizontal:
            if (target.Antialiased)
                FillBoxAntialiased(target, x0, a.y() - half, x1, a.y() + half, opaque);
            else
                FillBoxAliased(target, x0, a.y() - half, x1, a.y() + half, opaque);
            break;
        case TLineKind::Vertical:
            if (target.Antialiased)
                FillBoxAntialiased(target, a.x() - half, y0, a.x() + half, y1, opaque);
            else
                FillBoxAliased(target, a.x() - half, y0, a.x() + half, y1, opaque);
            break;
        case TLineKind::Falling:
        case TLineKind::Rising:
            if (!target.Antialiased) break;
            // QPainter draws lines up to one pixel wide as one-pixel lines.
            if (widthPixels <= 1)
                DiagonalThin(target, a, b, opaque);
            else
                DiagonalWide(target, a, b, widthPixels, opaque, kind == TLineKind::Falling);
            break;
        case TLineKind::Other:
            break;
        }
    }
}

} // namespace velto
