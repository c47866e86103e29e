// The page commands on the real main window: copying, inserting, deleting, sorting and dragging
// pages, page files, page properties and the page list. After every command the page editors,
// the sheet tabs, the document's pages and the page list must stand in the same order.
#include "app/main_window.h"
#include "app/page_dialogs.h"
#include "app/page_select_dlg.h"
#include "app/pages_panel.h"
#include "app/sheet_tabs.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/drawing_file.h"
#include "document/page_order.h"
#include "editor/editor.h"
#include "editor/undo_history.h"
#include "model/polyline.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Builds a drawing in memory and returns it serialized, ready to be written as a file the window
// can open. A fresh TDocument must already hold one page, because page 0 is named before any page
// is added. With an empty list that page keeps the empty name that value(0) returns. Each further
// name appends one page in list order.
QByteArray NamedPages(const QStringList& names) {
    TDocument doc;
    doc.Page(0).PageName = names.value(0);
    for (int i = 1; i < names.size(); ++i)
        doc.AddPage().PageName = names[i];
    doc.SetCurrentPageIndex(0);
    return WriteDrawing(doc);
}

// A shown main window holding pages with the given names, the first one current.
struct PagesWindow {
    // Members are destroyed in reverse order, so the window goes first, then the document folder,
    // then the settings folder. This way the window never outlives the files and settings it may
    // touch while closing.
    TemporarySettingsFolder folder;
    QTemporaryDir docs;
    std::unique_ptr<TForm1> window;

    // The window is created only in the body, after the folder and the temporary directory exist.
    // It then opens the file written just before, whose first page is current.
    explicit PagesWindow(const QStringList& names) {
        const QString path = docs.filePath("pages.spl8");
        writeAll(path, NamedPages(names));
        window = std::make_unique<TForm1>(QStringList{"velto", path, "/-T"});
        window->show();
        // The splash timer handler is called directly instead of waiting for its timer to fire.
        window->SplashTimerTimer();
    }
    TForm1& operator*() { return *window; }
    TForm1* operator->() { return window.get(); }
    // Looked up by object name. The result is null if no child has that name, which is why the
    // tests assert on it before use.
    TSheetTabs* tabs() { return window->findChild<TSheetTabs*>("Blatt_Tabs"); }
};

// Lists the page names in document order, so the tests can compare whole orders, for example
// {"P2", "P3", "P4", "P1", "P5"} after a drag.
QStringList DocumentNames(const TForm1& w) {
    QStringList names;
    for (int i = 0; i < w.Document().PageCount(); ++i)
        names.append(w.Document().Page(i).PageName);
    return names;
}

// Editors, tabs, document and page list in the same order, the current page shown.
void ExpectInStep(TForm1& w) {
    // ASSERT_* in a void helper only returns from this helper. Later checks in the calling test
    // still run.
    const TDocument& doc = w.Document();
    ASSERT_EQ(w.PageCount(), doc.PageCount());
    // Fetched as a plain QTabBar, so only tab bar behaviour is used here.
    auto* tabs = w.findChild<QTabBar*>("Blatt_Tabs");
    ASSERT_EQ(tabs->count(), doc.PageCount());
    EXPECT_EQ(tabs->currentIndex(), doc.CurrentPageIndex());
    TPageList* list = w.PageList();
    ASSERT_EQ(list->RowCount(), doc.PageCount());
    for (int i = 0; i < doc.PageCount(); ++i) {
        // Compares addresses, not names. Editor i must edit the very page object at document index
        // i, which catches an editor left behind after a move.
        EXPECT_EQ(&w.Editor(i)->Page(), &doc.Page(i)) << i;
        // Tabs show the trimmed caption the window builds, which can carry page numbers. The list
        // rows below must show the raw PageName.
        EXPECT_EQ(tabs->tabText(i), w.TabCaption(i).trimmed()) << i;
        EXPECT_EQ(list->RowName(i), doc.Page(i).PageName) << i;
    }
    EXPECT_EQ(list->SelectedRow(), doc.CurrentPageIndex());
}

