/*
 * Tests the rectangle element TRechteck, checking its behaviour in numbers and in rendered pixels.
 * The constructor puts the corners in order, derives the centre and places a radius handle on the
 * C0-C3 edge. Recalculate turns the handle's position back into CornerRadius and sets the handle
 * onto the edge again. Further tests cover the transforms, cut points, outlines with sharp,
 * rounded or chamfered corners, snapping, hit tests, bounds and presets. Render and UnitView map
 * one drawing unit to one pixel, so the coordinates in the cases are also image pixels.
 */
#include "model/rechteck.h"

#include "base/presets.h"
#include "base/colour.h"
#include "model/view_context.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace velto;

namespace {

// One pixel per drawing unit, no offset.
TViewContext UnitView() {
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    return ctx;
}

// Checks X and Y separately within the tolerance, so rounding from rotation and scaling doesn't
// break exact coordinates.
void ExpectNear(TRPoint actual, TRPoint expected, double tolerance = 1e-3) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

// Draws the rectangle on a white picture at one pixel per drawing unit.
QImage Render(const TRechteck& r, TRenderMode mode, QSize size = {200, 160}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDrawContext ctx;
    // Assigns only the TViewContext base of the draw context, so Painter and Mode, set next, keep
    // their own values.
    static_cast<TViewContext&>(ctx) = UnitView();
    ctx.Painter = &painter;
    ctx.Mode = mode;
    r.Draw(ctx);
    return image;
}

// Counting LineTo against CurveTo elements tells straight edges from Bezier corner arcs in an
// outline.
int CountElements(const QPainterPath& path, QPainterPath::ElementType type) {
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        n += path.elementAt(i).type == type;
    return n;
}

} // namespace

TEST(RechteckTest, CornersCentreAndHandle) {
    // The constructor puts the corners in order C0 top-left, C1 top-right, C2 bottom-right and C3
    // bottom-left, whatever order the rect corners arrive in.
    const TRechteck r(TRRect{100, 40, 0, 0}, 20); // given the wrong way round
    ExpectNear(r.Corners[0], {0, 0});
    ExpectNear(r.Corners[1], {100, 0});
    ExpectNear(r.Corners[2], {100, 40});
    ExpectNear(r.Corners[3], {0, 40});
    ExpectNear(r.Centre, {50, 20});
    ExpectNear(r.RadiusHandle, {0, 10}); // on C0-C3 at R/2 from C0
    EXPECT_FLOAT_EQ(r.CornerRadius, 20);
    // Both GetOrigin and GetCentre report C0, not the Centre field.
    EXPECT_EQ(r.GetOrigin(), r.Corners[0]);
    EXPECT_EQ(r.GetCentre(), r.Corners[0]);
    // The maximum radius is the full shorter edge, 40, not half of it.
    EXPECT_FLOAT_EQ(r.MaximumRadius(), 40);
}

