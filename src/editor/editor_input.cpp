// The page editor's own input: wheel and key zooming, and the pointer position in the status.
#include "editor/editor.h"

#include "document/page.h"
#include "editor/hit_search.h"
#include "editor/scroll_box.h"
#include "editor/snapping.h"
#include "render/status_texts.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace velto {
namespace {

// One notch of an ordinary mouse wheel, in QWheelEvent angleDelta units (eighths of a degree, so
// 120 is 15 degrees).
constexpr int kWheelNotch = 120;
// Wheel steps closer together than this (0.01 ms) are one step.
constexpr qint64 kWheelRepeatNs = 10000;

} // namespace

// The event is accepted before any check, so it never travels on to the parent, even while a left
// drag ignores it.
void TEditor::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (LeftDown || (event->buttons() & Qt::LeftButton)) return;
    // Touchpads send small deltas: whole notches count.
    wheelRemainder_ += event->angleDelta().y();
    // Example: deltas of 40, 40 and 50 add up to 130, which gives one notch and keeps 10. A delta
    // of -130 gives -1 notch and keeps -10, because integer division truncates toward zero.
    const int notches = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= notches * kWheelNotch;
    if (notches == 0) return;
    // The notches are taken from the remainder before this check, so a notch dropped as a repeat
    // is lost rather than deferred.
    if (lastWheelZoom_.isValid() && lastWheelZoom_.nsecsElapsed() < kWheelRepeatNs) return;
    lastWheelZoom_.start();
    // Only the sign counts: two notches in one event still zoom by a single step of 1.2.
    const float factor = notches > 0 ? kWheelStep : 1.0f / kWheelStep;
    ZoomAt(PixelToDrawing(event->position()), true, GetZoom() * factor);
}

// True only when the pointer is over this widget and also inside the visible client area. Adding
// pos() turns widget pixels into scroll-box client pixels. at may be null when only the test is
// wanted.
bool TEditor::MouseOverPageInView(TRPoint* at) const {
    const QPoint pixel = mapFromGlobal(QCursor::pos());
    if (!rect().contains(pixel)) return false;
    const QPoint client = pixel + pos();
    if (!QRect(QPoint(0, 0), ClientSize()).contains(client)) return false;
    if (at) *at = PixelToDrawing(pixel);
    return true;
}

void TEditor::ZoomAtMouse(float factor) {
    TRPoint at;
    if (!MouseOverPageInView(&at)) return;
    ZoomAt(at, true, GetZoom() * factor);
}

void TEditor::ZoomInAtMouse() {
    ZoomAtMouse(kWheelStep);
}

void TEditor::ZoomOutAtMouse() {
    // Example: at zoom 0.051 one step gives 0.0425, which is clamped to 0.05. ZoomAt ignores that
    // because both values round to the same hundredth, so the key stops here.
    if (GetZoom() <= kMinZoomOutKey) return;
    ZoomAtMouse(1.0f / kWheelStep);
}

