// The restyling dialogs and the picture explorer on the real main window: pen widths of the
// selected figures, the inscription of components, the extended text dialog's insertions (the
// clipboard left alone), and the picture explorer's rows and operations.
#include "app/bitmap_explorer.h"
#include "app/main_window.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/undo_history.h"
#include "model/bauteil.h"
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text.h"
#include "properties/ex_text_dlg.h"
#include "properties/inscription_dlg.h"
#include "properties/pen_width_dlg.h"
#include "properties/properties_panel.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Builds the real main window per test; dialogs never run modally, because each test answers them
// through RunDialogHook.
class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window_->show();
        window_->SplashTimerTimer();
        ASSERT_NE(window_->CurrentEditor(), nullptr);
    }
    void TearDown() override {
        window_->WillsteNeuHook = [] { return true; };
        window_.reset();
    }

    TEditor& Editor() const { return *window_->CurrentEditor(); }
    TPage& Page() const { return Editor().Page(); }

    // The command's dialog is handed to drive instead of being executed, and drive's return
    // becomes the dialog result; a dialog of another type fails the check and counts as Rejected.
    // SelectionChanged is emitted first so the enabled check sees the current selection.
    template <class TDialog> void Run(const char* command, const std::function<int(TDialog&)>& drive) {
        int runs = 0;
        window_->RunDialogHook = [&](QDialog& dialog) {
            ++runs;
            auto* typed = dynamic_cast<TDialog*>(&dialog);
            EXPECT_NE(typed, nullptr);
            return typed ? drive(*typed) : int(QDialog::Rejected);
        };
        QAction* action = window_->Command(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        emit Editor().SelectionChanged();
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
        // The hook captures runs and drive by reference, so it is cleared before they go out of
        // scope; a later dialog would otherwise call into dead locals.
        window_->RunDialogHook = nullptr;
        EXPECT_EQ(runs, 1);
    }

    template <class T> T* Add(std::unique_ptr<T> element, bool selected, TPage* page = nullptr) {
        // The raw pointer is taken before the move, because element is empty afterwards; a null
        // page means the current one.
        T* raw = element.get();
        (page ? *page : Page()).Append(std::move(element));
        raw->SetSelected(selected);
        return raw;
    }
    std::unique_ptr<TPolyLine> Line(int width) const {
        auto line = std::make_unique<TPolyLine>();
        line->Points = {{100, 100}, {400, 100}};
        line->LineWidth = width;
        return line;
    }
    std::unique_ptr<TBauteil> Component(const QString& identifier) const {
        auto component = std::make_unique<TBauteil>();
        component->Symbol.Add(Line(2));
        component->Symbol.Add(std::make_unique<TKontakt>(1));
        component->SetIdentifier(identifier);
        return component;
    }

    TemporarySettingsFolder folder_;
    std::unique_ptr<TForm1> window_;
};

