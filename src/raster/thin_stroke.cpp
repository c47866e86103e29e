#include "raster/thin_stroke.h"

#include "raster/coverage_blend.h"
#include "raster/fill_blend.h"
#include "raster/line_cut.h"
#include "raster/polyline_nodes.h"
#include "raster/walk_direction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velto {

namespace {

enum : int { kCapBegin = 1, kCapEnd = 2 };

// Steep lines touch a new row of the image at every step: its memory is asked for this many
// steps ahead.
constexpr int64_t kAheadSteps = 8;

int SwapCaps(int caps) {
    return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1);
}

// 26.6 fixed point, cut toward zero.
inline int64_t Fixed6(double v) {
    return int64_t(v * 64.0);
}

// The dash pattern in 64ths of a pixel, as running sums forwards and backwards.
struct TPattern {
    std::vector<int64_t> Forward, Backward;
    int64_t Length = 0;
    bool Empty() const { return Forward.empty(); }
};

// Walks the dash pattern one major-axis pixel at a time. The dash index moves on by at most
// one per pixel, so a dash shorter than a pixel still gets its pixel.
struct TDashWalk {
    const TPattern* P = nullptr;
    const int64_t* Sums = nullptr;
    int64_t Offset = 0;
    size_t Index = 0;
    size_t OnParity = 1;

    // Starts a segment covering start .. stop (64ths along the major axis); the running
    // offset of the subpath moves on by its length.
    void Begin(const TPattern& pattern, int64_t& running, bool reverse, int64_t start,
               int64_t stop) {
        P = &pattern;
        if (pattern.Empty()) return;
        const int64_t delta = stop - start;
        if (reverse) {
            Sums = pattern.Backward.data();
            Offset = pattern.Length - running - delta - ((start & 63) - 32);
            OnParity = 0;
        } else {
            Sums = pattern.Forward.data();
            Offset = running - ((start & 63) - 32);
            OnParity = 1;
        }
        Offset %= pattern.Length;
        if (Offset < 0) Offset += pattern.Length;
        Index = 0;
        while (Offset >= Sums[Index])
            ++Index;
        running = (running + delta) % pattern.Length;
    }
    bool On() const { return P->Empty() || ((Index + OnParity) & 1); }
    // Divides only where the pattern starts again, not at every pixel.
    void Step() {
        if (P->Empty()) return;
        Offset += 64;
        if (Offset >= Sums[Index] && ++Index == P->Forward.size()) Index = 0;
        if (Offset >= P->Length) Offset %= P->Length;
    }
};

struct TPixel {
    int64_t X, Y;
    bool operator==(const TPixel&) const = default;
};

struct TThinContext {
    const TDirectTarget* Target;
    uint Colour;
    bool Antialiased;
    QRectF Bounds; // lines are cut to this before walking
    TPattern Pattern;
    int64_t Running = 0; // dash offset of the subpath so far, 64ths
    // The aliased walk joins segments without gaps or doubled pixels: the last pixel drawn,
    // the direction and whether the segment was nearly along an axis.
    TPixel Last{-1, -1};
    int LastDirection = kNoDirection;
    bool LastAxisAligned = false;
};

inline void PlotOpaque(const TThinContext& c, int64_t x, int64_t y) {
    const QRect& clip = c.Target->Clip;
    if (x < clip.left() || x > clip.right() || y < clip.top() || y > clip.bottom()) return;
    reinterpret_cast<QRgb*>(c.Target->Bits + qsizetype(y) * c.Target->Stride)[x] = c.Colour;
}

inline int64_t DivFixed16(int64_t a, int64_t b) {
    return (a * 65536) / b;
}

// The pixels of a walk that can show: steps along the major axis from MajorFirst to MajorLast,
// and pairs across it meeting MinorFirst .. MinorLast (the clip in the walk's axes).
struct TStepWindow {
    int64_t MajorFirst, MajorLast, MinorFirst, MinorLast;
};

