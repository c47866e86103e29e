// The Edit and Functions menus on the real main window: undo and redo through the menu, the
// clipboard commands between pages, delete, select all, grouping, rotating by key, the command
// states for the selection and the page popup.
#include "app/main_window.h"
#include "app/value_dlg.h"
#include "base/text_file.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/page.h"
#include "editor/clipboard_access.h"
#include "editor/editor.h"
#include "editor/editor_tool.h"
#include "editor/undo_history.h"
#include "model/bauteil.h"
#include "model/bemassung.h"
#include "model/polyline.h"
#include "model/text.h"
#include "model/text_rect.h"
#include "test_support.h"
#include "test_clipboard.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

using namespace velto;
using namespace velto::test;

namespace {

using TTestClipboard = test::TTestClipboard;

// Each test gets its own started main window whose clipboard is the in-memory test clipboard. The
// helpers below reach the page shown through the window's current editor, so after a page switch
// they act on the new page.
class EditMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        // The clipboard hook is set before the window is shown, so every clipboard access in the
        // test goes to clipboard_.
        window_->ClipboardAccess = &clipboard_;
        // The sleep hook returns at once, so retries on a busy clipboard cost no time.
        window_->ClipboardSleep = [](int) {};
        window_->show();
        // The start-up handler is called directly instead of waiting for its timer. A missing
        // current editor after it stops the test here, before any helper dereferences it.
        window_->SplashTimerTimer();
        ASSERT_NE(window_->CurrentEditor(), nullptr);
    }
    void TearDown() override {
        // This hook is set just before the window is destroyed, so anything the window asks
        // through it while closing is answered with true and no dialog waits.
        window_->WillsteNeuHook = [] { return true; };
        window_.reset();
    }

    // There is no null check here: SetUp asserted an editor, and the helpers rely on the window
    // keeping a current one afterwards.
    TEditor& Editor() const { return *window_->CurrentEditor(); }
    TPage& Page() const { return Editor().Page(); }
    // A missing name is recorded as a failure, but null is still returned. Trigger skips it, while
    // callers that chain isEnabled() on the result dereference it.
    QAction* Command(const char* name) const {
        QAction* a = window_->Command(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    void Trigger(const char* name) const {
        if (QAction* a = Command(name)) a->trigger();
    }
    // The page owns the appended line, so the raw pointer is good only until the page drops it, as
    // ClearElements does. Selecting here emits no event, so tests call SelectionChanged() before
    // they read command states.
    TPolyLine* AddLine(TRPoint a, TRPoint b, bool selected = true) const {
        auto line = std::make_unique<TPolyLine>();
        line->Points = {a, b};
        auto* raw = static_cast<TPolyLine*>(Page().Append(std::move(line)));
        raw->SetSelected(selected);
        return raw;
    }
    // The cast is unchecked, so callers pass only indexes that hold polylines.
    TPolyLine* LineAt(int index) const { return static_cast<TPolyLine*>(Page().ElementAt(index)); }
    // The main window learns of selection changes through the page editor's event.
    void SelectionChanged() const { emit Editor().SelectionChanged(); }
    // A click on a button of the tool column, away from its menu corner.
    void ClickTool(const char* name) const {
        auto* button = window_->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // QPoint(4, 4) lies near the top left of the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4));
    }
    // Key clicks go to the focused widget of the active window. Waiting for activation and then
    // focusing the editor lets shortcuts and plain keys reach the page editor.
    void Activate() const {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        Editor().setFocus();
    }

    // Members are destroyed in reverse order, so window_ goes first and never outlives clipboard_,
    // which it points to, or the settings folder.
    TemporarySettingsFolder folder_;
    TTestClipboard clipboard_;
    std::unique_ptr<TForm1> window_;
};

TEST_F(EditMenuTest, ThirtyOneChangesGiveThirtyUndoStepsThroughTheMenu) {
    AddLine({1000, 1000}, {1300, 1000});
    SelectionChanged();
    // Turns of 10 degrees: every state of the 31 differs from the others.
    window_->AskValueHook = [](const QString&, double, double, double& value) {
        value = 10;
        return true;
    };
    // states[0] is the starting point. After the loop states holds 32 points, and states[k] is the
    // point after the k-th turn.
    std::vector<TRPoint> states{LineAt(0)->Points.front()};
    for (int i = 0; i < 31; ++i) {
        Trigger("Rotieren1");
        states.push_back(LineAt(0)->Points.front());
    }
    // 31 accepted turns leave only 30 steps, so a full history drops its oldest step.
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 30);
    EXPECT_TRUE(Command("Undo")->isEnabled());
    EXPECT_FALSE(Command("Redo")->isEnabled());
    // Undo number i should show the point after turn 31 - i: i = 1 gives states[30] and i = 30
    // gives states[1]. states[0] cannot come back because its step was dropped.
    for (int i = 1; i <= 30; ++i) {
        Trigger("Undo");
        ASSERT_NEAR(LineAt(0)->Points.front().X, states[size_t(31 - i)].X, 1e-2) << i;
        ASSERT_NEAR(LineAt(0)->Points.front().Y, states[size_t(31 - i)].Y, 1e-2) << i;
    }
    EXPECT_FALSE(Command("Undo")->isEnabled());
    EXPECT_TRUE(Command("Redo")->isEnabled());
    // The 31st undo does nothing, even when reached with a stale enabled state.
    Command("Undo")->setEnabled(true);
    // The command is forced on, so this shows that the history itself refuses a 31st undo. The
    // point stays at states[1] and all 30 steps sit on the redo side.
    Trigger("Undo");
    EXPECT_NEAR(LineAt(0)->Points.front().X, states[1].X, 1e-2);
    EXPECT_EQ(Editor().UndoHistory().RedoCount(), 30);
}

