#include "raster/stroke_coverage.h"

#include "raster/aliased_stroke.h"
#include "raster/coverage_blend.h"
#include "raster/fill_blend.h"
#include "raster/stroke_band.h"
#include "raster/whole_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__AVX2__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velto {

namespace {

using stroke_band::BandColumns;
using stroke_band::TBandGeometry;

// Bytes of coverage kept at a time: a band of image rows as wide as the stroke.
constexpr size_t kMaskBytes = size_t(1) << 18;
constexpr int kMinBandRows = 16;
// How many runs ahead the blending asks for the image's memory.
constexpr size_t kPrefetchRuns = 16;

inline uint8_t CoverageByte(float c) {
    return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

#if !defined(__SSE2__)
// One coverage as a byte, raised into *cover.
inline void RaiseByte(uint8_t* cover, float c) {
    *cover = std::max(*cover, CoverageByte(c));
}
#endif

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

#if defined(__AVX2__)
// Eight coverages as bytes, raised into cover[0 .. 7]: the arithmetic of RaiseFour.
inline void RaiseEight(uint8_t* cover, __m256 c) {
    c = _mm256_min_ps(_mm256_max_ps(c, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
    const __m256i v = _mm256_cvttps_epi32(
        _mm256_add_ps(_mm256_mul_ps(c, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
    const __m128i words =
        _mm_packs_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    const __m128i bytes = _mm_packus_epi16(words, words);
    const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cover));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(cover), _mm_max_epu8(bytes, old));
}

// Eight at a time while more than four are left (the rest by four): a group of eight goes no
// further past the count than one of four.
inline bool MoreThanFourLeft(int i, int count) {
    return i + 4 < count;
}
#endif

#if defined(__AVX2__)
// Rows of up to sixteen coverage bytes, raised as one group of eight or two with the lane
// numbers of both groups made once: coverage(index, group) gives the coverages of a group's
// lanes (group 0: bytes 0 .. 7 with lane numbers index, 1: bytes 8 .. 15), and lanes past the
// count raise by nothing.
class TShortRow {
public:
    TShortRow()
        : index_{_mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7),
                 _mm256_setr_ps(8, 9, 10, 11, 12, 13, 14, 15)} {}

    __m256 Index(int group) const { return index_[group]; }

    template <typename TCoverage>
    void Raise(uint8_t* cover, int count, const TCoverage& coverage) const {
        const __m256 limit = _mm256_set1_ps(float(count));
        RaiseGroup(cover, 0, limit, coverage);
        if (count > 8) RaiseGroup(cover + 8, 1, limit, coverage);
    }

private:
    template <typename TCoverage>
    void RaiseGroup(uint8_t* cover, int group, __m256 limit, const TCoverage& coverage) const {
        const __m256 index = index_[group];
        RaiseEight(cover,
                   _mm256_and_ps(coverage(index, group), _mm256_cmp_ps(index, limit, _CMP_LT_OQ)));
    }

    __m256 index_[2];
};
#endif

// The ramp across a band: reach - |first + i * step| for pixel i of a row, with the lanes
// that stay the same on every row set up once.
class TRamp {
public:
    TRamp(float step, float reach)
        : step_(step), reach_(reach)
#if defined(__SSE2__)
          ,
          steps_(_mm_set1_ps(step)), reaches_(_mm_set1_ps(reach))
#endif
#if defined(__AVX2__)
          ,
          indexSteps_{_mm256_mul_ps(shortRow_.Index(0), _mm256_set1_ps(step)),
                      _mm256_mul_ps(shortRow_.Index(1), _mm256_set1_ps(step))},
          reaches8_(_mm256_set1_ps(reach))
#endif
    {
    }

#if defined(__AVX2__)
    // Raise for up to sixteen bytes (count <= 16): one group or two, the same lanes and results.
    void RaiseShort(uint8_t* cover, int count, float first) const {
        const __m256 start = _mm256_set1_ps(first);
        shortRow_.Raise(cover, count, [&](__m256, int group) {
            const __m256 across = _mm256_add_ps(start, indexSteps_[group]);
            return _mm256_sub_ps(reaches8_, _mm256_andnot_ps(_mm256_set1_ps(-0.0f), across));
        });
    }
#endif

    // Raises count coverage bytes from cover on to the ramp starting at first. Each pixel is
    // measured from the first, not by a running sum, so that eight or four are taken at a time
    // with the same result. Groups may reach up to 3 bytes past the count (rows have room for
    // that): those lanes raise by nothing.
    void Raise(uint8_t* cover, int count, float first) const {
        int i = 0;
#if defined(__AVX2__)
        {
            const __m256 sign = _mm256_set1_ps(-0.0f), start = _mm256_set1_ps(first);
            const __m256 limit = _mm256_set1_ps(float(count));
            const __m256 steps = _mm256_set1_ps(step_), reaches = _mm256_set1_ps(reach_);
            __m256 index = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
            for (; MoreThanFourLeft(i, count);
                 i += 8, index = _mm256_add_ps(index, _mm256_set1_ps(8))) {
                const __m256 across = _mm256_add_ps(start, _mm256_mul_ps(index, steps));
                const __m256 c = _mm256_sub_ps(reaches, _mm256_andnot_ps(sign, across));
                RaiseEight(cover + i, _mm256_and_ps(c, _mm256_cmp_ps(index, limit, _CMP_LT_OQ)));
            }
        }
#endif
#if defined(__SSE2__)
        const __m128 sign = _mm_set1_ps(-0.0f), start = _mm_set1_ps(first);
        const __m128 limit = _mm_set1_ps(float(count));
        __m128 index = _mm_add_ps(_mm_setr_ps(0, 1, 2, 3), _mm_set1_ps(float(i)));
        for (; i < count; i += 4, index = _mm_add_ps(index, _mm_set1_ps(4))) {
            const __m128 across = _mm_add_ps(start, _mm_mul_ps(index, steps_));
            const __m128 c = _mm_sub_ps(reaches_, _mm_andnot_ps(sign, across));
            RaiseFour(cover + i, _mm_and_ps(c, _mm_cmplt_ps(index, limit)));
        }
#else
        for (; i < count; ++i)
            RaiseByte(cover + i, reach_ - std::abs(first + float(i) * step_));
#endif
    }

private:
    float step_, reach_;
#if defined(__SSE2__)
    __m128 steps_, reaches_;
#endif
#if defined(__AVX2__)
    TShortRow shortRow_;
    __m256 indexSteps_[2]; // each group's lanes' steps across
    __m256 reaches8_;
#endif
};

// The same for the rim of a disc: reach - sqrt((first + i)^2 + dy2).
void RaiseRim(uint8_t* cover, int count, float first, float dy2, float reach) {
    int i = 0;
#if defined(__AVX2__)
    {
        const __m256 start = _mm256_set1_ps(first), fy2 = _mm256_set1_ps(dy2);
        const __m256 r = _mm256_set1_ps(reach), limit = _mm256_set1_ps(float(count));
        __m256 index = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
        for (; MoreThanFourLeft(i, count);
             i += 8, index = _mm256_add_ps(index, _mm256_set1_ps(8))) {
            const __m256 dx = _mm256_add_ps(start, index);
            const __m256 c =
                _mm256_sub_ps(r, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), fy2)));
            RaiseEight(cover + i, _mm256_and_ps(c, _mm256_cmp_ps(index, limit, _CMP_LT_OQ)));
        }
    }
#endif
#if defined(__SSE2__)
    const __m128 start = _mm_set1_ps(first), fy2 = _mm_set1_ps(dy2), r = _mm_set1_ps(reach);
    const __m128 limit = _mm_set1_ps(float(count));
    __m128 index = _mm_add_ps(_mm_setr_ps(0, 1, 2, 3), _mm_set1_ps(float(i)));
    for (; i < count; i += 4, index = _mm_add_ps(index, _mm_set1_ps(4))) {
        const __m128 dx = _mm_add_ps(start, index);
        const __m128 c = _mm_sub_ps(r, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), fy2)));
        RaiseFour(cover + i, _mm_and_ps(c, _mm_cmplt_ps(index, limit)));
    }
