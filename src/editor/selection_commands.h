#pragma once
// Commands on the selection that change the structure or the look of elements rather than their
// geometry: build and split groups, colour the selection, fix and unfix dimensions. Like the
// geometric commands each records its undo step once before it changes anything and returns
// whether it changed elements; the caller repaints and raises selection changed.
#include "editor/edit_options.h"
#include "model/element.h"

namespace velto {

class TPage;

// Group: the selected, unprotected elements of the current layer in the page's list move, in
// list order, into a new group of that layer; the group takes the list position of the last
// of them and is selected. With fewer than two such elements nothing changes (a group of one
// would be dissolved again at once). The undo step is taken in any case.
TElement* GroupSelection(TPage& page, bool formSheetEditing, const TRecordUndo& recordUndo);

// Ungroup: every selected group of the page's list is replaced in place by its members, which
// stay selected. Returns the number of groups split.
int UngroupSelection(TPage& page, const TRecordUndo& recordUndo);

// Colourise: every element of the selection list takes the colour (element slot 22: line and
// fill colours other than white; groups and components pass it on to their members).
bool ColourSelection(TPage& page, TColor colour, const TRecordUndo& recordUndo);

// Fix (fix = true) or unfix the selected dimensions of the page's list: fixing keeps the value
// text shown now as the fixed text; unfixing lets the value follow the points again. Only
// dimensions whose state changes count; the undo step is taken before the first change.
bool FixSelectedDimensions(TPage& page, bool fix, const TRecordUndo& recordUndo);

// Which of the two dimension commands apply to the selection.
struct TDimensionFixState {
    bool CanFix = false;   // a selected dimension shows its measured value
    bool CanUnfix = false; // a selected dimension has a fixed value
};
TDimensionFixState SelectedDimensionsState(const TPage& page);

} // namespace velto
