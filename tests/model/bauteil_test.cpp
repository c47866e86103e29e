// Components: identifiers and automatic numbers, identities, labels and anchor under every
// transform, deep copies, and parent/child links that never outlive either side.
#include "model/kontakt.h"
#include "model/polyline.h"
#include "model/bauteil.h"
#include "model/identifier.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <set>

namespace velto {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(TRPoint actual, TRPoint expected) {
    EXPECT_NEAR(actual.X, expected.X, kTolerance);
    EXPECT_NEAR(actual.Y, expected.Y, kTolerance);
}

// A resistor-like component: a 100 x 50 box at (100, 100), a lead to (240, 125) whose end is
// the anchor, the identifier above the box and the value below it.
std::unique_ptr<TBauteil> Resistor() {
    auto c = std::make_unique<TBauteil>();
    auto box = std::make_unique<TPolygon>();
    box->ResetDefaults();
    box->Points = {{100, 100}, {200, 100}, {200, 150}, {100, 150}};
    c->Symbol.Add(std::move(box));
    auto lead = std::make_unique<TPolyLine>();
    lead->ResetDefaults();
    lead->Points = {{200, 125}, {220, 125}, {240, 125}};
    c->Symbol.Add(std::move(lead));
    c->Identifier = "R";
    c->AutoNumber = true;
    c->SetNumber(1);
    c->IdentifierText.Alignment = alignLeft;
    c->IdentifierText.Refit();
    c->IdentifierText.PlaceAt({100, 60});
    c->ValueText.Alignment = alignLeft;
    c->ValueText.SetText("4k7");
    // Identifier and AutoNumber are assigned directly rather than through the setters; the
    // SetNumber call after them is what the later clone test relies on to show "R1" in the
    // identifier label.
    c->ValueText.Refit();
    c->ValueText.PlaceAt({100, 160});
    // With the box's first node (100, 100) as origin, the anchor (240, 125) gives the AnchorOffset
    // (140, 25) checked in ComponentOrigin.
    c->SetAnchor({240, 125});
    return c;
}

// Precondition: member 0 of the symbol is the polygon, as Resistor adds it first; the cast is
// unchecked.
const TPolygon& Box(const TBauteil& c) {
    return static_cast<const TPolygon&>(*c.Symbol.Members()->at(0));
}

// Only trailing ASCII digits form the number: "R1a" has none after its last letter, so the whole
// text stays the prefix with number 0. Leading zeros vanish ("R007" gives 7). A run too large for
// int32 is held at the maximum.
TEST(SplitIdentifier, TrailingDigitsFormTheNumber) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        QString identifier;
        TIdentifierParts expected;
    } cases[] = {
        {"R10", {"R", 10}},
        {"K12", {"K", 12}},
        {"K1.2", {"K1.", 2}},
        {"R007", {"R", 7}},
        {"R", {"R", 0}},
        {"R1a", {"R1a", 0}},
        {"123", {"", 123}},
        {"", {"", 0}},
        {"-X-5", {"-X-", 5}},
        {QString::fromUtf8("R\u0661\u0662"), {QString::fromUtf8("R\u0661\u0662"), 0}}, // not ASCII
        {"X2147483647", {"X", kMax}},
        {"X99999999999999999999", {"X", kMax}}, // held at the largest value, never wrapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        EXPECT_EQ(SplitIdentifier(c.identifier), c.expected);
    }
}

// With automatic numbering the displayed text is the identifier followed by Number; without it,
// the identifier as written. The parts come from identifier and Number, not from re-splitting the
// displayed text: "K1" with 2 shows "K12" but splits as {"K1", 2}.
TEST(ComponentIdentifier, DisplayedIdentifierAndItsParts) {
    const struct {
        QString identifier;
        bool autoNumber;
        int32_t number;
        QString displayed;
        TIdentifierParts parts;
    } cases[] = {
        {"K", true, 12, "K12", {"K", 12}},   {"K12", false, 0, "K12", {"K", 12}},
        {"K12", false, 5, "K12", {"K", 12}}, // Number counts only with automatic numbering
        {"K1", true, 2, "K12", {"K1", 2}},   // the prefix may end in a digit
        {"R", true, 0, "R0", {"R", 0}},      {"", true, 3, "3", {"", 3}},
        {"R", false, 7, "R", {"R", 0}},      {"", false, 0, "", {"", 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.identifier + "/" + QString::number(c.number)).toStdString());
        // The setters run in this order, and after each case both the source and the display text
        // of the label must equal the displayed identifier, so the setters keep the label in step.
        TBauteil component;
        component.SetIdentifier(c.identifier);
        component.SetAutoNumber(c.autoNumber);
        component.SetNumber(c.number);
        EXPECT_EQ(component.DisplayedIdentifier(), c.displayed);
        EXPECT_EQ(component.IdentifierText.SourceText, c.displayed);
        EXPECT_EQ(component.IdentifierText.DisplayText, c.displayed);
        EXPECT_EQ(component.IdentifierParts(), c.parts);
    }
}

