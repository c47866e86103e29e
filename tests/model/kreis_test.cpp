#include "model/kreis.h"

#include "base/colour.h"
#include "model/stroke.h"
#include "model/view_context.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace velto;

namespace {

constexpr double kPi = std::numbers::pi;

double Rad(double degrees) {
    return degrees * kPi / 180;
}
double Deg(double radians) {
    return radians * 180 / kPi;
}

// One pixel per drawing unit, no offset: pixel tests read like drawing coordinates.
TViewContext UnitView() {
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    return ctx;
}

bool OnHalfDegreeRaster(float radians) {
    const double steps = Deg(radians) / 0.5;
    return std::abs(steps - std::round(steps)) < 1e-3;
}

// An arc of the circle of radius 100 around (200, 200), angles in degrees.
TKreis Arc(double startDegrees, double endDegrees, int arcMode) {
    TKreis k(TRRect{100, 100, 300, 300});
    k.ArcMode = arcMode;
    k.SetAngles(Rad(startDegrees), Rad(endDegrees));
    k.Recalculate();
    return k;
}

} // namespace

TEST(KreisTest, FramePointsRunCounterClockwiseFromTheRight) {
    const TKreis k(TRRect{0, 0, 200, 100});
    ASSERT_EQ(k.FramePoints.size(), 32u);
    EXPECT_EQ(k.Centre, (TRPoint{100, 50}));
    struct Case {
        int index;
        TRPoint expected;
    };
    const Case cases[] = {{0, {200, 50}}, {8, {100, 0}}, {16, {0, 50}}, {24, {100, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_NEAR(k.FramePoints[c.index].X, c.expected.X, 1e-3);
        EXPECT_NEAR(k.FramePoints[c.index].Y, c.expected.Y, 1e-3);
    }
    // Point 4 lies at 45 degrees: right of and above the centre.
    EXPECT_GT(k.FramePoints[4].X, 100);
    EXPECT_LT(k.FramePoints[4].Y, 50);
    const auto [a, b] = k.SemiAxes();
    EXPECT_NEAR(a, 100, 1e-3);
    EXPECT_NEAR(b, 50, 1e-3);
    EXPECT_TRUE(k.IsFull());
    EXPECT_FALSE(k.IsCircle());
    EXPECT_NEAR(k.GetOrigin().X, 0, 0.01);
    EXPECT_NEAR(k.GetOrigin().Y, 0, 0.01);
    EXPECT_EQ(k.GetCentre(), k.Centre);
}

TEST(KreisTest, FullEllipseAndCircleTests) {
    struct Case {
        double start, end;
        bool full;
    };
    const Case cases[] = {{0, 0.04, true},    {0, 0.06, false},   {1.0, 1.049, true},
                          {6.26, 0.01, true}, {0.01, 6.2, false}, {3.0, 3.0 + kPi, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " .. " << c.end);
        TKreis k(TRRect{0, 0, 100, 100});
        k.StartAngle = float(c.start);
        k.EndAngle = float(c.end);
        k.DeriveArcPoints();
        EXPECT_EQ(k.IsFull(), c.full);
        EXPECT_EQ(k.OutlineClosed(), c.full);
    }

    struct AxisCase {
        float rx, ry;
        bool circle;
    };
    const AxisCase axes[] = {
        {50, 50, true}, {50, 50.4f, true}, {50, 50.6f, false}, {60, 40, false}};
    for (const AxisCase& c : axes) {
        SCOPED_TRACE(testing::Message() << c.rx << " x " << c.ry);
        EXPECT_EQ(TKreis::FromCentre({100, 100}, c.rx, c.ry)->IsCircle(), c.circle);
    }
    // A circle arc is not a circle.
    EXPECT_FALSE(Arc(0, 90, arcOpen).IsCircle());
}

TEST(KreisTest, SmallAngleGapDrawsAnOpenArc) {
    TKreis k(TRRect{100, 100, 300, 300});
    k.StartAngle = 0.06f;
    k.EndAngle = 0;
    k.DeriveArcPoints();
    const QPolygonF curve = k.OutlineCurve(UnitView().View, true);
    // Nearly the whole circle, but its ends stay apart by the gap of about 6 pixels.
    EXPECT_GT(curve.size(), 100);
    const QPointF gap = curve.front() - curve.back();
    EXPECT_GT(std::hypot(gap.x(), gap.y()), 4);
    EXPECT_LT(std::hypot(gap.x(), gap.y()), 9);
}

TEST(KreisTest, AnglesStayOnTheHalfDegreeRasterAfterTransforms) {
    struct Case {
        double rotateDegrees;
        double startExpected, endExpected; // degrees
    };
    // A positive angle turns clockwise on the screen: screen angles go down.
    const Case cases[] = {{30, 340, 70}, {17.3, 352.5, 82.5}, {-45, 55, 145}, {0.004, 10, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotateDegrees);
        TKreis k = Arc(10, 100, arcPie);
        k.Rotate({123, 45}, Rad(c.rotateDegrees));
        EXPECT_TRUE(OnHalfDegreeRaster(k.StartAngle));
        EXPECT_TRUE(OnHalfDegreeRaster(k.EndAngle));
        EXPECT_NEAR(Deg(k.StartAngle), c.startExpected, 1e-3);
        EXPECT_NEAR(Deg(k.EndAngle), c.endExpected, 1e-3);
    }
    TKreis sheared = Arc(10, 100, arcOpen);
    sheared.Shear({0, 0}, 0.37, 0);
    EXPECT_TRUE(OnHalfDegreeRaster(sheared.StartAngle));
    EXPECT_TRUE(OnHalfDegreeRaster(sheared.EndAngle));
}

TEST(KreisTest, MirroringKeepsTheDrawnArc) {
    // The quarter right above the centre becomes the quarter left above it.
    TKreis k = Arc(0, 90, arcOpen);
    k.MirrorH(k.Centre);
    EXPECT_NEAR(Deg(k.StartAngle), 90, 1e-3);
    EXPECT_NEAR(Deg(k.EndAngle), 180, 1e-3);
    for (const TRPoint& p : k.OutlinePoints()) {
        EXPECT_LE(p.X, 200.01);
        EXPECT_LE(p.Y, 200.01);
    }
    // The frame keeps running counter-clockwise from point 0, where it was mirrored to.
    EXPECT_NEAR(k.FramePoints[0].X, 100, 1e-3);
    EXPECT_NEAR(k.FramePoints[8].Y, 300, 1e-3);

    TKreis v = Arc(0, 90, arcOpen);
    v.MirrorV(v.Centre);
    EXPECT_NEAR(Deg(v.StartAngle), 270, 1e-3);
    EXPECT_NEAR(Deg(v.EndAngle), 0, 1e-3);
}

TEST(KreisTest, ScaleAndInverseScaleRestoreTheFrame) {
    TKreis k = Arc(30, 250, arcChord);
    const TRPointArray before = k.FramePoints;
    k.Scale({17, -3}, 2.5, 0.4);
    k.Scale({17, -3}, 1 / 2.5, 1 / 0.4);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(k.FramePoints[i].X, before[i].X, 1e-3);
        EXPECT_NEAR(k.FramePoints[i].Y, before[i].Y, 1e-3);
    }
}

TEST(KreisTest, MinimumRadiusRepair) {
    // Flattened to a line: the short axis comes back as 0.1, the long one and point 0 stay.
    TKreis k(TRRect{0, 0, 200, 100});
    k.Scale(k.Centre, 1, 0);
    auto [a, b] = k.SemiAxes();
    EXPECT_NEAR(a, 100, 1e-3);
    EXPECT_NEAR(b, 0.1, 1e-4);
    EXPECT_NEAR(k.FramePoints[0].X, 200, 1e-3);
    EXPECT_NEAR(k.FramePoints[8].Y, 49.9, 1e-4);

    // A rotated ellipse flattened across keeps the direction of its long axis.
    TKreis r(TRRect{0, 0, 200, 100});
    r.Rotate(r.Centre, Rad(30));
    r.Scale(r.Centre, 0, 1);
    std::tie(a, b) = r.SemiAxes();
    EXPECT_GE(std::min(a, b), 0.1 - 1e-5);
    EXPECT_LT(std::min(a, b), 0.11);
    EXPECT_EQ(r.FramePoints.size(), 32u);

    // While the keep-degenerate switch is on nothing is repaired.
    TKreis kept(TRRect{0, 0, 200, 100});
    kept.KeepDegenerate = true;
    kept.Scale(kept.Centre, 1, 0);
    EXPECT_NEAR(kept.SmallerSemiAxis(), 0, 1e-6);

    // The tiniest ellipse from a centre has radii of at least 0.1.
    const auto tiny = TKreis::FromCentre({5, 5}, 0, -3);
    std::tie(a, b) = tiny->SemiAxes();
    EXPECT_NEAR(a, 0.1, 1e-4);
    EXPECT_NEAR(b, 0.1, 1e-4);
}

TEST(KreisTest, ArcPointsAndOutlinePoints) {
    const TKreis k = Arc(0, 90, arcOpen);
    // Arc points sit 0.5 % outside the outline on their rays.
    EXPECT_NEAR(k.ArcStart.X, 300.5, 1e-3);
    EXPECT_NEAR(k.ArcStart.Y, 200, 1e-3);
    EXPECT_NEAR(k.ArcEnd.X, 200, 1e-3);
    EXPECT_NEAR(k.ArcEnd.Y, 99.5, 1e-3);
    // Exact start, the frame points 1..7 strictly inside the arc, point 8 at 90 degrees, exact end.
    const TRPointArray outline = k.OutlinePoints();
    ASSERT_EQ(outline.size(), 10u);
    EXPECT_NEAR(outline.front().X, 300, 1e-3);
    EXPECT_EQ(outline[1], k.FramePoints[1]);
    EXPECT_EQ(outline[8], k.FramePoints[8]);
    EXPECT_NEAR(outline.back().Y, 100, 1e-3);
    // An arc across angle 0 takes the frame points in order around the wrap.
    // (Arc points lie on the frame polygon, slightly inside the true ellipse.)
    const TRPointArray across = Arc(300, 60, arcOpen).OutlinePoints();
    ASSERT_EQ(across.size(), 13u); // frame points 27..31 and 0..5 between the exact ends
    for (const TRPoint& p : across)
        EXPECT_GE(p.X, 249.7);
}

TEST(KreisTest, HitTestsOfOutlineAndInside) {
    struct Case {
        int arcMode;
        double start, end;
        bool noLine, noFill;
        QPoint pixel;
        bool hit;
    };
    const Case cases[] = {
        // Full circle of radius 100 around (200, 200).
        {arcOpen, 0, 0, false, true, {200, 200}, false}, // unfilled: the inside is empty
        {arcOpen, 0, 0, false, false, {200, 200}, true}, // filled
        {arcOpen, 0, 0, false, true, {300, 200}, true},  // on the outline
        {arcOpen, 0, 0, false, true, {303, 200}, true},  // within half the 8-pixel band
        {arcOpen, 0, 0, false, true, {306, 200}, false},
        {arcOpen, 0, 0, true, false, {303, 200}, false}, // no line: only the area counts
        {arcOpen, 0, 0, true, true, {300, 200}, false},  // neither: never hit
        // Quarter arc from 0 to 90 degrees (upper right).
        {arcOpen, 0, 90, false, true, {250, 150}, false}, // on the missing chord
        {arcChord, 0, 90, false, true, {250, 150}, true}, // the chord is drawn
        {arcPie, 0, 90, false, true, {250, 200}, true},   // on the pie's radius
        {arcPie, 0, 90, false, false, {240, 170}, true},  // inside the pie
        {arcPie, 0, 90, false, false, {160, 230}, false}, // opposite quarter
        {arcPie, 0, 90, false, true, {240, 170}, false},
    };
    const TViewContext ctx = UnitView();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.arcMode << " " << c.start << ".." << c.end
                                        << " at " << c.pixel.x() << "," << c.pixel.y());
        TKreis k = Arc(c.start, c.end, c.arcMode);
        k.NoLine = c.noLine;
        k.NoFill = c.noFill;
        EXPECT_EQ(k.HitPoint(ctx, c.pixel), c.hit);
    }
}