// Of the steps 0 .. count - 1 whose places across are n + k * inc (16.16), those whose pair of
// pixels (place >> 16 and the next) meets first .. last: from .. to - 1, a step more on either
// side (only the steps outside are left out: plotting them would draw nothing).
void StepsMeeting(int64_t n, int64_t inc, int64_t count, int64_t first, int64_t last, int64_t& from,
                  int64_t& to) {
    const int64_t lo = (first - 1) * 65536, hi = (last + 1) * 65536; // places lo .. hi - 1
    if (inc == 0) {
        from = 0;
        to = n >= lo && n < hi ? count : 0;
        return;
    }
    // The first step whose place has passed below (or, going down, above) a limit.
    auto firstPast = [&](int64_t limit) {
        if (inc > 0) return n >= limit ? 0 : (limit - n + inc - 1) / inc;
        return n < limit ? 0 : (n - limit) / -inc + 1;
    };
    from = inc > 0 ? firstPast(lo) : firstPast(hi);
    to = inc > 0 ? firstPast(hi) : firstPast(lo);
    from = std::max<int64_t>(from - 1, 0);
    to = std::min(to + 1, count);
}

// One segment: minor is the coordinate across the walk, major along it. The walk goes from
// major m1 to m2 (26.6); minor runs in 16.16. plot(major, minor, coverage, coverage of the
// pixel at minor + 1).
// A solid walk within window (when given) takes only the steps that can show.
template <typename TPlot, typename TAhead>
void WalkSegment(TThinContext& c, int64_t m1, int64_t n1, int64_t m2, int64_t n2, int caps,
                 const TPlot& plot, const TAhead& ahead, const TStepWindow* window = nullptr) {
    const int64_t dm = m2 - m1, dn = n2 - n1;
    const int64_t inc = DivFixed16(dn, dm);
    bool swapped = false;
    if (m1 > m2) {
        std::swap(m1, m2);
        std::swap(n1, n2);
        swapped = true;
        caps = SwapCaps(caps);
    }
    int64_t n = (n1 - 32) * 1024;
    n -= (((m1 & 63) - 32) * inc) >> 6;
    if (caps & kCapBegin) {
        m1 -= 32;
        n -= inc >> 1;
    }
    if (caps & kCapEnd) m2 += 32;
    TDashWalk dash;
    dash.Begin(c.Pattern, c.Running, swapped, m1, m2);
    int64_t m = m1 >> 6;
    const int64_t ms = m2 >> 6;
    uint alphaStart, alphaEnd;
    if (m == ms) {
        alphaStart = uint(m2 - m1);
        alphaEnd = 0;
    } else {
        alphaStart = uint(64 - (m1 & 63));
        alphaEnd = uint(m2 & 63);
    }
    auto pair = [&](uint scale) {
        const uint alpha = uint(n >> 8) & 0xff;
        plot(m, n >> 16, ((255 - alpha) * scale) >> 6, (alpha * scale) >> 6);
    };
    if (dash.On()) pair(alphaStart);
    dash.Step();
    n += inc;
    ++m;
    if (c.Pattern.Empty()) {
        // Solid: no dash to follow step by step, so the steps outside the window are passed
        // over in one (the place across moves on by the same sum).
        const int64_t count = std::max<int64_t>(ms - m, 0);
        int64_t from = 0, to = count;
        if (window) {
            StepsMeeting(n, inc, count, window->MinorFirst, window->MinorLast, from, to);
            from = std::max(from, window->MajorFirst - m);
            to = std::min(to, window->MajorLast + 1 - m);
        }
        const int64_t m0 = m, n0 = n;
        for (m = m0 + from, n = n0 + from * inc; m < m0 + to; ++m, n += inc) {
            ahead(m + kAheadSteps, (n + kAheadSteps * inc) >> 16);
            const uint alpha = uint(n >> 8) & 0xff;
            plot(m, n >> 16, 255 - alpha, alpha);
        }
        m = m0 + count;
        n = n0 + count * inc;
        if (alphaEnd) pair(alphaEnd);
        return;
    }
    for (; m < ms; ++m) {
        ahead(m + kAheadSteps, (n + kAheadSteps * inc) >> 16);
        if (dash.On()) {
            const uint alpha = uint(n >> 8) & 0xff;
            plot(m, n >> 16, 255 - alpha, alpha);
        }
        dash.Step();
        n += inc;
    }
    if (alphaEnd && dash.On()) pair(alphaEnd);
}

