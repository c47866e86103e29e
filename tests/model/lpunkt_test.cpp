/*
 * Checks TLoetpunkt, a round dot whose NoLine flag and LineColor together encode a size class from
 * 0 to 4 and an automatic-size switch. With the switch on, EvaluateAutoSize takes the size from
 * the widest polyline on the page that passes through the dot and the colour from the last such
 * polyline, and Draw stores that result and reports the changed screen area. Further tests cover
 * round hit testing, bounds with half an outline, rendering directly and through QPainter, preset
 * defaults, transforms and snapping.
 */
#include "base/presets.h"
#include "model/polyline.h"
#include "base/colour.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <QPainter>
#include <climits>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

using namespace velto;

namespace {

// The tables write an automatic dot of class n as kMarker + n in LineColor, the same form
// SetSizeMode produces in the second test.
constexpr int32_t kMarker = TLoetpunkt::kAutoSizeMarker;

// Sets the same scale on both axes and leaves every other view and switch field at its default.
TViewContext ViewAt(float zoom) {
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = zoom;
    return ctx;
}

// Width and colour are the two values of a polyline that the automatic-size expectations depend
// on.
TElementPtr Polyline(std::vector<TRPoint> points, int width, TColor colour) {
    auto line = std::make_unique<TPolyLine>();
    line->Points = std::move(points);
    line->LineWidth = width;
    line->LineColor = colour;
    return line;
}

TLoetpunkt AutoDot(TRPoint position, int sizeClass) {
    TLoetpunkt dot(position);
    dot.SetSizeMode(true, sizeClass);
    return dot;
}

// Draws on white at the given zoom; the page elements go into the context.
QImage Render(const TElement& element, TRenderMode mode, const TElementList* page = nullptr,
              float zoom = 1) {
    // Filled with white, so any pixel the element leaves alone reads back as Qt::white.
    QImage canvas(300, 300, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    TDrawContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = zoom;
    ctx.Painter = &painter;
    ctx.Mode = mode;
    ctx.PageElements = page;
    element.Draw(ctx);
    // Ending the painter first makes sure all drawing has reached the image before it is returned.
    painter.end();
    return canvas;
}

} // namespace

// Each row sets only NoLine and LineColor on a default dot and reads both decoded values back, for
// example {true, kMarker + 2} as automatic class 2 and {true, 3} as fixed class 3.
TEST(LoetpunktTest, SizeClassAndAutomaticSwitchComeFromLineColor) {
    const struct {
        bool noLine;
        int32_t lineColor;
        bool automatic;
        int sizeClass;
    } cases[] = {
        {true, 3, false, 3},
        {true, 0, false, 0},
        {true, 4, false, 4},
        {true, kMarker + 2, true, 2},
        {true, kMarker, true, 0},
        {true, kMarker + 4, true, 4},
        {false, kMarker + 2, false, 3}, // an outlined dot is always class 3, never automatic
        {false, 0, false, 3},
        // Damaged values: classes outside 0..4 count as the nearer of 0 and 4.
        {true, 7, false, 4},
        {true, -3, false, 0},
        {true, kMarker - 5, true, 0},  // 1209250 - LineColor = 5 < 6: automatic, class -5
        {true, kMarker - 6, false, 4}, // difference 6: not automatic, class 1209244
        {true, kMarker + 100, true, 4},
        {true, INT32_MAX, true, 4},
        {true, INT32_MIN, false, 0}, // the difference must not overflow
    };
    for (const auto& c : cases) {
        TLoetpunkt dot;
        dot.NoLine = c.noLine;
        dot.LineColor = c.lineColor;
        EXPECT_EQ(dot.IsAutoSize(), c.automatic) << c.noLine << " " << c.lineColor;
        EXPECT_EQ(dot.SizeClass(), c.sizeClass) << c.noLine << " " << c.lineColor;
    }
}

// SetSizeMode must always switch NoLine on, which is why each dot starts with NoLine false, and it
// stores the class clamped to 0..4: {true, 9} ends as kMarker + 4 and {false, -1} as 0.
TEST(LoetpunktTest, SetSizeModeKeepsClassAndSwitchInLineColor) {
    const struct {
        bool automatic;
        int sizeClass;
        int32_t lineColor;
    } cases[] = {
        {true, 2, kMarker + 2}, {false, 2, 2},          {true, 0, kMarker},
        {false, 4, 4},          {true, 9, kMarker + 4}, {false, -1, 0},
    };
    for (const auto& c : cases) {
        TLoetpunkt dot;
        dot.NoLine = false;
        dot.SetSizeMode(c.automatic, c.sizeClass);
        EXPECT_TRUE(dot.NoLine);
        EXPECT_EQ(dot.LineColor, c.lineColor);
        EXPECT_EQ(dot.IsAutoSize(), c.automatic);
        EXPECT_EQ(dot.SizeClass(), std::clamp(c.sizeClass, 0, 4));
    }
}

TEST(LoetpunktTest, AutomaticSizeFollowsTheWidestPolylineThroughTheDot) {
    // Red sits in the low byte, so 0x0000FF is red and 0xFF0000 blue; the drawing test reads
    // 0x0000FF back as Qt::red.
    const TColor red = 0x0000FF, blue = 0xFF0000;
    // Moves every argument into one list with a comma fold, so a case can hold any number of
    // elements, none included.
    auto page = [](auto... lines) {
        TElementList list;
        (list.push_back(std::move(lines)), ...);
        return list;
    };
    // Its edge passes through (100, 100) with width 10, yet the expected result is the no-line
    // one.
    auto polygonThrough = [] {
        auto polygon = std::make_unique<TPolygon>();
        polygon->Points = {{0, 100}, {200, 100}, {200, 200}};
        polygon->LineWidth = 10;
        return TElementPtr(std::move(polygon));
    };
    const struct {
        const char* name;
        int sizeClass;
        TRPoint position;
        TElementList page;
        int32_t dotSize;
        TColor colour;
    } cases[] = {
        {"class M on a 4-unit line",
         2,
         {100, 100},
         page(Polyline({{0, 100}, {200, 100}}, 4, red)),
         20,
         red},
        {"no line", 2, {100, 100}, page(), 5, 0},
        {"class XS", 0, {100, 100}, page(Polyline({{0, 100}, {200, 100}}, 2, red)), 6, red},
        {"class XL", 4, {100, 100}, page(Polyline({{0, 100}, {200, 100}}, 2, red)), 14, red},
        {"widest line sets the size, the last one the colour",
         1,
         {100, 100},
         page(Polyline({{100, 0}, {100, 200}}, 6, blue), Polyline({{0, 100}, {200, 100}}, 2, red)),
         24,
         red},
        {"line end at the dot",
         2,
         {100, 100},
         page(Polyline({{100, 100}, {100, 200}}, 3, blue)),
         15,
         blue},
        {"within half the width",
         2,
         {100, 101.4f},
         page(Polyline({{0, 100}, {200, 100}}, 4, red)),
         20,
         red},
        {"beyond half the width",
         2,
         {100, 103},
         page(Polyline({{0, 100}, {200, 100}}, 4, red)),
         5,
         0},
        {"hairline through the rounded position",
         2,
         {100.4f, 100.3f},
         page(Polyline({{0, 100}, {200, 100}}, 0, red)),
         5,
         red},
        {"beside the line's end",
         2,
         {210, 100},
         page(Polyline({{0, 100}, {200, 100}}, 4, red)),
         5,
         0},
        {"polygons do not count", 2, {100, 100}, page(polygonThrough()), 5, 0},
    };
    for (const auto& c : cases) {
        TLoetpunkt dot = AutoDot(c.position, c.sizeClass);
        // Values no row expects, so a passing check shows EvaluateAutoSize computed its result
        // instead of echoing the stored fields.
        dot.DotSize = 99;
        dot.FillColor = 0x123456;
        const TLoetpunkt::TAutoSize size = dot.EvaluateAutoSize(ViewAt(0.2f), c.page);
        EXPECT_EQ(size.DotSize, c.dotSize) << c.name;
        EXPECT_EQ(size.FillColor, c.colour) << c.name;
    }
}

// Draw re-runs the evaluation against ctx.PageElements, writes DotSize and FillColor, and calls
// ctx.Invalidate once with one area covering the old and new extent.
TEST(LoetpunktTest, DrawReevaluatesTheSizeAndReportsTheChangedArea) {
    TElementList page;
    page.push_back(Polyline({{0, 100}, {200, 100}}, 4, 0x00FF00));
    TLoetpunkt dot = AutoDot({100, 100}, 2);
    const TViewContext view = ViewAt(1);
    // Taken at the preset size before the first Draw, so the reported area can be checked against
    // the old extent as well as the new.
    const QRect before = dot.GetScreenRect(view);

    QImage canvas(300, 300, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    TDrawContext ctx;
    ctx.View = view.View;
    ctx.Painter = &painter;
    ctx.PageElements = &page;
    std::vector<QRect> invalidated;
    ctx.Invalidate = [&](const QRect& r) { invalidated.push_back(r); };

    dot.Draw(ctx);
    // Class 2 on the 4-unit line: 4 × 5 = 20, in the line's green.
    EXPECT_EQ(dot.DotSize, 20);
    EXPECT_EQ(dot.FillColor, 0x00FF00);
    ASSERT_EQ(invalidated.size(), 1u);
    EXPECT_TRUE(invalidated[0].contains(before));
    EXPECT_TRUE(invalidated[0].contains(dot.GetScreenRect(view)));

    dot.Draw(ctx); // nothing changed: nothing to repaint
    EXPECT_EQ(invalidated.size(), 1u);

    page.clear(); // the line is gone: back to width 1 and black, silently while printing
    ctx.Switches.Printing = true;
    dot.Draw(ctx);
    EXPECT_EQ(dot.DotSize, 5);
    EXPECT_EQ(dot.FillColor, 0);
    EXPECT_EQ(invalidated.size(), 1u);

    // Without a page (a drag preview) and with automatic size off the size stays.
    ctx.PageElements = nullptr;
    dot.DotSize = 33;
    dot.Draw(ctx);
    EXPECT_EQ(dot.DotSize, 33);
    ctx.PageElements = &page;
    // On the empty page an evaluation would give 5, so keeping 33 shows Draw skips it once
    // automatic size is off.
    dot.SetSizeMode(false, 2);
    dot.Draw(ctx);
    EXPECT_EQ(dot.DotSize, 33);
}

TEST(LoetpunktTest, HitAndBoundsUseHalfTheDotSizePlusHalfAnOutline) {
    const struct {
        bool noLine;
        int lineWidth;
        float zoom;
        float radius;   // drawing units
        int hitPixels;  // right of the centre, still a hit
        int missPixels; // right of the centre, no longer one
    } cases[] = {
        {true, 4, 1, 6, 5, 7}, // the outline width does not count without an outline
        {false, 4, 1, 8, 7, 9},
        {true, 4, 2, 6, 11, 13},
        {true, 4, 0.5f, 6, 2, 4},
    };
    for (const auto& c : cases) {
        TLoetpunkt dot({100, 100});
        dot.DotSize = 12;
        dot.NoLine = c.noLine;
        dot.LineWidth = c.lineWidth;
        const TViewContext ctx = ViewAt(c.zoom);
        EXPECT_EQ(dot.GetBounds(ctx),
                  (TRRect{100 - c.radius, 100 - c.radius, 100 + c.radius, 100 + c.radius}));
        const QPoint centre = ctx.View.ToPixel(dot.Position);
        EXPECT_TRUE(dot.HitPoint(ctx, centre));
        EXPECT_TRUE(dot.HitPoint(ctx, centre + QPoint(c.hitPixels, 0))) << c.zoom;
        EXPECT_TRUE(dot.HitPoint(ctx, centre - QPoint(0, c.hitPixels))) << c.zoom;
        EXPECT_FALSE(dot.HitPoint(ctx, centre + QPoint(c.missPixels, 0))) << c.zoom;
        // Round: the corner of the square around the dot is no hit.
        const int corner = c.hitPixels + 1;
        EXPECT_FALSE(dot.HitPoint(ctx, centre + QPoint(corner, corner))) << c.zoom;
        // The screen rectangle is the pixel rectangle of the bounds grown by 2 pixels on every
        // side.
        EXPECT_EQ(dot.GetScreenRect(ctx),
                  ctx.View.ToPixelRect(dot.GetBounds(ctx)).adjusted(-2, -2, 2, 2));
    }
    TLoetpunkt dot({100, 100});
    const TViewContext ctx = ViewAt(1);
    // With the last argument true the frame must hold the whole dot, 94..106 on both axes at the
    // preset size 12: 90..110 does, while 95..115 misses its left rim.
    EXPECT_TRUE(dot.HitRect(ctx, QRect(90, 90, 20, 20), true));
    EXPECT_FALSE(dot.HitRect(ctx, QRect(95, 80, 20, 40), true));
    EXPECT_TRUE(dot.HitRect(ctx, QRect(95, 80, 20, 40), false)); // the frame cuts the dot
    EXPECT_FALSE(dot.HitRect(ctx, QRect(120, 120, 20, 20), false));
}

// Size 40 gives radius 20 pixels: (117, 100) lies inside, (123, 100) outside, and (116, 116) is
// about 22.6 pixels from the centre, which makes the fill round.
TEST(LoetpunktTest, DrawsAFilledDotInBothRenderModes) {
    for (TRenderMode mode : {TRenderMode::Antialiased, TRenderMode::Aliased}) {
        SCOPED_TRACE(mode == TRenderMode::Aliased ? "aliased" : "antialiased");
        TLoetpunkt dot({100, 100});
        dot.DotSize = 40; // radius 20 pixels at zoom 1
        dot.FillColor = 0x0000FF;
        QImage canvas = Render(dot, mode);
        EXPECT_EQ(canvas.pixelColor(100, 100), QColor(Qt::red));
        EXPECT_EQ(canvas.pixelColor(117, 100), QColor(Qt::red));
        EXPECT_EQ(canvas.pixelColor(123, 100), QColor(Qt::white));
        EXPECT_EQ(canvas.pixelColor(116, 116), QColor(Qt::white)); // round, not square

        // A selected dot is filled with the first selection colour instead of FillColor.
        dot.SetSelected(true);
        canvas = Render(dot, mode);
        EXPECT_EQ(canvas.pixelColor(100, 100), ToQColor(TSelectionColours().Colour1));

        dot.SetVisible(false);
        EXPECT_EQ(Render(dot, mode).pixelColor(100, 100), QColor(Qt::white));
    }
}

// At zoom 30 the centre (5, 5) lands on pixel (150, 150), the canvas centre, which must come out
// filled in both modes.
TEST(LoetpunktTest, ADotFarLargerThanTheViewCoversIt) {
    // A damaged size: the radius in pixels lies beyond the range of int.
    for (TRenderMode mode : {TRenderMode::Antialiased, TRenderMode::Aliased}) {
        SCOPED_TRACE(mode == TRenderMode::Aliased ? "aliased" : "antialiased");
        TLoetpunkt dot({5, 5});
        dot.DotSize = std::numeric_limits<int32_t>::max();
        dot.FillColor = 0x0000FF;
        const QImage canvas = Render(dot, mode, nullptr, 30);
        EXPECT_EQ(canvas.pixelColor(150, 150), QColor(Qt::red));
    }
}

// Dots on plain images are written straight into the pixels; a clip of several rectangles
// sends them through QPainter::drawEllipse. Both must look the same.
TEST(LoetpunktTest, DotsWrittenDirectlyLookAsQPainterDrawsThem) {
    struct Case {
        int dotSize, lineWidth;
        uint8_t fillStyle;
        bool noLine;
    };
    const Case cases[] = {{40, 2, 0, false}, {9, 1, 0, false}, {25, 5, 0, false},
                          {30, 3, 1, false}, {30, 3, 0, true}, {30, 2, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.dotSize << " width " << c.lineWidth
                                        << " fill " << int(c.fillStyle) << " no line " << c.noLine);
        TLoetpunkt dot({100.3f, 99.6f});
        dot.DotSize = c.dotSize;
        dot.LineWidth = c.lineWidth;
        dot.FillStyle = c.fillStyle;
        dot.NoLine = c.noLine;
        dot.FillColor = 0x0000FF;
        QImage images[2];
        for (int viaQt = 0; viaQt < 2; ++viaQt) {
            images[viaQt] = QImage(200, 200, QImage::Format_ARGB32_Premultiplied);
            images[viaQt].fill(Qt::white);
            QPainter painter(&images[viaQt]);
            // Removing pixel (0, 0) turns the clip into a region of several rectangles, the case
            // the note above routes through QPainter; that pixel is far from the dot, so it
            // changes nothing else.
            if (viaQt) painter.setClipRegion(QRegion(0, 0, 200, 200) - QRegion(0, 0, 1, 1));
            TDrawContext ctx;
            ctx.View.ScaleX = ctx.View.ScaleY = 1;
            ctx.Painter = &painter;
            ctx.Mode = TRenderMode::Antialiased;
            dot.Draw(ctx);
        }
        // Edges agree within a few levels; the direct outline's rim is measured by distance,
        // which on small rings differs from QPainter's by up to a third of the way at a rim
        // pixel: no pixel flips, and the ink stays within a few per cent.
        int largest = 0;
        long difference = 0, ink = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const QRgb a = images[0].pixel(x, y), b = images[1].pixel(x, y);
                // Per-pixel distance is the sum of the three channel differences, 0 to 765; ink
                // sums the darkness of the QPainter image, so the ratio below is a relative
                // difference.
                const int step = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                 std::abs(qBlue(a) - qBlue(b));
                largest = std::max(largest, step);
                difference += step;
                ink += 3 * 255 - qRed(b) - qGreen(b) - qBlue(b);
            }
        EXPECT_LT(largest, 255);
        EXPECT_LT(double(difference) / ink, 0.06);
    }
}

// New dots copy the shared junction preset, so the test changes it and restores the saved copy at
// the end; both ASSERTs run before any change, so leaving early keeps the preset intact.
TEST(LoetpunktTest, NewDotsTakeTheJunctionPresets) {
    TSolderPointPreset& preset = CurrentPresets().SolderPoint;
    const TSolderPointPreset saved = preset;

    const TElementPtr created = CreateElement(kindLoetpunkt);
    ASSERT_NE(created, nullptr);
    const auto* dot = dynamic_cast<const TLoetpunkt*>(created.get());
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Kind, kindLoetpunkt);
    // The untouched preset gives size 12, width 2, LineColor 3 with NoLine (fixed class 3) and
    // black fill.
    EXPECT_EQ(dot->DotSize, 12);
    EXPECT_EQ(dot->LineWidth, 2);
    EXPECT_EQ(dot->LineColor, 3);
    EXPECT_EQ(dot->FillColor, 0);
    EXPECT_TRUE(dot->NoLine);
    EXPECT_FALSE(dot->NoFill);
    EXPECT_EQ(dot->SizeClass(), 3);
    EXPECT_FALSE(dot->IsAutoSize());

