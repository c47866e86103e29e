// Numbers of the status bar: decimals of coordinates and grid values, zoom and scale.
#include "render/status_texts.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// In these cases fewer decimals go with larger scales: 10 and 100 show none, 1 and 2.5 show one,
// 0.5 two and 0.01 three, while 0.001 and 0.0001 both stop at four.
TEST(StatusTexts, CoordinateDecimalsFollowTheScale) {
    const struct {
        double scale;
        int decimals;
    } cases[] = {{1, 1}, {0.5, 2}, {0.01, 3}, {0.001, 4}, {0.0001, 4}, {10, 0}, {2.5, 1}, {100, 0}};
    for (const auto& c : cases) EXPECT_EQ(CoordinateDecimals(c.scale), c.decimals) << c.scale;
}

// Traced: the offset from the origin is multiplied by the scale and divided by 10, with the
// decimals of the scale, so (50 - 100) × 1 / 10 gives "-5.0" and 125 × 0.5 / 10 gives "6.25".
TEST(StatusTexts, CoordinatesAreRelativeToTheOriginInScaleUnits) {
    EXPECT_EQ(CoordinateText(125, 0, 1), QStringLiteral("12.5"));
    EXPECT_EQ(CoordinateText(125, 100, 1), QStringLiteral("2.5"));
    EXPECT_EQ(CoordinateText(50, 100, 1), QStringLiteral("-5.0"));
    EXPECT_EQ(CoordinateText(125, 0, 10), QStringLiteral("125"));
    EXPECT_EQ(CoordinateText(125, 0, 0.5), QStringLiteral("6.25"));
}

// The value is step × scale / 10 with trailing zeros left out: 254 × 0.1 / 10 gives "2.54 mm",
// while 10 × 1 / 10 gives "1 mm", not "1.0 mm".
TEST(StatusTexts, GridValueShowsOnlyTheDecimalsItNeeds) {
    const struct {
        int step;
        double scale;
        const char* text;
    } cases[] = {{10, 1, "1 mm"},    {5, 1, "0.5 mm"},    {25, 1, "2.5 mm"}, {254, 0.1, "2.54 mm"},
                 {10, 100, "100 mm"}, {1, 1, "0.1 mm"},   {100, 1, "10 mm"}};
    for (const auto& c : cases)
        EXPECT_EQ(GridStepText(c.step, c.scale, QStringLiteral("mm")), QString::fromLatin1(c.text));
    EXPECT_EQ(GridDecimals(0.25), 2);
    EXPECT_EQ(GridDecimals(2.5), 1);
    EXPECT_EQ(GridDecimals(30), 0);
}

TEST(StatusTexts, ZoomAndScale) {
    // A zoom of 0.3 reads as 1.00 and 0.2 as 0.67, so the text is the zoom relative to 0.3; at 30
    // it reads 99.90, not 100.00.
    EXPECT_EQ(ZoomFactorText(0.3f), QStringLiteral("1.00"));
    EXPECT_EQ(ZoomFactorText(0.2f), QStringLiteral("0.67"));
    EXPECT_EQ(ZoomFactorText(30.0f), QStringLiteral("99.90"));
    EXPECT_EQ(ScaleText(1), QStringLiteral("1:1"));
    EXPECT_EQ(ScaleText(2.5), QStringLiteral("1:2.5"));
}

} // namespace
} // namespace velto
