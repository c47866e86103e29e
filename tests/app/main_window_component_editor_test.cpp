// The component editor on the real main window: opening a placed component on a page of its
// own, adding a contact at the pointer (the clipboard left alone), Save and Exit as one undo
// step, Cancel asking only after a change, and closing the window while the editor is open.
#include "app/main_window.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/page.h"
#include "editor/component_editing.h"
#include "editor/editor.h"
#include "editor/undo_history.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/polyline.h"
#include "model/text.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Each test gets a freshly built main window, and the component editor's save question goes to a
// counter and a preset answer, so no message box waits for input and tests can steer Cancel, No or
// Yes.
class ComponentEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The SplashTimerTimer slot is called directly after show instead of being left to fire,
        // and only then is a current editor required to exist.
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window_->show();
        window_->SplashTimerTimer();
        ASSERT_NE(window_->CurrentEditor(), nullptr);
        // Every call increments questions_ and returns answer_, so a test sets answer_ before the
        // click or close that may ask, and then reads questions_ to see whether the question came
        // at all.
        window_->AskSaveComponentHook = [this] {
            ++questions_;
            return answer_;
        };
    }
    void TearDown() override {
        // Both answers are reset before the window is destroyed, so any question routed to these
        // hooks during destruction gets a harmless reply instead of a Cancel left behind by a
        // test.
        window_->WillsteNeuHook = [] { return true; };
        answer_ = QMessageBox::No;
        window_.reset();
    }
    // CurrentEditor is dereferenced without a check; it follows whichever page is current when
    // called, so after opening or closing the editor it names a different page and Page() a
    // different element list.
    TEditor& Editor() const { return *window_->CurrentEditor(); }
    TPage& Page() const { return Editor().Page(); }
    // Finds a widget by object name anywhere under the window and returns null on no match;
    // callers dereference the result, so each name used must exist.
    QWidget* Child(const char* name) const {
        return window_->findChild<QWidget*>(QString::fromLatin1(name));
    }
    // A component of one line with a placed identifier "R1" and value "4k7", selected.
    TBauteil* PlaceComponent() {
        auto component = std::make_unique<TBauteil>();
        auto line = std::make_unique<TPolyLine>();
        line->Points = {{500, 400}, {700, 400}};
        component->Symbol.Add(std::move(line));
        component->SetIdentifier(QStringLiteral("R1"));
        component->IdentifierText.PlaceAt({500, 340});
        component->ValueText.SetText(QStringLiteral("4k7"));
        component->ValueText.PlaceAt({500, 420});
        component->Recalculate();
        // Append takes ownership and returns the stored element as a base pointer; the cast holds
        // because a TBauteil was just appended, and the pointer stays valid only while the page
        // keeps that element.
        auto* raw = static_cast<TBauteil*>(Page().Append(std::move(component)));
        raw->SetSelected(true);
        // Selection was set on the element itself, so SelectionChanged is emitted by hand to let
        // the window see the new selection before a command is triggered.
        emit Editor().SelectionChanged();
        return raw;
    }
    // Opens the editor the way a user does: "Properties..." on the selected component.
    void OpenEditor() {
        // TB_EigenschaftenClick runs only while PropertiesDocked reports false, so the command is
        // triggered from the docked state whatever state the window was in.
        if (!window_->PropertiesDocked()) window_->TB_EigenschaftenClick();
        window_->Command(QStringLiteral("Eigenschaften1"))->trigger();
    }
    // Visibility is read from the toolbar action that hosts the button, because Qt shows and hides
    // a widget inside a QToolBar through that action; false when TB_Modus has no action for
    // TB_Kontakt.
    bool ContactButtonShown() const {
        auto* column = window_->findChild<QToolBar*>(QStringLiteral("TB_Modus"));
        for (QAction* a : column->actions())
            if (column->widgetForAction(a) == Child("TB_Kontakt")) return a->isVisible();
        return false;
    }
    // An ASSERT failure here only leaves this helper and the calling test goes on. The pointer is
    // moved to the target pixel before the click, so the editor has the position before the press.
    void AddContactAt(TRPoint at) {
        auto* button = qobject_cast<QToolButton*>(Child("TB_Kontakt"));
        ASSERT_NE(button, nullptr);
        button->click();
        ASSERT_EQ(Editor().Mode(), TToolMode::Placing);
        const QPoint pixel = Editor().DrawingToPixel(at);
        QTest::mouseMove(&Editor(), pixel);
        QTest::mouseClick(&Editor(), Qt::LeftButton, {}, pixel);
    }

    // Created with the fixture, before SetUp builds the window, and destroyed after TearDown has
    // released it.
    TemporarySettingsFolder folder_;
    std::unique_ptr<TForm1> window_;
    int questions_ = 0;
    QMessageBox::StandardButton answer_ = QMessageBox::No;
};

