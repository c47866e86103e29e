// Text variables, parent-child links and text links on the real main window: page numbers that
// follow the pages, user variables through their dialog, linking a child from the page popup,
// the children menu, following links with F8 and by their marks, external links, the
// parent/child display on pages and tabs, and drawings whose components name each other.
#include "app/main_window.h"
#include "app/sheet_tabs.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/drawing_file.h"
#include "document/page_file.h"
#include "editor/clipboard_access.h"
#include "editor/editor.h"
#include "editor/parent_child_colouring.h"
#include "editor/tool_mode.h"
#include "test_support.h"
#include "tools/text_variables.h"
#include "tools/tools_fixture.h"
#include "base/text_file.h"
#include "ui/character_map_dlg.h"
#include "ui/text_constants_dlg.h"
#include "ui/user_variables_dlg.h"
#include "test_clipboard.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

using TMemoryClipboard = test::TTestClipboard;

// Fixture that builds the real main window for each test, with the clipboard held in memory,
// settings in a temporary folder and files in a temporary directory; the window is declared last,
// so it is destroyed before the clipboard it points at.
class LinksWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        // The window keeps only a pointer to this member clipboard, which is why TearDown resets
        // the window explicitly before the members go away.
        window_->ClipboardAccess = &clipboard_;
        // Any pause the window asks for around clipboard access returns at once, so no test waits
        // on it.
        window_->ClipboardSleep = [](int) {};
        window_->show();
        // Runs the splash timer's handler now rather than waiting for the timer; only after it has
        // run is a current editor expected.
        window_->SplashTimerTimer();
        ASSERT_NE(window_->CurrentEditor(), nullptr);
    }
    void TearDown() override {
        // The hook is set to answer true before the window is destroyed, so teardown does not
        // depend on the state a test left the document in.
        window_->WillsteNeuHook = [] { return true; };
        window_.reset();
    }
    // The pointer moved over the page editor, delivered at once (QTest::mouseMove goes through
    // the cursor and may arrive late on a busy machine).
    void Hover(QPoint pixel) {
        // The event carries both the local position and its global equivalent, and sendEvent
        // delivers it synchronously, so hover state can be checked on the next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(pixel), Editor().mapToGlobal(QPointF(pixel)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&Editor(), &move);
    }

    // Writes the drawing and opens it as the user would.
    void Open(const TDocument& doc, const QString& name = "drawing.spl8") {
        const QString path = dir_.filePath(name);
        // An ASSERT in a void helper only leaves the helper; the calling test goes on after a
        // failed write or open.
        ASSERT_TRUE(WriteFileBytes(path, WriteDrawing(doc)));
        ASSERT_TRUE(window_->OpenAsCurrentFile(path));
    }
    TDocument& Doc() const { return window_->Document(); }
    TEditor& Editor() const { return *window_->CurrentEditor(); }
    QAction* Command(const char* name) const {
        QAction* a = window_->Command(QString::fromLatin1(name));
        // A missing command is reported by name but still returns null, which Trigger checks
        // before triggering.
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    void Trigger(const char* name) const {
        if (QAction* a = Command(name)) a->trigger();
    }
    // The first element of a kind on a page.
    template <class T>
    T* First(int page, int kind) const {
        // Returns the first match in page order; the dynamic_cast gives null if the element's Kind
        // and its type disagree.
        for (const TElementPtr& e : Doc().Page(page).Elements())
            if (e->Kind == kind) return dynamic_cast<T*>(e.get());
        return nullptr;
    }
    // Matches on SourceText, the text as typed with its variables, not on what is displayed, so a
    // text can be found before and after its variables are resolved.
    TText* TextOn(int page, const QString& source) const {
        for (const TElementPtr& e : Doc().Page(page).Elements())
            if (auto* text = dynamic_cast<TText*>(e.get()); text && text->SourceText == source)
                return text;
        return nullptr;
    }
    TBauteil* ComponentOn(int page) const { return First<TBauteil>(page, kindBauteil); }
    // Shows the page and paints it, as the user sees it.
    void ShowAndPaint(int page) {
        window_->ShowPage(page);
        // grab renders the editor off screen, so whatever happens during painting has happened by
        // the time it returns.
        Editor().grab();
    }
    void Select(TElement* element) {
        // Clearing first leaves the given element as the only selected one; the signal is emitted
        // by hand so that listeners such as the sheet-tab colouring see the change.
        Editor().ClearSelectionAndHandles();
        element->SetSelected(true);
        Editor().ShowSelectionHandles();
        emit Editor().SelectionChanged();
    }
    // Opens the page popup (its parent and children menus are filled as it opens).
    void OpenPagePopup() {
        // The popup is requested at window point (60, 60); it is closed once seen, while the
        // parent and children menus it filled stay reachable through the window.
        emit Editor().PagePopupRequested(window_->mapToGlobal(QPoint(60, 60)));
        auto* popup = window_->findChild<QMenu*>("Plan_Popup");
        ASSERT_TRUE(popup && popup->isVisible());
        popup->close();
    }
    static QAction* Item(QMenu* menu, const QString& caption) {
        // Captions are compared exactly, including any tab or page suffix.
        for (QAction* a : menu->actions())
            if (a->text() == caption) return a;
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
    QPoint PixelOf(TRPoint p) const { return Editor().DrawingToPixel(p); }

    // Declared first, so the temporary settings folder exists before the window is built and
    // outlives it.
    TemporarySettingsFolder folder_;
    TMemoryClipboard clipboard_;
    QTemporaryDir dir_;
    std::unique_ptr<TForm1> window_;
};

// ---- page numbers and user variables ---------------------------------------------------------

TEST_F(LinksWindowTest, PageNumbersFollowThePages) {
    // Five pages; the text sits on page index 2, so it shows the one-based number 3 and the count
    // 5.
    TToolsDrawing d(5);
    d.Text(2, "<PAGENO> <PAGECOUNT>");
    Open(d.Doc);
    ShowAndPaint(2);
    TText* text = TextOn(2, "<PAGENO> <PAGECOUNT>");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->DisplayText, "3 5");
    // Inserting a page at index 0 pushes the text to index 3: it now shows "4 6", while PageOf
    // reports the zero-based index 3.
    window_->InsertNewPage(0);
    EXPECT_EQ(text->DisplayText, "4 6"); // at once, without showing its page
    EXPECT_EQ(window_->TextVariables().PageOf(text), 3);
}

