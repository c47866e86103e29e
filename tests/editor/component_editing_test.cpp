// The component editor's page filled from a component and written back into it: anchor on the
// grid, placeholders, contact names, and only the two placeholders dropped on the way back.
#include "document/page.h"
#include "editor/component_editing.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/polyline.h"
#include "model/text.h"

#include <gtest/gtest.h>

using namespace velto;

namespace {

std::unique_ptr<TBauteil> Component(TRPoint from, TRPoint to) {
    auto component = std::make_unique<TBauteil>();
    auto line = std::make_unique<TPolyLine>();
    line->Points = {from, to};
    component->Symbol.Add(std::move(line));
    auto contact = std::make_unique<TKontakt>(1);
    contact->ContactName = QStringLiteral("C0");
    contact->SetText(QStringLiteral("13"));
    contact->PlaceAt({from.X, from.Y + 20});
    component->Symbol.Add(std::move(contact));
    component->SetIdentifier(QStringLiteral("K1"));
    component->IdentifierText.PlaceAt({from.X, from.Y - 50});
    component->ValueText.PlaceAt({from.X, from.Y + 50});
    component->Recalculate();
    return component;
}

TPolyLine* FirstLine(TBauteil& c) { return static_cast<TPolyLine*>(c.Symbol.Members()->at(0).get()); }

TEST(ComponentEditing, AnchorOffTheGridIsPutOnItAndARoundTripKeepsTheGeometry) {
    struct Case {
        TRPoint Anchor;
        int Grid;
    };
    // On the grid, off it by less and by more than half a step, and a coarse grid.
    for (const Case& c : {Case{{0, 0}, 10}, Case{{3, 4}, 10}, Case{{7, 16}, 10}, Case{{33, 1}, 50}}) {
        auto component = Component({1003, 507}, {1203, 507});
        component->AnchorOffset = c.Anchor;
        component->EditorGrid = c.Grid;
        const TRPoint lineStart = FirstLine(*component)->Points[0];
        const TRPoint anchor = component->Anchor();
        TPage page(QString{});
        const TComponentLayout layout = FillComponentPage(page, *component, 1, {});
        EXPECT_EQ(page.GridStep, c.Grid);
        EXPECT_EQ(page.PageWidth, 800);
        EXPECT_FLOAT_EQ(std::fmod(layout.Anchor.X, float(c.Grid)), 0.f);
        EXPECT_FLOAT_EQ(std::fmod(layout.Anchor.Y, float(c.Grid)), 0.f);
        // The content starts near 10 mm from the corner.
        const TRPoint onPage = static_cast<TPolyLine*>(page.ElementAt(0))->Points[0];
        EXPECT_NEAR(onPage.X, 100, c.Grid);
        EXPECT_NEAR(onPage.Y, 100, c.Grid + 60); // the labels lie above the symbol
        // The component itself is not touched while it is edited.
        EXPECT_EQ(FirstLine(*component)->Points[0], lineStart);

        WriteBackComponent(page, *component, layout, 1);
        EXPECT_EQ(page.ElementCount(), 0);
        EXPECT_NEAR(FirstLine(*component)->Points[0].X, lineStart.X, 1e-3);
        EXPECT_NEAR(FirstLine(*component)->Points[0].Y, lineStart.Y, 1e-3);
        // The anchor comes back where it was, moved onto the grid relative to the content.
        EXPECT_NEAR(component->Anchor().X, anchor.X, c.Grid / 2.0 + 1e-3);
        EXPECT_NEAR(component->Anchor().Y, anchor.Y, c.Grid / 2.0 + 1e-3);
    }
}

TEST(ComponentEditing, PlaceholdersAndContactNamesComeAndGo) {
    auto component = Component({100, 100}, {300, 100});
    TPage page(QString{});
    const TComponentLayout layout = FillComponentPage(page, *component, 0, {});
    ASSERT_EQ(page.ElementCount(), 4);
    const TPlaceholders found = FindPlaceholders(page, 0);
    ASSERT_NE(found.Identifier, nullptr);
    ASSERT_NE(found.Value, nullptr);
    EXPECT_EQ(found.Identifier->SourceText, QStringLiteral("[Bez]"));
    EXPECT_EQ(found.Value->SourceText, QStringLiteral("[Wert]"));
    EXPECT_TRUE(found.Identifier->Locked);
    EXPECT_EQ(found.Identifier->TextHeight, component->IdentifierText.TextHeight);
    auto* contact = static_cast<TKontakt*>(page.ElementAt(1));
    EXPECT_TRUE(contact->ShowContactName);
    EXPECT_EQ(contact->SourceText, QStringLiteral("C0"));
    // Other languages name them differently: none of these are placeholders in English.
    EXPECT_EQ(FindPlaceholders(page, 1).Identifier, nullptr);

    // Undo brought the placeholders back without their protection.
    found.Identifier->Locked = false;
    contact->SetShowContactName(false);
    RestoreComponentEditorMarks(page, 0);
    EXPECT_TRUE(found.Identifier->Locked);
    EXPECT_TRUE(contact->ShowContactName);

    // The identifier placeholder made larger: the label takes its format, keeping its text.
    found.Identifier->SetHeight(80);
    WriteBackComponent(page, *component, layout, 0);
    EXPECT_EQ(component->IdentifierText.TextHeight, 80);
    EXPECT_EQ(component->IdentifierText.DisplayText, QStringLiteral("K1"));
    ASSERT_EQ(component->Contacts().size(), 1u);
    EXPECT_FALSE(component->Contacts()[0]->ShowContactName);
    EXPECT_EQ(component->Contacts()[0]->SourceText, QStringLiteral("13"));
}

TEST(ComponentEditing, WriteBackDropsOnlyThePlaceholdersNotOtherProtectedElements) {
    auto component = Component({100, 100}, {300, 100});
    FirstLine(*component)->Locked = true;
    TPage page(QString{});
    const TComponentLayout layout = FillComponentPage(page, *component, 1, {});
    // A protected text that is no placeholder, and one that merely reads like one but is free.
    auto note = std::make_unique<TText>(1);
    note->SetText(QStringLiteral("note"));
    note->Locked = true;
    page.Append(std::move(note));
    auto lookalike = std::make_unique<TText>(1);
    lookalike->SetText(QStringLiteral("[Value]"));
    page.Append(std::move(lookalike));
    WriteBackComponent(page, *component, layout, 1);
    ASSERT_EQ(component->Symbol.Members()->size(), 4u);
    EXPECT_TRUE(component->Symbol.Members()->at(0)->Locked);
    EXPECT_EQ(static_cast<TText*>(component->Symbol.Members()->at(2).get())->SourceText,
              QStringLiteral("note"));
    EXPECT_EQ(static_cast<TText*>(component->Symbol.Members()->at(3).get())->SourceText,
              QStringLiteral("[Value]"));
}

TEST(ComponentEditing, NewContactsAreNumberedByTheContactsOnThePage) {
    TPage page(QString{});
    for (int language : {0, 1, 2}) {
        auto contact = NewEditorContact(page, language);
        EXPECT_EQ(contact->ContactName, (language == 0 ? QStringLiteral("K0") : QStringLiteral("C0")));
        EXPECT_EQ(contact->SavedText, QStringLiteral("0"));
        EXPECT_EQ(contact->SourceText, contact->ContactName);
    }
    page.Append(NewEditorContact(page, 1));
    page.Append(NewEditorContact(page, 1));
    EXPECT_EQ(NewEditorContact(page, 1)->ContactName, QStringLiteral("C2"));
}

} // namespace