// A rect of width 3, a group holding a line of width 1 and a text, and an unselected line of width
// 3. At 50%, 3 gives 1.5, rounded to 2, and 1 gives 0.5, rounded to 0: halves go to the even
// neighbour.
TEST_F(DialogsTest, HalfThePenWidthRoundsHalvesToEvenInOneUndoStep) {
    auto* rect = Add(std::make_unique<TRechteck>(), true);
    rect->LineWidth = 3;
    auto group = std::make_unique<TGruppe>();
    group->Add(Line(1));
    group->Add(std::make_unique<TText>(1));
    auto* grouped = Add(std::move(group), true);
    auto* unselected = Add(Line(3), false);
    Run<TStrichstaerkeDlg>("Strichstaerkeveraendern1", [](TStrichstaerkeDlg& d) {
        // Choosing the percent option disables the fixed-width box.
        d.RB_Prozent->setChecked(true);
        EXPECT_FALSE(d.SE_Breite->isEnabled());
        d.SE_Prozent->setValue(50);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(rect->LineWidth, 2);
    EXPECT_EQ(grouped->Members()->at(0)->LineWidth, 0);
    EXPECT_EQ(grouped->Members()->at(1)->LineWidth, 2); // texts keep theirs
    EXPECT_EQ(unselected->LineWidth, 3);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);

    // One Undo brings back both the rect's 3 and the grouped line's 1.
    window_->Command(QStringLiteral("Undo"))->trigger();
    ASSERT_EQ(Page().ElementCount(), 3);
    EXPECT_EQ(Page().ElementAt(0)->LineWidth, 3);
    EXPECT_EQ(Page().ElementAt(1)->Members()->at(0)->LineWidth, 1);

    // The other branch: a fixed width, remembered for the next time.
    for (int i = 0; i < Page().ElementCount(); ++i)
        Page().ElementAt(i)->SetSelected(true);
    // All three elements are now selected, including the line that kept 3 above.
    Run<TStrichstaerkeDlg>("Strichstaerkeveraendern1", [](TStrichstaerkeDlg& d) {
        // The dialog opens with the percent option from the previous run still checked.
        EXPECT_TRUE(d.RB_Prozent->isChecked());
        d.RB_Fest->setChecked(true);
        EXPECT_FALSE(d.SE_Prozent->isEnabled());
        d.SE_Breite->setValue(7);
        return int(QDialog::Accepted);
    });
    // The fixed width reaches the rect and the formerly unselected line alike.
    EXPECT_EQ(Page().ElementAt(0)->LineWidth, 7);
    EXPECT_EQ(Page().ElementAt(2)->LineWidth, 7);
}

// Page 0 holds R1 and a group with R2; K1 is appended straight onto page 1. ShowPage(0) makes
// Page() and Editor() refer to page 0 again.
TEST_F(DialogsTest, InscriptionOnTheCurrentPageReachesEveryComponentThere) {
    auto* first = Add(Component("R1"), false);
    auto group = std::make_unique<TGruppe>();
    group->Add(Component("R2"));
    auto* grouped = Add(std::move(group), false);
    window_->AddPage();
    ASSERT_EQ(window_->PageCount(), 2);
    auto* elsewhere = Add(Component("K1"), false, &window_->Editor(1)->Page());
    window_->ShowPage(0);

    Run<TBTFontDlg>("Beschriftung1", [](TBTFontDlg& d) {
        // Without a selection only whole pages can be chosen.
        EXPECT_FALSE(d.RB_Markierte->isEnabled());
        EXPECT_TRUE(d.RB_Seite->isChecked());
        d.Bez.FontName->setCurrentText(QStringLiteral("Courier New"));
        d.Bez.Height->setValue(55);
        d.Bez.Bold->setChecked(true);
        d.Kontakt.Height->setValue(33);
        return int(QDialog::Accepted);
    });
    // R2 inside the group changed as well, so the dialog reaches components within groups.
    auto* inner = static_cast<TBauteil*>(grouped->Members()->at(0).get());
    for (TBauteil* c : {first, inner}) {
        EXPECT_EQ(c->IdentifierText.Font.Name, QStringLiteral("Courier New"));
        EXPECT_TRUE(c->IdentifierText.Font.Bold);
        EXPECT_EQ(c->IdentifierText.TextHeight, 55);
        EXPECT_EQ(c->Contacts().front()->TextHeight, 33);
        EXPECT_EQ(c->IdentifierText.DisplayText, c->DisplayedIdentifier()); // the text stays
    }
    // K1 on page 1 is untouched and page 1 records no undo entry, so the change is one entry on
    // page 0 only.
    EXPECT_NE(elsewhere->IdentifierText.Font.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
    EXPECT_EQ(window_->Editor(1)->UndoHistory().UndoCount(), 0);

    // With a selection the dialog starts with the selected component's fonts and applies to it
    // alone.
    first = static_cast<TBauteil*>(Page().ElementAt(0));
    // The first component is fetched from the page again rather than reused; it alone is selected
    // now.
    first->SetSelected(true);
    Run<TBTFontDlg>("Beschriftung1", [](TBTFontDlg& d) {
        EXPECT_TRUE(d.RB_Markierte->isEnabled());
        EXPECT_TRUE(d.RB_Markierte->isChecked());
        // The dialog opens with 55, the identifier height applied in the first run.
        EXPECT_EQ(d.Bez.Height->value(), 55);
        d.Wert.Height->setValue(77);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(first->ValueText.TextHeight, 77);
    // R2 inside the group did not get the value height, so only the selection was changed.
    EXPECT_NE(static_cast<TBauteil*>(Page().ElementAt(1)->Members()->at(0).get())->ValueText.TextHeight,
              77);
}

TEST_F(DialogsTest, ExtendedTextInsertsAtTheCaretAndLeavesTheClipboardAlone) {
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // One user variable has a name of only spaces; the entries expected later hold only
    // "<Project>", so that one is left out.
    window_->Document().UserVariables = {{QStringLiteral("Project"), QStringLiteral("X")},
                                         {QStringLiteral("  "), QStringLiteral("blank")}};
    // The constants include an empty string, which the menu leaves out; entries are compared by
    // their data, so "A & B" is kept as given.
    window_->TextConstantsHook = [] { return QStringList{"A & B", ""}; };
    QStringList userEntries, constants;
    window_->RunDialogHook = [&](QDialog& dialog) {
        auto* d = dynamic_cast<TExTextDlg*>(&dialog);
        EXPECT_NE(d, nullptr);
        if (!d) return int(QDialog::Rejected);
        d->RebuildUserMenus();
        // The user menus are rebuilt before their actions are read.
        for (QAction* a : d->Popup_UserVar->actions())
            userEntries << a->data().toString();
        for (QAction* a : d->Popup_UserText->actions())
            constants << a->data().toString();
        // The caret stands after "Page ": the variable goes there.
        for (QAction* a : d->Popup_Variable->actions())
            if (a->data().toString() == QLatin1String("<PAGENO>")) a->trigger();
        // A selection is replaced.
        d->Edit1->setSelection(int(d->Edit1->text().size()) - 1, 1);
        // Edit1 now reads "Page <PAGENO> of 9", so the selection set above covers the final "9",
        // and the first constant replaces it.
        d->Popup_UserText->actions().front()->trigger();
        return int(QDialog::Accepted);
    };
    // The text has two spaces, and the call passes 5 and 0; the inserted variable lands at index
    // 5, right after "Page ".
    QString text = QStringLiteral("Page  of 9");
    ASSERT_TRUE(window_->EditExtendedText(text, 5, 0, QString()));
    EXPECT_EQ(text, QStringLiteral("Page <PAGENO> of A & B"));
    EXPECT_EQ(userEntries, QStringList{"<Project>"});
    EXPECT_EQ(constants, QStringList{"A & B"});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    // Cancel keeps the text.
    window_->RunDialogHook = [](QDialog& dialog) {
        // The dialog's text is changed and then rejected: the call returns false and the caller's
        // string stays as it was.
        static_cast<TExTextDlg&>(dialog).InsertAtCaret(QStringLiteral("<DATE>"));
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(window_->EditExtendedText(text, 0, 0, QString()));
    EXPECT_EQ(text, QStringLiteral("Page <PAGENO> of A & B"));
}

// A selected text with the properties panel refreshed; the SB_TextEx button next to E_Text is
// shown for it.
TEST_F(DialogsTest, TheTextFieldsButtonEditsTheSelectedTextInOneUndoStep) {
    auto text = std::make_unique<TText>(1);
    text->SetText(QStringLiteral("Page "));
    auto* raw = Add(std::move(text), true);
    emit Editor().SelectionChanged();
    window_->RefreshPropertiesPanel();
    auto* button = window_->PropertiesPanel()->findChild<QToolButton*>("SB_TextEx");
    auto* field = window_->PropertiesPanel()->findChild<QLineEdit*>("E_Text");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(button->isHidden());
    // The cursor is put at 5, the end of "Page ", so the insertion gives "Page <PAGENO>".
    field->setCursorPosition(5);
    int runs = 0;
    window_->RunDialogHook = [&](QDialog& dialog) {
        ++runs;
        auto* d = dynamic_cast<TExTextDlg*>(&dialog);
        EXPECT_NE(d, nullptr);
        if (!d) return int(QDialog::Rejected);
        d->InsertAtCaret(QStringLiteral("<PAGENO>"));
        return int(QDialog::Accepted);
    };
    button->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(raw->SourceText, QStringLiteral("Page <PAGENO>"));
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
    // Cancel leaves the text alone and records nothing.
    window_->RunDialogHook = [](QDialog& dialog) {
        // Rejected after an insertion: SourceText and the undo count stay as after the accepted
        // run.
        static_cast<TExTextDlg&>(dialog).InsertAtCaret(QStringLiteral("<DATE>"));
        return int(QDialog::Rejected);
    };
    button->click();
    EXPECT_EQ(raw->SourceText, QStringLiteral("Page <PAGENO>"));
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
}

TEST_F(DialogsTest, ExtendedTextOffersTheIdentifierVariablesOfTheLanguage) {
    // Language indexes 0, 1 and 2 each give six variable groups, and the fifth group starts with
    // that language's identifier and value variables.
    for (auto [language, id, value] :
         {std::tuple{0, "<BEZ>", "<WERT>"}, std::tuple{1, "<ID>", "<VALUE>"},
          std::tuple{2, "<ID>", "<VALEUR>"}}) {
        const std::vector<QStringList> groups = FixedTextVariables(language);
        ASSERT_EQ(groups.size(), 6u);
        EXPECT_EQ(groups[4].at(0), QString::fromLatin1(id));
        EXPECT_EQ(groups[4].at(1), QString::fromLatin1(value));
    }
}

TEST_F(DialogsTest, PictureExplorerListsShowsAndTurnsPicturesOneUndoStepEach) {
    // Builds a gray w by h picture whose corners span w by h drawing units from the origin.
    const auto picture = [](int w, int h) {
        auto p = std::make_unique<TPixelBitmap>();
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(Qt::gray);
        p->SetPicture(image);
        p->PictureCorners = {TRPoint{0, 0}, TRPoint{float(w), 0}, TRPoint{float(w), float(h)},
                             TRPoint{0, float(h)}};
        return p;
    };
    // The 40x30 picture goes on page 0. Add uses the current page, and after AddPage that is the
    // new page, where a group holds the 200x100 picture.
    Add(picture(40, 30), false);
    window_->AddPage();
    auto group = std::make_unique<TGruppe>();
    group->Add(picture(200, 100));
    Add(std::move(group), false);
    window_->ShowPage(0);

    // The explorer lists pictures from both pages, including one inside a group, and column 1
    // shows the size as "w x h".
    window_->Command(QStringLiteral("BitmapExplorer1"))->trigger();
    auto* explorer = window_->findChild<TBitmapExplorer*>();
    ASSERT_NE(explorer, nullptr);
    ASSERT_EQ(explorer->RowCount(), 2);
    EXPECT_EQ(explorer->LV_Bitmaps->topLevelItem(1)->text(1), QStringLiteral("200 x 100"));

    // Choosing the second row shows page 2 with the picture (inside its group) selected.
    explorer->Choose(1);
    // Choosing a row makes that picture's page current, so Page() now means page 1.
    EXPECT_EQ(window_->CurrentEditor(), window_->Editor(1));
    auto* grouped = static_cast<TPixelBitmap*>(Page().ElementAt(0)->Members()->at(0).get());
    EXPECT_TRUE(grouped->Selected);

    // Rotating swaps the size, 200x100 becoming 100x200. The picture is fetched from the page
    // again rather than kept, and the row's size text follows.
    explorer->B_Rotate->click();
    grouped = static_cast<TPixelBitmap*>(Page().ElementAt(0)->Members()->at(0).get());
    EXPECT_EQ(grouped->Bitmap.size(), QSize(100, 200));
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);
    EXPECT_EQ(explorer->LV_Bitmaps->topLevelItem(1)->text(1), QStringLiteral("100 x 200"));

    // A picture too small to reduce is refused without an undo step.
    explorer->Choose(0);
    // Reducing the 40x30 picture is refused and records nothing on page 0, while brightening the
    // same picture records one entry.
    explorer->B_Reduce->click();
    EXPECT_EQ(window_->Editor(0)->UndoHistory().UndoCount(), 0);
    explorer->B_Brighten->click();
    EXPECT_EQ(window_->Editor(0)->UndoHistory().UndoCount(), 1);
}

} // namespace