// Fills the user-variable dialog when it opens: rows of (name, value), then presses a button.
void AnswerVariablesDialog(const std::vector<std::pair<QString, QString>>& rows,
                           const char* button, QStringList* seen = nullptr) {
    // Queued with a zero delay, so the lambda runs inside the modal dialog's event loop; the
    // caller must set it up before the call that opens the dialog.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<TAnwenderVariablenDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTableWidget* grid = dialog->SG_UserVar;
        // Records the rows the dialog opened with as "name=value" before they are cleared.
        if (seen)
            for (int row = 0; row < grid->rowCount(); ++row)
                *seen << grid->item(row, 0)->text() + "=" + grid->item(row, 1)->text();
        // Removing every row first makes the given rows replace the dialog's contents entirely.
        grid->setRowCount(0);
        for (const auto& [name, value] : rows) {
            // Each Add click is expected to append one row with items in both columns, which are
            // then filled.
            QTest::mouseClick(dialog->B_Add, Qt::LeftButton);
            const int row = grid->rowCount() - 1;
            grid->item(row, 0)->setText(name);
            grid->item(row, 1)->setText(value);
        }
        // Any button name other than "OK" presses Cancel.
        QPushButton* press = QString(button) == "OK" ? dialog->OKBtn : dialog->CancelBtn;
        QTest::mouseClick(press, Qt::LeftButton);
        // A refused OK leaves the dialog open: it is cancelled then.
        if (dialog->isVisible()) QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
    });
}

// A variable entered as "Projekt" resolves the text "<projekt>", so names are matched without
// regard to case; the value must survive a save and reopen.
TEST_F(LinksWindowTest, UserVariableFromTheDialogIsShownSavedAndReadBack) {
    TToolsDrawing d(2);
    d.Text(1, "<projekt>");
    Open(d.Doc);
    ASSERT_FALSE(window_->DocumentChanged());
    AnswerVariablesDialog({{"Projekt", "P-42"}}, "OK");
    // Opens the modal dialog that the queued answer fills and confirms.
    window_->AnwenderVariablen1Click();
    EXPECT_EQ(Doc().UserVariables, (TUserVariables{{"Projekt", "P-42"}}));
    EXPECT_TRUE(window_->DocumentChanged());
    EXPECT_EQ(TextOn(1, "<projekt>")->DisplayText, "P-42");

    const QString saved = dir_.filePath("saved.spl8");
    ASSERT_TRUE(window_->SaveDocument(saved, TForm1::TSaveKind::Drawing));
    ASSERT_TRUE(window_->OpenAsCurrentFile(saved));
    EXPECT_EQ(Doc().UserVariables, (TUserVariables{{"Projekt", "P-42"}}));
    // After reopening, the text is checked only once its page has been shown and painted.
    ShowAndPaint(1);
    EXPECT_EQ(TextOn(1, "<projekt>")->DisplayText, "P-42");
}

