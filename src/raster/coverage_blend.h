#pragma once
// Blending a run of pixels, each with its own coverage byte, four pixels at a time where the
// processor offers SSE2. The result is exactly that of BlendCoverage pixel by pixel: the same
// channel products with QPainter's rounding, computed in 16-bit lanes.
#include "raster/fill_blend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__AVX2__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velto {

namespace detail {

#if defined(__SSE2__)
// x * a / 255 per 16-bit lane (x, a in 0..255), rounded as ByteMulChannels rounds.
inline __m128i ByteMulLanes(__m128i x, __m128i a) {
    const __m128i t = _mm_mullo_epi16(x, a);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// colour over four pixels with coverage bytes cover (a0 .. a3 in the low 32 bits).
inline __m128i BlendFour(__m128i pixels, uint32_t cover, __m128i colourLanes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(cover)), zero);
    const __m128i pairs = _mm_unpacklo_epi16(a16, a16);    // a0 a0 a1 a1 a2 a2 a3 a3
    const __m128i aLow = _mm_unpacklo_epi32(pairs, pairs); // a0 x4, a1 x4
    const __m128i aHigh = _mm_unpackhi_epi32(pairs, pairs);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i low =
        _mm_add_epi16(ByteMulLanes(colourLanes, aLow),
                      ByteMulLanes(_mm_unpacklo_epi8(pixels, zero), _mm_sub_epi16(full, aLow)));
    const __m128i high =
        _mm_add_epi16(ByteMulLanes(colourLanes, aHigh),
                      ByteMulLanes(_mm_unpackhi_epi8(pixels, zero), _mm_sub_epi16(full, aHigh)));
    return _mm_packus_epi16(low, high);
}
#endif

#if defined(__AVX2__)
// x * a / 255 per 16-bit lane, as ByteMulLanes.
inline __m256i ByteMulLanes8(__m256i x, __m256i a) {
    const __m256i t = _mm256_mullo_epi16(x, a);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

// colour over eight pixels with coverage bytes cover (a0 .. a7), as BlendFour does four. The
// lanes of a 256-bit register unpack separately: the low words hold pixels 0, 1 and 4, 5, the
// high ones 2, 3 and 6, 7, and each pixel's coverage is spread to its channels to match.
inline __m256i BlendEight(__m256i pixels, uint64_t cover, __m256i colourLanes) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a = _mm256_broadcastsi128_si256(_mm_cvtsi64_si128(int64_t(cover)));
    // Byte k of the coverage as a word, four times: (k, none) pairs; 0x80 gives a zero byte.
    const __m256i spreadLow =
        _mm256_setr_epi8(0, -128, 0, -128, 0, -128, 0, -128, 1, -128, 1, -128, 1, -128, 1, -128, //
                         4, -128, 4, -128, 4, -128, 4, -128, 5, -128, 5, -128, 5, -128, 5, -128);
    const __m256i spreadHigh =
        _mm256_setr_epi8(2, -128, 2, -128, 2, -128, 2, -128, 3, -128, 3, -128, 3, -128, 3, -128, //
                         6, -128, 6, -128, 6, -128, 6, -128, 7, -128, 7, -128, 7, -128, 7, -128);
    const __m256i aLow = _mm256_shuffle_epi8(a, spreadLow);
    const __m256i aHigh = _mm256_shuffle_epi8(a, spreadHigh);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i low = _mm256_add_epi16(
        ByteMulLanes8(colourLanes, aLow),
        ByteMulLanes8(_mm256_unpacklo_epi8(pixels, zero), _mm256_sub_epi16(full, aLow)));
    const __m256i high = _mm256_add_epi16(
        ByteMulLanes8(colourLanes, aHigh),
        ByteMulLanes8(_mm256_unpackhi_epi8(pixels, zero), _mm256_sub_epi16(full, aHigh)));
    return _mm256_packus_epi16(low, high);
}
#endif

} // namespace detail

#if defined(__AVX2__)
// The opaque colour's channels as 16-bit lanes, for BlendCoverageEight: made once for many
// groups.
inline __m256i ColourLanesEight(QRgb colour) {
    return _mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), _mm256_setzero_si256());
}

