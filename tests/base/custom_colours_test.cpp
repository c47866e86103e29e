#include "base/custom_colours.h"

#include <gtest/gtest.h>

using namespace velto;

TEST(CustomColoursTest, GoodLinesFillTheirSlotsAndBadOnesLeaveThemEmpty) {
    const TCustomColourSlots found = ParseCustomColours({
        "ColorA=0000FF",  // red in the colour value order 0x00BBGGRR
        "colorb=00ff00",  // letter case does not matter
        "ColorC=12345",   // five digits
        "ColorD=GGGGGG",  // no hexadecimal number
        "ColorP=FFFFFF",  // the last slot
        "ColorQ=123456",  // no seventeenth slot
        "Something else",
    });
    EXPECT_EQ(found[0], 0x0000FF);
    EXPECT_EQ(found[1], 0x00FF00);
    EXPECT_FALSE(found[2]);
    EXPECT_FALSE(found[3]);
    for (int i = 4; i < 15; ++i)
        EXPECT_FALSE(found[size_t(i)]) << i; // missing lines
    EXPECT_EQ(found[15], 0xFFFFFF);
}

TEST(CustomColoursTest, LinesReadBackAsWritten) {
    std::array<int32_t, kCustomColourCount> colours{};
    for (int i = 0; i < kCustomColourCount; ++i)
        colours[size_t(i)] = 0x0F0F0F * i + 0x123;
    colours[3] = 0x7FABCDEF; // only the three colour bytes are kept
    const QStringList lines = CustomColourLines(colours);
    ASSERT_EQ(lines.size(), kCustomColourCount);
    EXPECT_EQ(lines[0], "ColorA=000123");
    EXPECT_EQ(lines[3], "ColorD=ABCDEF");
    const TCustomColourSlots back = ParseCustomColours(lines);
    for (int i = 0; i < kCustomColourCount; ++i)
        EXPECT_EQ(back[size_t(i)], colours[size_t(i)] & 0xFFFFFF) << i;
}
