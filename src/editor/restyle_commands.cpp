/*
 * Restyle commands that write style fields straight into the elements a page query finds; the
 * queries also look inside groups and components. Pen widths are set to a fixed value or scaled by
 * a percentage. Label fonts are written label by label, and each component is recalculated once
 * all its labels are done. ReadLabelFonts copies the fonts from one component back into the
 * structure.
 */
#include "editor/restyle_commands.h"

#include "document/page.h"
#include "model/bauteil.h"
#include "model/kontakt.h"

#include <cmath>

namespace velto {
namespace {

void SetLabelFont(TText& text, const TLabelFont& font) {
    text.SetFont(font.Font);
    text.SetHeight(font.Height);
    // Refit comes after both the font and the height are set, so it works from the final pair.
    text.Refit();
}

TLabelFont LabelFontOf(const TText& text) {
    return {text.Font, text.TextHeight};
}

} // namespace

int32_t TPenWidthChange::Apply(int32_t width) const {
    // A fixed value ignores the old width.
    if (!Percent) return Value;
    // nearbyint under the default rounding mode sends halves to even: 150 percent of 3 is 4.5,
    // which gives 4.
    return int32_t(std::nearbyint(double(Value) * width / 100.0));
}

int ChangeSelectedPenWidths(TPage& page, const TPenWidthChange& change,
                            const TRecordUndo& recordUndo) {
    TElementQuery query;
    query.Kinds = KindSet({kindKreis, kindRechteck, kindPolyLine, kindPolygon, kindBezier});
    query.IntoGroups = true;
    query.IntoComponents = true;
    query.SelectedOnly = true;
    const std::vector<TElement*> figures = page.ElementsOfKinds(query);
    // The undo step is taken once, before any width changes, even when no figure matched; an empty
    // recordUndo is skipped.
    if (recordUndo) recordUndo();
    for (TElement* e : figures)
        e->LineWidth = change.Apply(e->LineWidth);
    return int(figures.size());
}

std::vector<TBauteil*> PageComponents(const TPage& page, bool selectedOnly) {
    TElementQuery query;
    query.Kinds = KindSet({kindBauteil});
    query.IntoGroups = true;
    query.IntoComponents = true;
    query.SelectedOnly = selectedOnly;
    std::vector<TBauteil*> components;
    for (TElement* e : page.ElementsOfKinds(query))
        if (auto* component = dynamic_cast<TBauteil*>(e)) components.push_back(component);
    return components;
}

void ApplyLabelFonts(const std::vector<TBauteil*>& components, const TLabelFonts& fonts) {
    for (TBauteil* component : components) {
        SetLabelFont(component->IdentifierText, fonts.Identifier);
        SetLabelFont(component->ValueText, fonts.Value);
        for (TKontakt* contact : component->Contacts())
            SetLabelFont(*contact, fonts.Contact);
        // Recalculated after all of the component's label fonts have changed.
        component->Recalculate();
    }
}

void ReadLabelFonts(const TBauteil& component, TLabelFonts& fonts) {
    fonts.Identifier = LabelFontOf(component.IdentifierText);
    fonts.Value = LabelFontOf(component.ValueText);
    const std::vector<TKontakt*> contacts = component.Contacts();
    // A component without contacts leaves fonts.Contact as it was.
    if (!contacts.empty()) fonts.Contact = LabelFontOf(*contacts.front());
}

} // namespace velto