// One aliased segment: one pixel per step along the major axis, the pixel whose centre row
// (or column) the line crosses. Where segments meet, a pixel drawn twice is left out and a
// corner pixel is put in where the walk would leave a gap.
template <typename TPlot>
void WalkAliased(TThinContext& c, int64_t m1, int64_t n1, int64_t m2, int64_t n2, int caps,
                 int forward, int backward, const TPlot& plot) {
    // Pixels here are (major, minor); the context keeps them as (x, y) of the walk's axes.
    const bool vertical = forward == kTopToBottom;
    auto toPixel = [&](int64_t major, int64_t minor) {
        return vertical ? TPixel{minor, major} : TPixel{major, minor};
    };
    int direction = forward;
    bool swapped = false;
    if (m1 > m2) {
        std::swap(m1, m2);
        std::swap(n1, n2);
        swapped = true;
        caps = SwapCaps(caps);
        direction = backward;
    }
    const int64_t inc = DivFixed16(n2 - n1, m2 - m1);
    int64_t n = n1 * 1024;
    const int mask = vertical ? kVerticalMask : kHorizontalMask;
    if ((c.LastDirection ^ mask) == direction) caps |= swapped ? kCapEnd : kCapBegin;
    // A line leaning back is measured half a step early whether or not it has a cap.
    if (caps & kCapBegin) m1 -= 32;
    if ((caps & kCapBegin) || inc < 0) n -= inc >> 1;
    if (caps & kCapEnd) m2 += 32;
    int64_t m = (m1 + 32) >> 6, ms = (m2 + 32) >> 6;
    TPixel last = c.Last;
    if (m != ms) {
        n += (((m * 64) + 32 - m1) * inc) >> 6;
        TPixel first = toPixel(m, n >> 16);
        last = toPixel(ms - 1, (n + (ms - m - 1) * inc) >> 16);
        if (swapped) std::swap(first, last);
        const bool axisAligned = std::abs(inc) < (1 << 14);
        if (c.Last.X >= 0) {
            if (first == c.Last) {
                // The joint's pixel is drawn already.
                if (swapped) {
                    --ms;
                } else {
                    ++m;
                    n += inc;
                }
            } else if (c.LastDirection != direction &&
                       ((axisAligned && c.LastAxisAligned && c.Last.X != first.X &&
                         c.Last.Y != first.Y) ||
                        std::abs(c.Last.X - first.X) > 1 || std::abs(c.Last.Y - first.Y) > 1)) {
                // A gap at the joint: one pixel more.
                if (swapped) {
                    ++ms;
                } else {
                    --m;
                    n -= inc;
                }
            }
        }
        c.LastDirection = direction;
        c.LastAxisAligned = axisAligned;
        TDashWalk dash;
        dash.Begin(c.Pattern, c.Running, swapped, m * 64, ms * 64);
        if (c.Pattern.Empty()) {
            for (; m < ms; ++m, n += inc)
                plot(m, n >> 16);
        } else {
            for (; m < ms; ++m) {
                if (dash.On()) plot(m, n >> 16);
                dash.Step();
                n += inc;
            }
        }
    }
    c.Last = last;
}

void StrokeLineAliased(TThinContext& c, double rx1, double ry1, double rx2, double ry2, int caps) {
    bool endCut;
    const bool visible = CutLineToBox(c.Bounds, rx1, ry1, rx2, ry2, endCut);
    if (endCut) c.Last.X = -1;
    if (!visible) return;
    const int64_t x1 = Fixed6(rx1), y1 = Fixed6(ry1), x2 = Fixed6(rx2), y2 = Fixed6(ry2);
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        WalkAliased(c, y1, x1, y2, x2, caps, kTopToBottom, kBottomToTop,
                    [&](int64_t y, int64_t x) { PlotOpaque(c, x, y); });
    } else {
        if (x2 == x1) return;
        WalkAliased(c, x1, y1, x2, y2, caps, kLeftToRight, kRightToLeft,
                    [&](int64_t x, int64_t y) { PlotOpaque(c, x, y); });
    }
}