#else
    for (; i < count; ++i) {
        const float dx = first + float(i);
        RaiseByte(cover + i, reach - std::sqrt(dx * dx + dy2));
    }
#endif
}

// Raises count coverage bytes from cover on to those of profile, eight at a time: up to 7 bytes
// past the count are read from both and written back (rows and profiles have room for that,
// and profiles keep zeros there, so those bytes stay as they were).
void RaiseToProfile(uint8_t* cover, const uint8_t* profile, int count) {
#if defined(__SSE2__)
    for (int i = 0; i < count; i += 8) {
        const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cover + i));
        const __m128i p = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(profile + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cover + i), _mm_max_epu8(c, p));
    }
#else
    for (int i = 0; i < count; ++i)
        cover[i] = std::max(cover[i], profile[i]);
#endif
}

// Bytes past the end of every mask row and every profile, for the groups of RaiseToProfile and
// of the ramps.
constexpr int kRowRoom = 8;

// One band of rows of coverage bytes. Blending clears what it read, so the mask stays zero
// between strokes and is never filled anew. Every row piece written is kept as a run, so the
// blend visits only what was written even when strokes far apart cross the same rows. Pieces
// that overlap (at joins, and the discs at nodes) keep runs of their own: the blend of the first
// clears the bytes they share, which the others then pass over.
class TCoverageMask {
public:
    // A row piece: its coverage bytes and its pixels, how many, and how many pixels from the
    // first may be blended (groups may take in the room past the box's edge within the clip).
    struct TRun {
        uint8_t* Cover;
        QRgb* Pixels;
        int Length, Room;
    };

