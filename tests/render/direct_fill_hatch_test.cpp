// Hatch lines written straight into image pixels: the same lines as QPainter's flat-capped
// drawLines, antialiased within a few levels at edge pixels, aliased axis lines pixel for pixel.
#include "raster/direct_hatch.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace velto {
namespace {

// Side of every test image; Compare and the ink sums walk the whole kSize square.
constexpr int kSize = 100;
const QColor kBackground(230, 230, 230);
const QColor kInk(10, 40, 120);

// Paints the lines onto a fresh background by one of two routes under the same painter state
// (antialiasing, clip), so only the route differs. A refused target or refused lines is recorded
// as a test failure.
QImage Draw(const std::vector<QLineF>& lines, double width, bool antialiased, bool direct,
            QRect clip = {}) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    if (!clip.isEmpty()) painter.setClipRect(clip);
    if (direct) {
        TDirectTarget target;
        EXPECT_TRUE(DirectTargetOf(painter, target));
        EXPECT_TRUE(CanDrawHatchLinesDirect(target, lines));
        DrawHatchLinesDirect(target, lines, width, kInk.rgb());
    } else {
        // Flat caps end the strokes exactly at the line ends, which the direct route must match.
        painter.setPen(QPen(kInk, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(lines.data(), int(lines.size()));
    }
    // Ends painting so all drawing has reached the image before it is returned for comparison.
    painter.end();
    return image;
}

// Largest difference over red, green and blue, ignoring alpha: (10, 40, 120) against (14, 38, 120)
// gives 4.
int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

struct TComparison {
    int MaxDifference = 0;
    // Edge levels may differ up to a test's tolerance, but a pixel QPainter leaves fully inked or
    // bare must stay within 16 levels.
    int FullMismatches = 0; // pixels where one side has the full ink or none and the other not
};

TComparison Compare(const QImage& direct, const QImage& expected) {
    TComparison c;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const QRgb d = direct.pixel(x, y), e = expected.pixel(x, y);
            const int difference = ChannelDifference(d, e);
            c.MaxDifference = std::max(c.MaxDifference, difference);
            // For example, expected background (230) against a direct red of 210 differs by 20,
            // which counts as a full mismatch.
            const bool solid = e == kInk.rgb() || e == kBackground.rgb();
            if (solid && difference > 16) ++c.FullMismatches;
        }
    return c;
}

struct TLineCase {
    const char* name;
    std::vector<QLineF> lines;
};

// Lines on whole, half and quarter pixels and in between, crossing lines, and lines reaching
// millions of pixels past the image, which must be cut down to the image without going wrong.
std::vector<TLineCase> AxisCases() {
    return {
        {"horizontal on whole pixels", {QLineF(10, 20, 90, 20), QLineF(10, 40, 90, 40)}},
        {"horizontal between", {QLineF(10.3, 20.25, 89.6, 20.25), QLineF(5.7, 33.5, 60.2, 33.5)}},
        {"horizontal three quarters", {QLineF(12.75, 50.75, 70.5, 50.75)}},
        {"vertical", {QLineF(20, 10, 20, 90), QLineF(41.5, 5.5, 41.5, 77.2)}},
        {"vertical between", {QLineF(60.3, 12.6, 60.3, 88.1), QLineF(75.75, 3, 75.75, 50)}},
        {"cross", {QLineF(0, 30.4, 100, 30.4), QLineF(30.4, 0, 30.4, 100)}},
        {"beyond the image", {QLineF(-1e7, 50.3, 1e7, 50.3), QLineF(70.2, -5e6, 70.2, 5e6)}},
    };
}

// Every diagonal here rises or falls by exactly one pixel per pixel; the pieces start and end on
// fractional positions.
std::vector<TLineCase> DiagonalCases() {
    return {
        {"falling", {QLineF(10, 10, 80, 80), QLineF(30.3, 10.6, 90.3, 70.6)}},
        {"rising", {QLineF(90, 10, 20, 80), QLineF(60.7, 5.2, 10.7, 55.2)}},
        {"clipped pieces",
         {QLineF(5.25, 40.5, 35.25, 70.5), QLineF(50.1, 20.2, 70.1, 40.2),
          QLineF(95.5, 3.1, 40.5, 58.1)}},
        {"beyond the image", {QLineF(-1e6, -1e6 + 30.3, 1e6, 1e6 + 30.3)}},
    };
}

TEST(DirectHatch, AntialiasedAxisLinesMatchQPainter) {
    for (const TLineCase& c : AxisCases()) {
        // Fractional widths leave partly covered rows along each edge.
        for (double width : {1.0, 1.6, 2.0, 3.3}) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << width);
            const TComparison r =
                Compare(Draw(c.lines, width, true, true), Draw(c.lines, width, true, false));
            EXPECT_EQ(r.FullMismatches, 0);
            EXPECT_LE(r.MaxDifference, 4);
        }
    }
}