// The last pixel, direction and alignment the closing segment of a closed subpath leaves, so
// that its first segment joins it as any other.
void PrepareClosedJoint(TThinContext& c, double rx1, double ry1, double rx2, double ry2) {
    c.Last = {-1, -1};
    bool endCut;
    if (!CutLineToBox(c.Bounds, rx1, ry1, rx2, ry2, endCut)) return;
    int64_t x1 = Fixed6(rx1), y1 = Fixed6(ry1), x2 = Fixed6(rx2), y2 = Fixed6(ry2);
    const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!vertical && x2 == x1) return;
    int64_t m1 = vertical ? y1 : x1, n1 = vertical ? x1 : y1;
    int64_t m2 = vertical ? y2 : x2, n2 = vertical ? x2 : y2;
    const bool swapped = m1 > m2;
    if (swapped) {
        std::swap(m1, m2);
        std::swap(n1, n2);
    }
    const int64_t inc = DivFixed16(n2 - n1, m2 - m1);
    int64_t n = n1 * 1024;
    const int64_t m = (m1 + 32) >> 6, ms = (m2 + 32) >> 6;
    if (m == ms) return;
    n += (((m * 64) + 32 - m1) * inc) >> 6;
    const int64_t major = swapped ? m : ms - 1;
    const int64_t minor = swapped ? n >> 16 : (n + (ms - m - 1) * inc) >> 16;
    c.Last = vertical ? TPixel{minor, major} : TPixel{major, minor};
    c.LastDirection = vertical ? (swapped ? kBottomToTop : kTopToBottom)
                               : (swapped ? kRightToLeft : kLeftToRight);
    c.LastAxisAligned = std::abs(inc) < (1 << 14);
}

// Whether every pixel the walk of the line may touch (its ends half a pixel on, the pixel
// beside it) lies inside the clip, so that no pixel needs a test of its own.
bool WithinClip(const TThinContext& c, double x1, double y1, double x2, double y2) {
    const QRect& clip = c.Target->Clip;
    return std::min(x1, x2) - 2 >= clip.left() && std::max(x1, x2) + 2 <= clip.right() &&
           std::min(y1, y2) - 2 >= clip.top() && std::max(y1, y2) + 2 <= clip.bottom();
}

inline QRgb* PixelAt(const TThinContext& c, int64_t x, int64_t y) {
    return reinterpret_cast<QRgb*>(c.Target->Bits + qsizetype(y) * c.Target->Stride) + x;
}

// A solid line along a pixel axis inside the clip: every step of the walk covers the same two
// neighbouring pixels across it with the same pair of coverages, only the end steps less.
// Level lines blend their two rows as runs; upright ones their two columns row by row. m1, m2:
// the ends along the line, n the place across it (26.6).
void AxisLineSmooth(TThinContext& c, int64_t m1, int64_t m2, int64_t n, int caps, bool level) {
    if (m1 > m2) {
        std::swap(m1, m2);
        caps = SwapCaps(caps);
    }
    if (caps & kCapBegin) m1 -= 32;
    if (caps & kCapEnd) m2 += 32;
    const int64_t across = (n - 32) * 1024;
    const uint alpha = uint(across >> 8) & 0xff;
    const int64_t minor = across >> 16;
    auto at = [&](int64_t major, int64_t offset) {
        return level ? PixelAt(c, major, minor + offset) : PixelAt(c, minor + offset, major);
    };
    auto pair = [&](int64_t major, uint scale) {
        BlendCoveragePair(at(major, 0), at(major, 1), ((255 - alpha) * scale) >> 6,
                          (alpha * scale) >> 6, c.Colour);
    };
    const int64_t first = m1 >> 6, last = m2 >> 6;
    if (first == last) {
        pair(first, uint(m2 - m1));
        return;
    }
    pair(first, uint(64 - (m1 & 63)));
    const int count = int(last - first - 1);
    if (level) {
        BlendRun(at(first + 1, 0), count, c.Colour, 255 - alpha);
        BlendRun(at(first + 1, 1), count, c.Colour, alpha);
    } else {
        // Down the column with the address and the colour's lanes in locals (the pixel writes
        // could alias the context).
        uchar* pixels = reinterpret_cast<uchar*>(at(first + 1, 0));
        const qsizetype stride = c.Target->Stride;
#if defined(__SSE2__)
        const __m128i lanes = ColourLanesFour(c.Colour);
        for (int k = 0; k < count; ++k, pixels += stride)
            BlendCoverageAdjacent(reinterpret_cast<QRgb*>(pixels), 255 - alpha, alpha, lanes);
#else
        const QRgb colour = c.Colour;
        for (int k = 0; k < count; ++k, pixels += stride) {
            QRgb* two = reinterpret_cast<QRgb*>(pixels);
            BlendCoveragePair(two, two + 1, 255 - alpha, alpha, colour);
        }
#endif
    }
    if (m2 & 63) pair(last, uint(m2 & 63));
}

