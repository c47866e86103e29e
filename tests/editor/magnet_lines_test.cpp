// Magnet lines: adding, catching, dragging (also from a ruler) and deleting.
#include "base/translation_table.h"
#include "editing_fixtures.h"
#include "editor/magnet_lines.h"
#include "editor/snapping.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::MakePage;
using test::UnitView;

// A view rectangle of {200, 300, 900, 800} puts the new vertical line at 200 + 50 = 250 and the
// horizontal one at 300 + 50 = 350. Only the first call has an undo callback, so the count of 1
// also shows that an empty callback is accepted.
TEST(MagnetLines, NewLinesLieFiftyUnitsIntoTheView) {
    auto page = MakePage();
    int undoCalls = 0;
    const TMagnetLineRef v = AddMagnetLine(*page, TMagnetOrientation::Vertical,
                                           {200, 300, 900, 800}, [&] { ++undoCalls; });
    const TMagnetLineRef h =
        AddMagnetLine(*page, TMagnetOrientation::Horizontal, {200, 300, 900, 800}, {});
    EXPECT_EQ(page->MagnetLinesV, (std::vector<float>{250}));
    EXPECT_EQ(page->MagnetLinesH, (std::vector<float>{350}));
    // The first vertical line on an empty page gets index 0 in MagnetLinesV.
    EXPECT_EQ(v, (TMagnetLineRef{TMagnetOrientation::Vertical, 0}));
    EXPECT_EQ(h.Orientation, TMagnetOrientation::Horizontal);
    EXPECT_EQ(undoCalls, 1);
}

TEST(MagnetLines, CaughtWithinFivePixelsUnlessHiddenOrFixed) {
    auto page = MakePage();
    page->MagnetLinesV = {500};
    page->MagnetLinesH = {300};
    const auto view = UnitView().View;
    // The vertical line at 500 is caught 5 pixels away at 505 but not 6 away at 506. The
    // horizontal line at 300 is caught 4 pixels away at 296.
    EXPECT_EQ(MagnetLineAt(*page, view, {505, 0}, {})->Orientation, TMagnetOrientation::Vertical);
    EXPECT_FALSE(MagnetLineAt(*page, view, {506, 0}, {}));
    EXPECT_EQ(MagnetLineAt(*page, view, {0, 296}, {})->Orientation, TMagnetOrientation::Horizontal);
    // Setting either flag of the last argument stops the lookup from finding a line that the same
    // pointer catches when both are off.
    EXPECT_FALSE(MagnetLineAt(*page, view, {505, 0}, {true, false}));
    EXPECT_FALSE(MagnetLineAt(*page, view, {505, 0}, {false, true}));
}

TEST(MagnetLineDrag, FollowsThePointerOnTheGridAndLeavesThePageToBeRemoved) {
    auto page = MakePage(); // 2970 x 2100 units
    page->MagnetLinesV = {500, 800};
    const TGrid grid = TGrid::Of(*page);
    std::vector<float> seenByUndo;
    const TRecordUndo undo = [&] { seenByUndo = page->MagnetLinesV; };

    TMagnetLineDrag drag(*page, {TMagnetOrientation::Vertical, 0}, {500, 40});
    // With grid snap on, the pointer at 603 gives 600.
    EXPECT_EQ(drag.Update({603, 90}, 1.0, grid, true), 600);
    EXPECT_EQ(page->MagnetLinesV[0], 600); // shown at its new place while dragging
    EXPECT_TRUE(drag.Finish(undo));
    // The undo callback sees {500, 800}, not the 600 the page showed during the drag. Finish
    // therefore records the state from before the drag and then commits the new value.
    EXPECT_EQ(seenByUndo, (std::vector<float>{500, 800}));
    EXPECT_EQ(page->MagnetLinesV, (std::vector<float>{600, 800}));

    // Without grid snap the line follows the pointer in whole units, halves rounded to even.
    TMagnetLineDrag fine(*page, {TMagnetOrientation::Vertical, 1}, {800, 40});
    // The offset is 5 pixels from the press at 800. At a factor of 2.0 that is 2.5 units, and 2.5
    // rounded to even gives 2.
    EXPECT_EQ(fine.Update({805, 40}, 2.0, grid, false), 802); // 2.5 units
    EXPECT_EQ(fine.Update({807, 40}, 2.0, grid, false), 804); // 3.5 units
    fine.Cancel();
    EXPECT_EQ(page->MagnetLinesV, (std::vector<float>{600, 800}));

    TMagnetLineDrag out(*page, {TMagnetOrientation::Vertical, 1}, {800, 40});
    // A pointer at -10 lies left of the page.
    out.Update({-10, 40}, 1.0, grid, true);
    // Finish returns false when the line ends off the page, and the line is removed from
    // MagnetLinesV.
    EXPECT_FALSE(out.Finish(undo));
    EXPECT_EQ(page->MagnetLinesV, (std::vector<float>{600}));

    TMagnetLineDrag edge(*page, {TMagnetOrientation::Vertical, 0}, {600, 40});
    // 2970 is exactly the page width. A line dropped on the right edge counts as outside.
    edge.Update({2970, 40}, 1.0, grid, true);
    EXPECT_FALSE(edge.Finish({}));
    EXPECT_TRUE(page->MagnetLinesV.empty());
}