// Switching automatic numbering off refreshes the label at once, and later number changes leave it
// alone until numbering is on again.
TEST(ComponentIdentifier, UntickingAutomaticNumberingShowsTheBaseAlone) {
    TBauteil component;
    component.SetIdentifier("C");
    component.SetAutoNumber(true);
    component.SetNumber(4);
    EXPECT_EQ(component.IdentifierText.DisplayText, "C4");
    component.SetAutoNumber(false);
    EXPECT_EQ(component.IdentifierText.DisplayText, "C");
    component.SetNumber(9); // without automatic numbering the label stays
    EXPECT_EQ(component.IdentifierText.DisplayText, "C");
}

TEST(ComponentIdentifier, VariablesAreExpandedBeforeSplitting) {
    TBauteil component;
    component.ValueText.SetText("<X>");
    std::vector<const TText*> asked;
    // The resolver records which text it was asked about and replaces "<X>" with "Q", so the test
    // can see both the order of calls and the expanded result.
    const TTextVariableResolver resolve = [&](const TText& text, const QString& s) {
        asked.push_back(&text);
        QString out = s;
        return out.replace("<X>", "Q");
    };
    // Assigned directly, without a setter: IdentifierParts still expands it, "<X>7" becoming "Q7"
    // and then {"Q", 7}.
    component.Identifier = "<X>7";
    EXPECT_EQ(component.IdentifierParts(resolve), (TIdentifierParts{"Q", 7}));
    // The value label first, since an identifier may show the value.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], &component.ValueText);
    EXPECT_EQ(asked[1], &component.IdentifierText);
    // Resolving the value also stores the expanded text in the value label's DisplayText.
    EXPECT_EQ(component.ValueText.DisplayText, "Q");

    // With automatic numbering the number is Number (3), and the prefix is the whole expanded
    // identifier "Q".
    component.AutoNumber = true;
    component.Number = 3;
    component.Identifier = "<X>";
    EXPECT_EQ(component.IdentifierParts(resolve), (TIdentifierParts{"Q", 3}));
    // Without a resolver the identifier is split as written.
    component.AutoNumber = false;
    component.Identifier = "<X>7";
    EXPECT_EQ(component.IdentifierParts(), (TIdentifierParts{"<X>", 7}));
}

// Over 2000 draws every id must lie in [0, 0x7FFFFFF8), and more than 1990 must differ.
TEST(ComponentId, RandomBelowTheBound) {
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t id = TBauteil::RandomComponentId();
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 0x7FFFFFF8);
        seen.insert(id);
    }
    EXPECT_GT(seen.size(), 1990u); // collisions are possible but rare
    TBauteil a, b;
    // Each constructed component draws its own id, so two fresh ones are expected to differ.
    EXPECT_NE(a.ComponentId, b.ComponentId);
    const int32_t before = a.ComponentId;
    // NewComponentId replaces the id with a freshly drawn one that must differ from the old one.
    a.NewComponentId();
    EXPECT_NE(a.ComponentId, before);
}

