// The select and zoom tools driven with real mouse and key events on a page editor: selection
// by click, Shift and rubber band, moves with their snaps and undo steps, handle and node drags,
// the keys of the page, the zoom tool and automatic scrolling.
#include "base/translation_table.h"
#include "document/page.h"
#include "editing_fixtures.h"
#include "editor_window.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "editor/undo_history.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace velto {
namespace {

using test::MakeLine;
using test::NoSnaps;

// A window with a scroll box of 800 x 600 client pixels showing one page editor at one pixel
// per drawing unit (the page is 2970 x 2100 pixels, so the view can scroll).
struct TToolFixture : test::TEditorWindow {
    // All snaps start off, so each test turns on only the snaps it checks.
    TToolFixture() : TEditorWindow(1.0f) { editor->Options = NoSnaps(); }

    // Lines are appended unselected.
    TPolyLine* AddLine(std::initializer_list<TRPoint> points) {
        return static_cast<TPolyLine*>(page.Append(MakeLine(points)));
    }

    void Press(QPoint at, Qt::KeyboardModifiers keys = {}, Qt::MouseButton b = Qt::LeftButton) {
        // For a press, the changed button is also the only held button.
        Send(QEvent::MouseButtonPress, at, b, b, keys);
    }
    void MoveTo(QPoint at, Qt::KeyboardModifiers keys = {},
                Qt::MouseButtons held = Qt::LeftButton) {
        // A move changes no button. Tests pass Qt::NoButton as held to make a hover with no drag.
        Send(QEvent::MouseMove, at, Qt::NoButton, held, keys);
    }
    void Release(QPoint at, Qt::KeyboardModifiers keys = {}, Qt::MouseButton b = Qt::LeftButton) {
        // After a release no button is held.
        Send(QEvent::MouseButtonRelease, at, b, Qt::NoButton, keys);
    }
    void Click(QPoint at, Qt::KeyboardModifiers keys = {}) {
        Press(at, keys);
        Release(at, keys);
    }
    // A drag in several steps, as a hand makes it.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}, int steps = 5) {
        Press(from, keys);
        // The intermediate points use integer division per component. The last step always lands
        // exactly on the end point before the release.
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * i / steps, keys);
        Release(to, keys);
    }
    void Key(int key, Qt::KeyboardModifiers keys = {}) {
        QTest::keyClick(editor, Qt::Key(key), keys);
    }
    int UndoSteps() const { return editor->UndoHistory().UndoCount(); }
    std::vector<TElement*> Selection() const { return page.SelectedElements(); }
};

