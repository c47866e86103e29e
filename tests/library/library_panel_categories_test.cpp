// Library entries edited in the properties panel on the real main window: every change of the
// component, description and contacts-list fields is in the library file at once, automatic
// numbering keeps the largest number in use on the library page (entries do not count up), the
// description changes only the variant of the interface language, and no undo step is recorded
// in the drawing.
#include "library_fixture.h"

#include "document/multi_language.h"
#include "editor/undo_history.h"
#include "model/kontakt.h"
#include "properties/properties_panel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace velto {
namespace {

using test::Elements;
using test::LibraryPart;
using test::LibraryWindowTest;
using test::ReadLibraryPage;
using test::WriteLibraryPage;

class LibraryPanelCategoriesTest : public LibraryWindowTest {
protected:
    // Hands the entry of the cell to the properties panel ("Properties" of the library popup).
    void EditCell(int cell) {
        Bibo().SelectCell(cell);
        Library().UpdatePopupStates();
        QAction* properties = nullptr;
        for (QAction* a : Library().findChildren<QAction*>())
            if (a->objectName() == QLatin1String("Eigenschaften2")) properties = a;
        ASSERT_NE(properties, nullptr);
        properties->trigger();
        ASSERT_TRUE(Panel().Mode().Library);
    }
    TEigenschaftenPanel& Panel() const { return *window_->PropertiesPanel(); }
    QLineEdit* Edit(const QString& name) const {
        auto* field = window_->findChild<QLineEdit*>(name);
        EXPECT_NE(field, nullptr) << name.toStdString();
        return field;
    }
    // Types into a field of the panel as a user does and leaves it.
    void TypeAndLeave(const QString& name, const QString& text) {
        QLineEdit* field = Edit(name);
        if (!field) return;
        field->setFocus();
        QApplication::processEvents();
        field->selectAll();
        QTest::keyClicks(field, text);
        Editor().setFocus();
        QApplication::processEvents();
    }
    TBauteil* Saved(int index) {
        saved_ = ReadLibraryPage(InRoot("a.lib"));
        EXPECT_NE(saved_, nullptr);
        return saved_ ? dynamic_cast<TBauteil*>(saved_->ElementAt(index)) : nullptr;
    }
    std::unique_ptr<TPage> saved_;
};

TEST_F(LibraryPanelCategoriesTest, EditsOfAnEntryAreInTheLibraryFileAtOnce) {
    WriteLibraryPage(InRoot("a.lib"), "A",
                     Elements(LibraryPart("R", "Widerstand\rResistor\rR\u00e9sistance", true, 4),
                              LibraryPart("C", "Kondensator\rCapacitor\rCondensateur", true, 0)));
    Start(2); // French
    EditCell(1);
    EXPECT_EQ(Edit("E_BiboName")->text(), QStringLiteral("Condensateur"));

    // The new prefix takes the largest number in use on the library page, without adding one.
    TypeAndLeave("E_BtBez", "R");
    TBauteil* entry = Saved(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Identifier, QStringLiteral("R"));
    EXPECT_EQ(entry->Number, 4);

    TypeAndLeave("E_BtWert", "100n");
    TypeAndLeave("E_BiboName", "Condensateur film");
    entry = Saved(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ValueText.SourceText, QStringLiteral("100n"));
    EXPECT_EQ(entry->LibraryName,
              QStringLiteral("Kondensator\rCapacitor\rCondensateur film"));
    // The other entry is untouched, and the drawing records no undo step.
    EXPECT_EQ(Saved(0)->LibraryName, QStringLiteral("Widerstand\rResistor\rR\u00e9sistance"));
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 0);
}

TEST_F(LibraryPanelCategoriesTest, ContactsOfAnEntryAreEditedInTheFile) {
    auto relay = LibraryPart("K", "Relay");
    for (const char* name : {"A1", "A2"}) {
        auto contact = std::make_unique<TKontakt>();
        contact->ContactName = QString::fromLatin1(name);
        contact->SetText(QString::fromLatin1(name));
        relay->Symbol.Add(std::move(contact));
    }
    relay->UpdateOwningReferences();
    WriteLibraryPage(InRoot("a.lib"), "A", Elements(std::move(relay)));
    Start();
    EditCell(0);
    ASSERT_TRUE(Panel().CategoryVisible(TCategoryId::Kontaktliste));
    // No parent-child category in library mode.
    EXPECT_FALSE(Panel().CategoryVisible(TCategoryId::ParentChild));
    TypeAndLeave("VE_Kontakte_Wert1", "coil-");
    TBauteil* entry = Saved(0);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->Contacts().size(), 2u);
    EXPECT_EQ(entry->Contacts()[0]->SourceText, QStringLiteral("A1"));
    EXPECT_EQ(entry->Contacts()[1]->SourceText, QStringLiteral("coil-"));
}

TEST_F(LibraryPanelCategoriesTest, APlacedEntryIsShownWhereItLandedWithItsAnsweredValue) {
    auto part = LibraryPart("R", "Resistor");
    part->AskOnInsert = true;
    WriteLibraryPage(InRoot("a.lib"), "A", Elements(std::move(part)));
    Start();
    values_.push_back(QStringLiteral("4k7"));
    DragCell(0, PageGlobal({1500, 1200}));
    ASSERT_EQ(PageComponents().size(), 1u);
    TBauteil* placed = PageComponents()[0];
    EXPECT_EQ(placed->ValueText.SourceText, QStringLiteral("4k7"));
    ASSERT_TRUE(Panel().CategoryVisible(TCategoryId::Bauteil));
    EXPECT_EQ(Edit("E_BtWert")->text(), QStringLiteral("4k7"));
    EXPECT_EQ(Edit("E_BtBez")->text(), QStringLiteral("R"));
    // The position is the landing place, not where the drag began.
    const TRRect bounds = placed->GetBounds(Editor().ViewContext());
    EXPECT_NEAR(Edit("E_PosX")->text().toDouble(), bounds.Left / 10.0, 1.0);
}

} // namespace
} // namespace velto