// Each case pairs rows the dialog must refuse with the message number that the refusal shows; the
// number also labels any failure.
TEST_F(LinksWindowTest, VariablesDialogRefusesTwinNamesAndOverlongEntriesAndCancelRestores) {
    Doc().UserVariables = {{"Ort", "Bonn"}};
    const struct {
        std::vector<std::pair<QString, QString>> rows;
        int message;
    } cases[] = {
        {{{"Projekt", "a"}, {"PROJEKT", "b"}}, 5453},
        {{{"Lang", QString(246, u'x')}}, 5367}, // "Lang|" and 246: 251 characters
    };
    for (const auto& c : cases) {
        // A fresh watcher per case, so each case sees only its own message boxes.
        MessageBoxWatcher boxes;
        QStringList seen;
        AnswerVariablesDialog(c.rows, "OK", &seen);
        window_->AnwenderVariablen1Click();
        // Every attempt opens with the document's unchanged variables, showing that the refused OK
        // before it stored nothing.
        EXPECT_EQ(seen, QStringList{"Ort=Bonn"});
        EXPECT_EQ(Doc().UserVariables, (TUserVariables{{"Ort", "Bonn"}})) << c.message;
        // The message box is allowed time to appear; its text is compared only on its first 20
        // characters.
        QTest::qWait(60);
        ASSERT_FALSE(boxes.Texts().isEmpty()) << c.message;
        EXPECT_TRUE(boxes.Texts().front().contains(GetText(c.message).left(20))) << c.message;
    }
    // One character less fits the file.
    AnswerVariablesDialog({{"Lang", QString(245, u'x')}}, "OK");
    // "Lang", the separator and 245 characters make 250 characters, which is accepted.
    window_->AnwenderVariablen1Click();
    ASSERT_EQ(Doc().UserVariables.size(), 1u);
    EXPECT_EQ(Doc().UserVariables[0].Value.size(), 245);
}

TEST_F(LinksWindowTest, PageFileBringingAVariableAsksBeforeReplacing) {
    // Runs once answering No and once answering Yes; each pass rewrites the page file and resets
    // the document's variables.
    for (const bool replace : {false, true}) {
        TDocument page;
        // "ORT" differs from the document's "Ort" only in case, so loading it counts as bringing
        // an existing variable.
        page.UserVariables = {{"ORT", "Köln"}};
        const QString file = dir_.filePath("page.blt");
        ASSERT_TRUE(WriteFileBytes(file, WritePageFile(page, 0)));
        Doc().UserVariables = {{"Ort", "Bonn"}};
        QString asked;
        // The question box is replaced by a hook that records its text and returns the answer for
        // this pass.
        window_->FileHooks.Ask = [&](const QString& text, QMessageBox::StandardButtons) {
            asked = text;
            return replace ? QMessageBox::Yes : QMessageBox::No;
        };
        // The page file is loaded after the last page.
        ASSERT_TRUE(window_->LoadPageFile(file, window_->PageCount()));
        EXPECT_EQ(asked, "\"Ort\" : " + GetText(5008) + "\n\n" + GetText(5009) + " (\"Köln\")");
        // Either way the document keeps its own spelling "Ort"; only the value follows the answer.
        EXPECT_EQ(Doc().UserVariables,
                  (TUserVariables{{"Ort", replace ? QStringLiteral("Köln") : "Bonn"}}));
    }
}

// ---- parent-child links ------------------------------------------------------------------------

// Page 1 holds the coil K1 with its contacts 13-14 and 23-24; page 3 a component R1.
TDocument CoilDrawing() {
    // Three pages: the coil K1 with the flag set and two contacts on index 0, and R with the value
    // 4k7, auto-numbered as R1, on index 2.
    TToolsDrawing d(3);
    d.Component(0, "K1", true, {"13-14", "23-24"}, {1500, 800});
    TBauteil* r = d.Component(2, "R", false, {}, {1000, 1000}, "4k7");
    r->SetAutoNumber(true);
    r->SetNumber(1);
    return std::move(d.Doc);
}