TEST_F(EditMenuTest, RedoIsDiscardedByANewChange) {
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    // Two triggers make two steps, and the two undos below turn them into two redo steps.
    Trigger("Rotieren3");
    Trigger("Rotieren3");
    Trigger("Undo");
    Trigger("Undo");
    EXPECT_EQ(Editor().UndoHistory().RedoCount(), 2);
    Trigger("Redo");
    // One redo takes one step off the redo side, which leaves one.
    EXPECT_EQ(Editor().UndoHistory().RedoCount(), 1);
    EXPECT_TRUE(Command("Redo")->isEnabled());
    // Files and snapshots keep no selection marks: the restored line is selected anew.
    EXPECT_FALSE(LineAt(0)->Selected);
    LineAt(0)->SetSelected(true);
    SelectionChanged();
    // The new change empties the redo side, so the step left there is lost.
    Trigger("Horizontalspiegeln1");
    EXPECT_EQ(Editor().UndoHistory().RedoCount(), 0);
    EXPECT_FALSE(Command("Redo")->isEnabled());
}

TEST_F(EditMenuTest, UndoRestoresMagnetLinesWithTheElements) {
    AddLine({100, 100}, {300, 100}, false);
    // Each of these two commands adds one magnet line with one undo step. The polyline was
    // appended directly to the page and has no step of its own.
    Trigger("NeueHilfslinie1");
    Trigger("NeueHilfslinieHorizontal1");
    ASSERT_EQ(Page().MagnetLinesV.size(), 1u);
    ASSERT_EQ(Page().MagnetLinesH.size(), 1u);
    // A highlighted magnet line alone enables Delete, which removes it with the selection.
    LineAt(0)->SetSelected(true);
    Editor().MagnetMarks.SetHighlighted({TMagnetOrientation::Vertical, 0}, true);
    SelectionChanged();
    ASSERT_TRUE(Command("Loeschen1")->isEnabled());
    Trigger("Loeschen1");
    EXPECT_TRUE(Page().MagnetLinesV.empty());
    EXPECT_EQ(Page().ElementCount(), 0);
    // One undo brings back the line and the magnet line together, which shows that Delete made a
    // single step.
    Trigger("Undo");
    EXPECT_EQ(Page().MagnetLinesV.size(), 1u);
    EXPECT_EQ(Page().ElementCount(), 1);
    // These two undos take back the two magnet-line commands. The polyline stays because its
    // adding was never recorded.
    Trigger("Undo");
    Trigger("Undo");
    EXPECT_TRUE(Page().MagnetLinesV.empty());
    EXPECT_TRUE(Page().MagnetLinesH.empty());
    EXPECT_EQ(Page().ElementCount(), 1);
}