// Answers the next modal dialog of type Dialog: fill sets its controls, then it is accepted.
template <class Dialog> class DialogAnswer {
public:
    // A modal dialog's exec blocks the command that opens it, so the answer runs from a 10 ms
    // timer that fires inside the dialog's own event loop. Ticks that find no active modal widget
    // of type Dialog do nothing and keep polling. The first match stops the timer, so only one
    // dialog is answered. fill runs before accept, so the values it sets are the ones the command
    // reads.
    explicit DialogAnswer(std::function<void(Dialog&)> fill) : fill_(std::move(fill)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            timer_.stop();
            // Lets a test tell "the dialog never appeared" apart from "the dialog was answered but
            // the result is wrong".
            answered_ = true;
            fill_(*dialog);
            dialog->accept();
        });
        timer_.start();
    }
    bool Answered() const { return answered_; }

private:
    std::function<void(Dialog&)> fill_;
    QTimer timer_;
    bool answered_ = false;
};

// Answers every question box with button; records the texts.
class QuestionAnswer {
public:
    // Unlike DialogAnswer, this never stops: every message box that becomes active while the
    // object lives is answered. Limiting its lifetime with a scope is therefore what ends it.
    explicit QuestionAnswer(QMessageBox::StandardButton button) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The text is recorded before the box closes.
            texts_.append(box->text());
            // If the box has no such button it is closed with Ok, so a test never hangs on an
            // unexpected box.
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->done(QMessageBox::Ok);
        });
        timer_.start();
    }
    const QStringList& Texts() const { return texts_; }

private:
    QTimer timer_;
    QStringList texts_;
};

// button is the button that changed, buttons the set held afterwards. A move while dragging
// therefore passes NoButton with LeftButton held. sendEvent delivers the event synchronously, so
// the widget's state can be checked right after the call. The global position comes from the
// widget's own mapping of pos.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(PageCommands, CopiesGoToTheTargetWithCopyNames) {
    PagesWindow w({"P1", "P2", "P3", "P4"});
    // Page index 1 is current, so the dialog's page spin box, counted from 1, shows 2.
    w->ShowPage(1);
    // Through the dialog: after page 2, three copies.
    DialogAnswer<TBlattEinfuegenDlg> answer([](TBlattEinfuegenDlg& dialog) {
        // The copy count field is visible when copying. When inserting a new page it is hidden
        // (see the insert test).
        EXPECT_TRUE(dialog.SE_Anzahl->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.SE_Blatt->value(), 2); // preset to the current page
        dialog.RB_Nach->setChecked(true);
        dialog.SE_Anzahl->setValue(3);
    });
    w->Blattkopieren1Click();
    ASSERT_TRUE(answer.Answered());
    // A copy is named with a translated text, a space and the source page's name.
    const QString copy = GetText(5078) + QStringLiteral(" P2");
    // Three copies after page 2 take indexes 2, 3 and 4, and P3 and P4 shift to 5 and 6.
    EXPECT_EQ(DocumentNames(*w), (QStringList{"P1", "P2", copy, copy, copy, "P3", "P4"}));
    EXPECT_EQ(w->Document().CurrentPageIndex(), 1); // the source stays current
    EXPECT_TRUE(w->Document().Modified);
    ExpectInStep(*w);

    // A copy at the end, as the "Copy of" entries and the page list make it.
    w->CopyPage(0, w->PageCount(), 1);
    EXPECT_EQ(DocumentNames(*w).last(), GetText(5078) + QStringLiteral(" P1"));
    ExpectInStep(*w);
}

