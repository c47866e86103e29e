// The select tool: presses, releases, double clicks, hover and the preview it paints.
#include "editor/select_tool.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/hit_search.h"
#include "editor/hover.h"
#include "editor/scroll_box.h"
#include "editor/snapping.h"
#include "editor/undo_recorder.h"
#include "model/bauteil.h"
#include "model/text.h"
#include "render/status_texts.h"

#include <QPainter>
#include <cstdlib>

namespace velto {
namespace {

// Pixels within which a press catches the anchor point of a component being edited.
constexpr int kAnchorCatchPixels = 5;

// Packs the Qt modifier flags into TKeyModifiers in the order Shift, Ctrl, Alt, the form that the
// snapping, hover and selection helpers take.
TKeyModifiers KeysOf(Qt::KeyboardModifiers m) {
    return {bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)};
}

} // namespace

// The drag kind is not a member of the tool: it lives in the editor's shared Interaction state,
// and SetKind writes the same field.
TDragKind TSelectTool::Kind() const {
    return editor_.Interaction.DragKind;
}

void TSelectTool::SetKind(TDragKind kind) {
    editor_.Interaction.DragKind = kind;
}

// Starts from the editor's edit target for the given keys and replaces its View with the widget
// context as it is at the moment of the call; the drag setups call it with no keys.
TEditTarget TSelectTool::Target(Qt::KeyboardModifiers keys) const {
    TEditTarget target = editor_.EditTarget(keys);
    target.View = editor_.WidgetContext();
    return target;
}

// The returned callback holds a pointer to the editor, not a copy, so it must not run after the
// editor is destroyed; each drag setup receives one and decides when to call it.
TRecordUndo TSelectTool::RecordUndo() const {
    TEditor* editor = &editor_;
    return [editor] { editor->Undo().RecordUndo(); };
}

// Raising SelectionChanged on entry lets listeners refresh for the selection that this tool now
// shows handles for.
void TSelectTool::Enter() {
    editor_.unsetCursor();
    editor_.ShowSelectionHandles();
    emit editor_.SelectionChanged();
}

// CancelDrags has to run before ResetDrag, because Cancel is called on the drag objects that
// ResetDrag then destroys.
void TSelectTool::Leave() {
    editor_.ClearLinkMark();
    CancelDrags();
    ResetDrag();
    editor_.HideSelectionHandles();
    editor_.unsetCursor();
}

// A left press counts only while the right button is not also held, and the reverse holds too, so
// a press with both buttons down starts nothing; the middle button only records the press pixel.
void TSelectTool::Press(const TPointerInput& in) {
    if (in.Button == Qt::LeftButton && !(in.Buttons & Qt::RightButton))
        LeftPress(in);
    else if (in.Button == Qt::RightButton && !(in.Buttons & Qt::LeftButton))
        RightPress(in);
    else if (in.Button == Qt::MiddleButton)
        editor_.DownPixel = in.Pixel.toPoint();
}

// A square catch area, not a circle: with the anchor at pixel (100,100), a press at (104,95) hits,
// while (106,100) misses. Outside component editing there is no anchor to hit.
bool TSelectTool::AnchorHit(QPoint pixel) const {
    if (!editor_.ComponentEditing()) return false;
    const QPoint anchor = editor_.WidgetContext().View.ToPixel(editor_.ComponentAnchor);
    return std::abs(anchor.x() - pixel.x()) <= kAnchorCatchPixels &&
           std::abs(anchor.y() - pixel.y()) <= kAnchorCatchPixels;
}