// Opening adds an editor page. The contact is added there, and OK folds everything back into the
// component as one undo entry on the drawing page, while the clipboard keeps the text set before
// opening.
TEST_F(ComponentEditorTest, ContactAddedAndSavedIsOneUndoStepOfTheDrawingPage) {
    TBauteil* component = PlaceComponent();
    // A marker goes into the clipboard first, so the later checks show that neither placing the
    // contact nor saving writes to it.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    OpenEditor();

    // Editor() and Page() now refer to the editor page, so the element counts below are the editor
    // page's members, not the drawing page's.
    ASSERT_EQ(window_->PageCount(), 2);
    ASSERT_TRUE(Editor().ComponentEditing());
    EXPECT_EQ(window_->EditedComponent(), component);
    EXPECT_TRUE(Child("Panel_BTEditor")->isVisible());
    EXPECT_FALSE(Child("Panel_Tabs")->isVisible());
    EXPECT_TRUE(ContactButtonShown());
    EXPECT_FALSE(window_->findChild<QMenu*>("Datei1")->menuAction()->isVisible());
    EXPECT_TRUE(window_->findChild<QMenu*>("BauteilEditor1")->menuAction()->isVisible());
    // Which elements count as placeholders depends on the window's language index, so it is passed
    // through.
    const TPlaceholders placeholders = FindPlaceholders(Page(), window_->LanguageIndex());
    ASSERT_NE(placeholders.Identifier, nullptr);
    ASSERT_NE(placeholders.Value, nullptr);
    EXPECT_TRUE(placeholders.Identifier->Locked);
    ASSERT_EQ(Page().ElementCount(), 3); // the line and the two placeholders

    AddContactAt({300, 300});
    // Placing ends after one click: the mode is back to Select, so a further click would not add a
    // second contact.
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    ASSERT_EQ(Page().ElementCount(), 4);
    // The new contact is appended after the line and the two placeholders, so it sits at index 3.
    auto* contact = dynamic_cast<TKontakt*>(Page().ElementAt(3));
    ASSERT_NE(contact, nullptr);
    // Language index 0 expects "K0"; every other index expects "C0".
    const QString name = window_->LanguageIndex() == 0 ? QStringLiteral("K0") : QStringLiteral("C0");
    EXPECT_EQ(contact->ContactName, name);
    EXPECT_EQ(contact->SourceText, name); // it shows its name while it is edited
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    // After OK there is one page again, Editor() means the drawing page, and its single element is
    // the component.
    qobject_cast<QPushButton*>(Child("B_BTEditorOK"))->click();
    EXPECT_EQ(window_->PageCount(), 1);
    EXPECT_FALSE(window_->ComponentEditorActive());
    EXPECT_FALSE(Editor().ComponentEditing());
    EXPECT_FALSE(Child("Panel_BTEditor")->isVisible());
    EXPECT_TRUE(Child("Panel_Tabs")->isVisible());
    EXPECT_TRUE(window_->findChild<QMenu*>("Datei1")->menuAction()->isVisible());
    EXPECT_FALSE(ContactButtonShown());
    ASSERT_EQ(Page().ElementCount(), 1);
    ASSERT_EQ(component->Contacts().size(), 1u);
    // Once saved, the contact's SourceText is "0" and its name is hidden, unlike on the editor
    // page, where SourceText was "K0" or "C0".
    EXPECT_EQ(component->Contacts()[0]->SourceText, QStringLiteral("0"));
    EXPECT_FALSE(component->Contacts()[0]->ShowContactName);
    // The labels kept their texts and places.
    EXPECT_EQ(component->IdentifierText.DisplayText, QStringLiteral("R1"));
    EXPECT_EQ(component->ValueText.DisplayText, QStringLiteral("4k7"));
    // Only the x of the first corner is compared, within 0.01 of the 500 used in PlaceComponent.
    EXPECT_NEAR(component->IdentifierText.TextCorners[0].X, 500, 0.01);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    // The component is fetched from the page again after Undo instead of using `component`, so the
    // check does not depend on the old pointer surviving the undo.
    window_->Command(QStringLiteral("Undo"))->trigger();
    ASSERT_EQ(Page().ElementCount(), 1);
    auto* restored = static_cast<TBauteil*>(Page().ElementAt(0));
    EXPECT_TRUE(restored->Contacts().empty());
    EXPECT_EQ(restored->Symbol.Members()->size(), 1u);
}

