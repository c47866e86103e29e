// The geometry of the special shapes: column names of the grid, the regular polygon and the star
// at their limits, frames dragged backwards, the parallelogram's slant limit, the grid's texts,
// and the parameter ranges.
#include "editor/stock_shapes.h"
#include "model/gruppe.h"
#include "model/polygon.h"
#include "model/polyline.h"
#include "model/text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace velto {
namespace {

// Creates the shape, lays it into the frame and returns its points. When creation fails (EXPECT_NE
// records it) or the result is no TPointFigure, an empty vector comes back.
std::vector<TRPoint> Fit(int type, const TSpecialShapeParams& params, TShapeFrame frame) {
    TElementPtr shape = CreateSpecialShape(type, params, 1);
    EXPECT_NE(shape, nullptr);
    if (!shape) return {};
    FitSpecialShape(*shape, type, params, frame);
    const auto* figure = dynamic_cast<const TPointFigure*>(shape.get());
    return figure ? figure->Points : std::vector<TRPoint>{};
}

// The points come out of trigonometry in floats, so each axis is compared within 0.01 rather than
// exactly.
void ExpectNear(TRPoint actual, TRPoint expected) {
    EXPECT_NEAR(actual.X, expected.X, 0.01);
    EXPECT_NEAR(actual.Y, expected.Y, 0.01);
}

// Columns start at 1 and count in letters with no zero digit: 26 is Z, 27 rolls over to AA, and 53
// = 2·26 + 1 gives BA.
TEST(SpecialShapes, GridColumnNames) {
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},  {27, "AA"}, {28, "AB"},
                                                 {51, "AY"}, {52, "AZ"}, {53, "BA"}};
    for (auto [column, name] : cases)
        EXPECT_EQ(GridColumnName(column), QString::fromLatin1(name)) << column;
}

// In a 200 by 100 frame the corners lie on an ellipse about (100, 50) with radii 100 and 50. At
// angle 0 the first corner is the top and the order runs clockwise on the y-down page; at 45
// degrees the first corner moves to (170.71, 14.64).
TEST(SpecialShapes, FourCornersAreADiamondOrATurnedSquare) {
    TSpecialShapeParams p;
    p.Corners = 4;
    const TShapeFrame frame{0, 0, 200, 100};
    const std::vector<TRPoint> diamond = Fit(shapePolygon, p, frame);
    ASSERT_EQ(diamond.size(), 4u);
    ExpectNear(diamond[0], {100, 0});
    ExpectNear(diamond[1], {200, 50});
    ExpectNear(diamond[2], {100, 100});
    ExpectNear(diamond[3], {0, 50});
    p.PolygonAngle = 45;
    const std::vector<TRPoint> square = Fit(shapePolygon, p, frame);
    const double s = std::sqrt(0.5);
    ExpectNear(square[0], {float(100 + 100 * s), float(50 - 50 * s)});
    ExpectNear(square[2], {float(100 - 100 * s), float(50 + 50 * s)});
    // As a line the first corner comes again at the end.
    p.PolygonAsLine = true;
    const std::vector<TRPoint> line = Fit(shapePolygon, p, frame);
    ASSERT_EQ(line.size(), 5u);
    ExpectNear(line.back(), line.front());
}

// Of the ten points of a five-pointed star the even indices are the inner ones. Depth 0 puts them
// on the rim at radius 100, depth 100 at the centre (100, 100); the odd indices are the tips.
TEST(SpecialShapes, StarDepthPutsInnerPointsOnTheRimOrTheCentre) {
    TSpecialShapeParams p;
    p.Points = 5;
    const TShapeFrame frame{0, 0, 200, 200};
    for (int depth : {0, 100}) {
        p.Depth = depth;
        const std::vector<TRPoint> star = Fit(shapeStar, p, frame);
        ASSERT_EQ(star.size(), 10u);
        for (size_t i = 0; i < star.size(); i += 2)
            EXPECT_NEAR(std::hypot(star[i].X - 100.0, star[i].Y - 100.0), depth == 0 ? 100.0 : 0.0,
                        0.01)
                << depth << " " << i;
    }
    // With five points one of them is at the top.
    p.Depth = 50;
    ExpectNear(Fit(shapeStar, p, frame)[5], {100, 0});
}