// Any earlier drag is cancelled and cleared first. The tests then run in this order: anchor point,
// node handles, selection handles, selection frame, magnet line, then ordinary selection, and the
// first one that answers decides the drag kind. The stored hover hint is cleared so that the next
// hover raises it again.
void TSelectTool::LeftPress(const TPointerInput& in) {
    CancelDrags();
    ResetDrag();
    hoverCaption_.clear();
    hoverText_.clear();
    emit editor_.HintChanged(QString(), QString());
    const QPoint pixel = in.Pixel.toPoint();
    editor_.DownPixel = pixel;
    TInteraction& state = editor_.Interaction;
    // The press point is kept grid-snapped when grid snapping is on for these keys; the Ctrl and
    // other modifier rules come from GridSnapOn.
    state.DownSnapped = SnapToGrid(in.At, TGrid::Of(editor_.Page()),
                                   GridSnapOn(editor_.Options, KeysOf(in.Modifiers)));
    // FirstMove stays true until the first drag move, UndoPending until a drag reports a change,
    // and Delta starts at zero for every press.
    editor_.LeftDown = true;
    state.FirstMove = true;
    state.UndoPending = true;
    state.Delta = {0, 0};

    const TViewTransform view = editor_.WidgetContext().View;
    const int ppi = editor_.ScreenPpi;
    // The anchor drag needs no further setup: AdvanceDrag moves ComponentAnchor directly, and
    // anchorStart_ keeps the value it had at the press.
    if (AnchorHit(pixel)) {
        SetKind(TDragKind::AnchorPoint);
        anchorStart_ = editor_.ComponentAnchor;
        emit editor_.HintChanged(GetText(5155), GetText(5156));
        return;
    }
    // Node handles first: a press on both kinds of handles counts as a node press.
    const int node = editor_.NodeHandles.HandleAt(view, pixel, ppi);
    if (node >= 0) {
        SetKind(TDragKind::Node);
        handle_ = node;
        return;
    }
    const int handle = editor_.SelectionHandles.HandleAt(view, pixel, ppi);
    if (handle >= 0) {
        SetKind(TDragKind::Handle);
        handle_ = handle;
        return;
    }
    // A press on the frame of the selection moves the whole selection without changing it.
    if (editor_.SelectionHandles.OnFrame(view, pixel, ppi)) {
        SetKind(TDragKind::MoveSelection);
        return;
    }
    if (auto line = MagnetLineAt(editor_.Page(), view, pixel, editor_.MagnetSwitches)) {
        // The line alone is highlighted, so that the arrow keys and Delete act on it.
        ClearSelection(editor_.Page().Elements());
        editor_.HideSelectionHandles();
        editor_.MagnetMarks.ClearAll();
        editor_.MagnetMarks.SetHighlighted(*line, true);
        editor_.SyncMagnetLineLook();
        // magnet_ keeps the page, the line and the press pixel for AdvanceMagnetDrag; whether it
        // is finished or cancelled is decided at the release.
        magnet_.emplace(editor_.Page(), *line, pixel);
        SetKind(TDragKind::MagnetLine);
        emit editor_.SelectionChanged();
        return;
    }
    SelectPress(in);
}

void TSelectTool::SelectPress(const TPointerInput& in) {
    const TKeyModifiers keys = KeysOf(in.Modifiers);
    // Shift keeps the highlighted magnet lines; any other press drops them before the selection
    // changes.
    if (editor_.MagnetMarks.Any() && !keys.Shift) {
        editor_.MagnetMarks.ClearAll();
        editor_.SyncMagnetLineLook();
    }
    // PressSelect changes the page selection and reports the drag that should follow, the handle
    // style change and any component label picked instead of its component.
    const TPressOutcome out =
        PressSelect(editor_.WidgetContext(), editor_.Page(), in.Pixel.toPoint(),
                    editor_.FormSheetEditing(), keys, editor_.Options);
    if (out.ResetHandleStyle) editor_.SelectionHandles.ResetStyle();
    if (out.ToggleHandleStyle) editor_.SelectionHandles.ToggleStyle();
    // Assigned for every outcome; StartMove then moves only this label when it is set.
    pickedText_ = out.PickedText;
    switch (out.Action) {
    case TPressAction::Move:
        SetKind(TDragKind::MoveSelection);
        break;
    case TPressAction::SegmentDrag:
        SetKind(TDragKind::Segment);
        segment_ = out.Segment;
        segmentElement_ = out.Hit;
        break;
    // framePixel_ starts at the press pixel, so the rubber band has zero size until the first
    // move.
    case TPressAction::RubberBand:
        SetKind(TDragKind::Frame);
        framePixel_ = in.Pixel.toPoint();
        break;
    case TPressAction::None:
        break;
    }
    // These refreshes run for every outcome, including TPressAction::None.
    editor_.ShowSelectionHandles();
    editor_.ElementsChanged();
    emit editor_.SelectionChanged();
}

// On a shown polyline or polygon, a right press on a node handle opens the node popup instead of
// the page popup. Handle indices from NodeCount on are not nodes and fall through to the page
// popup.
void TSelectTool::RightPress(const TPointerInput& in) {
    const QPoint pixel = in.Pixel.toPoint();
    const QPoint global = editor_.mapToGlobal(pixel);
    TNodeHandles& nodes = editor_.NodeHandles;
    if (nodes.Shown && nodes.Element &&
        (nodes.Element->Kind == kindPolyLine || nodes.Element->Kind == kindPolygon)) {
        const int handle = nodes.HandleAt(editor_.WidgetContext().View, pixel, editor_.ScreenPpi);
        if (handle >= 0 && handle < nodes.NodeCount()) {
            emit editor_.NodePopupRequested(global);
            // The popup receives the node's Index within the element, which need not equal the
            // handle index.
            editor_.ShowNodePopup(global, *nodes.Element, nodes.Nodes[size_t(handle)].Index);
            return;
        }
    }
    // When nothing is hit, the selection is not refreshed, but the page popup is still requested.
    TElement* hit = RightPressSelect(editor_.WidgetContext(), editor_.Page(), pixel,
                                     editor_.FormSheetEditing());
    if (hit) {
        editor_.ShowSelectionHandles();
        editor_.ElementsChanged();
        emit editor_.SelectionChanged();
    }
    emit editor_.PagePopupRequested(global);
}