TEST(KreisTest, RubberBandSelection) {
    const TViewContext ctx = UnitView();
    const TKreis k = Arc(0, 0, arcOpen);
    EXPECT_TRUE(k.HitRect(ctx, QRect(QPoint(90, 90), QPoint(310, 310)), true));
    // A frame across the outline selects only without Ctrl.
    const QRect across(QPoint(250, 50), QPoint(400, 250));
    EXPECT_TRUE(k.HitRect(ctx, across, false));
    EXPECT_FALSE(k.HitRect(ctx, across, true));
    // A frame wholly inside an unfilled circle touches nothing.
    EXPECT_FALSE(k.HitRect(ctx, QRect(QPoint(180, 180), QPoint(220, 220)), false));
}

TEST(KreisTest, BoundsIncludeArcPointsAndLineWidth) {
    TViewContext ctx = UnitView();
    TKreis k(TRRect{0, 0, 200, 100});
    k.LineWidth = 6;
    const TRRect r = k.GetBounds(ctx);
    EXPECT_NEAR(r.Left, -3, 1e-3);
    EXPECT_NEAR(r.Top, -3, 1e-3);
    EXPECT_NEAR(r.Right, 200.5 + 3, 1e-3); // the arc points lie 0.5 % outside
    EXPECT_NEAR(r.Bottom, 103, 1e-3);
    ctx.Switches.GeometricBounds = true;
    EXPECT_NEAR(k.GetBounds(ctx).Left, 0, 1e-3);
    k.LineWidth = 0; // half the width is raised to one unit
    ctx.Switches.GeometricBounds = false;
    EXPECT_NEAR(k.GetBounds(ctx).Top, -1, 1e-3);
    EXPECT_EQ(k.GetFrameBounds(), QRect(QPoint(0, 0), QPoint(200, 100)));

    // The pie takes its centre in; the open arc does not.
    TKreis pie = Arc(0, 60, arcPie);
    EXPECT_NEAR(pie.GetBounds(ctx).Left, 199, 1e-3);
    pie.ArcMode = arcOpen;
    EXPECT_GT(pie.GetBounds(ctx).Left, 240);
    // The screen rectangle holds the bounds.
    const QRect screen = pie.GetScreenRect(ctx);
    EXPECT_LE(screen.left(), 240);
    EXPECT_GE(screen.right(), 301);
}

