// Dragging library cells on the real main window: onto the page (placed under the pointer,
// selected, one undo step, numbered, the value asked for, clips as their elements), released
// elsewhere (nothing left, no undo step), and within the panel (reordering, saved).
#include "library_fixture.h"

#include "editor/undo_history.h"
#include "library/library_entries.h"
#include "model/text.h"
#include "base/translation_table.h"

#include <QTest>

namespace velto {
namespace {

using test::Elements;
using test::LibraryPart;
using test::LibraryWindowTest;
using test::WriteLibraryPage;

// Fixture that puts one library page, parts.lib, under the library folder before each test; its
// cells are indexed 0 for the resistor R, 1 for the capacitor C and 2 for the clip, and the tests
// address them by these indices.
class LibraryDragTest : public LibraryWindowTest {
protected:
    // A page with a resistor R (automatic), a capacitor C that asks for its value, and a clip of
    // a line and a text.
    void SetUp() override {
        auto capacitor = LibraryPart("C", "Capacitor");
        // With AskOnInsert set, a drop calls the AskValueText hook with the preset value; the
        // preset 100n is what the value test later expects after the '|'.
        capacitor->AskOnInsert = true;
        capacitor->ValueText.SetText("100n");
        auto line = std::make_unique<TPolyLine>();
        line->Points = {{0, 0}, {200, 0}};
        auto text = std::make_unique<TText>(1);
        text->SetText("note");
        // The two clip members are stored in this order, so a dropped clip yields the line first
        // and the text second on the page.
        TElementList clipMembers;
        clipMembers.push_back(std::move(line));
        clipMembers.push_back(std::move(text));
        WriteLibraryPage(InRoot("parts.lib"), "Parts",
                         Elements(LibraryPart("R", "Resistor"), std::move(capacitor),
                                  MakeLibraryClip(std::move(clipMembers))));
    }
    // Seeds the drawing page directly through Append, outside the undo history, so each numbering
    // case starts from a page of known identifiers.
    void AddToPage(const QString& identifier, bool automatic, int32_t number) {
        auto part = LibraryPart(identifier, "", automatic, number);
        Page().Append(std::move(part));
    }
    // A new drop is appended after the existing elements, so the last component in element order
    // is the one just placed; nullptr when the page holds none.
    TBauteil* LastComponent() const {
        const auto parts = PageComponents();
        return parts.empty() ? nullptr : parts.back();
    }
    int UndoSteps() const { return Editor().UndoHistory().UndoCount(); }
};

TEST_F(LibraryDragTest, ACellDroppedOnThePageIsPlacedUnderThePointerSelectedInOneUndoStep) {
    Start();
    ASSERT_EQ(Bibo().CellCount(), 3);
    const int stepsBefore = UndoSteps();
    const TRPoint target{1200, 900};
    // DragCell presses on the cell, moves 5 pixels to pass the drag threshold, then moves to and
    // releases over the target.
    DragCell(0, PageGlobal(target));
    ASSERT_EQ(Page().ElementCount(), 1);
    TBauteil* placed = LastComponent();
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->Selected);
    // The symbol is a 100 x 50 rectangle, so its bounds' centre lands within 40 drawing units of
    // the pointer when placement centres it there.
    const TRRect b = NormalizedRect(placed->Symbol.GetBounds(Editor().ViewContext()));
    EXPECT_NEAR((b.Left + b.Right) / 2, target.X, 40);
    EXPECT_NEAR((b.Top + b.Bottom) / 2, target.Y, 40);
    EXPECT_EQ(UndoSteps(), stepsBefore + 1);
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    // A single Undo empties the page, confirming the drop was recorded as exactly one step.
    window_->Command("Undo")->trigger();
    EXPECT_EQ(Page().ElementCount(), 0);
}

TEST_F(LibraryDragTest, AnAutomaticallyNumberedPartTakesTheNextFreeNumber) {
    const struct {
        const char* name;
        std::vector<std::tuple<QString, bool, int32_t>> onPage;
        QString expected;
    } cases[] = {
        {"empty page", {}, "R1"},
        {"the gap at 3 is not filled", {{"R", true, 1}, {"R", true, 2}, {"R", true, 4}, {"R", true, 5}}, "R6"},
        {"a plain identifier counts", {{"R7", false, 0}}, "R8"},
        {"other prefixes do not", {{"C", true, 3}, {"RX9", false, 0}}, "R1"},
    };
    Start();
    for (const auto& c : cases) {
        // Clearing first keeps the part dropped in the previous case from counting in this one.
        Page().ClearElements();
        for (const auto& [identifier, automatic, number] : c.onPage) AddToPage(identifier, automatic, number);
        DragCell(0, PageGlobal({1500, 1000}));
        // Each case adds exactly one element to the parts it seeded.
        ASSERT_EQ(Page().ElementCount(), int(c.onPage.size()) + 1) << c.name;
        EXPECT_EQ(LastComponent()->IdentifierText.DisplayText, c.expected) << c.name;
    }
}

TEST_F(LibraryDragTest, APartThatAsksForItsValueGetsTheAnswer) {
    Start();
    // One queued answer serves the first request only; the second drop finds the queue empty, the
    // hook returns nullopt, which acts as cancel.
    values_ = {"4n7"};
    DragCell(1, PageGlobal({800, 600}));
    ASSERT_EQ(valueRequests_.size(), 1);
    // The recorded request is the title, '|', then the preset text.
    EXPECT_EQ(valueRequests_.front(), GetText(8200) + "|100n");
    ASSERT_NE(LastComponent(), nullptr);
    EXPECT_EQ(LastComponent()->ValueText.SourceText, QStringLiteral("4n7"));
    // Cancelled: the value stays; a part that does not ask is not asked about.
    DragCell(1, PageGlobal({1200, 600}));
    EXPECT_EQ(LastComponent()->ValueText.SourceText, QStringLiteral("100n"));
    // Cell 0 is the resistor, which does not ask, so the request count stays at 2.
    DragCell(0, PageGlobal({1600, 600}));
    EXPECT_EQ(valueRequests_.size(), 2);
    EXPECT_EQ(Page().ElementCount(), 3);
}

TEST_F(LibraryDragTest, ADragReleasedOutsideThePageLeavesNothing) {
    Start();
    const int stepsBefore = UndoSteps();
    TLibraryDrag& drag = Bibo().Drag();
    const QPoint from = CellGlobal(0);
    drag.Press(0, from);
    drag.Move(from + QPoint(5, 0));
    // Over the page the copy is already a page element in Placing mode, before any release.
    drag.Move(PageGlobal({1000, 800})); // over the page: the copy follows the pointer
    EXPECT_EQ(Page().ElementCount(), 1);
    EXPECT_EQ(Editor().Mode(), TToolMode::Placing);
    const QPoint toolColumn = window_->findChild<QWidget*>("P_Modus")->mapToGlobal(QPoint(5, 200));
    drag.Move(toolColumn);
    // Releasing over the tool column removes the copy, adds no undo step and returns to Select.
    drag.Release(toolColumn);
    EXPECT_EQ(Page().ElementCount(), 0);
    EXPECT_EQ(UndoSteps(), stepsBefore);
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    EXPECT_FALSE(drag.Pressed());
}

TEST_F(LibraryDragTest, AMoveShorterThanThreePixelsStartsNoDrag) {
    Start();
    TLibraryDrag& drag = Bibo().Drag();
    const QPoint from = CellGlobal(0);
    drag.Press(0, from);
    // A move of 2 pixels on each axis stays below the threshold; 3 pixels along one axis reaches
    // it.
    drag.Move(from + QPoint(2, -2));
    EXPECT_FALSE(drag.Dragging());
    drag.Move(from + QPoint(3, 0));
    EXPECT_TRUE(drag.Dragging());
    // Cancel after the threshold leaves the page empty.
    drag.Cancel();
    EXPECT_EQ(Page().ElementCount(), 0);
}

TEST_F(LibraryDragTest, AClipIsPlacedAsItsElements) {
    Start();
    // A clip is unpacked: its members become selected page elements and no component is added.
    DragCell(2, PageGlobal({1000, 1000}));
    ASSERT_EQ(Page().ElementCount(), 2);
    EXPECT_EQ(Page().ElementAt(0)->Kind, kindPolyLine);
    EXPECT_EQ(Page().ElementAt(1)->Kind, kindText);
    EXPECT_TRUE(Page().ElementAt(0)->Selected && Page().ElementAt(1)->Selected);
    EXPECT_TRUE(PageComponents().empty());
    window_->Command("Undo")->trigger();
    EXPECT_EQ(Page().ElementCount(), 0);
}

TEST_F(LibraryDragTest, TheMouseDragsACellOntoThePage) {
    Start();
    const QPoint from = Bibo().CellRect(0).ToQRect().center();
    const QPoint target = Bibo().mapFromGlobal(PageGlobal({1000, 700}));
    // Real mouse events on the Bibo widget, in its local coordinates, drive the same drag
    // controller; the 6-pixel move passes the threshold.
    QTest::mousePress(&Bibo(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&Bibo(), from + QPoint(6, 6));
    QTest::mouseMove(&Bibo(), target);
    QTest::mouseRelease(&Bibo(), Qt::LeftButton, {}, target);
    ASSERT_EQ(Page().ElementCount(), 1);
    EXPECT_EQ(LastComponent()->IdentifierText.DisplayText, QStringLiteral("R1"));
}

TEST_F(LibraryDragTest, DroppingOnAnotherCellReordersTheLibraryAndSavesIt) {
    Start();
    const QByteArray before = test::readAll(InRoot("parts.lib"));
    TLibraryDrag& drag = Bibo().Drag();
    // Onto itself: nothing changes, nothing is written.
    drag.Press(0, CellGlobal(0));
    drag.Move(CellGlobal(0) + QPoint(4, 4));
    // Dropped on its own cell: the file bytes stay identical, so nothing was rewritten.
    drag.Release(CellGlobal(0) + QPoint(4, 4));
    EXPECT_EQ(test::readAll(InRoot("parts.lib")), before);
    // The first entry onto the third: it takes the third place.
    drag.Press(0, CellGlobal(0));
    drag.Move(CellGlobal(0) + QPoint(4, 4));
    drag.Move(CellGlobal(2));
    // While hovering, the drop marker shows the target cell; it resets to -1 after release and the
    // selection follows the moved entry to index 2.
    EXPECT_EQ(Bibo().DropMarker(), 2);
    drag.Release(CellGlobal(2));
    EXPECT_EQ(Bibo().DropMarker(), -1);
    EXPECT_EQ(Bibo().SelectedCell(), 2);
    const auto page = test::ReadLibraryPage(InRoot("parts.lib"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ElementCount(), 3);
    EXPECT_EQ(static_cast<TBauteil*>(page->ElementAt(2))->Identifier, QStringLiteral("R"));
    EXPECT_EQ(Page().ElementCount(), 0); // the drawing is left alone
}

} // namespace
} // namespace velto