// Links R1 to contact 23-24 of K1 through the page popup's menus, undoes and redoes that, then
// walks from the coil to the child through the children menu and removes the link again from the
// child's parent menu.
TEST_F(LinksWindowTest, LinkingFromThePagePopupUndoAndTheChildrenMenu) {
    Open(CoilDrawing());
    window_->ShowPage(2);
    Select(ComponentOn(2));
    OpenPagePopup();
    EXPECT_TRUE(Command("SetzeParent1")->isVisible());
    // The parent menu goes page, then component, then contact.
    QMenu* pageMenu = Item(window_->ParentMenu(), window_->PageDisplayName(0))->menu();
    ASSERT_NE(pageMenu, nullptr);
    QMenu* coilMenu = Item(pageMenu, "K1")->menu();
    ASSERT_NE(coilMenu, nullptr);
    Item(coilMenu, "23-24")->trigger();

    // Components are looked up again after each step instead of keeping the earlier pointer.
    TBauteil* child = ComponentOn(2);
    // A linked child takes the parent's name joined to the contact, and loses auto-numbering and
    // its place in the parts list.
    EXPECT_EQ(child->IdentifierText.DisplayText, "K1.23-24");
    EXPECT_FALSE(child->AutoNumber);
    EXPECT_FALSE(child->InPartsList);
    TBauteil* coil = ComponentOn(0);
    EXPECT_EQ(coil->Children(), std::vector<TBauteil*>{child});

    // Undo brings back the name R1 together with both flags and empties the coil's children.
    Trigger("Undo");
    child = ComponentOn(2);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->DisplayedIdentifier(), "R1");
    EXPECT_TRUE(child->AutoNumber && child->InPartsList);
    EXPECT_TRUE(coil->Children().empty());
    Trigger("Redo");
    child = ComponentOn(2);
    EXPECT_EQ(child->Parent(), coil);

    // The children menu of the coil goes to the child, alone selected on its page.
    window_->ShowPage(0);
    Select(coil);
    OpenPagePopup();
    QMenu* children = window_->ChildrenMenu();
    EXPECT_EQ(children->title(), GetText(5031));
    ASSERT_EQ(children->actions().size(), 1);
    // The caption is the child's identifier, " = " and its value, then an arrow and its page name
    // in brackets.
    EXPECT_EQ(children->actions()[0]->text(),
              "K1.23-24 = 4k7  -> [" + window_->PageDisplayName(2) + "]");
    children->actions()[0]->trigger();
    EXPECT_EQ(Doc().CurrentPageIndex(), 2);
    EXPECT_EQ(Doc().Page(2).SelectedElements(), std::vector<TElement*>{child});
    // The child's parent menu names its parent and page, and can take the link away.
    OpenPagePopup();
    QAction* parentItem = window_->ParentMenu()->actions().front();
    // The parent item joins a text with the parent's name, an arrow and the parent's page name in
    // brackets.
    EXPECT_EQ(parentItem->text(), GetText(2016) + " K1 \u2192 [" + window_->PageDisplayName(0) + "]");
    Item(window_->ParentMenu(), GetText(5035))->trigger();
    EXPECT_EQ(child->Parent(), nullptr);
}

// Copying a coil and its two children and pasting them must give a second parent with its own
// ComponentId and two new children, while the original keeps its own.
TEST_F(LinksWindowTest, PastedFamilyFormsASecondFamily) {
    TToolsDrawing d;
    TBauteil* coil = d.Component(0, "K1", true, {"13-14", "23-24"}, {1000, 1000});
    TBauteil* a = d.Component(0, "A", false, {}, {1500, 1000});
    TBauteil* b = d.Component(0, "B", false, {}, {2000, 1000});
    a->SetParent(coil);
    b->SetParent(coil);
    Open(d.Doc);
    coil = ComponentOn(0);
    ASSERT_EQ(coil->Children().size(), 2u);
    const std::vector<TBauteil*> originals = coil->Children();
    Trigger("Allesmarkieren1");
    Trigger("Kopieren1");
    Trigger("Einfuegen1");
    std::vector<TBauteil*> parents;
    for (const TElementPtr& e : Doc().Page(0).Elements())
        if (auto* c = dynamic_cast<TBauteil*>(e.get()); c && c->IsParent) parents.push_back(c);
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0]->Children(), originals);
    ASSERT_EQ(parents[1]->Children().size(), 2u);
    EXPECT_NE(parents[1]->ComponentId, parents[0]->ComponentId);
    for (TBauteil* copy : parents[1]->Children())
        EXPECT_EQ(std::count(originals.begin(), originals.end(), copy), 0);
}

// Two components whose ParentId values name each other must open with no parent and no children
// and still paint; the pass is made both with and without the flag, under separate file names.
TEST_F(LinksWindowTest, ComponentsNamingEachOtherOpenAndPaint) {
    for (const bool withStatus : {false, true}) {
        TToolsDrawing d;
        TBauteil* a = d.Component(0, "<PARENT_ID>A", withStatus, {}, {1000, 1000});
        TBauteil* b = d.Component(0, "<PARENT_ID>B", withStatus, {}, {1500, 1000});
        a->ParentId = b->ComponentId;
        b->ParentId = a->ComponentId;
        Open(d.Doc, withStatus ? "status.spl8" : "plain.spl8");
        for (int i = 0; i < 2; ++i) {
            // The cast relies on the two components being the page's first two elements.
            auto* c = static_cast<TBauteil*>(Doc().Page(0).ElementAt(i));
            EXPECT_EQ(c->Parent(), nullptr);
            EXPECT_TRUE(c->Children().empty());
        }
        EXPECT_FALSE(Editor().grab().isNull());
        // The identifier is shown as written, the variable left unresolved.
        EXPECT_EQ(ComponentOn(0)->IdentifierText.DisplayText, "<PARENT_ID>A");
    }
}