    // The band of rows top .. top + rows - 1, columns left .. left + width - 1, of target.
    void Reset(const TDirectTarget& target, int left, int width, int top, int rows) {
        left_ = left;
        width_ = width;
        stride_ = width + kRowRoom;
        top_ = top;
        const size_t size = size_t(stride_) * size_t(rows);
        if (mask_.size() < size) mask_.resize(size, 0);
        runCount_ = 0;
        pixels_ = target.Bits + qsizetype(top) * target.Stride;
        imageStride_ = target.Stride;
        lastRoom_ = std::min(Right() + kRowRoom, target.Clip.right());
    }

    int Top() const { return top_; }
    int Left() const { return left_; }
    int Right() const { return left_ + width_ - 1; }

    // The row's bytes, indexed by image x.
    uint8_t* Row(int row) { return mask_.data() + size_t(row) * size_t(stride_) - left_; }
    size_t Stride() const { return size_t(stride_); }
    // The row's pixels in the image, as bytes.
    uchar* PixelRow(int row) const { return pixels_ + qsizetype(row) * imageStride_; }
    qsizetype ImageStride() const { return imageStride_; }

    // Adds the runs of one piece's rows, with room for `rows` of them made first. The count is
    // kept here until the writer goes: the mask's own would be read anew after every write of
    // coverage bytes (which could alias it), and that was a good part of the time of each row.
    class TRunWriter {
    public:
        TRunWriter(TCoverageMask& mask, int rows) : mask_(mask), lastRoom_(mask.lastRoom_) {
            const size_t needed = mask.runCount_ + size_t(std::max(rows, 0));
            if (needed > mask.runs_.size())
                mask.runs_.resize(std::max(needed, mask.runs_.size() * 2));
            next_ = mask.runs_.data() + mask.runCount_;
        }
        ~TRunWriter() { mask_.runCount_ = size_t(next_ - mask_.runs_.data()); }
        TRunWriter(const TRunWriter&) = delete;
        TRunWriter& operator=(const TRunWriter&) = delete;

        // Columns from .. to (within the band) of a row are about to be written: cover and
        // pixels are the row's (Row, PixelRow).
        void Add(uint8_t* cover, uchar* pixels, int from, int to) {
            *next_++ = {cover + from, reinterpret_cast<QRgb*>(pixels) + from, to - from + 1,
                        lastRoom_ - from + 1};
        }

    private:
        TCoverageMask& mask_;
        TRun* next_;
        int lastRoom_;
    };

    // Blends the runs in the opaque colour and clears their bytes.
    void Blend(QRgb colour);

private:
    int left_ = 0, width_ = 0, stride_ = 0, top_ = 0;
    std::vector<uint8_t> mask_;
    std::vector<TRun> runs_; // the first runCount_ are this band's
    size_t runCount_ = 0;
    uchar* pixels_ = nullptr; // the image's row top_
    qsizetype imageStride_ = 0;
    int lastRoom_ = 0; // the last pixel a group may take in
};