TEST(RechteckTest, RadiusFollowsTheHandle) {
    struct Case {
        const char* what;
        TRPoint handle;
        float radius;
    };
    // Rectangle 100 x 40 at the origin: the handle runs down the left edge.
    const Case cases[] = {
        {"on the edge", {0, 10}, 20},
        {"off the edge: measured by Y", {7, 15}, 30},
        {"past the middle of the shorter edge", {0, 30}, 40},
        {"beyond the corner", {0, 55}, 40},
        {"above C0", {0, -5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRechteck r(TRRect{0, 0, 100, 40});
        *r.NodePoint(0) = c.handle;
        r.Recalculate();
        EXPECT_FLOAT_EQ(r.CornerRadius, c.radius);
        ExpectNear(r.RadiusHandle, {0, c.radius / 2});
    }
    // A rectangle whose C0-C3 edge runs horizontally measures by X.
    TRechteck turned(TRRect{0, 0, 40, 100});
    // After a quarter turn about C0 the C0-C3 edge runs along X. A handle 12 units to the left
    // therefore gives R = 24, and its 3-unit Y offset is ignored.
    turned.Rotate(turned.Corners[0], std::numbers::pi / 2); // C3 now lies left of C0
    *turned.NodePoint(0) = {turned.Corners[0].X - 12, turned.Corners[0].Y + 3};
    turned.Recalculate();
    EXPECT_NEAR(turned.CornerRadius, 24, 1e-3);
}

TEST(RechteckTest, HandleSnapsToEighthsOfTheShorterEdge) {
    TRechteck r(TRRect{0, 0, 100, 40});
    r.SetCornerRadius(13);
    // 13 lies nearest the step 15, and the handle moves to half of that.
    r.SnapCornerRadius();
    EXPECT_FLOAT_EQ(r.CornerRadius, 15); // 40/8 = 5
    ExpectNear(r.RadiusHandle, {0, 7.5f});
}

TEST(RechteckTest, TransformsCarryTheRadius) {
    TRechteck r(TRRect{0, 0, 100, 40}, 20);
    // A rotation about the centre leaves the centre in place and keeps R unchanged.
    r.Rotate({50, 20}, 30 * std::numbers::pi / 180);
    EXPECT_NEAR(r.CornerRadius, 20, 1e-3);
    ExpectNear(r.Centre, {50, 20});
    // A uniform factor of 2 doubles R from 20 to 40; the mirrors below keep it.
    r.Scale({0, 0}, 2, 2);
    EXPECT_NEAR(r.CornerRadius, 40, 1e-3);
    r.MirrorH({0, 0});
    r.MirrorV({0, 0});
    EXPECT_NEAR(r.CornerRadius, 40, 1e-3);
    // Squeezing the shorter edge below R clamps R to it.
    TRechteck s(TRRect{0, 0, 100, 40}, 40);
    // Halving the height makes the shorter edge 20, so R drops from 40 to 20.
    s.Scale({0, 0}, 1, 0.5);
    EXPECT_NEAR(s.CornerRadius, 20, 1e-3);
    // Moving keeps the radius and moves the centre along.
    s.Move({10, -5});
    EXPECT_NEAR(s.CornerRadius, 20, 1e-3);
    ExpectNear(s.Centre, {60, 5});
    // After the squeeze C0 is at (0,0), so the move puts it at (10,-5). The handle sits R/2 = 10
    // below it.
    ExpectNear(s.RadiusHandle, {10, 5});
}

TEST(RechteckTest, CutPointsInCornerOrder) {
    const TRechteck r(TRRect{0, 0, 100, 40}, 20);
    // Each corner gives two points where its rounding meets the edges, R/2 = 10 from that corner.
    // The order starts on C0's C3 side and then goes clockwise.
    const std::array<TRPoint, 8> cuts = r.CutPoints();
    const TRPoint expected[8] = {{0, 10},   {10, 0},  {90, 0},  {100, 10},
                                 {100, 30}, {90, 40}, {10, 40}, {0, 30}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(cuts[i], expected[i]);
    }
}

TEST(RechteckTest, SharpRoundedAndChamferedOutlines) {
    struct Case {
        float radius;
        int style;
        bool sharp;
        int lines, curves; // path elements after the first MoveTo (closing line included)
        size_t snapPoints;
    };
    // Below R 3 both styles count as sharp and give four lines and five snap points, the corners
    // plus the centre. Rounding adds four curves and leaves only the centre to catch. Chamfering
    // gives eight lines and catches the eight cut points plus the centre.
    const Case cases[] = {
        {0, cornerRounded, true, 4, 0, 5},
        {2.9f, cornerRounded, true, 4, 0, 5}, // below 3: sharp corners
        {2.9f, cornerChamfered, true, 4, 0, 5},
        {3, cornerRounded, false, 4, 4, 1}, // only the centre catches
        {3, cornerChamfered, false, 8, 0, 9},
    };
    const TViewTransform view = UnitView().View;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "R " << c.radius << " style " << c.style);
        TRechteck r(TRRect{0, 0, 100, 40}, c.radius);
        r.CornerStyle = c.style;
        EXPECT_EQ(r.SharpCorners(), c.sharp);
        const QPainterPath path = r.OutlinePath(view, false);
        EXPECT_EQ(CountElements(path, QPainterPath::LineToElement), c.lines);
        EXPECT_EQ(CountElements(path, QPainterPath::CurveToElement), c.curves);
        std::vector<TRPoint> snaps;
        r.CollectSnapPoints(snaps);
        EXPECT_EQ(snaps.size(), c.snapPoints);
        // In every case here the centre is the last point collected.
        EXPECT_EQ(snaps.back(), r.Centre);
    }
}

