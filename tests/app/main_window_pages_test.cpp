// The main window with real drawings: pages and sheet tabs, a failed load, the first page, the
// status bar and the origin.
#include "app/main_window.h"
#include "app/pages_panel.h"
#include "base/ini_file.h"
#include "base/translation_table.h"
#include "document/drawing_file.h"
#include "drawing_fixture.h"
#include "model/polyline.h"
#include "editor/editor.h"
#include "editor/magnet_lines.h"
#include "editor/tool_mode.h"
#include "editor/undo_history.h"
#include "editor/ruler.h"
#include "editor/scroll_box.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Builds the argument list the main window takes, with the program name in front as in argv and
// the given parameters after it.
QStringList programArgs(const QStringList& params) {
    return QStringList{"velto"} + params;
}

} // namespace

namespace velto::test {

// Writes a drawing of three pages named Power, Control and Terminals and returns its bytes. Only
// the second page gets a 420 by 297 size. Index 1 is made current, so a load that restores the
// saved current page can be told apart from one that falls back to page 0. It lives in velto::test
// and not the anonymous namespace, so other test files can link to it; the recent-file tests use
// it.
QByteArray ThreePageDrawing() {
    TDocument doc;
    doc.Page(0).PageName = "Power";
    TPage& second = doc.AddPage();
    second.PageName = "Control";
    second.PageWidth = 420;
    second.PageHeight = 297;
    doc.AddPage().PageName = "Terminals";
    doc.SetCurrentPageIndex(1);
    return WriteDrawing(doc);
}

} // namespace velto::test

