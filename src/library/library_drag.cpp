/*
 * Runs a library cell drag as a three-state machine. Press takes the cell's element stream from
 * the panel and arms the drag. Move starts dragging once the pointer is kStartDistance from the
 * press point, then hands placement to the page editor under the pointer and marks a reorder
 * target over the panel. Release or Cancel ends it. placing_ is the state shared between the
 * editor side and the panel side; EndPlacing clears it before talking to the editor, and Reset
 * returns the drag to Idle.
 */
#include "library/library_drag.h"

#include "editor/editor.h"
#include "editor/editor_tool.h"
#include "library/bibo.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdlib>

namespace velto {
namespace {

// Builds the pointer event the editor's tool expects from a global point: Pixel in editor
// coordinates, and At converted from it into drawing coordinates by PixelToDrawing.
TPointerInput InputAt(const TEditor& editor, QPoint global, Qt::KeyboardModifiers keys,
                      Qt::MouseButton button, Qt::MouseButtons held) {
    TPointerInput in;
    in.Button = button;
    in.Buttons = held;
    in.Modifiers = keys;
    in.Pixel = editor.mapFromGlobal(QPointF(global));
    in.At = editor.PixelToDrawing(in.Pixel);
    return in;
}

// Searches ancestors only, starting at the parent, so the widget itself is never returned; null
// for a null widget or when no scroll area encloses it.
QScrollArea* ScrollAreaOf(QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
    return nullptr;
}

} // namespace

TLibraryDrag::TLibraryDrag(TBibo& panel) : QObject(&panel), panel_(panel) {}

TLibraryDrag::~TLibraryDrag() = default;

TEditor* TLibraryDrag::PlacingEditor() const {
    return placing_;
}

void TLibraryDrag::Press(int cell, QPoint global) {
    // A new press first ends any earlier drag and removes a placed copy, so two drags never
    // overlap.
    Cancel();
    stream_ = panel_.DragStream(cell);
    // An empty stream leaves the drag Idle, so later moves and releases do nothing.
    if (stream_.isEmpty()) return;
    source_ = cell;
    pressGlobal_ = global;
    state_ = TState::Pressed;
}

void TLibraryDrag::Move(QPoint global, Qt::KeyboardModifiers keys) {
    if (state_ == TState::Idle) return;
    if (state_ == TState::Pressed) {
        const QPoint d = global - pressGlobal_;
        // Uses the larger of the two offsets. With kStartDistance 3, a move of (2, 2) stays
        // Pressed and (3, 0) starts dragging.
        if (std::max(std::abs(d.x()), std::abs(d.y())) < kStartDistance) return;
        state_ = TState::Dragging;
        panel_.setCursor(Qt::DragMoveCursor);
    }
    TEditor* editor = PageEditorAt ? PageEditorAt(global) : nullptr;
    // Placement starts at most once per drag, in the first editor reached that is not already
    // placing, and only when BeginPlacing reports that something was pasted.
    if (editor && !placing_ && BeginPlacing && editor->Mode() != TToolMode::Placing &&
        BeginPlacing(*editor, stream_))
        placing_ = editor;
    // Moves reach the placing editor only while it is under the pointer; elsewhere the copy stays
    // where it was last moved.
    if (placing_ && editor == placing_) ForwardToEditor(placing_, global, keys);
    MoveOverPanel(global);
}

void TLibraryDrag::Release(QPoint global, Qt::KeyboardModifiers keys) {
    // A release before dragging began, such as a plain click, only resets; placement can start
    // only in the Dragging state.
    if (state_ != TState::Dragging) {
        Reset();
        return;
    }
    // The drawing side finishes first: the copy is put down or removed.
    TEditor* editor = PageEditorAt ? PageEditorAt(global) : nullptr;
    const bool dropped = placing_ && editor == placing_;
    EndPlacing(dropped, global, keys);
    // The marker is read before it is cleared because it is the reorder target.
    const int target = panel_.DropMarker();
    panel_.SetDropMarker(-1);
    const bool overPanel = panel_.rect().contains(panel_.mapFromGlobal(global));
    // Reorders only when nothing was dropped on a page, the pointer is inside the panel and the
    // target differs from the source.
    if (!dropped && overPanel && target >= 0 && target != source_) panel_.MoveEntry(source_, target);
    Reset();
}

void TLibraryDrag::Cancel() {
    // With no point given, the copy is removed rather than dropped.
    if (placing_) EndPlacing(false, {}, {});
    panel_.SetDropMarker(-1);
    Reset();
}

void TLibraryDrag::MoveOverPanel(QPoint global) {
    const QPoint pixel = panel_.mapFromGlobal(global);
    if (QScrollArea* area = ScrollAreaOf(&panel_)) {
        const QPoint inView = area->viewport()->mapFromGlobal(global);
        // Within kScrollZone of the viewport's top or bottom, each move scrolls by
        // kScrollDistance. For a 300-pixel viewport, y 10 scrolls up and y 290 scrolls down.
        // Outside the viewport no target is marked.
        if (area->viewport()->rect().contains(inView)) {
            QScrollBar* bar = area->verticalScrollBar();
            if (inView.y() < kScrollZone)
                bar->setValue(bar->value() - kScrollDistance);
            else if (inView.y() > area->viewport()->height() - kScrollZone)
                bar->setValue(bar->value() + kScrollDistance);
        } else {
            panel_.SetDropMarker(-1);
            return;
        }
    }
    const int target = panel_.CellAt(pixel);
    // Pointing at the source cell itself shows no marker.
    panel_.SetDropMarker(target != source_ ? target : -1);
}

void TLibraryDrag::ForwardToEditor(TEditor* editor, QPoint global,
                                   Qt::KeyboardModifiers keys) {
    if (!editor || editor->Mode() != TToolMode::Placing) return;
    // Sent as a move with the left button held, as in a real drag.
    editor->Tool().Move(InputAt(*editor, global, keys, Qt::NoButton, Qt::LeftButton));
}

bool TLibraryDrag::EndPlacing(bool drop, QPoint global, Qt::KeyboardModifiers keys) {
    // The QPointer notices if the editor is destroyed during the tool calls below. placing_ is
    // cleared first, so the placement is over on every return path.
    QPointer<TEditor> editor = placing_;
    placing_ = nullptr;
    if (!editor || editor->Mode() != TToolMode::Placing) return false;
    if (!drop) {
        editor->FinishCreation();
        return false;
    }
    bool inserted = false;
    // The ElementsInserted signal during the press sets inserted; the connection is removed right
    // after the press.
    const auto watch = connect(editor, &TEditor::ElementsInserted, this, [&] { inserted = true; });
    ForwardToEditor(editor, global, keys);
    // The move may end placing mode or destroy the editor; then nothing is put down.
    if (!editor || editor->Mode() != TToolMode::Placing) return false;
    editor->Tool().Press(InputAt(*editor, global, keys, Qt::LeftButton, Qt::LeftButton));
    disconnect(watch);
    if (!editor) return false;
    // A press the tool did not take as a placement leaves nothing behind.
    if (!inserted && editor->Mode() == TToolMode::Placing) editor->FinishCreation();
    // PlacingDone is called only when elements were actually inserted.
    if (inserted && PlacingDone) PlacingDone(*editor);
    return inserted;
}

void TLibraryDrag::Reset() {
    state_ = TState::Idle;
    stream_.clear();
    source_ = -1;
    placing_ = nullptr;
    panel_.unsetCursor();
}

} // namespace velto
