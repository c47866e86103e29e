#pragma once
// The geometric commands of the page editor on the selection: rotate, scale, mirror, align,
// distribute, align to grid, and the stacking order (front, back). Each records its undo step
// once through the recorder before it changes anything (also with an empty selection, which it
// then leaves as it is) and returns whether it changed elements. The caller repaints, shows
// the handles again, refreshes the properties panel and raises selection changed.
#include "editor/edit_options.h"
#include "model/element.h"
#include "model/view_context.h"

#include <vector>

namespace velto {

class TPage;

// The centre of the selection bounds, grid-snapped while grid snap is on: the pivot of rotating
// and mirroring.
TRPoint SelectionPivot(const TEditTarget& target, const std::vector<TElement*>& selection);

// RotateBy: every selected element turns by degrees (clockwise on the screen for positive
// values) about the pivot; texts follow TexteDrehen.
bool RotateBy(const TEditTarget& target, double degrees, const TRecordUndo& recordUndo);
// ScaleDialog's command: scales by percent / 100 about the top-left corner of the selection
// bounds, moves the result back to the old centre, then back inside the page where it sticks
// out. A percentage of 0 or less changes nothing.
bool ScaleSelection(const TEditTarget& target, double percent, const TRecordUndo& recordUndo);
// MirrorHorizontal (left-right, about the vertical line through the pivot) and MirrorVertical
// (top-bottom); texts follow TexteSpiegeln.
bool MirrorHorizontal(const TEditTarget& target, const TRecordUndo& recordUndo);
bool MirrorVertical(const TEditTarget& target, const TRecordUndo& recordUndo);

// Tags of Popup_Ausrichten.
enum class TAlignKind {
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
    HorizontalCentre = 5,
    VerticalCentre = 6,
    DistributeHorizontal = 7,
    DistributeVertical = 8,
};
// Align (1..6): each selected element moves so that its bounds' edge or centre meets that of
// the union of the selection's bounds. Distribute (7, 8): the elements ordered by the centres
// of their bounds (stable); first and last stay, the others are spaced evenly between them.
bool Align(const TEditTarget& target, TAlignKind kind, const TRecordUndo& recordUndo);

// AlignToGrid: each selected element moves so that its reference point (the anchor of a
// component) lies on the grid; the move is at most half a grid step per axis.
bool AlignToGrid(const TEditTarget& target, const TRecordUndo& recordUndo);

// BringToFront / SendToBack: the selected elements of the current layer go to the top (bottom)
// of their layer, keeping their order among themselves; the form-sheet elements stay first.
bool BringToFront(TPage& page, bool formSheetEditing, const TRecordUndo& recordUndo);
bool SendToBack(TPage& page, bool formSheetEditing, const TRecordUndo& recordUndo);

} // namespace velto
