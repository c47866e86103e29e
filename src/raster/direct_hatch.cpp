#include "raster/direct_hatch.h"

#include "raster/coverage_blend.h"
#include "raster/direct_hatch_aliased.h"
#include "raster/fill_blend.h"
#include "raster/line_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velto {

namespace {

// How many rows ahead lines crossing many rows ask for the image's memory.
constexpr int kPrefetchRows = 4;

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
    // Rows the box covers wholly share their coverages: those are measured once (upright
    // hatch lines are mostly such rows).
    const uint fullFirst = AlphaOf(float(firstX)), fullLast = AlphaOf(float(lastX));
    auto blendRow = [&](int y) {
        const double cover = Overlap(y0, y1, y);
        if (y + kPrefetchRows <= bottom)
            __builtin_prefetch(Row(target, y + kPrefetchRows) + left, 1);
        QRgb* pixels = Row(target, y);
        const bool full = cover == 1.0;
        const uint first = full ? fullFirst : AlphaOf(float(cover * firstX));
        if (right == left + 1) {
            // An upright hairline: its two pixels of the row at once.
            BlendCoveragePair(pixels + left, pixels + right, first,
                              full ? fullLast : AlphaOf(float(cover * lastX)), colour);
            return;
        }
        BlendCoverage(pixels + left, colour, first);
        if (left == right) return;
        BlendRun(pixels + left + 1, right - left - 1, colour, full ? 255 : AlphaOf(float(cover)));
        BlendCoverage(pixels + right, colour, full ? fullLast : AlphaOf(float(cover * lastX)));
    };
    blendRow(top);
    if (bottom == top) return;
    if (right == left + 1) {
        // The rows between the first and the last lie wholly inside the box: an upright
        // hairline blends the same two coverages down its column.
        const qsizetype stride = target.Stride;
        uchar* row = target.Bits + qsizetype(top + 1) * stride + qsizetype(left) * 4;
#if defined(__SSE2__)
        const __m128i lanes = ColourLanesFour(colour);
#endif
        for (int y = top + 1; y < bottom; ++y, row += stride) {
            if (y + kPrefetchRows <= bottom) __builtin_prefetch(row + kPrefetchRows * stride, 1);
#if defined(__SSE2__)
            // The two pixels side by side: read and written together.
            BlendCoverageAdjacent(reinterpret_cast<QRgb*>(row), fullFirst, fullLast, lanes);
#else
            BlendCoveragePair(reinterpret_cast<QRgb*>(row), reinterpret_cast<QRgb*>(row) + 1,
                              fullFirst, fullLast, colour);
#endif
        }
    } else {
        for (int y = top + 1; y < bottom; ++y)
            blendRow(y);
    }
    blendRow(bottom);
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

// Cuts the line to the box; false when nothing of it lies inside.
bool ClipLine(QPointF& a, QPointF& b, double left, double top, double right, double bottom) {
    double t0, t1;
    if (!SegmentRangeInBox(a.x(), a.y(), b.x(), b.y(),
                           QRectF(QPointF(left, top), QPointF(right, bottom)), t0, t1))
        return false;
    const QPointF start = a, d = b - a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

void BlendClipped(const TDirectTarget& target, int x, int y, QRgb colour, uint alpha) {
    if (target.InClip(x, y)) BlendCoverage(Row(target, y) + x, colour, alpha);
}

// A one-pixel diagonal as QPainter draws it: ends in 1/64 pixel; along the major axis (which
// one is decided by those ends, so 45 degrees goes either way) one pixel per step, split
// between the two pixels across it by the distance, positions in 1/65536 pixel; the end steps
// by the part of the pixel they cover.
void DiagonalThin(const TDirectTarget& target, const QRect& device, QPointF a, QPointF b,
                  QRgb colour) {
    const QRect& clip = target.Clip;
    double rx1 = a.x(), ry1 = a.y(), rx2 = b.x(), ry2 = b.y();
    if (CutThinLineToDevice(rx1, ry1, rx2, ry2, device)) return;
    // Lines well inside the clip (hatching inside a figure in view) need no test per pixel.
    const bool inside =
        std::min(rx1, rx2) - 2 >= clip.left() && std::max(rx1, rx2) + 2 <= clip.right() &&
        std::min(ry1, ry2) - 2 >= clip.top() && std::max(ry1, ry2) + 2 <= clip.bottom();
    int x1 = int(rx1 * 64), y1 = int(ry1 * 64), x2 = int(rx2 * 64), y2 = int(ry2 * 64);
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    // Work as if the major axis were x: swap the axes of steep lines.
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 == x2) return;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int64_t step = (int64_t(y2 - y1) << 16) / (x2 - x1);
    int64_t across = int64_t(y1 - 32) << 10;
    across -= ((int64_t((x1 & 63) - 32)) * step) >> 6;
    int along = x1 >> 6;
    const int end = x2 >> 6;
    int alphaStart, alphaEnd;
    if (along == end) {
        alphaStart = x2 - x1;
        alphaEnd = 0;
    } else {
        alphaStart = 64 - (x1 & 63);
        alphaEnd = x2 & 63;
    }
    auto plot = [&](int major, int64_t minor, int share) {
        const uint fraction = uint((minor >> 8) & 0xff);
        const int first = int(minor >> 16);
        const uint near = ((255 - fraction) * uint(share)) >> 6;
        const uint far = (fraction * uint(share)) >> 6;
        const int x = steep ? first : major, y = steep ? major : first;
        const int farX = steep ? x + 1 : x, farY = steep ? y : y + 1;
        // Both pixels at once where both lie in the clip, as they do but at its edges.
        if (inside || (target.InClip(x, y) && target.InClip(farX, farY))) {
            BlendCoveragePair(Row(target, y) + x, Row(target, farY) + farX, near, far, colour);
        } else {
            BlendClipped(target, x, y, colour, near);
            BlendClipped(target, farX, farY, colour, far);
        }
    };
    // Only the steps that may reach the clip; the position after k steps is exact.
    int first, last;
    StepWindow(clip, steep, along, across, step, first, last);
    if (along >= first && along <= last) plot(along, across, alphaStart);
    across += step;
    ++along;
    if (first > along) {
        across += step * (first - along);
        along = first;
    }
    const int stop = std::min(end, last + 1);
    if (inside) {
        // The whole line lies in the clip: both pixels of a step are written together, and
        // the pixels a few steps on, a row and a column further each step, are asked for
        // early (every step reaches a new row).
        const qsizetype across1 = steep ? 4 : target.Stride;
        const qsizetype ahead =
            kPrefetchRows * ((steep ? target.Stride : 4) + (step >= 0 ? across1 : -across1));
        uchar* const bits = target.Bits;
        const qsizetype stride = target.Stride;
        // The steps with the pixel nearer the line at nearOf(along, minor), blended with the
        // next pixel across by blend(near, its coverage, the other's).
        auto walk = [&](const auto& nearOf, const auto& blend) {
            for (; along < stop; ++along, across += step) {
                const uint fraction = uint((across >> 8) & 0xff);
                uchar* const near = nearOf(along, across >> 16);
                if (along + kPrefetchRows < stop) __builtin_prefetch(near + ahead, 1);
                blend(near, 255 - fraction, fraction);
            }
        };
        auto nearSteep = [&](int major, int64_t minor) {
            return bits + qsizetype(major) * stride + minor * 4;
        };
        auto nearLevel = [&](int major, int64_t minor) {
            return bits + minor * stride + qsizetype(major) * 4;
        };
#if defined(__SSE2__)
        // A loop for each axis, with the colour's lanes made once; a steep line's two pixels
        // lie side by side and are read and written together.
        const __m128i lanes = ColourLanesFour(colour);
        if (steep) {
            walk(nearSteep, [&](uchar* near, uint c0, uint c1) {
                BlendCoverageAdjacent(reinterpret_cast<QRgb*>(near), c0, c1, lanes);
            });
        } else {
            walk(nearLevel, [&](uchar* near, uint c0, uint c1) {
                BlendCoveragePair(reinterpret_cast<QRgb*>(near),
                                  reinterpret_cast<QRgb*>(near + stride), c0, c1, lanes);
            });
        }
#else
        auto pair = [&](uchar* near, uint c0, uint c1) {
            BlendCoveragePair(reinterpret_cast<QRgb*>(near),
                              reinterpret_cast<QRgb*>(near + across1), c0, c1, colour);
        };
        if (steep)
            walk(nearSteep, pair);
        else
            walk(nearLevel, pair);
#endif
    }
    for (; along < stop; ++along, across += step) {
        // Every step reaches a new row (steep lines) or most likely one: ask for it early.
        const int aheadMajor = along + kPrefetchRows;
        const int aheadMinor = int((across + kPrefetchRows * step) >> 16);
        const int px = steep ? aheadMinor : aheadMajor, py = steep ? aheadMajor : aheadMinor;
        if (target.InClip(px, py)) __builtin_prefetch(Row(target, py) + px, 1);
        plot(along, across, 64);
    }
    if (alphaEnd && along == end) plot(along, across, alphaEnd);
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
    // Across: s = x - y ("\\") or x + y ("/") lies within s0 +- reach; along: t = x + y or
    // y - x runs from t0 to t1.
    const double reach = width / std::sqrt(2.0);
    const QRect& clip = target.Clip;
    // The diagonal the line lies on, from its own ends: the same whatever the clip cuts off.
    const double s0 = falling ? a.x() - a.y() : a.x() + a.y();
    // Cut far enough outside that the cut ends leave no trace inside.
    const double margin = reach + 3;
    if (!ClipLine(a, b, clip.left() - margin, clip.top() - margin, clip.right() + 1 + margin,
                  clip.bottom() + 1 + margin))
        return;
    if (a.y() > b.y()) std::swap(a, b);
    const double t0 = falling ? a.x() + a.y() : a.y() - a.x();
    const double t1 = falling ? b.x() + b.y() : b.y() - b.x();
    // The across share depends only on the diagonal a pixel lies on (d = x - y or x + y):
    // one table per line.
    constexpr int kMaxTable = 256;
    const int dFirst = int(std::floor(s0 - reach - 2));
    const int count = int(std::ceil(s0 + reach + 2)) - dFirst + 1;
    const double sOffset = falling ? 0 : 1; // pixel centre of the distribution
    auto acrossAt = [&](int i) {
        const double s = dFirst + i + sOffset;
        return float(Triangle(s0 + reach - s) - Triangle(s0 - reach - s));
    };
    // Very wide lines (zoomed far in) measure every pixel instead.
    const bool tabled = count <= kMaxTable;
    float acrossOf[kMaxTable];
    for (int i = 0; tabled && i < count; ++i)
        acrossOf[i] = acrossAt(i);
    const double spread = reach / 2;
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
        // A diagonal reaches a new cache line on every row: ask for the rows ahead early.
        if (y + kPrefetchRows <= bottom)
            __builtin_prefetch(Row(target, y + kPrefetchRows) +
                                   std::clamp(first + (falling ? kPrefetchRows : -kPrefetchRows),
                                              clip.left(), clip.right()),
                               1);
        QRgb* pixels = Row(target, y);
        for (int x = first; x <= last; ++x) {
            const int i = (falling ? x - y : x + y) - dFirst;
            if (i < 0 || i >= count) continue;
            float cover = tabled ? acrossOf[i] : acrossAt(i);
            const double t = falling ? x + y + 1 : y - x;
            if (t < t0 + 1 || t > t1 - 1) cover *= float(Triangle(t1 - t) - Triangle(t0 - t));
            BlendCoverage(pixels + x, colour, AlphaOf(cover));
        }
    }
}

} // namespace