// Unchanged, Cancel closes without a question. After a change the question comes every time:
// Cancel stays in the editor, No discards, and Yes saves.
TEST_F(ComponentEditorTest, CancelAsksOnlyAfterAChangeAndNoKeepsTheComponent) {
    TBauteil* component = PlaceComponent();
    OpenEditor();
    ASSERT_TRUE(window_->ComponentEditorActive());
    window_->Command(QStringLiteral("Abbrechen1"))->trigger();
    EXPECT_EQ(questions_, 0);
    EXPECT_FALSE(window_->ComponentEditorActive());
    EXPECT_EQ(window_->PageCount(), 1);
    // Esc on the editor's page cancels too, unless a tool other than select is on.
    OpenEditor();
    // With Line as the tool, Escape leaves the editor open. processEvents runs what the key press
    // queued before the state is checked.
    Editor().SetMode(TToolMode::Line);
    QTest::keyClick(&Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window_->ComponentEditorActive());
    Editor().SetMode(TToolMode::Select);
    QTest::keyClick(&Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window_->ComponentEditorActive());
    EXPECT_EQ(questions_, 0);

    // A change: the question comes; Cancel stays in the editor, No leaves the component as it was.
    OpenEditor();
    // This contact is the change that makes the next Cancel ask.
    AddContactAt({300, 300});
    answer_ = QMessageBox::Cancel;
    qobject_cast<QPushButton*>(Child("B_BTEditorCancel"))->click();
    EXPECT_EQ(questions_, 1);
    EXPECT_TRUE(window_->ComponentEditorActive());
    answer_ = QMessageBox::No;
    qobject_cast<QPushButton*>(Child("B_BTEditorCancel"))->click();
    EXPECT_EQ(questions_, 2);
    EXPECT_FALSE(window_->ComponentEditorActive());
    // No discards the whole edit: the component has no contact and the drawing page records no
    // undo entry.
    EXPECT_TRUE(component->Contacts().empty());
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 0);

    // Yes saves.
    OpenEditor();
    AddContactAt({300, 300});
    answer_ = QMessageBox::Yes;
    // The slot is called directly instead of clicking the button; with Yes the cancel path saves,
    // so the component ends up with one contact.
    window_->B_BTEditorCancelClick();
    EXPECT_FALSE(window_->ComponentEditorActive());
    EXPECT_EQ(component->Contacts().size(), 1u);
}

