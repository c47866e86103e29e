// The table builder: rows per table and breaks at their limits, the blocks side by side in one
// group, and what a table is made of (texts, rules, shading, frame and shadow).
#include "model/gruppe.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text.h"
#include "tools/table_builder.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(TableBuilder, RowsPerTableAndBreaksNeverGoBelowTheirLimits) {
    EXPECT_EQ(RowsPerTable(false, 16, 210, 16), 16);
    EXPECT_EQ(RowsPerTable(true, 16, 210, 16), 125); // nearest(2100 / 16) - 6
    EXPECT_EQ(RowsPerTable(true, 16, 5, 96), 1);     // would be -5
    EXPECT_EQ(RowsPerTable(false, 0, 210, 16), 1);
    struct Case { int rows, per, breaks; } cases[] = {
        {40, 16, 2}, {32, 16, 1}, {33, 16, 2}, {16, 16, 0}, {0, 16, 0}, {5, 0, 4}, {5, -3, 4}};
    for (const Case& c : cases) EXPECT_EQ(BreakCount(c.rows, c.per), c.breaks) << c.rows << "/" << c.per;
}

int Count(const TElement& e, TElementKind kind) {
    int n = e.Kind == kind ? 1 : 0;
    if (const TElementList* members = e.Members())
        for (const TElementPtr& m : *members) n += Count(*m, kind);
    return n;
}

TEST(TableBuilder, BlocksStandSideBySideInOneGroup) {
    std::vector<QStringList> rows;
    for (int i = 1; i <= 40; ++i) rows.push_back({QStringLiteral("R%1").arg(i), "1k"});
    TTableStyle style;
    style.Frame = false;
    style.Lines = false;
    const TElementPtr table = BuildTableBlocks({"Identifier", "Value"}, rows, 16, style);
    ASSERT_EQ(table->Kind, kindGruppe);
    const TElementList& blocks = *table->Members();
    ASSERT_EQ(blocks.size(), 3u);
    double right = -1e9;
    for (const TElementPtr& block : blocks) {
        const TRRect b = block->GetBounds(TViewContext{});
        EXPECT_GE(b.Left, right - 0.5);
        right = b.Right;
    }
    // Every block has the header: 40 rows and 3 headers, two cells each, one rule per block.
    EXPECT_EQ(Count(*table, kindText), 2 * (40 + 3));
    EXPECT_EQ(Count(*table, kindPolyLine), 3);
    // When the rows fit, one table and no group around it.
    EXPECT_EQ(BuildTableBlocks({"a"}, {{"b"}}, 16, style)->Members()->size(), 3u); // 2 texts, rule
}

TEST(TableBuilder, FrameShadowShadingAndLinesAsAsked) {
    const std::vector<QStringList> rows{{"Page", "Name"}, {"1", "Main"}, {"2", ""}, {"3", "Motor"}};
    TTableStyle style;
    style.Frame = true;
    style.Shadow = true;
    style.Alternate = true;
    style.Lines = true;
    const TElementPtr table = BuildTable(rows, style);
    const TElementList& m = *table->Members();
    // Shadow, frame, one shaded row (the second data row), then the 7 non-empty texts.
    ASSERT_GE(m.size(), 3u);
    const auto* shadow = dynamic_cast<const TRechteck*>(m[0].get());
    const auto* frame = dynamic_cast<const TRechteck*>(m[1].get());
    const auto* shade = dynamic_cast<const TRechteck*>(m[2].get());
    ASSERT_TRUE(shadow && frame && shade);
    EXPECT_EQ(shadow->FillColor, 0u);
    EXPECT_TRUE(shadow->NoLine);
    EXPECT_EQ(frame->FillColor, kWhite);
    EXPECT_FALSE(frame->NoLine);
    EXPECT_EQ(shade->FillColor, 0xF4F4F4u);
    EXPECT_EQ(Count(*table, kindText), 7); // the empty cell is dropped
    EXPECT_EQ(Count(*table, kindPolyLine), 2); // header rule and one column line
    // The shaded row is the second data row: below the header, its empty line and one row.
    const TRRect shaded = shade->GetBounds(TViewContext{});
    EXPECT_NEAR(shaded.Top, 3 * 16, 1);
    style.Frame = false; // no frame: no shadow either
    EXPECT_EQ(Count(*BuildTable(rows, style), kindRechteck), 1);
    EXPECT_EQ(BuildTable({}, style), nullptr);
}

} // namespace
} // namespace velto