TEST(ComponentDefaults, StoredFieldsStartAsDescribed) {
    TBauteil c;
    EXPECT_EQ(c.Kind, kindBauteil);
    EXPECT_EQ(c.Number, 0);
    EXPECT_TRUE(c.Symbol.IsEmpty());
    EXPECT_TRUE(c.IdentifierText.IsIdentifierText);
    EXPECT_FALSE(c.IdentifierText.IsValueText);
    EXPECT_TRUE(c.ValueText.IsValueText);
    EXPECT_EQ(c.IdentifierText.TextHeight, 24); // the identifier and value presets
    EXPECT_EQ(c.ValueText.TextHeight, 24);
    EXPECT_TRUE(c.IdentifierText.SourceText.isEmpty());
    EXPECT_TRUE(c.ValueText.SourceText.isEmpty());
    EXPECT_FALSE(c.AutoNumber);
    EXPECT_FALSE(c.AskOnInsert);
    EXPECT_TRUE(c.ValueVisible);
    EXPECT_TRUE(c.IdentifierVisible);
    EXPECT_TRUE(c.LibraryName.isEmpty());
    EXPECT_TRUE(c.Identifier.isEmpty());
    for (const QString& s : c.PartsListTexts)
        EXPECT_TRUE(s.isEmpty());
    // No anchor has been set yet, so the offset is zero.
    EXPECT_EQ(c.AnchorOffset, (TRPoint{0, 0}));
    EXPECT_EQ(c.EditorGrid, 10);
    EXPECT_TRUE(c.InPartsList);
    EXPECT_FALSE(c.FreeSnap);
    EXPECT_FALSE(c.IsParent);
    EXPECT_EQ(c.ParentId, 0);
    EXPECT_EQ(c.Parent(), nullptr);
    EXPECT_TRUE(c.Children().empty());
    EXPECT_FALSE(c.ParentChildHighlight);
}

