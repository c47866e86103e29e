// Ruler ticks: the step for the zoom and scale, tenths, ticks from the origin, label spacing.
#include "render/ruler_scale.h"

#include <gtest/gtest.h>
#include <limits>

namespace velto {
namespace {

TEST(RulerScale, StepIsTheFirstCoveringTwelvePixels) {
    const struct {
        float zoom;
        double scale;
        double step;
    } cases[] = {
        {0.2f, 1, 10},     // 2 px per mm: 6 mm needed
        {1.0f, 1, 2},      // 10 px per mm: 1.2 mm
        {1.2f, 1, 1},      // exactly 12 px
        {30.0f, 1, 1},     // no tenths at scale 1
        {30.0f, 0.5, 0.1}, // 600 px per unit at scale 0.5: tenths
        {0.6f, 0.5, 1},    // 12 px per unit: 1, and not wide enough for tenths
        {0.05f, 1000, 100000}, {0.05f, 1e9, 2000000}, // beyond the list: the largest step
        // Exactly 12 pixels for one unit, and for two: the smaller step still covers them.
        {0.75f, 0.625, 1},     {0.75f, 1.25, 2},
        // Tenths from above 80 pixels per unit only.
        {4.0f, 0.5, 1},        {4.0f, 0.25, 0.1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RulerStep(c.zoom, c.scale), c.step) << c.zoom << " " << c.scale;
}

TEST(RulerScale, TicksCountFromTheOriginAndLabelAbsoluteValues) {
    TRulerInput input;
    input.Zoom = 1.0f;  // 10 px per mm, step 2 mm = 20 px
    input.Origin = 105; // 10.5 mm
    input.Offset = 0;
    input.Length = 300;
    input.TextWidth = [](const QString& t) { return 5 * int(t.size()); };
    const TRulerScale scale = ComputeRulerScale(input);
    EXPECT_DOUBLE_EQ(scale.Step, 2);
    ASSERT_FALSE(scale.Ticks.empty());
    EXPECT_EQ(scale.Ticks.front().Pixel, 5); // 105 - 5 * 20
    bool originFound = false;
    for (const TRulerTick& tick : scale.Ticks) {
        EXPECT_EQ((tick.Pixel - 105) % 20, 0);
        if (tick.Pixel == 105) {
            originFound = true;
            EXPECT_EQ(tick.Label, QStringLiteral("0"));
        }
        if (tick.Pixel == 65) {
            EXPECT_EQ(tick.Label, QStringLiteral("4"));
        } // left of the origin
    }
    EXPECT_TRUE(originFound);
    EXPECT_EQ(scale.LabelEvery, 1); // "20" + two blanks = 20 px fits 20 px
}

TEST(RulerScale, LabelsThinOutWhenTheyDoNotFit) {
    TRulerInput input;
    input.Zoom = 1.2f; // 12 px per tick
    input.Length = 600;
    input.Offset = 0;
    input.TextWidth = [](const QString& t) { return 8 * int(t.size()); };
    TRulerScale scale = ComputeRulerScale(input);
    EXPECT_EQ(scale.LabelEvery, 5); // "45" + 2 blanks = 32 px > 12, fits 60
    for (const TRulerTick& tick : scale.Ticks)
        EXPECT_EQ(!tick.Label.isEmpty(), (tick.Pixel / 12) % 5 == 0);

    input.TextWidth = [](const QString& t) { return 20 * int(t.size()); };
    scale = ComputeRulerScale(input);
    EXPECT_EQ(scale.LabelEvery, 10);
    input.TextWidth = [](const QString& t) { return 100 * int(t.size()); };
    scale = ComputeRulerScale(input);
    EXPECT_EQ(scale.LabelEvery, 0);
    for (const TRulerTick& tick : scale.Ticks)
        EXPECT_TRUE(tick.Label.isEmpty());
}

TEST(RulerScale, DamagedValuesGiveNoTicks) {
    TRulerInput input;
    input.Zoom = 0;
    input.Length = 100;
    EXPECT_TRUE(ComputeRulerScale(input).Ticks.empty());
    input.Zoom = 1;
    input.ScaleFactor = -3; // taken as 1
    EXPECT_FALSE(ComputeRulerScale(input).Ticks.empty());
    // An origin far outside any page: its tick numbers would not fit an integer.
    for (float origin : {3e38f, -3e38f, 1e20f, std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()}) {
        input.Origin = origin;
        for (const TRulerTick& tick : ComputeRulerScale(input).Ticks) {
            EXPECT_GE(tick.Pixel, 0) << origin;
            EXPECT_LT(tick.Pixel, input.Length) << origin;
        }
    }
}

} // namespace
} // namespace velto
