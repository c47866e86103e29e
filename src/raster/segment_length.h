#pragma once
// The length of a segment in device pixels, for the loops that measure every segment of a
// stroke: a square root of the sum of squares (a few instructions), hypot's careful scaling
// (tens of them) only where the squares would leave the range of double.
#include <cmath>

namespace velto {

inline double SegmentLength(double dx, double dy) {
    const double squared = dx * dx + dy * dy;
    if (squared > 1e-280 && squared < 1e280) return std::sqrt(squared);
    return std::hypot(dx, dy);
}

} // namespace velto