void ExpectPoint(TRPoint actual, TRPoint expected, float tolerance = 0.01f) {
    // Each coordinate is checked on its own against the tolerance.
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

// ---- selection ----

TEST(SelectTool, ClickSelectsAndShiftTogglesUntilTheHandlesGo) {
    // The points clicked below lie on the lines but away from their midpoints at x = 200.
    TToolFixture f;
    TPolyLine* a = f.AddLine({{100, 100}, {300, 100}});
    TPolyLine* b = f.AddLine({{100, 200}, {300, 200}});
    QSignalSpy changed(f.editor, &TEditor::SelectionChanged);

    // Clicks keep off the middle of a single selected line, where its midpoint handle lies.
    f.Click({150, 100});
    // A click on a line selects it, shows the selection handles and emits SelectionChanged at
    // least once.
    EXPECT_EQ(f.Selection(), std::vector<TElement*>{a});
    EXPECT_TRUE(f.editor->SelectionHandles.Shown);
    EXPECT_GE(changed.count(), 1);

    // Shift adds an unselected line to the selection and removes a selected one.
    f.Click({150, 200}, Qt::ShiftModifier);
    EXPECT_EQ(f.Selection(), (std::vector<TElement*>{a, b}));
    f.Click({150, 100}, Qt::ShiftModifier);
    EXPECT_EQ(f.Selection(), std::vector<TElement*>{b});
    f.Click({150, 200}, Qt::ShiftModifier);
    EXPECT_TRUE(f.Selection().empty());
    // When the selection is empty, both the selection handles and the node handles are hidden.
    EXPECT_FALSE(f.editor->SelectionHandles.Shown);
    EXPECT_FALSE(f.editor->NodeHandles.Shown);

    // A plain click elsewhere replaces the selection; a click on empty area clears it.
    f.Click({150, 100});
    f.Click({150, 200});
    EXPECT_EQ(f.Selection(), std::vector<TElement*>{b});
    f.Click({600, 500});
    EXPECT_TRUE(f.Selection().empty());
    // Selection changes never record undo.
    EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(SelectTool, RubberBandTakesEnclosedAndWithoutCtrlCrossedElements) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        bool longLineSelected;
    };
    // Without Ctrl, the long line that only crosses the band is taken as well. With Ctrl, only
    // fully enclosed elements are taken.
    const Case cases[] = {{"plain", {}, true}, {"ctrl", Qt::ControlModifier, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TToolFixture f;
        TPolyLine* inside = f.AddLine({{150, 150}, {250, 150}});
        TPolyLine* crossing = f.AddLine({{50, 250}, {700, 250}});
        TPolyLine* outside = f.AddLine({{500, 450}, {700, 450}});
        // The band from (100, 100) to (400, 300) encloses the line at y = 150. The line at y = 250
        // runs past both sides, and the line at y = 450 lies below.
        f.Drag({100, 100}, {400, 300}, c.keys);
        EXPECT_TRUE(inside->Selected);
        EXPECT_EQ(crossing->Selected, c.longLineSelected);
        EXPECT_FALSE(outside->Selected);
        // The overlay is off again once the band is released.
        EXPECT_FALSE(f.editor->OverlayActive());
        EXPECT_EQ(f.UndoSteps(), 0);
    }
}

TEST(SelectTool, RubberBandPreviewIsDrawnOverTheSnapshot) {
    TToolFixture f;
    f.AddLine({{150, 150}, {250, 150}});
    f.Press({100, 100});
    f.MoveTo({200, 200});
    // The overlay is active once the pointer has moved with the button held on empty area.
    EXPECT_TRUE(f.editor->OverlayActive());
    QApplication::processEvents();
    const int paints = f.editor->PagePaintCount();
    f.MoveTo({300, 250});
    QApplication::processEvents();
    // While the frame moves, the page is not painted again. Only the frame is drawn over the
    // stored image.
    EXPECT_EQ(f.editor->PagePaintCount(), paints); // the frame moves over the snapshot only
    // Interaction.Delta is the pointer minus the press: (300 - 100, 250 - 100) = (200, 150).
    ExpectPoint(f.editor->Interaction.Delta, {200, 150});
    f.Release({300, 250});
    EXPECT_FALSE(f.editor->OverlayActive());
}

TEST(SelectTool, TabStepsThroughTheElements) {
    TToolFixture f;
    TPolyLine* a = f.AddLine({{100, 100}, {300, 100}});
    TPolyLine* b = f.AddLine({{100, 200}, {300, 200}});
    // Tab selects the elements in page order and wraps from the last to the first.
    f.Key(Qt::Key_Tab);
    EXPECT_EQ(f.Selection(), std::vector<TElement*>{a});
    f.Key(Qt::Key_Tab);
    EXPECT_EQ(f.Selection(), std::vector<TElement*>{b});
    f.Key(Qt::Key_Tab);
    EXPECT_EQ(f.Selection(), std::vector<TElement*>{a});
    QSignalSpy next(f.editor, &TEditor::NextPageRequested);
    f.Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(next.count(), 1);
    // Ctrl+Tab emits NextPageRequested with false, the same value Ctrl+Right sends in the test
    // further down.
    EXPECT_FALSE(next.at(0).at(0).toBool());
}

// ---- moving ----

TEST(SelectTool, MoveSnapsToTheGridAndTakesOneUndoStep) {
    TToolFixture f;
    f.editor->Options.RasterFang = true;
    TPolyLine* a = f.AddLine({{100, 100}, {300, 100}});
    // The drag offset (23, 17) is rounded to grid steps of 10, giving (20, 20). Eight steps still
    // record a single undo step.
    f.Drag({200, 100}, {223, 117}, {}, 8);
    ExpectPoint(a->Points[0], {120, 120});
    ExpectPoint(a->Points[1], {320, 120});
    EXPECT_EQ(f.UndoSteps(), 1);
    // After the move the line is visible and still selected, its handles are shown and the overlay
    // is off.
    EXPECT_TRUE(a->Visible);
    EXPECT_TRUE(a->Selected);
    EXPECT_TRUE(f.editor->SelectionHandles.Shown);
    EXPECT_FALSE(f.editor->OverlayActive());

    // Ctrl lets go of the grid.
    f.Drag({170, 120}, {177, 123}, Qt::ControlModifier);
    ExpectPoint(a->Points[0], {127, 123});
    EXPECT_EQ(f.UndoSteps(), 2);
}

TEST(SelectTool, MoveSnapsALineEndOntoAConnectionPoint) {
    TToolFixture f;
    f.editor->Options.RasterFang = true;
    f.editor->Options.AnschlussFang = true;
    TPolyLine* moved = f.AddLine({{100, 100}, {200, 100}});
    f.AddLine({{300, 103}, {400, 103}});
    // The grid alone would put the end at (300, 100).
    f.Drag({150, 100}, {248, 101});
    // The end (200, 100) plus the offset (98, 1) is (298, 101). The end snaps exactly onto the
    // other line's start (300, 103).
    ExpectPoint(moved->Points[1], {300, 103});
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(SelectTool, ClickWithoutMovementTakesNoUndoStep) {
    TToolFixture f;
    TPolyLine* a = f.AddLine({{100, 100}, {300, 100}});
    // The first click selects the line.
    f.Click({200, 100});
    f.Press({200, 100});
    // A move to the press point itself is not a drag, so nothing moves and no undo is recorded.
    f.MoveTo({200, 100});
    f.Release({200, 100});
    EXPECT_EQ(f.UndoSteps(), 0);
    ExpectPoint(a->Points[0], {100, 100});
}

TEST(SelectTool, MoveReportsItsDeltaInTheStatus) {
    TToolFixture f;
    f.AddLine({{100, 100}, {300, 100}});
    QSignalSpy status(f.editor, &TEditor::StatusChanged);
    QSignalSpy hints(f.editor, &TEditor::KeyHintsChanged);
    f.Press({200, 100});
    f.MoveTo({250, 130});
    bool seen = false;
    for (const auto& args : status) {
        const auto s = args.at(0).value<TEditorStatus>();
        // At one pixel per unit, an offset of (50, 30) is shown as 5.0 and 3.0: the status figures
        // are the units divided by ten, with one decimal.
        if (s.DX == QStringLiteral("5.0") && s.DY == QStringLiteral("3.0")) seen = true;
    }
    EXPECT_TRUE(seen);
    ASSERT_GE(hints.count(), 1);
    // The first and third key hint values are 1 during the drag and the first is 0 again after the
    // release.
    EXPECT_EQ(hints.last().at(0).toInt(), 1);
    EXPECT_EQ(hints.last().at(2).toInt(), 1);
    f.Release({250, 130});
    EXPECT_EQ(hints.last().at(0).toInt(), 0);
}

// ---- handles and nodes ----

QPoint HandleCentre(const TEditor& editor, int handle) {
    // The handle rectangles are taken in the editor's own widget view, so their centres are editor
    // pixels ready for Press.
    return editor.SelectionHandles.HandleRects(editor.WidgetContext().View)[size_t(handle)]
        .center();
}

double Direction(const TPolyLine& line) {
    const TRPoint a = line.Points[0], b = line.Points[1];
    // The angle is in degrees of the first segment, measured in y-down coordinates, so its sign
    // flips compared with y-up math.
    return std::atan2(double(b.Y) - a.Y, double(b.X) - a.X) * 180.0 / std::numbers::pi;
}

TEST(SelectTool, RotateHandleSnapsToTheRotationStep) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        double expected;
    };
    const Case cases[] = {{"snap 15", {}, 15.0}, {"ctrl fine", Qt::ControlModifier, 20.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TToolFixture f;
        // A value of 150 makes the snapped turn come out at 15 degrees, as the expected value
        // shows.
        f.editor->Options.DrehWinkelFang = 150;
        // Tall enough that the rotate handle 0 and the shear handle 7 do not overlap.
        TPolyLine* line = f.AddLine({{200, 250}, {400, 250}, {400, 350}});
        f.Click({250, 250});
        f.Click({250, 250}); // a press on the selection turns the handles to rotate/shear
        ASSERT_EQ(f.editor->SelectionHandles.Style, THandleStyle::RotateShear);
        const int before = f.UndoSteps();

        const TRPoint centre = {300, 300};
        const QPoint start = HandleCentre(*f.editor, 0);
        // The end point is placed on twice the handle's radius at 20 degrees past it, so only the
        // angle decides the result.
        const double radius = std::hypot(start.x() - centre.X, start.y() - centre.Y);
        const double a0 = std::atan2(start.y() - centre.Y, start.x() - centre.X);
        // Sweep the pointer 20 degrees clockwise on the screen.
        const double a1 = a0 + 20.0 * std::numbers::pi / 180.0;
        const QPoint end(int(std::lround(centre.X + radius * 2 * std::cos(a1))),
                         int(std::lround(centre.Y + radius * 2 * std::sin(a1))));
        f.Press(start, c.keys);
        // A 2-pixel move starts the drag before the large jump.
        f.MoveTo(start + QPoint(2, 0), c.keys);
        f.MoveTo(end, c.keys);
        f.Release(end, c.keys);
        // The raw turn is 20 degrees. The 15-degree step gives 15, and Ctrl turns the snap off and
        // keeps 20. The absolute value ignores the sign of the turn.
        EXPECT_NEAR(std::abs(Direction(*line)), c.expected, 0.2);
        EXPECT_EQ(f.UndoSteps(), before + 1);
    }
}

TEST(SelectTool, ResizeCornerHandleScalesTheSelection) {
    TToolFixture f;
    TPolyLine* line = f.AddLine({{200, 200}, {300, 300}});
    f.Click({250, 250});
    ASSERT_EQ(f.editor->SelectionHandles.Style, THandleStyle::Resize);
    const TRRect b = f.editor->SelectionHandles.Bounds;
    // Handle 4 is the corner handle. Moving it by the bounds' full width and height doubles the
    // size about the opposite corner.
    const QPoint start = HandleCentre(*f.editor, 4);
    f.Drag(start, start + QPoint(int(b.Right - b.Left), int(b.Bottom - b.Top)));
    // Twice the size about the opposite corner.
    EXPECT_NEAR(line->Points[1].X - line->Points[0].X, 200, 1.0);
    EXPECT_NEAR(line->Points[1].Y - line->Points[0].Y, 200, 1.0);
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(SelectTool, NodeDragMovesOneNodeAndMidpointClickAddsNone) {
    TToolFixture f;
    TPolyLine* line = f.AddLine({{100, 100}, {200, 100}, {200, 200}});
    // Clicking one line selects it and shows its node handles.
    f.Click({150, 100});
    ASSERT_TRUE(f.editor->NodeHandles.Shown);

    // The press at (200, 100) is on node 1, so only that node follows the pointer.
    f.Drag({200, 100}, {253, 77});
    ASSERT_EQ(line->Points.size(), 3u);
    ExpectPoint(line->Points[1], {253, 77});
    ExpectPoint(line->Points[0], {100, 100});
    EXPECT_EQ(f.UndoSteps(), 1);
    // After the drag the node handles are placed at the new node positions.
    EXPECT_EQ(f.editor->NodeHandles.Positions[1], (TRPoint{253, 77}));

    // A midpoint handle pressed and released without moving leaves the line as it was.
    const TRPoint mid = f.editor->NodeHandles.Positions[3];
    f.Click(QPoint(int(mid.X), int(mid.Y)));
    EXPECT_EQ(line->Points.size(), 3u);
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(SelectTool, MagnetLineDragAndNudgeTakeOneUndoStepEach) {
    TToolFixture f;
    f.page.MagnetLinesV = {500};
    // The press at 501 is within 1 pixel of the line at 500. With no grid, the 53-pixel move gives
    // 553.
    f.Drag({501, 300}, {554, 320});
    ASSERT_EQ(f.page.MagnetLinesV.size(), 1u);
    EXPECT_FLOAT_EQ(f.page.MagnetLinesV[0], 553);
    EXPECT_EQ(f.UndoSteps(), 1);
    // The line stays highlighted: the arrows move it without a selection.
    f.Key(Qt::Key_Right);
    EXPECT_FLOAT_EQ(f.page.MagnetLinesV[0], 554);
    EXPECT_EQ(f.UndoSteps(), 2);
    // Dropped off the page, it is removed.
    f.Drag({554, 300}, {-10, 300});
    EXPECT_TRUE(f.page.MagnetLinesV.empty());
}

TEST(SelectTool, AltDragOnASegmentMovesBothItsNodes) {
    TToolFixture f;
    TPolyLine* line = f.AddLine({{100, 100}, {200, 100}, {200, 200}});
    f.Click({150, 100});
    // The Alt press at (200, 170) lies on the segment from (200, 100) to (200, 200). Both its
    // nodes move by the offset of 30, while node 0 stays.
    f.Drag({200, 170}, {230, 170}, Qt::AltModifier);
    ASSERT_EQ(line->Points.size(), 3u);
    ExpectPoint(line->Points[0], {100, 100});
    ExpectPoint(line->Points[1], {230, 100});
    ExpectPoint(line->Points[2], {230, 200});
    EXPECT_EQ(f.UndoSteps(), 1);
}

// The English texts for the time of a test.
struct TEnglishTexts {
    // The table stays in effect until the destructor clears it with nullptr, so later tests get no
    // English texts from this one.
    TEnglishTexts() { SetTranslation(TTranslationTable::Build(), 1); }
    ~TEnglishTexts() { SetTranslation(nullptr, 0); }
};

TEST(SelectTool, HoverOverHandlesSetsCursorAndHint) {
    TEnglishTexts texts;
    // If the table were not set, the empty text could make the hint checks pass for the wrong
    // reason.
    ASSERT_FALSE(GetText(5147).isEmpty());
    TToolFixture f;
    f.AddLine({{200, 200}, {300, 300}});
    f.Click({250, 250});
    QSignalSpy hints(f.editor, &TEditor::HintChanged);
    // A move with no button held is a hover. It changes only the cursor and the hint.
    f.MoveTo(HandleCentre(*f.editor, 4), {}, Qt::NoButton);
    EXPECT_EQ(f.editor->cursor().shape(), Qt::SizeFDiagCursor);
    ASSERT_GE(hints.count(), 1);
    EXPECT_EQ(hints.last().at(0).toString(), GetText(5147));
    f.MoveTo(HandleCentre(*f.editor, 1), {}, Qt::NoButton);
    // Handle 1 gives the vertical resize cursor.
    EXPECT_EQ(f.editor->cursor().shape(), Qt::SizeVerCursor);
    // Over a node: the node is highlighted.
    f.MoveTo({300, 300}, {}, Qt::NoButton);
    // (300, 300) is node 1 of the selected line.
    EXPECT_EQ(f.editor->NodeHandles.Highlighted, 1);
    EXPECT_EQ(hints.last().at(0).toString(), GetText(5150));
    f.MoveTo({600, 500}, {}, Qt::NoButton);
    EXPECT_EQ(f.editor->cursor().shape(), Qt::ArrowCursor);
    // Over empty area the cursor goes back to the arrow and the hint is cleared.
    EXPECT_TRUE(hints.last().at(0).toString().isEmpty());
}

TEST(SelectTool, RightClickSelectsAndAsksForThePagePopup) {
    TToolFixture f;
    f.AddLine({{100, 100}, {200, 100}});
    TPolyLine* b = f.AddLine({{100, 200}, {200, 200}});
    f.Click({150, 100});
    QSignalSpy popup(f.editor, &TEditor::PagePopupRequested);
    // A right press on another line replaces the selection with it before the popup is requested.
    f.Press({150, 200}, {}, Qt::RightButton);
    f.Release({150, 200}, {}, Qt::RightButton);
    EXPECT_EQ(f.Selection(), std::vector<TElement*>{b});
    ASSERT_EQ(popup.count(), 1);
    // The popup position is given in global screen coordinates.
    EXPECT_EQ(popup.at(0).at(0).toPoint(), f.editor->mapToGlobal(QPoint(150, 200)));
}

TEST(SelectTool, RightClickOnANodeOpensTheNodePopup) {
    TToolFixture f;
    TPolyLine* line = f.AddLine({{100, 100}, {200, 100}, {200, 200}});
    f.Click({150, 100});
    QSignalSpy nodePopup(f.editor, &TEditor::NodePopupRequested);
    QSignalSpy pagePopup(f.editor, &TEditor::PagePopupRequested);
    // A right press on node 1 of the selected line opens the node popup instead of the page popup.
    f.Press({200, 100}, {}, Qt::RightButton);
    f.Release({200, 100}, {}, Qt::RightButton);
    EXPECT_EQ(nodePopup.count(), 1);
    EXPECT_EQ(pagePopup.count(), 0);
    auto* menu = f.editor->findChild<QMenu*>(QStringLiteral("Knoten_Popup"));
    ASSERT_NE(menu, nullptr);
    QAction* remove = menu->findChild<QAction*>(QStringLiteral("Knotenentfernen1"));
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    ASSERT_EQ(line->Points.size(), 2u);
    // With node 1 removed, (200, 200) becomes node 1.
    ExpectPoint(line->Points[1], {200, 200});
    EXPECT_EQ(f.UndoSteps(), 1);
    menu->close();
}

// Every entry of the node popup that changes the line is one undo step, taken before the change.
TEST(SelectTool, EachNodePopupEntryIsOneUndoStep) {
    const struct {
        const char* entry;
        QPoint node;
    } cases[] = {
        {"Knotenentfernen1", {203, 104}},
        {"KnotenamRasterausrichten1", {203, 104}},
        {"AlleKnotenamRasterausrichten1", {203, 104}},
        {"Liniebegradigen1", {203, 104}},
        {"Linieauftrennen1", {203, 104}},
        {"Linienverbinden1", {200, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        TToolFixture f;
        f.editor->Options.RasterFang = true;
        // Node 1 at (203, 104) is off the grid and is an inner node, so the remove, align,
        // straighten and split entries can each change the line. (200, 200) is the end that meets
        // the second line, which is what the join entry needs.
        f.AddLine({{100, 100}, {203, 104}, {200, 200}});
        f.AddLine({{200, 200}, {300, 200}});
        // The click at (150, 102) lies on the first segment and selects only the first line.
        f.Click({150, 102});
        ASSERT_EQ(f.Selection().size(), 1u);
        const QByteArray before = test::PageContent(f.page);
        f.Press(c.node, {}, Qt::RightButton);
        f.Release(c.node, {}, Qt::RightButton);
        auto* menu = f.editor->findChild<QMenu*>(QStringLiteral("Knoten_Popup"));
        ASSERT_NE(menu, nullptr);
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(c.entry));
        ASSERT_NE(action, nullptr);
        action->trigger();
        menu->close();
        delete menu;
        EXPECT_NE(test::PageContent(f.page), before);
        ASSERT_EQ(f.UndoSteps(), 1);
        // Undo giving back the content from before shows that the single step was taken before the
        // change.
        ASSERT_TRUE(f.editor->UndoHistory().Undo(f.page).Done);
        EXPECT_EQ(test::PageContent(f.page), before);
    }
}

// ---- keys ----

TEST(SelectTool, ArrowKeysNudgeByTheGridStepWithOneUndoStepEach) {
    TToolFixture f;
    f.editor->Options.RasterFang = true;
    TPolyLine* line = f.AddLine({{100, 100}, {200, 100}});
    f.Click({150, 100});
    // Each arrow key moves the selection by the grid step 10 and records its own undo step.
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Down);
    ExpectPoint(line->Points[0], {110, 110});
    EXPECT_EQ(f.UndoSteps(), 2);
    // Ctrl moves one unit instead of a grid step: 110 becomes 109.
    f.Key(Qt::Key_Left, Qt::ControlModifier); // Ctrl: one unit
    ExpectPoint(line->Points[0], {109, 110});
}

TEST(SelectTool, CtrlArrowWithoutSelectionAsksForAnotherPage) {
    TToolFixture f;
    QSignalSpy next(f.editor, &TEditor::NextPageRequested);
    f.Key(Qt::Key_Left, Qt::ControlModifier);
    f.Key(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(next.count(), 2);
    // With nothing selected, Ctrl+Left emits true and Ctrl+Right emits false.
    EXPECT_TRUE(next.at(0).at(0).toBool());
    EXPECT_FALSE(next.at(1).at(0).toBool());
}

TEST(SelectTool, DeleteRemovesTheSelectionInOneUndoStep) {
    TToolFixture f;
    f.AddLine({{100, 100}, {200, 100}});
    f.AddLine({{100, 200}, {200, 200}});
    TPolyLine* kept = f.AddLine({{100, 300}, {200, 300}});
    // The band up to y = 250 takes the lines at y = 100 and y = 200, but not the one at y = 300.
    f.Drag({50, 50}, {250, 250});
    ASSERT_EQ(f.Selection().size(), 2u);
    QSignalSpy changed(f.editor, &TEditor::SelectionChanged);
    f.Key(Qt::Key_Delete);
    // The deletion leaves only the line outside the band, records one undo step and hides the
    // handles.
    ASSERT_EQ(f.page.ElementCount(), 1);
    EXPECT_EQ(f.page.ElementAt(0), kept);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_FALSE(f.editor->SelectionHandles.Shown);
    EXPECT_GE(changed.count(), 1);
}

TEST(SelectTool, EscAndAltEnterAndF8RaiseTheirEvents) {
    TToolFixture f;
    QSignalSpy changed(f.editor, &TEditor::SelectionChanged);
    QSignalSpy properties(f.editor, &TEditor::PropertiesRequested);
    QSignalSpy link(f.editor, &TEditor::FollowLinkRequested);
    f.Key(Qt::Key_Escape);
    // Escape emits SelectionChanged even though nothing was selected.
    EXPECT_EQ(changed.count(), 1);
    f.Key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(properties.count(), 1);
    f.Key(Qt::Key_F8);
    EXPECT_EQ(link.count(), 1);
}

TEST(SelectTool, KeysAreRefusedWhileDragging) {
    TToolFixture f;
    f.AddLine({{100, 100}, {200, 100}});
    f.Click({150, 100});
    f.Press({150, 100});
    // Delete is ignored while the left button is held after a press on the selection.
    f.Key(Qt::Key_Delete);
    EXPECT_EQ(f.page.ElementCount(), 1);
    f.Release({150, 100});
}

TEST(SelectTool, SpaceHoldsTheZoomModeUntilReleased) {
    TToolFixture f;
    QTest::keyPress(f.editor, Qt::Key_Space);
    // The zoom mode lasts only while Space is held down.
    EXPECT_EQ(f.editor->Mode(), TToolMode::Zoom);
    QTest::keyRelease(f.editor, Qt::Key_Space);
    EXPECT_EQ(f.editor->Mode(), TToolMode::Select);
}

TEST(SelectTool, DoubleClickOpensPropertiesOrPans) {
    TToolFixture f;
    f.AddLine({{100, 100}, {200, 100}});
    QSignalSpy properties(f.editor, &TEditor::PropertiesRequested);
    f.Click({150, 100});
    // The event order press, release, double click, release matches what Qt delivers for a double
    // click. A double click on an element requests its properties.
    f.Send(QEvent::MouseButtonDblClick, {150, 100}, Qt::LeftButton, Qt::LeftButton);
    f.Release({150, 100});
    EXPECT_EQ(properties.count(), 1);

    // On empty area the view follows the pointer while the button is held.
    f.Click({400, 400});
    // A double click on empty area starts panning instead of opening properties.
    f.Send(QEvent::MouseButtonDblClick, {400, 400}, Qt::LeftButton, Qt::LeftButton);
    f.MoveTo({350, 370});
    // The pointer moves by (-50, -30) and the scroll position moves by (50, 30), so the page
    // follows the pointer.
    EXPECT_EQ(f.box->ScrollPosition(), QPoint(50, 30));
    f.Release({350, 370});
    EXPECT_EQ(properties.count(), 1);
    // The release ends the pan and clears LeftDown.
    EXPECT_FALSE(f.editor->LeftDown);
}

// ---- the component editor's anchor ----

// In the component editor a press within 5 pixels of the anchor drags it; farther off, or on a
// page, the anchor stays where it is.
TEST(SelectTool, TheComponentAnchorIsCaughtWithinFivePixels) {
    // Each axis may be at most 5 pixels off, so (-5, 5) is caught and an offset of 6 on either
    // axis is not.
    const struct {
        QPoint offset;
        bool component;
        bool caught;
    } cases[] = {
        {{5, 0}, true, true},   {{0, -5}, true, true},  {{-5, 5}, true, true},
        {{6, 0}, true, false},  {{0, 6}, true, false},  {{-6, -6}, true, false},
        {{0, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x() << "," << c.offset.y()
                                        << (c.component ? "" : " on a page"));
        TToolFixture f;
        f.editor->SetComponentEditing(c.component);
        f.editor->ComponentAnchor = {300, 200};
        const QPoint press = QPoint(300, 200) + c.offset;
        f.Press(press);
        f.MoveTo({350, 240});
        f.MoveTo({400, 260});
        f.Release({400, 260});
        // A caught anchor ends exactly at the release point. Without component editing, even a
        // press right on the anchor leaves it in place.
        EXPECT_EQ(f.editor->ComponentAnchor, (c.caught ? TRPoint{400, 260} : TRPoint{300, 200}));
    }
}

// ---- zoom tool and autoscroll ----

TEST(ZoomTool, ClickZoomsInFrameZoomsToItRightClickZoomsOut) {
    TToolFixture f;
    f.editor->SetMode(TToolMode::Zoom);
    // A click zooms in by a factor of 1.4.
    f.Click({400, 300});
    EXPECT_NEAR(f.editor->GetZoom(), 1.4f, 1e-4);

    f.editor->SetZoom(1.0f);
    f.box->SetScrollPosition({0, 0});
    // 200 x 100 pixels in a view of 800 x 600: four times larger.
    f.Drag({100, 100}, {300, 200});
    EXPECT_NEAR(f.editor->GetZoom(), 4.0f, 0.05f);

    const float before = f.editor->GetZoom();
    // The right click is made at the viewport's centre, mapped into editor coordinates because the
    // view has scrolled after zooming.
    const QPoint at = f.editor->mapFromGlobal(f.box->viewport()->mapToGlobal(QPoint(400, 300)));
    f.Press(at, {}, Qt::RightButton);
    f.Release(at, {}, Qt::RightButton);
    // A right click divides the zoom by 1.4.
    EXPECT_NEAR(f.editor->GetZoom(), before / 1.4f, 1e-3);
}

// A frame zooms to itself only when it is wider and higher than 8 pixels; a smaller one zooms in
// a step like a click.
TEST(ZoomTool, SmallFrameZoomsLikeAClick) {
    const struct {
        QPoint to;
        bool frame;
    } cases[] = {
        {{106, 150}, false}, {{108, 150}, false}, {{109, 150}, true},
        {{150, 108}, false}, {{150, 109}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x() << "," << c.to.y());
        TToolFixture f;
        f.editor->SetMode(TToolMode::Zoom);
        f.Drag({100, 100}, c.to);
        if (c.frame) {
            // A 9 by 50 frame gives at least 600 / 50 = 12, which is above 10.
            EXPECT_GT(f.editor->GetZoom(), 10.0f);
        } else {
            EXPECT_NEAR(f.editor->GetZoom(), 1.4f, 1e-4);
        }
    }
}

// The pointer scrolls the view within 10 pixels of an edge, not from 11 on.
TEST(AutoScroll, TheEdgeZoneIsTenPixelsWide) {
    const struct {
        QPoint client;
        QPoint step;
    } cases[] = {
        {{790, 300}, {16, 0}}, {{789, 300}, {0, 0}}, {{400, 590}, {0, 16}}, {{400, 589}, {0, 0}},
        {{9, 300}, {-16, 0}},  {{10, 300}, {0, 0}},  {{400, 9}, {0, -16}},  {{400, 10}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.x() << "," << c.client.y());
        TToolFixture f;
        // Starting at (100, 100) leaves room to scroll in every direction.
        f.box->SetScrollPosition({100, 100});
        const QPoint before = f.box->ScrollPosition();
        ASSERT_EQ(before, QPoint(100, 100));
        // AutoScroll takes editor coordinates, so the viewport point is shifted by the editor's
        // position inside the scrolled box.
        f.editor->AutoScroll(c.client - f.editor->pos());
        EXPECT_EQ(f.box->ScrollPosition() - before, c.step);
    }
}

TEST(AutoScroll, ScrollsNearTheEdgesAndStopsAtTheEndOfTheRange) {
    TToolFixture f;
    // Near the right edge: 16 pixels on.
    EXPECT_TRUE(f.editor->AutoScroll(QPointF(795, 300)));
    EXPECT_EQ(f.box->ScrollPosition(), QPoint(16, 0));
    // Near the left edge with a position above 0: back.
    const QPoint left = QPoint(3, 300) - f.editor->pos();
    EXPECT_TRUE(f.editor->AutoScroll(left));
    // Scrolling back by one step of 16 reaches the start of the range.
    EXPECT_EQ(f.box->ScrollPosition(), QPoint(0, 0));
    // At the top-left corner nothing more to scroll.
    EXPECT_FALSE(f.editor->AutoScroll(QPointF(3, 3)));
    // At the end of the range the view stays and says so.
    f.box->SetScrollPosition({100000, 100000});
    const QPoint end = f.box->ScrollPosition();
    const QPoint nearEnd = QPoint(795, 595) - f.editor->pos();
    // Near the bottom-right corner at the end of the range, AutoScroll returns false and the
    // position stays.
    EXPECT_FALSE(f.editor->AutoScroll(nearEnd));
    EXPECT_EQ(f.box->ScrollPosition(), end);
    // In the middle: nothing.
    EXPECT_FALSE(f.editor->AutoScroll(QPoint(400, 300) - f.editor->pos()));
}

TEST(AutoScroll, ARubberBandNearTheEdgeScrollsTheView) {
    TToolFixture f;
    f.Press({400, 300});
    f.MoveTo({500, 300});
    // Dragging a rubber band into the edge zone scrolls the view by one step of 16.
    f.MoveTo({795, 300});
    EXPECT_EQ(f.box->ScrollPosition(), QPoint(16, 0));
    f.Release({795, 300});
}

} // namespace
} // namespace velto