TEST_F(EditMenuTest, CopyOnOnePageAndPasteOnAnotherStartsPlacingTheCopy) {
    AddLine({100, 100}, {300, 150});
    // This line is unselected, so only the first line goes to the clipboard and the new page gets
    // one element.
    AddLine({0, 0}, {10, 0}, false);
    SelectionChanged();
    // The test clipboard starts empty, so paste stays off until the copy.
    EXPECT_FALSE(Command("Einfuegen1")->isEnabled());
    Trigger("Kopieren1");
    ASSERT_NE(clipboard_.MimeData(), nullptr);
    EXPECT_TRUE(clipboard_.MimeData()->hasFormat(kVeltoMimeType));
    EXPECT_TRUE(Command("Einfuegen1")->isEnabled());

    // The added page becomes the current one, so Editor() and Page() now mean page 1.
    window_->AddPage();
    ASSERT_EQ(window_->PageCount(), 2);
    ASSERT_EQ(&Editor(), window_->Editor(1));
    Trigger("Einfuegen1");
    ASSERT_EQ(Page().ElementCount(), 1);
    EXPECT_TRUE(LineAt(0)->Selected);
    // Before it is placed, the copy keeps the source coordinates (300, 150).
    EXPECT_EQ(LineAt(0)->Points.back().X, 300);
    EXPECT_EQ(LineAt(0)->Points.back().Y, 150);
    EXPECT_EQ(window_->Editor(0)->Page().ElementCount(), 2); // the source page keeps its own
    // The placing tool takes the selected copy under the pointer; a click places it.
    EXPECT_EQ(Editor().Mode(), TToolMode::Placing);
    // The command came through the menu without Ctrl, so placing ends after one click.
    EXPECT_FALSE(Editor().Interaction.RepeatPlacing);
    QTest::mouseClick(&Editor(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(Page().ElementCount(), 1);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1); // the page before the paste
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
}

TEST_F(EditMenuTest, CutWithABusyClipboardDeletesNothing) {
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    clipboard_.Busy = true;
    // The counter is reset so that the check counts only the attempts of this cut.
    clipboard_.OpenAttempts = 0;
    MessageBoxWatcher boxes;
    Trigger("Ausschneiden1");
    // The cut tries to open the clipboard kOpenAttempts times. Because the sleep hook does
    // nothing, these retries do not wait.
    EXPECT_EQ(clipboard_.OpenAttempts, kOpenAttempts);
    EXPECT_EQ(Page().ElementCount(), 1);
    // The failed cut leaves no change and no step. Only the one message box reports it.
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 0);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_EQ(boxes.Texts().first(), GetText(5065));
    // With the clipboard free again the cut takes the line.
    clipboard_.Busy = false;
    // Once the clipboard is free, the same command copies and deletes the line in one step.
    Trigger("Ausschneiden1");
    EXPECT_EQ(Page().ElementCount(), 0);
    EXPECT_TRUE(clipboard_.MimeData()->hasFormat(kVeltoMimeType));
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
}

TEST_F(EditMenuTest, CommandStatesFollowTheSelection) {
    // There is one row per selection. single means at least one element is selected, several means
    // two or more separate elements, group means a selected group, and many means three or more. A
    // group of two is one element, so several is off for it.
    struct Case {
        const char* name;
        int selectedLines; // of three lines
        bool groupTheSelection;
        bool single, several, group, many;
    };
    const Case cases[] = {
        {"nothing selected", 0, false, false, false, false, false},
        {"one line", 1, false, true, false, false, false},
        {"two lines", 2, false, true, true, false, false},
        {"three lines", 3, false, true, true, false, true},
        {"a group of two", 2, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same window serves every row, so the page is emptied first. The undo history is not
        // reset, and it is not checked here.
        Page().ClearElements();
        for (int i = 0; i < 3; ++i)
            AddLine({100, 100.f + 50 * i}, {300, 100.f + 50 * i}, i < c.selectedLines);
        SelectionChanged();
        // Grouping changes the selection, so SelectionChanged is raised again before the states
        // are read.
        if (c.groupTheSelection) Trigger("Gruppebilden1");
        SelectionChanged();
        for (const char* name :
             {"Ausschneiden1", "Kopieren1", "Duplizieren1", "Rotieren1", "Rotieren3", "Skalieren2",
              "Horizontalspiegeln1", "Nachvornestellen1", "Einfrben1", "Ausschneiden2", "Kopieren2",
              "Rotieren2", "AmRasterausrichten1", "Loeschen1", "Lschen1"})
            EXPECT_EQ(Command(name)->isEnabled(), c.single) << name;
        for (const char* name : {"Gruppebilden1", "Gruppebilden2"})
            EXPECT_EQ(Command(name)->isEnabled(), c.several) << name;
        for (const char* name : {"Gruppeauflsen1", "Gruppeauflsen2"})
            EXPECT_EQ(Command(name)->isEnabled(), c.group) << name;
        // This command turns on from two selected elements. With three, both many and several are
        // on.
        EXPECT_EQ(Command("TB_Ausrichten")->isEnabled(), c.several || c.many);
        // This command needs three or more separate elements.
        EXPECT_EQ(Command("Horizontalverteilen1")->isEnabled(), c.many);
        EXPECT_TRUE(Command("Allesmarkieren1")->isEnabled()); // N > 0
    }
    // On an empty page even select all is off.
    Page().ClearElements();
    SelectionChanged();
    EXPECT_FALSE(Command("Allesmarkieren1")->isEnabled());
}

TEST_F(EditMenuTest, CtrlRRotatesBy90DegreesButNotWhileAnEditFieldHasTheFocus) {
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    Activate();
    // No value hook is set, and the shortcut still turns the line by a quarter turn.
    QTest::keyClick(&Editor(), Qt::Key_R, Qt::ControlModifier);
    // About the centre (200, 100): a vertical line.
    EXPECT_NEAR(LineAt(0)->Points[0].X, 200, 1e-3);
    EXPECT_NEAR(LineAt(0)->Points[1].X, 200, 1e-3);
    // Worked example: (100, 100) and (300, 100) turn about (200, 100) to (200, 0) and (200, 200)
    // in some order, so only the distance between the ends is checked.
    EXPECT_NEAR(std::abs(LineAt(0)->Points[1].Y - LineAt(0)->Points[0].Y), 200, 1e-3);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);

    // The field is parented to the window, so the window deletes it.
    auto* field = new QLineEdit(window_.get());
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    // The key went to the field, so no step was added and the line is unchanged.
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
    EXPECT_NEAR(LineAt(0)->Points[0].X, 200, 1e-3);
}

