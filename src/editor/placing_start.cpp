/*
 * Works out where placing starts. The pointer is clamped into the client area made smaller on the
 * right and bottom, then pushed away from the left and top edges, and the reference point in
 * pixels becomes the drag start.
 */
#include "editor/placing_start.h"

#include <algorithm>

namespace velto {

TPlacingStart StartPlacing(TRPoint reference, const TViewTransform& view, const QRect& clientArea,
                           QPoint pointer) {
    TPlacingStart start;
    start.Confinement =
        clientArea.adjusted(0, 0, -kPlacingConfinementInset, -kPlacingConfinementInset);
    const QRect& c = start.Confinement;
    // A tiny area keeps its top-left corner rather than giving an inverted range.
    const int right = std::max(c.left(), c.right());
    const int bottom = std::max(c.top(), c.bottom());
    int x = std::clamp(pointer.x(), c.left(), right);
    int y = std::clamp(pointer.y(), c.top(), bottom);
    // With the confinement's left at 0 and the pointer x at 5, x becomes 20.
    if (x < c.left() + kPlacingEdgeDistance) x = std::min(c.left() + kPlacingEdgeDistance, right);
    if (y < c.top() + kPlacingEdgeDistance) y = std::min(c.top() + kPlacingEdgeDistance, bottom);
    start.Pointer = {x, y};
    start.DragStart = view.ToPixel(reference);
    return start;
}

} // namespace velto
