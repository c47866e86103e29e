// Dimensions: the measure text of every kind, the text that never stands on its head, the
// derived lines and arrows, degenerate dimensions, hiding, hit tests, snapping and transforms.
#include "base/presets.h"
#include "model/bemassung.h"
#include "base/colour.h"
#include "model/dimension_text.h"
#include "model/view_context.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace velto {
namespace {

constexpr double kPi = std::numbers::pi;

// Sets the default locale (whose decimal separator the measure uses) for one test.
class LocaleGuard {
public:
    // The current default locale is saved before it is replaced, and the destructor restores it,
    // so later tests see the locale they started with.
    explicit LocaleGuard(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Starts from the built-in style with its fonts applied and recalculates, so geometry and texts
// are ready on return. P3 is used by angular dimensions only.
TBemassung Dimension(int kind, TRPoint p1, TRPoint p2, TRPoint p3 = {}, double offset = 0) {
    TBemassung d;
    d.Style = BuiltInDimensionStyle();
    d.ApplyStyleFonts();
    d.DimKind = uint8_t(kind);
    d.DimPoint1 = p1;
    d.DimPoint2 = p2;
    d.DimPoint3 = p3;
    d.DimOffset = offset;
    d.RecalcDimension();
    return d;
}

// Zoom on both axes and no offset: at zoom 1 a page unit is one pixel.
TViewContext Context(float zoom = 1) {
    TViewContext ctx;
    ctx.View = {zoom, zoom, 0, 0};
    return ctx;
}

QPointF F(TRPoint p) {
    return {p.X, p.Y};
}
// Divides by the length, so it needs a nonzero vector, such as a text edge.
QPointF Unit(QPointF v) {
    return v / std::hypot(v.x(), v.y());
}
double Dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}
// The midpoint of corners 0 and 2, which lie opposite each other.
QPointF Centre(const TTextCorners& c) {
    return (F(c[0]) + F(c[2])) / 2;
}

// The text reads from left to right (within 90 degrees) and is not mirrored: its downward
// edge is its reading direction turned a quarter clockwise on the screen.
void ExpectReadable(const TText& text) {
    // Edge 0 to 1 runs along the line of text; edge 0 to 3 runs down the text.
    const QPointF reading = Unit(F(text.TextCorners[1]) - F(text.TextCorners[0]));
    const QPointF down = Unit(F(text.TextCorners[3]) - F(text.TextCorners[0]));
    // A reading direction with no negative x is within 90 degrees of left to right.
    EXPECT_GE(reading.x(), -1e-4) << reading.x() << ", " << reading.y();
    // With y growing downwards, reading (1, 0) needs down (0, 1), and reading (0, -1) needs down
    // (1, 0); a mirrored text fails this.
    EXPECT_NEAR(down.x(), -reading.y(), 1e-4);
    EXPECT_NEAR(down.y(), reading.x(), 1e-4);
}

// Degrees count anticlockwise on the screen, since y is subtracted: Polar((100, 100), 90, 100) is
// (100, 0).
TRPoint Polar(TRPoint centre, double degrees, double length) {
    const double a = degrees * kPi / 180;
    return {float(centre.X + length * std::cos(a)), float(centre.Y - length * std::sin(a))};
}

// ---- Measure text ----

TEST(BemassungMeasure, TextOfEveryKind) {
    // The cases show the measure as a tenth of the length times the scale: 1000 units give "100",
    // 1005 give "100.5". A decimal factor of 1 rounds (123.6 gives "124"), and 1000 keeps up to
    // three decimals with trailing zeros dropped (500 * 0.1234 / 10 gives "6.17").
    struct Case {
        const char* name;
        int kind = dimStandard;
        TRPoint p1{0, 0}, p2{}, p3{};
        double scale = 1;
        int decimalFactor = 10;
        bool decimalPoint = true;
        bool german = false; // a system decimal comma
        bool sign = false;
        const char* prefix = "";
        const char* suffix = "";
        bool automatic = true;
        const char* fixed = "";
        const char* expected = "";
    };
    // Seen from the vertex, right lies at 0 degrees and up at 90, so right to up measures 90 and
    // up to right 270, counted anticlockwise from P1 to P2.
    const TRPoint vertex{100, 100}, right{200, 100}, up{100, 0};
    // clang-format off
    const Case cases[] = {
        {.name = "100", .p2 = {1000, 0}, .expected = "100"},
        {.name = "50 at half scale", .p2 = {1000, 0}, .scale = 0.5, .expected = "50"},
        {.name = "100.5", .p2 = {1005, 0}, .expected = "100.5"},
        {.name = "100,5", .p2 = {1005, 0}, .decimalPoint = false, .german = true,
         .expected = "100,5"},
        {.name = "point over comma", .p2 = {1005, 0}, .german = true, .expected = "100.5"},
        {.name = "no decimals", .p2 = {0, 1236}, .decimalFactor = 1, .expected = "124"},
        {.name = "three decimals", .p2 = {300, 400}, .scale = 0.1234, .decimalFactor = 1000,
         .expected = "6.17"},
        {.name = "diameter sign, prefix, suffix", .kind = dimDiameter, .p2 = {200, 0},
         .sign = true, .prefix = "d=", .suffix = " mm", .expected = "\u00D8d=20 mm"},
        {.name = "radius", .kind = dimRadial, .p2 = {0, 150}, .prefix = "R", .expected = "R15"},
        {.name = "fixed text", .p2 = {1000, 0}, .prefix = "(", .suffix = ")",
         .automatic = false, .fixed = "ca. 7", .expected = "(ca. 7)"},
        {.name = "angle 90", .kind = dimAngular, .p1 = right, .p2 = up, .p3 = vertex,
         .suffix = "\u00B0", .expected = "90\u00B0"},
        {.name = "angle 270", .kind = dimAngular, .p1 = up, .p2 = right, .p3 = vertex,
         .suffix = "\u00B0", .expected = "270\u00B0"},
        {.name = "angle ignores the scale", .kind = dimAngular, .p1 = right, .p2 = up,
         .p3 = vertex, .scale = 0.5, .decimalFactor = 100, .expected = "90"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleGuard locale(c.german ? kGerman : kEnglish);
        // Dimension sets the default locale, so the separator comes from the locale only where
        // DecimalPoint is false: the German comma appears only in the case that turns DecimalPoint
        // off.
        TBemassung d = Dimension(c.kind, c.p1, c.p2, c.p3);
        d.PageScaleFactor = c.scale;
        d.Style.DecimalFactor = c.decimalFactor;
        d.Style.DecimalPoint = c.decimalPoint;
        d.ShowDiameterSign = c.sign;
        d.Prefix = QString::fromUtf8(c.prefix);
        d.Suffix = QString(c.suffix);
        d.AutoMeasure = c.automatic;
        d.FixedText = QString(c.fixed);
        // The fields are set after construction, so the measure must be recalculated before it is
        // read.
        d.RecalcDimension();
        EXPECT_EQ(d.MeasureText.DisplayText, QString(c.expected));
        EXPECT_EQ(d.MeasureText.SourceText, QString(c.expected));
    }
}

TEST(BemassungMeasure, MeasureStringAndFixing) {
    LocaleGuard locale(kEnglish);
    TBemassung d = Dimension(dimStandard, {0, 0}, {1005, 0});
    d.Prefix = "L=";
    d.RecalcDimension();
    EXPECT_EQ(d.MeasureString(), QString("100.5")); // without prefix and suffix
    d.FixMeasure();
    EXPECT_FALSE(d.AutoMeasure);
    EXPECT_EQ(d.FixedText, QString("100.5"));
    d.DimPoint2 = {2000, 0};
    d.RecalcDimension();
    EXPECT_EQ(d.MeasureText.DisplayText, QString("L=100.5")); // fixed: the points don't count
    d.UnfixMeasure();
    EXPECT_EQ(d.MeasureText.DisplayText, QString("L=200"));
}

// Setting the page scale for the list also refreshes the text: 1000 units at scale 2.5 show "250".
TEST(BemassungMeasure, PageScaleReachesDimensionsInGroups) {
    LocaleGuard locale(kEnglish);
    TElementList list;
    list.push_back(std::make_unique<TBemassung>(Dimension(dimStandard, {0, 0}, {1000, 0})));
    SetDimensionScaleFactor(list, 2.5);
    const auto& d = static_cast<const TBemassung&>(*list[0]);
    EXPECT_EQ(d.PageScaleFactor, 2.5);
    EXPECT_EQ(d.MeasureText.DisplayText, QString("250"));
}

// ---- Text placement ----

TEST(BemassungText, NeverUpsideDownInAnyDirection) {
    LocaleGuard locale(kEnglish);
    // Every kind in steps of 5 degrees, with both tolerance texts set, so all three texts are
    // checked in every direction.
    for (int kind : {dimStandard, dimRadial, dimDiameter, dimAngular}) {
        for (int degrees = 0; degrees < 360; degrees += 5) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << degrees << " degrees");
            const TRPoint p1{500, 500};
            TBemassung d;
            if (kind == dimAngular) {
                // Legs 40 degrees apart, turned with the direction.
                d = Dimension(kind, Polar(p1, degrees, 300), Polar(p1, degrees + 40, 300), p1);
            } else {
                // Linear dimensions are 400 long with an offset of 60; angular ones have 300-unit
                // legs 40 degrees apart.
                d = Dimension(kind, p1, Polar(p1, degrees, 400), {}, 60);
            }
            d.UpperTolText.SetText("+0.1");
            d.LowerTolText.SetText("-0.2");
            d.RecalcDimension();
            ExpectReadable(d.MeasureText);
            ExpectReadable(d.UpperTolText);
            ExpectReadable(d.LowerTolText);
        }
    }
}

// Thirty-seven steps of 10 degrees about (300, 200) take the dimension once round and back to its
// start, checking the text after each step.
TEST(BemassungText, RotatedDimensionKeepsItsTextOnTheOuterSide) {
    LocaleGuard locale(kEnglish);
    TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 60);
    const double h0 = d.MeasureText.LayoutHeight();
    for (int step = 0; step <= 36; ++step) {
        SCOPED_TRACE(testing::Message() << step * 10 << " degrees");
        ExpectReadable(d.MeasureText);
        EXPECT_EQ(d.MeasureText.DisplayText, QString("100"));
        // The text lies beyond the dimension line, seen from the measured points, 2 units off.
        const QPointF n(NormalOf(ScreenAngle(d.DimPoint1, d.DimPoint2)).X,
                        NormalOf(ScreenAngle(d.DimPoint1, d.DimPoint2)).Y);
        const double fromLine = -Dot(Centre(d.MeasureText.TextCorners) - F(d.Geometry().D1), n);
        EXPECT_NEAR(fromLine, 2 + h0 / 2, 0.05);
        d.Rotate({300, 200}, 10 * kPi / 180);
    }
}

