// Line figures painted into an image: hatch pitch, selection colours, line-end fills, dots,
// and what draws nothing.
#include "model/bezier.h"
#include "model/polyline.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace velto {
namespace {

// A mid grey, so white fills, black lines and untouched pixels can be told apart.
const QColor kBackground(200, 200, 200);
// The three selection colours that selected strokes and fills are expected to take.
const QColor kSelection1(240, 40, 240);
const QColor kSelection2(254, 180, 254);
const QColor kSelection3(254, 240, 254);

// Scale 1 and no offset, so drawing coordinates are pixel coordinates in every test of this file.
// The preview flag switches on the drawing used while a figure is dragged.
QImage Paint(const TElement& e, TRenderMode mode = TRenderMode::Aliased, bool preview = false) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    TDrawContext ctx;
    ctx.View = {1, 1, 0, 0};
    ctx.Painter = &painter;
    ctx.Mode = mode;
    ctx.Switches.PreviewMode = preview;
    e.Draw(ctx);
    painter.end();
    return image;
}

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// ResetDefaults comes first, so the current presets of the machine cannot change the width, colour
// or ends of the test line.
TPolyLine Line(std::vector<TRPoint> points, int width) {
    TPolyLine line;
    line.ResetDefaults();
    line.LineWidth = width;
    line.Points = std::move(points);
    return line;
}

// A 200 by 200 square from (10, 10) to (210, 210). It has no outline, so only the hatch lines mark
// pixels, and they are drawn in black (FillColor 0).
TPolygon HatchedSquare(int style, int hatchWidth, int hatchDistance) {
    TPolygon square;
    square.ResetDefaults();
    square.Points = {{10, 10}, {210, 10}, {210, 210}, {10, 210}};
    square.NoLine = true;
    square.NoFill = false;
    square.FillStyle = uint8_t(style);
    square.FillColor = 0;
    square.HatchWidth = hatchWidth;
    square.HatchDistance = hatchDistance;
    return square;
}

// Rows of column x between y0 and y1 that are not background.
std::vector<int> MarkedRows(const QImage& image, int x, int y0, int y1) {
    // y1 is excluded, so the scan covers y0 to y1 - 1.
    std::vector<int> rows;
    for (int y = y0; y < y1; ++y)
        if (At(image, x, y) != kBackground) rows.push_back(y);
    return rows;
}

TEST(DrawHatch, PitchOfDistanceFiveIsThatOfTen) {
    const QImage five = Paint(HatchedSquare(2, 0, 5));
    // Column 100, rows 11 to 208, lies inside the square and clear of its edges.
    const std::vector<int> rows = MarkedRows(five, 100, 11, 209);
    // Width 0 + distance raised to 10: a one-pixel line every 10 pixels.
    ASSERT_EQ(rows.size(), 19u);
    // Each marked row is exactly 10 rows after the one before it, so the lines are one pixel wide
    // and evenly spaced.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i] - rows[i - 1], 10);
    EXPECT_EQ(At(five, 100, rows[0]), QColor(0, 0, 0));
    // Raising the distance from 5 to 10 gives the very same picture as asking for 10 directly.
    EXPECT_EQ(five, Paint(HatchedSquare(2, 0, 10)));
    // Nothing outside the outline.
    EXPECT_TRUE(MarkedRows(five, 100, 215, 300).empty());
    // Column 250 lies to the right of the square.
    EXPECT_TRUE(MarkedRows(five, 250, 0, 300).empty());
}

TEST(DrawHatch, VerticalCrossAndWiderLines) {
    const QImage vertical = Paint(HatchedSquare(3, 2, 20)); // pitch 22, lines 2 px wide
    // Counts the places where background turns into hatch along row 100, that is, one count for
    // each vertical line however wide it is.
    int runs = 0;
    for (int x = 11; x < 209; ++x)
        if (At(vertical, x, 100) != kBackground && At(vertical, x - 1, 100) == kBackground) ++runs;
    EXPECT_EQ(runs, 9); // 22, 44, ... 198
    // Style 6 crosses the lines. With width 1 and distance 20 the pitch is 21, so nine horizontal
    // lines fall in the 198 rows scanned.
    const QImage cross = Paint(HatchedSquare(6, 1, 20));
    EXPECT_EQ(MarkedRows(cross, 100, 11, 209).size(), 9u);
}

TEST(DrawHatch, SelectedHatchTakesTheSelectionColourByBrightness) {
    TPolygon dark = HatchedSquare(2, 1, 20);
    dark.Selected = true;
    const QImage image = Paint(dark);
    // The rows where hatch lines lie do not depend on the selection.
    const std::vector<int> rows = MarkedRows(image, 100, 11, 209);
    ASSERT_FALSE(rows.empty());
    // A black hatch that is selected shows the first selection colour.
    EXPECT_EQ(At(image, 100, rows[0]), kSelection1);
    TPolygon light = dark;
    light.FillColor = 0xFFFFFF;
    // rows[0] of the dark square still marks a hatch line, because only the fill colour differs;
    // white hatch shows the lightest selection colour.
    EXPECT_EQ(At(Paint(light), 100, rows[0]), kSelection3);
}