TEST(DirectHatch, AntialiasedDiagonalsLookLikeQPainters) {
    for (const TLineCase& c : DiagonalCases()) {
        for (double width : {1.0, 1.6, 2.5, 4.0}) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << width);
            const QImage direct = Draw(c.lines, width, true, true);
            const QImage expected = Draw(c.lines, width, true, false);
            const TComparison r = Compare(direct, expected);
            EXPECT_EQ(r.FullMismatches, 0);
            // Diagonal edges are allowed more drift than axis edges once the line is wider than a
            // pixel.
            EXPECT_LE(r.MaxDifference, width <= 1 ? 4 : 12);
            // The same amount of ink within a few per cent.
            double inkDirect = 0, inkExpected = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    // Ink is read from the red channel: background red is 230 and ink red is 10,
                    // so a fully inked pixel adds 220.
                    inkDirect += qRed(kBackground.rgb()) - qRed(direct.pixel(x, y));
                    inkExpected += qRed(kBackground.rgb()) - qRed(expected.pixel(x, y));
                }
            // For 10000 expected the allowance is 600; the fixed 200 stays below one fully inked
            // pixel.
            EXPECT_NEAR(inkDirect, inkExpected, 0.04 * inkExpected + 200);
        }
    }
}

TEST(DirectHatch, AliasedAxisLinesSetThePixelsQPainterSets) {
    for (const TLineCase& c : AxisCases()) {
        for (double width : {1.0, 2.0, 3.0, 4.0}) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << width);
            // Aliased output must equal QPainter's image exactly.
            EXPECT_EQ(Draw(c.lines, width, false, true), Draw(c.lines, width, false, false));
        }
    }
}

TEST(DirectHatch, AliasedDiagonalsSetThePixelsQPainterSets) {
    std::vector<TLineCase> cases = DiagonalCases();
    // Hatch families as drawn: many parallel pieces, both directions one after the other
    // (a line against the direction of the one before starts half a pixel early).
    std::vector<QLineF> family;
    for (int i = 0; i < 12; ++i) {
        // Offsets step by 8.4853, so the pieces start at fractional positions.
        const double offset = 3.7 + i * 8.4853;
        family.emplace_back(offset, 2.25, offset + 60, 62.25); // "\"
    }
    for (int i = 0; i < 12; ++i) {
        const double offset = 10 + i * 8.4853;
        // Each "/" piece runs 70 to the left while going 70 down.
        family.emplace_back(offset + 0.3, 5, offset + 0.3 - 70, 75); // "/"
    }
    // All 24 pieces are drawn in one call.
    cases.push_back({"both families", family});
    cases.push_back({"whole pixels", {QLineF(10, 10, 50, 50), QLineF(60, 10, 20, 50)}});
    for (const TLineCase& c : cases) {
        for (double width : {1.0, 2.0, 3.0, 5.0}) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << width);
            EXPECT_EQ(Draw(c.lines, width, false, true), Draw(c.lines, width, false, false));
        }
    }
}