// With the built-in style the measure is 32 high and the tolerances half that, 16.
TEST(BemassungText, PlacedAboveTheLineWithTolerancesBehind) {
    LocaleGuard locale(kEnglish);
    TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 50);
    d.UpperTolText.SetText("+0.2");
    d.LowerTolText.SetText("-0.1");
    d.RecalcDimension();
    const TTextCorners& m = d.MeasureText.TextCorners;
    const double w0 = d.MeasureText.LayoutWidth(), h0 = d.MeasureText.LayoutHeight();
    const double w1 = d.UpperTolText.LayoutWidth(), h1 = d.UpperTolText.LayoutHeight();
    const double h2 = d.LowerTolText.LayoutHeight();
    EXPECT_EQ(h0, 32);
    EXPECT_EQ(h1, 16);
    // The block of measure and tolerances is centred on the middle of the dimension line.
    const double block = w0 + std::max(w1, d.LowerTolText.LayoutWidth()) + h1 / 2;
    // Centred on x = 500, the middle of the line from 0 to 1000.
    EXPECT_NEAR(m[0].X, 500 - block / 2, 0.01);
    EXPECT_NEAR(m[1].X - m[0].X, w0, 0.01);
    EXPECT_NEAR(m[3].Y, -52, 0.01); // bottom edge 2 units above the line at y = -50
    EXPECT_NEAR(m[0].Y, -52 - h0, 0.01);
    const TTextCorners& up = d.UpperTolText.TextCorners;
    // The upper tolerance starts h1 / 2 after the measure's right edge, its top h1 / 10 below the
    // measure's top. The lower tolerance's bottom sits h2 / 10 above the measure's bottom.
    EXPECT_NEAR(up[0].X, m[1].X + h1 / 2, 0.01);
    EXPECT_NEAR(up[0].Y, m[1].Y + h1 / 10, 0.01);
    const TTextCorners& low = d.LowerTolText.TextCorners;
    EXPECT_NEAR(low[3].X, m[2].X + h2 / 2, 0.01);
    EXPECT_NEAR(low[3].Y, m[2].Y - h2 / 10, 0.01);
}