// Symbol, labels and anchor under each transform. The anchor is computed before, carried along,
// and its offset measured again from the (possibly different) new origin.
TEST(ComponentTransforms, LabelsAndAnchorFollowEveryTransform) {
    // Each case gives the transform and the expected box nodes, the first corner of each label,
    // the anchor and its offset. Worked for Scale about (100, 100) by 2 and 0.5: the anchor (240,
    // 125) goes to (100 + 2 * 140, 100 + 0.5 * 25) = (380, 112.5), and the identifier corner (100,
    // 60) to (100, 80).
    const struct {
        const char* name;
        std::function<void(TElement&)> apply;
        std::array<TRPoint, 4> box;
        TRPoint identifierC0;
        TRPoint valueC0;
        TRPoint anchor;
        TRPoint offset;
    } cases[] = {
        {"Move",
         [](TElement& e) {
             e.Move({10, -5});
         },
         {{{110, 95}, {210, 95}, {210, 145}, {110, 145}}},
         {110, 55},
         {110, 155},
         {250, 120},
         {140, 25}},
        {"Rotate90",
         [](TElement& e) {
             // Quarter turn about (100, 100): an offset (dx, dy) becomes (-dy, dx), so the
             // anchor's (140, 25) becomes (-25, 140), putting the anchor at (75, 240).
             e.Rotate({100, 100}, std::numbers::pi / 2);
         },
         {{{100, 100}, {100, 200}, {50, 200}, {50, 100}}},
         {140, 100},
         {40, 100},
         {75, 240},
         {-25, 140}},
        // The box's first node is now its bottom right; the lead's start becomes the origin.
        {"Rotate180",
         [](TElement& e) {
             e.Rotate({150, 125}, std::numbers::pi);
         },
         {{{200, 150}, {100, 150}, {100, 100}, {200, 100}}},
         {200, 190},
         {200, 90},
         {60, 125},
         {-40, 0}},
        {"MirrorH",
         [](TElement& e) {
             // Mirror about x = 150: the anchor goes to 300 - 240 = 60. The box's first node (200,
             // 100) is the origin, so the offset is (-140, 25).
             e.MirrorH({150, 0});
         },
         {{{200, 100}, {100, 100}, {100, 150}, {200, 150}}},
         {200, 60},
         {200, 160},
         {60, 125},
         {-140, 25}},
        {"MirrorV",
         [](TElement& e) {
             e.MirrorV({0, 125});
         },
         {{{100, 150}, {200, 150}, {200, 100}, {100, 100}}},
         {100, 190},
         {100, 90},
         {240, 125},
         {140, -25}},
        {"Scale",
         [](TElement& e) {
             e.Scale({100, 100}, 2, 0.5);
         },
         {{{100, 100}, {300, 100}, {300, 125}, {100, 125}}},
         {100, 80},
         {100, 130},
         {380, 112.5f},
         {280, 12.5f}},
        {"Shear",
         [](TElement& e) {
             // Shear about (100, 100) by 0.5: x moves by half of y - 100, so the anchor (240, 125)
             // goes to 252.5 and the value corner (100, 160) to 130.
             e.Shear({100, 100}, 0.5, 0);
         },
         {{{100, 100}, {200, 100}, {225, 150}, {125, 150}}},
         {80, 60},
         {130, 160},
         {252.5f, 125},
         {152.5f, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new component for every case, so the transforms do not add up.
        auto component = Resistor();
        c.apply(*component);
        for (size_t i = 0; i < 4; ++i)
            ExpectNear(Box(*component).Points[i], c.box[i]);
        ExpectNear(component->IdentifierText.TextCorners[0], c.identifierC0);
        ExpectNear(component->ValueText.TextCorners[0], c.valueC0);
        ExpectNear(component->Anchor(), c.anchor);
        ExpectNear(component->AnchorOffset, c.offset);
        // The anchor stays at the end of the lead, wherever the transform took it.
        const auto& lead = static_cast<const TPolyLine&>(*component->Symbol.Members()->at(1));
        ExpectNear(component->Anchor(), lead.Points.back());
    }
}

// Centre and origin are both the box's first node here; a component with an empty symbol reports
// the page origin.
TEST(ComponentOrigin, TheSymbolsOrigin) {
    auto component = Resistor();
    EXPECT_EQ(component->GetOrigin(), (TRPoint{100, 100}));
    EXPECT_EQ(component->GetCentre(), (TRPoint{100, 100}));
    EXPECT_EQ(component->AnchorOffset, (TRPoint{140, 25}));
    TBauteil empty;
    EXPECT_EQ(empty.GetOrigin(), (TRPoint{0, 0}));
}

// The copy keeps the component id. Its symbol members are new objects, and the changes made to the
// copy afterwards must leave every part of the original as it was.
TEST(ComponentClone, DeepCopyThatLeavesTheOriginal) {
    auto original = Resistor();
    original->LibraryName = "Resistor";
    original->PartsListTexts[2] = "0.25 W";
    const TElementPtr copyElement = original->Clone();
    auto& copy = static_cast<TBauteil&>(*copyElement);

    EXPECT_EQ(copy.ComponentId, original->ComponentId);
    EXPECT_EQ(copy.DisplayedIdentifier(), "R1");
    EXPECT_EQ(copy.ValueText.DisplayText, "4k7");
    EXPECT_EQ(copy.PartsListTexts[2], "0.25 W");
    EXPECT_EQ(copy.AnchorOffset, original->AnchorOffset);
    ASSERT_EQ(copy.Symbol.Members()->size(), 2u);
    EXPECT_NE(copy.Symbol.Members()->at(0).get(), original->Symbol.Members()->at(0).get());

    copy.Move({1000, 1000});
    copy.SetNumber(2);
    copy.ValueText.SetText("10k");
    copy.SetSelected(true);
    // Adding a member to the copy must not change the original's member count, so the two member
    // lists are separate.
    copy.Symbol.Add(std::make_unique<TPolyLine>());

    EXPECT_EQ(Box(*original).Points[0], (TRPoint{100, 100}));
    EXPECT_EQ(original->IdentifierText.TextCorners[0], (TRPoint{100, 60}));
    EXPECT_EQ(original->IdentifierText.DisplayText, "R1");
    EXPECT_EQ(original->ValueText.DisplayText, "4k7");
    EXPECT_FALSE(original->Selected);
    EXPECT_FALSE(Box(*original).Selected);
    EXPECT_FALSE(original->IdentifierText.Selected);
    EXPECT_EQ(original->Symbol.Members()->size(), 2u);
}

// ---- Parent and children ----

// A component with a contact nested one group deep in its symbol.
std::unique_ptr<TBauteil> WithContact() {
    // One contact is nested in a group and one sits directly in the symbol; ExpectOwner wants both
    // from Contacts(), so the search reaches into groups.
    auto c = std::make_unique<TBauteil>();
    auto group = std::make_unique<TGruppe>();
    group->Add(std::make_unique<TKontakt>());
    c->Symbol.Add(std::move(group));
    c->Symbol.Add(std::make_unique<TKontakt>());
    return c;
}

// Both labels and every contact must name the same owning component. Once a parent is set, that
// owner is the parent, not the component itself.
void ExpectOwner(const TBauteil& c, const TElement* owner) {
    EXPECT_EQ(c.IdentifierText.OwningComponent, owner);
    EXPECT_EQ(c.ValueText.OwningComponent, owner);
    const auto contacts = c.Contacts();
    EXPECT_EQ(contacts.size(), 2u);
    for (const TKontakt* contact : contacts)
        EXPECT_EQ(contact->OwningComponent, owner);
}

TEST(ComponentLinks, SettingAParentTiesBothSides) {
    TBauteil coil;
    coil.IsParent = true;
    auto contact = WithContact();
    // One call sets both sides: the child's pointer and ParentId, the parent's list of children,
    // and the owner of the child's labels and contacts.
    contact->SetParent(&coil);
    EXPECT_EQ(contact->Parent(), &coil);
    EXPECT_EQ(contact->ParentId, coil.ComponentId);
    EXPECT_EQ(coil.Children(), std::vector<TBauteil*>{contact.get()});
    ExpectOwner(*contact, &coil);

    // A second link to the same parent leaves the child listed once.
    contact->SetParent(&coil); // listed once
    EXPECT_EQ(coil.Children().size(), 1u);

    // Linking to another parent moves it there.
    TBauteil other;
    // Linking to a new parent removes the child from the old parent's list.
    contact->SetParent(&other);
    EXPECT_TRUE(coil.Children().empty());
    EXPECT_EQ(other.Children(), std::vector<TBauteil*>{contact.get()});
    EXPECT_EQ(contact->ParentId, other.ComponentId);

    // No parent, or itself: the link is gone.
    for (TBauteil* none : {static_cast<TBauteil*>(nullptr), contact.get()}) {
        contact->SetParent(&other);
        contact->SetParent(none);
        EXPECT_EQ(contact->Parent(), nullptr);
        EXPECT_EQ(contact->ParentId, 0);
        EXPECT_TRUE(other.Children().empty());
        EXPECT_TRUE(contact->Children().empty());
        ExpectOwner(*contact, nullptr);
    }
}

// The parent is freed at the end of the inner block while the children live on; each child must
// drop its pointer and owners but keep the id.
TEST(ComponentLinks, FreeingAParentLeavesChildrenWithoutIt) {
    auto a = WithContact();
    auto b = WithContact();
    int32_t parentId = 0;
    {
        TBauteil coil;
        parentId = coil.ComponentId;
        a->SetParent(&coil);
        b->SetParent(&coil);
        EXPECT_EQ(coil.Children().size(), 2u);
    }
    for (const TBauteil* child : {a.get(), b.get()}) {
        EXPECT_EQ(child->Parent(), nullptr);
        EXPECT_EQ(child->ParentId, parentId); // kept: a reread may resolve it again
        ExpectOwner(*child, nullptr);
        EXPECT_TRUE(child->RelatedComponents().empty());
    }
}

// Freeing a child removes it from its parent's list and keeps the other children in their order:
// removing b from a, b, c leaves a, c.
TEST(ComponentLinks, FreeingAChildRemovesItFromItsParent) {
    TBauteil coil;
    auto a = std::make_unique<TBauteil>();
    auto b = std::make_unique<TBauteil>();
    auto c = std::make_unique<TBauteil>();
    for (TBauteil* child : {a.get(), b.get(), c.get()})
        child->SetParent(&coil);
    TBauteil* const cp = c.get();
    TBauteil* const ap = a.get();
    b.reset();
    EXPECT_EQ(coil.Children(), (std::vector<TBauteil*>{ap, cp}));
    a.reset();
    c.reset();
    EXPECT_TRUE(coil.Children().empty());
}

// A page's element list freed front to back or back to front, with the child inside a group
// and a grandchild-like chain, leaves nothing pointing at freed memory (checked by the sanitizer
// or valgrind run of this program).
TEST(ComponentLinks, ListsFreedInEitherOrder) {
    // The test has no expectations of its own. A child owned by a group, and a chain from a child
    // to a component under it, must free cleanly whichever end of the page is freed first.
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        TElementList page;
        auto coil = std::make_unique<TBauteil>();
        auto child = std::make_unique<TBauteil>();
        auto nestedChild = std::make_unique<TBauteil>();
        auto chained = WithContact();
        child->SetParent(coil.get());
        nestedChild->SetParent(coil.get());
        chained->SetParent(child.get());
        auto group = std::make_unique<TGruppe>();
        group->Add(std::move(nestedChild));
        page.push_back(std::move(coil));
        page.push_back(std::move(group));
        page.push_back(std::move(child));
        page.push_back(std::move(chained));
        // pop_back frees the last element first; erase at begin frees the parent first.
        if (reverse) {
            while (!page.empty())
                page.pop_back();
        } else {
            while (!page.empty())
                page.erase(page.begin());
        }
    }
}

// The parent owns its child through its symbol, so freeing the parent frees the child during its
// own destruction.
TEST(ComponentLinks, ChildInsideItsParentsSymbol) {
    auto coil = std::make_unique<TBauteil>();
    auto inner = std::make_unique<TBauteil>();
    TBauteil* innerPointer = inner.get();
    inner->SetParent(coil.get());
    coil->Symbol.Add(std::move(inner));
    EXPECT_EQ(coil->Children(), std::vector<TBauteil*>{innerPointer});
    coil.reset(); // the parent unhooks the child before its symbol frees it
}

// ReleaseChildren cuts the links on both sides and clears the owners, but keeps each child's
// ParentId.
TEST(ComponentLinks, ReleasingChildrenKeepsTheirParentIds) {
    TBauteil coil;
    auto child = WithContact();
    child->SetParent(&coil);
    coil.ReleaseChildren();
    EXPECT_TRUE(coil.Children().empty());
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->ParentId, coil.ComponentId);
    ExpectOwner(*child, nullptr);
}

