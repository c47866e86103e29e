// The select tool's drags: moving the selection, the selection handles (resize, shear,
// rotate), nodes and segments, magnet lines, the anchor point and the rubber band. Each is set
// up at the first mouse move, follows the pointer and is applied at the release; the undo step
// is taken at the first move that changes something.
#include "base/translation_table.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/hit_search.h"
#include "editor/select_tool.h"
#include "editor/selection.h"
#include "editor/snapping.h"
#include "model/text.h"
#include "render/status_texts.h"

#include <QPainter>
#include <cmath>

namespace velto {
namespace {

// The same modifier packing as in select_tool.cpp, in a separate anonymous namespace.
TKeyModifiers KeysOf(Qt::KeyboardModifiers m) {
    return {bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)};
}

} // namespace

// Called once per drag, at its first move. Magnet line and anchor point drags were already
// prepared at the press and need nothing here, and the pointer input is unused.
void TSelectTool::StartDrag(const TPointerInput& in) {
    editor_.ClearLinkMark();
    switch (Kind()) {
    case TDragKind::MoveSelection:
        StartMove();
        break;
    case TDragKind::Handle:
        StartHandleDrag();
        break;
    case TDragKind::Node:
        StartNodeDrag();
        break;
    case TDragKind::Segment:
        StartSegmentDrag();
        break;
    case TDragKind::Frame:
        editor_.SaveOverlayBackground();
        break;
    default:
        break;
    }
    (void)in;
}

// Runs at every move of a left drag, after StartDrag. A kind that StartDrag reset to None falls
// through and does nothing.
void TSelectTool::AdvanceDrag(const TPointerInput& in) {
    switch (Kind()) {
    case TDragKind::MoveSelection:
        AdvanceMove(in);
        break;
    case TDragKind::Handle:
        AdvanceHandleDrag(in);
        break;
    case TDragKind::Node:
        AdvanceNodeDrag(in);
        break;
    case TDragKind::Segment:
        AdvanceSegmentDrag(in);
        break;
    case TDragKind::MagnetLine:
        AdvanceMagnetDrag(in);
        break;
    case TDragKind::AnchorPoint: {
        // The editor is repainted only when the snapped anchor changes, so moves that snap to the
        // same grid point cause no repaint.
        const TRPoint at = SnapToGrid(in.At, TGrid::Of(editor_.Page()),
                                      GridSnapOn(editor_.Options, KeysOf(in.Modifiers)));
        if (at == editor_.ComponentAnchor) break;
        editor_.ComponentAnchor = at;
        editor_.update();
        break;
    }
    // Delta is the frame's size in page units: a frame 120 pixels wide at zoom 2 gives 60. The
    // saved background is restored on each move so that PaintPreview draws the frame anew.
    case TDragKind::Frame: {
        framePixel_ = in.Pixel.toPoint();
        const QPoint size = framePixel_ - editor_.DownPixel;
        const double zoom = editor_.GetZoom();
        editor_.Interaction.Delta = {float(size.x() / zoom), float(size.y() / zoom)};
        editor_.RestoreOverlayBackground();
        break;
    }
    default:
        break;
    }
}

// ---- moving the selection ----

void TSelectTool::StartMove() {
    // A picked label moves alone; otherwise every selected element moves. With nothing to move,
    // the kind becomes None, so the later moves and the release do nothing.
    std::vector<TElement*> elements;
    if (pickedText_)
        elements.push_back(pickedText_);
    else
        elements = editor_.Page().SelectedElements();
    if (elements.empty()) {
        SetKind(TDragKind::None);
        return;
    }
    TMoveDragSetup setup;
    setup.Target = Target({});
    setup.Elements = std::move(elements);
    setup.PressPixel = editor_.DownPixel;
    setup.Magnets = editor_.MagnetSwitches;
    setup.RecordUndo = RecordUndo();
    move_ = std::make_unique<TMoveDrag>(std::move(setup));
    // MoveDragActive stays set until FinishDrag or CancelDrags clears it.
    editor_.MoveDragActive = true;
    editor_.HideSelectionHandles();
    move_->SetDragState(true);
    editor_.ElementsChanged();
    editor_.SaveOverlayBackground();
    editor_.SetKeyHints(1, 0, 1);
    emit editor_.HintChanged(move_->HintCaption(), move_->HintText());
}

void TSelectTool::AdvanceMove(const TPointerInput& in) {
    if (!move_) return;
    // Keys count at every move: Ctrl lets go of the grid, ALT of the connection points.
    if (move_->Update(in.Pixel.toPoint(), KeysOf(in.Modifiers))) {
        editor_.Interaction.Delta = move_->Delta();
        editor_.Interaction.UndoPending = false;
        editor_.RestoreOverlayBackground();
    }
    const TPage& page = editor_.Page();
    const TRPoint d = move_->Delta();
    // An origin of 0 formats the shift as a distance, not as a page position.
    EmitDragStatus(in, CoordinateText(d.X, 0, page.ScaleFactor),
                   CoordinateText(d.Y, 0, page.ScaleFactor));
}