// With component page numbers on, a top-level identifier gets the prefix and its one-based page
// number, "=" with 2 giving "=2K1", while the child X9 gets nothing.
TEST_F(LinksWindowTest, ComponentPageNumbersShowOnTopLevelIdentifiers) {
    TToolsDrawing d(2);
    TBauteil* coil = d.Component(1, "K1", true);
    d.Component(1, "X9")->SetParent(coil);
    d.Doc.ComponentPageNumbers = true;
    d.Doc.ComponentPageNumberPrefix = "=";
    Open(d.Doc);
    ShowAndPaint(1);
    auto* first = static_cast<TBauteil*>(Doc().Page(1).ElementAt(0));
    auto* second = static_cast<TBauteil*>(Doc().Page(1).ElementAt(1));
    EXPECT_EQ(first->IdentifierText.DisplayText, "=2K1");
    EXPECT_EQ(second->IdentifierText.DisplayText, "X9");
    // Moving the page renumbers it; the file keeps what is shown.
    window_->MovePage(1, 0);
    // The resolved texts are refreshed explicitly after the move; the coil now on the first page
    // shows "=1K1".
    window_->RefreshResolvedTexts();
    EXPECT_EQ(first->IdentifierText.DisplayText, "=1K1");
}

// A text on a page never shown keeps the stored display "stale" after opening, yet the saved file
// must hold "2/2", since it sits on page 2 of 2.
TEST_F(LinksWindowTest, TextsNeverShownAreSavedWithTheirVariablesResolved) {
    TToolsDrawing d(2);
    TText* text = d.Text(1, "<PAGENO>/<PAGECOUNT>");
    // What an older program stored as shown.
    text->SetText(text->SourceText, [](const TText&, const QString&) { return "stale"; });
    Open(d.Doc);
    ASSERT_EQ(Doc().CurrentPageIndex(), 0);
    ASSERT_EQ(TextOn(1, "<PAGENO>/<PAGECOUNT>")->DisplayText, "stale");
    const QString saved = dir_.filePath("saved.spl8");
    ASSERT_TRUE(window_->SaveDocument(saved, TForm1::TSaveKind::Drawing));
    TDocument read;
    // The file is read back into a separate document; the text is the only element on page index
    // 1.
    ASSERT_TRUE(ReadDrawing(*ReadFileBytes(saved), read).Succeeded());
    const auto* stored = static_cast<const TText*>(read.Page(1).ElementAt(0));
    EXPECT_EQ(stored->DisplayText, "2/2");
}

// ---- text links ----------------------------------------------------------------------------

// Page 1: a text linking to the published text "Target" on page 2; the pointed mark of the
// linking text lies at its right end.
TDocument LinkDrawing() {
    // The target is published so that it can be linked to, and the source is tied to it through
    // the target's LinkId.
    TToolsDrawing d(2);
    TText* target = d.Text(1, "Target");
    target->LinkTargetReleased = true;
    target->PlaceAt({1200, 900});
    TText* source = d.Text(0, "Source");
    source->SetHeight(100); // marks large enough to point at
    source->Layout();
    source->PlaceAt({100, 1000}); // near the left edge: in view beside the side panels
    source->LinkTargetId = target->LinkId;
    return std::move(d.Doc);
}