TEST(BemassungText, AngularTextSitsOutsideTheArcOnTheBisector) {
    LocaleGuard locale(kEnglish);
    const TRPoint vertex{500, 500};
    // Second legs at 90 and at 270 degrees, so the bisectors point to 45 and to 135 degrees.
    for (double leg2 : {90.0, 270.0}) {
        SCOPED_TRACE(leg2);
        TBemassung d =
            Dimension(dimAngular, Polar(vertex, 0, 200), Polar(vertex, leg2, 200), vertex);
        const QPointF c = Centre(d.MeasureText.TextCorners);
        // With the first leg at 0 degrees, the bisector lies at half the second leg's angle, with
        // y negated as in Polar.
        const QPointF bisector(std::cos(leg2 / 2 * kPi / 180), -std::sin(leg2 / 2 * kPi / 180));
        const QPointF fromVertex = c - F(vertex);
        EXPECT_NEAR(Dot(fromVertex, bisector), 200 - 14 + 2 + 16, 0.05);
        // The component across the bisector must be zero, so the text centre lies on the bisector.
        EXPECT_NEAR(Dot(fromVertex, QPointF(-bisector.y(), bisector.x())), 0, 0.05);
    }
}

// ---- Derived lines and arrows ----

TEST(BemassungGeometry, ExtensionLinesOvershootTheDimensionLine) {
    // A positive offset puts the line above the points, at y = -50. The extension lines reach 20
    // units beyond it, to -70, and a negative offset mirrors this below.
    const TBemassung above = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 50);
    EXPECT_EQ(above.Geometry().D1, (TRPoint{0, -50}));
    EXPECT_EQ(above.Geometry().E1, (TRPoint{0, -70}));
    EXPECT_EQ(above.Geometry().E2, (TRPoint{1000, -70}));
    const TBemassung below = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, -50);
    EXPECT_EQ(below.Geometry().E1, (TRPoint{0, 70}));
    EXPECT_EQ(below.DimLinePoint, (TRPoint{500, 50})); // the handle sits on the line
}

TEST(BemassungGeometry, ArrowsGoOutsideWhenTheTextDoesNotFit) {
    LocaleGuard locale(kEnglish);
    TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0});
    // A fixed text gives a measure width that does not depend on the length.
    d.AutoMeasure = false;
    d.FixedText = "XX";
    d.RecalcDimension();
    const double w0 = d.MeasureText.LayoutWidth();
    const double arrow = d.Style.ArrowLength;

    // Roomy: arrows inside, pointing outwards from the measured points.
    EXPECT_FALSE(d.Geometry().ArrowsOutside);
    EXPECT_LT(d.Geometry().ArrowA[1].X, 1000); // the body of the arrow at P2 lies inside
    EXPECT_GT(d.Geometry().ArrowB[1].X, 0);

    // Room for the text but not for the arrows: the line runs on by two arrow lengths.
    d.DimPoint2 = {float(w0 + arrow), 0};
    d.RecalcDimension();
    EXPECT_TRUE(d.Geometry().ArrowsOutside);
    EXPECT_FALSE(d.Geometry().TextOutside);
    EXPECT_NEAR(d.Geometry().DrawnD1.X, -2 * arrow, 1e-3);
    EXPECT_NEAR(d.Geometry().DrawnD2.X, w0 + 3 * arrow, 1e-3);
    EXPECT_GT(d.Geometry().ArrowA[1].X, d.DimPoint2.X); // the body now lies beyond P2
    EXPECT_LT(d.Geometry().ArrowB[1].X, 0);

    // No room for the text either: it moves out before P1, ending arrow length + 4 before it.
    d.DimPoint2 = {float(w0 + 5), 0};
    d.RecalcDimension();
    EXPECT_TRUE(d.Geometry().TextOutside);
    EXPECT_NEAR(d.MeasureText.TextCorners[1].X, -(arrow + 4), 1e-3);
    EXPECT_NEAR(d.MeasureText.TextCorners[0].X, d.Geometry().DrawnD1.X, 1e-3);
}

TEST(BemassungGeometry, RadialDimensionHasOneArrowAtThePointOnTheCircle) {
    // A radial dimension 40 long keeps its single arrow inside, with the tip at P2 on the circle.
    const TBemassung d = Dimension(dimRadial, {0, 0}, {40, 0}); // short: still inside
    EXPECT_FALSE(d.Geometry().ArrowsOutside);
    EXPECT_TRUE(d.Geometry().HasArrowA);
    EXPECT_FALSE(d.Geometry().HasArrowB);
    EXPECT_EQ(d.Geometry().ArrowA[0], (TRPoint{40, 0}));
}

TEST(BemassungGeometry, AngularArcAndArrows) {
    const TRPoint vertex{500, 500};
    // Legs of 200 at 0 and 90 degrees: the arc has radius 180, starts at 0 and sweeps a quarter
    // turn, so D1 lies at 500 + 180 = 680.
    TBemassung d = Dimension(dimAngular, Polar(vertex, 0, 200), Polar(vertex, 90, 200), vertex);
    const TDimensionGeometry& g = d.Geometry();
    EXPECT_DOUBLE_EQ(g.Angle, 90);
    EXPECT_TRUE(g.ArcDrawn);
    EXPECT_FALSE(g.ArrowsOutside);
    EXPECT_NEAR(g.ArcRadius, 180, 1e-4);
    EXPECT_NEAR(g.ArcStart, 0, 1e-9);
    EXPECT_NEAR(g.ArcSweep, kPi / 2, 1e-9);
    EXPECT_EQ(g.ArrowA[0], g.D1);
    EXPECT_NEAR(g.D1.X, 680, 1e-3);
    // The arrow at D1 points back along the arc: its body lies above the first leg.
    EXPECT_LT(g.ArrowA[1].Y, 500);
    EXPECT_LT(g.ArrowA[2].Y, 500);

    // Short legs close together: arrows outside, the arc runs on past both legs.
    d = Dimension(dimAngular, Polar(vertex, 0, 50), Polar(vertex, 60, 50), vertex);
    EXPECT_TRUE(d.Geometry().ArrowsOutside);
    EXPECT_LT(d.Geometry().ArcStart, 0);
    EXPECT_GT(d.Geometry().ArcSweep, kPi / 3);
    EXPECT_GT(d.Geometry().DrawnD1.Y, 500); // below the first leg
}