// A frame holds start and end of the drag. A start below or right of the end mirrors the shape, so
// the triangle's apex (index 1) lands on the bottom edge and the arrow's tip (index 3) on the left
// edge, at half of the height 80.
TEST(SpecialShapes, FramesDraggedBackwardsMirrorTheShape) {
    const TSpecialShapeParams p;
    // Dragged upwards: the triangle stands on its head.
    const std::vector<TRPoint> triangle = Fit(shapeTriangle, p, {0, 100, 200, 0});
    ExpectNear(triangle[1], {100, 100});
    // Dragged leftwards: the arrow points left.
    const std::vector<TRPoint> arrow = Fit(shapeArrowHorizontal, p, {300, 0, 0, 80});
    ExpectNear(arrow[3], {0, 40});
}

TEST(SpecialShapes, ParallelogramSlantIsSixtyDegreesAtMostTheFrameWidth) {
    const TSpecialShapeParams p;
    // 1.0471976 is 60 degrees in radians, so the slant is 100 / tan 60° ≈ 57.74: the top edge
    // starts at 57.74 and the bottom edge ends at 342.26.
    const float slant = float(100 / std::tan(1.0471976));
    std::vector<TRPoint> wide = Fit(shapeParallelogram, p, {0, 0, 400, 100});
    ExpectNear(wide[0], {slant, 0});
    ExpectNear(wide[2], {400 - slant, 100});
    // Leftwards the other slant, in the same (normalised) frame.
    std::vector<TRPoint> leftwards = Fit(shapeParallelogram, p, {400, 100, 0, 0});
    ExpectNear(leftwards[0], {0, 0});
    ExpectNear(leftwards[1], {400 - slant, 0});
    // A tall narrow frame limits the slant to its width.
    std::vector<TRPoint> tall = Fit(shapeParallelogram, p, {0, 0, 50, 400});
    // Height 400 would need a slant of 400 / 1.732 ≈ 230.9, more than the width 50, so the slant
    // is cut to 50.
    ExpectNear(tall[0], {50, 0});
    ExpectNear(tall[2], {0, 400});
}

TEST(SpecialShapes, GridTextsFillTheirCellsAndKeepAtLeastOneUnit) {
    TSpecialShapeParams p;
    p.Columns = 2;
    p.Rows = 2;
    p.Frame = false;
    p.Labels = true;
    p.TextPercent = 50;
    // The backward frame is normalised to 200 by 100, giving cells 100 by 50 and a text height of
    // 50 percent of 50, which is 25. The 1 by 1 frame would give a fraction of a unit, which is
    // raised to 1.
    for (auto [frame, height] : {std::pair{TShapeFrame{200, 100, 0, 0}, 25},
                                 std::pair{TShapeFrame{0, 0, 1, 1}, 1}}) {
        TElementPtr grid = CreateSpecialShape(shapeGrid, p, 1);
        FitSpecialShape(*grid, shapeGrid, p, frame);
        const TElementList& members = *grid->Members();
        ASSERT_EQ(members.size(), 2u + 4u);
        const auto* b2 = dynamic_cast<const TText*>(members.back().get());
        ASSERT_NE(b2, nullptr);
        EXPECT_EQ(b2->SourceText, QStringLiteral("B2"));
        EXPECT_EQ(b2->TextHeight, height);
        if (height == 25) {
            // Column 1, row 1 of a frame dragged backwards: (0 + 100 + 10, 0 + 50 + 12.5).
            ExpectNear(b2->GetOrigin(), {110, 62.5f});
        }
    }
}

TEST(SpecialShapes, ParametersAreKeptInTheirRanges) {
    struct Case {
        // A pointer to member lets one loop set, clamp and read back each field. Each row gives
        // the value below the range, the lower bound, the value above and the upper bound.
        int TSpecialShapeParams::*Field;
        int Below, Low, Above, High;
    };
    const Case cases[] = {
        {&TSpecialShapeParams::Corners, 2, 3, 361, 360},
        {&TSpecialShapeParams::Points, 2, 3, 361, 360},
        {&TSpecialShapeParams::Depth, -1, 0, 101, 100},
        {&TSpecialShapeParams::Columns, 0, 1, 51, 50},
        {&TSpecialShapeParams::Waves, 0, 1, 21, 20},
        {&TSpecialShapeParams::TextPercent, 4, 5, 101, 100},
    };
    for (const Case& c : cases) {
        TSpecialShapeParams p;
        p.*c.Field = c.Below;
        p.Clamp();
        EXPECT_EQ(p.*c.Field, c.Low);
        p.*c.Field = c.Low;
        p.Clamp();
        EXPECT_EQ(p.*c.Field, c.Low);
        p.*c.Field = c.Above;
        p.Clamp();
        EXPECT_EQ(p.*c.Field, c.High);
    }
    // Types that generate nothing.
    for (int type : {0, 5, 9, 23})
        EXPECT_EQ(CreateSpecialShape(type, {}, 0), nullptr) << type;
}

} // namespace
} // namespace velto