TEST_F(EditMenuTest, DeleteKeyDeletesTheSelectionOnceWithOneUndoStep) {
    AddLine({100, 100}, {300, 100});
    AddLine({100, 200}, {300, 200}, false);
    SelectionChanged();
    Activate();
    QTest::keyClick(&Editor(), Qt::Key_Delete);
    ASSERT_EQ(Page().ElementCount(), 1);
    // The line that remains is the unselected one at y = 200.
    EXPECT_EQ(LineAt(0)->Points[0].Y, 200);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
    // Nothing selected now: the command is off and the key deletes nothing more.
    EXPECT_FALSE(Command("Loeschen1")->isEnabled());
    QTest::keyClick(&Editor(), Qt::Key_Delete);
    EXPECT_EQ(Page().ElementCount(), 1);
}

TEST_F(EditMenuTest, ChoosingADrawingToolClearsTheSelection) {
    TPolyLine* line = AddLine({100, 100}, {300, 100});
    SelectionChanged();
    ASSERT_TRUE(Command("Kopieren1")->isEnabled());
    // The zoom tool and the rectangle tool: neither keeps the line selected.
    for (const char* tool : {"TB_Zoom", "TB_Rect"}) {
        // The line is reselected on every pass, because the previous tool click cleared the
        // selection.
        line->SetSelected(true);
        SelectionChanged();
        ClickTool(tool);
        // The tool must really have switched before the selection is checked.
        ASSERT_NE(Editor().Mode(), TToolMode::Select) << tool;
        EXPECT_FALSE(line->Selected) << tool;
        EXPECT_FALSE(Command("Loeschen1")->isEnabled()) << tool;
        EXPECT_FALSE(Command("Kopieren1")->isEnabled()) << tool;
        EXPECT_FALSE(Command("Rotieren1")->isEnabled()) << tool;
    }
    // Delete and the arrow keys find nothing to act on.
    Activate();
    QTest::keyClick(&Editor(), Qt::Key_Delete);
    QTest::keyClick(&Editor(), Qt::Key_Right);
    ASSERT_EQ(Page().ElementCount(), 1);
    // The right arrow key moved nothing: X is still 100 and no step was made.
    EXPECT_EQ(LineAt(0)->Points[0].X, 100);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 0);
    // The select tool keeps a selection made in it.
    ClickTool("TB_Standard");
    line->SetSelected(true);
    SelectionChanged();
    // A second click on the tool already in use must leave the new selection alone.
    ClickTool("TB_Standard");
    EXPECT_TRUE(line->Selected);
}