// Each limit of the geometry from both sides: the arrows go outside below the text block plus
// two arrow lengths (angular dimensions: below three arrow lengths between the leg ends, and
// only under 180 degrees), the text below the block plus 10 units; the arc shows from legs of
// 30 units. Radial dimensions keep their arrow inside.
TEST(BemassungGeometry, LimitsFromBothSides) {
    const TRPoint vertex{0, 0};
    struct Case {
        const char* name;
        int kind;
        TRPoint p1, p2, p3;
        bool arrowsOutside, textOutside, arcDrawn;
    };
    // Block 100 units wide, arrows 30 long: arrows outside below 160, text below 110.
    const Case cases[] = {
        {"linear, room for arrows", dimStandard, {0, 0}, {160, 0}, {}, false, false, false},
        {"linear, just short of it", dimStandard, {0, 0}, {159.5f, 0}, {}, true, false, false},
        {"linear, room for the text", dimStandard, {0, 0}, {110, 0}, {}, true, false, false},
        {"linear, just short of it", dimStandard, {0, 0}, {109.5f, 0}, {}, true, true, false},
        {"diameter, just short", dimDiameter, {0, 0}, {159.5f, 0}, {}, true, false, false},
        {"radial, short", dimRadial, {0, 0}, {20, 0}, {}, false, false, false},
        // Leg ends 90 units apart is three arrow lengths.
        {"angular, three arrows apart", dimAngular, {100, 0}, {100, -90}, vertex, false, false,
         true},
        {"angular, just closer", dimAngular, {100, 0}, {100, -89.5f}, vertex, true, false, true},
        {"angular, two and a half arrows", dimAngular, {100, 0}, {100, -75}, vertex, true, false,
         true},
        {"angular, over 180 degrees", dimAngular, {100, 0}, {100, 50}, vertex, false, false, true},
        {"angular, legs of 30", dimAngular, {30, 0}, {0, -30}, vertex, true, false, true},
        {"angular, one leg short of 30", dimAngular, {29.5f, 0}, {0, -300}, vertex, false, false,
         false},
        {"angular, other leg short of 30", dimAngular, {300, 0}, {0, -29.5f}, vertex, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Geometry is computed straight from these inputs, with no texts or style: a measure block
        // of 100 x 20 and arrows 30 long.
        TDimensionInput in;
        in.Kind = c.kind;
        in.P1 = c.p1;
        in.P2 = c.p2;
        in.P3 = c.p3;
        in.ArrowLength = 30;
        in.MeasureWidth = 100;
        in.MeasureHeight = 20;
        const TDimensionGeometry g = ComputeDimensionGeometry(in);
        EXPECT_EQ(g.ArrowsOutside, c.arrowsOutside);
        EXPECT_EQ(g.TextOutside, c.textOutside);
        // ArcDrawn is compared for angular cases only.
        if (c.kind == dimAngular) EXPECT_EQ(g.ArcDrawn, c.arcDrawn);
    }
}

// ---- Degenerate dimensions ----

TEST(BemassungDegenerate, CoincidentPointsStayUsable) {
    LocaleGuard locale(kEnglish);
    const TViewContext ctx = Context();
    for (int kind : {dimStandard, dimRadial, dimDiameter, dimAngular}) {
        SCOPED_TRACE(kind);
        // All three points coincide, for every kind.
        TBemassung d = Dimension(kind, {100, 100}, {100, 100}, {100, 100});
        EXPECT_EQ(d.MeasureString(), QString("0"));
        const TRRect b = d.GetBounds(ctx);
        for (float v : {b.Left, b.Top, b.Right, b.Bottom})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_TRUE(d.HitPoint(ctx, Centre(d.MeasureText.TextCorners).toPoint()));
        ExpectReadable(d.MeasureText);
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TDrawContext draw;
        draw.View = ctx.View;
        draw.Painter = &painter;
        // The image is not inspected; drawing only has to finish.
        d.Draw(draw); // must not fail
    }
}

// Damaged values from a file never make a dimension fail: it is drawn, hit-tested and transformed,
// an unknown kind counts as a standard dimension, an offset that is not finite as none, a
// decimal factor below 1 as no decimals, a measure that is not a number shows nothing (never
// "nan"), and its screen rectangle stays a valid rectangle however far the values reach.
TEST(BemassungDegenerate, DamagedValuesNeverFail) {
    LocaleGuard locale(kEnglish);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        int kind;
        TRPoint p1, p2, p3;
        double offset;
        int arrowLength, decimalFactor;
        int effectiveKind;
        const char* measure; // nullptr: only digits
    };
    const Case cases[] = {
        {"unknown kind", 200, {0, 0}, {100, 0}, {}, 10, 30, 10, dimStandard, "10"},
        {"not a number", dimStandard, {nan, 0}, {100, nan}, {}, 10, 30, 10, dimStandard, ""},
        {"infinite angle", dimAngular, {inf, 0}, {0, 100}, {0, 0}, 0, 30, 10, dimAngular, "270"},
        {"infinite offset", dimStandard, {0, 0}, {100, 0}, {}, double(inf), 30, 10, dimStandard,
         "10"},
        {"negative arrows, no decimals", dimDiameter, {0, 0}, {105, 0}, {}, 0, -50, 0,
         dimDiameter, "10"},
        {"huge arrows", dimAngular, {100, 0}, {0, 100}, {0, 0}, 0, 1 << 30, 1000, dimAngular,
         "270"},
        {"far away", dimRadial, {1e30f, 1e30f}, {-1e30f, 0}, {}, 0, 30, 10, dimRadial, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBemassung d = Dimension(c.kind, c.p1, c.p2, c.p3, c.offset);
        d.Style.ArrowLength = c.arrowLength;
        d.Style.DecimalFactor = c.decimalFactor;
        // The damaged style values are set after construction, so they only take effect from this
        // recalculation.
        d.RecalcDimension();
        EXPECT_EQ(d.EffectiveKind(), c.effectiveKind);
        EXPECT_TRUE(std::isfinite(d.DimOffset));
        const QString measure = d.MeasureString();
        if (c.measure) {
            EXPECT_EQ(measure, QString(c.measure));
        } else {
            EXPECT_FALSE(measure.isEmpty());
            for (QChar ch : measure)
                EXPECT_TRUE(ch.isDigit()) << measure.toStdString();
        }
        EXPECT_FALSE(d.MeasureText.SourceText.contains("nan", Qt::CaseInsensitive));
        // Each operation runs in both render modes with a default view. Only the screen rectangle
        // is checked; the other calls just have to return.
        for (TRenderMode mode : {TRenderMode::Aliased, TRenderMode::Antialiased}) {
            QImage image(200, 200, QImage::Format_RGB32);
            QPainter painter(&image);
            TDrawContext ctx;
            ctx.Painter = &painter;
            ctx.Mode = mode;
            d.Draw(ctx);
            d.HitPoint(ctx, {10, 10});
            d.HitRect(ctx, {0, 0, 100, 100}, false);
            const QRect screen = d.GetScreenRect(ctx);
            EXPECT_TRUE(screen.isValid());
            TRPoint p{0, 0};
            d.SnapToElement(ctx, p);
        }
        // The transforms of a damaged dimension only have to return.
        d.Rotate({0, 0}, 1);
        d.MirrorH({0, 0});
        d.Scale({0, 0}, 2, 0.5);
    }
}

// A scale by zero would put P2 onto P1 at (0, 0); P2 is moved to (1, 1) instead. The shear does
// the same: (10, -10) sheared by (1, 1) lands on (10 - 10, -10 + 10) = (0, 0) and is moved to (1,
// 1).
TEST(BemassungDegenerate, ScaleOrShearOntoOnePointSeparatesThePoints) {
    TBemassung d = Dimension(dimStandard, {0, 0}, {100, 0});
    d.Scale({0, 0}, 0, 0);
    EXPECT_EQ(d.DimPoint1, (TRPoint{0, 0}));
    EXPECT_EQ(d.DimPoint2, (TRPoint{1, 1}));

    d = Dimension(dimStandard, {0, 0}, {10, -10});
    d.Shear({0, 0}, 1, 1);
    EXPECT_EQ(d.DimPoint2, (TRPoint{1, 1}));
}

TEST(BemassungDegenerate, ShortLegsDrawNoArcAndAreNotEqualised) {
    const TRPoint vertex{100, 100};
    // A first leg of 25 units, under 30, so no arc is drawn.
    TBemassung d = Dimension(dimAngular, Polar(vertex, 0, 25), Polar(vertex, 90, 60), vertex);
    EXPECT_FALSE(d.Geometry().ArcDrawn);
    // Where an arrowhead would be (long arrows reach far from the legs), nothing is hit.
    d.Style.ArrowLength = 80;
    d.RecalcDimension();
    ASSERT_TRUE(d.Geometry().HasArrowA);
    const TArrowhead& a = d.Geometry().ArrowA;
    const QPointF inside = (F(a[0]) + F(a[1]) + F(a[2])) / 3;
    // The arrowhead's centroid lies more than 30 units from the vertex, so the test reaches a
    // point past the short leg.
    ASSERT_GT(std::hypot(inside.x() - vertex.X, inside.y() - vertex.Y), 30);
    const TViewContext ctx = Context();
    EXPECT_FALSE(d.HitPoint(ctx, inside.toPoint()));
    // A leg of 30 draws the arc, so its arrowhead can be hit.
    d.DimPoint1 = Polar(vertex, 0, 30); // long enough: the arrowhead is hit
    d.RecalcDimension();
    const TArrowhead& b = d.Geometry().ArrowA;
    EXPECT_TRUE(d.HitPoint(ctx, ((F(b[0]) + F(b[1]) + F(b[2])) / 3).toPoint()));
    d.DimPoint1 = Polar(vertex, 0, 25);
    // Legs of 10 units or less keep their lengths when turned; from just above 10 they are
    // made equal.
    for (const auto& [shortLeg, equalised] : {std::pair{10.0f, false}, std::pair{10.5f, true}}) {
        TBemassung legs =
            Dimension(dimAngular, {vertex.X + shortLeg, vertex.Y}, Polar(vertex, 90, 50), vertex);
        legs.DimPoint2 = Polar(vertex, 120, 60); // the node editor drags P2
        legs.NodeMoved(1);
        EXPECT_NEAR(Distance(legs.DimPoint1, vertex), equalised ? 60 : shortLeg, 1e-3)
            << shortLeg;
    }
    // Legs of 8 and 60 units keep their lengths when turned.
    d = Dimension(dimAngular, Polar(vertex, 0, 8), Polar(vertex, 90, 60), vertex);
    d.Rotate(vertex, kPi / 4);
    EXPECT_NEAR(Distance(d.DimPoint1, vertex), 8, 1e-3);
    EXPECT_NEAR(Distance(d.DimPoint2, vertex), 60, 1e-3);
}

TEST(BemassungDegenerate, LegsAreMadeEqualAfterTransformsAndDrags) {
    const TRPoint vertex{100, 100};
    // Legs of 100 and 200: after a transform P2 is brought to P1's length, and the 90 degrees
    // between the legs stay.
    TBemassung d = Dimension(dimAngular, Polar(vertex, 0, 100), Polar(vertex, 90, 200), vertex);
    d.Rotate(vertex, 0.5);
    EXPECT_NEAR(Distance(d.DimPoint2, vertex), 100, 1e-3); // P2 follows P1
    EXPECT_NEAR(AngleBetweenLegs(d.DimPoint1, d.DimPoint2, vertex), 90, 1e-3);

    d.DimPoint2 = Polar(vertex, 120, 150); // the node editor drags P2
    // After a drag of P2 the roles swap: P1 takes P2's new length of 150.
    d.NodeMoved(1);
    EXPECT_NEAR(Distance(d.DimPoint1, vertex), 150, 1e-3); // P1 follows P2
    EXPECT_NEAR(Distance(d.DimPoint2, vertex), 150, 1e-3);
}

// ---- Hidden dimensions ----

TEST(BemassungHidden, NeitherHitNorDrawnNorSelectable) {
    TBemassung d = Dimension(dimStandard, {50, 100}, {350, 100}, {}, 40);
    TViewContext shown = Context();
    TViewContext hidden = Context();
    // Only the switch differs between the two contexts, so every difference in the results comes
    // from hiding dimensions.
    hidden.Switches.DimensionsShown = false;
    const QPoint onText = Centre(d.MeasureText.TextCorners).toPoint();
    const QPoint onLine(200, 60);
    const QRect around(0, 0, 400, 200);

    EXPECT_TRUE(d.HitPoint(shown, onText));
    EXPECT_TRUE(d.HitPoint(shown, onLine));
    EXPECT_TRUE(d.HitRect(shown, around, true));
    EXPECT_FALSE(d.GetScreenRect(shown).isEmpty());

    EXPECT_FALSE(d.HitPoint(hidden, onText));
    EXPECT_FALSE(d.HitPoint(hidden, onLine));
    EXPECT_FALSE(d.HitRect(hidden, around, false));
    EXPECT_TRUE(d.GetScreenRect(hidden).isEmpty());
    TRPoint p{50, 100};
    EXPECT_FALSE(d.SnapToElement(hidden, p));

    // Selecting in a hidden context leaves the dimension unselected. In a shown context its texts
    // are selected with it.
    d.SetSelected(true, hidden);
    EXPECT_FALSE(d.Selected);
    d.SetSelected(true, shown);
    EXPECT_TRUE(d.Selected);
    EXPECT_TRUE(d.MeasureText.Selected);
    EXPECT_TRUE(d.UpperTolText.Selected);

    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A copy of the blank image: the painted image must match it pixel for pixel.
    const QImage blank = image;
    QPainter painter(&image);
    TDrawContext draw;
    draw.View = hidden.View;
    draw.Switches = hidden.Switches;
    draw.Painter = &painter;
    d.Draw(draw);
    painter.end();
    EXPECT_EQ(image, blank);
}

// ---- Hit tests and bounds ----

TEST(BemassungHit, PartsOfAStandardDimension) {
    const TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 50);
    const TViewContext ctx = Context();
    // The line lies at y = -50: 3 pixels off is a hit, 10 pixels off is not.
    EXPECT_TRUE(d.HitPoint(ctx, {300, -50})); // dimension line
    EXPECT_TRUE(d.HitPoint(ctx, {300, -47})); // within the 8-pixel band
    EXPECT_FALSE(d.HitPoint(ctx, {300, -40}));
    // The extension lines run from the points at y = 0 up to -70, so (0, 10) below P1 is not on
    // them.
    EXPECT_TRUE(d.HitPoint(ctx, {0, -30})); // extension line
    EXPECT_TRUE(d.HitPoint(ctx, {1000, -65}));
    EXPECT_FALSE(d.HitPoint(ctx, {0, 10})); // beyond the measured point
    EXPECT_TRUE(d.HitPoint(ctx, Centre(d.MeasureText.TextCorners).toPoint()));
    EXPECT_FALSE(d.HitPoint(ctx, {500, 100}));

    // Rubber band: around the text only, or crossing the dimension line.
    const QRect aroundText =
        ctx.View.ToPixelRect(CornerBounds(d.MeasureText.TextCorners)).adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(d.HitRect(ctx, aroundText, true));
    // With false, a rectangle crossing the dimension line is enough; one below the points crosses
    // nothing.
    EXPECT_TRUE(d.HitRect(ctx, QRect(QPoint(200, -60), QPoint(250, -40)), false));
    EXPECT_FALSE(d.HitRect(ctx, QRect(QPoint(200, 20), QPoint(250, 40)), false));
}

