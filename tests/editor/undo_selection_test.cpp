// Undo steps that keep the selection (the properties panel's steps): undoing and redoing them
// selects the same elements again, inside groups too; ordinary steps select nothing.
#include "document/page.h"
#include "editor/undo_history.h"
#include "model/gruppe.h"
#include "model/rechteck.h"

#include <gtest/gtest.h>

using namespace velto;

namespace {

TElement* AddRect(TPage& page, float left) {
    return page.Append(std::make_unique<TRechteck>(TRRect{left, 0, left + 100, 50}));
}

// A page of a rectangle, a group of two rectangles, and another rectangle.
struct TFixture {
    TPage page;
    TFixture() {
        AddRect(page, 0);
        auto group = std::make_unique<TGruppe>();
        group->Add(std::make_unique<TRechteck>(TRRect{200, 0, 300, 50}));
        group->Add(std::make_unique<TRechteck>(TRRect{400, 0, 500, 50}));
        page.Append(std::move(group));
        AddRect(page, 600);
    }
    TElement* Member(int i) const { return (*page.ElementAt(1)->Members())[size_t(i)].get(); }
    // Which of the four rectangles are selected (the two members in the middle).
    std::vector<bool> Selected() const {
        return {page.ElementAt(0)->Selected, Member(0)->Selected, Member(1)->Selected,
                page.ElementAt(2)->Selected};
    }
};

} // namespace

TEST(UndoSelectionTest, KeptSelectionComesBackWithUndoAndRedo) {
    TFixture f;
    f.page.ElementAt(2)->SetSelected(true);
    f.Member(1)->SetSelected(true);
    TUndoHistory history;
    history.RecordKeepingSelection(f.page);
    f.page.ElementAt(2)->LineWidth = 9;

    ASSERT_TRUE(history.Undo(f.page).Done);
    EXPECT_EQ(f.page.ElementAt(2)->LineWidth, 2);
    EXPECT_EQ(f.Selected(), (std::vector<bool>{false, false, true, true}));

    // The redo step keeps the selection of the page as it was before the undo.
    for (TElement* e : f.page.SelectedElements())
        e->SetSelected(false);
    ASSERT_TRUE(history.Redo(f.page).Done);
    EXPECT_EQ(f.page.ElementAt(2)->LineWidth, 9);
    EXPECT_EQ(f.Selected(), (std::vector<bool>{false, false, true, true}));
}

TEST(UndoSelectionTest, OrdinaryStepsAndSelectedGroupsKeepTheirOwnRules) {
    TFixture f;
    f.page.ElementAt(1)->SetSelected(true); // the group: its members follow it
    TUndoHistory history;
    history.Record(f.page);
    history.RecordKeepingSelection(f.page);

    ASSERT_TRUE(history.Undo(f.page).Done);
    EXPECT_TRUE(f.page.ElementAt(1)->Selected);
    EXPECT_EQ(f.Selected(), (std::vector<bool>{false, true, true, false}));
    // The older, ordinary step brings its elements back unselected.
    ASSERT_TRUE(history.Undo(f.page).Done);
    EXPECT_EQ(f.Selected(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(f.page.ElementAt(1)->Selected);
}
