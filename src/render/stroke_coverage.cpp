#include "render/stroke_coverage.h"

#include "render/coverage_blend.h"
#include "render/fill_blend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velto {

namespace {

// Bytes of coverage kept at a time: a band of image rows as wide as the stroke.
constexpr size_t kMaskBytes = size_t(1) << 18;
constexpr int kMinBandRows = 16;
// How many runs ahead the blending asks for the image's memory.
constexpr size_t kPrefetchRuns = 16;

inline uint8_t CoverageByte(float c) {
    return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Coverage c (clamped to 0..1) as a byte, raised into *cover.
inline void RaiseByte(uint8_t* cover, float c) {
    *cover = std::max(*cover, CoverageByte(c));
}

#if defined(__SSE2__)
// Four coverages as bytes, raised into cover[0 .. 3]: the same arithmetic as CoverageByte.
inline void RaiseFour(uint8_t* cover, __m128 c) {
    c = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i v =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(v, v), _mm_setzero_si128());
    uint32_t old;
    std::memcpy(&old, cover, 4);
    const uint32_t raised =
        uint32_t(_mm_cvtsi128_si32(_mm_max_epu8(bytes, _mm_cvtsi32_si128(int(old)))));
    std::memcpy(cover, &raised, 4);
}
#endif

// Raises count coverage bytes from cover on to reach - |first + i * step|: the ramp across a
// band. Each pixel is measured from the first, not by a running sum, so that four are taken
// at a time with the same result.
void RaiseRamp(uint8_t* cover, int count, float first, float step, float reach) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 sign = _mm_set1_ps(-0.0f), steps = _mm_set1_ps(step), r = _mm_set1_ps(reach);
    const __m128 start = _mm_set1_ps(first);
    for (; i + 4 <= count; i += 4) {
        const __m128 index = _mm_setr_ps(float(i), float(i + 1), float(i + 2), float(i + 3));
        const __m128 across = _mm_add_ps(start, _mm_mul_ps(index, steps));
        RaiseFour(cover + i, _mm_sub_ps(r, _mm_andnot_ps(sign, across)));
    }
#endif
    for (; i < count; ++i)
        RaiseByte(cover + i, reach - std::abs(first + float(i) * step));
}

// The same for the rim of a disc: reach - sqrt((first + i)^2 + dy2).
void RaiseRim(uint8_t* cover, int count, float first, float dy2, float reach) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 start = _mm_set1_ps(first), fy2 = _mm_set1_ps(dy2), r = _mm_set1_ps(reach);
    for (; i + 4 <= count; i += 4) {
        const __m128 index = _mm_setr_ps(float(i), float(i + 1), float(i + 2), float(i + 3));
        const __m128 dx = _mm_add_ps(start, index);
        RaiseFour(cover + i, _mm_sub_ps(r, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), fy2))));
    }
#endif
    for (; i < count; ++i) {
        const float dx = first + float(i);
        RaiseByte(cover + i, reach - std::sqrt(dx * dx + dy2));
    }
}

// A band with the measures every row needs.
struct TBandGeometry {
    double AX, AY, BX, BY;
    double DX, DY;      // B - A
    double Length;      // |B - A|
    double UX, UY;      // unit direction
    double Top, Bottom; // rows it may touch, as y of pixel centres
    // Per row measures without division: x of the centre line at a row, and how far across
    // and along one pixel of x moves.
    bool Level, Upright; // UY == 0, UX == 0
    double XPerY, AcrossPerX, YSlopeAlong, AlongPerX;
};

// One band of rows of coverage bytes. Blending clears what it read, so the mask stays zero
// between strokes and is never filled anew. Every row piece written is kept as a run, so the
// blend visits only what was written even when strokes far apart cross the same rows.
class TCoverageMask {
public:
    void Reset(int left, int width, int top, int rows) {
        left_ = left;
        width_ = width;
        top_ = top;
        rows_ = rows;
        const size_t size = size_t(width) * size_t(rows);
        if (mask_.size() < size) mask_.resize(size, 0);
        runs_.clear();
    }