TEST(KreisTest, SnapPoints) {
    std::vector<TRPoint> points;
    TKreis full(TRRect{100, 100, 300, 300});
    full.ArcMode = arcPie;
    full.CollectSnapPoints(points);
    ASSERT_EQ(points.size(), 1u); // arc points coincide: only the centre
    EXPECT_EQ(points[0], full.Centre);

    points.clear();
    const TKreis arc = Arc(0, 90, arcPie);
    arc.CollectSnapPoints(points);
    EXPECT_EQ(points.size(), 3u);

    const TViewContext ctx = UnitView(); // catch radius 8 pixels = 8 units
    TRPoint p{305, 203};
    EXPECT_TRUE(arc.SnapToElement(ctx, p));
    EXPECT_EQ(p, arc.ArcStart);
    TRPoint far{320, 200};
    EXPECT_FALSE(arc.SnapToElement(ctx, far));
    TRPoint nearCentre{203, 198};
    EXPECT_TRUE(full.SnapToElement(ctx, nearCentre));
    EXPECT_EQ(nearCentre, full.Centre);
    TRPoint nearStart{302, 200};
    EXPECT_FALSE(full.SnapToElement(ctx, nearStart)); // a full ellipse offers its centre only
}

TEST(KreisTest, NodeHandlesAreTheArcPoints) {
    TKreis k = Arc(0, 90, arcOpen);
    TNodeList nodes;
    k.AddNodeHandles(nodes);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(k.NodePoint(nodes[0].Index), &k.ArcStart);
    EXPECT_EQ(k.NodePoint(nodes[1].Index), &k.ArcEnd);
    // Dragging the end handle to the left changes the end angle to 180 degrees.
    *k.NodePoint(1) = {50, 200};
    k.Recalculate();
    EXPECT_NEAR(Deg(k.EndAngle), 180, 1e-3);
    EXPECT_NEAR(k.ArcEnd.X, 99.5, 1e-3);
}