TEST(MagnetLineDrag, FromARulerAndDroppedOutsideIsDiscarded) {
    auto page = MakePage();
    const TGrid grid = TGrid::Of(*page);
    // FromRuler adds the new line to the page at once, at the pointer snapped to the grid: 203
    // becomes 200.
    TMagnetLineDrag drag = TMagnetLineDrag::FromRuler(*page, TMagnetOrientation::Horizontal,
                                                      UnitView().View, {100, 203}, grid, true);
    EXPECT_EQ(page->MagnetLinesH, (std::vector<float>{200}));
    drag.Update({100, 250}, 1.0, grid, true);
    // Cancelling a drag that came from a ruler removes the line it added.
    drag.Cancel();
    EXPECT_TRUE(page->MagnetLinesH.empty());

    // The sentinel -1 proves that the callback ran. Its empty result shows that the undo state was
    // taken without the line added by the ruler.
    std::vector<float> seenByUndo{-1};
    TMagnetLineDrag kept = TMagnetLineDrag::FromRuler(*page, TMagnetOrientation::Horizontal,
                                                      UnitView().View, {100, 203}, grid, true);
    EXPECT_TRUE(kept.Finish([&] { seenByUndo = page->MagnetLinesH; }));
    EXPECT_TRUE(seenByUndo.empty());
    EXPECT_EQ(page->MagnetLinesH, (std::vector<float>{200}));
}

TEST(MagnetLines, DeleteRemovesTheHighlightedLines) {
    auto page = MakePage();
    page->MagnetLinesV = {100, 200, 300};
    TMagnetLineMarks marks;
    marks.SetHighlighted({TMagnetOrientation::Vertical, 0}, true);
    marks.SetHighlighted({TMagnetOrientation::Vertical, 2}, true);
    int undoCalls = 0;
    // Highlighted indices 0 and 2 are removed, so the count 2 is returned and only 200 is left.
    // Undo is recorded once for the whole deletion.
    EXPECT_EQ(DeleteHighlightedMagnetLines(*page, marks, [&] { ++undoCalls; }), 2);
    EXPECT_EQ(page->MagnetLinesV, (std::vector<float>{200}));
    EXPECT_FALSE(marks.Any());
    EXPECT_EQ(undoCalls, 1);
    // With no marks left, nothing is deleted, 0 is returned and no undo is recorded.
    EXPECT_EQ(DeleteHighlightedMagnetLines(*page, marks, [&] { ++undoCalls; }), 0);
    EXPECT_EQ(undoCalls, 1);
}

TEST(MagnetLines, LockedMessageJoinsTwoMessages) {
    // The message is text 5211, a newline, then text 5212.
    EXPECT_EQ(MagnetLinesLockedMessage(), GetText(5211) + "\n" + GetText(5212));
}

} // namespace
} // namespace velto
