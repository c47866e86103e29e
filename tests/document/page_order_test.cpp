// Page rules without windows: display names, insert positions, the sort list's block moves, the
// moves into a chosen order and applying edited page properties.
#include "document/page_order.h"

#include <gtest/gtest.h>

using namespace velto;

namespace {

// Display names with numbers are one-based and run through the resolver; without numbers the raw
// name is shown. A reserve page shows only its one-based number in brackets, whether numbers are
// asked for or not.
TEST(PageOrder, DisplayNamesShowNumbersAndReservePages) {
    TPage page(QStringLiteral("Motor <Plant>"));
    const TTextResolver resolve = [](const QString& text) {
        return QString(text).replace(QStringLiteral("<Plant>"), QStringLiteral("Hall 3"));
    };
    EXPECT_EQ(PageDisplayName(page, 1, true, resolve), QStringLiteral("2: Motor Hall 3"));
    EXPECT_EQ(PageDisplayName(page, 1, false), QStringLiteral("Motor <Plant>"));
    // Tab captions pad the name with two spaces on each side.
    EXPECT_EQ(PageTabCaption(page, 0, false), QStringLiteral("  Motor <Plant>  "));
    page.Reserve = true;
    EXPECT_EQ(PageDisplayName(page, 4, true, resolve), QStringLiteral("(5)"));
    EXPECT_EQ(PageDisplayName(page, 4, false), QStringLiteral("(5)"));
}

// Page numbers are one-based: Before page 3 is index 2, After page 3 is index 3, First is 0 and
// Last is the page count.
TEST(PageOrder, InsertTargets) {
    struct Case {
        TInsertPosition position;
        int number, count, expected;
    } cases[] = {
        {TInsertPosition::First, 3, 5, 0},
        {TInsertPosition::Last, 3, 5, 5},
        {TInsertPosition::Before, 1, 5, 0},
        {TInsertPosition::Before, 3, 5, 2},
        {TInsertPosition::After, 3, 5, 3},
        {TInsertPosition::After, 5, 5, 5},
        // Page numbers outside the document are taken to its first or last page.
        {TInsertPosition::After, 9, 5, 5},
        {TInsertPosition::Before, 0, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsertTargetIndex(c.position, c.number, c.count), c.expected)
            << int(c.position) << " " << c.number;
}

// Builds a sort list of pages 0 to count-1, marking the pages given in selected.
std::vector<TSortEntry> entries(const std::vector<int>& selected, int count) {
    std::vector<TSortEntry> list;
    for (int i = 0; i < count; ++i)
        list.push_back({i, std::find(selected.begin(), selected.end(), i) != selected.end()});
    return list;
}

std::vector<int> pagesOf(const std::vector<TSortEntry>& list) {
    std::vector<int> pages;
    for (const TSortEntry& e : list)
        pages.push_back(e.Page);
    return pages;
}

// The whole selection moves by the offset or not at all; tracing the first case, pages 1 and 2
// moved down by 2 leave 0, 3 and 4 before them and 5 after.
TEST(PageOrder, SelectedEntriesMoveAsABlock) {
    struct Case {
        std::vector<int> selected;
        int offset;
        std::vector<int> expected;
        bool moved;
    } cases[] = {
        {{1, 2}, 2, {0, 3, 4, 1, 2, 5}, true},   // down: the lower entry goes first
        {{3, 4}, -3, {3, 4, 0, 1, 2, 5}, true},  // up: the upper entry goes first
        {{1, 3}, -1, {1, 0, 3, 2, 4, 5}, true},  // a gap stays a gap
        {{0, 2}, -1, {0, 1, 2, 3, 4, 5}, false}, // the first entry would leave: nothing moves
        {{2, 5}, 1, {0, 1, 2, 3, 4, 5}, false},  // the last entry would leave: nothing moves
        {{}, 2, {0, 1, 2, 3, 4, 5}, false},
    };
    for (const Case& c : cases) {
        auto list = entries(c.selected, 6);
        EXPECT_EQ(MoveSelectedEntries(list, c.offset), c.moved);
        EXPECT_EQ(pagesOf(list), c.expected);
        for (const TSortEntry& e : list) // the selection travels with its entries
            EXPECT_EQ(e.Selected, std::count(c.selected.begin(), c.selected.end(), e.Page) == 1);
    }
}

TEST(PageOrder, MovesBringPagesIntoTheChosenOrder) {
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 2, 3, 0}, {2, 0, 3, 1}, {0}};
    for (const auto& order : orders) {
        std::vector<int> pages(order.size());
        for (size_t i = 0; i < pages.size(); ++i)
            pages[i] = int(i);
        // The moves are replayed as erase-then-insert, so each pair's target index counts after
        // the page has been taken out.
        for (const auto& [from, to] : MovesForOrder(order)) {
            const int page = pages[size_t(from)];
            pages.erase(pages.begin() + from);
            pages.insert(pages.begin() + to, page);
        }
        EXPECT_EQ(pages, order);
    }
    // A list that is not a permutation of 0 to n-1 gives no moves; in {0, 5} the 5 is out of range
    // for two pages.
    EXPECT_TRUE(MovesForOrder({0, 0, 1}).empty()); // no permutation: nothing is moved
    EXPECT_TRUE(MovesForOrder({0, 5}).empty());
}

