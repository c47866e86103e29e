// The page editor's own input: wheel and key zooming, and the pointer position in the status.
#include "editor/editor.h"

#include "document/page.h"
#include "editor/scroll_box.h"
#include "render/status_texts.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace velto {
namespace {

constexpr int kWheelNotch = 120;
// Wheel steps closer together than this (0.01 ms) are one step.
constexpr qint64 kWheelRepeatNs = 10000;

} // namespace

void TEditor::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (LeftDown || (event->buttons() & Qt::LeftButton)) return;
    // Touchpads send small deltas: whole notches count.
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= notches * kWheelNotch;
    if (notches == 0) return;
    if (lastWheelZoom_.isValid() && lastWheelZoom_.nsecsElapsed() < kWheelRepeatNs) return;
    lastWheelZoom_.start();
    const float factor = notches > 0 ? kWheelStep : 1.0f / kWheelStep;
    ZoomAt(PixelToDrawing(event->position()), true, GetZoom() * factor);
}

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
    if (GetZoom() <= kMinZoomOutKey) return;
    ZoomAtMouse(1.0f / kWheelStep);
}

void TEditor::keyPressEvent(QKeyEvent* event) {
    if (tool_->KeyPress(event)) {
        event->accept();
        return;
    }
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
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TEditor::EmitPointerStatus(QPointF pixel) {
    const TRPoint p = PixelToDrawing(pixel);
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