// A clone keeps ParentId but links to no parent and has no children. Cloning must not change the
// links of the original, its parent or its child.
TEST(ComponentLinks, CloneBelongsToNoFamily) {
    TBauteil coil;
    auto child = WithContact();
    child->SetParent(&coil);
    TBauteil grandChild;
    grandChild.SetParent(child.get());

    const TElementPtr copyElement = child->Clone();
    auto& copy = static_cast<TBauteil&>(*copyElement);
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_EQ(copy.ParentId, coil.ComponentId);
    EXPECT_TRUE(copy.Children().empty());
    ExpectOwner(copy, nullptr);
    // The originals are untouched.
    EXPECT_EQ(coil.Children(), std::vector<TBauteil*>{child.get()});
    EXPECT_EQ(child->Children(), std::vector<TBauteil*>{&grandChild});
    ExpectOwner(*child, &coil);
}

// Related components are the component's children, then its parent, then the parent's other
// children: a gives {grand, coil, b}. A component without a parent gives only its children.
TEST(ComponentLinks, RelatedComponents) {
    TBauteil coil, a, b, grand;
    a.SetParent(&coil);
    b.SetParent(&coil);
    grand.SetParent(&a);
    EXPECT_EQ(a.RelatedComponents(), (std::vector<TBauteil*>{&grand, &coil, &b}));
    EXPECT_EQ(coil.RelatedComponents(), (std::vector<TBauteil*>{&a, &b}));
}