TEST_F(EditMenuTest, SelectAllMarksTheElementsOfTheCurrentLayerOnly) {
    TPolyLine* formLine = AddLine({0, 0}, {50, 0}, false);
    // The first line goes onto the form layer. The two other lines stay at indexes 1 and 2, where
    // the checks below read them.
    formLine->SetFormSheet(true);
    Page().RestoreFormSheetBlock();
    AddLine({100, 100}, {300, 100}, false);
    AddLine({100, 200}, {300, 200}, false);
    SelectionChanged();
    Activate();
    QTest::keyClick(&Editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(formLine->Selected);
    EXPECT_TRUE(LineAt(1)->Selected);
    EXPECT_TRUE(LineAt(2)->Selected);
    // Grouping is enabled, which shows that select all took both drawing lines.
    EXPECT_TRUE(Command("Gruppebilden1")->isEnabled());
}

TEST_F(EditMenuTest, HiddenDimensionsCannotBeSelected) {
    // This dimension runs from (100, 400) to (900, 400). Its values are recalculated after the
    // second point is set.
    auto made = TBemassung::NewForTool(dimStandard, {100, 400});
    made->DimPoint2 = {900, 400};
    made->RecalcDimension();
    TElement* dimension = Page().Append(std::move(made));
    TPolyLine* line = AddLine({100, 100}, {300, 100}, false);
    dimension->SetSelected(true);
    SelectionChanged();
    auto* button = window_->findChild<QToolButton*>("TB_ShowBemassungen");
    ASSERT_NE(button, nullptr);
    // The button starts checked, so the first click hides the dimensions and the second click
    // shows them again.
    ASSERT_TRUE(button->isChecked()); // shown at the start
    button->click();
    EXPECT_FALSE(dimension->Selected); // hiding deselects
    EXPECT_FALSE(Command("Loeschen1")->isEnabled());
    // Select all and Tab take the line only.
    Activate();
    QTest::keyClick(&Editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(line->Selected);
    EXPECT_FALSE(dimension->Selected);
    // Tab moves the selection through the selectable elements. With only one such element, it
    // stays on the line every time.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&Editor(), Qt::Key_Tab);
        EXPECT_TRUE(line->Selected) << i;
        EXPECT_FALSE(dimension->Selected) << i;
    }
    // Shown again: both.
    button->click();
    // Once shown again, the dimension is selectable, so select all takes both elements.
    QTest::keyClick(&Editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(line->Selected);
    EXPECT_TRUE(dimension->Selected);
}

TEST_F(EditMenuTest, GroupAndUngroupAreOneUndoStepEach) {
    AddLine({100, 100}, {300, 100});
    AddLine({100, 200}, {300, 200});
    SelectionChanged();
    Trigger("Gruppebilden1");
    ASSERT_EQ(Page().ElementCount(), 1);
    // The two lines became one selected element of kind group.
    EXPECT_EQ(Page().ElementAt(0)->Kind, kindGruppe);
    EXPECT_TRUE(Page().ElementAt(0)->Selected);
    EXPECT_TRUE(Command("Gruppeauflsen1")->isEnabled());
    EXPECT_FALSE(Command("Gruppebilden1")->isEnabled());
    Trigger("Gruppeauflsen1");
    ASSERT_EQ(Page().ElementCount(), 2);
    EXPECT_EQ(LineAt(0)->Kind, kindPolyLine);
    EXPECT_TRUE(LineAt(1)->Selected);
    // Grouping and ungrouping made one step each.
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 2);
    Trigger("Undo");
    // One undo takes back only the ungrouping.
    ASSERT_EQ(Page().ElementCount(), 1);
    EXPECT_EQ(Page().ElementAt(0)->Kind, kindGruppe);
}

TEST_F(EditMenuTest, RotateAndScaleDialogsOfferTheLastValueAndCancelChangesNothing) {
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    QStringList prompts;
    std::vector<double> offered;
    double answer = 45;
    bool accept = true;
    // The hook records each prompt and the value offered, then writes answer into the value and
    // returns accept.
    window_->AskValueHook = [&](const QString& prompt, double, double, double& value) {
        prompts << prompt;
        offered.push_back(value);
        value = answer;
        return accept;
    };
    Trigger("Rotieren1");
    Trigger("Rotieren1");
    ASSERT_EQ(offered.size(), 2u);
    // The first offer is 90. The second offer is the 45 just answered, so the dialog offers the
    // last accepted angle.
    EXPECT_EQ(offered[0], 90);
    EXPECT_EQ(offered[1], 45);
    EXPECT_TRUE(prompts[0].startsWith(GetText(5207)));
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 2);

    // The page is emptied, but the history keeps its two steps, so the count below continues from
    // 2.
    Page().ClearElements();
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    answer = 200;
    Trigger("Skalieren2");
    EXPECT_EQ(offered.back(), 100);
    // Scaling by 200 doubles the 200-long line to 400. The scale dialog first offered 100.
    EXPECT_NEAR(LineAt(0)->Points[1].X - LineAt(0)->Points[0].X, 400, 1e-3);
    accept = false;
    Trigger("Skalieren2");
    // The cancelled dialog still offered the last value, 200, but it made no step: 2 turns + 1
    // scale = 3.
    EXPECT_EQ(offered.back(), 200);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 3);
}