TEST(BemassungHit, BoundsHoldLinesArrowsAndTexts) {
    const TViewContext ctx = Context();
    const TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 50);
    const TRRect b = d.GetBounds(ctx);
    const TRRect text = CornerBounds(d.MeasureText.TextCorners);
    // One unit is added round the lines: x from -1 to 1001 and the bottom at 1. The top lies one
    // unit above the higher of the text and the extension ends at -70.
    EXPECT_FLOAT_EQ(b.Left, -1);
    EXPECT_FLOAT_EQ(b.Right, 1001);
    EXPECT_FLOAT_EQ(b.Bottom, 1);
    EXPECT_FLOAT_EQ(b.Top, std::min(text.Top, -70.0f) - 1);

    // An angle: the vertex and the arc's outermost point belong to it.
    const TRPoint vertex{500, 500};
    const TBemassung angle =
        Dimension(dimAngular, Polar(vertex, 10, 200), Polar(vertex, 40, 200), vertex);
    TViewContext geometric = ctx;
    geometric.Switches.GeometricBounds = true;
    // With geometric bounds, an arc between 10 and 40 degrees lies to the upper right, so the
    // vertex gives the left and bottom edges.
    const TRRect a = angle.GetBounds(geometric);
    EXPECT_FLOAT_EQ(a.Left, 500);
    EXPECT_FLOAT_EQ(a.Bottom, 500);
    // A large arc from 300 over 90 to 240 degrees reaches out at 0 and 180 degrees.
    const TBemassung large =
        Dimension(dimAngular, Polar(vertex, 300, 200), Polar(vertex, 240, 200), vertex);
    ASSERT_DOUBLE_EQ(std::round(large.Geometry().Angle), 300);
    const TRRect l = large.GetBounds(geometric);
    EXPECT_NEAR(l.Left, 500 - 180, 1e-3);
    EXPECT_NEAR(l.Right, 500 + 180, 1e-3);
}