TEST(KreisTest, CloneAndDefaults) {
    TKreis k = Arc(10, 20, arcChord);
    k.LineWidth = 9;
    const auto copy = k.Clone();
    auto* c = dynamic_cast<TKreis*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FramePoints, k.FramePoints);
    EXPECT_EQ(c->ArcMode, arcChord);
    EXPECT_EQ(c->LineWidth, 9);
    EXPECT_EQ(c->Kind, kindKreis);

    c->ResetDefaults();
    EXPECT_EQ(c->LineWidth, 2);
    EXPECT_EQ(c->Color2, 255);
    EXPECT_EQ(c->HatchDistance, 20);
    EXPECT_TRUE(c->NoFill);
    EXPECT_FALSE(c->NoLine);
}

TEST(KreisTest, EmptyFrameNeverCrashes) {
    TKreis k; // as the factory makes it
    const TViewContext ctx = UnitView();
    EXPECT_FALSE(k.HitPoint(ctx, {0, 0}));
    EXPECT_FALSE(k.HitRect(ctx, QRect(0, 0, 10, 10), false));
    k.Rotate({1, 1}, 1);
    k.Scale({0, 0}, 2, 2);
    k.MirrorH({3, 3});
    k.Recalculate();
    EXPECT_TRUE(k.OutlinePoints().empty());
    EXPECT_EQ(k.GetFrameBounds(), QRect());
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    TDrawContext draw;
    draw.Painter = &painter;
    k.Draw(draw);
}

