#pragma once
// Where placing of pasted content (mode 10) starts: the content's reference point becomes the
// drag start, the pointer is kept inside the drawing area, and a synthetic move to the pointer
// then brings the content's centre under it.
#include "model/view_context.h"

#include <QPoint>
#include <QRect>

namespace velto {

// The pointer is confined to the client area less this on the right and bottom edges ...
inline constexpr int kPlacingConfinementInset = 4;
// ... and kept at least this far from the left and top edges.
inline constexpr int kPlacingEdgeDistance = 20;

struct TPlacingStart {
    QRect Confinement; // pixels, in the same coordinates as clientArea
    QPoint Pointer;    // where the pointer goes before the synthetic move
    QPoint DragStart;  // the reference point in pixels
};

// clientArea and pointer in the drawing area's pixel coordinates; reference in drawing units.
TPlacingStart StartPlacing(TRPoint reference, const TViewTransform& view, const QRect& clientArea,
                           QPoint pointer);

} // namespace velto
