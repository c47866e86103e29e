// The change state of a document: what counts as a change since the last save, and what does not.
#include "document/change_tracker.h"
#include "model/bezier.h"

#include <functional>
#include <gtest/gtest.h>

using namespace velto;

namespace {

void AddCurve(TDocument& doc, int page, uint32_t colour = 0x42) {
    auto curve = std::make_unique<TBezier>();
    curve->LineColor = colour;
    doc.Page(page).Append(std::move(curve));
}

} // namespace

TEST(ChangeTrackerTest, NothingCountsBeforeTheFirstMarkExceptTheFlag) {
    TDocument doc;
    TChangeTracker tracker;
    AddCurve(doc, 0);
    EXPECT_FALSE(tracker.Changed(doc));
    doc.Modified = true;
    EXPECT_TRUE(tracker.Changed(doc));
}

TEST(ChangeTrackerTest, EditsCountViewChangesDoNot) {
    struct Case {
        const char* what;
        std::function<void(TDocument&)> change;
        bool counts;
    };
    const Case cases[] = {
        {"element added", [](TDocument& d) { AddCurve(d, 1); }, true},
        {"element recoloured", [](TDocument& d) { d.Page(0).ElementAt(0)->LineColor = 7; }, true},
        {"element removed", [](TDocument& d) { d.Page(0).Remove(d.Page(0).ElementAt(0)); }, true},
        {"magnet line", [](TDocument& d) { d.Page(0).MagnetLinesV.push_back(30); }, true},
        {"page renamed", [](TDocument& d) { d.Page(1).PageName = "Power"; }, true},
        {"page size", [](TDocument& d) { d.Page(0).PageWidth = 420; }, true},
        {"page memo", [](TDocument& d) { d.Page(0).Memo = "note"; }, true},
        {"page added", [](TDocument& d) { d.AddPage(); }, true},
        {"page removed", [](TDocument& d) { d.RemovePage(1); }, true},
        {"pages swapped", [](TDocument& d) { d.MovePage(0, 1); }, true},
        {"user variable",
         [](TDocument& d) {
             d.UserVariables.push_back({"A", "1"});
         },
         true},
        {"flag", [](TDocument& d) { d.Modified = true; }, true},
        {"zoom", [](TDocument& d) { d.Page(0).Zoom = 3; }, false},
        {"scroll", [](TDocument& d) { d.Page(1).ScrollX = 300; }, false},
        {"current page", [](TDocument& d) { d.SetCurrentPageIndex(1); }, false},
        {"selection", [](TDocument& d) { d.Page(0).ElementAt(0)->Selected = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDocument doc;
        doc.AddPage();
        AddCurve(doc, 0);
        TChangeTracker tracker;
        tracker.MarkUnchanged(doc);
        EXPECT_FALSE(tracker.Changed(doc));
        c.change(doc);
        EXPECT_EQ(tracker.Changed(doc), c.counts);
        tracker.MarkUnchanged(doc);
        doc.Modified = false;
        EXPECT_FALSE(tracker.Changed(doc));
    }
}

TEST(ChangeTrackerTest, ChangingBackCountsAsUnchanged) {
    TDocument doc;
    AddCurve(doc, 0, 0x42);
    TChangeTracker tracker;
    tracker.MarkUnchanged(doc);
    doc.Page(0).ElementAt(0)->LineColor = 0x99;
    EXPECT_TRUE(tracker.Changed(doc));
    EXPECT_TRUE(tracker.PageChanged(doc, 0));
    doc.Page(0).ElementAt(0)->LineColor = 0x42;
    EXPECT_FALSE(tracker.Changed(doc));
}