// Pan is checked first because a pan runs with LeftDown set, and it must not be taken for an
// ordinary drag.
void TSelectTool::Move(const TPointerInput& in) {
    if (Kind() == TDragKind::Pan) {
        Pan(in);
        return;
    }
    // While LeftDown is set but the button is no longer reported down, moves are ignored: neither
    // a hover nor a drag step happens.
    if (!editor_.LeftDown || !(in.Buttons & Qt::LeftButton)) {
        if (editor_.LeftDown) return; // the release is still to come
        Hover(in);
        return;
    }
    // StartDrag runs once, at the first move with the button held, and AdvanceDrag then runs on
    // that same move and on every later one.
    editor_.AutoScroll(in.Pixel);
    if (!started_) {
        StartDrag(in);
        started_ = true;
        editor_.Interaction.FirstMove = false;
    }
    AdvanceDrag(in);
}

// A right release only raises SelectionChanged; other non-left releases do nothing.
void TSelectTool::Release(const TPointerInput& in) {
    if (in.Button != Qt::LeftButton) {
        if (in.Button == Qt::RightButton) emit editor_.SelectionChanged();
        return;
    }
    // A pan has no drag object to finish, so its release only restores the cursor and clears the
    // state.
    if (Kind() == TDragKind::Pan) {
        editor_.unsetCursor();
        ResetDrag();
        editor_.LeftDown = false;
        return;
    }
    // A release without a matching left press is ignored, for example after a double click has
    // followed a link. LeftDown is cleared before FinishDrag, and the handles, key hints and hint
    // are reset after it for every drag kind.
    if (!editor_.LeftDown) return;
    editor_.LeftDown = false;
    FinishDrag(in);
    ResetDrag();
    editor_.EndOverlay();
    editor_.ShowSelectionHandles();
    editor_.SetKeyHints(0, 0, 0);
    emit editor_.HintChanged(QString(), QString());
    emit editor_.SelectionChanged();
}

// Cancels whatever the first press of the double click set up before deciding between following a
// link, opening properties and panning.
void TSelectTool::DoubleClick(const TPointerInput& in) {
    if (in.Button != Qt::LeftButton) return;
    CancelDrags();
    ResetDrag();
    editor_.EndOverlay();
    const QPoint pixel = in.Pixel.toPoint();
    // A double click on a link mark follows the link.
    if (editor_.HoverLink(pixel)) {
        editor_.LeftDown = false;
        emit editor_.FollowLinkRequested();
        return;
    }
    TElement* hit = HitElement(editor_.WidgetContext(), editor_.Page().Elements(), pixel,
                               editor_.FormSheetEditing(), bool(in.Modifiers & Qt::AltModifier));
    if (hit) {
        editor_.LeftDown = false;
        editor_.ShowSelectionHandles();
        emit editor_.PropertiesRequested();
        return;
    }
    // Panning while the button stays down.
    editor_.LeftDown = true;
    editor_.DownPixel = pixel;
    SetKind(TDragKind::Pan);
    editor_.setCursor(Qt::SizeAllCursor);
}

// Example: with the press at (200,150) and the pointer at (190,160), the offset is (10,-10), so
// the view scrolls 10 pixels right and 10 up. DownPixel is never moved, and SetScrollPosition
// limits the result to the scroll ranges. Scrolled is raised for both axes even if a limit stopped
// the movement.
void TSelectTool::Pan(const TPointerInput& in) {
    // The press point stays under the pointer: the view scrolls by the pointer's offset from it.
    const QPoint offset = editor_.DownPixel - in.Pixel.toPoint();
    if (offset.isNull()) return;
    TScrollBoxEx& box = editor_.ScrollBox();
    box.SetScrollPosition(box.ScrollPosition() + offset);
    emit editor_.Scrolled(true, true);
}

