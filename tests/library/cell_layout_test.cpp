// The cells of the library panel and the scale of their entries; the column buttons' limits; the
// layout of "Copy to page" on the smallest page from A4 to A0.
#include "library/cell_layout.h"
#include "library/page_placement.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// The cases expect the scale to be the smaller of (w - 2 * margin) / width and (h - 2 * margin) /
// height of the bounds, held between 0.01 and 2 and rounded to three decimals. For example, the
// tall entry gives (100 - 20) / 400 = 0.2 against 80 / 50 = 1.6, so 0.2. The thin line gives 100 /
// 40 = 2.5 against 100 / 1, then is held at 2. The last case has 10 - 20 = -10 left for the entry
// and is raised to 0.01.
TEST(CellScale, FitsTheBoxLessTheMarginWithinItsLimits) {
    struct Case {
        const char* name;
        TRRect bounds;
        double w, h;
        int margin;
        double expected;
    };
    const Case cases[] = {
        {"wide entry", {0, 0, 200, 50}, 100, 100, 0, 0.5},
        {"tall entry", {0, 0, 50, 400}, 100, 100, 10, 0.2},
        {"margin on both sides", {0, 0, 80, 80}, 100, 100, 10, 1.0},
        {"small entry held at 2", {0, 0, 10, 10}, 100, 100, 0, 2.0},
        {"a line thinner than 1 counts as 1", {0, 0, 40, 0.2f}, 100, 100, 0, 2.0},
        {"rounded to three decimals", {0, 0, 300, 300}, 100, 100, 0, 0.333},
        {"never below 0.01", {0, 0, 100000, 100000}, 100, 100, 0, 0.01},
        {"a box smaller than its margins", {0, 0, 10, 10}, 10, 10, 10, 0.01},
    };
    // The case name is streamed into the failure message, so a failing row can be told apart from
    // the others in the single loop.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(CellScale(c.bounds, c.w, c.h, c.margin), c.expected) << c.name;
}

TEST(CellLayout, OneColumnStacksCellsOfTheirOwnHeight) {
    // W = 200, margin 200 / 1 / 10 = 20; a wide entry scales to (200 - 40) / 400 = 0.4.
    const std::vector<TRRect> bounds = {{0, 0, 400, 100}, {0, 0, 10, 10}};
    // The arguments are panel width 200, one column and a band of 14 pixels added below each
    // entry.
    const auto cells = LayoutCells(200, 1, 14, bounds);
    ASSERT_EQ(cells.size(), 2u);
    // The right edge is width - 1. The height is the scaled entry (100 * 0.4 = 40), two margins of
    // 20 and the band: 94. The next cell starts where this one ends.
    EXPECT_EQ(cells[0], (TCellRect{0, 0, 199, 40 + 40 + 14}));
    // The small one is held at scale 2: 20 pixels + margins + band.
    EXPECT_EQ(cells[1], (TCellRect{0, 94, 199, 94 + 20 + 40 + 14}));
}

TEST(CellLayout, TwoOrMoreColumnsMakeSquareCellsAndTheBand) {
    const std::vector<TRRect> bounds(5, TRRect{0, 0, 10, 10});
    // With 301 pixels and three columns, the integer cell width is 100. The odd pixel is left
    // over, and every cell is 100 wide and 100 + band high.
    const auto cells = LayoutCells(301, 3, 10, bounds); // cw = 100
    ASSERT_EQ(cells.size(), 5u);
    // Cells share edges: this one ends at x 100, and the second row below starts at y 110, where
    // the first row ends.
    EXPECT_EQ(cells[0], (TCellRect{0, 0, 100, 110}));
    EXPECT_EQ(cells[2], (TCellRect{200, 0, 300, 110}));
    EXPECT_EQ(cells[3], (TCellRect{0, 110, 100, 220}));
    const auto noBand = LayoutCells(301, 3, 0, bounds);
    // Without a band the cells are plain 100 x 100 squares, so the fifth cell is the second one of
    // the second row.
    EXPECT_EQ(noBand[4], (TCellRect{100, 100, 200, 200}));
}

TEST(CellLayout, ColumnCountIsKeptBetweenOneAndTen) {
    // Zero columns is raised to one, so the single-column rule holds and the right edge is 300 -
    // 1.
    EXPECT_EQ(LayoutCells(300, 0, 0, {{0, 0, 1, 1}}).front().Right, 299); // as one column
    // Eleven columns are lowered to ten. The cell width is then 1101 / 10 = 110, and the eleventh
    // cell wraps to a second row that begins at its height, 110.
    const auto eleven = LayoutCells(1101, 11, 0, std::vector<TRRect>(11, TRRect{0, 0, 1, 1}));
    EXPECT_EQ(eleven[10].Top, 110); // ten to a row
}

// In all three cases Height is 501 for a view of 500. Only a cell whose bottom passes the view
// height turns on ScrollBar: 500 does not, 501 does.
TEST(CellLayout, TheExtentCoversTheCellsOrTheViewPlusOne) {
    const TCellExtent empty = CellExtent({}, 500);
    EXPECT_EQ(empty.Height, 501);
    EXPECT_FALSE(empty.ScrollBar);
    const TCellExtent fits = CellExtent({{0, 0, 100, 500}}, 500);
    EXPECT_EQ(fits.Height, 501);
    EXPECT_FALSE(fits.ScrollBar);
    const TCellExtent over = CellExtent({{0, 0, 100, 501}}, 500);
    EXPECT_EQ(over.Height, 501);
    EXPECT_TRUE(over.ScrollBar);
}

