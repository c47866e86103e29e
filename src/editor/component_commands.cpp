/*
 * Turns the selection into a new component and splits selected components back into their members,
 * both working on the page's element list by index. Each command first checks whether anything
 * qualifies and only then calls recordUndo, so a command that changes nothing leaves no undo step.
 * Elements move between the page and a component's symbol with Take and Insert, keeping their list
 * order.
 */
#include "editor/component_commands.h"

#include "document/page.h"
#include "model/bauteil.h"
#include "model/text.h"

#include <vector>

namespace velto {
namespace {

// Texts leaving a component no longer name an owning component (groups are searched, nested
// components keep their own).
void ForgetOwner(TElementList& elements) {
    for (TElementPtr& e : elements) {
        // A nested component is skipped whole, members included.
        if (e->Kind == kindBauteil) continue;
        if (auto* text = dynamic_cast<TText*>(e.get())) text->OwningComponent = nullptr;
        if (TElementList* members = e->Members()) ForgetOwner(*members);
    }
}

} // namespace

TBauteil* MakeComponentOfSelection(TPage& page, bool formSheetEditing,
                                   const TRecordUndo& recordUndo) {
    std::vector<const TElement*> members;
    int lastIndex = -1;
    for (int i = 0; i < page.ElementCount(); ++i) {
        const TElement* e = page.ElementAt(i);
        // Selected elements that are locked or outside the current layer stay on the page.
        if (!e->Selected || e->Locked || !InCurrentLayer(*e, formSheetEditing)) continue;
        members.push_back(e);
        lastIndex = i;
    }
    if (members.empty()) return nullptr;
    if (recordUndo) recordUndo();
    auto component = std::make_unique<TBauteil>();
    // Every member before the last one leaves the list ahead of the component's place.
    const int position = lastIndex - int(members.size() - 1);
    // With members at indices 2, 5 and 7, position is 7 - 2 = 5: once all three are taken, index 5
    // is the slot the last member held.
    for (const TElement* e : members)
        component->Symbol.Add(page.Take(e));
    component->AnchorOffset = {0, 0};
    component->SetFormSheet(formSheetEditing);
    // Owning references are set only once every member is in the symbol, and before Recalculate.
    component->UpdateOwningReferences();
    component->Recalculate();
    component->SetSelected(true);
    // Insert hands back the placed element; it is the component just built, so the cast holds.
    return static_cast<TBauteil*>(page.Insert(position, std::move(component)));
}

int DissolveSelectedComponents(TPage& page, const TRecordUndo& recordUndo) {
    bool any = false;
    for (const TElementPtr& e : page.Elements())
        any = any || (e->Kind == kindBauteil && e->Selected);
    if (!any) return 0;
    if (recordUndo) recordUndo();
    int split = 0;
    // i advances past non-components, or past the members just inserted, so inserted members are
    // not looked at again and a selected component among them is not split by this call.
    for (int i = 0; i < page.ElementCount();) {
        TElement* e = page.ElementAt(i);
        if (e->Kind != kindBauteil || !e->Selected) {
            ++i;
            continue;
        }
        TElementPtr component = page.Take(e);
        // The members are moved out before reset, so they outlive the component that is destroyed.
        TElementList members = std::move(*component->Members());
        component.reset(); // its labels go; parent and children are unhooked
        ForgetOwner(members);
        const int count = int(members.size());
        for (int k = 0; k < count; ++k) {
            members[size_t(k)]->SetSelected(true);
            // Members take the component's old index in their own order: a component at 4 with
            // three members puts them at 4, 5 and 6, and the loop goes on at 7.
            page.Insert(i + k, std::move(members[size_t(k)]));
        }
        i += count;
        ++split;
    }
    return split;
}

} // namespace velto