namespace {

// A path with a blank that arrives as two arguments is joined back into one name and opened.
// "/nod2d" turns Direct2D off and leaves aliased rendering.
TEST(MainWindowPages, CommandLineDrawingOpensWithItsPages) {
    TemporarySettingsFolder folder;
    QTemporaryDir docs;
    const QString path = docs.filePath("My Drawing.spl8");
    ASSERT_TRUE(writeAll(path, ThreePageDrawing()));
    // The path arrives unquoted, split at its blank.
    const int blank = path.indexOf(' ');
    // "/nod2d" comes first and "/-T" last, with the two halves of the path between them as
    // separate entries.
    TForm1 window(programArgs({"/nod2d", path.left(blank), path.mid(blank + 1), "/-T"}));
    EXPECT_FALSE(window.UsesDirect2D());
    EXPECT_EQ(window.SurfaceSettings().Mode, TRenderMode::Aliased);
    // Every test here calls SplashTimerTimer by hand before it looks at pages, editors or status
    // labels; the checks after it depend on the start-up work it runs.
    window.SplashTimerTimer();
    ASSERT_EQ(window.PageCount(), 3);
    // This is 1 and not 0 because ThreePageDrawing stored page index 1 as current.
    EXPECT_EQ(window.Document().CurrentPageIndex(), 1);
    EXPECT_EQ(window.CurrentEditor()->Page().PageName, QStringLiteral("Control"));
    auto* tabs = window.findChild<QTabBar*>("Blatt_Tabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Tab captions count from 1, so the tab at index 2 reads "3: Terminals".
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("3: Terminals"));
    // A click on a tab shows that page.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(window.Document().CurrentPageIndex(), 2);
    EXPECT_EQ(window.CurrentEditor()->Page().PageName, QStringLiteral("Terminals"));
    // This test never shows the window, and a child of a hidden window is never visible, so either
    // condition is accepted.
    EXPECT_TRUE(window.CurrentEditor()->isVisible() || !window.isVisible());
}

// A page that is not shown keeps its own zoom and scroll position. The scroll box and zoom label
// change only when ShowPage switches to that page.
TEST(MainWindowPages, PagesNotShownKeepTheirViewToThemselves) {
    TemporarySettingsFolder folder;
    QTemporaryDir docs;
    const QString path = docs.filePath("three.spl8");
    ASSERT_TRUE(writeAll(path, ThreePageDrawing()));
    TForm1 window(programArgs({path, "/-T"}));
    window.show();
    window.SplashTimerTimer();
    ASSERT_EQ(window.Document().CurrentPageIndex(), 1);
    auto* box = window.findChild<TScrollBoxEx*>("ScrollBox_Editor");
    auto* zoomLabel = window.findChild<QLabel*>("L_Zoomfaktor");
    const QPoint shownScroll = box->ScrollPosition();
    const QString shownZoom = zoomLabel->text();

    // Editor 0 holds the Power page, which is hidden because the loaded document made index 1
    // current.
    TEditor* hidden = window.Editor(0);
    hidden->SetZoom(2.0f);
    hidden->CenterOn({1000, 800});
    // The shared scroll box and zoom label still show the current page, although the hidden editor
    // was zoomed and centred.
    EXPECT_EQ(box->ScrollPosition(), shownScroll);
    EXPECT_EQ(zoomLabel->text(), shownZoom);
    // The scroll box still holds the current editor as its content and not the one that was
    // changed.
    EXPECT_EQ(box->Content(), window.CurrentEditor());

    window.ShowPage(0);
    const QSize client = box->ClientSize();
    // Worked example: CenterOn({1000, 800}) at zoom 2 puts the point at pixel (2000, 1600).
    // Centring it subtracts half the client size, so an 800 by 600 client gives the scroll
    // position (1600, 1300).
    EXPECT_EQ(box->ScrollPosition(), QPoint(2000 - client.width() / 2, 1600 - client.height() / 2));
    // The label is text 5071 followed by the zoom times 3.33, formatted with two decimals in the
    // current locale. For zoom 2 that is 6.66.
    EXPECT_EQ(zoomLabel->text(), GetText(5071) + QLocale().toString(2.0 * 3.33, 'f', 2));
}

// Four bad inputs: text that is no drawing, a drawing with a changed header byte, an empty file
// and a missing path. Each must leave no file name, the plain title and one page. Only the message
// boxes differ.
TEST(MainWindowPages, FailedLoadShowsWhyAndLeavesOneEmptyPage) {
    TemporarySettingsFolder folder;
    QTemporaryDir docs;
    const QString path = docs.filePath("broken.spl8");
    ASSERT_TRUE(writeAll(path, "this is a text file and no drawing"));
    QByteArray newer = ThreePageDrawing();
    newer[7] = '1'; // version 81
    const QString newerPath = docs.filePath("newer.spl8");
    ASSERT_TRUE(writeAll(newerPath, newer));
    const QString emptyPath = docs.filePath("empty.spl8"); // no header: no drawing either
    ASSERT_TRUE(writeAll(emptyPath, QByteArray()));
    for (const QString& name : {path, newerPath, emptyPath, docs.filePath("missing.spl8")}) {
        // The watcher is built anew on each pass, so each window's boxes are counted on their own.
        MessageBoxWatcher boxes;
        TForm1 window(programArgs({name, "/-T"}));
        window.SplashTimerTimer();
        EXPECT_TRUE(window.CurrentFileName().isEmpty());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Velto 8.0"));
        EXPECT_EQ(window.PageCount(), 1);
        // Unreadable and empty files both give exactly one box: the file name in quotes, a blank,
        // then text 5005.
        if (name == path || name == emptyPath) {
            ASSERT_EQ(boxes.Texts().size(), 1);
            EXPECT_EQ(boxes.Texts().first(),
                      QLatin1Char('"') + QFileInfo(name).fileName() + QStringLiteral("\" ") +
                          GetText(5005));
        } else if (name == newerPath) {
            ASSERT_EQ(boxes.Texts().size(), 1);
            // The version message holds text 5006 with " (8.0)" after it and ends with text 5007.
            EXPECT_TRUE(boxes.Texts().first().contains(GetText(5006) + QStringLiteral(" (8.0)")));
            EXPECT_TRUE(boxes.Texts().first().endsWith(GetText(5007)));
        } else {
            EXPECT_TRUE(boxes.Texts().isEmpty()); // a missing name is ignored
        }
    }
}

// Moving through the page list must not mark the drawing changed: choosing rows, opening a page's
// properties and moving a row onto its own place. Only adding a page does.
TEST(MainWindowPages, BrowsingThePageListLeavesTheDrawingUnchanged) {
    TemporarySettingsFolder folder;
    QTemporaryDir docs;
    const QString path = docs.filePath("plan.spl8");
    ASSERT_TRUE(writeAll(path, ThreePageDrawing()));
    TForm1 window(programArgs({path, "/-T"}));
    window.SplashTimerTimer();
    ASSERT_EQ(window.PageCount(), 3);
    ASSERT_FALSE(window.DocumentChanged());
    TPageList* list = window.PageList();
    ASSERT_NE(list, nullptr);
    // The list is docked before its rows are used.
    window.ShowPageListDocked();
    // Choosing rows, looking at a page's properties and dropping a row on itself change nothing.
    list->SG_Pages->setCurrentCell(2, 1);
    EXPECT_EQ(window.Document().CurrentPageIndex(), 2);
    list->SG_Pages->setCurrentCell(0, 1);
    EXPECT_EQ(window.Document().CurrentPageIndex(), 0);
    // Properties for row 1 only shows the page, so the changed flag stays false.
    emit list->ActionRequested(TPageListAction::Properties, 1, -1);
    emit list->ActionRequested(TPageListAction::Move, 1, 1);
    EXPECT_FALSE(window.DocumentChanged());
    // A new page does.
    emit list->ActionRequested(TPageListAction::NewLast, 0, -1);
    EXPECT_EQ(window.PageCount(), 4);
    EXPECT_TRUE(window.DocumentChanged());
    // Tests that leave an edited drawing behind set this hook last, before the window is destroyed
    // at the end of the scope.
    window.WillsteNeuHook = [] { return true; };
}

// Page presets written to the settings file before the window exists are used by the first page.
// That page fits whole inside the scroll box, and the status labels show zoom, grid, scale and
// unit.
TEST(MainWindowPages, FirstPageTakesThePresetsOfNewPagesAndShowsWholly) {
    TemporarySettingsFolder folder;
    // The file is written and flushed with UpdateFile before the window is built, so the first
    // page is made with these values.
    TMemIniFile ini(folder.file("VELTO80.INI"));
    ini.WriteInteger("Blatt-Default", "Breite", 420);
    ini.WriteInteger("Blatt-Default", "Hoehe", 297);
    ini.WriteInteger("Blatt-Default", "Raster", 25);
    ASSERT_TRUE(ini.UpdateFile());
    TForm1 window(programArgs({"/-T"}));
    window.show();
    window.SplashTimerTimer();
    ASSERT_EQ(window.PageCount(), 1);
    const TEditor* editor = window.CurrentEditor();
    EXPECT_EQ(editor->Page().PageWidth, 420);
    EXPECT_EQ(editor->Page().GridStep, 25);
    auto* box = window.findChild<TScrollBoxEx*>("ScrollBox_Editor");
    ASSERT_NE(box, nullptr);
    // "Shows wholly" means the editor is no wider and no taller than the full client area of the
    // scroll box.
    EXPECT_LE(editor->width(), box->FullClientSize().width());
    EXPECT_LE(editor->height(), box->FullClientSize().height());
    // Status bar: zoom factor with two decimals, grid in the page's unit.
    const auto text = [&](const char* name) { return window.findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(text("L_Zoomfaktor"),
              GetText(5071) + QLocale().toString(editor->GetZoom() * 3.33, 'f', 2));
    // Worked example: a grid of 25 reads "2.5 mm", one tenth of the stored value. It is the same
    // scale that makes pointer pixel 125 read "12.5" at zoom 1 in the next test.
    EXPECT_EQ(text("L_Raster"), GetText(5003) + QStringLiteral("2.5 mm"));
    EXPECT_EQ(text("L_Massstab"), QStringLiteral("1:1"));
    EXPECT_EQ(text("L_Einheit"), QStringLiteral("mm"));
}

// The Untenrechts1 and Obenlinks1 actions move the page origin to a corner. A mouse move over the
// editor updates the X and Y labels and the ruler's pointer mark.
TEST(MainWindowPages, OriginCornerMenuAndPointerStatus) {
    TemporarySettingsFolder folder;
    TForm1 window(programArgs({"/-T"}));
    window.show();
    window.SplashTimerTimer();
    TEditor* editor = window.CurrentEditor();
    ASSERT_NE(editor, nullptr);
    auto* bottomRight = window.findChild<QAction*>("Untenrechts1");
    ASSERT_NE(bottomRight, nullptr);
    EXPECT_EQ(bottomRight->text(), GetText(2703));
    bottomRight->trigger();
    // The bottom-right corner of the default page is (2970, 2100) in drawing units.
    EXPECT_EQ(editor->Page().Origin, (TRPoint{2970, 2100}));
    window.findChild<QAction*>("Obenlinks1")->trigger();
    EXPECT_EQ(editor->Page().Origin, (TRPoint{0, 0}));

    // At zoom 1 editor pixels equal drawing units, so pixel (125, 40) reads "12.5" and "4.0".
    editor->SetZoom(1.0f);
    // Sent straight to the page editor: the offscreen platform places maximised windows with a
    // frame that simulated pointer positions do not account for.
    QMouseEvent move(QEvent::MouseMove, QPointF(125, 40), editor->mapToGlobal(QPointF(125, 40)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &move);
    EXPECT_EQ(window.findChild<QLabel*>("L_KX")->text(), QStringLiteral("12.5"));
    EXPECT_EQ(window.findChild<QLabel*>("L_KY")->text(), QStringLiteral("4.0"));
    auto* ruler = window.findChild<TRuler*>("PB_Horz");
    ASSERT_NE(ruler, nullptr);
    // The horizontal ruler puts its mark at the editor's x plus its own page offset.
    EXPECT_EQ(ruler->PointerPixel(), 125 + ruler->PageOffset());
}

// A press on a ruler, a drag over the page and the release there: a new magnet line.
TEST(MainWindowPages, MagnetLinesAreDraggedOutOfTheRulers) {
    TemporarySettingsFolder folder;
    TForm1 window(programArgs({"/-T"}));
    window.show();
    window.SplashTimerTimer();
    window.resize(1600, 1000); // the page view reaches past x = 500 beside the panels
    TEditor* editor = window.CurrentEditor();
    ASSERT_NE(editor, nullptr);
    // Zoom 1, a grid of 10 and grid snap on make every drop point round to a multiple of 10
    // drawing units.
    editor->SetZoom(1.0f);
    editor->Page().GridStep = 10;
    editor->Options.RasterFang = true;
    auto* horizontal = window.findChild<TRuler*>("PB_Horz");
    auto* vertical = window.findChild<TRuler*>("PB_Vert");
    ASSERT_TRUE(horizontal && vertical);
    // Mouse events of the ruler at points given in page-editor pixels.
    const auto send = [&](TRuler* ruler, QEvent::Type type, QPoint editorPixel,
                          Qt::MouseButtons held) {
        const QPointF global = editor->mapToGlobal(QPointF(editorPixel));
        QMouseEvent event(type, ruler->mapFromGlobal(global), global, Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(ruler, &event);
    };
    // A drag is a press, a move to the midpoint, a move to the end and a release with no button
    // held.
    const auto drag = [&](TRuler* ruler, QPoint from, QPoint to) {
        send(ruler, QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(ruler, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(ruler, QEvent::MouseMove, to, Qt::LeftButton);
        send(ruler, QEvent::MouseButtonRelease, to, Qt::NoButton);
    };
    // Undo steps are counted from this point, so steps made during start-up do not matter.
    const int undoSteps = editor->UndoHistory().UndoCount();
    // From the horizontal ruler above the page down to y = 203: a horizontal line at 200.
    drag(horizontal, {300, -10}, {300, 203});
    // Worked example: y = 203 snaps to 200 on the grid of 10.
    EXPECT_EQ(editor->Page().MagnetLinesH, (std::vector<float>{200}));
    EXPECT_TRUE(editor->Page().MagnetLinesV.empty());
    EXPECT_EQ(editor->UndoHistory().UndoCount(), undoSteps + 1);
    // From the vertical ruler to x = 148: a vertical line at 150.
    drag(vertical, {-10, 300}, {148, 300});
    // Worked example: x = 148 snaps to 150.
    EXPECT_EQ(editor->Page().MagnetLinesV, (std::vector<float>{150}));
    // Dropped back on the ruler: nothing stays, and no step.
    drag(horizontal, {400, -10}, {400, -5});
    EXPECT_EQ(editor->Page().MagnetLinesH.size(), 1u);
    // Two steps in all, one for each line that stayed; the drop on the ruler added none.
    EXPECT_EQ(editor->UndoHistory().UndoCount(), undoSteps + 2);
    // Fixed lines: the message, and no line.
    QStringList messages;
    // The hook gathers the messages here and does not show them.
    horizontal->ShowMessage = [&](const QString& text) { messages.append(text); };
    // With Fixed set, the ruler refuses new lines and reports MagnetLinesLockedMessage once.
    editor->MagnetSwitches.Fixed = true;
    drag(horizontal, {500, -10}, {500, 300});
    EXPECT_EQ(editor->Page().MagnetLinesH.size(), 1u);
    EXPECT_EQ(messages, QStringList{MagnetLinesLockedMessage()});
    window.WillsteNeuHook = [] { return true; };
}

// The pointer's X and Y: in the drawing tools the point a click would set.
TEST(MainWindowPages, StatusShowsTheSnappedPointInDrawingTools) {
    // The X and Y labels show the raw pointer in Select mode. In drawing tools they show the point
    // a click would set, after grid snap and connection snap.
    TemporarySettingsFolder folder;
    TForm1 window(programArgs({"/-T"}));
    window.show();
    window.SplashTimerTimer();
    TEditor* editor = window.CurrentEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetZoom(1.0f);
    editor->Page().GridStep = 10;
    editor->Options.RasterFang = true;
    // Connection snap is on as well, so the ends of the polyline below can catch the pointer.
    editor->Options.AnschlussFang = true;
    auto line = std::make_unique<TPolyLine>();
    line->Points = {{400, 400}, {600, 400}};
    editor->Page().Append(std::move(line));
    const auto moveTo = [&](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), editor->mapToGlobal(QPointF(p)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(editor, &move);
    };
    const auto shown = [&] {
        return window.findChild<QLabel*>("L_KX")->text() + " " +
               window.findChild<QLabel*>("L_KY")->text();
    };
    // Each case gives a mode, a pointer pixel at zoom 1 and the expected "X Y" label text.
    const struct {
        TToolMode mode;
        QPoint pointer;
        const char* text;
    } cases[] = {
        {TToolMode::Select, {127, 44}, "12.7 4.4"},    // the pointer itself
        {TToolMode::Rectangle, {127, 44}, "13.0 4.0"}, // the grid point
        {TToolMode::Line, {597, 403}, "60.0 40.0"},    // the line's end catches
    };
    for (const auto& c : cases) {
        editor->SetMode(c.mode);
        moveTo(c.pointer);
        // The mode is printed as a number when a case fails.
        EXPECT_EQ(shown(), QString::fromLatin1(c.text)) << int(c.mode);
    }
    window.WillsteNeuHook = [] { return true; };
}

// Dragging the origin button: the origin snaps to the grid and to connection points, and the
// snap cursor shows where (with its connection mark).
TEST(MainWindowPages, TheOriginSnapsLikeTheDrawingCursor) {
    // Dragging the origin button over the page moves the origin with the same grid and connection
    // snap as the drawing cursor. The snap cursor shows while dragging and is hidden on release.
    TemporarySettingsFolder folder;
    TForm1 window(programArgs({"/-T"}));
    window.show();
    window.SplashTimerTimer();
    TEditor* editor = window.CurrentEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetZoom(1.0f);
    editor->Page().GridStep = 10;
    editor->Options.RasterFang = true;
    editor->Options.AnschlussFang = true;
    auto line = std::make_unique<TPolyLine>();
    line->Points = {{405, 403}, {700, 403}}; // its first node lies off the grid
    editor->Page().Append(std::move(line));
    // The drag starts on the SB_Nullpunkt tool button. Its events are given in editor pixels and
    // sent to the button, which keeps them for the whole drag.
    auto* button = window.findChild<QToolButton*>("SB_Nullpunkt");
    ASSERT_NE(button, nullptr);
    const auto send = [&](QEvent::Type type, QPoint editorPixel, Qt::MouseButtons held) {
        const QPointF global = editor->mapToGlobal(QPointF(editorPixel));
        QMouseEvent event(type, button->mapFromGlobal(global), global, Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    };
    // The button receives the press at editor pixel (5, 5), which starts the drag.
    send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    send(QEvent::MouseMove, {203, 148}, Qt::LeftButton);
    // Worked example: (203, 148) rounds to (200, 150) on the grid of 10, and no connection is
    // near.
    EXPECT_EQ(editor->Page().Origin, (TRPoint{200, 150})); // the grid
    EXPECT_TRUE(editor->SnapCursorState.Shown);
    EXPECT_FALSE(editor->SnapCursorState.OnConnection);
    send(QEvent::MouseMove, {402, 400}, Qt::LeftButton);
    // The pointer at (402, 400) lies nearer the grid point (400, 400), yet the off-grid node (405,
    // 403) wins. That shows the connection catch comes before the grid.
    EXPECT_EQ(editor->Page().Origin, (TRPoint{405, 403})); // caught by the line's node
    EXPECT_TRUE(editor->SnapCursorState.OnConnection);
    send(QEvent::MouseButtonRelease, {402, 400}, Qt::NoButton);
    // The release hides the snap cursor and leaves the origin where the last move put it.
    EXPECT_FALSE(editor->SnapCursorState.Shown);
    EXPECT_EQ(editor->Page().Origin, (TRPoint{405, 403}));
    window.WillsteNeuHook = [] { return true; };
}

} // namespace