// ---- Snapping ----

TEST(BemassungSnap, CatchPointsPerKind) {
    std::vector<TRPoint> points;
    Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 50).CollectSnapPoints(points);
    // For a standard dimension: both measured points, then both extension ends.
    EXPECT_EQ(points, (std::vector<TRPoint>{{0, 0}, {1000, 0}, {0, -70}, {1000, -70}}));

    points.clear();
    Dimension(dimRadial, {0, 0}, {300, 0}).CollectSnapPoints(points);
    EXPECT_EQ(points, (std::vector<TRPoint>{{0, 0}, {300, 0}}));

    points.clear();
    // At 50 units the arrows go outside, so the points are the drawn line ends: the second lies
    // two arrows of 30 beyond P2.
    const TBemassung diameter = Dimension(dimDiameter, {0, 0}, {50, 0}); // arrows outside
    diameter.CollectSnapPoints(points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], diameter.Geometry().DrawnD1);
    EXPECT_EQ(points[1], (TRPoint{50 + 2 * 30, 0}));

    points.clear();
    // For an angle: P1, P2 and the vertex.
    Dimension(dimAngular, {200, 100}, {100, 0}, {100, 100}).CollectSnapPoints(points);
    EXPECT_EQ(points, (std::vector<TRPoint>{{200, 100}, {100, 0}, {100, 100}}));
}

