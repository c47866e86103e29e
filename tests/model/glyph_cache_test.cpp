// Glyph outlines: flattening of curve pieces, the measuring height, font fallback.
#include "model/glyph_cache.h"
#include "test_support.h"

#include <QPainterPath>
#include <gtest/gtest.h>

using namespace velto;

TEST(GlyphCache, CurvePiecesAreFlattenedInFiveSteps) {
    // The quadratic piece (0,0) (50,100) (100,0) as the cubic Qt hands over.
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(QPointF(100.0 / 3, 200.0 / 3), QPointF(200.0 / 3, 200.0 / 3), QPointF(100, 0));
    path.lineTo(0, 0);
    const std::vector<QPolygonF> polygons = FlattenPath(path);
    ASSERT_EQ(polygons.size(), 1u);
    const QPolygonF expected{{0, 0}, {20, 32}, {40, 48}, {60, 48}, {80, 32}, {100, 0}};
    ASSERT_EQ(polygons[0].size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(polygons[0][i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(polygons[0][i].y(), expected[i].y(), 1e-9) << i;
    }
}

TEST(GlyphCache, OutlinesAtTheMeasuringHeight) {
    ASSERT_EQ(test::missingFonts({"Arial"}), "");
    TGlyphCache& cache = TGlyphCache::Instance();
    const TGlyphFontKey arial{QStringLiteral("Arial")};
    const TGlyphFontMetrics& m = cache.Metrics(arial);
    EXPECT_NEAR(m.Ascent + m.Descent, kMeasureHeight, 1e-9);
    EXPECT_NEAR(m.Ascent, 1854.0 / (1854 + 434) * 100, 0.1);  // Arial's design ascent
    // "O" has an outer and an inner contour; both lie between the baseline and the ascent.
    const TGlyph& o = cache.Glyph(arial, U'O');
    ASSERT_EQ(o.Contours.size(), 2u);
    for (const QPolygonF& contour : o.Contours) {
        const QRectF bounds = contour.boundingRect();
        EXPECT_LE(bounds.bottom(), 1.5);
        EXPECT_GE(bounds.top(), -m.Ascent);
    }
    EXPECT_GT(o.OverhangLeft, 0);
    EXPECT_TRUE(cache.Glyph(arial, U' ').Contours.empty());
    // An unknown family is drawn as Arial.
    const TGlyph& unknown = cache.Glyph({QStringLiteral("No Such Family 123")}, U'W');
    EXPECT_FALSE(unknown.Contours.empty());
    EXPECT_DOUBLE_EQ(unknown.Advance, cache.Glyph(arial, U'W').Advance);
}

TEST(GlyphCache, UnknownFontNamesFallBackToArial) {
    ASSERT_EQ(test::missingFonts({"Liberation Sans"}), "");
    EXPECT_EQ(FontNameOrFallback(QStringLiteral("Liberation Sans")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(FontNameOrFallback(QStringLiteral("liberation")), QStringLiteral("liberation"));
    EXPECT_EQ(FontNameOrFallback(QStringLiteral("No Such Family 123")), QStringLiteral("Arial"));
    EXPECT_EQ(FontNameOrFallback(QString()), QStringLiteral("Arial"));
}