TEST_F(EditMenuTest, ColorizeSetsTheChosenColourInOneUndoStep) {
    AddLine({100, 100}, {300, 100});
    AddLine({100, 200}, {300, 200}, false);
    SelectionChanged();
    window_->AskColourHook = [](QColor& colour) {
        colour = QColor(255, 0, 0);
        return true;
    };
    Trigger("Einfrben1");
    EXPECT_EQ(LineAt(0)->LineColor, 0x0000FF); // Windows order: blue, green, red
    // The unselected line keeps its colour, 0.
    EXPECT_EQ(LineAt(1)->LineColor, 0);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
}

TEST_F(EditMenuTest, TheColourDialogKeepsItsCustomColoursInTheColourFile) {
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    // The colour file lies in the temporary settings folder.
    const QString file = folder_.file("VELTO_COLORS.DAT");
    // Slot 1 (B) gets (1, 2, 3) beforehand, so a slot that is kept can be told apart from one that
    // was read.
    QColorDialog::setCustomColor(1, QColor(1, 2, 3));
    // A good line for slot A; a bad one for B leaves that slot as it is.
    ASSERT_TRUE(WriteUtf16Lines(file, {"ColorA=0000FF", "ColorB=xyz"}));
    QColor slotA, slotB;
    // The zero timer runs inside the colour dialog's modal loop. It reads slots A and B as the
    // file set them, puts blue into slot C, picks green and accepts.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        slotA = QColorDialog::customColor(0);
        slotB = QColorDialog::customColor(1);
        QColorDialog::setCustomColor(2, QColor(0, 0, 255));
        dialog->setCurrentColor(QColor(0, 255, 0));
        dialog->accept();
    });
    Trigger("Einfrben1");
    // ColorA=0000FF, read in blue, green, red order, gives red (255, 0, 0).
    EXPECT_EQ(slotA, QColor(255, 0, 0));
    EXPECT_EQ(slotB, QColor(1, 2, 3));
    // Green reads the same in both byte orders: 0x00FF00.
    EXPECT_EQ(LineAt(0)->LineColor, 0x00FF00);
    const std::optional<QStringList> lines = ReadTextLines(file);
    ASSERT_TRUE(lines);
    // The file has one line for each custom colour slot, ColorA to ColorP, so sixteen lines.
    ASSERT_EQ(lines->size(), 16);
    EXPECT_EQ(lines->at(0), "ColorA=0000FF");
    // Slot B (1, 2, 3) is written blue first, as 03 02 01. Slot C's blue (0, 0, 255) becomes
    // FF0000.
    EXPECT_EQ(lines->at(1), "ColorB=030201");
    EXPECT_EQ(lines->at(2), "ColorC=FF0000");
    EXPECT_EQ(lines->at(15).left(7), "ColorP=");
}

TEST_F(EditMenuTest, DuplicateCopiesTheSelectionAndLeavesTheButtonUpWithoutCtrl) {
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    // The copy is appended at index 1 and takes the selection away from the original.
    Trigger("Duplizieren1");
    ASSERT_EQ(Page().ElementCount(), 2);
    EXPECT_FALSE(LineAt(0)->Selected);
    EXPECT_TRUE(LineAt(1)->Selected);
    EXPECT_FALSE(Command("Duplizieren1")->isChecked());
    EXPECT_FALSE(Editor().Interaction.RepeatPlacing);
    // The copy floats until a click places it; then placing ends.
    EXPECT_EQ(Editor().Mode(), TToolMode::Placing);
    QTest::mouseClick(&Editor(), Qt::LeftButton, {}, QPoint(60, 60));
    // The click puts the copy down and makes no further copy.
    EXPECT_EQ(Page().ElementCount(), 2);
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    // The shortcut has Ctrl down too, and still places once only.
    Activate();
    // Ctrl+D holds Ctrl too, but the shortcut is not a Ctrl-click on the button. It makes one
    // copy, the count becomes 3, and placing does not repeat.
    QTest::keyClick(&Editor(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Page().ElementCount(), 3);
    EXPECT_FALSE(Command("Duplizieren1")->isChecked());
    EXPECT_FALSE(Editor().Interaction.RepeatPlacing);
}

TEST_F(EditMenuTest, CtrlClickOnTheDuplicateButtonKeepsItDownUntilPlacingEnds) {
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    // This is the test's own tool button, bound to the command, so a click with Ctrl can reach the
    // action through a button.
    QToolButton button(window_.get());
    button.setDefaultAction(Command("Duplizieren1"));
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton, Qt::ControlModifier);
    // The Ctrl-click duplicates at once. The button stays checked while placing repeats.
    EXPECT_EQ(Page().ElementCount(), 2);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(Editor().Interaction.RepeatPlacing);
    // Ending the tool releases the button.
    emit Editor().ToolFinished();
    EXPECT_FALSE(button.isChecked());
    // A plain click places once.
    Editor().SetMode(TToolMode::Select);
    // Back in the select tool, a plain click on the same button neither stays checked nor repeats.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(Editor().Interaction.RepeatPlacing);
}