#if defined(__SSE2__)
// The walk of a line whose every pixel lies inside the clip: no pixel needs a test. The image's
// address, the clip and the colour's lanes are held in locals: the pixel writes could alias
// the context, which would be read anew at every step.
void WalkWithinClip(TThinContext& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int caps) {
    uchar* const bits = c.Target->Bits;
    const qsizetype stride = c.Target->Stride;
    const __m128i lanes = ColourLanesFour(c.Colour);
    auto at = [bits, stride](int64_t x, int64_t y) {
        return reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride) + x;
    };
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        // Steep: the two pixels of a step lie side by side in its row.
        const QRect clip = c.Target->Clip;
        WalkSegment(
            c, y1, x1, y2, x2, caps,
            [at, lanes](int64_t y, int64_t x, uint c0, uint c1) {
                BlendCoverageAdjacent(at(x, y), c0, c1, lanes);
            },
            [at, clip](int64_t y, int64_t x) {
                if (y >= clip.top() && y <= clip.bottom() && x >= clip.left() && x <= clip.right())
                    __builtin_prefetch(at(x, y), 1);
            });
    } else if (x2 != x1) {
        WalkSegment(
            c, x1, y1, x2, y2, caps,
            [at, lanes](int64_t x, int64_t y, uint c0, uint c1) {
                BlendCoveragePair(at(x, y), at(x, y + 1), c0, c1, lanes);
            },
            [](int64_t, int64_t) {});
    }
}
#endif

void StrokeLineSmooth(TThinContext& c, double rx1, double ry1, double rx2, double ry2, int caps) {
    bool endCut;
    if (!CutLineToBox(c.Bounds, rx1, ry1, rx2, ry2, endCut)) return;
    const int64_t x1 = Fixed6(rx1), y1 = Fixed6(ry1), x2 = Fixed6(rx2), y2 = Fixed6(ry2);
    const int64_t dx = x2 - x1, dy = y2 - y1;
    const bool within = WithinClip(c, rx1, ry1, rx2, ry2);
    if (within && c.Pattern.Empty() && (dx == 0) != (dy == 0)) {
        dy == 0 ? AxisLineSmooth(c, x1, x2, y1, caps, true)
                : AxisLineSmooth(c, y1, y2, x1, caps, false);
        return;
    }
#if defined(__SSE2__)
    if (within) {
        WalkWithinClip(c, x1, y1, x2, y2, caps);
        return;
    }
#endif
    // Every step covers two neighbouring pixels, blended together; each is tested against the
    // clip (all of them lie inside it where the processor lacks SSE2). Pairs wholly inside are
    // blended at once, with the context's measures in locals as in WalkWithinClip.
    uchar* const bits = c.Target->Bits;
    const qsizetype stride = c.Target->Stride;
    const QRect clip = c.Target->Clip;
    const QRgb colour = c.Colour;
#if defined(__SSE2__)
    const __m128i lanes = ColourLanesFour(colour);
#endif
    auto plot = [=](int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint c0, uint c1) {
        auto at = [=](int64_t x, int64_t y) {
            return reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride) + x;
        };
        auto inside = [clip](int64_t x, int64_t y) {
            return x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom();
        };
        const bool in0 = within || inside(x0, y0), in1 = within || inside(x1, y1);
#if defined(__SSE2__)
        if (in0 && in1) {
            BlendCoveragePair(at(x0, y0), at(x1, y1), c0, c1, lanes);
            return;
        }
#endif
        if (in0) BlendCoverage(at(x0, y0), colour, c0);
        if (in1) BlendCoverage(at(x1, y1), colour, c1);
    };
    if (std::abs(dx) < std::abs(dy)) {
        const TStepWindow window{clip.top(), clip.bottom(), clip.left(), clip.right()};
        WalkSegment(
            c, y1, x1, y2, x2, caps,
            [&](int64_t y, int64_t x, uint c0, uint c1) { plot(x, y, x + 1, y, c0, c1); },
            [](int64_t, int64_t) {}, &window);
    } else {
        if (dx == 0) return;
        const TStepWindow window{clip.left(), clip.right(), clip.top(), clip.bottom()};
        WalkSegment(
            c, x1, y1, x2, y2, caps,
            [&](int64_t x, int64_t y, uint c0, uint c1) { plot(x, y, x, y + 1, c0, c1); },
            [](int64_t, int64_t) {}, &window);
    }
}