TEST(PageOrder, PageSidesAreClamped) {
    TPage page;
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{30, 210, 50, 210}, {297, 5000, 297, 1200}, {-4, 0, 50, 50}, {420, 297, 420, 297}};
    for (const Case& c : cases) {
        TPageProperties values = PagePropertiesOf(page);
        values.Width = c.width;
        values.Height = c.height;
        ApplyPageProperties(page, values);
        EXPECT_EQ(page.PageWidth, c.expectedWidth) << c.width;
        EXPECT_EQ(page.PageHeight, c.expectedHeight) << c.height;
    }
}

TEST(PageOrder, PropertiesReportWhatChanged) {
    TPage page(QStringLiteral("Power"));
    TPageProperties values = PagePropertiesOf(page);
    EXPECT_FALSE(ApplyPageProperties(page, values).Any());

    values.Name = QStringLiteral("Control");
    values.Memo = QStringLiteral("Cabinet 2");
    // A comma is accepted as the decimal sign: 2,5 reads as 2.5.
    values.ScaleText = QStringLiteral("2,5");
    // Unit index 2 stands for metres, as the check below shows.
    values.UnitIndex = 2;
    values.Reserve = true;
    TPagePropertyChanges changes = ApplyPageProperties(page, values);
    EXPECT_TRUE(changes.Name && changes.Scale && changes.Reserve);
    EXPECT_FALSE(changes.Size || changes.ZoneGrid);
    EXPECT_EQ(page.PageName, QStringLiteral("Control"));
    EXPECT_EQ(page.Memo, QStringLiteral("Cabinet 2"));
    EXPECT_DOUBLE_EQ(page.ScaleFactor, 2.5);
    EXPECT_EQ(page.LengthUnit, kUnitMetre);

    // Text that is no number keeps the scale and ends the application before the zone grid.
    values.ScaleText = QStringLiteral("abc");
    values.Columns = 20;
    changes = ApplyPageProperties(page, values);
    EXPECT_FALSE(changes.ScaleRead);
    EXPECT_DOUBLE_EQ(page.ScaleFactor, 2.5);
    // 10 is the count from before this call; the 20 asked for was never applied.
    EXPECT_EQ(page.ZoneGrid.ColumnCount, 10);

    values.ScaleText = QStringLiteral("0");
    values.ZoneX = 12.5;
    values.Rows = 0;
    values.ZoneGridShown = true;
    changes = ApplyPageProperties(page, values);
    EXPECT_TRUE(changes.ZoneGrid);
    // A scale of 0 is stored as 0.1, and 0 rows become 1.
    EXPECT_DOUBLE_EQ(page.ScaleFactor, 0.1);
    EXPECT_EQ(page.ZoneGrid.ColumnCount, 20);
    EXPECT_EQ(page.ZoneGrid.RowCount, 1);
    // The zone offset is stored ten times larger: 12.5 becomes 125.
    EXPECT_FLOAT_EQ(page.ZoneGrid.XOffset, 125);
    EXPECT_TRUE(page.ZoneGridShown);
}

// The automatic grid leaves a border of 10 on each side and stores lengths ten times larger: for
// this page, (297 - 20) x 10 = 2770 and (210 - 20) x 10 = 1900, with offsets of 100; the column
// and row counts come from the inner sides divided by 23.
TEST(PageOrder, AutoZoneGridFitsThePage) {
    const TZoneGrid a4 = AutoZoneGrid(297, 210);
    EXPECT_FLOAT_EQ(a4.ZoneWidth, 2770);
    EXPECT_FLOAT_EQ(a4.ZoneHeight, 1900);
    EXPECT_FLOAT_EQ(a4.XOffset, 100);
    EXPECT_FLOAT_EQ(a4.YOffset, 100);
    EXPECT_EQ(a4.ColumnCount, 12); // 277 / 23 = 12.04
    EXPECT_EQ(a4.RowCount, 8);     // 190 / 23 = 8.26
    EXPECT_EQ(a4.FirstColumn, 1);
    EXPECT_EQ(a4.FirstRow, 1);
    const TZoneGrid a3 = AutoZoneGrid(420, 297);
    EXPECT_EQ(a3.ColumnCount, 17); // 400 / 23 = 17.39
    EXPECT_EQ(a3.RowCount, 12);    // 277 / 23 = 12.04
}

TEST(PageOrder, UnitIndexes) {
    const int32_t units[] = {kUnitMillimetre, kUnitCentimetre, kUnitMetre, kUnitKilometre};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(LengthUnitOfIndex(i), units[i]);
        EXPECT_EQ(IndexOfLengthUnit(units[i]), i);
    }
    // An index out of range falls back to millimetres, and an unknown unit to index 0.
    EXPECT_EQ(LengthUnitOfIndex(7), kUnitMillimetre);
    EXPECT_EQ(IndexOfLengthUnit(100), 0);
}

} // namespace
