// Line-end geometry, sizes, hit tests and bounds.
#include "model/line_end.h"
#include "base/geometry.h"
#include "model/view_context.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace velto {
namespace {

void ExpectPoints(const std::vector<TRPoint>& actual, const std::vector<TRPoint>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].X, expected[i].X, 1e-3) << "point " << i;
        EXPECT_NEAR(actual[i].Y, expected[i].Y, 1e-3) << "point " << i;
    }
}

TEST(LineEndSize, BaseSizePerIndex) {
    const double expected[] = {3, 6 / 1.42, 6, 6 * 1.42, 12, 18}; // width 2: 2*2 + 2 = 6
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(LineEndBaseSize(2, i), expected[i]) << i;
    EXPECT_DOUBLE_EQ(LineEndBaseSize(2, -3), 3); // damaged values count as the nearest size
    EXPECT_DOUBLE_EQ(LineEndBaseSize(2, 99), 18);
    EXPECT_DOUBLE_EQ(LineEndBaseSize(0, 2), 2);
}

TEST(LineEndGeometry, ArrowSizeFiveOnWidthTwoIsSixtyOnePointTwoLong) {
    const TLineEndShape arrow = LineEndGeometry({100, 0}, {0, 0}, lineEndArrowFilled, 2, 5);
    // r = 18; the base lies 3.4 * 18 = 61.2 behind the tip, 0.9 * 18 = 16.2 to each side.
    ExpectPoints(arrow.Points, {{38.8f, 16.2f}, {100, 0}, {38.8f, -16.2f}});
    EXPECT_TRUE(arrow.Closed);
    EXPECT_EQ(arrow.Fill, TLineEndFill::LineColour);
    // Pointing up the screen: the base lies below the tip.
    const TLineEndShape up = LineEndGeometry({0, -100}, {0, 0}, lineEndArrowWhite, 2, 5);
    ExpectPoints(up.Points, {{16.2f, -38.8f}, {0, -100}, {-16.2f, -38.8f}});
    EXPECT_EQ(up.Fill, TLineEndFill::White);
}

TEST(LineEndGeometry, ShapesOfEveryStyle) {
    struct Case {
        int style;
        std::vector<TRPoint> points;
        bool closed;
        TLineEndFill fill;
    };
    // End (100, 0) reached from the left, width 2, size 2: r = 6, S = (101, 0).
    const Case cases[] = {
        {lineEndArrowOpen, {{79.6f, 5.4f}, {100, 0}, {79.6f, -5.4f}}, false, TLineEndFill::None},
        {lineEndArrowBack, {{100, 5.4f}, {79.6f, 0}, {100, -5.4f}}, true, TLineEndFill::LineColour},
        {lineEndDiamondWhite, {{89, 0}, {95, 6}, {101, 0}, {95, -6}}, true, TLineEndFill::White},
        {lineEndDiamondFilled,
         {{89, 0}, {95, 6}, {101, 0}, {95, -6}},
         true,
         TLineEndFill::LineColour},
        {lineEndSquareWhite, {{89, 6}, {89, -6}, {101, -6}, {101, 6}}, true, TLineEndFill::White},
        {lineEndSquareFilled,
         {{89, 6}, {89, -6}, {101, -6}, {101, 6}},
         true,
         TLineEndFill::LineColour},
        {lineEndBar, {{101, 6}, {101, -6}}, false, TLineEndFill::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const TLineEndShape shape = LineEndGeometry({100, 0}, {0, 0}, c.style, 2, 2);
        ExpectPoints(shape.Points, c.points);
        EXPECT_EQ(shape.Closed, c.closed);
        EXPECT_EQ(shape.Fill, c.fill);
    }
    EXPECT_TRUE(LineEndGeometry({100, 0}, {0, 0}, lineEndNone, 2, 2).Points.empty());
    EXPECT_TRUE(LineEndGeometry({100, 0}, {0, 0}, 12, 2, 2).Points.empty());
}

// origin + ka * a + kb * b rounded once per operation in the order written: volatile keeps the
// compiler from pairing operations of neighbouring points.
TRPoint AtAsWritten(TRPoint origin, double ax, double ay, double ka, double bx = 0, double by = 0,
                    double kb = 0) {
    volatile double x = origin.X + ka * ax;
    volatile double y = origin.Y + ka * ay;
    x = x + kb * bx;
    y = y + kb * by;
    return {float(x), float(y)};
}

// The corners are computed exactly as the arithmetic is written, bit for bit, whatever the
// instruction set of the build. (GCC's vectoriser of straight-line code once moved most arrow
// corners of the plain build and most diamond corners of the x86-64-v3 build by a unit in the
// last place.)
TEST(LineEndGeometry, CornersAreTheArithmeticAsWritten) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(0, 3000);
    for (int round = 0; round < 20000; ++round) {
        const TRPoint end{coordinate(random), coordinate(random)};
        const TRPoint neighbour{coordinate(random), coordinate(random)};
        const int width = 1 + round % 10, size = round % 6;
        const double theta = ScreenAngle(neighbour, end);
        const double dx = std::cos(theta), dy = -std::sin(theta);
        const double px = std::sin(theta), py = std::cos(theta);
        const double r = LineEndBaseSize(width, size);
        // Arrowheads: the base 3.4 r behind the tip, 0.9 r to either side.
        const TRPoint b = AtAsWritten(end, dx, dy, -3.4 * r);
        const std::vector<TRPoint> arrow{AtAsWritten(b, px, py, 0.9 * r), end,
                                         AtAsWritten(b, px, py, -0.9 * r)};
        ASSERT_EQ(LineEndGeometry(end, neighbour, lineEndArrowOpen, width, size).Points, arrow)
            << "round " << round;
        // Diamonds: from one unit beyond the end back by 2 r, r wide to either side.
        const TRPoint s = AtAsWritten(end, dx, dy, 1);
        const TRPoint m = AtAsWritten(s, dx, dy, -r);
        const std::vector<TRPoint> diamond{AtAsWritten(s, dx, dy, -2 * r),
                                           AtAsWritten(m, px, py, r), s,
                                           AtAsWritten(m, px, py, -r)};
        ASSERT_EQ(LineEndGeometry(end, neighbour, lineEndDiamondWhite, width, size).Points, diamond)
            << "round " << round;
    }
}