TEST(RechteckTest, SnapToElement) {
    TViewContext ctx = UnitView();
    TRechteck r(TRRect{0, 0, 100, 40});
    TRPoint p{96, 3};
    // (96,3) is within catch distance of C1 at (100,0), so p moves onto it and the call reports a
    // snap.
    EXPECT_TRUE(r.SnapToElement(ctx, p));
    EXPECT_EQ(p, r.Corners[1]);
    ctx.Switches.EndPointsOnly = true; // only the centre then
    p = {96, 3};
    EXPECT_FALSE(r.SnapToElement(ctx, p));
    p = {52, 22};
    EXPECT_TRUE(r.SnapToElement(ctx, p));
    EXPECT_EQ(p, r.Centre);
    ctx.Switches.EndPointsOnly = false;
    // With OnlyTextsMoving set the rectangle catches nothing, not even at its centre.
    ctx.Switches.OnlyTextsMoving = true;
    p = {52, 22};
    EXPECT_FALSE(r.SnapToElement(ctx, p));
}

TEST(RechteckTest, HitTestsOfOutlineAndInside) {
    struct Case {
        float radius;
        bool noLine, noFill;
        QPoint pixel;
        bool hit;
    };
    // Rectangle (10, 10) - (110, 50), line width 2 (hit band 8 pixels wide).
    const Case cases[] = {
        {0, false, true, {60, 30}, false}, // unfilled inside
        {0, false, false, {60, 30}, true}, // filled inside
        {0, false, true, {60, 13}, true},  // near the top edge
        {0, false, true, {60, 16}, false},
        {0, true, false, {60, 8}, false}, // no line: only the area
        {0, true, false, {60, 11}, true},
        {0, true, true, {60, 30}, false},   // neither line nor fill
        {0, false, true, {10, 10}, true},   // the sharp corner
        {40, false, true, {10, 10}, false}, // rounded away
        {40, false, true, {30, 10}, true},  // where the rounding ends
        {40, false, false, {11, 11}, false},
    };
    const TViewContext ctx = UnitView();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "R " << c.radius << " at " << c.pixel.x() << "," << c.pixel.y());
        TRechteck r(TRRect{10, 10, 110, 50}, c.radius);
        r.NoLine = c.noLine;
        r.NoFill = c.noFill;
        // The band reaches 4 pixels either side of the outline. So (60,13), 3 from the top edge,
        // is a hit, and (60,16), 6 away, is not. A fill makes the whole inside count, and R 40
        // moves the corner hit to (30,10), where the rounding ends.
        EXPECT_EQ(r.HitPoint(ctx, c.pixel), c.hit);
    }
    TRechteck r(TRRect{10, 10, 110, 50});
    // With true the query must enclose the whole rectangle. With false a query crossing the top
    // edge is enough.
    EXPECT_TRUE(r.HitRect(ctx, QRect(QPoint(0, 0), QPoint(120, 60)), true));
    EXPECT_TRUE(r.HitRect(ctx, QRect(QPoint(50, 0), QPoint(70, 20)), false));
    EXPECT_FALSE(r.HitRect(ctx, QRect(QPoint(50, 0), QPoint(70, 20)), true));
}

