// Point transforms, angles, nearness tests and catch radii of the drawing model.
#include "base/geometry.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

namespace velto {
namespace {

// Pi as a double, for the expected angles in radians.
constexpr double kPi = std::numbers::pi;

// Compares the raw bytes, which is stricter than ==: -0 and +0 differ, and any change in the last
// bit is caught.
bool BitIdentical(TRPoint a, TRPoint b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Screen Y grows downward, so a point above the centre has a negative Y. The angle counts
// anticlockwise as seen on the screen, in [0, 2 pi), and equal points give 0.
TEST(ScreenAngle, QuadrantsAndAxes) {
    struct Case {
        TRPoint p;
        double expected;
    };
    const Case cases[] = {
        {{2, -1}, std::atan(0.5)},              // right and above
        {{-1, -2}, std::atan(0.5) + kPi / 2},   // left and above
        {{-2, 1}, std::atan(0.5) + kPi},        // left and below
        {{1, 2}, std::atan(0.5) + 3 * kPi / 2}, // right and below
        {{0, -5}, kPi / 2},                     // exactly above
        {{-5, 0}, kPi},                         // exactly left
        {{0, 5}, 3 * kPi / 2},                  // exactly below
        {{5, 0}, 0},                            // exactly right
        {{0, 0}, 0},                            // equal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.X << "," << c.p.Y);
        EXPECT_DOUBLE_EQ(ScreenAngle({0, 0}, c.p), c.expected);
    }
    // Seen from another centre the same rules hold.
    EXPECT_DOUBLE_EQ(ScreenAngle({10, 10}, {12, 9}), std::atan(0.5));
}

TEST(RotatePoint, PositiveAnglesTurnClockwiseOnTheScreen) {
    // The angle is in degrees.
    const TRPoint turned = RotatePoint({10, 0}, {0, 0}, 90); // right becomes below
    EXPECT_FLOAT_EQ(turned.X, 0);
    EXPECT_FLOAT_EQ(turned.Y, 10);
    const TRPoint back = RotatePoint({110, 50}, {100, 50}, -90); // right becomes above
    EXPECT_NEAR(back.X, 100, 1e-4);
    EXPECT_NEAR(back.Y, 40, 1e-4);
    const TRPoint half = RotatePoint({3, 4}, {0, 0}, 180);
    EXPECT_NEAR(half.X, -3, 1e-5);
    EXPECT_NEAR(half.Y, -4, 1e-5);
}

// A turn of at most 0.01 degree in either direction returns the input point unchanged, bit for
// bit.
TEST(RotatePoint, AtMostOneHundredthDegreeIsBitIdentical) {
    const TRPoint p{123.456f, -78.9013f};
    const TRPoint c{3.3f, 7.7f};
    for (double degrees : {0.0, 0.01, -0.01, 0.005, -0.0099999})
        EXPECT_TRUE(BitIdentical(RotatePoint(p, c, degrees), p)) << degrees;
    EXPECT_FALSE(BitIdentical(RotatePoint(p, c, 0.0101), p));
}

// A factor below 0.01 in size does nothing on its own, but once either factor reaches 0.01 both
// are applied.
TEST(ShearPoint, BothFactorsBelowThresholdLeaveThePoint) {
    struct Case {
        double sx, sy;
        TRPoint expected;
    };
    const TRPoint p{10, 20};
    // Traced for (0.005, 0.5): X = 10 + 0.005 * 20 = 10.1 and Y = 20 + 0.5 * 10 = 25.
    const Case cases[] = {
        {0.009, -0.009, p},
        {0, 0, p},
        {0.005, 0.5, {10.1f, 25}}, // one factor large enough: both apply
        {0.5, 0.005, {20, 20.05f}},
        {0.01, 0, {10.2f, 20}}, // 0.01 itself is not below the threshold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy);
        const TRPoint r = ShearPoint(p, {0, 0}, c.sx, c.sy);
        EXPECT_FLOAT_EQ(r.X, c.expected.X);
        EXPECT_FLOAT_EQ(r.Y, c.expected.Y);
    }
    // Both from the unchanged point, about the reference.
    const TRPoint r = ShearPoint({5, 5}, {1, 2}, 1, 1);
    EXPECT_FLOAT_EQ(r.X, 8);
    EXPECT_FLOAT_EQ(r.Y, 9);
}

TEST(PointTransforms, ScaleAndMirror) {
    // X = 2 + 2 * (10 - 2) = 18 and Y = 4 + 0.5 * (20 - 4) = 12. The mirrors reflect about x = 15
    // and about y = 5.
    EXPECT_EQ(ScalePoint({10, 20}, {2, 4}, 2, 0.5), (TRPoint{18, 12}));
    EXPECT_EQ(MirrorPointH({10, 20}, {15, 0}), (TRPoint{20, 20}));
    EXPECT_EQ(MirrorPointV({10, 20}, {0, 5}), (TRPoint{10, -10}));
    EXPECT_EQ(MidPoint({0, 0}, {3, -5}), (TRPoint{1.5f, -2.5f}));
    EXPECT_DOUBLE_EQ(Distance({0, 0}, {3, 4}), 5);
}

TEST(LineIntersection, CrossingParallelAndDegenerate) {
    const auto cross = LineIntersection({0, 0}, {10, 0}, {5, -5}, {5, 5});
    ASSERT_TRUE(cross.has_value());
    EXPECT_EQ(*cross, (TRPoint{5, 0}));
    // The lines, not the segments, are intersected.
    const auto outside = LineIntersection({0, 0}, {1, 1}, {10, 0}, {10, 1});
    ASSERT_TRUE(outside.has_value());
    EXPECT_EQ(*outside, (TRPoint{10, 10}));
    // Parallel lines, and a line whose two points coincide, give no intersection.
    EXPECT_FALSE(LineIntersection({0, 0}, {10, 0}, {0, 5}, {10, 5}).has_value());
    EXPECT_FALSE(LineIntersection({0, 0}, {0, 0}, {0, 5}, {10, 5}).has_value());
}

TEST(Rects, NormaliseBoundsUnite) {
    EXPECT_EQ(NormalizedRect(TRRect{10, 20, 0, 5}), (TRRect{0, 5, 10, 20}));
    EXPECT_EQ(NormalizedRect(QRect(QPoint(10, 20), QPoint(0, 5))),
              QRect(QPoint(0, 5), QPoint(10, 20)));
    EXPECT_EQ(BoundsOfPoints({{3, 4}, {-1, 9}, {2, -2}}), (TRRect{-1, -2, 3, 9}));
    // No points give an empty default rectangle.
    EXPECT_EQ(BoundsOfPoints({}), TRRect{});
    EXPECT_EQ(UniteRects({0, 0, 1, 1}, {-1, 0.5f, 0.5f, 3}), (TRRect{-1, 0, 1, 3}));
}

TEST(Nearness, ToleranceAndThresholds) {
    struct Case {
        double scale, expected;
    };
    // These cases match 10 / scale kept between 5 and 50: 0.5 gives 20, 5 gives 5 instead of 2,
    // and 0.05 gives 50 instead of 200.
    for (const Case c : {Case{0.2, 50}, Case{1, 10}, Case{0.5, 20}, Case{5, 5}, Case{0.05, 50}})
        EXPECT_DOUBLE_EQ(CatchTolerance(c.scale), c.expected) << c.scale;
    // Each coordinate must differ by less than 1, so a difference of exactly 1 fails.
    EXPECT_TRUE(SamePoint({0, 0}, {0.99f, -0.99f}));
    EXPECT_FALSE(SamePoint({0, 0}, {1, 0}));
    // ExactlyEqual allows a difference of about a thousandth in each coordinate.
    EXPECT_TRUE(ExactlyEqual({5, 5}, {5.0009f, 4.9991f}));
    EXPECT_FALSE(ExactlyEqual({5, 5}, {5.002f, 5}));
    // (9.9, -9.9) is about 14 away from (0, 0) but still counts, so each coordinate is checked on
    // its own, strictly below the tolerance.
    EXPECT_TRUE(CoincideWithin({0, 0}, {9.9f, -9.9f}, 10));
    EXPECT_FALSE(CoincideWithin({0, 0}, {10, 0}, 10));
}

TEST(Nearness, NearestPointFirstMinimumWins) {
    // (0, 0) and (2, 0) are both 1 away from (1, 0), and the earlier index is returned; an empty
    // list gives -1.
    EXPECT_EQ(NearestPointIndex({{0, 0}, {2, 0}, {-2, 0}}, {1, 0}), 0);
    EXPECT_EQ(NearestPointIndex({{5, 5}, {0, 1}, {0, -1}}, {0, 0}), 1);
    EXPECT_EQ(NearestPointIndex({}, {0, 0}), -1);
    EXPECT_EQ(NearestPointIndex({{1e8f, 1e8f}}, {0, 0}), 0); // any point qualifies
}

// Half the line width in units is turned into pixels, raised to at least 8 pixels and limited to
// at most 50, then turned back into units.
TEST(CatchRadius, HalfWidthBetweenEightAndFiftyPixels) {
    struct Case {
        int width;
        double scale, expected;
    };
    const Case cases[] = {
        {2, 0.2, 40},     // 1 unit raised to 8 px = 40 units
        {100, 0.2, 50},   // 50 units = 10 px
        {1000, 0.2, 250}, // 500 units limited to 50 px
        {20, 1, 10},      {2, 1, 8},
    };
    // Traced for width 1000 at scale 0.2: 500 units are 100 pixels, limited to 50 pixels, which is
    // 250 units.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CatchRadius(c.width, c.scale), c.expected);
}

TEST(SnapToNearest, OnlyWithinTheRadius) {
    TRPoint p{10, 10};
    // (12, 13) is about 3.6 from (10, 10), inside the radius of 5, so p is moved onto it.
    EXPECT_TRUE(SnapToNearest({{0, 0}, {12, 13}}, 5, p));
    EXPECT_EQ(p, (TRPoint{12, 13}));
    TRPoint q{10, 10};
    // On failure the point is left exactly as it was.
    EXPECT_FALSE(SnapToNearest({{15, 10}}, 5, q)); // exactly the radius is not below it
    EXPECT_EQ(q, (TRPoint{10, 10}));
}

} // namespace
} // namespace velto