// Follows a link with the LinkFolgen1 command and by double-clicking the source's mark, then
// deletes the target and checks that both the command and the hover hint report the lost link.
TEST_F(LinksWindowTest, F8AndTheMarkHintFollowTheLinkOrSayItIsLost) {
    Open(LinkDrawing());
    TText* source = TextOn(0, "Source");
    Select(source);
    Trigger("LinkFolgen1");
    EXPECT_EQ(Doc().CurrentPageIndex(), 1);
    TText* target = TextOn(1, "Target");
    EXPECT_EQ(Doc().Page(1).SelectedElements(), std::vector<TElement*>{target});

    // The point of the linking text: its hint names the target and its page.
    window_->ShowPage(0);
    Editor().ClearSelectionAndHandles(); // handles answer the pointer before marks do
    Editor().grab();
    const auto frame = source->LinkFramePoints();
    // The pointed mark is hit midway between frame points 1 and 2, at the height of point 2.
    const QPoint point = PixelOf({(frame[1].X + frame[2].X) / 2, frame[2].Y});
    Hover(point);
    ASSERT_TRUE(Editor().HoveredLink());
    EXPECT_EQ(Editor().HoveredLink().Zone, TLinkZone::Target);
    EXPECT_TRUE(Editor().LinkHintBox()->isVisible());
    // The hint is the target's text, a separator, a text and the target's one-based page number 2.
    EXPECT_EQ(Editor().LinkHintBox()->text(), "Target | " + GetText(5201) + " 2");
    // A double click on the mark follows it.
    QTest::mouseDClick(&Editor(), Qt::LeftButton, {}, point);
    EXPECT_EQ(Doc().CurrentPageIndex(), 1);

    // The target deleted: F8 says so, and so does the hint.
    Select(target);
    Trigger("Loeschen1");
    window_->ShowPage(0);
    Select(source);
    // Watching starts before the command, so the message it raises is caught.
    MessageBoxWatcher boxes;
    Trigger("LinkFolgen1");
    QTest::qWait(60);
    EXPECT_EQ(boxes.Texts(), QStringList{GetText(5025)});
    EXPECT_EQ(Doc().CurrentPageIndex(), 0);
    Editor().ClearSelectionAndHandles();
    // Moving one pixel away and back gives the editor a fresh move onto the mark, so the hint is
    // worked out again after the deletion.
    Hover(point + QPoint(0, 1));
    Hover(point);
    EXPECT_EQ(Editor().LinkHintBox()->text(), "** " + GetText(5025) + " **");
    EXPECT_FALSE(Editor().HoveredLink().LeadsSomewhere);
}

// A published text that two texts link to: its notch offers both in the text-links popup; one
// linking text alone is followed at once.
TEST_F(LinksWindowTest, NotchOfATargetOffersItsLinkingTextsInThePopup) {
    // One published target on page 0, linked from "Here" on page 0 and from "There" on page 1.
    TToolsDrawing d(2);
    TText* target = d.Text(0, "Target");
    target->SetHeight(100); // marks large enough to point at
    target->Layout();
    target->PlaceAt({300, 1000});
    target->LinkTargetReleased = true;
    for (int page : {0, 1}) {
        TText* source = d.Text(page, page == 0 ? "Here" : "There");
        source->PlaceAt({1500, 1500});
        source->LinkTargetId = target->LinkId;
    }
    Open(d.Doc);
    window_->ShowPage(0);
    Editor().ClearSelectionAndHandles();
    Editor().grab();
    TText* shown = TextOn(0, "Target");
    const auto frame = shown->LinkFramePoints();
    // The notch is hit at the centroid of frame points 0, 4 and 5.
    const QPoint notch = PixelOf({(frame[0].X + frame[4].X + frame[5].X) / 3,
                                  (frame[0].Y + frame[4].Y + frame[5].Y) / 3});
    Hover(notch);
    ASSERT_TRUE(Editor().HoveredLink());
    EXPECT_EQ(Editor().HoveredLink().Zone, TLinkZone::Sources);
    // With two linking texts, the hint gives only their count.
    EXPECT_EQ(Editor().LinkHintBox()->text(), "** 2 Verlinkungen **");

    QTest::mouseDClick(&Editor(), Qt::LeftButton, {}, notch);
    QMenu* popup = window_->TextLinksMenu();
    ASSERT_TRUE(popup->isVisible());
    QStringList captions;
    for (QAction* a : popup->actions())
        captions << a->text();
    // A linking text on the target's own page shows its text alone; the one on page 2 adds a tab,
    // a separator, a text and its page number.
    EXPECT_EQ(captions, (QStringList{"Here", "There\t | " + GetText(5201) + " 2"}));
    // Choosing the second entry shows page 1 with "There" as its only selection.
    popup->actions().at(1)->trigger();
    popup->close();
    EXPECT_EQ(Doc().CurrentPageIndex(), 1);
    EXPECT_EQ(Doc().Page(1).SelectedElements(), std::vector<TElement*>{TextOn(1, "There")});

    // With the second linking text gone, the notch leads straight to the first.
    Select(TextOn(1, "There"));
    Trigger("Loeschen1");
    window_->ShowPage(0);
    Editor().ClearSelectionAndHandles();
    Hover(notch + QPoint(0, 1));
    Hover(notch);
    // With one linking text left, the hint names it and a double click selects it without opening
    // the popup.
    EXPECT_EQ(Editor().LinkHintBox()->text(), "Here");
    QTest::mouseDClick(&Editor(), Qt::LeftButton, {}, notch);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(Doc().Page(0).SelectedElements(), std::vector<TElement*>{TextOn(0, "Here")});
}

