// Polylines, polygons and Bezier curves: bounds, transforms, snapping, segments, hit tests.
#include "model/bezier.h"
#include "model/polyline.h"
#include "model/hit_test.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

namespace velto {
namespace {

// One pixel per unit with no offset, so every screen point in these tests equals the model point.
// This is also why the snapping test can read its catch radius of 8 px as 8 units.
TViewContext Unzoomed() {
    TViewContext ctx;
    ctx.View = {1, 1, 0, 0};
    return ctx;
}

// ResetDefaults runs first so that every field not set here has its default value. Points are
// moved in last, so callers can pass a braced list.
TPolyLine Line(std::vector<TRPoint> points, int width = 2) {
    TPolyLine line;
    line.ResetDefaults();
    line.LineWidth = width;
    line.Points = std::move(points);
    return line;
}

TPolygon Polygon(std::vector<TRPoint> points) {
    TPolygon polygon;
    polygon.ResetDefaults();
    polygon.Points = std::move(points);
    return polygon;
}

TBezier Bezier(std::vector<TRPoint> points) {
    TBezier curve;
    curve.ResetDefaults();
    curve.Points = std::move(points);
    return curve;
}

// Bounds come from float arithmetic such as 16.2 + 1, so each edge is compared within 1e-3 rather
// than exactly.
void ExpectRect(TRRect r, TRRect expected) {
    EXPECT_NEAR(r.Left, expected.Left, 1e-3);
    EXPECT_NEAR(r.Top, expected.Top, 1e-3);
    EXPECT_NEAR(r.Right, expected.Right, 1e-3);
    EXPECT_NEAR(r.Bottom, expected.Bottom, 1e-3);
}

// Each edge is widened by half the line width, but never by less than 1. Widths 1 and 0 give 1
// rather than 0.5 or 0, width 2 gives 1, and width 10 gives 5.
TEST(PolylineBounds, HalfWidthAtLeastOneAndLineEnds) {
    TViewContext ctx = Unzoomed();
    struct Case {
        int width;
        float widen;
    };
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{10, 5}, Case{0, 1}}) {
        const TPolyLine line = Line({{0, 0}, {100, 20}}, c.width);
        ExpectRect(line.GetBounds(ctx), {-c.widen, -c.widen, 100 + c.widen, 20 + c.widen});
    }
    TPolyLine arrow = Line({{0, 0}, {100, 0}});
    arrow.EndStyle = lineEndArrowFilled;
    arrow.ArrowSize = 5;
    // The arrowhead of size 5 on width 2 spreads 16.2 to each side of the line, and half the width
    // adds 1, giving 17.2. The tip at 100 widens to 101, and the start node gives -1.
    ExpectRect(arrow.GetBounds(ctx), {-1, -17.2f, 101, 17.2f});
    ctx.Switches.GeometricBounds = true;
    // Geometric bounds keep only the nodes themselves: no widening and no line ends.
    ExpectRect(arrow.GetBounds(ctx), {0, 0, 100, 0});
}

TEST(PolygonBounds, WidenedOnlyWhenTheOutlineIsDrawn) {
    TViewContext ctx = Unzoomed();
    TPolygon polygon = Polygon({{0, 0}, {100, 0}, {50, 80}});
    polygon.LineWidth = 6;
    // A width of 6 widens each edge by 3. With NoLine the bounds shrink to the bare nodes.
    ExpectRect(polygon.GetBounds(ctx), {-3, -3, 103, 83});
    polygon.NoLine = true;
    ExpectRect(polygon.GetBounds(ctx), {0, 0, 100, 80});
}

