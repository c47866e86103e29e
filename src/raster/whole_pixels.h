#pragma once
// Rounding device coordinates to whole pixels in the inner loops of the rasterisers. Without
// SSE4.1 std::floor and std::ceil take a dozen instructions each; a truncation and a compare
// do the same for values well inside the int range, which callers make sure of (they hold
// them to the columns they write first). With SSE4.1 they are one rounding instruction.
#include <cmath>

namespace velto {

// The greatest int not above v; |v| < 2^31.
inline int FloorToInt(double v) {
#if defined(__SSE4_1__)
    return int(std::floor(v));
#else
    const int t = int(v);
    return t - (v < double(t));
#endif
}

// The least int not below v; |v| < 2^31.
inline int CeilToInt(double v) {
#if defined(__SSE4_1__)
    return int(std::ceil(v));
#else
    const int t = int(v);
    return t + (v > double(t));
#endif
}

} // namespace velto