void TCoverageMask::Blend(QRgb colour) {
    // Held in locals: the pixel writes could alias the members, which would be read anew for
    // every run.
    const TRun* const end = runs_.data() + runCount_;
#if defined(__AVX2__)
    const __m256i colourLanes = ColourLanesEight(colour);
#endif
    // Bytes blended by an earlier run are zero again and leave their pixels alone.
    for (const TRun* run = runs_.data(); run != end; ++run) {
        // Steep strokes touch a new cache line on every row: ask for the runs ahead early.
        if (end - run > qsizetype(kPrefetchRuns)) __builtin_prefetch(run[kPrefetchRuns].Pixels, 1);
#if defined(__AVX2__)
        // Most runs are short: one group of eight blends them, and whatever coverage of a later
        // run of the row it takes in (which that run then finds cleared).
        if (run->Length <= 8 && run->Room >= 8) {
            BlendCoverageEight(run->Pixels, run->Cover, colour, colourLanes);
            continue;
        }
#endif
        BlendCoverageBytes(run->Pixels, run->Cover, run->Length, run->Room, colour);
    }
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

// Rows of a slanting band or of a disc up to this many bytes are raised as one ramp (or rim),
// full middle and all: measuring the middle apart and filling it costs more on short rows.
constexpr int kWholeRampBytes = 16;

// Antialiased coverage of a slanting band on rows first .. last of the mask: linear across it,
// full in the middle of wide strokes. The row's columns and the start of its ramp move by the
// same amounts from row to row, so they are carried along instead of measured anew.
void AddSlantBandSmooth(TCoverageMask& mask, const TBandGeometry& g, double reach, int first,
                        int last) {
    // (A writer of its own, held in registers: the coverage bytes written could alias one
    // passed in.)
    TCoverageMask::TRunWriter runs(mask, last - first + 1);
    const double ry = mask.Top() + first + 0.5 - g.AY;
    // Columns within reach across: centre -+ half; along the segment: start + alongLo ..
    // start + alongHi; the ramp at column 0: rampAtZero.
    double centre = g.AX + ry * g.XPerY, start = g.AX - ry * g.YSlopeAlong;
    double rampAtZero = (0.5 - g.AX) * -g.UY + ry * g.UX;
    const double half = reach * g.AcrossPerX, fullHalf = (reach - 1) * g.AcrossPerX;
    const double alongSpan = g.Length * g.AlongPerX;
    const double alongLo = std::min(0.0, alongSpan), alongHi = std::max(0.0, alongSpan);
    const bool hasFull = reach >= 2;
    // Columns are held to the mask's (their ends may lie a pixel outside), which also keeps
    // them in the range of int.
    const double minX = mask.Left(), maxX = mask.Right() + 1;
    const TRamp across(float(-g.UY), float(reach));
    uint8_t* cover = mask.Row(first);
    uchar* pixels = mask.PixelRow(first);
    const size_t stride = mask.Stride();
    const qsizetype imageStride = mask.ImageStride();
    for (int row = first; row <= last; ++row, centre += g.XPerY, start -= g.YSlopeAlong,
             rampAtZero += g.UX, cover += stride, pixels += imageStride) {
        const double lo = std::max(std::max(centre - half, start + alongLo), minX);
        const double hi = std::min(std::min(centre + half, start + alongHi), maxX);
        if (!(lo <= hi)) continue;
        int from = CeilToInt(lo - 0.5), to = FloorToInt(hi - 0.5);
        if (from > to) continue;
        runs.Add(cover, pixels, from, to);
        auto ramp = [&](int a, int b) {
            if (a <= b) across.Raise(cover + a, b - a + 1, float(a * -g.UY + rampAtZero));
        };
        // Most rows of strokes up to a few pixels wide are raised whole, full middle and all:
        // one group of eight or two.
        if (to - from < kWholeRampBytes) {
#if defined(__AVX2__)
            across.RaiseShort(cover + from, to - from + 1, float(from * -g.UY + rampAtZero));
#else
            ramp(from, to);
#endif
            continue;
        }
        // The ramp itself is full in the middle of the row.
        if (!hasFull) {
            ramp(from, to);
            continue;
        }
        int fullFrom = to + 1, fullTo = to;
        const double fullLo = std::max(centre - fullHalf, start + alongLo);
        const double fullHi = std::min(centre + fullHalf, start + alongHi);
        if (fullLo <= fullHi) {
            fullFrom = CeilToInt(std::clamp(fullLo, minX, maxX) - 0.5);
            fullTo = FloorToInt(std::clamp(fullHi, minX, maxX) - 0.5);
        }
        RaiseRow(cover, from, to, fullFrom, fullTo, ramp);
    }
}

// Antialiased coverage of a band beside a segment along a pixel axis (within a hair), rows
// first .. last of the mask: a level band has one coverage per row, an upright one the same
// coverage profile on every row. Each is measured once instead of pixel by pixel, with the
// measure of AddSlantBandSmooth. False for a slanting band.
bool AddAxisBandSmooth(TCoverageMask& mask, const TBandGeometry& g, double reach, int first,
                       int last, std::vector<uint8_t>& profile) {
    const bool level = g.Level, upright = g.Upright;
    if (!level && !upright) return false;
    int from0, to0;
    // The columns are the same on every row the band covers: those of a row through its start.
    if (!BandColumns(g, reach, g.AY, from0, to0)) return true;
    // Only the mask's columns are written: a pen wider than the image keeps its profile small.
    from0 = std::max(from0, mask.Left());
    to0 = std::min(to0, mask.Right());
    if (from0 > to0) return true;
    const float r = float(reach);
    if (upright) {
        // Zeros past the end: RaiseToProfile reads a few bytes on.
        profile.assign(size_t(to0 - from0 + 1 + kRowRoom), 0);
        for (int x = from0; x <= to0; ++x)
            profile[size_t(x - from0)] =
                CoverageByte(r - std::abs(float((x + 0.5 - g.AX) * -g.UY)));
    }
    // The rows the band covers: a level one within reach of its centre line, an upright one
    // along its length. Measured per row at the ends only, with the test that decides it.
    auto covers = [&](int row) {
        const double ry = mask.Top() + row + 0.5 - g.AY;
        return level ? std::abs(ry) < reach : !(ry * g.UY < 0 || ry * g.UY > g.Length);
    };
    while (first <= last && !covers(first))
        ++first;
    while (last >= first && !covers(last))
        --last;
    if (first > last) return true;
    TCoverageMask::TRunWriter runs(mask, last - first + 1);
    uint8_t* cover = mask.Row(first);
    uchar* pixels = mask.PixelRow(first);
    const size_t stride = mask.Stride();
    const qsizetype imageStride = mask.ImageStride();
    for (int row = first; row <= last; ++row, cover += stride, pixels += imageStride) {
        // Columns from0 .. to0 lie in the mask already.
        runs.Add(cover, pixels, from0, to0);
        if (level) {
            const double ry = mask.Top() + row + 0.5 - g.AY;
            const uint8_t c = CoverageByte(r - std::abs(float(ry * g.UX)));
            for (int x = from0; x <= to0; ++x)
                cover[x] = std::max(cover[x], c);
        } else {
            RaiseToProfile(cover + from0, profile.data(), to0 - from0 + 1);
        }
    }
    return true;
}

// Antialiased coverage of the disc around a node on rows first .. last of the mask: the pixels
// inside the inner disc are fully covered, only the rim is measured.
void AddNodeSmooth(TCoverageMask& mask, const TStrokeNode& n, double reach, int first, int last) {
    TCoverageMask::TRunWriter runs(mask, last - first + 1);
    // The mask's measures in locals: the coverage bytes written could alias them. Columns are
    // held to the mask's, as in AddSlantBandSmooth.
    const int top = mask.Top();
    const double minX = mask.Left(), maxX = mask.Right() + 1;
    const float r = float(reach);
    const double inner = reach - 1;
#if defined(__AVX2__)
    const TShortRow shortRow;
    const __m256 reach8 = _mm256_set1_ps(r);
#endif
    uint8_t* cover = mask.Row(first);
    uchar* pixels = mask.PixelRow(first);
    const size_t stride = mask.Stride();
    const qsizetype imageStride = mask.ImageStride();
    for (int row = first; row <= last; ++row, cover += stride, pixels += imageStride) {
        const double cy = top + row + 0.5, dy = cy - n.Y;
        const double q = reach * reach - dy * dy;
        if (q <= 0) continue;
        const double w = std::sqrt(q);
        const int from = CeilToInt(std::clamp(n.X - w, minX, maxX) - 0.5);
        const int to = FloorToInt(std::clamp(n.X + w, minX, maxX) - 0.5);
        if (from > to) continue;
        runs.Add(cover, pixels, from, to);
        const float fy2 = float(dy * dy);
        auto rim = [&](int a, int b) {
            if (a <= b) RaiseRim(cover + a, b - a + 1, float(a + 0.5 - n.X), fy2, r);
        };
        // As for the bands: the rim is full inside the inner disc, and short rows take it whole.
        if (to - from < kWholeRampBytes) {
#if defined(__AVX2__)
            const __m256 start = _mm256_set1_ps(float(from + 0.5 - n.X));
            const __m256 dy2 = _mm256_set1_ps(fy2);
            shortRow.Raise(cover + from, to - from + 1, [&](__m256 index, int) {
                const __m256 dx = _mm256_add_ps(start, index);
                return _mm256_sub_ps(reach8,
                                     _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), dy2)));
            });
#else
            rim(from, to);
#endif
            continue;
        }
        int fullFrom = to + 1, fullTo = to;
        if (inner > std::abs(dy)) {
            const double wi = std::sqrt(inner * inner - dy * dy);
            fullFrom = CeilToInt(std::clamp(n.X - wi, minX, maxX) - 0.5);
            fullTo = FloorToInt(std::clamp(n.X + wi, minX, maxX) - 0.5);
        }
        RaiseRow(cover, from, to, fullFrom, fullTo, rim);
    }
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
    const QRgb opaque = colour | 0xff000000u;
    if (!antialiased) {
        PaintStrokeShapeAliased(target, shape, radius, opaque);
        return;
    }
    // The paint may run in several threads at once: each keeps its own scratch.
    thread_local TScratch scratch;
    const double reach = radius + 0.5;
    // The linear rim gives a disc pi / 12 more ink than its area; a slightly smaller disc
    // keeps dots and short dashes as dark as QPainter's.
    const double nodeReach = std::sqrt(std::max(radius * radius - 1.0 / 12, 0.0)) + 0.5;
    const QRect box = stroke_band::ShapeBox(shape, reach, target.Clip);
    if (box.isEmpty()) return;
    std::vector<TBandGeometry>& bands = scratch.Bands;
    bands.clear();
    for (const TStrokeBand& b : shape.Bands)
        if (stroke_band::HasLength(b)) bands.push_back(stroke_band::Measure(b, reach));
    TCoverageMask& mask = scratch.Mask;
    const int bandRows = std::max(kMinBandRows, int(kMaskBytes / size_t(std::max(box.width(), 1))));
    for (int top = box.top(); top <= box.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, box.bottom() + 1 - top);
        mask.Reset(target, box.left(), box.width(), top, rows);
        const double bandTop = top, bandBottom = top + rows;
        for (const TBandGeometry& g : bands) {
            if (g.Bottom < bandTop || g.Top > bandBottom) continue;
            // The rows whose centres lie from Top to Bottom (in double first: a far-off end
            // would not fit an int).
            const int first = int(std::max(std::ceil(g.Top - 0.5), bandTop)) - top;
            const int last = int(std::min(std::floor(g.Bottom - 0.5), bandBottom - 1)) - top;
            if (!AddAxisBandSmooth(mask, g, reach, first, last, scratch.Profile))
                AddSlantBandSmooth(mask, g, reach, first, last);
        }
        for (const TStrokeNode& n : shape.Nodes) {
            // (Broken nodes fail the test too.)
            if (!(n.Y + reach >= bandTop && n.Y - reach <= bandBottom && std::isfinite(n.X)))
                continue;
            const int first = int(std::max(std::ceil(n.Y - reach - 0.5), bandTop)) - top;
            const int last = int(std::min(std::floor(n.Y + reach - 0.5), bandBottom - 1)) - top;
            AddNodeSmooth(mask, n, nodeReach, first, last);
        }
        mask.Blend(opaque);
    }
}

} // namespace velto