// External links go through two hooks: one asks the user and one opens the address; the test
// changes their answers between triggers.
TEST_F(LinksWindowTest, ExternalLinksAskFirstAndOpenAUrl) {
    TToolsDrawing d;
    d.Text(0, "Manual")->ExternalLink = "https://example.com/manual?page=2";
    Open(d.Doc);
    QStringList asked;
    QList<QUrl> opened;
    bool answer = false, opens = true;
    window_->ConfirmExternalLinkHook = [&](const QString& caption, const QString& text) {
        asked << caption + "|" + text;
        return answer;
    };
    window_->OpenUrlHook = [&](const QUrl& url) {
        opened << url;
        return opens;
    };
    Select(TextOn(0, "Manual"));
    Trigger("LinkFolgen1");
    // The question is a text plus the address followed by a newline.
    EXPECT_EQ(asked, QStringList{GetText(5023) + "|https://example.com/manual?page=2\n"});
    EXPECT_TRUE(opened.isEmpty()); // No opens nothing
    answer = true;
    Trigger("LinkFolgen1");
    // A yes opens the address once.
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.com/manual?page=2")});
    // A failure to open says so.
    opens = false;
    MessageBoxWatcher boxes;
    // The hook is called again here but reports failure, leaving two opened entries; the watcher
    // catches the message that follows.
    Trigger("LinkFolgen1");
    QTest::qWait(60);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts().front().startsWith(GetText(5024)));
    // An address the desktop must not run is refused before anything is asked.
    asked.clear();
    // An address with this scheme is turned down before either hook is called, so nothing is asked
    // and the opened count stays at 2.
    TextOn(0, "Manual")->ExternalLink = "javascript:alert(1)";
    Trigger("LinkFolgen1");
    QTest::qWait(60);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(LinksWindowTest, ParentChildDisplayMarksFamiliesOnPagesAndTabs) {
    Open(CoilDrawing());
    window_->ShowPage(2);
    Select(ComponentOn(2));
    // Links the component on page index 2 to the coil on page index 0 directly, with 1 as the
    // second argument.
    window_->LinkToParent(ComponentOn(0), 1);
    auto* colouring = window_->findChild<QToolButton*>("TB_ShowParentChild");
    ASSERT_NE(colouring, nullptr);
    colouring->setChecked(true);
    auto* tabs = window_->findChild<TSheetTabs*>();
    ASSERT_NE(tabs, nullptr);

    window_->ShowPage(0);
    TBauteil* coil = ComponentOn(0);
    Select(coil);
    // With the coil selected, its page tab takes the parent colour, the child's page tab the child
    // colour, and page index 1 has no colour.
    EXPECT_EQ(tabs->TabColour(0), kParentColour);
    EXPECT_EQ(tabs->TabColour(1), QColor());
    EXPECT_EQ(tabs->TabColour(2), kChildColour);
    // Behind the coil: the strong parent colour; clearing the selection clears the marks.
    const auto pixelsBehind = [&](const QColor& colour) {
        const QImage image = Editor().grab().toImage();
        const QRect r = coil->ScreenRect(Editor().WidgetContext(), true).intersected(image.rect());
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    };
    EXPECT_GT(pixelsBehind(kParentColour), 10);
    Editor().ClearSelectionAndHandles();
    // The signal is emitted by hand after clearing, as Select does.
    emit Editor().SelectionChanged();
    EXPECT_EQ(tabs->TabColour(2), QColor());
    EXPECT_EQ(pixelsBehind(kParentColour), 0);
    // Without a selection, the strong parent colour is gone from behind the coil but the light
    // parent colour stays.
    EXPECT_GT(pixelsBehind(kLightParentColour), 10);
    // Without the display nothing is marked.
    Select(coil);
    // Turning the display off clears the tab colour even with the coil selected.
    colouring->setChecked(false);
    EXPECT_EQ(tabs->TabColour(2), QColor());
}

// ---- the text tool -------------------------------------------------------------------------

TEST_F(LinksWindowTest, EveryTextOfTheTextToolHasItsOwnLinkId) {
    // Two texts placed in one use of the tool.
    Editor().SetMode(TToolMode::Text);
    // The mode is still Text after the first click, so the second click places a second text; both
    // must have distinct, non-null LinkIds.
    QTest::mouseClick(&Editor(), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_EQ(Editor().Mode(), TToolMode::Text);
    QTest::mouseClick(&Editor(), Qt::LeftButton, {}, QPoint(200, 150));
    std::vector<QUuid> ids;
    for (const TElementPtr& e : Doc().CurrentPage().Elements())
        if (auto* text = dynamic_cast<TText*>(e.get())) ids.push_back(text->LinkId);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_FALSE(ids[0].isNull() || ids[1].isNull());
}

} // namespace

// ---- text constants and special characters -----------------------------------------------------