TEST(DrawStrokes, SelectionColoursOfEveryStroke) {
    TPolyLine line = Line({{20, 50}, {380, 50}}, 10);
    line.LineColor = 0x0000FF;
    // LineColor 0x0000FF paints as pure red, so the lowest byte of the colour value is red.
    EXPECT_EQ(At(Paint(line), 200, 50), QColor(255, 0, 0));
    line.Selected = true;
    EXPECT_EQ(At(Paint(line), 200, 50), kSelection1);

    // Long dashes of 80 px with 50-px gaps: the gaps of a two-colour line show Color2.
    TPolyLine twoColour = Line({{20, 50}, {380, 50}}, 10);
    twoColour.LineStyle = 2;
    twoColour.TwoColor = true;
    twoColour.Color2 = 0x00FF00;
    const QImage plain = Paint(twoColour);
    // x = 60 falls in the first dash, which runs from x = 20 to 100, and that dash is black.
    EXPECT_EQ(At(plain, 60, 50), QColor(0, 0, 0));
    // x = 125 falls in the first gap, from x = 100 to 150, which is painted in Color2.
    EXPECT_EQ(At(plain, 125, 50), QColor(0, 255, 0));
    twoColour.Selected = true;
    const QImage selected = Paint(twoColour);
    EXPECT_EQ(At(selected, 60, 50), kSelection1);
    // When selected, the gaps take the second selection colour and the dashes the first.
    EXPECT_EQ(At(selected, 125, 50), kSelection2);

    // A 20-pixel line whose inner line is half as wide.
    TPolyLine inner = Line({{20, 50}, {380, 50}}, 20);
    inner.InnerLine = true;
    inner.InnerLineColor = 0x00FFFF;
    const QImage innerImage = Paint(inner);
    // InnerLineColor 0x00FFFF shows as yellow, with the same byte order as above.
    EXPECT_EQ(At(innerImage, 200, 50), QColor(255, 255, 0)); // inner line, 10 px wide
    // Row 42 is 8 pixels from the centre line: outside the inner line's half width of 5 but inside
    // the outer half width of 10.
    EXPECT_EQ(At(innerImage, 200, 42), QColor(0, 0, 0));     // the outer half of the line
    inner.Selected = true;
    // A selected inner line takes the lightest selection colour.
    EXPECT_EQ(At(Paint(inner), 200, 50), kSelection3);
}

TEST(DrawStrokes, DotsAreDrawn) {
    TPolyLine dots = Line({{20, 50}, {380, 50}}, 10);
    dots.LineStyle = 5; // zero-length dashes every 20 px with round caps
    const QImage image = Paint(dots);
    int runs = 0;
    for (int x = 1; x < 400; ++x)
        if (At(image, x, 50) != kBackground && At(image, x - 1, 50) == kBackground) ++runs;
    // About 360 / 20 = 18 dots fit on the line; one more or one fewer is allowed for the dots at
    // the two ends.
    EXPECT_GE(runs, 17);
    EXPECT_LE(runs, 19);
}

