#pragma once
// Components made of the selection and split into their drawing again. Like the other selection
// commands each records its one undo step before it changes anything.
#include "editor/edit_options.h"
#include "model/element.h"

namespace velto {

class TBauteil;
class TPage;

// The selected, unprotected elements of the current layer move, in list order, into the symbol
// of a new component that takes the list position of the last of them. Its labels have the
// identifier and value presets and no text, its anchor offset is (0, 0); it is selected. Null
// (and no change) when no element qualifies.
TBauteil* MakeComponentOfSelection(TPage& page, bool formSheetEditing,
                                   const TRecordUndo& recordUndo);

// Every selected component of the page's list is replaced at its place by the members of its
// symbol, which are selected; its labels go, and so do its links to parent and children.
// Returns the number of components split.
int DissolveSelectedComponents(TPage& page, const TRecordUndo& recordUndo);

} // namespace velto
