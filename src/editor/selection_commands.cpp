/*
 * Structural commands on a page's selection: grouping, ungrouping, colouring and fixing
 * dimensions. Grouping, ungrouping and colouring call the undo callback first in every case, even
 * when nothing changes. Fixing dimensions goes through TUndoOnce, so its step is recorded only
 * before the first real change.
 */
#include "editor/selection_commands.h"

#include "document/page.h"
#include "model/bemassung.h"
#include "model/gruppe.h"

#include <vector>

namespace velto {

TElement* GroupSelection(TPage& page, bool formSheetEditing, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    std::vector<const TElement*> members;
    int lastIndex = -1;
    for (int i = 0; i < page.ElementCount(); ++i) {
        const TElement* e = page.ElementAt(i);
        if (!e->Selected || e->Locked || !InCurrentLayer(*e, formSheetEditing)) continue;
        members.push_back(e);
        lastIndex = i;
    }
    if (members.size() < 2) return nullptr;
    auto group = std::make_unique<TGruppe>();
    group->SetFormSheet(formSheetEditing);
    // Every member before the last one leaves the list ahead of the group's place.
    const int position = lastIndex - int(members.size() - 1);
    for (const TElement* e : members)
        group->Add(page.Take(e));
    group->SetSelected(true);
    return page.Insert(position, std::move(group));
}

int UngroupSelection(TPage& page, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    int split = 0;
    for (int i = 0; i < page.ElementCount();) {
        TElement* e = page.ElementAt(i);
        if (e->Kind != kindGruppe || !e->Selected || !e->Members()) {
            ++i;
            continue;
        }
        TElementPtr group = page.Take(e);
        TElementList members = std::move(*group->Members());
        const int count = int(members.size());
        // Members go in at i, i + 1, ... in their order; advancing i past them keeps a nested
        // group among them from being split in the same pass.
        for (int k = 0; k < count; ++k) {
            members[size_t(k)]->SetSelected(true);
            page.Insert(i + k, std::move(members[size_t(k)]));
        }
        i += count;
        ++split;
    }
    return split;
}

bool ColourSelection(TPage& page, TColor colour, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    const std::vector<TElement*> selection = page.SelectedElements();
    for (TElement* e : selection)
        e->SetColor(colour);
    return !selection.empty();
}

namespace {

std::vector<TBemassung*> selectedDimensions(const TPage& page) {
    std::vector<TBemassung*> result;
    for (const TElementPtr& e : page.Elements())
        if (e->Kind == kindBemassung && e->Selected)
            if (auto* d = dynamic_cast<TBemassung*>(e.get())) result.push_back(d);
    return result;
}

} // namespace

bool FixSelectedDimensions(TPage& page, bool fix, const TRecordUndo& recordUndo) {
    TUndoOnce undo(recordUndo);
    for (TBemassung* d : selectedDimensions(page)) {
        // Dimensions already in the wanted state are skipped and record nothing.
        if (d->AutoMeasure != fix) continue;
        undo.Record();
        if (fix)
            d->FixMeasure();
        else
            d->UnfixMeasure();
    }
    return undo.Recorded();
}

TDimensionFixState SelectedDimensionsState(const TPage& page) {
    TDimensionFixState state;
    for (const TBemassung* d : selectedDimensions(page)) {
        // A mixed selection sets both flags.
        if (d->AutoMeasure)
            state.CanFix = true;
        else
            state.CanUnfix = true;
    }
    return state;
}

} // namespace velto