TEST(BemassungSnap, FixedCatchRadius) {
    // The snap target is the extension end at (1000, -70).
    const TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 50);
    struct Case {
        float zoom;
        TRPoint from;
        bool snaps;
    };
    // Distances to the target: about 8.5 and 11.3 units at zoom 1; about 35.4 and 42.4 at zoom
    // 0.2; 4 and 6 at zoom 10.
    const Case cases[] = {
        // 10 units are 10 pixels at zoom 1.
        {1, {1006, -64}, true},
        {1, {1008, -62}, false},
        // Raised to 8 pixels, 40 units, at zoom 0.2.
        {0.2f, {1025, -45}, true},
        {0.2f, {1030, -40}, false},
        // Limited to 50 pixels, 5 units, at zoom 10.
        {10, {1004, -70}, true},
        {10, {1006, -70}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << ": " << c.from.X << ", " << c.from.Y);
        TRPoint p = c.from;
        EXPECT_EQ(d.SnapToElement(Context(c.zoom), p), c.snaps);
        EXPECT_EQ(p, (c.snaps ? TRPoint{1000, -70} : c.from));
    }
    TViewContext texts = Context();
    // While only texts are moved the dimension offers no snap, even exactly on its point.
    texts.Switches.OnlyTextsMoving = true;
    TRPoint p{1000, -70};
    EXPECT_FALSE(d.SnapToElement(texts, p));
}

// ---- Transforms, nodes and copies ----

TEST(BemassungTransform, MirrorKeepsTheLineOnTheMirroredSide) {
    LocaleGuard locale(kEnglish);
    TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 50);
    // After the up-down mirror about y = 0, P1 is expected at (1000, 0). The line lies below the
    // points at y = 50, the text below it, and the text still reads the right way.
    d.MirrorV({0, 0});
    EXPECT_EQ(d.DimPoint1, (TRPoint{1000, 0}));
    EXPECT_NEAR(d.Geometry().D1.Y, 50, 1e-4); // now below the points
    EXPECT_GT(Centre(d.MeasureText.TextCorners).y(), 50);
    ExpectReadable(d.MeasureText);
    d.MirrorH({500, 0});
    EXPECT_NEAR(d.Geometry().D1.Y, 50, 1e-4); // left-right keeps it below

    // The angle still reads "90" after being mirrored left to right.
    TBemassung angle = Dimension(dimAngular, {200, 100}, {100, 0}, {100, 100});
    angle.MirrorH({0, 0});
    angle.RecalcDimension();
    EXPECT_EQ(angle.MeasureText.DisplayText, QString("90"));
}

TEST(BemassungTransform, MoveAndScaleCarryTheText) {
    LocaleGuard locale(kEnglish);
    TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 50);
    const QPointF before = Centre(d.MeasureText.TextCorners);
    d.Move({100, 200});
    EXPECT_EQ(d.DimPoint2, (TRPoint{1100, 200}));
    EXPECT_NEAR(Centre(d.MeasureText.TextCorners).x(), before.x() + 100, 1e-3);
    EXPECT_NEAR(Centre(d.MeasureText.TextCorners).y(), before.y() + 200, 1e-3);
    // Doubling the length doubles the measure to "200", but the text height stays 32.
    d.Scale({100, 200}, 2, 2);
    EXPECT_EQ(d.MeasureText.DisplayText, QString("200"));
    EXPECT_EQ(d.MeasureText.TextHeight, 32); // the text keeps its size
}

TEST(BemassungNodes, HandlesPerKindAndTheDimensionLineHandle) {
    TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0}, {}, 50);
    TNodeList nodes;
    d.AddNodeHandles(nodes);
    ASSERT_EQ(nodes.size(), 3u);
    // The third handle is the dimension line handle, placed at the middle of the line.
    EXPECT_EQ(*d.NodePoint(2), (TRPoint{500, -50})); // placed in the middle of the line
    *d.NodePoint(2) = {300, -120};                   // dragged
    // Dragging the handle to (300, -120) sets the offset to its distance from the points' line,
    // 120, wherever along the line it lies.
    d.NodeMoved(2);
    EXPECT_DOUBLE_EQ(d.DimOffset, 120);
    EXPECT_EQ(d.Geometry().D2, (TRPoint{1000, -120}));

    // A line through y = 30, below the points, gives a negative offset.
    d.SetDimLineThrough({0, 30});
    EXPECT_DOUBLE_EQ(d.DimOffset, -30);

    for (int kind : {dimRadial, dimDiameter}) {
        TBemassung other = Dimension(kind, {0, 0}, {100, 0});
        nodes.clear();
        other.AddNodeHandles(nodes);
        EXPECT_EQ(nodes.size(), 2u);
    }
    TBemassung angle = Dimension(dimAngular, {200, 100}, {100, 0}, {100, 100});
    // The third node of an angle is the vertex field itself, so moving that node moves DimPoint3.
    EXPECT_EQ(angle.NodePoint(2), &angle.DimPoint3);
}

TEST(BemassungCopy, CloneOwnsItsTexts) {
    TBemassung d = Dimension(dimStandard, {0, 0}, {1000, 0});
    d.UpperTolText.SetText("+1");
    d.RecalcDimension();
    const std::unique_ptr<TElement> copy = d.Clone();
    auto& clone = dynamic_cast<TBemassung&>(*copy);
    // Changing the clone's tolerance text and points must leave the original's unchanged.
    clone.UpperTolText.SetText("+2");
    clone.Move({10, 0});
    EXPECT_EQ(d.UpperTolText.SourceText, QString("+1"));
    EXPECT_EQ(d.DimPoint1, (TRPoint{0, 0}));
    EXPECT_EQ(clone.MeasureText.DisplayText, d.MeasureText.DisplayText);
}