TEST(DirectHatch, StaysInsideTheClip) {
    // Covers columns 20 to 59 and rows 25 to 54.
    const QRect clip(20, 25, 40, 30);
    for (bool antialiased : {true, false}) {
        const std::vector<QLineF> lines = {QLineF(0, 30.5, 100, 30.5), QLineF(33, 0, 33, 100),
                                           QLineF(0, 0, 100, 100), QLineF(90.5, 0, 0, 90.5)};
        const QImage direct = Draw(lines, 2, antialiased, true, clip);
        // Within the clip antialiased output may drift by 8 levels; aliased output must match
        // exactly.
        EXPECT_LE(Compare(direct, Draw(lines, 2, antialiased, false, clip)).MaxDifference,
                  antialiased ? 8 : 0);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Nothing outside the clip may change; ASSERT stops at the first stray pixel.
                if (!clip.contains(x, y)) {
                    ASSERT_EQ(direct.pixel(x, y), kBackground.rgb()) << x << "," << y;
                }
            }
    }
}

TEST(DirectHatch, RefusesWhatItCannotDraw) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    TDirectTarget target;
    ASSERT_TRUE(DirectTargetOf(painter, target));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A slope of 3 over 10 is refused.
    EXPECT_FALSE(CanDrawHatchLinesDirect(target, {QLineF(0, 0, 10, 3)}));
    // One NaN anywhere refuses the whole batch.
    EXPECT_FALSE(CanDrawHatchLinesDirect(target, {QLineF(0, 0, 10, 0), QLineF(nan, 0, 10, 0)}));
    // A zero-length line is refused.
    EXPECT_FALSE(CanDrawHatchLinesDirect(target, {QLineF(5, 5, 5, 5)}));
    for (bool antialiased : {true, false}) {
        // Acceptance is checked with antialiasing both on and off.
        target.Antialiased = antialiased;
        EXPECT_TRUE(CanDrawHatchLinesDirect(target, {QLineF(0, 0, 10, 0), QLineF(3, 0, 3, 9)}));
        EXPECT_TRUE(CanDrawHatchLinesDirect(target, {QLineF(0, 0, 10, 10), QLineF(10, 0, 0, 10)}));
    }
}

TEST(DirectHatch, LinesAreTheSameWhenPaintedInBands) {
    // Painting in bands clips each band to its rows: lines cut at the device's sides, not at
    // the clip, step through the same pixels in every band, and wide ones keep their corners.
    std::vector<QLineF> lines;
    // Sixty long diagonals start above and to the side of the image and run past it, so every band
    // cuts them at the device's sides.
    for (int i = 0; i < 30; ++i) {
        lines.emplace_back(-20.3 + i * 4.37, -5.7, -20.3 + i * 4.37 + 140, 134.3);
        lines.emplace_back(130.6 - i * 4.37, -3.2, 130.6 - i * 4.37 - 140, 136.8);
    }
    for (const double width : {1.0, 2.0, 3.0})
        for (const bool antialiased : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << "width " << width << ", antialiased " << antialiased);
            const QImage whole = Draw(lines, width, antialiased, true);
            // Splits at every row from 1 to 99; the banded image must equal the whole one exactly,
            // antialiased too, so a pixel's value cannot depend on where its band starts.
            for (int edge = 1; edge < kSize; ++edge) {
                QImage banded(kSize, kSize, QImage::Format_RGB32);
                banded.fill(kBackground);
                // The two bands share no row, so each pixel is painted by one band only.
                for (const QRect band :
                     {QRect(0, 0, kSize, edge), QRect(0, edge, kSize, kSize - edge)}) {
                    // One painter per band; it is destroyed at the end of the iteration, finishing
                    // that band before the next begins.
                    QPainter painter(&banded);
                    painter.setRenderHint(QPainter::Antialiasing, antialiased);
                    painter.setClipRect(band);
                    TDirectTarget target;
                    ASSERT_TRUE(DirectTargetOf(painter, target));
                    DrawHatchLinesDirect(target, lines, width, kInk.rgb());
                }
                EXPECT_EQ(banded, whole) << "edge " << edge;
            }
        }
}

} // namespace
} // namespace velto