    int Top() const { return top_; }
    int Rows() const { return rows_; }
    int Left() const { return left_; }
    int Right() const { return left_ + width_ - 1; }

    // The row's bytes, indexed by image x.
    uint8_t* Row(int row) { return mask_.data() + size_t(row) * size_t(width_) - left_; }

    // Columns from .. to of row are about to be written; false when none lie in the band.
    bool Span(int row, int& from, int& to) {
        from = std::max(from, left_);
        to = std::min(to, Right());
        if (from > to) return false;
        runs_.push_back({row, from, to});
        return true;
    }

    void Blend(const TDirectTarget& target, QRgb colour);

private:
    struct TRun {
        int Row, From, To;
    };
    int left_ = 0, width_ = 0, top_ = 0, rows_ = 0;
    std::vector<uint8_t> mask_;
    std::vector<TRun> runs_;
};

void TCoverageMask::Blend(const TDirectTarget& target, QRgb colour) {
    const size_t count = runs_.size();
    for (size_t i = 0; i < count; ++i) {
        const TRun run = runs_[i];
        // Steep strokes touch a new cache line on every row: ask for the runs ahead early.
        if (i + kPrefetchRuns < count) {
            const TRun& next = runs_[i + kPrefetchRuns];
            __builtin_prefetch(target.Bits + qsizetype(top_ + next.Row) * target.Stride +
                                   qsizetype(next.From) * 4,
                               1);
        }
        uint8_t* cover = Row(run.Row);
        QRgb* pixels =
            reinterpret_cast<QRgb*>(target.Bits + qsizetype(top_ + run.Row) * target.Stride);
        // Bytes blended by an earlier run are zero again and leave their pixels alone.
        BlendCoverageBytes(pixels + run.From, cover + run.From, run.To - run.From + 1, colour);
    }
}

// Aliased strokes need no mask: a pixel set twice is set all the same. Runs go straight into
// the image, cut to the clip.
struct TAliasedRows {
    const TDirectTarget* Target;
    QRgb Colour;
    void Fill(int y, int from, int to) const {
        const QRect& clip = Target->Clip;
        from = std::max(from, clip.left());
        to = std::min(to, clip.right());
        if (from > to || y < clip.top() || y > clip.bottom()) return;
        QRgb* pixels = reinterpret_cast<QRgb*>(Target->Bits + qsizetype(y) * Target->Stride);
        std::fill(pixels + from, pixels + to + 1, Colour);
    }
};

// The pixel columns of a row (centre cy) whose centres may lie within reach of the band beside
// the segment: across the segment within reach and along it within its length.
bool BandColumns(const TBandGeometry& g, double reach, double cy, int& from, int& to) {
    const double ry = cy - g.AY;
    double lo, hi;
    if (!g.Level) {
        // across = (cx - AX) * -UY + ry * UX
        const double centre = g.AX + ry * g.XPerY, half = reach * g.AcrossPerX;
        lo = centre - half;
        hi = centre + half;
    } else {
        if (std::abs(ry) >= reach) return false;
        lo = -1e300;
        hi = 1e300;
    }
    if (!g.Upright) {
        // along = (cx - AX) * UX + ry * UY, within 0 .. Length
        const double t0 = g.AX - ry * g.YSlopeAlong, t1 = t0 + g.Length * g.AlongPerX;
        lo = std::max(lo, std::min(t0, t1));
        hi = std::min(hi, std::max(t0, t1));
    } else {
        const double along = ry * g.UY;
        if (along < 0 || along > g.Length) return false;
    }
    if (lo > hi) return false;
    from = int(std::ceil(lo - 0.5));
    to = int(std::floor(hi - 0.5));
    return from <= to;
}

