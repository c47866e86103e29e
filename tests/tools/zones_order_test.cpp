// Zone letters, child letters and the identifier order.
#include "tools/identifier_order.h"
#include "tools/zones.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// Numbers map like spreadsheet columns, so 27 gives AA; past ZZZ (18278) the letters wrap to AAA,
// and zero or negatives come back as decimal text.
TEST(ZonesTest, LettersLikeSpreadsheetColumnsUpToThree) {
    const struct {
        int number;
        const char* letters;
    } cases[] = {{1, "A"},     {26, "Z"},     {27, "AA"},   {52, "AZ"}, {702, "ZZ"},
                 {703, "AAA"}, {18278, "ZZZ"}, {18279, "AAA"}, {0, "0"},  {-3, "-3"}};
    for (const auto& c : cases)
        EXPECT_EQ(ZoneLetters(c.number), c.letters) << c.number;
}

// From index 26 a capital leads the lowercase letter, so 52 = 2 × 26 + 0 gives Ba; a negative
// index gives an empty string.
TEST(ZonesTest, ChildLetters) {
    const struct {
        int index;
        const char* letters;
    } cases[] = {{0, "a"}, {25, "z"}, {26, "Aa"}, {51, "Az"}, {52, "Ba"}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ChildLetters(c.index), c.letters) << c.index;
}

TEST(ZonesTest, ZoneOfAPointIsNotClampedAndNeedsAGrid) {
    TZoneGrid grid; // 10 x 8 over 2800 x 1900 from (100, 100), numbered from 1
    EXPECT_EQ(ZoneAt(grid, {100, 100}), (TZone{1, 1}));
    EXPECT_EQ(ZoneAt(grid, {379.9f, 337.4f}), (TZone{1, 1}));
    // Zones are 2800 / 10 = 280 wide and 1900 / 8 = 237.5 high, so (380, 337.5) starts zone (2,
    // 2).
    EXPECT_EQ(ZoneAt(grid, {380, 337.5f}), (TZone{2, 2}));
    EXPECT_EQ(ZoneAt(grid, {99, 99}), (TZone{0, 0}));       // before the first zone
    EXPECT_EQ(ZoneAt(grid, {2900, 2000}), (TZone{11, 9})); // after the last
    grid.RowCount = 0;
    EXPECT_FALSE(ZoneAt(grid, {500, 500}));
    grid.RowCount = 8;
    grid.ZoneWidth = 0;
    EXPECT_FALSE(ZoneAt(grid, {500, 500}));
}

// Numbers compare by value, case, outer spaces and text after a tab are ignored, and R equals R0.
TEST(IdentifierOrderTest, NaturalOrder) {
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"R2", "R10", -1}, {"C5", "R1", -1},   {"r2", "R2", 0},     {"R", "R0", 0},
        {"2R1", "1R1", 1}, {"R1\tzz", "R1\taa", 0}, {" R3 ", "R3", 0}, {"K1.13", "K1.9", 1},
        {"", "A", -1},     {"X99999999999999999999", "X1", 1},
    };
    for (const auto& c : cases) {
        const int result = CompareIdentifiers(c.a, c.b);
        // Only the sign counts, and swapping the arguments must flip it.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(CompareIdentifiers(c.b, c.a) < 0, c.sign > 0) << c.b << " / " << c.a;
    }
}

} // namespace
} // namespace velto
