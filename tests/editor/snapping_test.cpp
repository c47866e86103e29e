// The grid, connection, angle and magnet-line snaps.
#include "editing_fixtures.h"
#include "editor/snapping.h"
#include "model/kreis.h"
#include "model/rechteck.h"

#include <gtest/gtest.h>

#include <random>

namespace velto {
namespace {

using test::MakeLine;
using test::MakePage;
using test::UnitView;

// With spacing 10, values round to the nearest step from the origin, halves to even: 5 is half a
// step and goes to 0, 15 to 20, 25 to 20. With origin 3, 18 is 1.5 steps and goes to 23; with
// origin 23, 14 is -0.9 steps and goes to 13, the same grid shifted by two steps.
TEST(SnapToGrid, RoundsToTheGridAroundTheOriginHalvesToEven) {
    const struct {
        float v, origin, expected;
    } cases[] = {{8, 0, 10},  {5, 0, 0},   {15, 0, 20},  {25, 0, 20}, {-15, 0, -20},
                 {14, 3, 13}, {18, 3, 23}, {14, 23, 13}, {-4, 3, -7}, {0.001f, 0, 0}};
    for (const auto& c : cases) {
        const TGrid grid{10, {c.origin, c.origin}};
        const TRPoint p = SnapPointToGrid({c.v, c.v}, grid);
        EXPECT_FLOAT_EQ(p.X, c.expected) << c.v << " origin " << c.origin;
        EXPECT_FLOAT_EQ(p.Y, c.expected);
    }
    // With the third argument false the point is returned as it is unless the fourth forces
    // snapping; a spacing of 0 leaves the point unchanged.
    EXPECT_EQ(SnapToGrid({14, 14}, {10, {}}, false), (TRPoint{14, 14}));
    EXPECT_EQ(SnapToGrid({14, 14}, {10, {}}, false, true), (TRPoint{10, 10}));
    EXPECT_EQ(SnapPointToGrid({14, 14}, {0, {}}), (TRPoint{14, 14}));
    // Moves snap to whole steps regardless of the origin: -15 is -1.5 steps and becomes -20, 26
    // becomes 30.
    EXPECT_EQ(SnapDeltaToGrid({-15, 26}, {10, {3, 3}}), (TRPoint{-20, 30}));
    // Moves by whole steps round their halves to even too.
    EXPECT_EQ(SnapDeltaToGrid({25, -25}, {10, {}}), (TRPoint{20, -20}));
    // 35 is 3.5 steps and goes to the even 4, giving 40; 24.9 stays below half a step and gives
    // 20.
    EXPECT_EQ(SnapDeltaToGrid({35, 24.9f}, {10, {}}), (TRPoint{40, 20}));
}

// The lines start at (100, 100), (104, 100) and (96, 100). From (100, 103) the first start is 3
// away and wins; with the first excluded the other two are both 5 away.
TEST(SnapToConnection, NearestCatchPointWinsAndTheEarlierOnATie) {
    auto page = MakePage();
    TElement* first = page->Append(MakeLine({{100, 100}, {300, 300}}));
    page->Append(MakeLine({{104, 100}, {300, 400}}));
    page->Append(MakeLine({{96, 100}, {300, 500}}));
    TRPoint p{100, 103};
    EXPECT_TRUE(SnapToConnection(page->Elements(), UnitView(), false, {}, p));
    EXPECT_EQ(p, (TRPoint{100, 100}));
    p = {100, 103};
    EXPECT_TRUE(SnapToConnection(page->Elements(), UnitView(), false, {first}, p));
    EXPECT_EQ(p, (TRPoint{104, 100})); // 104 and 96 are equally near: the earlier wins
    // At 20 units from every catch point the query is out of reach and nothing snaps.
    p = {100, 120};
    EXPECT_FALSE(SnapToConnection(page->Elements(), UnitView(), false, {}, p));
}

// A page of many figures; the indexed snapper must answer exactly like the plain scan.
TEST(ConnectionSnapper, AgreesWithThePlainScan) {
    // A fixed seed makes the page and the queries the same on every run.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    auto page = MakePage();
    for (int i = 0; i < 600; ++i) {
        const TRPoint a{uniform(0, 2970), uniform(0, 2100)};
        // Five element kinds in turn, 120 of each, spread over a 2970 by 2100 area.
        switch (i % 5) {
        case 0:
            page->Append(MakeLine({a, {a.X + uniform(-200, 200), a.Y + uniform(-200, 200)}},
                                  int(uniform(1, 200))));
            break;
        case 1:
            page->Append(std::make_unique<TLoetpunkt>(a));
            break;
        case 2:
            page->Append(std::make_unique<TRechteck>(TRRect{a.X, a.Y, a.X + 80, a.Y + 40}));
            break;
        case 3:
            page->Append(TKreis::FromCentre(a, 30, 20));
            break;
        default:
            page->Append(test::MakePolygon({a, {a.X + 50, a.Y}, {a.X, a.Y + 50}}));
            break;
        }
    }
    // The zooms change how far the reach extends in page units; both paths leave out the same
    // elements 3 and 10.
    for (float zoom : {0.05f, 0.2f, 1.0f, 4.0f}) {
        TViewContext ctx = UnitView();
        ctx.View.ScaleX = ctx.View.ScaleY = zoom;
        const TElementSet excluded{page->ElementAt(3), page->ElementAt(10)};
        TConnectionSnapper snapper;
        snapper.Build(page->Elements(), ctx, false, excluded);
        // Near queries fall within 40 / zoom page units of a catch point; at zoom 0.05 that is 800
        // units.
        const float reach = 40 / zoom;
        for (int i = 0; i < 1000; ++i) {
            // Half the queries anywhere, half close to a catch point of some element.
            TRPoint q{uniform(-100, 3070), uniform(-100, 2200)};
            // Odd-numbered queries go near the first catch point of element i modulo the count; an
            // element without catch points leaves the query where it was drawn.
            if (i % 2) {
                std::vector<TRPoint> points;
                page->ElementAt(i % page->ElementCount())->CollectSnapPoints(points);
                if (!points.empty())
                    q = {points[0].X + uniform(-reach, reach),
                         points[0].Y + uniform(-reach, reach)};
            }
            // Both paths start from the same point, and both the flag and the snapped point must
            // agree exactly.
            TRPoint expected = q, actual = q;
            const bool e = SnapToConnection(page->Elements(), ctx, false, excluded, expected);
            const bool a = snapper.Snap(actual);
            ASSERT_EQ(a, e) << zoom << " at " << q.X << "," << q.Y;
            ASSERT_EQ(actual, expected) << zoom;
        }
    }
}

// A form-sheet line is a snap target only when the third argument of Build is true; (101, 101) is
// then caught by its end at (100, 100).
TEST(ConnectionSnapper, LeavesOutTheOtherLayer) {
    auto page = MakePage();
    auto sheet = MakeLine({{100, 100}, {200, 100}});
    sheet->SetFormSheet(true);
    page->Append(std::move(sheet));
    TConnectionSnapper snapper;
    snapper.Build(page->Elements(), UnitView(), false);
    TRPoint p{101, 101};
    EXPECT_FALSE(snapper.Snap(p));
    snapper.Build(page->Elements(), UnitView(), true);
    EXPECT_TRUE(snapper.Snap(p));
}

// One reference at the origin, zoom 1. Near-horizontal or near-vertical points lose their small
// offset, and with grid snap on the free coordinate also goes to the grid, 103 to 100; the
// diagonals step to (100, -100) and (-100, -100). (100, 60) is about 31 degrees off the axis and
// stays as it is.
TEST(AngleSnap, SnapsToTheAxesAndDiagonals) {
    const TGrid grid{10, {}};
    const TRPoint origin[] = {{0, 0}};
    const struct {
        TRPoint p;
        bool gridOn;
        int code;
        TRPoint expected;
    } cases[] = {
        {{100, 3}, false, angleHorizontal, {100, 0}},
        {{-100, 3}, false, angleHorizontal, {-100, 0}},
        {{3, 100}, false, angleVertical, {0, 100}},
        {{103, 3}, true, angleHorizontal, {100, 0}},
        {{97, -100}, true, angleDiagonalUp, {100, -100}},
        {{-97, -100}, true, angleDiagonalDown, {-100, -100}},
        {{100, 60}, false, angleNone, {100, 60}},
        {{1, 0}, false, angleNone, {1, 0}}, // closer than 2 units: no snap
    };
    for (const auto& c : cases) {
        const TAngleSnap s = AngleSnap(c.p, origin, 1.0, grid, c.gridOn);
        EXPECT_EQ(s.Code, c.code) << c.p.X << "," << c.p.Y;
        EXPECT_NEAR(s.Point.X, c.expected.X, 1e-3) << c.p.X << "," << c.p.Y;
        EXPECT_NEAR(s.Point.Y, c.expected.Y, 1e-3) << c.p.X << "," << c.p.Y;
    }
}

// With grid snap the free coordinate moves by whole grid steps from where a drag started (a node
// off the grid stays off it); without a start it snaps to the grid itself. Diagonals step along
// the diagonal from the reference either way.
TEST(AngleSnap, GridStepsCountFromTheDragsStart) {
    // From the start (7, 3), x = 101 is 94 away, 9 whole steps, so 7 + 90 = 97; y = 101 is 98 from
    // 3, 10 steps, so 103. Without a start both go to 100, and the diagonal answer is (100, -100)
    // either way.
    const TGrid grid{10, {}};
    const TRPoint origin[] = {{0, 0}};
    const TRPoint start{7, 3};
    const struct {
        const char* name;
        TRPoint p;
        const TRPoint* start;
        TRPoint expected;
    } cases[] = {
        {"horizontal from the start", {101, 2}, &start, {97, 0}},
        {"horizontal on the grid", {101, 2}, nullptr, {100, 0}},
        {"vertical from the start", {2, 101}, &start, {0, 103}},
        {"vertical on the grid", {2, 101}, nullptr, {0, 100}},
        {"diagonal from the start", {97, -100}, &start, {100, -100}},
        {"diagonal on the grid", {97, -100}, nullptr, {100, -100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TAngleSnap s = AngleSnap(c.p, origin, 1.0, grid, true, c.start);
        ASSERT_TRUE(s.Acted());
        EXPECT_NEAR(s.Point.X, c.expected.X, 1e-3);
        EXPECT_NEAR(s.Point.Y, c.expected.Y, 1e-3);
    }
}

// The y offset of 3 snaps to the horizontal through (0, 0), and x = 100 lines up with the second
// reference, which here is also a grid line.
TEST(AngleSnap, TwoReferencesMeetAtTheCorner) {
    const TRPoint refs[] = {{0, 0}, {100, 100}};
    const TAngleSnap s = AngleSnap({97, 3}, refs, 1.0, {10, {}}, true);
    EXPECT_EQ(s.Code, angleHorizontal);
    EXPECT_EQ(s.Point, (TRPoint{100, 0}));
}

// Both points are 5 degrees off the axis; in pixels the near one is 100 × 0.2 = 20 away and the
// far one 1000 × 1.0 = 1000.
TEST(AngleSnap, ToleranceShrinksWithDistanceAndZoom) {
    const TRPoint origin[] = {{0, 0}};
    // 5 degrees off the axis: within the 15-degree cap close by, outside far away.
    EXPECT_TRUE(AngleSnap({100, -8.75f}, origin, 0.2, {10, {}}, false).Acted());
    EXPECT_FALSE(AngleSnap({1000, -87.5f}, origin, 1.0, {10, {}}, false).Acted());
}

// The result is the offset to add to the given point, here (0, 0), that moves an edge within the
// pixel tolerance onto a line; the edge at 100 is 100 pixels from 200 and plays no part.
TEST(SnapToMagnetLines, TheEdgeLandsOnALineWithinTheTolerance) {
    const std::vector<float> vertical{200, 400}, horizontal{300};
    const float xs[] = {100, 185}, ys[] = {290};
    // Right edge 185 is 15 pixels from 200: x lands on it; y edge 10 pixels from 300.
    EXPECT_EQ(SnapToMagnetLines({0, 0}, xs, ys, vertical, horizontal, 1.0, 20), (TRPoint{15, 10}));
    // At zoom 0.5 the 30 units from 400 to 370 are 15 pixels: the later line wins.
    const float xs2[] = {185, 370};
    EXPECT_EQ(SnapToMagnetLines({0, 0}, xs2, {}, vertical, horizontal, 0.5, 20).X, 30);
    // With a 5-pixel tolerance the 15- and 10-pixel gaps are both too far, so the offset stays
    // zero.
    EXPECT_EQ(SnapToMagnetLines({0, 0}, xs, ys, vertical, horizontal, 1.0, 5), (TRPoint{0, 0}));
    // With the second argument true, a spacing of 30 at zoom 1 is 30 pixels and becomes the
    // tolerance; with it false, or at zoom 0.2 where 30 × 0.2 = 6 pixels, the tolerance is 20.
    EXPECT_EQ(MagnetTolerancePixels(1.0, true, 30), 30);
    EXPECT_EQ(MagnetTolerancePixels(1.0, false, 30), 20);
    EXPECT_EQ(MagnetTolerancePixels(0.2, true, 30), 20);
    // The grid spacing counts from above 20 pixels on, rounded halves to even.
    EXPECT_EQ(MagnetTolerancePixels(1.0, true, 20), 20);
    EXPECT_EQ(MagnetTolerancePixels(1.0, true, 21), 21);
    // 22.5 pixels rounds half to even, down to 22.
    EXPECT_EQ(MagnetTolerancePixels(1.0, true, 22.5f), 22);
    EXPECT_EQ(MagnetTolerancePixels(1.0, false, 21), 20);
}

} // namespace
} // namespace velto