// A row of coverage from `from` to `to`: full from fullFrom to fullTo (none when fullFrom >
// fullTo), measured by edge(a, b) on either side (edge takes empty ranges).
template <typename TEdge>
void RaiseRow(uint8_t* cover, int from, int to, int fullFrom, int fullTo, const TEdge& edge) {
    fullFrom = std::max(fullFrom, from);
    fullTo = std::min(fullTo, to);
    if (fullFrom > fullTo) {
        edge(from, to);
        return;
    }
    edge(from, fullFrom - 1);
    std::memset(cover + fullFrom, 255, size_t(fullTo - fullFrom + 1));
    edge(fullTo + 1, to);
}

// Antialiased coverage of the band beside a segment on one row: linear across it, full in the
// middle of wide strokes.
void AddBandRowSmooth(TCoverageMask& mask, const TBandGeometry& g, double reach, int row) {
    const double cy = mask.Top() + row + 0.5;
    int from, to;
    if (!BandColumns(g, reach, cy, from, to) || !mask.Span(row, from, to)) return;
    uint8_t* cover = mask.Row(row);
    const float step = float(-g.UY), r = float(reach);
    auto ramp = [&](int a, int b) {
        if (a > b) return;
        RaiseRamp(cover + a, b - a + 1, float((a + 0.5 - g.AX) * -g.UY + (cy - g.AY) * g.UX), step,
                  r);
    };
    int fullFrom = to + 1, fullTo = to;
    if (reach < 2 || !BandColumns(g, reach - 1, cy, fullFrom, fullTo)) fullFrom = to + 1;
    RaiseRow(cover, from, to, fullFrom, fullTo, ramp);
}

// Antialiased coverage of a band beside a segment along a pixel axis, rows first .. last of the
// mask: a level band has one coverage per row, an upright one the same coverage profile on
// every row. Each is measured once instead of pixel by pixel, with the measure of
// AddBandRowSmooth. False for a slanting band.
bool AddAxisBandSmooth(TCoverageMask& mask, const TBandGeometry& g, double reach, int first,
                       int last, std::vector<uint8_t>& profile) {
    const bool level = g.DY == 0, upright = g.DX == 0;
    if (!level && !upright) return false;
    int from0, to0;
    // The columns are the same on every row the band covers: those of a row through its start.
    if (!BandColumns(g, reach, g.AY, from0, to0)) return true;
    const float r = float(reach);
    if (upright) {
        profile.resize(size_t(to0 - from0 + 1));
        for (int x = from0; x <= to0; ++x)
            profile[size_t(x - from0)] =
                CoverageByte(r - std::abs(float((x + 0.5 - g.AX) * -g.UY)));
    }
    for (int row = first; row <= last; ++row) {
        const double ry = mask.Top() + row + 0.5 - g.AY;
        if (level ? std::abs(ry) >= reach : (ry * g.UY < 0 || ry * g.UY > g.Length)) continue;
        int from = from0, to = to0;
        if (!mask.Span(row, from, to)) continue;
        uint8_t* cover = mask.Row(row);
        if (level) {
            const uint8_t c = CoverageByte(r - std::abs(float(ry * g.UX)));
            for (int x = from; x <= to; ++x)
                cover[x] = std::max(cover[x], c);
        } else {
            const uint8_t* p = profile.data() - from0;
            for (int x = from; x <= to; ++x)
                cover[x] = std::max(cover[x], p[x]);
        }
    }
    return true;
}

// Antialiased coverage of the disc around a node on one row: the pixels inside the inner
// disc are fully covered, only the rim is measured.
void AddNodeRowSmooth(TCoverageMask& mask, const TStrokeNode& n, double reach, int row) {
    const double cy = mask.Top() + row + 0.5, dy = cy - n.Y;
    const double q = reach * reach - dy * dy;
    if (q <= 0) return;
    const double w = std::sqrt(q);
    int from = int(std::ceil(n.X - w - 0.5)), to = int(std::floor(n.X + w - 0.5));
    if (!mask.Span(row, from, to)) return;
    uint8_t* cover = mask.Row(row);
    const double inner = reach - 1;
    int fullFrom = to + 1, fullTo = to;
    if (inner > std::abs(dy)) {
        const double wi = std::sqrt(inner * inner - dy * dy);
        fullFrom = int(std::ceil(n.X - wi - 0.5));
        fullTo = int(std::floor(n.X + wi - 0.5));
    }
    const float fy2 = float(dy * dy), r = float(reach);
    auto rim = [&](int a, int b) {
        if (a <= b) RaiseRim(cover + a, b - a + 1, float(a + 0.5 - n.X), fy2, r);
    };
    RaiseRow(cover, from, to, fullFrom, fullTo, rim);
}

