// A library entry in the component editor: Save and Exit writes it into its library file, and
// while it is open no route loads another library page (which would free the entry).
#include "library_fixture.h"

#include "base/translation_table.h"
#include "editor/component_editing.h"
#include "model/kontakt.h"
#include "properties/properties_panel.h"

#include <QTest>
#include <QToolButton>

namespace velto {
namespace {

using test::Elements;
using test::LibraryPart;
using test::LibraryWindowTest;
using test::ReadLibraryPage;
using test::WriteLibraryPage;

class LibraryComponentEditorTest : public LibraryWindowTest {
protected:
    // The first entry in library mode, then the panel's component-editor button.
    TBauteil* EditFirstEntry() {
        Bibo().SelectCell(0);
        Bibo().ShowProperties(false);
        const std::vector<TBauteil*> entries = Bibo().EditedEntries();
        EXPECT_EQ(entries.size(), 1u);
        if (entries.empty()) return nullptr;
        window_->PropertiesPanel()->Hooks.Command(QStringLiteral("ComponentEditor"), nullptr);
        EXPECT_TRUE(window_->ComponentEditorActive());
        return entries.front();
    }
    QString Loaded() const { return QFileInfo(Library().CurrentFile()).fileName(); }
};

TEST_F(LibraryComponentEditorTest, SaveAndExitWritesTheEntryToItsFile) {
    WriteLibraryPage(InRoot("a.lib"), "A",
                     Elements(LibraryPart("R", "Resistor"), LibraryPart("C", "Capacitor")));
    Start();
    TBauteil* entry = EditFirstEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(window_->EditedComponent(), entry);
    // A contact added on the editing page.
    window_->TB_KontaktClick();
    const QPoint pixel = Editor().DrawingToPixel({200, 200});
    QTest::mouseMove(&Editor(), pixel);
    QTest::mouseClick(&Editor(), Qt::LeftButton, {}, pixel);
    window_->B_BTEditorOKClick();
    EXPECT_FALSE(window_->ComponentEditorActive());
    EXPECT_EQ(window_->PageCount(), 1);

    auto page = ReadLibraryPage(InRoot("a.lib"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ElementCount(), 2);
    auto* saved = static_cast<TBauteil*>(page->ElementAt(0));
    ASSERT_EQ(saved->Contacts().size(), 1u);
    EXPECT_EQ(saved->Contacts()[0]->ContactName, QStringLiteral("C0"));
    EXPECT_EQ(saved->Symbol.Members()->size(), 2u);
    // The drawing page did not change.
    EXPECT_EQ(Page().ElementCount(), 0);
    EXPECT_EQ(static_cast<TBauteil*>(page->ElementAt(1))->Identifier, QStringLiteral("C"));
}

TEST_F(LibraryComponentEditorTest, NoOtherLibraryPageLoadsWhileAnEntryIsEdited) {
    WriteLibraryPage(InRoot("a.lib"), "A", Elements(LibraryPart("R", "Resistor")));
    WriteLibraryPage(InRoot("b.lib"), "B", Elements(LibraryPart("X", "Other")));
    Start();
    ASSERT_EQ(Loaded(), QStringLiteral("a.lib"));
    int restoreChoices = 0;
    Library().Hooks.ChooseBackupToRestore = [&](const QString&) {
        ++restoreChoices;
        return QString();
    };
    TBauteil* entry = EditFirstEntry();
    ASSERT_NE(entry, nullptr);
    asked_.clear();
    // The search and tree windows show an entry of another page; stepping; restoring a backup.
    Library().ShowEntry(InRoot("b.lib"), 0);
    Library().StepLibraryPage(true);
    Library().RestoreBackup();
    EXPECT_EQ(Loaded(), QStringLiteral("a.lib"));
    EXPECT_TRUE(Bibo().UnderEdit(entry));
    EXPECT_EQ(restoreChoices, 0);
    EXPECT_EQ(asked_.count(GetText(5464)), 3);
    EXPECT_FALSE(Library().SB_Bibo->isEnabled());
    EXPECT_FALSE(Library().SB_BiboSuchen->isEnabled());

    // Once the editor is closed the library is free again.
    window_->B_BTEditorCancelClick();
    EXPECT_TRUE(Library().SB_Bibo->isEnabled());
    Library().ShowEntry(InRoot("b.lib"), 0);
    EXPECT_EQ(Loaded(), QStringLiteral("b.lib"));
}

} // namespace
} // namespace velto