// ---- selection handles ----

void TSelectTool::StartHandleDrag() {
    // Exactly one drag receives the setup: Resize style gives a resize drag, and otherwise even
    // handle indices rotate while odd ones shear, so handle 2 rotates and handle 3 shears.
    const std::vector<TElement*> selection = editor_.Page().SelectedElements();
    if (selection.empty()) {
        SetKind(TDragKind::None);
        return;
    }
    THandleDragSetup setup;
    setup.Target = Target({});
    setup.Elements = selection;
    setup.Bounds = editor_.SelectionHandles.Bounds;
    setup.Handle = handle_;
    setup.PressPixel = editor_.DownPixel;
    setup.RecordUndo = RecordUndo();
    const bool resize = editor_.SelectionHandles.Style == THandleStyle::Resize;
    if (resize) {
        resize_ = std::make_unique<TResizeDrag>(std::move(setup));
        editor_.SetKeyHints(1, 0, 2);
        emit editor_.HintChanged(TResizeDrag::HintCaption(), TResizeDrag::HintText());
    } else if (handle_ % 2 == 0) {
        rotate_ = std::make_unique<TRotateDrag>(std::move(setup));
        editor_.SetKeyHints(1, 0, 0);
        emit editor_.HintChanged(TRotateDrag::HintCaption(), TRotateDrag::HintText());
    } else {
        shear_ = std::make_unique<TShearDrag>(std::move(setup));
        editor_.SetKeyHints(1, 0, 0);
        emit editor_.HintChanged(TShearDrag::HintCaption(), TShearDrag::HintText());
    }
    editor_.HideSelectionHandles();
    editor_.SaveOverlayBackground();
}

void TSelectTool::AdvanceHandleDrag(const TPointerInput& in) {
    const QPoint pointer = in.Pixel.toPoint();
    const TKeyModifiers keys = KeysOf(in.Modifiers);
    bool changed = false;
    QString dx, dy;
    if (resize_) {
        changed = resize_->Update(pointer, keys);
        dx = resize_->StatusX();
        dy = resize_->StatusY();
    } else if (shear_) {
        changed = shear_->Update(pointer, keys);
        // Shear and rotate report a single value, so the DY field stays empty.
        dx = shear_->StatusText();
        dy = QString();
    } else if (rotate_) {
        changed = rotate_->Update(pointer, keys);
        dx = rotate_->StatusText();
        dy = QString();
    }
    // The first update that changes something clears UndoPending, which stays cleared for the rest
    // of the drag.
    if (changed) {
        editor_.Interaction.UndoPending = false;
        editor_.RestoreOverlayBackground();
    }
    EmitDragStatus(in, dx, dy);
}

// ---- nodes and segments ----

void TSelectTool::NodeKeyHints(const TElement* element) {
    // Rectangles and circles get hints (2,0,0), polylines and polygons (1,1,1), and other kinds
    // (1,0,1); a null element leaves the hints as they were.
    if (!element) return;
    switch (element->Kind) {
    case kindRechteck:
    case kindKreis:
        editor_.SetKeyHints(2, 0, 0);
        break;
    case kindPolyLine:
    case kindPolygon:
        editor_.SetKeyHints(1, 1, 1);
        break;
    default:
        editor_.SetKeyHints(1, 0, 1);
        break;
    }
}

// There is no emptiness check here: the handle index comes from the node handle hit at the press.
void TSelectTool::StartNodeDrag() {
    TNodeDragSetup setup;
    setup.Target = Target({});
    setup.Handles = editor_.NodeHandles;
    setup.Handle = handle_;
    setup.PressPixel = editor_.DownPixel;
    setup.Magnets = editor_.MagnetSwitches;
    setup.RecordUndo = RecordUndo();
    node_ = std::make_unique<TNodeDrag>(std::move(setup));
    NodeKeyHints(node_->Element());
    emit editor_.HintChanged(node_->HintCaption(), node_->HintText());
    editor_.SelectionHandles.Hide();
}

void TSelectTool::AdvanceNodeDrag(const TPointerInput& in) {
    if (!node_) return;
    if (node_->Update(in.Pixel.toPoint(), KeysOf(in.Modifiers))) {
        editor_.Interaction.Delta = node_->Delta();
        editor_.Interaction.UndoPending = false;
        // The element changes in place: its node handles follow (a midpoint may have become a
        // node).
        editor_.NodeHandles.Refresh();
        editor_.ElementsChanged();
    }
    const TPage& page = editor_.Page();
    const TRPoint d = node_->Delta();
    EmitDragStatus(in, CoordinateText(d.X, 0, page.ScaleFactor),
                   CoordinateText(d.Y, 0, page.ScaleFactor));
}