// Aliased pixels of the band beside a segment on one row. The tests are exact for whole and
// half pixel coordinates; a centre on the very edge belongs to the stroke when a point a hair
// to its left (and a smaller hair above) lies inside, as QPainter's scan lines decide. The
// pixels inside form one run: measured roughly, its ends are then settled by the exact test.
void AddBandRowAliased(const TAliasedRows& out, const TBandGeometry& g, double radius, int y) {
    const double cy = y + 0.5;
    int from, to;
    if (!BandColumns(g, radius + 0.01, cy, from, to)) return;
    const double length2 = g.DX * g.DX + g.DY * g.DY, limit = radius * radius * length2;
    const double ry = cy - g.AY;
    // Moving left (then up) shrinks |cross| when cross and its change differ in sign.
    const double drift = g.DY != 0 ? -g.DY : g.DX;
    auto inside = [&](int x) {
        const double rx = x + 0.5 - g.AX;
        const double along = rx * g.DX + ry * g.DY;
        if (along < 0 || along > length2) return false;
        const double cross = rx * g.DY - ry * g.DX, cross2 = cross * cross;
        return cross2 < limit || (cross2 == limit && cross * drift < 0);
    };
    while (from <= to && !inside(from))
        ++from;
    while (to >= from && !inside(to))
        --to;
    if (from <= to) out.Fill(y, from, to);
}

void AddNodeRowAliased(const TAliasedRows& out, const TStrokeNode& n, double radius, int y) {
    const double cy = y + 0.5, dy = cy - n.Y;
    const double q = radius * radius - dy * dy;
    if (q < 0) return;
    const double w = std::sqrt(q);
    int from = int(std::floor(n.X - w - 0.5)), to = int(std::ceil(n.X + w - 0.5));
    const double limit = radius * radius;
    auto inside = [&](int x) {
        const double dx = x + 0.5 - n.X, d2 = dx * dx + dy * dy;
        return d2 < limit || (d2 == limit && (dx > 0 || (dx == 0 && dy > 0)));
    };
    while (from <= to && !inside(from))
        ++from;
    while (to >= from && !inside(to))
        --to;
    if (from <= to) out.Fill(y, from, to);
}

TBandGeometry Measure(const TStrokeBand& b, double reach) {
    TBandGeometry g;
    g.AX = b.AX;
    g.AY = b.AY;
    g.BX = b.BX;
    g.BY = b.BY;
    g.DX = b.BX - b.AX;
    g.DY = b.BY - b.AY;
    g.Length = std::hypot(g.DX, g.DY);
    g.UX = g.Length > 0 ? g.DX / g.Length : 0;
    g.UY = g.Length > 0 ? g.DY / g.Length : 0;
    g.Top = std::min(b.AY, b.BY) - reach;
    g.Bottom = std::max(b.AY, b.BY) + reach;
    constexpr double kTiny = 1e-12;
    g.Level = std::abs(g.UY) <= kTiny;
    g.Upright = std::abs(g.UX) <= kTiny;
    g.XPerY = g.Level ? 0 : g.UX / g.UY;
    g.AcrossPerX = g.Level ? 0 : 1 / std::abs(g.UY);
    g.YSlopeAlong = g.Upright ? 0 : g.UY / g.UX;
    g.AlongPerX = g.Upright ? 0 : 1 / g.UX;
    return g;
}

struct TScratch {
    TCoverageMask Mask;
    std::vector<TBandGeometry> Bands;
    std::vector<uint8_t> Profile;
};

} // namespace