bool CanDrawHatchLinesDirect(const TDirectTarget& target, const std::vector<QLineF>& lines) {
    for (const QLineF& line : lines) {
        const TLineKind kind = KindOf(line);
        if (kind == TLineKind::Other) return false;
    }
    return true;
}

void DrawHatchLinesDirect(const TDirectTarget& target, const std::vector<QLineF>& lines,
                          double widthPixels, QRgb colour) {
    if (target.Clip.isEmpty() || !(widthPixels > 0) || !std::isfinite(widthPixels)) return;
    const QRgb opaque = colour | 0xff000000u;
    const double half = widthPixels / 2;
    const QPointF shift(target.Dx, target.Dy);
    TAliasedLineRun run;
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
            // QPainter draws lines up to one pixel wide as one-pixel lines.
            if (!target.Antialiased) {
                if (widthPixels <= 1)
                    DrawAliasedThinLine(target, target.Device, a, b, opaque, run);
                else
                    DrawAliasedWideLine(target, a, b, widthPixels, opaque);
            } else if (widthPixels <= 1)
                DiagonalThin(target, target.Device, a, b, opaque);
            else
                DiagonalWide(target, a, b, widthPixels, opaque, kind == TLineKind::Falling);
            break;
        case TLineKind::Other:
            break;
        }
    }
}

} // namespace velto
