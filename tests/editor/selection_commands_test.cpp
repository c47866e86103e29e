// Group, ungroup, colourise and fixing dimensions on the selection of a page.
#include "editing_fixtures.h"
#include "editor/selection_commands.h"
#include "editor/undo_history.h"
#include "model/bemassung.h"
#include "model/gruppe.h"

#include <functional>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::MakeLine;
using test::MakePage;
using test::PageContent;

// Appends a horizontal line from (0, y) to (100, y) to the page, sets its layer and selection, and
// returns the page-owned element so tests can compare positions by pointer.
TElement* AddLine(TPage& page, float y, bool selected, bool formSheet = false) {
    TElement* e = page.Append(MakeLine({{0, y}, {100, y}}));
    e->SetFormSheet(formSheet);
    // Only a form-sheet element asks the page to restore its form-sheet block; the form-sheet
    // grouping test below expects that block to stand first on the page.
    if (formSheet) page.RestoreFormSheetBlock();
    e->SetSelected(selected);
    return e;
}

// Of five lines only b (index 1) and d (index 3) are selected, so grouping leaves 5 - 2 + 1 = 4
// elements and the unselected lines keep their relative order.
TEST(GroupSelection, SelectedElementsMoveIntoOneGroupAtThePlaceOfTheLast) {
    auto page = MakePage();
    TElement* a = AddLine(*page, 0, false);
    TElement* b = AddLine(*page, 10, true);
    TElement* c = AddLine(*page, 20, false);
    TElement* d = AddLine(*page, 30, true);
    TElement* e = AddLine(*page, 40, false);
    int undoCalls = 0;
    // False means the form sheet is not being edited; the lambda only counts how often the command
    // asks for an undo record.
    TElement* group = GroupSelection(*page, false, [&] { ++undoCalls; });
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(undoCalls, 1);
    // a, c, group, e: the group stands where d (the last member) stood among the rest.
    ASSERT_EQ(page->ElementCount(), 4);
    EXPECT_EQ(page->ElementAt(0), a);
    EXPECT_EQ(page->ElementAt(1), c);
    EXPECT_EQ(page->ElementAt(2), group);
    EXPECT_EQ(page->ElementAt(3), e);
    EXPECT_EQ(group->Kind, kindGruppe);
    EXPECT_TRUE(group->Selected);
    // Members() is dereferenced as a list of owning pointers, so get() is compared with the
    // pointers taken before grouping.
    const auto& members = *group->Members();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].get(), b); // list order kept
    EXPECT_EQ(members[1].get(), d);
}

// Each command that changes the selection's elements takes one undo step before the change:
// undo gives back the page as it was, redo the changed one.
TEST(SelectionCommands, EachChangeIsOneUndoStepTakenBeforeIt) {
    using TCommand = std::function<bool(TPage&, const TRecordUndo&)>;
    const struct {
        const char* name;
        bool grouped; // the selection is grouped first
        TCommand run;
    } cases[] = {
        {"group", false,
         [](TPage& p, const TRecordUndo& u) { return GroupSelection(p, false, u) != nullptr; }},
        {"ungroup", true, [](TPage& p, const TRecordUndo& u) { return UngroupSelection(p, u) == 1; }},
        {"colour", false,
         [](TPage& p, const TRecordUndo& u) { return ColourSelection(p, 0x0000FF, u); }},
        {"fix dimensions", false,
         [](TPage& p, const TRecordUndo& u) { return FixSelectedDimensions(p, true, u); }},
    };
    // Each case starts from a fresh page of a selected line, an unselected line and a selected
    // dimension, so every command finds something of its kind to change.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = MakePage();
        AddLine(*page, 0, true);
        AddLine(*page, 10, false);
        auto dimension = std::make_unique<TBemassung>();
        dimension->DimPoint2 = {100, 0};
        // DimPoint2 is set directly, so the dimension is recalculated before it joins the page.
        dimension->RecalcDimension();
        page->Append(std::move(dimension))->SetSelected(true);
        // Ungrouping needs an existing group; the empty callback keeps this preparatory grouping
        // out of the history made next.
        if (c.grouped) {
            ASSERT_NE(GroupSelection(*page, false, {}), nullptr);
        }
        TUndoHistory history;
        const QByteArray before = PageContent(*page);
        // The callback stores the page in the history when the command asks for it; since that
        // happens before the change, the one recorded step holds the state captured as before.
        ASSERT_TRUE(c.run(*page, [&] { history.Record(*page); }));
        const QByteArray after = PageContent(*page);
        // Without a visible change the undo and redo comparisons below would pass trivially.
        EXPECT_NE(after, before);
        ASSERT_EQ(history.UndoCount(), 1);
        // Undo and Redo report through Done whether a step was there to apply.
        ASSERT_TRUE(history.Undo(*page).Done);
        EXPECT_EQ(PageContent(*page), before);
        ASSERT_TRUE(history.Redo(*page).Done);
        EXPECT_EQ(PageContent(*page), after);
    }
}

TEST(GroupSelection, ProtectedOtherLayerAndSingleElementsAreNotGrouped) {
    struct Case {
        const char* name;
        bool lockSecond;
        bool secondInFormSheet;
    };
    // The second selected line is excluded either by its lock or by lying in the form sheet while
    // the form sheet is not being edited.
    for (const Case& c : {Case{"locked", true, false}, Case{"other layer", false, true}}) {
        SCOPED_TRACE(c.name);
        auto page = MakePage();
        AddLine(*page, 0, true);
        TElement* second = AddLine(*page, 10, true, c.secondInFormSheet);
        second->Locked = c.lockSecond;
        int undoCalls = 0;
        // Only one element qualifies: a group of one is dissolved at once, nothing changes.
        EXPECT_EQ(GroupSelection(*page, false, [&] { ++undoCalls; }), nullptr);
        // The undo request still comes once, even though the page ends up as it was.
        EXPECT_EQ(undoCalls, 1);
        EXPECT_EQ(page->ElementCount(), 2);
        for (const TElementPtr& e : page->Elements())
            EXPECT_NE(e->Kind, kindGruppe);
    }
}