TEST_F(EditMenuTest, RepeatedPlacingPastesCopiesWithIdentitiesOfTheirOwn) {
    auto component = std::make_unique<TBauteil>();
    component->Symbol.Add(std::make_unique<TPolyLine>());
    // The component's symbol holds one two-point polyline.
    static_cast<TPolyLine*>(component->Symbol.Members()->back().get())->Points = {{0, 0},
                                                                                   {100, 0}};
    Page().Append(std::move(component))->SetSelected(true);
    // Both the component and a text are selected, so each copy holds one of each.
    Page().Append(std::make_unique<TText>())->SetSelected(true);
    SelectionChanged();
    QToolButton button(window_.get());
    button.setDefaultAction(Command("Duplizieren1"));
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(Editor().Interaction.RepeatPlacing);
    // Two copies put down; the third follows the pointer until Esc.
    QTest::mouseClick(&Editor(), Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseClick(&Editor(), Qt::LeftButton, {}, QPoint(300, 300));
    // Ending the placing removes the floating third pair: 2 originals + 2 placed pairs = 6
    // elements.
    Editor().FinishCreation();
    std::set<int32_t> components;
    std::set<QUuid> links;
    for (int i = 0; i < Page().ElementCount(); ++i) {
        if (auto* c = dynamic_cast<TBauteil*>(Page().ElementAt(i))) components.insert(c->ComponentId);
        if (auto* t = dynamic_cast<TText*>(Page().ElementAt(i))) links.insert(t->LinkId);
    }
    ASSERT_EQ(Page().ElementCount(), 6);
    // There are three distinct ComponentId values and three distinct LinkId values, so the
    // original and each placed copy have their own.
    EXPECT_EQ(components.size(), 3u);
    EXPECT_EQ(links.size(), 3u);
}

TEST_F(EditMenuTest, PagePopupOpensWithTheStatesOfTheSelection) {
    // The line is added selected, but no SelectionChanged is raised, so opening the popup must
    // bring the command states up to date by itself.
    AddLine({100, 100}, {300, 100});
    auto* popup = window_->findChild<QMenu*>("Plan_Popup");
    ASSERT_NE(popup, nullptr);
    emit Editor().PagePopupRequested(window_->mapToGlobal(QPoint(50, 50)));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(Command("Ausschneiden2")->isEnabled());
    EXPECT_FALSE(Command("Gruppeauflsen2")->isEnabled());
    EXPECT_FALSE(Command("M_BemFixieren")->isVisible());
    // The popup holds the same action object as the menu.
    EXPECT_TRUE(popup->actions().contains(Command("AmRasterausrichten1")));
    popup->close();
    // The popup's entries act on the page.
    Trigger("Horizontalspiegeln2");
    // The popup command acts on the selected line in one step.
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
}

TEST_F(EditMenuTest, AlignMenuIsTheDropDownOfItsToolButtonCommand) {
    ASSERT_NE(window_->AlignMenu(), nullptr);
    // The align menu is the drop-down of the tool button's action.
    EXPECT_EQ(Command("TB_Ausrichten")->menu(), window_->AlignMenu());
    AddLine({100, 100}, {300, 100});
    AddLine({150, 200}, {250, 200});
    SelectionChanged();
    Trigger("Linksausrichten1");
    // Left alignment moves the line that started at 150 to the leftmost X of the selection, 100.
    // The other line stays where it was.
    EXPECT_EQ(LineAt(1)->Points[0].X, 100);
    EXPECT_EQ(LineAt(0)->Points[0].X, 100);
}

TEST_F(EditMenuTest, PastedTextWithALineBreakBecomesASelectedTextFrameInOneUndoStep) {
    auto mime = std::make_unique<QMimeData>();
    // The carriage return is taken as a line break when pasting.
    mime->setText(QStringLiteral("a\rb"));
    // The clipboard holds plain text only, with no drawing format, and paste is still enabled.
    clipboard_.SetMimeData(std::move(mime));
    SelectionChanged();
    ASSERT_TRUE(Command("Einfuegen1")->isEnabled());
    Trigger("Einfuegen1");
    ASSERT_EQ(Page().ElementCount(), 1);
    auto* frame = dynamic_cast<TTextRect*>(Page().ElementAt(0));
    ASSERT_NE(frame, nullptr);
    // The text is split at the break into two lines.
    EXPECT_EQ(frame->Lines, QStringList({"a", "b"}));
    EXPECT_TRUE(frame->Selected);
    // The frame floats until a click puts it down: that is the one step, and it goes back to
    // the page before the paste.
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 0);
    QTest::mouseClick(&Editor(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
    Trigger("Undo");
    EXPECT_EQ(Page().ElementCount(), 0);
    Trigger("Redo");
    ASSERT_EQ(Page().ElementCount(), 1);
    auto* placed = dynamic_cast<TTextRect*>(Page().ElementAt(0));
    ASSERT_NE(placed, nullptr);
    // Redo brings the frame back where the click put it, not at the origin.
    EXPECT_NE(placed->TextCorners[0], (TRPoint{0, 0}));
    // An empty clipboard pastes nothing and leaves no step.
    clipboard_.SetMimeData(nullptr);
    SelectionChanged();
    // With no mime data on the clipboard, the paste command turns off.
    EXPECT_FALSE(Command("Einfuegen1")->isEnabled());
}

TEST_F(EditMenuTest, UndoStatesFollowThePageShown) {
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    Trigger("Rotieren3");
    EXPECT_TRUE(Command("Undo")->isEnabled());
    window_->AddPage();
    // The new page has a history of its own, which is empty, so Undo turns off.
    EXPECT_FALSE(Command("Undo")->isEnabled());
    window_->ShowPage(0);
    // Back on page 0, its step enables Undo again.
    EXPECT_TRUE(Command("Undo")->isEnabled());
    Trigger("Undo");
    EXPECT_NEAR(LineAt(0)->Points[0].Y, 100, 1e-3); // the first page was put back
}

TEST_F(EditMenuTest, TheRotateDialogTakesTheValueEntered) {
    AddLine({100, 100}, {300, 100});
    SelectionChanged();
    bool shown = false;
    // No value hook is set, so the real dialog opens, and this zero timer runs inside its modal
    // loop. If no such dialog is active, the timer returns and shown stays false, which fails the
    // check below.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TValueDlg*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown = true;
        EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("90")); // the first offer
        // The angle is limited to the range -360 to 360.
        EXPECT_EQ(dialog->Minimum(), -360);
        EXPECT_EQ(dialog->Maximum(), 360);
        dialog->Edit1->setText(QStringLiteral("180"));
        dialog->accept();
    });
    Trigger("Rotieren1");
    EXPECT_TRUE(shown);
    // Half a turn about the centre (200, 100): the ends swap.
    EXPECT_NEAR(LineAt(0)->Points[0].X, 300, 1e-3);
    EXPECT_NEAR(LineAt(0)->Points[1].X, 100, 1e-3);
}