void TSelectTool::StartSegmentDrag() {
    // Without the element whose segment was hit, the drag becomes None and later moves do nothing.
    if (!segmentElement_) {
        SetKind(TDragKind::None);
        return;
    }
    TSegmentDragSetup setup;
    setup.Target = Target({});
    setup.Element = segmentElement_;
    setup.Segment = segment_;
    setup.PressPixel = editor_.DownPixel;
    setup.Magnets = editor_.MagnetSwitches;
    setup.RecordUndo = RecordUndo();
    segmentDrag_ = std::make_unique<TSegmentDrag>(std::move(setup));
    editor_.SetKeyHints(1, 0, 1);
    editor_.SelectionHandles.Hide();
}

void TSelectTool::AdvanceSegmentDrag(const TPointerInput& in) {
    if (!segmentDrag_) return;
    // Unlike the node drag, no status event is raised during a segment drag.
    if (segmentDrag_->Update(in.Pixel.toPoint(), KeysOf(in.Modifiers))) {
        editor_.Interaction.Delta = segmentDrag_->Delta();
        editor_.Interaction.UndoPending = false;
        editor_.NodeHandles.Refresh();
        editor_.ElementsChanged();
    }
}

// ---- magnet lines ----

void TSelectTool::AdvanceMagnetDrag(const TPointerInput& in) {
    if (!magnet_) return;
    const float before = magnet_->Position();
    const TKeyModifiers keys = KeysOf(in.Modifiers);
    magnet_->Update(in.Pixel.toPoint(), editor_.GetZoom(), TGrid::Of(editor_.Page()),
                    GridSnapOn(editor_.Options, keys));
    // magnetMoved_ records whether the line moved at all, and at the release it decides between
    // Finish and Cancel; an unchanged position causes no repaint.
    if (magnet_->Position() != before) {
        magnetMoved_ = true;
        editor_.update();
    }
}

// ---- the release ----

void TSelectTool::FinishDrag(const TPointerInput& in) {
    // Each kind's Finish reports whether the document changed, and ElementsChanged is called once
    // at the end when it did.
    bool changed = false;
    switch (Kind()) {
    case TDragKind::MoveSelection:
        if (move_) changed = move_->Finish();
        editor_.MoveDragActive = false;
        // A label moved alone is deselected once the move ends.
        if (pickedText_) pickedText_->SetSelected(false);
        break;
    case TDragKind::Handle:
        if (resize_) changed = resize_->Finish();
        if (shear_) changed = shear_->Finish();
        if (rotate_) changed = rotate_->Finish();
        break;
    case TDragKind::Node:
        if (node_) changed = node_->Finish();
        break;
    case TDragKind::Segment:
        if (segmentDrag_) changed = segmentDrag_->Finish();
        break;
    case TDragKind::MagnetLine:
        if (magnet_ && magnetMoved_) {
            // When Finish reports false, the highlighted magnet lines are cleared as well.
            if (!magnet_->Finish(RecordUndo())) editor_.MagnetMarks.ClearAll();
        } else if (magnet_) {
            magnet_->Cancel();
        }
        magnet_.reset();
        editor_.SyncMagnetLineLook();
        break;
    case TDragKind::Frame:
        // A frame counts only after a move has started it; a plain click was already handled by
        // PressSelect. The frame runs from the press pixel to the release pixel.
        if (started_) {
            const QRect frame(editor_.DownPixel, in.Pixel.toPoint());
            SelectInFrame(editor_.WidgetContext(), editor_.Page().Elements(), frame,
                          editor_.FormSheetEditing(), KeysOf(in.Modifiers));
            changed = true;
        }
        break;
    default:
        break;
    }
    if (changed) editor_.ElementsChanged();
}

// Cancels each drag object that exists, and the label-only move deselects its label. The objects
// themselves remain until ResetDrag.
void TSelectTool::CancelDrags() {
    if (move_) move_->Cancel();
    if (node_) node_->Cancel();
    if (segmentDrag_) segmentDrag_->Cancel();
    if (magnet_) magnet_->Cancel();
    if (pickedText_ && Kind() == TDragKind::MoveSelection) pickedText_->SetSelected(false);
    editor_.MoveDragActive = false;
    editor_.EndOverlay();
}

// Destroys every drag object and forgets the press data, leaving the kind None. Callers run
// CancelDrags or FinishDrag first, so the objects are not lost before they are finished.
void TSelectTool::ResetDrag() {
    move_.reset();
    node_.reset();
    segmentDrag_.reset();
    resize_.reset();
    shear_.reset();
    rotate_.reset();
    magnet_.reset();
    magnetMoved_ = false;
    started_ = false;
    handle_ = -1;
    segment_ = -1;
    segmentElement_ = nullptr;
    pickedText_ = nullptr;
    SetKind(TDragKind::None);
}

} // namespace velto