void StrokeLine(TThinContext& c, double rx1, double ry1, double rx2, double ry2, int caps) {
    c.Antialiased ? StrokeLineSmooth(c, rx1, ry1, rx2, ry2, caps)
                  : StrokeLineAliased(c, rx1, ry1, rx2, ry2, caps);
}

struct TPointD {
    double X, Y;
};

// Halves a cubic until it is flat enough, as QPainter's line walker does, and strokes the
// pieces in order.
void StrokeCubic(TThinContext& c, TPointD p0, TPointD p1, TPointD p2, TPointD p3, int level,
                 int caps) {
    if (level > 0) {
        const double dx = p3.X - p0.X, dy = p3.Y - p0.Y;
        const double length = 0.25 * (std::abs(dx) + std::abs(dy));
        if (std::abs(dx * (p0.Y - p1.Y) - dy * (p0.X - p1.X)) >= length ||
            std::abs(dx * (p0.Y - p2.Y) - dy * (p0.X - p2.X)) >= length) {
            auto mid = [](TPointD a, TPointD b) {
                return TPointD{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
            };
            const TPointD a = mid(p0, p1), b = mid(p1, p2), d = mid(p2, p3);
            const TPointD e = mid(a, b), f = mid(b, d), m = mid(e, f);
            StrokeCubic(c, p0, a, e, m, level - 1, caps & kCapBegin);
            StrokeCubic(c, m, f, d, p3, level - 1, caps & kCapEnd);
            return;
        }
    }
    StrokeLine(c, p0.X, p0.Y, p3.X, p3.Y, caps);
}

void BuildPattern(const std::vector<double>& dashes, TPattern& pattern) {
    pattern.Forward.clear();
    pattern.Backward.clear();
    pattern.Length = 0;
    if (dashes.empty()) return;
    int64_t sum = 0;
    for (double d : dashes) {
        sum += int64_t(std::max(1.0, d * 64.0));
        pattern.Forward.push_back(sum);
    }
    pattern.Length = sum;
    sum = 0;
    for (auto it = dashes.rbegin(); it != dashes.rend(); ++it) {
        sum += int64_t(std::max(1.0, *it * 64.0));
        pattern.Backward.push_back(sum);
    }
}

bool Finite(const QPainterPath::Element& e) {
    return std::isfinite(e.x) && std::isfinite(e.y);
}

// Prepares c for a stroke of target; false when nothing can be drawn.
bool BeginStroke(TThinContext& c, const TDirectTarget& target, const std::vector<double>& dashes,
                 QRgb colour) {
    if (target.Clip.isEmpty()) return false;
    for (double d : dashes)
        if (!std::isfinite(d) || d < 0) return false;
    c.Target = &target;
    c.Colour = colour | 0xff000000u;
    c.Antialiased = target.Antialiased;
    c.LastDirection = kNoDirection;
    const QRect& device = target.Device;
    c.Bounds = QRectF(QPointF(device.left() - 1, device.top() - 1),
                      QPointF(device.right() + 2, device.bottom() + 2));
    BuildPattern(dashes, c.Pattern);
    return true;
}

// Starts a subpath from first to last (device pixels), before its first line is walked: the
// dash pattern starts anew, and the aliased walk of a closed one learns how its closing line
// ends (the line from before to last) so that the first line joins it.
void BeginSubpath(TThinContext& c, bool closed, TPointD before, TPointD last) {
    c.Running = 0;
    c.Last = {INT32_MIN, INT32_MIN};
    if (closed && !c.Antialiased) PrepareClosedJoint(c, before.X, before.Y, last.X, last.Y);
}

// StrokeThinDirect over count elements of a path, element(i) giving the i-th (a
// QPainterPath::Element).
template <typename TElementAt>
void StrokeThinElements(const TDirectTarget& target, int count, const TElementAt& elementAt,
                        const std::vector<double>& dashes, bool caps, QRgb colour) {
    // (An empty path, or a lone move, draws nothing.)
    if (count == 0 || (count == 1 && elementAt(0).type == QPainterPath::MoveToElement)) return;
    thread_local TThinContext c;
    if (!BeginStroke(c, target, dashes, colour)) return;
    const double ox = target.Dx, oy = target.Dy;
    int i = 0;
    while (i < count) {
        // One subpath: i is its move; end is one past its last element.
        int end = i + 1;
        while (end < count && elementAt(end).type != QPainterPath::MoveToElement)
            ++end;
        const QPainterPath::Element first = elementAt(i), last = elementAt(end - 1);
        const bool closed = first.x == last.x && first.y == last.y;
        int cap = (!closed && caps) ? kCapBegin : 0;
        const QPainterPath::Element before = elementAt(std::max(end - 2, i));
        BeginSubpath(c, closed && end - i >= 2, {before.x + ox, before.y + oy},
                     {last.x + ox, last.y + oy});
        TPointD p{first.x + ox, first.y + oy};
        bool broken = !Finite(first);
        for (int k = i + 1; k < end && !broken;) {
            const QPainterPath::Element e = elementAt(k);
            if (e.type == QPainterPath::CurveToElement && k + 2 < end) {
                const QPainterPath::Element e2 = elementAt(k + 1), e3 = elementAt(k + 2);
                if (!Finite(e) || !Finite(e2) || !Finite(e3)) break;
                if (!closed && caps && k == end - 3) cap |= kCapEnd;
                const TPointD p3{e3.x + ox, e3.y + oy};
                StrokeCubic(c, p, {e.x + ox, e.y + oy}, {e2.x + ox, e2.y + oy}, p3, 6, cap);
                p = p3;
                k += 3;
            } else {
                if (!Finite(e)) break;
                if (!closed && caps && k == end - 1) cap |= kCapEnd;
                const TPointD q{e.x + ox, e.y + oy};
                StrokeLine(c, p.X, p.Y, q.X, q.Y, cap);
                p = q;
                ++k;
            }
            cap = 0;
        }
        i = end;
    }
}

} // namespace

