// Automatic scrolling while dragging near the edges of the visible area.
#include "editor/editor.h"

#include "editor/scroll_box.h"

#include <QCursor>

namespace velto {
namespace {

constexpr int kEdgePixels = 10; // the pointer this close to an edge scrolls the view
constexpr int kStepPixels = 16; // by this much

} // namespace

bool TEditor::AutoScroll(QPointF pixel) {
    if (scrollBox_.Content() != this) return false;
    const QSize client = ClientSize();
    const QPoint at = ClientPixel(pixel);
    const QPoint before = scrollBox_.ScrollPosition();
    QPoint step(0, 0);
    if (at.x() >= client.width() - kEdgePixels)
        step.rx() = kStepPixels;
    else if (at.x() < kEdgePixels && before.x() > 0)
        step.rx() = -kStepPixels;
    if (at.y() >= client.height() - kEdgePixels)
        step.ry() = kStepPixels;
    else if (at.y() < kEdgePixels && before.y() > 0)
        step.ry() = -kStepPixels;
    if (step.isNull()) return false;
    // The scroll box keeps the position within its ranges: at the end nothing moves.
    scrollBox_.SetScrollPosition(before + step);
    const QPoint scrolled = scrollBox_.ScrollPosition() - before;
    if (scrolled.isNull()) return false;
    FullRepaint();
    // The pointer stays over the same drawing point.
    MovePointer(QCursor::pos() - scrolled);
    emit Scrolled(scrolled.x() != 0, scrolled.y() != 0);
    return true;
}

} // namespace velto