TEST_F(ComponentEditorTest, UndoOnTheEditorPageKeepsThePlaceholdersRecognised) {
    TBauteil* component = PlaceComponent();
    OpenEditor();
    AddContactAt({300, 300});
    // The identifier placeholder is selected before Undo removes the contact, and the check shows
    // that FindPlaceholders still finds it locked afterwards.
    Page().ElementAt(1)->SetSelected(true); // the identifier placeholder
    window_->Command(QStringLiteral("Undo"))->trigger();
    const TPlaceholders placeholders = FindPlaceholders(Page(), window_->LanguageIndex());
    ASSERT_NE(placeholders.Identifier, nullptr);
    EXPECT_TRUE(placeholders.Identifier->Locked);
    // A height set on the editor page's placeholder reaches the component's identifier text on OK,
    // while its text stays "R1".
    placeholders.Identifier->SetHeight(90);
    window_->B_BTEditorOKClick();
    EXPECT_EQ(component->IdentifierText.TextHeight, 90);
    EXPECT_EQ(component->IdentifierText.DisplayText, QStringLiteral("R1"));
}

TEST_F(ComponentEditorTest, NestedEditingReturnsToTheOuterEditorPage) {
    // The inner component has only a short line and no labels. It becomes the second member of the
    // outer component's symbol, so on the outer editor page it is element 1, after the outer line.
    auto inner = std::make_unique<TBauteil>();
    auto line = std::make_unique<TPolyLine>();
    line->Points = {{600, 500}, {650, 500}};
    inner->Symbol.Add(std::move(line));
    inner->Recalculate();
    TBauteil* outer = PlaceComponent();
    outer->Symbol.Add(std::move(inner));
    outer->Recalculate();
    OpenEditor();
    ASSERT_EQ(window_->PageCount(), 2);
    // The outer editor's address is kept to show that closing the inner editor returns to that
    // same page object.
    TEditor* outerPage = &Editor();
    auto* innerCopy = dynamic_cast<TBauteil*>(Page().ElementAt(1));
    ASSERT_NE(innerCopy, nullptr);
    // Editing a component that sits on an editor page opens a third page on top of it.
    window_->EditComponent(innerCopy);
    ASSERT_EQ(window_->PageCount(), 3);
    window_->B_BTEditorOKClick();
    EXPECT_EQ(window_->PageCount(), 2);
    EXPECT_EQ(&Editor(), outerPage);
    EXPECT_TRUE(window_->ComponentEditorActive());
    EXPECT_TRUE(Child("Panel_BTEditor")->isVisible());
    // A second OK closes the outer editor and leaves only the drawing page.
    window_->B_BTEditorOKClick();
    EXPECT_EQ(window_->PageCount(), 1);
    EXPECT_FALSE(window_->ComponentEditorActive());
}

TEST_F(ComponentEditorTest, ClosingTheWindowEndsTheEditorFirst) {
    TBauteil* component = PlaceComponent();
    OpenEditor();
    AddContactAt({300, 300});
    // WillsteNeuHook answers true, so only the component editor's question decides whether the
    // window closes.
    window_->WillsteNeuHook = [] { return true; };
    // Cancel in the question keeps the window and the editor open.
    answer_ = QMessageBox::Cancel;
    // Closing the window first ends the component editor, so its question comes, and Cancel makes
    // close return false.
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->ComponentEditorActive());
    answer_ = QMessageBox::No;
    // With No the edit is discarded, the editor page goes and the window accepts the close; the
    // component keeps no contact.
    EXPECT_TRUE(window_->close());
    EXPECT_FALSE(window_->ComponentEditorActive());
    EXPECT_EQ(window_->PageCount(), 1);
    EXPECT_TRUE(component->Contacts().empty());
}

TEST_F(ComponentEditorTest, SavingAnEmptySymbolRemovesTheComponent) {
    PlaceComponent();
    OpenEditor();
    // Element 0 of the editor page is the symbol's line; once it is deleted only the two
    // placeholders remain, so the symbol is empty.
    Page().ElementAt(0)->SetSelected(true);
    emit Editor().SelectionChanged();
    window_->Command(QStringLiteral("Loeschen1"))->trigger();
    ASSERT_EQ(Page().ElementCount(), 2);
    window_->B_BTEditorOKClick();
    // Saving an empty symbol removes the component from the drawing page, and one Undo brings it
    // back.
    EXPECT_EQ(Page().ElementCount(), 0);
    window_->Command(QStringLiteral("Undo"))->trigger();
    EXPECT_EQ(Page().ElementCount(), 1);
}

} // namespace
