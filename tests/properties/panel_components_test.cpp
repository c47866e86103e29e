// The component, contact, contacts-list and library-description categories on the real main
// window: typing an identifier or a value relabels the component on the page as one undo step,
// automatic numbering counts the page's other components, differing values show as mixed, clips
// are no components, and the contacts of a component's symbol are listed and edited in place.
#include "panel_fixture.h"

#include "base/translation_table.h"
#include "document/multi_language.h"
#include "library/library_entries.h"
#include "model/bauteil.h"
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/rechteck.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace velto;
using namespace velto::test;

namespace {

const QColor kSilver(192, 192, 192);

// A component with a 10 x 5 mm symbol at x, its identifier and value labels above it.
std::unique_ptr<TBauteil> Part(const QString& identifier, float x, bool autoNumber = false,
                               int32_t number = 0, const QString& value = {}) {
    auto part = std::make_unique<TBauteil>();
    part->Symbol.Add(std::make_unique<TRechteck>(TRRect{x, 1000, x + 100, 1050}));
    part->AutoNumber = autoNumber;
    part->Number = number;
    part->SetIdentifier(identifier);
    part->IdentifierText.PlaceAt({x, 900});
    part->ValueText.SetText(value);
    part->ValueText.Refit();
    part->ValueText.PlaceAt({x, 1100});
    part->UpdateOwningReferences();
    return part;
}

std::unique_ptr<TKontakt> Contact(const QString& name, const QString& text) {
    auto contact = std::make_unique<TKontakt>();
    contact->ContactName = name;
    contact->SetText(text);
    contact->Refit();
    return contact;
}

class PanelComponentsTest : public PanelWindowTest {
protected:
    TBauteil* Selected(std::unique_ptr<TBauteil> part) const { return AddSelected(std::move(part)); }
    TBauteil* Unselected(std::unique_ptr<TBauteil> part) const {
        return static_cast<TBauteil*>(Page().Append(std::move(part)));
    }
    // The only component of the page (undo replaces the elements).
    TBauteil* PageComponent(int index = 0) const {
        int seen = 0;
        for (const auto& e : Page().Elements())
            if (auto* c = dynamic_cast<TBauteil*>(e.get()); c && seen++ == index) return c;
        return nullptr;
    }
    QLineEdit* Edit(const char* name) const { return Field<QLineEdit>(name); }
    bool Silver(const char* name) const {
        return Edit(name)->palette().color(QPalette::Text) == kSilver;
    }
    void Reset() const {
        Page().ClearElements();
        Editor().UndoHistory().Clear();
        Panel().ForceRefresh();
    }
};

TEST_F(PanelComponentsTest, TypedIdentifierRelabelsThePartAsOneUndoStep) {
    // Without automatic numbering the identifier is what was typed; with it the typed prefix
    // takes the next free number among the page's other components of that prefix.
    struct TCase {
        const char* Name;
        bool AutoNumber;
        QString Before; // the label before
        QString Typed;
        QString After;  // the label after
    };
    const TCase cases[] = {
        {"plain", false, "R1", "K700", "K700"},
        {"automatic", true, "R1", "K", "K5"},
    };
    for (const TCase& c : cases) {
        Reset();
        Unselected(Part("K", 3000, true, 4)); // K4
        Unselected(Part("K2", 4000));
        Selected(Part(c.AutoNumber ? "R" : "R1", 1000, c.AutoNumber, 1));
        SelectionChanged();
        ASSERT_TRUE(Shown(TCategoryId::Bauteil)) << c.Name;
        EXPECT_EQ(Panel().Category(TCategoryId::Bauteil)->Caption(),
                  GetText(8489) + QStringLiteral("  -  [1]"));
        // An automatically numbered component shows its prefix.
        EXPECT_EQ(Edit("E_BtBez")->text(), c.AutoNumber ? "R" : "R1") << c.Name;

        TypeAndLeave(Edit("E_BtBez"), c.Typed);
        TBauteil* part = PageComponent(2);
        EXPECT_EQ(part->IdentifierText.DisplayText, c.After) << c.Name;
        // The label was measured anew for its new text.
        const TText& label = part->IdentifierText;
        EXPECT_NEAR(label.LayoutWidth(), MeasureTextWidth(label.Font, label.TextHeight, c.After),
                    0.01)
            << c.Name;
        EXPECT_EQ(Undos(), 1) << c.Name;

        Trigger("Undo");
        EXPECT_EQ(PageComponent(2)->IdentifierText.DisplayText, c.Before) << c.Name;
        EXPECT_EQ(Edit("E_BtBez")->text(), c.AutoNumber ? "R" : "R1") << c.Name;
        EXPECT_EQ(Undos(), 0) << c.Name;
    }
}

TEST_F(PanelComponentsTest, SeveralNumberedComponentsTakeFreeNumbersOneAfterTheOther) {
    // Their old numbers (R7, R8) count for nobody; K4 on the page does.
    Unselected(Part("K", 3000, true, 4));
    TBauteil* first = Selected(Part("R", 1000, true, 7));
    TBauteil* second = Selected(Part("R", 2000, true, 8));
    SelectionChanged();
    TypeAndLeave(Edit("E_BtBez"), QStringLiteral("K"));
    EXPECT_EQ(first->IdentifierText.DisplayText, QStringLiteral("K5"));
    EXPECT_EQ(second->IdentifierText.DisplayText, QStringLiteral("K6"));
    // Back to R: R1 and R2, since nothing else on the page is an R.
    TypeAndLeave(Edit("E_BtBez"), QStringLiteral("R"));
    EXPECT_EQ(first->IdentifierText.DisplayText, QStringLiteral("R1"));
    EXPECT_EQ(second->IdentifierText.DisplayText, QStringLiteral("R2"));
    EXPECT_EQ(Undos(), 2);
}

TEST_F(PanelComponentsTest, ChildLabelsShowingTheParentFollowItsNewIdentifierAndValue) {
    // A stand-in for the text variables: a child's label names its parent's identifier or value.
    Editor().ResolveTextVariables = [](const TText& text, const QString& source) {
        QString result = source;
        if (const auto* parent = dynamic_cast<const TBauteil*>(text.OwningComponent)) {
            result.replace(QStringLiteral("<PARENT_ID>"), parent->DisplayedIdentifier());
            result.replace(QStringLiteral("<PARENT_VALUE>"), parent->ValueText.SourceText);
        }
        return result;
    };
    struct TCase {
        const char* Field;
        const char* Label; // what the child's value label names
        QString Typed;
    };
    const TCase cases[] = {
        {"E_BtWert", "<PARENT_VALUE>", "230V"},
        {"E_BtBez", "<PARENT_ID>", "KA1"},
    };
    for (const TCase& c : cases) {
        Reset();
        TBauteil* coil = Selected(Part("K1", 1000, false, 0, "24V"));
        TBauteil* contact = Unselected(Part("S1", 3000));
        contact->SetParent(coil);
        contact->ValueText.SetText(QString::fromLatin1(c.Label), Editor().ResolveTextVariables);
        SelectionChanged();
        TypeAndLeave(Edit(c.Field), c.Typed);
        EXPECT_EQ(contact->ValueText.DisplayText, c.Typed) << c.Field;
    }
}

TEST_F(PanelComponentsTest, AutomaticNumberingSwitchRenumbersOrShowsThePrefixAlone) {
    struct TCase {
        const char* Name;
        QString Identifier;
        bool AutoNumber;
        int32_t Number;
        QString After;
    };
    const TCase cases[] = {
        // Switched on: the trailing digits give way to the next free number after R1 and R2.
        {"on", "R5", false, 0, "R3"},
        // Switched off: the prefix alone, without the number.
        {"off", "K", true, 5, "K"},
    };
    for (const TCase& c : cases) {
        Reset();
        Unselected(Part("R1", 3000));
        Unselected(Part("R", 4000, true, 2));
        TBauteil* part = Selected(Part(c.Identifier, 1000, c.AutoNumber, c.Number));
        SelectionChanged();
        Tick("CB_BtAutoNum");
        EXPECT_EQ(part->AutoNumber, !c.AutoNumber) << c.Name;
        EXPECT_EQ(part->IdentifierText.DisplayText, c.After) << c.Name;
        // The field shows the identifier, which is the prefix alone either way.
        EXPECT_EQ(Edit("E_BtBez")->text(), c.After.left(1)) << c.Name;
        EXPECT_EQ(Undos(), 1) << c.Name;
    }
}

TEST_F(PanelComponentsTest, DifferingValuesShowMixedAndTypingSetsEveryComponent) {
    // Equal values are shown plainly; differing ones keep the first value in silver.
    for (const bool differ : {false, true}) {
        Reset();
        Selected(Part("R1", 1000, false, 0, "4k7"));
        TBauteil* second = Selected(Part("R2", 2000, false, 0, differ ? "10k" : "4k7"));
        second->IdentifierVisible = !differ;
        SelectionChanged();
        EXPECT_EQ(Panel().Category(TCategoryId::Bauteil)->Caption(),
                  GetText(8489) + QStringLiteral("  -  [2]"));
        EXPECT_EQ(Edit("E_BtWert")->text(), QStringLiteral("4k7"));
        EXPECT_EQ(Silver("E_BtWert"), differ);
        EXPECT_TRUE(Silver("E_BtBez")); // R1 and R2
        EXPECT_EQ(Field<QCheckBox>("CB_BtBezSichtbar")->checkState(),
                  differ ? Qt::PartiallyChecked : Qt::Checked);
    }
    TypeAndLeave(Edit("E_BtWert"), QStringLiteral("1M"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(PageComponent(i)->ValueText.DisplayText, QStringLiteral("1M"));
    EXPECT_EQ(Undos(), 1);
    EXPECT_FALSE(Silver("E_BtWert"));
}

TEST_F(PanelComponentsTest, ClipsAreNoComponentsButHaveADescription) {
    // A clip alone: no component category (its counter is 0), the description is shown.
    TElementList members;
    members.push_back(std::make_unique<TRechteck>(TRRect{0, 0, 100, 100}));
    TBauteil* clip = Selected(MakeLibraryClip(std::move(members)));
    SelectionChanged();
    EXPECT_FALSE(Shown(TCategoryId::Bauteil));
    EXPECT_TRUE(Shown(TCategoryId::BiboName));
    // With a component beside it the category covers the component alone.
    TBauteil* part = Selected(Part("R1", 1000));
    SelectionChanged();
    ASSERT_TRUE(Shown(TCategoryId::Bauteil));
    EXPECT_EQ(Panel().Category(TCategoryId::Bauteil)->Caption(),
              GetText(8489) + QStringLiteral("  -  [1]"));
    EXPECT_EQ(Panel().Category(TCategoryId::BiboName)->Caption(),
              GetText(8880) + QStringLiteral("  -  [2]"));
    TypeAndLeave(Edit("E_BtWert"), QStringLiteral("22k"));
    EXPECT_EQ(part->ValueText.SourceText, QStringLiteral("22k"));
    EXPECT_TRUE(IsLibraryClip(*clip));
}

TEST_F(PanelComponentsTest, SwitchesAndPartsListTextsReachTheComponent) {
    TBauteil* part = Selected(Part("R1", 1000, false, 0, "4k7"));
    SelectionChanged();
    const auto height = [&] {
        const TRRect b = part->GetBounds(Editor().ViewContext());
        return b.Bottom - b.Top;
    };
    const float before = height();
    Tick("CB_BtBezSichtbar");
    Tick("CB_BtWertSichtbar");
    Tick("CB_BtNachfragen");
    Tick("CB_BtSlist");
    EXPECT_FALSE(part->IdentifierVisible);
    EXPECT_FALSE(part->ValueVisible);
    EXPECT_TRUE(part->AskOnInsert);
    EXPECT_FALSE(part->InPartsList);
    // Hidden labels leave the bounds: the symbol alone.
    EXPECT_LT(height(), before);
    const char* texts[] = {"E_BtSLText", "E_BtSLText2", "E_BtSLText3", "E_BtSLText4"};
    for (int i = 0; i < 4; ++i) {
        TypeAndLeave(Edit(texts[i]), QStringLiteral("T%1").arg(i + 1));
        EXPECT_EQ(part->PartsListTexts[size_t(i)], QStringLiteral("T%1").arg(i + 1));
    }
    EXPECT_EQ(Undos(), 8); // one per change of a field
}

TEST_F(PanelComponentsTest, ContactNameIsShownAndItsOwnTextKeptWhileTheNameIsShown) {
    for (const bool showName : {false, true}) {
        Reset();
        auto made = Contact("1", "A");
        made->SetShowContactName(showName);
        TKontakt* contact = static_cast<TKontakt*>(AddSelected(std::move(made)));
        SelectionChanged();
        ASSERT_TRUE(Shown(TCategoryId::Kontakt));
        EXPECT_TRUE(Shown(TCategoryId::Schriftart));
        EXPECT_EQ(Edit("E_KontaktName")->text(), QStringLiteral("1"));
        EXPECT_EQ(Edit("E_KontaktText")->text(), QStringLiteral("A"));

        TypeAndLeave(Edit("E_KontaktText"), QStringLiteral("B"));
        // Shown name: the kept text changes and the contact still shows its name.
        EXPECT_EQ(contact->SourceText, showName ? QStringLiteral("1") : QStringLiteral("B"));
        EXPECT_EQ(showName ? contact->SavedText : contact->SourceText, QStringLiteral("B"));

        TypeAndLeave(Edit("E_KontaktName"), QStringLiteral("13"));
        EXPECT_EQ(contact->ContactName, QStringLiteral("13"));
        EXPECT_EQ(contact->DisplayText, QStringLiteral("13"));
        EXPECT_EQ(Undos(), 2);
    }
}

TEST_F(PanelComponentsTest, ContactsOfTheSymbolAreListedThroughGroupsAndEditedInPlace) {
    // Three contacts: one beside the drawing, two in a group inside a group.
    auto part = Part("K1", 1000);
    part->Symbol.Add(Contact("A1", "coil+"));
    auto inner = std::make_unique<TGruppe>();
    inner->Add(Contact("13", "NO"));
    inner->Add(Contact("14", "NO'"));
    auto outer = std::make_unique<TGruppe>();
    outer->Add(std::move(inner));
    part->Symbol.Add(std::move(outer));
    part->UpdateOwningReferences();
    TBauteil* relay = Selected(std::move(part));
    SelectionChanged();
    ASSERT_TRUE(Shown(TCategoryId::Kontaktliste));
    auto* list = Field<QTableWidget>("VE_Kontakte");
    const QStringList names = {"A1", "13", "14"};
    const QStringList texts = {"coil+", "NO", "NO'"};
    int shownRows = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->isRowHidden(row)) continue;
        ASSERT_LT(shownRows, 3);
        EXPECT_EQ(list->item(row, 0)->text(), names[shownRows]);
        EXPECT_EQ(Edit(QStringLiteral("VE_Kontakte_Wert%1").arg(row).toLatin1())->text(),
                  texts[shownRows]);
        ++shownRows;
    }
    EXPECT_EQ(shownRows, 3);
    const int rowHeight = list->verticalHeader()->defaultSectionSize();
    EXPECT_EQ(list->height(), (rowHeight + 1) * 3 + 15);

    TypeAndLeave(Edit("VE_Kontakte_Wert1"), QStringLiteral("make"));
    const std::vector<TKontakt*> contacts = relay->Contacts();
    EXPECT_EQ(contacts[1]->DisplayText, QStringLiteral("make"));
    EXPECT_EQ(contacts[0]->SourceText, QStringLiteral("coil+"));
    EXPECT_EQ(contacts[2]->SourceText, QStringLiteral("NO'"));
    EXPECT_EQ(Undos(), 1);
    Trigger("Undo");
    EXPECT_EQ(PageComponent()->Contacts()[1]->SourceText, QStringLiteral("NO"));

    // One contact: one row, and the list shrinks with it.
    Reset();
    auto single = Part("S1", 1000);
    single->Symbol.Add(Contact("1", "x"));
    Selected(std::move(single));
    SelectionChanged();
    ASSERT_TRUE(Shown(TCategoryId::Kontaktliste));
    EXPECT_FALSE(list->isRowHidden(0));
    EXPECT_TRUE(list->isRowHidden(1));
    EXPECT_EQ(list->height(), (rowHeight + 1) * 1 + 15);
}

TEST_F(PanelComponentsTest, ContactsListOnlyForExactlyOneComponentWithContacts) {
    struct TCase {
        const char* Name;
        int Components;
        bool WithContact;
        bool Shown;
    };
    const TCase cases[] = {
        {"one with a contact", 1, true, true},
        {"one without contacts", 1, false, false},
        {"two with contacts", 2, true, false},
    };
    for (const TCase& c : cases) {
        Reset();
        for (int i = 0; i < c.Components; ++i) {
            auto part = Part(QStringLiteral("K%1").arg(i + 1), 1000 + 1000 * i);
            if (c.WithContact) part->Symbol.Add(Contact("1", "x"));
            Selected(std::move(part));
        }
        SelectionChanged();
        EXPECT_EQ(Shown(TCategoryId::Kontaktliste), c.Shown) << c.Name;
        EXPECT_TRUE(Shown(TCategoryId::Bauteil)) << c.Name;
    }
}

TEST_F(PanelComponentsTest, DescriptionEditsOnlyTheVariantOfTheCurrentLanguage) {
    const int language = CurrentLanguage();
    struct TCase {
        const char* Name;
        QString Before;
    };
    const TCase cases[] = {
        {"three languages", QStringLiteral("Widerstand\rResistor\rR\u00e9sistance")},
        {"one for all", QStringLiteral("Resistor")},
    };
    for (const TCase& c : cases) {
        Reset();
        const QString before = c.Before;
        auto made = Part("R1", 1000);
        made->LibraryName = before;
        TBauteil* part = Selected(std::move(made));
        SelectionChanged();
        ASSERT_TRUE(Shown(TCategoryId::BiboName)) << c.Name;
        EXPECT_EQ(Edit("E_BiboName")->text(), LanguageVariant(before, language)) << c.Name;
        TypeAndLeave(Edit("E_BiboName"), QStringLiteral("Carbon film"));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(LanguageVariant(part->LibraryName, k),
                      k == language ? QStringLiteral("Carbon film") : LanguageVariant(before, k))
                << c.Name << " " << k;
        EXPECT_EQ(Undos(), 1) << c.Name;
    }
}

TEST_F(PanelComponentsTest, DialogButtonsWaitForTheirHandlersAndSendTheirField) {
    // The main window runs the extended text dialog and the component editor.
    Selected(Part("R1", 1000, false, 0, "4k7"));
    SelectionChanged();
    for (const char* name : {"SB_BezEx", "SB_WertEx", "B_BtEditor"})
        EXPECT_TRUE(Field(name)->isVisible()) << name;
    // A window that runs neither leaves the buttons hidden.
    Panel().Hooks.RunsCommand = [](const QString&) { return false; };
    Panel().ForceRefresh();
    SelectionChanged();
    for (const char* name : {"SB_BezEx", "SB_WertEx", "B_BtEditor"})
        EXPECT_FALSE(Field(name)->isVisible()) << name;

    // Once it runs them, the buttons show and name the field they belong to.
    QStringList sent;
    Panel().Hooks.RunsCommand = [](const QString&) { return true; };
    Panel().Hooks.Command = [&](const QString& command, QWidget* source) {
        sent << command + QLatin1Char(':') + (source ? source->objectName() : QString());
    };
    Panel().ForceRefresh();
    SelectionChanged();
    for (const char* name : {"SB_BezEx", "SB_WertEx", "B_BtEditor"}) {
        ASSERT_TRUE(Field(name)->isVisible()) << name;
        QTest::mouseClick(Field(name), Qt::LeftButton);
    }
    EXPECT_EQ(sent, QStringList({"ExText:E_BtBez", "ExText:E_BtWert",
                                 "ComponentEditor:B_BtEditor"}));
    EXPECT_EQ(Undos(), 0);
    // What the dialog gives back is applied like typing: one undo step.
    Panel().TypeIntoField(Edit("E_BtWert"), QStringLiteral("<VALUE>x"));
    EXPECT_EQ(PageComponent()->ValueText.SourceText, QStringLiteral("<VALUE>x"));
    EXPECT_EQ(Undos(), 1);
}

} // namespace