void StrokeThinDirect(const TDirectTarget& target, const QPainterPath& path,
                      const std::vector<double>& dashes, bool caps, QRgb colour) {
    StrokeThinElements(
        target, path.elementCount(), [&](int i) { return path.elementAt(i); }, dashes, caps,
        colour);
}

void StrokeThinDirect(const TDirectTarget& target,
                      const std::vector<QPainterPath::Element>& elements,
                      const std::vector<double>& dashes, bool caps, QRgb colour) {
    StrokeThinElements(
        target, int(elements.size()), [&](int i) { return elements[size_t(i)]; }, dashes, caps,
        colour);
}

void StrokeThinPolylineDirect(const TDirectTarget& target, const QPolygonF& points, bool closed,
                              const std::vector<double>& dashes, bool caps, QRgb colour) {
    thread_local TThinContext c;
    thread_local std::vector<TPointD> nodes;
    PolylineNodes(points, closed, target.Dx, target.Dy, nodes);
    if (nodes.empty() || !BeginStroke(c, target, dashes, colour)) return;
    const size_t n = nodes.size();
    closed = n >= 2 && nodes.back().X == nodes.front().X && nodes.back().Y == nodes.front().Y;
    BeginSubpath(c, closed, nodes[n >= 2 ? n - 2 : 0], nodes.back());
    for (size_t k = 1; k < n; ++k) {
        int cap = 0;
        if (!closed && caps) cap = (k == 1 ? kCapBegin : 0) | (k == n - 1 ? kCapEnd : 0);
        StrokeLine(c, nodes[k - 1].X, nodes[k - 1].Y, nodes[k].X, nodes[k].Y, cap);
    }
}

} // namespace velto