void TSelectTool::Hover(const TPointerInput& in) {
    THoverInput hover;
    hover.Page = &editor_.Page();
    hover.View = editor_.WidgetContext();
    hover.Selection = &editor_.SelectionHandles;
    hover.Nodes = &editor_.NodeHandles;
    hover.Magnets = editor_.MagnetSwitches;
    hover.Keys = KeysOf(in.Modifiers);
    hover.Ppi = editor_.ScreenPpi;
    // HoverAt returns the cursor, the hint caption and text, and a region to repaint.
    const THoverResult result = HoverAt(hover, in.Pixel.toPoint());
    // Link marks show where nothing else answers the pointer.
    if (result.Feedback.Cursor == TEditCursor::Default && result.Feedback.Caption.isEmpty())
        editor_.HoverLink(in.Pixel.toPoint());
    else
        editor_.ClearLinkMark();
    editor_.SetEditCursor(result.Feedback.Cursor);
    // Any non-empty region repaints the whole editor, not just that region.
    if (!result.Invalidate.isEmpty()) editor_.update();
    // Only changes of the hint reach the status bar.
    if (result.Feedback.Caption == hoverCaption_ && result.Feedback.Text == hoverText_) return;
    hoverCaption_ = result.Feedback.Caption;
    hoverText_ = result.Feedback.Text;
    emit editor_.HintChanged(hoverCaption_, hoverText_);
}

// X and Y are absolute page coordinates, taken relative to the page origin and scale, while the
// callers pass DX and DY already formatted.
void TSelectTool::EmitDragStatus(const TPointerInput& in, const QString& dx, const QString& dy) {
    const TPage& page = editor_.Page();
    TEditorStatus status;
    status.X = CoordinateText(in.At.X, page.Origin.X, page.ScaleFactor);
    status.Y = CoordinateText(in.At.Y, page.Origin.Y, page.ScaleFactor);
    status.DX = dx;
    status.DY = dy;
    status.Pixel = in.Pixel.toPoint();
    status.Zoom = editor_.GetZoom();
    emit editor_.StatusChanged(status);
}

// Each drag kind paints its own preview; the red connection ring is drawn after it for the move,
// node and segment drags when they report a marker.
void TSelectTool::PaintPreview(TDrawContext& ctx) {
    if (!ctx.Painter) return;
    std::optional<TRPoint> marker;
    switch (Kind()) {
    case TDragKind::Frame:
        // The frame appears only once the drag has started. It is shifted by editor_.pos(), the
        // editor's position in its parent, and normalized so that dragging up or left still gives
        // a valid rectangle.
        if (started_) {
            const QPoint offset = editor_.pos();
            ctx.Painter->save();
            ctx.Painter->setRenderHint(QPainter::Antialiasing, false);
            ctx.Painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            ctx.Painter->setBrush(Qt::NoBrush);
            ctx.Painter->drawRect(
                QRect(editor_.DownPixel + offset, framePixel_ + offset).normalized());
            ctx.Painter->restore();
        }
        break;
    case TDragKind::MoveSelection:
        if (move_) {
            move_->DrawPreview(ctx);
            marker = move_->ConnectionMarker();
        }
        break;
    // StartHandleDrag creates at most one of these three drags, so at most one preview is drawn
    // here.
    case TDragKind::Handle:
        if (resize_) resize_->DrawPreview(ctx);
        if (shear_) shear_->DrawPreview(ctx);
        if (rotate_) rotate_->DrawPreview(ctx);
        break;
    case TDragKind::Node:
        if (node_) marker = node_->ConnectionMarker();
        break;
    case TDragKind::Segment:
        if (segmentDrag_) marker = segmentDrag_->ConnectionMarker();
        break;
    case TDragKind::AnchorPoint: {
        // A filled red dot of radius 3 marks the current anchor during its drag.
        const QPointF c = ctx.View.ToPixelF(editor_.ComponentAnchor);
        ctx.Painter->save();
        ctx.Painter->setPen(Qt::NoPen);
        ctx.Painter->setBrush(Qt::red);
        ctx.Painter->drawEllipse(c, 3, 3);
        ctx.Painter->restore();
        break;
    }
    default:
        break;
    }
    if (marker) {
        // The connection marker: a red ring around the snapped point.
        const QPointF c = ctx.View.ToPixelF(*marker);
        ctx.Painter->save();
        ctx.Painter->setRenderHint(QPainter::Antialiasing, true);
        ctx.Painter->setPen(QPen(Qt::red, 2));
        ctx.Painter->setBrush(Qt::NoBrush);
        ctx.Painter->drawEllipse(c, 6, 6);
        ctx.Painter->restore();
    }
}

// Creates the select tool for the given editor; the caller owns it.
std::unique_ptr<TEditorTool> MakeSelectTool(TEditor& editor) {
    return std::make_unique<TSelectTool>(editor);
}

} // namespace velto