    // Read back below as LineWidth 3, automatic class 1, DotSize 20 and green, so a dot built
    // afterwards follows the preset at once.
    preset = {3, kMarker + 1, 20, 0x00FF00};
    TLoetpunkt custom;
    EXPECT_EQ(custom.DotSize, 20);
    EXPECT_EQ(custom.LineWidth, 3);
    EXPECT_TRUE(custom.IsAutoSize());
    EXPECT_EQ(custom.SizeClass(), 1);
    EXPECT_EQ(custom.FillColor, 0x00FF00);

    preset.PStyle = 0; // an invisible dot would be lost: the default size instead
    EXPECT_EQ(TLoetpunkt().DotSize, 12);

    // Even with the preset still holding automatic class 1 and green, ResetDefaults here yields
    // size 12, fixed class 3, black and HatchDistance 20.
    custom.ResetDefaults();
    EXPECT_EQ(custom.DotSize, 12);
    EXPECT_EQ(custom.LineColor, 3);
    EXPECT_FALSE(custom.IsAutoSize());
    EXPECT_EQ(custom.FillColor, 0);
    EXPECT_EQ(custom.HatchDistance, 20);
    preset = saved;
}

// Each transform acts on Position only: (100, 50) moves to (110, 40), mirrors about x = 100 to
// (90, 40), about y = 50 to (90, 60), scales from the origin by 2 and 0.5 to (180, 30), and turns
// a quarter about (180, 0) to (150, 0).
TEST(LoetpunktTest, TransformsMoveThePositionAndSnappingFindsIt) {
    TLoetpunkt dot({100, 50});
    dot.Move({10, -10});
    EXPECT_EQ(dot.GetOrigin(), (TRPoint{110, 40}));
    dot.MirrorH({100, 0});
    EXPECT_EQ(dot.Position, (TRPoint{90, 40}));
    dot.MirrorV({0, 50});
    EXPECT_EQ(dot.Position, (TRPoint{90, 60}));
    dot.Scale({0, 0}, 2, 0.5);
    EXPECT_EQ(dot.Position, (TRPoint{180, 30}));
    dot.Rotate({180, 0}, std::numbers::pi / 2); // clockwise on the screen: below becomes left
    EXPECT_NEAR(dot.Position.X, 150, 1e-3);
    EXPECT_NEAR(dot.Position.Y, 0, 1e-3);
    const int32_t size = dot.DotSize;
    dot.Scale({0, 0}, 3, 3);
    EXPECT_EQ(dot.DotSize, size); // the dot keeps its size

    // The rows show a snap radius of 10 pixels turned into drawing units and held between 5 and 50
    // units.
    TLoetpunkt snapTarget({100, 100});
    const struct {
        float zoom;
        TRPoint point;
        bool snaps;
    } cases[] = {
        {1, {109, 91}, true},                                // 10 pixels = 10 units
        {1, {111, 100}, false},    {0.1f, {149, 51}, true},  // 100 units, limited to 50
        {0.1f, {151, 100}, false}, {4, {104.9f, 100}, true}, // 2.5 units, raised to 5
    };
    for (const auto& c : cases) {
        TRPoint p = c.point;
        EXPECT_EQ(snapTarget.SnapToElement(ViewAt(c.zoom), p), c.snaps) << c.point.X;
        // A snap replaces the point with the dot's position; a miss leaves it untouched.
        EXPECT_EQ(p, c.snaps ? snapTarget.Position : c.point);
    }
    TViewContext textsOnly = ViewAt(1);
    // With only texts moving the dot must not snap, even at its exact position.
    textsOnly.Switches.OnlyTextsMoving = true;
    TRPoint p{100, 100};
    EXPECT_FALSE(snapTarget.SnapToElement(textsOnly, p));

    std::vector<TRPoint> points;
    snapTarget.CollectSnapPoints(points);
    EXPECT_EQ(points, std::vector<TRPoint>{snapTarget.Position});

    snapTarget.SetSizeMode(true, 1);
    snapTarget.FillColor = 0;
    snapTarget.SetColor(0x00FF00); // recolouring keeps the size class and the automatic switch
    EXPECT_EQ(snapTarget.FillColor, 0x00FF00);
    EXPECT_EQ(snapTarget.LineColor, kMarker + 1);

    // The clone keeps (100, 100) after the original moves, so the two positions are independent.
    const TElementPtr copy = snapTarget.Clone();
    snapTarget.Move({1, 1});
    EXPECT_EQ(copy->GetOrigin(), (TRPoint{100, 100}));
}