// At the limits the count stays and WidthChange is 0. Otherwise one column is added or removed,
// and the width changes by the rounded current cell width: 300 / 3 = 100 for the step up.
TEST(CellLayout, ColumnStepsStopAtOneAndTen) {
    EXPECT_EQ(StepColumns(1, -1, 300).Columns, 1);
    EXPECT_EQ(StepColumns(1, -1, 300).WidthChange, 0);
    EXPECT_EQ(StepColumns(10, 1, 300).Columns, 10);
    EXPECT_EQ(StepColumns(10, 1, 300).WidthChange, 0);
    EXPECT_EQ(StepColumns(3, 1, 300).Columns, 4);
    EXPECT_EQ(StepColumns(3, 1, 300).WidthChange, 100);
    // 302 / 4 = 75.5, which rounds to 76 under round-half-to-even, and the width shrinks by that
    // one cell.
    EXPECT_EQ(StepColumns(4, -1, 302).WidthChange, -76); // nearest(75.5) = 76, halves to even
}

// The comparisons are strict, so two rectangles that only share an edge do not count as
// overlapping. The test below relies on this for entries placed side by side on the grid.
bool Overlaps(const TRRect& a, const TRRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Shifts all four edges by the same point, applying an offset from PlaceEntries to an entry's own
// bounds.
TRRect Moved(const TRRect& r, TRPoint by) {
    return {r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y};
}

// Page sizes are in millimetres and entry bounds in tenths of a millimetre, so 2100 is exactly the
// 210 mm width of A4. One more tenth moves the choice to A3 (297 x 420). An empty list still gives
// A4, and an entry larger than A0 still gives A0.
TEST(PageLayout, TakesTheSmallestPageOnWhichEveryEntryFits) {
    struct Case {
        const char* name;
        std::vector<TRRect> rects;
        int width, height;
    };
    const Case cases[] = {
        {"nothing", {}, 210, 297},
        {"one small entry", {{500, 500, 700, 600}}, 210, 297},
        {"just as wide as A4", {{0, 0, 2100, 100}}, 210, 297},
        {"a little wider than A4", {{0, 0, 2101, 100}}, 297, 420},
        {"as large as A0", {{0, 0, 8410, 11890}}, 841, 1189},
        {"larger than A0", {{0, 0, 9000, 100}, {0, 0, 100, 100}}, 841, 1189},
    };
    for (const Case& c : cases) {
        const TEntryPlacement p = PlaceEntries(c.rects);
        EXPECT_EQ(p.Width, c.width) << c.name;
        EXPECT_EQ(p.Height, c.height) << c.name;
        // There is one offset per entry even when an entry fits on no page.
        EXPECT_EQ(p.Offsets.size(), c.rects.size()) << c.name;
    }
}

TEST(PageLayout, EntriesGoFirstFitInTenMillimetreStepsWithoutOverlap) {
    // 30 x 40 mm each: 7 x 7 = 49 fit on A4 portrait, the 50th needs A3.
    const std::vector<TRRect> rects(50, TRRect{-50, -50, 250, 350});
    // Each entry is 300 x 400 tenths. Seven across take 2100 of A4's 2100, and seven down take
    // 2800 of its 2970, so 49 fit and the fiftieth forces A3.
    const TEntryPlacement p = PlaceEntries(rects);
    EXPECT_EQ(p.Width, 297);
    ASSERT_EQ(p.Offsets.size(), rects.size());
    std::vector<TRRect> placed;
    for (size_t i = 0; i < rects.size(); ++i) placed.push_back(Moved(rects[i], p.Offsets[i]));
    // The first entry's own top-left corner is at (-50, -50), so landing at 0 means an offset of
    // (50, 50).
    EXPECT_FLOAT_EQ(placed[0].Left, 0);
    EXPECT_FLOAT_EQ(placed[0].Top, 0);
    // The second entry lies beside the first on the same row, directly after its 300-tenth width.
    EXPECT_FLOAT_EQ(placed[1].Left, 300);
    for (size_t i = 0; i < placed.size(); ++i) {
        // Every placed edge falls on a 100-tenth (10 mm) grid.
        EXPECT_EQ(std::fmod(placed[i].Left, 100.0f), 0) << i;
        EXPECT_EQ(std::fmod(placed[i].Top, 100.0f), 0) << i;
        // The page width and height are multiplied by 10 to compare millimetres with tenths.
        EXPECT_LE(placed[i].Right, p.Width * 10) << i;
        EXPECT_LE(placed[i].Bottom, p.Height * 10) << i;
        // Each placed entry is checked against every earlier one, so all pairs are covered once.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlaps(placed[i], placed[j])) << i << " " << j;
    }
}

TEST(PageLayout, AnEntryThatFitsNowhereGoesBelowTheOthersOnA0) {
    // The middle entry is 2000 mm wide, far beyond A0's 841 mm, so it fits on no page at all.
    const std::vector<TRRect> rects = {{0, 0, 1000, 1000}, {0, 0, 20000, 500}, {0, 0, 1000, 1000}};
    const TEntryPlacement p = PlaceEntries(rects);
    EXPECT_EQ(p.Width, 841);
    ASSERT_EQ(p.Offsets.size(), 3u);
    const TRRect huge = Moved(rects[1], p.Offsets[1]);
    EXPECT_FLOAT_EQ(huge.Left, 0);
    // The entry that fits nowhere is put at the left edge, just below the first entry's bottom at
    // 1000, rather than being left out.
    EXPECT_FLOAT_EQ(huge.Top, 1000); // below the first entry
    // The third entry still gets a place that does not overlap the huge one.
    EXPECT_FALSE(Overlaps(Moved(rects[2], p.Offsets[2]), huge));
}

} // namespace
} // namespace velto
