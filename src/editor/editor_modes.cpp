// The page editor's tool: mode changes and the mouse events handed to the current tool.
#include "editor/editor.h"

#include "document/page.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace velto {

void TEditor::SetMode(TToolMode mode) {
    if (tool_) tool_->Leave();
    EndOverlay();
    Interaction = {};
    LeftDown = false;
    Creating = false;
    MoveDragActive = false;
    SnapCursorState.Shown = false;
    // Only the select tool keeps a selection; placing floats the selected content.
    bool cleared = false;
    if (mode != TToolMode::Select && mode != TToolMode::Placing &&
        (!page_.SelectedElements().empty() || MagnetMarks.Any())) {
        ClearSelectionAndHandles();
        cleared = true;
    }
    mode_ = mode;
    tool_ = MakeEditorTool(mode, *this);
    mode_ = tool_->Mode();
    tool_->Enter();
    if (cleared) emit SelectionChanged();
    emit ModeChanged(mode_);
    update();
}

void TEditor::FinishCreation() {
    tool_->FinishCreation();
}

TEditTarget TEditor::EditTarget(Qt::KeyboardModifiers keys) const {
    TEditTarget target;
    target.Page = &page_;
    target.View = ViewContext();
    target.FormSheetEditing = FormSheetEditing();
    target.Options = Options;
    target.Keys = {bool(keys & Qt::ShiftModifier), bool(keys & Qt::ControlModifier),
                   bool(keys & Qt::AltModifier)};
    return target;
}

TPointerInput TEditor::PointerInput(const QMouseEvent& event) const {
    TPointerInput in;
    in.Button = event.button();
    in.Buttons = event.buttons();
    in.Modifiers = event.modifiers();
    in.Pixel = event.position();
    in.At = PixelToDrawing(event.position());
    return in;
}

void TEditor::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    tool_->Press(PointerInput(*event));
    event->accept();
}

void TEditor::MovePointer(QPoint global) {
    programmaticMove_ = global;
    QCursor::setPos(global);
}

void TEditor::mouseMoveEvent(QMouseEvent* event) {
    // The move that follows a programmatic pointer move is ignored once (autoscroll would
    // otherwise scroll twice). Only a move to that very position counts: a platform that sends
    // none must not cost the user's next move.
    const std::optional<QPoint> expected = std::exchange(programmaticMove_, std::nullopt);
    if (expected && event->globalPosition().toPoint() == *expected) {
        event->accept();
        return;
    }
    tool_->Move(PointerInput(*event));
    EmitPointerStatus(event->position(), event->modifiers());
    event->accept();
}

void TEditor::mouseReleaseEvent(QMouseEvent* event) {
    tool_->Release(PointerInput(*event));
    event->accept();
}

void TEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    tool_->DoubleClick(PointerInput(*event));
    event->accept();
}

void TEditor::enterEvent(QEnterEvent* event) {
    // A text field of the window keeps the focus while the pointer passes over the page.
    QWidget* focused = QApplication::focusWidget();
    const bool textInput =
        focused && (focused->inherits("QLineEdit") || focused->inherits("QTextEdit") ||
                    focused->inherits("QPlainTextEdit") || focused->inherits("QAbstractSpinBox"));
    if (!textInput) setFocus(Qt::MouseFocusReason);
    QWidget::enterEvent(event);
}

} // namespace velto