TEST(DrawLineEnds, WhiteOrLineColourFill) {
    struct Case {
        int style;
        QPoint probe; // inside the shape, clear of the line and the outline
        QColor inside;
    };
    // Width 4, size 5: r = 30; an arrowhead 102 px long and 27 px to each side; a diamond and
    // a square between x = 241 and 301.
    const QPoint inArrow(250, 156), inBox(271, 162);
    const Case cases[] = {
        {1, inArrow, Qt::white},       {2, inArrow, QColor(255, 0, 0)}, {3, inArrow, kBackground},
        {6, inBox, Qt::white},         {7, inBox, QColor(255, 0, 0)},   {8, inBox, Qt::white},
        {9, inBox, QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The line ends at x = 300, so the end shapes reach back toward x = 200 from there.
        TPolyLine line = Line({{50, 150}, {300, 150}}, 4);
        line.LineColor = 0x0000FF;
        line.EndStyle = uint8_t(c.style);
        line.ArrowSize = 5;
        // Styles 1, 6 and 8 are filled white, styles 2, 7 and 9 are filled in the line colour, and
        // style 3 leaves the background showing through.
        EXPECT_EQ(At(Paint(line), c.probe.x(), c.probe.y()), c.inside);
    }
    TPolyLine circles = Line({{50, 150}, {300, 150}}, 4);
    circles.LineColor = 0x0000FF;
    circles.StartStyle = 4;
    circles.EndStyle = 5;
    circles.ArrowSize = 5;
    const QImage image = Paint(circles);
    // The start circle (style 4) is filled white, while the end circle (style 5) takes the line
    // colour.
    EXPECT_EQ(At(image, 80, 160), QColor(Qt::white));  // start: centre (79, 150), r 30
    EXPECT_EQ(At(image, 270, 160), QColor(255, 0, 0)); // end: centre (271, 150)
    circles.Selected = true;
    // A selected line fills its end shapes with the first selection colour instead of the line
    // colour.
    EXPECT_EQ(At(Paint(circles), 270, 160), kSelection1);
}

TEST(DrawFigures, WhatDrawsNothing) {
    // An empty default polyline paints nothing, so its image serves as the blank reference.
    const QImage empty = Paint(TPolyLine());
    TBezier three;
    // Three points are not enough for a single complete Bezier segment.
    three.Points = {{10, 10}, {100, 200}, {200, 10}};
    EXPECT_EQ(Paint(three), empty);
    TPolyLine hidden = Line({{20, 50}, {380, 50}}, 10);
    hidden.Visible = false;
    EXPECT_EQ(Paint(hidden), empty);
    // An unfilled polygon without a line shows only as a thin outline while dragging.
    TPolygon invisible;
    invisible.Points = {{10, 10}, {200, 10}, {100, 200}};
    invisible.NoLine = true;
    invisible.NoFill = true;
    // Without a line and without a fill, nothing appears in normal drawing.
    EXPECT_EQ(Paint(invisible), empty);
    const QImage preview = Paint(invisible, TRenderMode::Aliased, true);
    EXPECT_NE(preview, empty);
    // (100, 10) lies on the top edge, so the preview outline marks it, while (100, 100) lies
    // inside the triangle and stays background.
    EXPECT_NE(At(preview, 100, 10), kBackground);
    EXPECT_EQ(At(preview, 100, 100), kBackground);
}

TEST(DrawFigures, BezierUsesCompleteSegmentsOnly) {
    TBezier four;
    four.ResetDefaults();
    four.LineWidth = 4;
    // Four points make exactly one cubic segment.
    four.Points = {{10, 10}, {10, 200}, {300, 200}, {300, 10}};
    TBezier six = four;
    six.Points.push_back({390, 290});
    six.Points.push_back({20, 290});
    // Two extra points do not complete a segment and are ignored.
    EXPECT_EQ(Paint(four), Paint(six));
    TBezier seven = six;
    seven.Points.push_back({390, 10});
    // With a seventh point, points 4 to 7 form a second segment, which joins on at the fourth
    // point.
    EXPECT_NE(Paint(four), Paint(seven));
    // A selected curve shows its control polygon.
    TBezier selected = four;
    selected.Selected = true;
    const QImage image = Paint(selected);
    // Column x = 10 between rows 60 and 190 lies on the first leg of the control polygon, from
    // (10, 10) to (10, 200).
    EXPECT_NE(MarkedRows(image, 10, 60, 190).size(), 0u);
}

TEST(DrawFigures, AntialiasedAndAliasedBothPaint) {
    // Fractional start coordinates, so antialiasing has partial pixels to blend.
    TPolyLine line = Line({{20.3f, 50.6f}, {380, 120}}, 8);
    for (TRenderMode mode : {TRenderMode::Antialiased, TRenderMode::Aliased}) {
        const QImage image = Paint(line, mode);
        // At x = 200 the centre line runs at about y = 50.6 + 69.4 * 179.7 / 359.7, which is close
        // to 85.3, so that pixel lies well inside the 8-pixel line.
        EXPECT_EQ(At(image, 200, 85), QColor(0, 0, 0)) << int(mode);
        EXPECT_EQ(At(image, 200, 120), kBackground);
    }
    // Antialiased edges blend; aliased ones do not.
    auto greys = [](const QImage& image) {
        int count = 0;
        for (int y = 60; y < 110; ++y) {
            const QColor c = image.pixelColor(200, y);
            if (c != QColor(0, 0, 0) && c != kBackground) ++count;
        }
        return count;
    };
    EXPECT_GT(greys(Paint(line, TRenderMode::Antialiased)), 0);
    EXPECT_EQ(greys(Paint(line, TRenderMode::Aliased)), 0);
}

TEST(DrawPolygon, SolidFillUnderTheOutline) {
    TPolygon square;
    square.ResetDefaults();
    square.Points = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
    square.NoFill = false;
    square.FillColor = 0x00FF00;
    square.LineWidth = 6;
    const QImage image = Paint(square);
    EXPECT_EQ(At(image, 100, 100), QColor(0, 255, 0));
    // (100, 50) lies on the top edge, so the outline is painted over the green fill there.
    EXPECT_EQ(At(image, 100, 50), QColor(0, 0, 0));
    EXPECT_EQ(At(image, 160, 100), kBackground);
}

} // namespace
} // namespace velto