// ---- Defaults and the factory ----

TEST(BemassungDefaults, PresetsThenBuiltIns) {
    TPresets& presets = CurrentPresets();
    const TDimensionPreset saved = presets.Dimension;
    // The presets are changed only long enough to create the element and are restored before any
    // check, so a failed check cannot leave them changed for other tests.
    presets.Dimension.Pfeillaenge = 44;
    presets.Dimension.Fonthoehe = 51;
    presets.Dimension.Font_Bold = true;
    presets.Dimension.Col_Text = 0x0000FF;
    presets.Dimension.NK = 100;

    const TElementPtr made = CreateElement(kindBemassung + 128);
    presets.Dimension = saved;
    auto* d = dynamic_cast<TBemassung*>(made.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Kind, kindBemassung);
    EXPECT_EQ(d->DimKind, dimStandard);
    EXPECT_EQ(d->Style.ArrowLength, 44);
    EXPECT_EQ(d->Style.DecimalFactor, 100);
    EXPECT_EQ(d->MeasureText.TextHeight, 51);
    // The tolerance texts are half the measure height: 51 / 2 gives 26.
    EXPECT_EQ(d->UpperTolText.TextHeight, 26); // half, rounded
    EXPECT_EQ(d->LowerTolText.TextHeight, 26);
    EXPECT_TRUE(d->MeasureText.Font.Bold);
    EXPECT_EQ(d->MeasureText.Font.Color, 0x0000FF);
    EXPECT_TRUE(d->UpperTolText.SourceText.isEmpty());
    EXPECT_TRUE(d->AutoMeasure);
    EXPECT_FALSE(d->ShowDiameterSign);

    // ResetDefaults returns to the built-in values, not to the presets in use at creation.
    d->ResetDefaults();
    EXPECT_EQ(d->Style.ArrowLength, 30);
    EXPECT_EQ(d->Style.DecimalFactor, 10);
    EXPECT_TRUE(d->MeasureText.Font.Italic);
    EXPECT_EQ(d->MeasureText.TextHeight, 32);
    EXPECT_EQ(d->Color2, 255);
}

TEST(BemassungDefaults, ToolSetsSignAndDegreeSuffix) {
    // A diameter dimension from the tool shows the sign, and the given point becomes DimPoint3.
    const auto diameter = TBemassung::NewForTool(dimDiameter, {10, 20});
    EXPECT_TRUE(diameter->ShowDiameterSign);
    EXPECT_EQ(diameter->DimPoint3, (TRPoint{10, 20}));
    const auto angle = TBemassung::NewForTool(dimAngular, {10, 20});
    EXPECT_FALSE(angle->ShowDiameterSign);
    EXPECT_EQ(angle->Suffix, QString("\u00B0"));
    EXPECT_EQ(TBemassung::NewForTool(dimStandard, {0, 0})->Suffix, QString());
}

// ---- Drawing ----

QImage Paint(const TBemassung& d, TRenderMode mode) {
    QImage image(500, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDrawContext ctx;
    // Page (x, y) is drawn at pixel (x + 100, y + 200): the line at page y = -50 lies at pixel row
    // 150, and P1 at pixel column 100.
    ctx.View = {1, 1, 100, 200};
    ctx.Painter = &painter;
    ctx.Mode = mode;
    d.Draw(ctx);
    painter.end();
    return image;
}

TEST(BemassungDraw, ColoursOfLinesArrowsAndSelection) {
    TBemassung d = Dimension(dimStandard, {0, 0}, {300, 0}, {}, 50);
    d.Style.ExtLineColor = ColourRef(255, 0, 0);
    d.Style.DimLineColor = ColourRef(0, 0, 255);
    const QImage plain = Paint(d, TRenderMode::Aliased);
    // Pixel (100, 175) is page (0, -25), on the extension line between P1 and its end at -70.
    EXPECT_EQ(plain.pixelColor(100, 175), QColor(255, 0, 0)); // extension line at P1
    // Pixel (400, 140) is page (300, -60), where the extension line at P2 runs past the dimension
    // line.
    EXPECT_EQ(plain.pixelColor(400, 140), QColor(255, 0, 0)); // beyond the line at P2
    EXPECT_EQ(plain.pixelColor(150, 150), QColor(0, 0, 255)); // dimension line
    EXPECT_EQ(plain.pixelColor(120, 151), QColor(0, 0, 255)); // inside the arrowhead
    EXPECT_EQ(plain.pixelColor(150, 160), QColor(Qt::white));

    d.SetSelected(true);
    const QImage aliased = Paint(d, TRenderMode::Aliased);
    // Selected and aliased, both lines take the first selection colour in place of their own.
    EXPECT_EQ(aliased.pixelColor(150, 150), ToQColor(TSelectionColours{}.Colour1));
    EXPECT_EQ(aliased.pixelColor(100, 175), ToQColor(TSelectionColours{}.Colour1));
    const QImage smooth = Paint(d, TRenderMode::Antialiased);
    EXPECT_EQ(smooth.pixelColor(120, 150), QColor(255, 0, 255)); // fuchsia
}

TEST(BemassungDraw, ShortLegsDrawNoArc) {
    const TRPoint vertex{100, 50};
    // Legs of 25 units, under 30, so no arc is drawn.
    TBemassung d = Dimension(dimAngular, Polar(vertex, 0, 25), Polar(vertex, 90, 25), vertex);
    d.Style.DimLineColor = ColourRef(0, 0, 255);
    d.Style.ExtLineColor = ColourRef(255, 0, 0);
    const QImage image = Paint(d, TRenderMode::Aliased);
    int legs = 0, arc = 0;
    // Counts the extension line colour, red, and the dimension line colour, blue, over the whole
    // image. The legs must show and the arc must not.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            legs += image.pixelColor(x, y) == QColor(255, 0, 0);
            arc += image.pixelColor(x, y) == QColor(0, 0, 255);
        }
    EXPECT_GT(legs, 40);
    EXPECT_EQ(arc, 0);
}

} // namespace
} // namespace velto