TEST(ComponentLinks, NewNumberRefitsTheChildrensLabels) {
    // The resolver stands for the text variables: "<PARENT_ID>" is the owning component's
    // displayed identifier.
    const TTextVariableResolver resolve = [](const TText& text, const QString& s) {
        QString out = s;
        if (const auto* owner = dynamic_cast<const TBauteil*>(text.OwningComponent))
            out.replace("<PARENT_ID>", owner->IdentifierText.DisplayText);
        return out;
    };
    TBauteil coil;
    coil.SetIdentifier("K", resolve);
    coil.SetAutoNumber(true, resolve);
    coil.SetNumber(1, resolve);
    TBauteil contact;
    contact.SetParent(&coil);
    // The child's identifier is expanded through its owning parent's label "K1", so the child
    // shows "K1.1".
    contact.SetIdentifier("<PARENT_ID>.1", resolve);
    EXPECT_EQ(contact.IdentifierText.DisplayText, "K1.1");
    // The width is kept so that a later refit of the child's label can be seen as a wider layout.
    const double width = contact.IdentifierText.LayoutWidth();

    // Renumbering the parent must expand and refit each child's label again: "K12.1" is longer
    // than "K1.1".
    coil.SetNumber(12, resolve);
    EXPECT_EQ(coil.IdentifierText.DisplayText, "K12");
    EXPECT_EQ(contact.IdentifierText.DisplayText, "K12.1");
    EXPECT_GT(contact.IdentifierText.LayoutWidth(), width);
}

} // namespace
} // namespace velto