TEST_F(EditMenuTest, MagnetLineSwitchesReachEveryPageEditor) {
    window_->AddPage();
    // The line goes onto the added page, which is the current one.
    AddLine({100, 100}, {300, 100});
    Editor().MagnetMarks.SetHighlighted({TMagnetOrientation::Vertical, 0}, true);
    Trigger("Magnetlinienausblenden1");
    Trigger("Magnetlinienfixieren1");
    EXPECT_TRUE(window_->MagnetLinesHidden());
    EXPECT_TRUE(Command("Magnetlinienausblenden1")->isChecked());
    // Every page editor receives both switches, and each paint state follows the hidden switch.
    for (int i = 0; i < window_->PageCount(); ++i) {
        EXPECT_TRUE(window_->Editor(i)->MagnetSwitches.Hidden);
        EXPECT_TRUE(window_->Editor(i)->MagnetSwitches.Fixed);
        EXPECT_TRUE(window_->Editor(i)->PaintState().MagnetLinesHidden);
    }
    // Both switches clear the selection and the highlighted lines.
    EXPECT_FALSE(LineAt(0)->Selected);
    EXPECT_FALSE(Editor().MagnetMarks.Any());
    // A page added later starts with the switches as they are.
    window_->AddPage();
    // The third page starts with both switches already on.
    EXPECT_TRUE(Editor().MagnetSwitches.Hidden);
    Trigger("Magnetlinienausblenden1");
    // Turning the hidden switch off again reaches page 0 too, while the fixed switch stays on.
    EXPECT_FALSE(window_->Editor(0)->MagnetSwitches.Hidden);
    EXPECT_TRUE(window_->Editor(0)->MagnetSwitches.Fixed);
}

} // namespace