TEST(LineEndGeometry, CircleAroundAPointInsideTheEnd) {
    for (int style : {lineEndCircleWhite, lineEndCircleFilled}) {
        const TLineEndShape circle = LineEndGeometry({100, 0}, {0, 0}, style, 2, 2);
        ASSERT_EQ(circle.Points.size(), 33u);
        for (const TRPoint& p : circle.Points)
            EXPECT_NEAR(std::hypot(p.X - 95, p.Y), 6, 1e-4); // centre S - r*d = (95, 0)
        EXPECT_EQ(circle.Fill,
                  style == lineEndCircleWhite ? TLineEndFill::White : TLineEndFill::LineColour);
    }
}

TEST(LineEndGeometry, BackArrowAtTheEndPointsIntoTheLine) {
    const std::vector<TRPoint> nodes{{0, 0}, {50, 50}, {200, 50}};
    const auto ends = LineEndShapes(nodes, lineEndNone, lineEndArrowBack, 2, 2);
    ASSERT_EQ(ends.size(), 1u);
    const TRPoint tip = ends[0].Points[1];
    EXPECT_LT(tip.X, 200); // towards the previous node
    EXPECT_FLOAT_EQ(tip.Y, 50);
    // Both ends at once: the start arrow points out of the line at the first node.
    const auto both = LineEndShapes(nodes, lineEndArrowFilled, lineEndArrowFilled, 2, 2);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].Points[1], (TRPoint{0, 0}));
    EXPECT_LT(both[0].Points[0].X + both[0].Points[0].Y, 100);
    EXPECT_TRUE(LineEndShapes(std::vector<TRPoint>{{0, 0}}, 2, 2, 2, 2).empty());
}

TEST(LineEnd, BoundsAndHits) {
    const TLineEndShape arrow = LineEndGeometry({100, 0}, {0, 0}, lineEndArrowFilled, 2, 5);
    const TRRect b = LineEndBounds(arrow, 2);
    EXPECT_NEAR(b.Left, 37.8, 1e-4);
    EXPECT_NEAR(b.Top, -17.2, 1e-4);
    EXPECT_NEAR(b.Right, 101, 1e-4);
    EXPECT_NEAR(b.Bottom, 17.2, 1e-4);

    TViewContext ctx;
    ctx.View = {1, 1, 0, 100};
    EXPECT_TRUE(HitLineEnd(ctx, arrow, 2, QPoint(60, 105)));  // inside the triangle
    EXPECT_TRUE(HitLineEnd(ctx, arrow, 2, QPoint(102, 100))); // near the tip (6 px band)
    EXPECT_FALSE(HitLineEnd(ctx, arrow, 2, QPoint(106, 100)));
    // An open arrow is hit only near its strokes.
    const TLineEndShape open = LineEndGeometry({100, 0}, {0, 0}, lineEndArrowOpen, 2, 5);
    EXPECT_FALSE(HitLineEnd(ctx, open, 2, QPoint(60, 100)));
    EXPECT_TRUE(HitLineEnd(ctx, open, 2, QPoint(70, 108)));
}

} // namespace
} // namespace velto