TEST(KreisTest, PiePixels) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    TKreis pie = Arc(0, 90, arcPie);
    pie.NoFill = false;
    pie.FillStyle = 0;
    pie.FillColor = 0; // black
    pie.LineColor = ColourRef(255, 0, 0);
    pie.LineWidth = 4;
    for (TRenderMode mode : {TRenderMode::Aliased, TRenderMode::Antialiased}) {
        SCOPED_TRACE(int(mode));
        image.fill(Qt::white);
        QPainter painter(&image);
        TDrawContext ctx;
        static_cast<TViewContext&>(ctx) = UnitView();
        ctx.Painter = &painter;
        ctx.Mode = mode;
        pie.Draw(ctx);
        painter.end();
        EXPECT_EQ(image.pixelColor(240, 160), QColor(Qt::black)); // inside the quarter
        EXPECT_EQ(image.pixelColor(160, 240), QColor(Qt::white)); // opposite quarter
        EXPECT_EQ(image.pixelColor(160, 160), QColor(Qt::white)); // quarter left above
        EXPECT_EQ(image.pixelColor(250, 200), QColor(255, 0, 0)); // the radius along 0 deg
        EXPECT_EQ(image.pixelColor(200, 150), QColor(255, 0, 0)); // the radius along 90 deg
        EXPECT_EQ(image.pixelColor(270, 129), QColor(255, 0, 0)); // the arc at 45 degrees
    }
}

TEST(KreisTest, FactoryMakesCirclesAndRectangles) {
    for (int code : {1, 129}) {
        const TElementPtr e = CreateElement(code);
        ASSERT_NE(dynamic_cast<TKreis*>(e.get()), nullptr);
        EXPECT_EQ(e->Kind, kindKreis);
    }
    for (int code : {2, 130}) {
        const TElementPtr e = CreateElement(code);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Kind, kindRechteck);
    }
}

TEST(KreisTest, ShearedCircleStaysASmoothEllipse) {
    TKreis k(TRRect{100, 100, 300, 300});
    k.Shear(k.Centre, 0.5, 0);
    // The semi-axes of the sheared circle come from the frame points' distances.
    const auto [a, b] = k.SemiAxes();
    EXPECT_LT(a, 80);
    EXPECT_GT(b, 120);
    // Sheared back, every sample of the smoothed outline lies close to the original circle.
    const QPolygonF curve = k.OutlineCurve(UnitView().View, false);
    ASSERT_EQ(curve.size(), 32 * 5);
    // The curve path of antialiased drawing follows the same quadratic segments.
    const QPolygonF flattened = k.OutlinePath(UnitView().View).toFillPolygon();
    ASSERT_GT(flattened.size(), 32);
    EXPECT_NEAR(flattened.boundingRect().left(), curve.boundingRect().left(), 0.1);
    EXPECT_NEAR(flattened.boundingRect().bottom(), curve.boundingRect().bottom(), 0.1);
    for (const QPointF& p : curve + flattened) {
        const double x = p.x() - 0.5 * (p.y() - 200), y = p.y();
        const double r = std::hypot(x - 200, y - 200);
        EXPECT_GT(r, 99.3);
        EXPECT_LE(r, 100.01);
    }
}