TEST(RechteckTest, BoundsWidenByHalfTheLine) {
    TViewContext ctx = UnitView();
    TRechteck r(TRRect{10, 10, 110, 50});
    r.LineWidth = 5; // round(2.5) = 2, half to even
    // A line width of 5 widens each side by round(2.5) = 2, so 10 becomes 8 and 110 becomes 112.
    EXPECT_EQ(r.GetBounds(ctx), (TRRect{8, 8, 112, 52}));
    r.NoLine = true;
    EXPECT_EQ(r.GetBounds(ctx), (TRRect{10, 10, 110, 50}));
    r.NoLine = false;
    ctx.Switches.GeometricBounds = true;
    // GeometricBounds leaves the line out, as NoLine does.
    EXPECT_EQ(r.GetBounds(ctx), (TRRect{10, 10, 110, 50}));
}

TEST(RechteckTest, RoundedCornerPixels) {
    TRechteck r(TRRect{10, 10, 110, 90}, 40);
    r.NoLine = true;
    r.NoFill = false;
    // The fill is set so that covered pixels come out black on the white picture.
    r.FillStyle = 0;
    r.FillColor = 0;
    for (TRenderMode mode : {TRenderMode::Aliased, TRenderMode::Antialiased}) {
        SCOPED_TRACE(int(mode));
        const QImage rounded = Render(r, mode);
        EXPECT_EQ(rounded.pixelColor(11, 11), QColor(Qt::white)); // cut away by the rounding
        EXPECT_EQ(rounded.pixelColor(13, 13), QColor(Qt::white));
        EXPECT_EQ(rounded.pixelColor(20, 20), QColor(Qt::black)); // inside the curve
        EXPECT_EQ(rounded.pixelColor(60, 11), QColor(Qt::black)); // straight edge
        EXPECT_EQ(rounded.pixelColor(11, 50), QColor(Qt::black));
        EXPECT_EQ(rounded.pixelColor(108, 88), QColor(Qt::white)); // every corner is rounded
    }
    r.SetCornerRadius(2.9f);
    // R 2.9 is below 3, so the rectangle draws sharp and the corner pixel is filled.
    r.Recalculate();
    EXPECT_EQ(Render(r, TRenderMode::Aliased).pixelColor(11, 11), QColor(Qt::black));
}

TEST(RechteckTest, SharpCornersHaveMitredJoins) {
    // A 20-unit line around (30, 30) - (130, 110): a mitred corner reaches (20, 20), a round join
    // stays 10 units from the corner.
    for (float radius : {2.9f, 3.0f}) {
        SCOPED_TRACE(radius);
        TRechteck r(TRRect{30, 30, 130, 110}, radius);
        r.LineWidth = 20;
        r.TwoColor = false;
        const QImage image = Render(r, TRenderMode::Aliased, {160, 140});
        // At 2.9 the sharp corner has a mitre, so the line covers (22,22). At 3 the rounded
        // outline leaves that pixel white.
        EXPECT_EQ(image.pixelColor(22, 22), radius < 3 ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(80, 22), QColor(Qt::black));
    }
}

TEST(RechteckTest, NewRectangleTakesTheClosedFigurePresets) {
    // The presets are global. The test saves them, changes them, and restores them straight after
    // construction. The later checks therefore show that the rectangle copied the values when it
    // was built.
    TAreaPreset saved = CurrentPresets().Area;
    CurrentPresets().Area.Breite = 7;
    CurrentPresets().Area.Zweifarbig = false;
    CurrentPresets().Area.FillDistance = 33;
    const TRechteck r;
    CurrentPresets().Area = saved;
    EXPECT_EQ(r.Kind, kindRechteck);
    EXPECT_EQ(r.LineWidth, 7);
    EXPECT_FALSE(r.TwoColor);
    EXPECT_EQ(r.HatchDistance, 33);
    EXPECT_EQ(r.CornerRadius, 0);
    // The clone is still a TRechteck and carries the copied line width.
    const auto copy = r.Clone();
    EXPECT_EQ(dynamic_cast<TRechteck*>(copy.get())->LineWidth, 7);
}
