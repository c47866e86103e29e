/*
 * Checks the page and variable bookkeeping of TDocument. A fresh document holds one page with its
 * defaults. The current page index is clamped into the page range and follows its page through
 * inserts, moves and removals, and the page count never drops below one. Loaded user variables
 * merge by name without regard to case, and the conflict callback is called only when an existing
 * value differs.
 */
#include "document/document.h"

#include <gtest/gtest.h>

using namespace velto;

TEST(DocumentTest, CreatedWithOnePageAndDefaults) {
    const TDocument doc("Neues Blatt");
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.Page(0).PageName, "Neues Blatt");
    EXPECT_EQ(doc.CurrentPageIndex(), 0);
    EXPECT_TRUE(doc.PageNumbersOnTabs);
    EXPECT_FALSE(doc.ComponentPageNumbers);
    EXPECT_TRUE(doc.UserVariables.empty());
}

TEST(DocumentTest, CurrentPageIsClamped) {
    TDocument doc;
    doc.AddPage();
    doc.AddPage();
    // With three pages the valid indices are 0 to 2: -3 clamps up to 0, while both 3 and 99 clamp
    // down to the last index, 2.
    for (const auto& [index, expected] :
         {std::pair{-3, 0}, std::pair{1, 1}, std::pair{3, 2}, std::pair{99, 2}}) {
        doc.SetCurrentPageIndex(index);
        EXPECT_EQ(doc.CurrentPageIndex(), expected) << index;
    }
}

TEST(DocumentTest, PagesAreNeverFewerThanOneAndTheCurrentPageFollows) {
    TDocument doc;
    TPage& second = doc.AddPage();
    TPage& third = doc.AddPage();
    doc.SetCurrentPageIndex(2);
    doc.InsertPage(0);
    EXPECT_EQ(&doc.CurrentPage(), &third); // still the same page after an insert before it
    doc.MovePage(3, 0);
    EXPECT_EQ(&doc.CurrentPage(), &third);
    EXPECT_EQ(doc.IndexOfPage(&second), 3);
    // After the move, index 0 holds the current page itself. Removing it leaves the index at 0,
    // which now names the page that moved up.
    doc.RemovePage(0);
    EXPECT_EQ(doc.PageCount(), 3);
    EXPECT_EQ(doc.CurrentPageIndex(), 0);
    while (doc.PageCount() > 1)
        doc.RemovePage(0);
    TPage* last = &doc.Page(0);
    // TakePage hands ownership of the page to the caller, so the returned pointer must be the very
    // object that sat at index 0.
    const TPagePtr taken = doc.TakePage(0);
    EXPECT_EQ(taken.get(), last);
    EXPECT_EQ(doc.PageCount(), 1); // a new empty page took its place
    EXPECT_NE(&doc.Page(0), last);
    // Replacing the pages with an empty list also leaves a single page behind.
    doc.ReplacePages({});
    EXPECT_EQ(doc.PageCount(), 1);
}

TEST(DocumentTest, LoadedVariablesMergeAskingOnlyAboutConflicts) {
    TDocument doc;
    doc.UserVariables = {{"Kunde", "Alt"}, {"Ort", "Bonn"}};
    int questions = 0;
    auto answer = [&](bool replace) {
        return [&questions, replace](const QString& name, const QString& oldValue,
                                     const QString& newValue) {
            ++questions;
            EXPECT_EQ(name, "Kunde");
            EXPECT_EQ(oldValue, "Alt");
            EXPECT_EQ(newValue, "Neu");
            return replace;
        };
    };
    // Names match without regard to case, so "ORT" finds "Ort". The result is false because
    // nothing was added or changed.
    EXPECT_FALSE(doc.AddLoadedVariable("ORT", "Bonn", answer(true)));   // same value: no question
    EXPECT_FALSE(doc.AddLoadedVariable("kunde", "Neu", answer(false))); // No keeps the value
    EXPECT_EQ(doc.UserVariables[0].Value, "Alt");
    EXPECT_TRUE(doc.AddLoadedVariable("kunde", "Neu", answer(true)));
    // The entry keeps its stored spelling "Kunde" rather than the loaded "kunde"; only the value
    // is replaced.
    EXPECT_EQ(doc.UserVariables[0], (TUserVariable{"Kunde", "Neu"}));
    // A new name is appended without any question, here with no callback given.
    EXPECT_TRUE(doc.AddLoadedVariable("Datum", "heute"));
    EXPECT_EQ(doc.UserVariables.size(), 3u);
    // Only the two loads of "kunde" with a differing value asked.
    EXPECT_EQ(questions, 2);
}