// With form-sheet editing on, only the two form-sheet lines are grouped: 3 elements become 2 and
// the selected normal line stays outside the group.
TEST(GroupSelection, FormSheetEditingGroupsTheFormSheetElementsIntoThatLayer) {
    auto page = MakePage();
    AddLine(*page, 0, true, true);
    AddLine(*page, 10, true, true);
    TElement* normal = AddLine(*page, 20, true);
    TElement* group = GroupSelection(*page, true, {});
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->FormSheet);
    EXPECT_EQ(page->ElementCount(), 2);
    EXPECT_EQ(page->ElementAt(0), group); // the form-sheet block stays first
    EXPECT_EQ(page->ElementAt(1), normal);
}

// The two selected lines at indices 1 and 2 are grouped first, giving first, group, last; the
// unselected group is appended after that.
TEST(UngroupSelection, GroupsAreReplacedInPlaceBySelectedMembers) {
    auto page = MakePage();
    TElement* first = AddLine(*page, 0, false);
    AddLine(*page, 10, true);
    AddLine(*page, 20, true);
    TElement* last = AddLine(*page, 30, false);
    TElement* group = GroupSelection(*page, false, {});
    ASSERT_NE(group, nullptr);
    // A second, unselected group stays as it is.
    auto other = std::make_unique<TGruppe>();
    other->Add(MakeLine({{0, 50}, {10, 50}}));
    TElement* keep = page->Append(std::move(other));
    int undoCalls = 0;
    EXPECT_EQ(UngroupSelection(*page, [&] { ++undoCalls; }), 1);
    EXPECT_EQ(undoCalls, 1);
    // Dissolving the one selected group puts its two members back where it stood: first, two
    // lines, last, keep.
    ASSERT_EQ(page->ElementCount(), 5);
    EXPECT_EQ(page->ElementAt(0), first);
    EXPECT_EQ(page->ElementAt(3), last);
    EXPECT_EQ(page->ElementAt(4), keep);
    // The members come back as plain lines and stay selected.
    for (int i : {1, 2}) {
        EXPECT_EQ(page->ElementAt(i)->Kind, kindPolyLine);
        EXPECT_TRUE(page->ElementAt(i)->Selected);
    }
}

// The group itself is selected but not its member, yet the member takes the colour; the unselected
// line keeps its colour of 0.
TEST(ColourSelection, SelectedElementsAndGroupMembersTakeTheColourOnce) {
    auto page = MakePage();
    TElement* chosen = AddLine(*page, 0, true);
    TElement* other = AddLine(*page, 10, false);
    auto group = std::make_unique<TGruppe>();
    group->Add(MakeLine({{0, 50}, {10, 50}}));
    TElement* g = page->Append(std::move(group));
    g->SetSelected(true);
    int undoCalls = 0;
    EXPECT_TRUE(ColourSelection(*page, 0x0000FF, [&] { ++undoCalls; }));
    EXPECT_EQ(undoCalls, 1);
    EXPECT_EQ(chosen->LineColor, 0x0000FF);
    EXPECT_EQ((*g->Members())[0]->LineColor, 0x0000FF);
    EXPECT_EQ(other->LineColor, 0);
}

// The dimension measures from (0, 0) to (100, 0); its text is captured while it still follows the
// points, when only fixing is offered.
TEST(FixSelectedDimensions, FixKeepsTheShownValueAndUnfixFollowsThePointsAgain) {
    auto page = MakePage();
    auto* dim = static_cast<TBemassung*>(page->Append(TBemassung::NewForTool(0, {0, 0})));
    dim->DimPoint2 = {100, 0};
    dim->RecalcDimension();
    dim->SetSelected(true);
    const QString shown = dim->MeasureString();
    EXPECT_TRUE(SelectedDimensionsState(*page).CanFix);
    EXPECT_FALSE(SelectedDimensionsState(*page).CanUnfix);

    int undoCalls = 0;
    // Fixing turns off automatic measuring and stores the currently shown text as the fixed text.
    EXPECT_TRUE(FixSelectedDimensions(*page, true, [&] { ++undoCalls; }));
    EXPECT_FALSE(dim->AutoMeasure);
    EXPECT_EQ(dim->FixedText, shown);
    // Fixing again changes nothing and records nothing.
    EXPECT_FALSE(FixSelectedDimensions(*page, true, [&] { ++undoCalls; }));
    EXPECT_EQ(undoCalls, 1);
    EXPECT_TRUE(SelectedDimensionsState(*page).CanUnfix);

    // After the second point moves to 200 and the dimension is recalculated, the fixed text is
    // still what is shown.
    dim->DimPoint2 = {200, 0};
    dim->RecalcDimension();
    EXPECT_EQ(dim->MeasureString(), shown); // fixed
    // Unfixing turns automatic measuring back on, so the text follows the new length again.
    EXPECT_TRUE(FixSelectedDimensions(*page, false, [&] { ++undoCalls; }));
    EXPECT_TRUE(dim->AutoMeasure);
    EXPECT_NE(dim->MeasureString(), shown);
}

} // namespace
} // namespace velto