TEST(PageCommands, DraggingATabMovesThePageWithItsEditor) {
    PagesWindow w({"P1", "P2", "P3", "P4", "P5"});
    TSheetTabs* tabs = w.tabs();
    ASSERT_NE(tabs, nullptr);
    TEditor* first = w->Editor(0);
    // Gives the first editor exactly one undo step, so the move below can show that the history
    // travels with the page.
    first->UndoHistory().Record(first->Page());
    ASSERT_EQ(first->UndoHistory().UndoCount(), 1);

    // Tab centres are taken before any move. Every later position is computed from the tab
    // rectangles as they stand at that moment.
    const QPoint press = tabs->tabRect(0).center();
    const QPoint drop = tabs->tabRect(3).center();
    SendMouse(tabs, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // Less than 20 pixels: no drag yet.
    SendMouse(tabs, QEvent::MouseMove, press + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(tabs->Dragging());
    SendMouse(tabs, QEvent::MouseMove, drop, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(tabs->Dragging());
    EXPECT_EQ(tabs->DropTarget(), 3);
    EXPECT_FALSE(tabs->DropBarLeft()); // right of the press: the bar stands at the right edge
    SendMouse(tabs, QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(tabs->Dragging());

    // The pressed page is taken out and inserted at the drop index: P1 from index 0 lands at index
    // 3, and P2 to P4 shift one to the left.
    EXPECT_EQ(DocumentNames(*w), (QStringList{"P2", "P3", "P4", "P1", "P5"}));
    // The dragged page stays current, now at its new index 3.
    EXPECT_EQ(w->Document().CurrentPageIndex(), 3);
    EXPECT_EQ(w->CurrentEditor(), first);
    EXPECT_EQ(w->Editor(3)->UndoHistory().UndoCount(), 1); // the history went with its page
    ExpectInStep(*w);

    // Dragging to the left puts the bar at the left edge.
    const QPoint from = tabs->tabRect(3).center();
    SendMouse(tabs, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(tabs, QEvent::MouseMove, tabs->tabRect(1).center(), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(tabs->DropBarLeft());
    EXPECT_EQ(tabs->DropTarget(), 1);
    SendMouse(tabs, QEvent::MouseButtonRelease, tabs->tabRect(1).center(), Qt::LeftButton,
              Qt::NoButton);
    EXPECT_EQ(DocumentNames(*w), (QStringList{"P2", "P1", "P3", "P4", "P5"}));
    ExpectInStep(*w);

    // A right click on another tab makes its page current, then the tab menu opens.
    SendMouse(tabs, QEvent::MouseButtonPress, tabs->tabRect(4).center(), Qt::RightButton,
              Qt::RightButton);
    EXPECT_EQ(w->Document().CurrentPageIndex(), 4);
    auto* menu = w->findChild<QMenu*>("Popup_Tab");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The popup is closed so that no open menu is left over for ExpectInStep or later tests.
    menu->close();
    ExpectInStep(*w);
}

TEST(PageCommands, TheLastPageCannotBeDeleted) {
    PagesWindow w({"Only"});
    // Records every message box shown while it lives, so the test can count them.
    MessageBoxWatcher boxes;
    w->Blattlschen1Click();
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_EQ(boxes.Texts().first(), GetText(5001));
    EXPECT_EQ(w->PageCount(), 1);
    // Refusing the deletion must not mark the document as changed.
    EXPECT_FALSE(w->Document().Modified);
}

TEST(PageCommands, DeletingAsksWithTheRawNameAndShowsTheNextPage) {
    PagesWindow w({"P1", "P2", "P3"});
    // Page numbers on the tabs make the caption differ from the raw name. The question must still
    // quote the raw name "P2".
    w->Document().PageNumbersOnTabs = true;
    w->ShowPage(1);
    {
        QuestionAnswer no(QMessageBox::No);
        w->Blattlschen1Click();
        ASSERT_EQ(no.Texts().size(), 1);
        EXPECT_EQ(no.Texts().first(), GetText(5000) + QStringLiteral(" \"P2\" ?"));
        EXPECT_EQ(w->PageCount(), 3);
    }
    QuestionAnswer yes(QMessageBox::Yes);
    w->Blattlschen1Click();
    EXPECT_EQ(DocumentNames(*w), (QStringList{"P1", "P3"}));
    // Deleting P2 at index 1 leaves P3 at that index, and P3 becomes current.
    EXPECT_EQ(w->Document().CurrentPageIndex(), 1); // the tab at the same index
    EXPECT_TRUE(w->Document().Modified);
    ExpectInStep(*w);
    // Deleting the last tab selects the one before.
    w->Blattlschen1Click();
    EXPECT_EQ(DocumentNames(*w), (QStringList{"P1"}));
    ExpectInStep(*w);
}

TEST(PageCommands, NewPagesGoBeforeOrAfterAChosenPage) {
    // Each case pairs a radio button with the page number typed into the spin box and the index
    // where the new page must land among three pages. Example: RB_Nach with page 2 lands at index
    // 2, right after P2. RB_Ende with page 1 still lands at index 3, so that button ignores the
    // number.
    struct Case {
        const char* button;
        int pageNumber;
        int expectedIndex;
    } cases[] = {{"RB_Vor", 1, 0}, {"RB_Nach", 2, 2}, {"RB_Anfang", 3, 0}, {"RB_Ende", 1, 3}};
    for (const Case& c : cases) {
        // A fresh window for each case, so every case starts from the same three pages.
        PagesWindow w({"P1", "P2", "P3"});
        DialogAnswer<TBlattEinfuegenDlg> answer([&](TBlattEinfuegenDlg& dialog) {
            EXPECT_FALSE(dialog.SE_Anzahl->isVisibleTo(&dialog));
            dialog.findChild<QRadioButton*>(c.button)->setChecked(true);
            dialog.SE_Blatt->setValue(c.pageNumber);
        });
        w->NeuesBlatt1Click();
        ASSERT_TRUE(answer.Answered());
        ASSERT_EQ(w->PageCount(), 4) << c.button;
        // The translation table exists once the window does.
        EXPECT_EQ(w->Document().Page(c.expectedIndex).PageName, GetText(5077)) << c.button;
        EXPECT_EQ(w->Document().CurrentPageIndex(), c.expectedIndex) << c.button;
        EXPECT_TRUE(w->Document().Modified);
        ExpectInStep(*w);
    }
}

TEST(PageCommands, SortingRearrangesPagesAndKeepsTheCurrentOne) {
    PagesWindow w({"P1", "P2", "P3", "P4"});
    w->ShowPage(1);
    TEditor* current = w->CurrentEditor();
    // In the dialog: P1 and P2 selected and dragged down onto P4.
    DialogAnswer<TBlattSortierenDlg> answer([](TBlattSortierenDlg& dialog) {
        // Runs inside the sort dialog's modal loop. A failing ASSERT here only leaves the lambda,
        // and the dialog is then still accepted.
        ASSERT_EQ(dialog.LB_Blaetter->count(), 4);
        dialog.LB_Blaetter->item(0)->setSelected(true);
        dialog.LB_Blaetter->item(1)->setSelected(true);
        // Moving the two selected rows from 0 down to 2 gives [P3, P4, P1, P2]. The selection now
        // fills rows 2 and 3.
        EXPECT_TRUE(dialog.DragStep(0, 2));
        EXPECT_FALSE(dialog.DragStep(2, 3)); // P2 would leave the list
        // Rows keep the number their page had before sorting, so P3 still reads "3: ...".
        EXPECT_EQ(dialog.LB_Blaetter->item(0)->text(), QStringLiteral("3: P3")); // display names
    });
    w->Sortieren1Click();
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(DocumentNames(*w), (QStringList{"P3", "P4", "P1", "P2"}));
    // The current page is followed by its editor: P2's editor stays current while its index
    // becomes 3.
    EXPECT_EQ(w->CurrentEditor(), current);
    EXPECT_EQ(w->Document().CurrentPageIndex(), 3);
    ExpectInStep(*w);

    // Reversing [P3, P4, P1, P2] gives [P2, P1, P4, P3], and P2 is current at index 0.
    w->ArrangePages({3, 2, 1, 0});
    EXPECT_EQ(DocumentNames(*w), (QStringList{"P2", "P1", "P4", "P3"}));
    EXPECT_EQ(w->CurrentEditor(), current);
    ExpectInStep(*w);
}

TEST(PageCommands, PageFilesRoundTrip) {
    PagesWindow w({"P1", "Motor", "P3"});
    // Name, memo, size and grid step are set to values that differ from a new page's, so the round
    // trip can only pass if each of them is written and read.
    TPage& motor = w->Document().Page(1);
    motor.Memo = QStringLiteral("Pump 2");
    motor.PageWidth = 420;
    motor.PageHeight = 297;
    motor.GridStep = 25;
    const QString file = w.docs.filePath("motor.blt");
    ASSERT_TRUE(w->SavePageFile(file, 1));

    // Loading at index 0 inserts the file's page before P1 instead of replacing a page. The count
    // grows to 4 and the loaded page becomes current.
    ASSERT_TRUE(w->LoadPageFile(file, 0));
    ASSERT_EQ(w->PageCount(), 4);
    const TPage& loaded = w->Document().Page(0);
    EXPECT_EQ(loaded.PageName, QStringLiteral("Motor"));
    EXPECT_EQ(loaded.Memo, QStringLiteral("Pump 2"));
    EXPECT_EQ(loaded.PageWidth, 420);
    EXPECT_EQ(loaded.PageHeight, 297);
    EXPECT_EQ(loaded.GridStep, 25);
    EXPECT_EQ(w->Document().CurrentPageIndex(), 0);
    ExpectInStep(*w);

    // A file that is no page file: a message, and the pages stay as they were.
    const QString text = w.docs.filePath("notes.blt");
    writeAll(text, "just some text, no page");
    MessageBoxWatcher boxes;
    EXPECT_FALSE(w->LoadPageFile(text, 0));
    EXPECT_EQ(w->PageCount(), 4);
    ASSERT_EQ(boxes.Texts().size(), 1);
    // The message starts with the quoted file name, without its folder, followed by a translated
    // text.
    EXPECT_EQ(boxes.Texts().first(), QStringLiteral("\"notes.blt\" ") + GetText(5005));
    ExpectInStep(*w);
}

TEST(PageCommands, PagePropertiesAreClampedAndApplied) {
    PagesWindow w({"P1", "P2"});
    TEditor* editor = w->CurrentEditor();
    TPageProperties values = w->CurrentPageProperties();
    // A width of 30 and a height of 2000 lie outside the allowed page size. They come back clamped
    // to 50 and 1200.
    values.Width = 30;
    values.Height = 2000;
    values.Name = QStringLiteral("Drives");
    // A comma decimal is accepted: "2,5" reads as 2.5 and is shown as "1:2.5".
    values.ScaleText = QStringLiteral("2,5");
    values.UnitIndex = 1;
    const TPagePropertyChanges changes = w->ApplyPageProperties(values);
    EXPECT_TRUE(changes.Size && changes.Name && changes.Scale);
    EXPECT_EQ(editor->Page().PageWidth, 50);
    EXPECT_EQ(editor->Page().PageHeight, 1200);
    // The page editor takes the new size at its zoom.
    EXPECT_NEAR(editor->width(), 500 * editor->GetZoom(), 1.0);
    EXPECT_NEAR(editor->height(), 12000 * editor->GetZoom(), 1.0);
    EXPECT_EQ(w.tabs()->tabText(0), w->TabCaption(0).trimmed());
    EXPECT_TRUE(w.tabs()->tabText(0).endsWith(QStringLiteral("Drives")));
    EXPECT_EQ(w->findChild<QLabel*>("L_Einheit")->text(), QStringLiteral("cm"));
    EXPECT_EQ(w->findChild<QLabel*>("L_Massstab")->text(), QStringLiteral("1:2.5"));
    EXPECT_TRUE(w->Document().Modified);
    ExpectInStep(*w);

    // "Auto...": the zone grid follows the page.
    w->AutoZoneGridClick();
    EXPECT_FLOAT_EQ(editor->Page().ZoneGrid.ZoneWidth, 300);
    EXPECT_EQ(editor->Page().ZoneGrid.ColumnCount, 1);
}

TEST(PageCommands, UnreadableScaleKeepsWhatWasAppliedBefore) {
    PagesWindow w({"P1"});
    ASSERT_FALSE(w->Document().Modified);
    TPageProperties values = w->CurrentPageProperties();
    values.Name = QStringLiteral("Renamed");
    // A ratio such as "1:5" is not a readable scale here, unlike a plain number such as "2,5".
    values.ScaleText = QStringLiteral("1:5");
    values.Columns = 20;
    const TPagePropertyChanges changes = w->ApplyPageProperties(values);
    // The name is applied before the scale is read. Steps after the failed read, such as the
    // column count, are not applied, but the changes made so far stay.
    EXPECT_FALSE(changes.ScaleRead);
    EXPECT_EQ(w->Document().Page(0).PageName, QStringLiteral("Renamed"));
    EXPECT_EQ(w->Document().Page(0).ZoneGrid.ColumnCount, 10); // not reached
    EXPECT_TRUE(w->Document().Modified); // the new name is not lost on closing
    ExpectInStep(*w);
}

TEST(PageCommands, ReservePagesAndGoToMenus) {
    PagesWindow w({"P1", "P2", "P3"});
    w->Document().PageNumbersOnTabs = true;
    w->ShowPage(1);
    TPageProperties values = w->CurrentPageProperties();
    values.Reserve = true;
    w->ApplyPageProperties(values);
    // With page numbers on, a reserve page's tab shows only its number in parentheses, without the
    // name.
    EXPECT_EQ(w.tabs()->tabText(1), QStringLiteral("(2)"));
    EXPECT_TRUE(w.tabs()->TabReserve(1));
    EXPECT_FALSE(w.tabs()->TabReserve(0));

    // Rebuilds the "GehezuBlatt1" menu with one action per page, using the same captions as the
    // tabs. The current page's action is checked.
    w->Blatt1Click();
    auto* menu = w->findChild<QMenu*>("GehezuBlatt1");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("1: P1"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("(2)"));
    EXPECT_TRUE(menu->actions()[1]->isChecked());
    EXPECT_FALSE(menu->actions()[2]->isChecked());
    // Triggering an entry shows that page directly.
    menu->actions()[2]->trigger();
    EXPECT_EQ(w->Document().CurrentPageIndex(), 2);
    ExpectInStep(*w);
}

TEST(PageCommands, SteppingWrapsAround) {
    PagesWindow w({"P1", "P2", "P3"});
    // From index 0, stepping with true wraps back to the last page. Stepping with false then wraps
    // forward from 2 to 0 and moves on to 1.
    w->StepPage(true);
    EXPECT_EQ(w->Document().CurrentPageIndex(), 2);
    w->StepPage(false);
    EXPECT_EQ(w->Document().CurrentPageIndex(), 0);
    w->StepPage(false);
    EXPECT_EQ(w->Document().CurrentPageIndex(), 1);
    ExpectInStep(*w);
}

TEST(PageCommands, ClosingAllPagesAndAddingOneLeavesOneFreshPage) {
    PagesWindow w({"P1", "P2", "P3"});
    // Each call removes the page at index 0, so the loop ends after three calls. The window must
    // then cope with having no page at all.
    while (w->PageCount() > 0)
        w->ClosePage(0, true);
    EXPECT_EQ(w.tabs()->count(), 0);
    w->AddPage();
    EXPECT_EQ(DocumentNames(*w), (QStringList{GetText(5077)}));
    // The fresh page gets the default name and a width of 297 rather than any size left over from
    // the closed pages.
    EXPECT_EQ(w->CurrentEditor()->Page().PageWidth, 297);
    ExpectInStep(*w);

    // With these arguments the added page carries the component editor name, is appended at index
    // 1 and becomes current.
    w->AddPage(false, true, true);
    EXPECT_EQ(w->Document().Page(1).PageName, kComponentEditorPageName);
    EXPECT_EQ(w->Document().CurrentPageIndex(), 1);
    ExpectInStep(*w);
}

TEST(PageCommands, PageListDocksFloatsAndFollowsThePages) {
    PagesWindow w({"P1", "P2", "P3"});
    QAction* button = w->Command("TB_Pages");
    ASSERT_NE(button, nullptr);
    auto* tabRow = w->findChild<QWidget*>("Panel_Tabs");
    auto* docked = w->findChild<QWidget*>("P_Pages");
    EXPECT_FALSE(w->PageListDocked());

    // The toolbar action is checkable. Triggering it checks it, docks the list and hides the tab
    // row.
    button->trigger(); // down: the docked list shows, the tabs go
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(w->PageListDocked());
    EXPECT_TRUE(docked->isVisible());
    EXPECT_FALSE(tabRow->isVisible());
    ExpectInStep(*w);

    // Selecting a row shows that page.
    TPageList* list = w->PageList();
    // Moving the grid's current cell to row 2 shows page 2. Column 1 is used here, while column 0
    // is the number column used for dragging below.
    list->SG_Pages->setCurrentCell(2, 1);
    EXPECT_EQ(w->Document().CurrentPageIndex(), 2);
    ExpectInStep(*w);

    // A row dragged by its number moves the page.
    QWidget* grid = list->SG_Pages->viewport();
    // Rows are located by their on-screen rectangles in the viewport, since mouse events go to the
    // viewport rather than to the table.
    const QRect row0 = list->SG_Pages->visualItemRect(list->SG_Pages->item(0, 0));
    const QRect row2 = list->SG_Pages->visualItemRect(list->SG_Pages->item(2, 0));
    SendMouse(grid, QEvent::MouseButtonPress, row0.center(), Qt::LeftButton, Qt::LeftButton);
    SendMouse(grid, QEvent::MouseMove, row2.center(), Qt::NoButton, Qt::LeftButton);
    SendMouse(grid, QEvent::MouseButtonRelease, row2.center(), Qt::LeftButton, Qt::NoButton);
    // Like a tab drag, the row is taken out and inserted at the drop row: P1 moves from 0 to 2.
    EXPECT_EQ(DocumentNames(*w), (QStringList{"P2", "P3", "P1"}));
    ExpectInStep(*w);

    // The list floats: the docked panel goes, the tabs come back, the list stays in step.
    w->SB_PagesFreeClick();
    EXPECT_TRUE(w->PageListFloating());
    EXPECT_FALSE(w->PageListDocked());
    EXPECT_TRUE(tabRow->isVisible());
    // Copies page 0 to index 1 while the list floats, to check that it is updated even outside the
    // dock.
    w->CopyPage(0, 1, 1);
    ExpectInStep(*w);
    // Actions of the floating list: "New page" / "As first page".
    QAction* newFirst = list->findChild<QAction*>("PL_NewFirst");
    ASSERT_NE(newFirst, nullptr);
    newFirst->trigger();
    EXPECT_EQ(w->Document().Page(0).PageName, GetText(5077));
    EXPECT_EQ(w->Document().CurrentPageIndex(), 0);
    ExpectInStep(*w);

    // Showing the list again brings it back docked.
    button->setChecked(true);
    w->TB_PagesClick();
    EXPECT_TRUE(w->PageListDocked());
    EXPECT_FALSE(w->PageListFloating());
    EXPECT_EQ(list->window(), w.window.get());
    EXPECT_FALSE(tabRow->isVisible());
    // Hiding it shows the tabs again.
    w->findChild<QToolButton*>("SB_PagesX")->click();
    EXPECT_FALSE(w->PageListDocked());
    EXPECT_TRUE(tabRow->isVisible());
    EXPECT_FALSE(button->isChecked());
}

// An "&" in a page name is drawn on its tab, not taken for an access key.
TEST(PageCommands, AnAmpersandInAPageNameShowsOnItsTab) {
    PagesWindow pages({"W & W"});
    TSheetTabs* tabs = pages.tabs();
    ASSERT_NE(tabs, nullptr);
    // The rendered tab bar is inspected as pixels, because tabText alone cannot show whether "&"
    // was drawn or taken for an access key.
    const QImage image = tabs->grab().toImage();
    const QRect tab = tabs->tabRect(0);
    // The extent of the black text on the tab.
    int left = image.width(), right = -1;
    for (int y = tab.top(); y <= tab.bottom() && y < image.height(); ++y)
        for (int x = tab.left(); x <= tab.right() && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    const QString caption = tabs->tabText(0).trimmed();
    ASSERT_TRUE(caption.contains(QStringLiteral("W & W")));
    QString dropped = caption;
    // Removes every "&", giving the width the text would have if the "&" were swallowed as an
    // access key.
    dropped.remove(QLatin1Char('&'));
    const QFontMetrics metrics(tabs->font());
    // Wider than the caption without its "&" by more than half the "&".
    const int withAmpersand = metrics.horizontalAdvance(caption);
    const int without = metrics.horizontalAdvance(dropped);
    // The threshold is the midpoint of the two widths. With 40 and 30 pixels, the dark text must
    // be wider than 35, which only a drawn "&" gives.
    EXPECT_GT(right - left + 1, (withAmpersand + without) / 2) << withAmpersand << " " << without;
}

// Removing form sheets asks for the pages in the page selection dialog of the program.
TEST(PageCommands, RemovingFormSheetsOffersThePageSelectionDialog) {
    PagesWindow pages({"Power", "Control", "Terminals"});
    TForm1& w = *pages.window;
    // Pages 0 and 2 each get one polyline marked as a form sheet. Page 1 has none.
    for (int index : {0, 2}) {
        auto frame = std::make_unique<TPolyLine>();
        frame->FormSheet = true;
        w.Document().Page(index).Append(std::move(frame));
    }
    // Every yes or no question the command asks through the file hooks is answered Yes, so no
    // message box blocks the test.
    w.FileHooks.Ask = [](const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::Yes;
    };
    QString title, status, placeholder;
    // The single shot runs once the event loop turns, which happens inside the selection dialog's
    // modal loop opened by the trigger below. A failing ASSERT here only leaves the lambda.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TPageSelectDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // Row 1 stands for the page without a form sheet and shows the placeholder instead of a
        // page name.
        placeholder = dialog->LB_Seiten->item(1)->text();
        dialog->B_Alle->click();
        status = dialog->L_Status->text();
        dialog->B_OK->click();
    });
    w.Command("Formblattentfernen1")->trigger();
    EXPECT_EQ(title, GetText(5051));
    EXPECT_EQ(placeholder, TPageSelectDlg::kPlaceholder);
    // Selecting all picks the 2 pages that have form sheets out of 3 rows. The status text starts
    // with a space.
    EXPECT_EQ(status, QLatin1Char(' ') + GetText(5605) + QStringLiteral(" 2 / 3"));
    // A block end of 0 on both pages shows their form sheet parts were removed.
    EXPECT_EQ(w.Document().Page(0).FormSheetBlockEnd(), 0);
    EXPECT_EQ(w.Document().Page(2).FormSheetBlockEnd(), 0);
}

// The dialogs alone: the built-in table in English.
void UseEnglishTexts() {
    // Switches to the built-in table, so the expected captions below can be written as plain
    // English.
    SetTranslation(TTranslationTable::Build(), 1);
}

TEST(PageDialogs, PageSelectionSkipsPlaceholders) {
    UseEnglishTexts();
    TPageSelectDlg dialog;
    // Placeholder rows are listed but never counted among the selected pages, which is why only
    // rows 0 and 2 are selected at the start.
    dialog.SetPages({"1: Power", TPageSelectDlg::kPlaceholder, "3: Terminals"}, {0, 1, 2});
    EXPECT_EQ(dialog.SelectedPages(), (QList<int>{0, 2}));
    EXPECT_EQ(dialog.L_Status->text(), QStringLiteral(" Selected: 2 / 3"));
    // None clears the selection. All then selects every row except the placeholder again.
    dialog.B_Keine->click();
    EXPECT_TRUE(dialog.SelectedPages().isEmpty());
    dialog.B_Alle->click();
    EXPECT_EQ(dialog.SelectedPages(), (QList<int>{0, 2}));
}

TEST(PageDialogs, InsertDialogTargets) {
    UseEnglishTexts();
    TBlattEinfuegenDlg dialog;
    // A page number of 9 with 4 pages is clamped to 4. The preset end target gives index 4, one
    // past the last page.
    dialog.Prepare(true, 4, 9);
    EXPECT_EQ(dialog.SE_Blatt->value(), 4); // within 1..pages
    EXPECT_EQ(dialog.TargetIndex(), 4);     // "Last page" is preset
    // The page number only matters for before and after, so it is disabled while the end target is
    // chosen.
    EXPECT_FALSE(dialog.SE_Blatt->isEnabled());
    dialog.RB_Vor->setChecked(true);
    EXPECT_TRUE(dialog.SE_Blatt->isEnabled());
    dialog.SE_Blatt->setValue(2);
    // Before page 2 means index 1, since the spin box counts from 1 and TargetIndex from 0.
    EXPECT_EQ(dialog.TargetIndex(), 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Copy page"));
    // With false the dialog prepares for inserting instead of copying, and a single copy is
    // reported.
    dialog.Prepare(false, 4, 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert page"));
    EXPECT_EQ(dialog.Copies(), 1);
}

} // namespace
