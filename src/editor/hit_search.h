#pragma once
// Finding elements under the pointer and selecting them: the hit search with its two passes,
// the rubber band, select all, Tab stepping and the selection rules of a press in the select
// mode. Everything works on an element list with a view; nothing here paints or needs a window.
#include "editor/edit_options.h"
#include "model/element.h"
#include "model/view_context.h"

#include <QPoint>
#include <QRect>
#include <vector>

namespace velto {

class TBauteil;
class TPage;
class TText;

// Pixels by which element bounds are widened for hit tests (one value for the program).
inline constexpr int kHitTolerance = 4;

// HitElement: the topmost element of the list under the pixel, or null. Junction points are
// searched first (a junction on a line wins even when the line lies above it), then every other
// element of the current layer, last to first. With ALT a group that was hit is searched again
// inside, and a member found there replaces it.
TElement* HitElement(const TViewContext& ctx, const TElementList& list, QPoint pixel,
                     bool formSheetEditing, bool alt = false);

// The label or contact text of a component that a press would pick instead of the component:
// only when MoveBezWertmitALT is off or ALT is held; null when none is under the pixel.
TText* ComponentTextAt(const TViewContext& ctx, TBauteil& component, QPoint pixel,
                       const TEditOptions& options, bool alt);

// SelectElement: sets or clears the selected mark (groups and components pass it on). While the
// parent/child display is on a component also takes the highlight; the components whose look
// depends on it are returned, for the caller to repaint and to raise parent/child changed.
std::vector<TBauteil*> SelectElement(TElement& element, bool on, bool parentChildDisplay = false);
// ClearSelection: clears every mark, inside groups too.
void ClearSelection(const TElementList& list);
// SelectAll: marks every element of the current layer (dimensions only while the view shows
// them).
void SelectAll(const TElementList& list, bool formSheetEditing, const TViewContext& ctx = {});
// SelectInFrame: the rubber band. The frame (pixels, any two corners) is normalised; elements
// whose widened pixel bounds meet it are asked for their frame test: enclosed only with Ctrl,
// enclosed or crossed without. With ALT groups are searched inside. The frame adds to the
// selection. Returns the elements it selected.
std::vector<TElement*> SelectInFrame(const TViewContext& ctx, const TElementList& list, QRect frame,
                                     bool formSheetEditing, TKeyModifiers keys);
// StepSelection (Tab; Shift+Tab backwards): selects the element after (before) the first
// selected element of the current layer, wrapping around the list, skipping the other layer
// until the list end; dimensions are passed over while the view hides them. Returns the new
// single selection, or null (then nothing is selected).
TElement* StepSelection(const TElementList& list, bool formSheetEditing, bool backwards,
                        const TViewContext& ctx = {});

// The groups that hold the element, outermost first (empty for a top-level element or one not
// in the list).
std::vector<TElement*> GroupsContaining(const TElementList& list, const TElement* element);

// What a left press in the select mode leads to.
enum class TPressAction {
    None,        // only the selection changed (Shift on a selected element)
    Move,        // a move of the selection (or of the picked text) starts
    SegmentDrag, // ALT on a segment of a selected polyline or polygon
    RubberBand,  // nothing was hit: a rubber-band frame starts
};

struct TPressOutcome {
    TPressAction Action = TPressAction::None;
    TElement* Hit = nullptr;        // the element under the pointer
    TText* PickedText = nullptr;    // a component label or contact moved instead
    TBauteil* PickedFrom = nullptr; // the component it belongs to
    int Segment = -1;               // SegmentDrag: index of the segment
    bool ToggleHandleStyle = false; // a press on the selection: resize <-> rotate/shear
    bool ResetHandleStyle = false;  // the selection was replaced or cleared: resize style
};

// The selection rules of a left press in the select mode (after handles and magnet lines were
// tested): applies them to the marks and says what starts. A picked component text ends up
// selected alone; the caller moves it and clears its mark when the move ends.
TPressOutcome PressSelect(const TViewContext& ctx, TPage& page, QPoint pixel, bool formSheetEditing,
                          TKeyModifiers keys, const TEditOptions& options);

// A right press in the select mode: an unselected element under the pointer becomes the only
// selection. Returns the element hit (null when none).
TElement* RightPressSelect(const TViewContext& ctx, TPage& page, QPoint pixel,
                           bool formSheetEditing);

} // namespace velto
