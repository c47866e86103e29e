/*
 * Carries a component to and from a separate editing page. FillComponentPage clones the symbol's
 * members onto an empty page, shifted by a grid-aligned offset, and appends two locked placeholder
 * texts in the labels' formats. The layout it returns must be handed to WriteBackComponent. That
 * function finds the placeholders again by their exact text, gives their formats to the labels,
 * moves the page's elements into the symbol and shifts the component back. Contacts show their
 * names only while on the editing page; RestoreComponentEditorMarks reapplies names and locks
 * after undo, and NewEditorContact numbers new contacts.
 */
#include "editor/component_editing.h"

#include "document/page.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/text.h"

#include <cmath>
#include <functional>

namespace velto {
namespace {

// Width and height the editing page gets, in millimetres.
constexpr int kEditorPageSizeMm = 800;
constexpr float kContentStart = 100; // drawing units from the page's top-left corner

// Ties go to the even neighbour, as the current rounding mode does.
float RoundToGrid(float value, float grid) {
    // Computed in double. Example with grid 10: 23 gives 20, 25 gives 20, 35 gives 40.
    return float(std::nearbyint(double(value) / grid) * grid);
}

// Contacts directly on the page and inside groups; those of nested components are theirs.
void VisitContact(TElement& e, const std::function<void(TKontakt&)>& visit) {
    // The contact test comes before the component check, and the recursion stops at a component,
    // so contacts inside nested components are never visited.
    if (e.Kind == kindKontakt) visit(static_cast<TKontakt&>(e));
    if (e.Kind == kindBauteil) return;
    if (TElementList* members = e.Members())
        for (TElementPtr& member : *members) VisitContact(*member, visit);
}

void ForEachContact(TPage& page, const std::function<void(TKontakt&)>& visit) {
    // Only the page's top-level list is walked here; VisitContact descends into groups.
    for (int i = 0; i < page.ElementCount(); ++i) VisitContact(*page.ElementAt(i), visit);
}

// The target takes the source's font, height, frame and alignment and keeps its own text.
void CopyTextFormat(TText& target, const TText& source) {
    // Both texts are saved before CopyFormat and put back after it, so only the format changes;
    // the dirty layout makes Refit measure the kept text in the new format.
    const QString sourceText = target.SourceText;
    const QString displayText = target.DisplayText;
    target.CopyFormat(source);
    target.SourceText = sourceText;
    target.DisplayText = displayText;
    target.LayoutDirty = true;
    target.Refit();
}

std::unique_ptr<TText> MakePlaceholder(const TText& label, const QString& text, int language,
                                       TRPoint offset) {
    auto placeholder = std::make_unique<TText>(language);
    placeholder->CopyFormat(label);
    placeholder->SetText(text);
    placeholder->Refit();
    // The lock is what makes it a placeholder: FindPlaceholders ignores unlocked texts, so an
    // unlocked copy would go into the symbol as an ordinary text.
    placeholder->Locked = true;
    placeholder->Visible = true;
    // Shifted by the edit offset like the symbol copies, so it stands where the label sits
    // relative to the content.
    placeholder->Move(offset);
    return placeholder;
}

bool IsPlaceholderText(const TElement& e, const QString& text) {
    // Matched by exact source text, so a placeholder whose text was edited is no longer
    // recognised.
    return e.Kind == kindText && static_cast<const TText&>(e).SourceText == text;
}

} // namespace

QString IdentifierPlaceholder(int language) {
    // Only language 0 has its own text; every other value, known or not, gets the second.
    return language == 0 ? QStringLiteral("[Bez]") : QStringLiteral("[ID]");
}

QString ValuePlaceholder(int language) {
    switch (language) {
    case 0: return QStringLiteral("[Wert]");
    case 2: return QStringLiteral("[Valeur]");
    default: return QStringLiteral("[Value]");
    }
}

TComponentLayout FillComponentPage(TPage& page, const TBauteil& component, int language,
                                   const TViewContext& view) {
    // A grid of 0 or less falls back to 10 units.
    const float grid = float(component.EditorGrid > 0 ? component.EditorGrid : 10);
    page.GridStep = int32_t(grid);
    const TRRect b = component.GetBounds(view);
    TComponentLayout layout;
    // This first offset moves the bounds' top-left corner to (0, 0).
    layout.EditOffset = {-b.Left, -b.Top};
    // The anchor goes onto the grid; the content follows it.
    const TRPoint anchor = component.Anchor();
    TRPoint a{anchor.X + layout.EditOffset.X, anchor.Y + layout.EditOffset.Y};
    const TRPoint onGrid{RoundToGrid(a.X, grid), RoundToGrid(a.Y, grid)};
    // Example with grid 10, bounds starting at (-37, -12) and the anchor at (0, 0): the offset is
    // (37, 12), the anchor lands at (37, 12) and rounds to (40, 10), and the offset becomes (40,
    // 10).
    layout.EditOffset.X += onGrid.X - a.X;
    layout.EditOffset.Y += onGrid.Y - a.Y;
    a = onGrid;
    // Then everything moves by whole grid steps so that it starts near (100, 100).
    TRRect u{b.Left + layout.EditOffset.X, b.Top + layout.EditOffset.Y,
             b.Right + layout.EditOffset.X, b.Bottom + layout.EditOffset.Y};
    // The anchor can lie outside the bounds, so it is included before the start is measured.
    u = UniteRects(u, TRRect{a.X, a.Y, a.X, a.Y});
    // Both shifts are rounded to the grid, so the anchor stays on a grid point. Continuing the
    // example, the content starts at (3, -2), the shift 100 - 3 = 97 and 100 + 2 = 102 rounds to
    // (100, 100), and the anchor ends at (140, 110).
    const TRPoint d{RoundToGrid(kContentStart - u.Left, grid),
                    RoundToGrid(kContentStart - u.Top, grid)};
    layout.EditOffset = {layout.EditOffset.X + d.X, layout.EditOffset.Y + d.Y};
    layout.Anchor = {a.X + d.X, a.Y + d.Y};

    for (const TElementPtr& member : *component.Symbol.Members()) {
        // Only clones reach the page, so the component stays untouched; they go outside the form
        // sheet and unselected.
        TElementPtr copy = member->Clone();
        copy->Move(layout.EditOffset);
        copy->SetFormSheet(false);
        copy->SetSelected(false);
        page.Append(std::move(copy));
    }
    // Contact names are switched on here, including for contacts inside groups; WriteBackComponent
    // switches them off again.
    ForEachContact(page, [](TKontakt& contact) { contact.SetShowContactName(true); });
    page.PageWidth = kEditorPageSizeMm;
    page.PageHeight = kEditorPageSizeMm;
    // The placeholders come last in the list, after the symbol copies.
    page.Append(MakePlaceholder(component.IdentifierText, IdentifierPlaceholder(language),
                                language, layout.EditOffset));
    page.Append(MakePlaceholder(component.ValueText, ValuePlaceholder(language), language,
                                layout.EditOffset));
    return layout;
}

TPlaceholders FindPlaceholders(const TPage& page, int language) {
    TPlaceholders found;
    for (const TElementPtr& e : page.Elements()) {
        // Only locked texts count; if several match, the later one in the list wins.
        if (!e->Locked) continue;
        if (IsPlaceholderText(*e, ValuePlaceholder(language)))
            found.Value = static_cast<TText*>(e.get());
        else if (IsPlaceholderText(*e, IdentifierPlaceholder(language)))
            found.Identifier = static_cast<TText*>(e.get());
    }
    return found;
}

void WriteBackComponent(TPage& page, TBauteil& component, const TComponentLayout& layout,
                        int language) {
    // Looked up before anything changes, while the page still holds both placeholders.
    const TPlaceholders placeholders = FindPlaceholders(page, language);
    ForEachContact(page, [](TKontakt& contact) {
        contact.SetShowContactName(false);
        contact.Refit();
    });
    // The labels are where the component's content is on the page: the move back below takes
    // them along with the symbol.
    component.IdentifierText.Move(layout.EditOffset);
    component.ValueText.Move(layout.EditOffset);
    // A label takes a format only when its placeholder was found; if the placeholder was deleted
    // or retyped, the label keeps its old format.
    if (placeholders.Identifier) CopyTextFormat(component.IdentifierText, *placeholders.Identifier);
    if (placeholders.Value) CopyTextFormat(component.ValueText, *placeholders.Value);
    // Only the two placeholders go: elements the user protected belong to the symbol.
    if (placeholders.Identifier) page.Remove(placeholders.Identifier);
    if (placeholders.Value) page.Remove(placeholders.Value);

    TElementList* members = component.Symbol.Members();
    // The old members are dropped. Everything left on the page becomes the new symbol in page
    // order, which empties the page.
    members->clear();
    for (TElementPtr& e : page.TakeElements()) {
        e->SetSelected(false);
        component.Symbol.Add(std::move(e));
    }
    component.UpdateOwningReferences();
    component.Recalculate();
    const TRPoint origin = component.GetOrigin();
    // Taken after Recalculate sets the origin and before the move back, while the origin and
    // layout.Anchor are both in page coordinates.
    component.AnchorOffset = {layout.Anchor.X - origin.X, layout.Anchor.Y - origin.Y};
    component.Move({-layout.EditOffset.X, -layout.EditOffset.Y});
    // The page's grid, possibly changed while editing, is stored for the next FillComponentPage.
    component.EditorGrid = page.GridStep;
}

void RestoreComponentEditorMarks(TPage& page, int language) {
    for (int i = 0; i < page.ElementCount(); ++i) {
        TElement* e = page.ElementAt(i);
        // Recognised by text alone, so every text that reads as a placeholder gets locked,
        // wherever it is in the list.
        if (IsPlaceholderText(*e, IdentifierPlaceholder(language)) ||
            IsPlaceholderText(*e, ValuePlaceholder(language)))
            e->Locked = true;
    }
    ForEachContact(page, [](TKontakt& contact) { contact.SetShowContactName(true); });
}

std::unique_ptr<TKontakt> NewEditorContact(const TPage& page, int language) {
    int count = 0;
    // Only contacts directly in the page list are counted, not those in groups. With three of them
    // the new contact is named K3 or C3 and shows 3.
    for (const TElementPtr& e : page.Elements())
        if (e->Kind == kindKontakt) ++count;
    auto contact = std::make_unique<TKontakt>(language);
    contact->ContactName = (language == 0 ? QStringLiteral("K") : QStringLiteral("C")) +
                           QString::number(count);
    contact->SetText(QString::number(count));
    contact->SetShowContactName(true);
    contact->Refit();
    return contact;
}

} // namespace velto