namespace {

// Reuses the links fixture unchanged under its own name.
class DialogsWindowTest : public LinksWindowTest {};

TEST_F(DialogsWindowTest, TextConstantsAreSortedWithoutBlanksAndWrittenOnOkOnly) {
    // The constants file in the temporary settings folder starts unsorted, with a line holding
    // only spaces.
    const QString file = folder_.file("USERTEXT.DAT");
    ASSERT_TRUE(WriteUtf16Lines(file, {"zeta", "  ", "Alpha"}));
    // Queues an answer for the constants dialog: it records the entries shown, appends the given
    // entries and presses OK or Cancel.
    const auto answer = [](const QStringList& add, bool ok, QStringList* shown) {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<TTextkonstantenDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            *shown = dialog->Entries();
            for (const QString& entry : add) {
                QTest::mouseClick(dialog->B_Add, Qt::LeftButton);
                dialog->SG_Texte->item(dialog->SG_Texte->rowCount() - 1, 0)->setText(entry);
            }
            QTest::mouseClick(ok ? dialog->OKBtn : dialog->CancelBtn, Qt::LeftButton);
        });
    };
    QStringList shown;
    answer({"beta", "   "}, false, &shown);
    Trigger("Textkonstanten1");
    // The dialog shows the entries sorted and without the blank line.
    EXPECT_EQ(shown, (QStringList{"Alpha", "zeta"}));
    // After Cancel the file still reads as before, blank line and order unchanged.
    EXPECT_EQ(ReadTextLines(file), (QStringList{"zeta", "  ", "Alpha"})); // Cancel writes nothing

    answer({"beta", "   "}, true, &shown);
    Trigger("Textkonstanten1");
    EXPECT_EQ(shown, (QStringList{"Alpha", "zeta"}));
    const QByteArray bytes = readAll(file);
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE")); // UTF-16 with byte-order mark
    // After OK the file is rewritten sorted, with the added entry of spaces dropped alongside the
    // blank line.
    EXPECT_EQ(ReadTextLines(file), (QStringList{"Alpha", "beta", "zeta"}));
}

TEST_F(DialogsWindowTest, SpecialCharacterGoesInAtTheCursorAndLeadsTheRecentList) {
    // Recent characters are held as code points; the dialog takes the list and reorders it, as
    // checked after the block.
    QList<int> recent{0x3A9, 0xB5};
    {
        TUnicodeDlg dialog("Liberation Sans", recent);
        ASSERT_TRUE(dialog.Characters().contains(U'\u00B5'));
        // The recent row shows the list; a character the font lacks is refused with a message.
        EXPECT_EQ(dialog.SG2->item(0, 0)->text(), QString(QChar(0x3A9)));
        // Only two recent characters exist, so the third cell stays empty.
        EXPECT_EQ(dialog.SG2->item(0, 2)->text(), QString());
        MessageBoxWatcher boxes;
        EXPECT_FALSE(dialog.Choose(0xE000)); // private use: no glyph
        QTest::qWait(60);
        EXPECT_EQ(boxes.Texts(), QStringList{GetText(8505)});
        // The chosen character moves to the front, once.
        EXPECT_TRUE(dialog.Choose(0xB5));
        EXPECT_EQ(dialog.Chosen(), U'\u00B5');
        // The chosen character moves ahead of the other and appears only once; the list keeps two
        // entries.
        EXPECT_EQ(recent, (QList<int>{0xB5, 0x3A9}));
    }
    // Ctrl+Insert in a cell of the user-variable table.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TAnwenderVariablenDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTableWidget* grid = dialog->SG_UserVar;
        grid->item(0, 0)->setText("Ort");
        grid->item(0, 1)->setText("ab");
        grid->setCurrentCell(0, 1); // every trigger edits: the cell editor opens
        // If setting the current cell did not open its editor, editing is started explicitly.
        if (!grid->indexWidget(grid->currentIndex())) grid->editItem(grid->item(0, 1));
        auto* edit = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        if (!edit) {
            ADD_FAILURE() << "no cell editor";
            // Without an editor the dialog is rejected, so its modal loop ends and the test can
            // finish.
            dialog->reject();
            return;
        }
        // With the cursor after "a", the chosen character lands between "a" and "b".
        edit->setCursorPosition(1);
        QTimer::singleShot(0, [] {
            auto* chars = qobject_cast<TUnicodeDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(chars, nullptr);
            chars->Choose(0xB5);
        });
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ControlModifier);
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    window_->AnwenderVariablen1Click();
    // OK stores the cell text with the inserted character: "a", the micro sign, then "b".
    EXPECT_EQ(Doc().UserVariables, (TUserVariables{{"Ort", QStringLiteral("a\u00B5b")}}));
}

} // namespace