TEST(BezierBounds, TheCurveNotItsControlPoints) {
    TViewContext ctx = Unzoomed();
    ctx.Switches.GeometricBounds = true;
    // The curve reaches 3/4 of the way to its control points.
    const TBezier arc = Bezier({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    // At t = 1/2 the curve's height is (0 + 3 * 100 + 3 * 100 + 0) / 8 = 75, which is its highest
    // point. The control points at y = 100 are never reached.
    ExpectRect(arc.GetBounds(ctx), {0, 0, 100, 75});
    // Nodes beyond the last complete segment are kept but not part of the curve.
    const TBezier extra = Bezier({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {500, 500}, {600, 0}});
    ExpectRect(extra.GetBounds(ctx), {0, 0, 100, 75});
    ctx.Switches.GeometricBounds = false;
    // Without geometric bounds, the same curve is widened by 1 on each side.
    ExpectRect(arc.GetBounds(ctx), {-1, -1, 101, 76});
}

TEST(BezierNodes, UsedNodeCount) {
    // The first segment takes 4 nodes and each further segment 3 more, so the count is 3k + 1 for
    // k complete segments. For example, 9 nodes give 7 used nodes, and fewer than 4 give 0.
    const size_t expected[] = {0, 0, 0, 0, 4, 4, 4, 7, 7, 7, 10};
    for (size_t n = 0; n < std::size(expected); ++n)
        EXPECT_EQ(TBezier::UsedNodeCount(n), expected[n]) << n;
}

TEST(LineFigureTransforms, AppliedToEveryNode) {
    TPolyLine line = Line({{10, 0}, {20, 10}});
    line.Move({5, -5});
    EXPECT_EQ(line.Points, (std::vector<TRPoint>{{15, -5}, {25, 5}}));
    // Scaling about (15, -5): the node (25, 5) becomes (15 + 2 * 10, -5 + 3 * 10) = (35, 25),
    // while the first node stays put because it lies at the centre.
    line.Scale({15, -5}, 2, 3);
    EXPECT_EQ(line.Points, (std::vector<TRPoint>{{15, -5}, {35, 25}}));
    line.MirrorH({0, 0});
    // MirrorH about x = 0 negates x. MirrorV about y = 10 maps y to 20 - y, so (-35, 25) becomes
    // (-35, -5).
    line.MirrorV({0, 10});
    EXPECT_EQ(line.Points, (std::vector<TRPoint>{{-15, 25}, {-35, -5}}));
    line.Shear({0, 0}, 0.005, 0.5);
    EXPECT_FLOAT_EQ(line.Points[0].X, -15 + 0.005f * 25);
    EXPECT_FLOAT_EQ(line.Points[0].Y, 25 + 0.5f * -15);
    TPolygon polygon = Polygon({{10, 0}, {0, 0}, {0, 10}});
    // A quarter turn about the origin carries (10, 0) to (0, 10), and the test expects that
    // result.
    polygon.Rotate({0, 0}, std::numbers::pi / 2);
    EXPECT_NEAR(polygon.Points[0].X, 0, 1e-5);
    EXPECT_NEAR(polygon.Points[0].Y, 10, 1e-5);
    EXPECT_EQ(polygon.GetOrigin(), polygon.Points[0]);
}

TEST(LineFigureTransforms, TinyRotationsAndShearsLeaveNodesBitIdentical) {
    TBezier curve = Bezier({{1.1f, 2.2f}, {3.3f, 4.4f}, {5.5f, 6.6f}, {7.7f, 8.8f}});
    const std::vector<TRPoint> before = curve.Points;
    curve.Rotate({100.7f, -3.1f}, 0.01 * std::numbers::pi / 180);
    curve.Shear({0, 0}, 0.0099, -0.0099);
    ASSERT_EQ(curve.Points.size(), before.size());
    // memcmp demands the very same bytes, which is stricter than float equality. Even a zero
    // turning into a negative zero would fail here.
    EXPECT_EQ(std::memcmp(curve.Points.data(), before.data(), sizeof(TRPoint) * before.size()), 0);
}

TEST(SegmentAt, PolylineAndPolygon) {
    const TViewContext ctx = Unzoomed();
    // A line of two nodes has no segment to pick.
    EXPECT_EQ(Line({{0, 0}, {100, 0}}).SegmentAt(ctx, QPoint(50, 0)), -1);
    const TPolyLine line = Line({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(line.SegmentAt(ctx, QPoint(50, 1)), 0);
    EXPECT_EQ(line.SegmentAt(ctx, QPoint(99, 50)), 1);
    EXPECT_EQ(line.SegmentAt(ctx, QPoint(50, 50)), -1);
    EXPECT_EQ(line.SegmentAt(ctx, QPoint(0, 50)), -1); // no closing segment
    const TPolygon triangle = Polygon({{0, 0}, {100, 0}, {0, 100}});
    // Edge 2 runs from the last node back to the first. It exists only for the polygon, not for
    // the polyline above.
    EXPECT_EQ(triangle.SegmentAt(ctx, QPoint(0, 50)), 2); // the closing edge
    EXPECT_EQ(triangle.SegmentAt(ctx, QPoint(50, 50)), 1);
    EXPECT_EQ(triangle.SegmentAt(ctx, QPoint(20, 20)), -1);
    // A Bezier curve yields no segment index even at one of its nodes.
    EXPECT_EQ(Bezier({{0, 0}, {0, 100}, {100, 100}, {100, 0}}).SegmentAt(ctx, QPoint(0, 0)), -1);
}

TEST(HitPoint, PolygonFillAndOutline) {
    const TViewContext ctx = Unzoomed();
    TPolygon square = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    struct Case {
        bool noLine, noFill;
        bool inside, nearEdge;
    };
    // Each case lists NoLine, NoFill, then whether the centre is hit and whether a point 3 units
    // outside the left edge is hit. A point 5 units out is never hit.
    const Case cases[] = {
        {false, true, false, true},
        {false, false, true, true},
        {true, false, true, false}, // only the inside of a filled polygon without line
        {true, true, false, false}, // invisible: never hit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noLine << c.noFill);
        square.NoLine = c.noLine;
        square.NoFill = c.noFill;
        EXPECT_EQ(square.HitPoint(ctx, QPoint(50, 50)), c.inside);
        EXPECT_EQ(square.HitPoint(ctx, QPoint(-3, 50)), c.nearEdge);
        EXPECT_FALSE(square.HitPoint(ctx, QPoint(-5, 50)));
    }
}

TEST(HitPoint, LinesBezierAndLineEnds) {
    TViewContext ctx = Unzoomed();
    TPolyLine line = Line({{0, 0}, {200, 0}});
    // A line of width 2 is hit 3 units away but not 5 units away.
    EXPECT_TRUE(line.HitPoint(ctx, QPoint(100, 3)));
    EXPECT_FALSE(line.HitPoint(ctx, QPoint(100, 5)));
    EXPECT_FALSE(line.HitPoint(ctx, QPoint(160, 7)));
    line.EndStyle = lineEndArrowFilled;
    line.ArrowSize = 5;
    // The arrowhead's base lies at 200 - 61.2 = 138.8 with half-width 16.2. At x = 160 it is still
    // 16.2 * 40 / 61.2, about 10.6 wide, so y = 7 falls inside.
    EXPECT_TRUE(line.HitPoint(ctx, QPoint(160, 7))); // inside the arrowhead
    // Wide lines hit within their own width.
    TPolyLine wide = Line({{0, 0}, {200, 0}}, 40);
    // Width 40 gives a band of 20 on either side: 19 is hit, 21 is not.
    EXPECT_TRUE(wide.HitPoint(ctx, QPoint(100, 19)));
    EXPECT_FALSE(wide.HitPoint(ctx, QPoint(100, 21)));
    const TBezier arc = Bezier({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    EXPECT_TRUE(arc.HitPoint(ctx, QPoint(50, 74)));
    EXPECT_FALSE(arc.HitPoint(ctx, QPoint(50, 50)));
    // Three nodes make no complete segment, so there is nothing to hit.
    EXPECT_FALSE(Bezier({{0, 0}, {0, 100}, {100, 100}}).HitPoint(ctx, QPoint(0, 0)));
}

TEST(HitRect, EnclosedOrCrossing) {
    const TViewContext ctx = Unzoomed();
    const TPolyLine line = Line({{100, 100}, {300, 100}});
    const QRect around(QPoint(90, 90), QPoint(310, 110));
    const QRect across(QPoint(150, 50), QPoint(160, 150));
    const QRect apart(QPoint(400, 400), QPoint(500, 500));
    // The last argument asks for enclosure only. When it is false, crossing the frame is enough.
    EXPECT_TRUE(line.HitRect(ctx, around, false));
    EXPECT_TRUE(line.HitRect(ctx, around, true));
    EXPECT_TRUE(line.HitRect(ctx, across, false)); // a long line crossing the frame
    EXPECT_FALSE(line.HitRect(ctx, across, true)); // Ctrl: only enclosed figures
    EXPECT_FALSE(line.HitRect(ctx, apart, false));
    // The line ends belong to the figure: an arrowhead outside the frame spoils enclosure.
    TPolyLine arrow = line;
    arrow.EndStyle = lineEndArrowFilled;
    arrow.ArrowSize = 5;
    EXPECT_FALSE(arrow.HitRect(ctx, around, true));
    // A frame drawn from its bottom-right corner works the same.
    EXPECT_TRUE(line.HitRect(ctx, QRect(QPoint(310, 110), QPoint(90, 90)), true));

    TPolygon area = Polygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    area.NoLine = true;
    area.NoFill = false;
    // A filled polygon without an outline is selected by enclosure of its nodes, or by a frame
    // that crosses its fill.
    EXPECT_TRUE(area.HitRect(ctx, QRect(QPoint(99, 99), QPoint(201, 201)), true));
    EXPECT_TRUE(area.HitRect(ctx, QRect(QPoint(150, 50), QPoint(160, 150)), false));
    area.NoFill = true;
    // With neither line nor fill, the polygon is never hit, even by a frame around it.
    EXPECT_FALSE(area.HitRect(ctx, QRect(QPoint(0, 0), QPoint(1000, 1000)), false));
}

TEST(Snapping, NodesWithinTheCatchRadius) {
    TViewContext ctx = Unzoomed(); // catch radius of a thin line: 8 px = 8 units
    const TPolyLine line = Line({{0, 0}, {100, 0}, {200, 0}});
    TRPoint p{103, 4};
    // (103, 4) lies 5 units from (100, 0), inside the 8-unit radius, and p is overwritten with the
    // node. (110, 0) lies 10 units away and is left alone.
    EXPECT_TRUE(line.SnapToElement(ctx, p));
    EXPECT_EQ(p, (TRPoint{100, 0}));
    TRPoint far{110, 0};
    EXPECT_FALSE(line.SnapToElement(ctx, far));
    ctx.Switches.EndPointsOnly = true;
    TRPoint middle{103, 4};
    EXPECT_FALSE(line.SnapToElement(ctx, middle));
    TRPoint end{197, 0};
    // With EndPointsOnly, the middle node no longer catches, but the last node still does.
    EXPECT_TRUE(line.SnapToElement(ctx, end));
    const TPolygon triangle = Polygon({{0, 0}, {100, 0}, {0, 100}});
    TRPoint corner{1, 1};
    EXPECT_FALSE(triangle.SnapToElement(ctx, corner)); // never to end points only
    ctx.Switches.EndPointsOnly = false;
    EXPECT_TRUE(triangle.SnapToElement(ctx, corner));
    ctx.Switches.OnlyTextsMoving = true;
    TRPoint any{0, 0};
    // OnlyTextsMoving turns snapping off for both the polyline and the polygon.
    EXPECT_FALSE(line.SnapToElement(ctx, any));
    EXPECT_FALSE(triangle.SnapToElement(ctx, any));

    TBezier curve = Bezier({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {300, 300}});
    std::vector<TRPoint> points;
    curve.CollectSnapPoints(points);
    // Of 5 nodes only 4 are used. Of those, only the segment's end nodes 0 and 3 are snap points;
    // the control points and the trailing node are not.
    EXPECT_EQ(points, (std::vector<TRPoint>{{0, 0}, {100, 0}}));
    ctx.Switches.OnlyTextsMoving = false;
    TRPoint control{0, 98};
    EXPECT_FALSE(curve.SnapToElement(ctx, control)); // control points do not catch
    TRPoint last{98, 2};
    EXPECT_TRUE(curve.SnapToElement(ctx, last));
    EXPECT_EQ(last, (TRPoint{100, 0}));
}

} // namespace
} // namespace velto

namespace velto {
namespace {

// The quick bounds rejection in HitPoint must never drop a hit of the full test: compare both
// on a grid around lines with every line end and size, at two zooms.
TEST(HitPoint, QuickRejectionKeepsEveryHit) {
    // HitPoint is checked against the full test built from the same pieces: the band around the
    // pixel polyline plus every line-end shape. The check covers every style, sizes 0 and 5, and
    // zooms 0.2 and 1.5 with an offset view.
    for (float zoom : {0.2f, 1.5f}) {
        TViewContext ctx;
        ctx.View = {zoom, zoom, 3, -2};
        for (int style = 0; style < kLineEndStyleCount; ++style) {
            for (int size : {0, 5}) {
                TPolyLine line;
                line.ResetDefaults();
                line.LineWidth = 6;
                line.Points = {{100, 100}, {160, 130}};
                line.StartStyle = uint8_t(style);
                line.EndStyle = uint8_t(style);
                line.ArrowSize = size;
                const QPolygonF pixels = PixelPolyline(ctx, line.Points);
                const auto ends = LineEndShapes(line.Points, style, style, 6, size);
                // The screen rectangle is padded by 10 px so that points just outside the bounds
                // are checked as well, since those are where a misplaced rejection would show.
                const QRect area = line.GetScreenRect(ctx).adjusted(-10, -10, 10, 10);
                // Every third pixel: enough to cross each band and shape edge.
                for (int y = area.top(); y <= area.bottom(); y += 3) {
                    for (int x = area.left(); x <= area.right(); x += 3) {
                        bool full =
                            PolylineHit(pixels, false, HitTolerancePixels(ctx, 6), QPointF(x, y));
                        for (const TLineEndShape& end : ends)
                            full = full || HitLineEnd(ctx, end, 6, QPoint(x, y));
                        // ASSERT stops at the first mismatch, so a broken rejection reports one
                        // point instead of thousands.
                        ASSERT_EQ(line.HitPoint(ctx, QPoint(x, y)), full)
                            << "style " << style << " size " << size << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace velto