// Points equal to the last bit (QPointF's == allows for rounding).
static bool SamePoints(const QPolygonF& a, const QPolygonF& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].x() != b[i].x() || a[i].y() != b[i].y()) return false;
    return true;
}

// Elements equal to the last bit, of the same kinds.
static bool SameElements(const std::vector<QPainterPath::Element>& a, const QPainterPath& b) {
    if (int(a.size()) != b.elementCount()) return false;
    for (int i = 0; i < b.elementCount(); ++i) {
        const QPainterPath::Element e = b.elementAt(i);
        if (a[size_t(i)].type != e.type || a[size_t(i)].x != e.x || a[size_t(i)].y != e.y)
            return false;
    }
    return true;
}

static std::vector<QPainterPath::Element> ElementsOf(const QPainterPath& path) {
    std::vector<QPainterPath::Element> elements;
    for (int i = 0; i < path.elementCount(); ++i)
        elements.push_back(path.elementAt(i));
    return elements;
}

// The outline's path is built without QPainterPath::quadTo, to the same elements: those quadTo
// makes from the frame points of a full ellipse, down to pieces too short to keep.
TEST(KreisTest, OutlinePathHoldsWhatQuadToMakes) {
    const struct {
        const char* Name;
        TRRect Frame;
        double Turn;
        float Scale;
    } cases[] = {
        {"circle", {100, 100, 300, 300}, 0, 1},
        {"turned ellipse", {100, 50, 500, 150}, 0.7, 1.3f},
        {"ellipse a few pixels across", {10, 20, 18, 23}, 0, 0.36f},
        {"points closer than quadTo keeps apart", {10, 20, 10.5f, 20.2f}, 0, 1e-6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TKreis k(c.Frame);
        if (c.Turn != 0) k.Rotate(k.Centre, c.Turn);
        TViewTransform view;
        view.ScaleX = view.ScaleY = c.Scale;
        std::vector<QPointF> p;
        for (TRPoint q : k.FramePoints)
            p.push_back(view.ToPixelF(q));
        const size_t n = p.size();
        QPainterPath expected;
        expected.moveTo((p[0] + p[1]) / 2);
        for (size_t i = 0; i < n; ++i)
            expected.quadTo(p[(i + 1) % n], (p[(i + 1) % n] + p[(i + 2) % n]) / 2);
        expected.closeSubpath();
        EXPECT_TRUE(SameElements(ElementsOf(k.OutlinePath(view)), expected));
    }
}

// Wide strokes take the outline flattened without the path, one-pixel pens its elements: exactly
// the points the path flattens to and the path's elements, for small and large, turned and sheared
// ellipses at several zooms and offsets, and for arcs, chords and pies; outlines without extent
// take the path.
TEST(KreisTest, FlattenedOutlineIsThePathsOwn) {
    struct TCase {
        const char* Name;
        TRRect Frame;
        double Turn, Shear, Scale;
        int OffsetX;
    };
    const TCase cases[] = {
        {"circle", {100, 100, 300, 300}, 0, 0, 1, 0},
        {"small ellipse at fit zoom", {10, 20, 18, 23}, 0, 0, 0.36, 3},
        {"turned ellipse", {100, 50, 500, 150}, 0.7, 0, 1.2, -40},
        {"sheared circle", {100, 100, 300, 300}, 0, 0.5, 2.5, 0},
        {"large ellipse far out", {-9000, 4000, 12000, 30000}, 1.1, 0, 30, 100000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TKreis k(c.Frame);
        if (c.Turn != 0) k.Rotate(k.Centre, c.Turn);
        if (c.Shear != 0) k.Shear(k.Centre, c.Shear, 0);
        TViewTransform view;
        view.ScaleX = view.ScaleY = float(c.Scale);
        view.OffsetX = c.OffsetX;
        QPolygonF points;
        ASSERT_TRUE(k.FlattenedOutline(view, points));
        const QList<QPolygonF> expected = k.OutlinePath(view).toSubpathPolygons();
        ASSERT_EQ(expected.size(), 1);
        EXPECT_TRUE(SamePoints(points, expected[0]));
        std::vector<QPainterPath::Element> elements;
        ASSERT_TRUE(k.OutlineElements(view, elements));
        EXPECT_TRUE(SameElements(elements, k.OutlinePath(view)));
    }
    // Arcs, chords and pies: their straight pieces and closing line as the path has them.
    for (int mode : {arcOpen, arcChord, arcPie}) {
        SCOPED_TRACE(mode);
        for (double end : {100.0, 300.0}) {
            const TKreis arc = Arc(10, end, mode);
            QPolygonF points;
            ASSERT_TRUE(arc.FlattenedOutline(UnitView().View, points));
            const QList<QPolygonF> expected = arc.OutlinePath(UnitView().View).toSubpathPolygons();
            ASSERT_EQ(expected.size(), 1);
            EXPECT_TRUE(SamePoints(points, expected[0]));
            std::vector<QPainterPath::Element> elements;
            ASSERT_TRUE(arc.OutlineElements(UnitView().View, elements));
            EXPECT_TRUE(SameElements(elements, arc.OutlinePath(UnitView().View)));
        }
    }
    QPolygonF points;
    TViewTransform nothing; // every point on one pixel: no extent
    nothing.ScaleX = nothing.ScaleY = 0;
    EXPECT_FALSE(TKreis(TRRect{100, 100, 300, 300}).FlattenedOutline(nothing, points));
    std::vector<QPainterPath::Element> elements;
    EXPECT_FALSE(TKreis(TRRect{100, 100, 300, 300}).OutlineElements(nothing, elements));
}

// Drawn from the flattened outline or along the path, every stroke of an ellipse, an arc or a
// pie (thin and wide pens, dashes, two colours, inner lines, cross strokes, filled or not) gives
// the same pixels.
TEST(KreisTest, StrokesFromTheFlattenedOutlineMatchThePath) {
    for (int arcMode : {-1, int(arcOpen), int(arcPie)}) {
        SCOPED_TRACE(arcMode);
        TKreis k(TRRect{40.3, 60.7, 250.2, 190.4});
        if (arcMode >= 0) {
            k.ArcMode = arcMode;
            k.SetAngles(Rad(20), Rad(250));
            k.Recalculate();
        }
        k.Rotate(k.Centre, 0.4);
        struct TVariant {
            const char* Name;
            int Width, Style;
            bool TwoColor, InnerLine, CrossStrokes, Filled;
        };
        const TVariant variants[] = {
            {"thin", 1, 0, false, false, false, false},
            {"wide", 6, 0, false, false, false, true},
            {"dashed", 4, 1, false, false, false, false},
            {"two colours", 5, 2, true, false, false, false},
            {"inner line", 8, 0, false, true, false, false},
            {"cross strokes", 6, 0, false, false, true, false},
        };
        for (const TVariant& v : variants) {
            SCOPED_TRACE(v.Name);
            k.LineWidth = v.Width;
            k.ClosedLineStyle = uint8_t(v.Style);
            k.TwoColor = v.TwoColor;
            k.Color2 = ColourRef(0, 160, 0);
            k.InnerLine = v.InnerLine;
            k.InnerLineColor = ColourRef(255, 255, 0);
            k.CrossStrokes = v.CrossStrokes;
            k.NoFill = !v.Filled;
            QImage pictures[2];
            for (int alongPath = 0; alongPath < 2; ++alongPath) {
                pictures[alongPath] = QImage(300, 260, QImage::Format_ARGB32_Premultiplied);
                pictures[alongPath].fill(Qt::white);
                QPainter painter(&pictures[alongPath]);
                TDrawContext ctx;
                static_cast<TViewContext&>(ctx) = UnitView();
                ctx.View.ScaleX = ctx.View.ScaleY = 1.13f;
                ctx.Painter = &painter;
                ctx.Mode = TRenderMode::Antialiased;
                if (!alongPath) {
                    k.Draw(ctx);
                    continue;
                }
                TKreis fillOnly = k;
                fillOnly.NoLine = true;
                fillOnly.Draw(ctx);
                PrepareRenderMode(ctx);
                DrawStrokes(ctx, ClosedStrokeStyle(k), k.OutlinePath(ctx.View));
            }
            EXPECT_EQ(pictures[0], pictures[1]);
        }
    }
}