// The current tool sees the key first, then the page keys, then the zoom keys. A key taken by an
// earlier stage never reaches the later ones.
void TEditor::keyPressEvent(QKeyEvent* event) {
    if (tool_->KeyPress(event)) {
        event->accept();
        return;
    }
    if (HandlePageKey(event)) {
        event->accept();
        return;
    }
    // While a button is held or an element is being built, the zoom keys are still accepted but do
    // nothing.
    const bool busy = LeftDown || Creating;
    switch (event->key()) {
    case Qt::Key_Plus:
        if (!busy) ZoomInAtMouse();
        break;
    case Qt::Key_Minus:
        if (!busy) ZoomOutAtMouse();
        break;
    case Qt::Key_F5:
        if (!busy) ZoomPage();
        break;
    case Qt::Key_F6:
        if (!busy) ZoomElements();
        break;
    case Qt::Key_F7:
        if (!busy) ZoomSelection();
        break;
    // Other keys go to QWidget, which passes them on to the parent.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The X and Y texts are relative to the page origin and scaled by the page scale factor. DX and DY
// are "nc", so those labels keep their current text.
void TEditor::EmitPointerStatus(QPointF pixel, Qt::KeyboardModifiers keys) {
    TRPoint p = PixelToDrawing(pixel);
    // Outside the select tool the status shows the point a click sets: the snap cursor's
    // point in the tools that show it (their move has just placed it), else the grid point.
    if (mode_ != TToolMode::Select) {
        if (tool_ && tool_->ShowsSnapCursor()) {
            p = SnapCursorState.At;
        } else {
            const TKeyModifiers held{bool(keys & Qt::ShiftModifier),
                                     bool(keys & Qt::ControlModifier),
                                     bool(keys & Qt::AltModifier)};
            // Whether the point snaps to the grid depends on the options together with the held
            // Shift, Ctrl and Alt.
            p = SnapToGrid(p, TGrid::Of(page_), GridSnapOn(Options, held));
        }
    }
    TEditorStatus status;
    status.X = CoordinateText(p.X, page_.Origin.X, page_.ScaleFactor);
    status.Y = CoordinateText(p.Y, page_.Origin.Y, page_.ScaleFactor);
    status.DX = QStringLiteral("nc");
    status.DY = QStringLiteral("nc");
    status.Pixel = pixel.toPoint();
    status.Zoom = GetZoom();
    emit StatusChanged(status);
}

} // namespace velto

namespace velto {

// Returning false stops Tab from moving the focus. Tab and Backtab then arrive in keyPressEvent,
// where HandlePageKey steps the selection.
bool TEditor::focusNextPrevChild(bool) {
    return false;
}

// The keys of the page: Esc, Tab stepping, Alt+Enter, arrows, Delete, F8, Space and the
// modifier keys. Refused while a drag is in progress (the modifier hints excepted).
bool TEditor::HandlePageKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int key = event->key();
    // Modifier keys only raise the stored hints again. They return false, so they still reach the
    // default branch of keyPressEvent, and this happens even during a drag.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt) {
        emit KeyHintsChanged(keyHints_[0], keyHints_[1], keyHints_[2]);
        return false;
    }
    // Every other page key is refused while the left button is held.
    if (LeftDown) return false;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Escape:
        FinishCreation();
        emit SelectionChanged();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool backwards = shift || key == Qt::Key_Backtab;
        // Ctrl+Tab is consumed even while a component is being edited, where it does not change
        // the page.
        if (ctrl) {
            if (!ComponentEditing()) emit NextPageRequested(backwards);
            return true;
        }
        // Outside the select tool, plain Tab is consumed without stepping.
        if (mode_ != TToolMode::Select) return true;
        MagnetMarks.ClearAll();
        SyncMagnetLineLook();
        StepSelection(page_.Elements(), FormSheetEditing(), backwards, ViewContext());
        ShowSelectionHandles();
        ElementsChanged();
        emit SelectionChanged();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter without Alt returns false, so it falls through to the zoom keys and from there to
        // QWidget.
        if (!(mods & Qt::AltModifier)) return false;
        emit PropertiesRequested();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Ctrl+Left and Ctrl+Right change the page only when nothing is selected; Left means
        // backwards. With a selection, the nudge gets Ctrl through mods.
        if (ctrl && page_.SelectedElements().empty()) {
            emit NextPageRequested(key == Qt::Key_Left);
            return true;
        }
        // Arrow keys are consumed even when NudgeCommand refuses or moves nothing.
        NudgeCommand(key == Qt::Key_Left ? -1 : 1, 0, mods);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        NudgeCommand(0, key == Qt::Key_Up ? -1 : 1, mods);
        return true;
    case Qt::Key_Delete:
        DeleteSelectionCommand();
        return true;
    case Qt::Key_F8:
        emit FollowLinkRequested();
        return true;
    case Qt::Key_Space:
        // Auto-repeats are ignored so that holding Space starts the zoom mode only once. Space is
        // consumed even when the zoom mode is already current.
        if (!event->isAutoRepeat() && !spaceZoom_ && mode_ != TToolMode::Zoom) StartSpaceZoom();
        return true;
    default:
        return false;
    }
}

// The mode and the global pointer are stored so that EndSpaceZoom can restore both.
void TEditor::StartSpaceZoom() {
    spaceZoom_ = true;
    spaceZoomFrom_ = mode_;
    spaceZoomPointer_ = QCursor::pos();
    SetMode(TToolMode::Zoom);
}

void TEditor::EndSpaceZoom() {
    if (!spaceZoom_) return;
    spaceZoom_ = false;
    if (LeftDown) {
        // A zoom frame still held ends without zooming.
        LeftDown = false;
    }
    SetMode(spaceZoomFrom_);
    // The pointer goes back to where Space went down. MovePointer is used so the resulting move is
    // not taken as a move of the user.
    MovePointer(spaceZoomPointer_);
}

void TEditor::keyReleaseEvent(QKeyEvent* event) {
    if (tool_->KeyRelease(event)) {
        event->accept();
        return;
    }
    const int key = event->key();
    // Only a real release ends the Space zoom; auto-repeated releases while Space is held are
    // skipped.
    if (key == Qt::Key_Space && !event->isAutoRepeat() && spaceZoom_) {
        EndSpaceZoom();
        event->accept();
        return;
    }
    // Releasing a modifier raises the stored hints again; the event still goes on to QWidget.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt)
        emit KeyHintsChanged(keyHints_[0], keyHints_[1], keyHints_[2]);
    QWidget::keyReleaseEvent(event);
}

} // namespace velto