void PaintStrokeShape(const TDirectTarget& target, const TStrokeShape& shape, double radius,
                      QRgb colour, bool antialiased) {
    if (shape.Empty() || target.Clip.isEmpty() || !(radius > 0) || !std::isfinite(radius)) return;
    // The paint may run in several threads at once: each keeps its own scratch.
    thread_local TScratch scratch;
    const double reach = antialiased ? radius + 0.5 : radius + 1;
    // The linear rim gives a disc pi / 12 more ink than its area; a slightly smaller disc
    // keeps dots and short dashes as dark as QPainter's.
    const double nodeReach =
        antialiased ? std::sqrt(std::max(radius * radius - 1.0 / 12, 0.0)) + 0.5 : reach;
    std::vector<TBandGeometry>& bands = scratch.Bands;
    bands.clear();
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const TStrokeBand& b : shape.Bands) {
        bands.push_back(Measure(b, reach));
        if (!(bands.back().Length > 0)) {
            bands.pop_back();
            continue;
        }
        minX = std::min({minX, b.AX, b.BX});
        maxX = std::max({maxX, b.AX, b.BX});
        minY = std::min({minY, b.AY, b.BY});
        maxY = std::max({maxY, b.AY, b.BY});
    }
    for (const TStrokeNode& n : shape.Nodes) {
        minX = std::min(minX, n.X);
        maxX = std::max(maxX, n.X);
        minY = std::min(minY, n.Y);
        maxY = std::max(maxY, n.Y);
    }
    if (!(minX <= maxX) || !(minY <= maxY)) return;
    const QRect box = QRect(QPoint(int(std::floor(minX - reach)), int(std::floor(minY - reach))),
                            QPoint(int(std::ceil(maxX + reach)), int(std::ceil(maxY + reach))))
                          .intersected(target.Clip);
    if (box.isEmpty()) return;
    const QRgb opaque = colour | 0xff000000u;
    if (!antialiased) {
        const TAliasedRows out{&target, opaque};
        for (const TBandGeometry& g : bands) {
            const int first = std::max(int(std::floor(g.Top)), box.top());
            const int last = std::min(int(std::ceil(g.Bottom)), box.bottom());
            for (int y = first; y <= last; ++y)
                AddBandRowAliased(out, g, radius, y);
        }
        for (const TStrokeNode& n : shape.Nodes) {
            const int first = std::max(int(std::floor(n.Y - reach)), box.top());
            const int last = std::min(int(std::ceil(n.Y + reach)), box.bottom());
            for (int y = first; y <= last; ++y)
                AddNodeRowAliased(out, n, radius, y);
        }
        return;
    }
    TCoverageMask& mask = scratch.Mask;
    const int bandRows = std::max(kMinBandRows, int(kMaskBytes / size_t(std::max(box.width(), 1))));
    for (int top = box.top(); top <= box.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, box.bottom() + 1 - top);
        mask.Reset(box.left(), box.width(), top, rows);
        const double bandTop = top, bandBottom = top + rows;
        for (const TBandGeometry& g : bands) {
            if (g.Bottom < bandTop || g.Top > bandBottom) continue;
            const int first = std::max(int(std::floor(g.Top)), top) - top;
            const int last = std::min(int(std::ceil(g.Bottom)), top + rows - 1) - top;
            if (AddAxisBandSmooth(mask, g, reach, first, last, scratch.Profile)) continue;
            for (int row = first; row <= last; ++row)
                AddBandRowSmooth(mask, g, reach, row);
        }
        for (const TStrokeNode& n : shape.Nodes) {
            if (n.Y + reach < bandTop || n.Y - reach > bandBottom) continue;
            const int first = std::max(int(std::floor(n.Y - reach)), top) - top;
            const int last = std::min(int(std::ceil(n.Y + reach)), top + rows - 1) - top;
            for (int row = first; row <= last; ++row)
                AddNodeRowSmooth(mask, n, nodeReach, row);
        }
        mask.Blend(target, opaque);
    }
}

} // namespace velto
