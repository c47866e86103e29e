// Segment lengths of strokes: a plain square root in the range of real drawings, and still the
// right length where the squares would overflow or vanish (damaged far-off or tiny pieces).
#include "raster/segment_length.h"

#include <cmath>
#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(SegmentLength, KeepsEveryRangeOfLengths) {
    struct TCase {
        double Dx, Dy, Length;
    };
    const TCase cases[] = {
        {3, 4, 5},
        {-6, 8, 10},
        {0, 0, 0},
        {0.5, 0, 0.5},
        {3e200, 4e200, 5e200},    // the squares overflow
        {3e-200, 4e-200, 5e-200}, // the squares vanish
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dx);
        EXPECT_DOUBLE_EQ(SegmentLength(c.Dx, c.Dy), c.Length);
    }
    EXPECT_TRUE(std::isinf(SegmentLength(INFINITY, 1)));
    EXPECT_TRUE(std::isnan(SegmentLength(NAN, 1)));
}

} // namespace
} // namespace velto
