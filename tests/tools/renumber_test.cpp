// Renumbering: the geometric orders, the skipped identifiers of fixed components, numbering on
// over pages, the prefix filter, components outside the page, and the largest number.
#include "tools/renumber.h"
#include "tools/tools_fixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace velto {
namespace {

using test::TToolsDrawing;

// Positions are given in millimetres and scaled by 10 for the fixture. The component is made
// auto-numbered, with the bare prefix as identifier and number 0, so that RenumberPage assigns its
// number.
TBauteil* Auto(TToolsDrawing& d, int page, const QString& prefix, float xMm, float yMm = 50) {
    TBauteil* c = d.Component(page, prefix + "0", false, {}, {xMm * 10, yMm * 10});
    c->AutoNumber = true;
    c->SetIdentifier(prefix);
    c->SetNumber(0);
    return c;
}

// The identifiers come back in the order the components were created, so each expected list maps
// position for position onto the parts vector.
QStringList Ids(const std::vector<TBauteil*>& parts) {
    QStringList ids;
    for (const TBauteil* c : parts) ids << c->DisplayedIdentifier();
    return ids;
}

// Rows numbers the y=50 row by x (10, 20, 30 give R1, R2, R3) before the lower one (R4). Columns
// goes by x alone (10, 20, 25, 30), so the component at 30 becomes R4. None keeps the creation
// order.
TEST(Renumber, OrdersByListColumnsOrRows) {
    struct Case {
        TRenumberOrder order;
        QStringList expected;
    } cases[] = {{TRenumberOrder::Rows, {"R3", "R1", "R2", "R4"}},
                 {TRenumberOrder::Columns, {"R4", "R1", "R2", "R3"}},
                 {TRenumberOrder::None, {"R1", "R2", "R3", "R4"}}};
    for (const Case& c : cases) {
        TToolsDrawing d;
        // Three in a row at 30, 10 and 20 mm, one below them at 25 mm.
        std::vector<TBauteil*> parts{Auto(d, 0, "R", 30), Auto(d, 0, "R", 10), Auto(d, 0, "R", 20),
                                     Auto(d, 0, "R", 25, 120)};
        TRenumberRun run;
        TRenumberOptions options;
        options.Order = c.order;
        // The return value is how many components were renumbered.
        EXPECT_EQ(RenumberPage(d.Doc.Page(0), run, options), 4);
        EXPECT_EQ(Ids(parts), c.expected) << int(c.order);
    }
}

TEST(Renumber, SkipsFixedIdentifiersOnlyOfComponentsWithoutParent) {
    TToolsDrawing d;
    std::vector<TBauteil*> parts{Auto(d, 0, "R", 10), Auto(d, 0, "R", 20), Auto(d, 0, "R", 30)};
    // A fixed R2 whose parent is unset takes number 2 out of use, but the child R3 does not block
    // 3, so the three auto components get 1, 3 and 4.
    d.Component(0, "R2");                                     // fixed: skipped
    TBauteil* parent = d.Component(0, "K1", true);
    d.Component(0, "R3")->SetParent(parent);                  // a child: not skipped
    TRenumberRun run;
    RenumberPage(d.Doc.Page(0), run, {});
    EXPECT_EQ(Ids(parts), QStringList({"R1", "R3", "R4"}));
    // run.Next holds the next free number for each prefix: 5 after 4 was used.
    EXPECT_EQ(run.Next.value("R"), 5);
}

TEST(Renumber, ContinuesOverPagesPerPrefixAndHonoursTheFilter) {
    TToolsDrawing d(2);
    std::vector<TBauteil*> parts{Auto(d, 0, "R", 10), Auto(d, 0, "C", 20), Auto(d, 1, "R", 10),
                                 Auto(d, 1, "C", 20)};
    TRenumberRun run;
    TRenumberOptions options;
    options.Start = 5;
    // One run is shared by both pages, so each prefix continues from page to page: R and C both
    // start at 5 on page 0 and get 6 on page 1.
    RenumberPage(d.Doc.Page(0), run, options);
    RenumberPage(d.Doc.Page(1), run, options);
    EXPECT_EQ(Ids(parts), QStringList({"R5", "C5", "R6", "C6"}));

    // A fresh run with prefix C renumbers only the C component on page 0. R5 and R6 stay as they
    // are, and C6 stays because page 1 is not processed.
    TRenumberRun filtered;
    options.Prefix = "C";
    options.Start = 1;
    EXPECT_EQ(RenumberPage(d.Doc.Page(0), filtered, options), 1);
    EXPECT_EQ(Ids(parts), QStringList({"R5", "C1", "R6", "C6"}));
}

TEST(Renumber, LeavesComponentsOutsideThePageAndStopsAtTheLargestNumber) {
    TToolsDrawing d;
    // At x = -50 mm the component lies outside the page, so RenumberPage leaves its number 7 as it
    // is.
    TBauteil* outside = Auto(d, 0, "R", -50);
    TBauteil* inside = Auto(d, 0, "R", 10);
    outside->SetNumber(7);
    TRenumberRun run;
    // The counter starts at the int32 maximum while a fixed component already holds that number.
    // The assertions below expect the inside component to receive the maximum anyway and Next to
    // stay there instead of overflowing.
    run.Next.insert("R", std::numeric_limits<int32_t>::max());
    d.Component(0, QStringLiteral("R%1").arg(std::numeric_limits<int32_t>::max()));
    RenumberPage(d.Doc.Page(0), run, {});
    EXPECT_EQ(outside->Number, 7);
    EXPECT_EQ(inside->Number, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(run.Next.value("R"), std::numeric_limits<int32_t>::max());
}

} // namespace
} // namespace velto