// The opaque colour (its lanes colourLanes) over pixels[0 .. 7] with coverage bytes
// cover[0 .. 7], which are cleared: the blend of BlendCoverageBytes on a group of eight.
inline void BlendCoverageEight(QRgb* pixels, uint8_t* cover, QRgb colour, __m256i colourLanes) {
    uint64_t eight;
    std::memcpy(&eight, cover, 8);
    if (eight == 0) return;
    std::memset(cover, 0, 8);
    if (eight == ~uint64_t(0)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), _mm256_set1_epi32(int(colour)));
        return;
    }
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels),
                        detail::BlendEight(p, eight, colourLanes));
}
#endif

#if defined(__SSE2__)
// The opaque colour's channels as 16-bit lanes, twice: for the pair blends below, made once
// for a whole line.
inline __m128i ColourLanesFour(QRgb colour) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), _mm_setzero_si128());
}

namespace detail {
// The two pixels of the low 64 bits blended with coverages c0 and c1, in the low 64 bits.
inline __m128i BlendTwo(__m128i pixels, uint c0, uint c1, __m128i colourLanes) {
    const __m128i zero = _mm_setzero_si128();
    // c0 in the four lanes of the first pixel, c1 in those of the second.
    const __m128i both = _mm_cvtsi32_si128(int(c0 | (c1 << 16)));
    const __m128i pairs = _mm_unpacklo_epi16(both, both);
    const __m128i alpha = _mm_unpacklo_epi32(pairs, pairs);
    const __m128i blended = _mm_add_epi16(
        ByteMulLanes(colourLanes, alpha),
        ByteMulLanes(_mm_unpacklo_epi8(pixels, zero), _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    return _mm_packus_epi16(blended, zero);
}
} // namespace detail

// colour (opaque, its lanes colourLanes) over two different pixels with coverages c0 and c1
// (0..255): BlendCoverage on each, both at once.
inline void BlendCoveragePair(QRgb* p0, QRgb* p1, uint c0, uint c1, __m128i colourLanes) {
    const __m128i pixels =
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(*p0)), _mm_cvtsi32_si128(int(*p1)));
    const __m128i packed = detail::BlendTwo(pixels, c0, c1, colourLanes);
    *p0 = QRgb(_mm_cvtsi128_si32(packed));
    *p1 = QRgb(_mm_cvtsi128_si32(_mm_srli_si128(packed, 4)));
}

// The same for pixels[0] and pixels[1], side by side: read and written together.
inline void BlendCoverageAdjacent(QRgb* pixels, uint c0, uint c1, __m128i colourLanes) {
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels),
                     detail::BlendTwo(two, c0, c1, colourLanes));
}
#endif

// colour (opaque) over two different pixels with coverages c0 and c1 (0..255): BlendCoverage
// on each, both at once.
inline void BlendCoveragePair(QRgb* p0, QRgb* p1, uint c0, uint c1, QRgb colour) {
#if defined(__SSE2__)
    BlendCoveragePair(p0, p1, c0, c1, ColourLanesFour(colour));
#else
    BlendCoverage(p0, colour, c0);
    BlendCoverage(p1, colour, c1);
#endif
}

// Blends the opaque colour over count pixels, pixel i with coverage cover[i], and clears the
// coverage bytes. A pixel with coverage 0 keeps its value. room (at least count): how many
// pixels from pixels on may be blended; four at a time may go past the count within the room,
// blending what coverage lies there (which zero coverage leaves alone).
inline void BlendCoverageBytes(QRgb* pixels, uint8_t* cover, int count, int room, QRgb colour) {
    int i = 0;
#if defined(__AVX2__)
    // Eight at a time while more than four are left, then four: no group goes further past
    // the count than one of four would.
    const __m256i colourLanes8 = ColourLanesEight(colour);
    const int octs = std::min(count + 3, room);
    for (; i + 8 <= octs; i += 8)
        BlendCoverageEight(pixels + i, cover + i, colour, colourLanes8);
#endif
#if defined(__SSE2__)
    const __m128i colourLanes = ColourLanesFour(colour);
    const int quads = std::min(count + 3, room);
    for (; i + 4 <= quads; i += 4) {
        uint32_t four;
        std::memcpy(&four, cover + i, 4);
        if (four == 0) continue;
        std::memset(cover + i, 0, 4);
        if (four == 0xffffffffu) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_set1_epi32(int(colour)));
            continue;
        }
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i),
                         detail::BlendFour(p, four, colourLanes));
    }
#endif
    for (; i < count; ++i) {
        const uint alpha = cover[i];
        if (alpha == 0) continue;
        cover[i] = 0;
        BlendCoverage(pixels + i, colour, alpha);
    }
}

} // namespace velto
