/*
 * Turns a left-button press, the following moves and the left release into DragStarted, DragMoved
 * and DragEnded, with the size-all cursor shown in between; other buttons, and moves outside a
 * drag, go to the normal QToolButton handling.
 */
#include "editor/origin_button.h"

#include <QMouseEvent>

namespace velto {

TOriginButton::TOriginButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("SB_Nullpunkt"));
    setAutoRaise(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TOriginButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QToolButton::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    setCursor(Qt::SizeAllCursor);
    emit DragStarted();
    event->accept();
}

void TOriginButton::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QToolButton::mouseMoveEvent(event);
        return;
    }
    emit DragMoved(event->globalPosition().toPoint(), event->modifiers());
    event->accept();
}

void TOriginButton::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag keeps the drag going.
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QToolButton::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    unsetCursor();
    emit DragEnded();
    event->accept();
}

} // namespace velto
