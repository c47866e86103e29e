#pragma once
// The four-corner frame of texts and text frames: C0 top-left (anchor side), C1 top-right,
// C2 bottom-right, C3 bottom-left. Rotating, shearing and mirroring move the corners like any
// other points; the frame's own axes (direction C0 to C1, skewed edge C0 to C3) then say where
// the text lies.
#include "base/geometry.h"
#include "model/view_context.h"

#include <QPolygonF>
#include <QTransform>
#include <array>

namespace velto {

using TTextCorners = std::array<TRPoint, 4>;

// The frame's axes. Local coordinates (x, y) are drawing units: x along the top edge from C0,
// y perpendicular to it, so that y = Height reaches the bottom edge along the skewed side.
struct TFrameAxes {
    QPointF Origin;    // C0
    QPointF Along;     // unit vector from C0 towards C1
    QPointF Down;      // C0 to C3, scaled so that its part perpendicular to Along is 1
    double Width = 0;  // |C0 - C1|
    double Height = 0; // distance of C3 from the line C0-C1

    static TFrameAxes Of(const TTextCorners& c);
    TRPoint At(double x, double y) const;
};

// |C0 - C3| times the cosine of the skew angle (the angle between edge C0-C1 and the normal of
// edge C0-C3): the height of the frame perpendicular to its top edge; at least 1.
double GeometricHeight(const TTextCorners& c);

// A font height from a length in drawing units: rounded half to even, at least 1, and held
// within the int32 range whatever a damaged frame says.
int32_t RoundedHeight(double units);

// The affine map that takes the box (0, 0)-(width, height) onto the parallelogram C0, C1, C3,
// then into pixels. Upside-down with reverse set: the box is turned by 180 degrees inside the
// frame first.
QTransform BoxToPixels(const TViewTransform& view, const TTextCorners& c, double width,
                       double height, bool reverse);

// The corners with a transform applied to each.
template <class F> void TransformCorners(TTextCorners& c, F&& f) {
    for (TRPoint& p : c)
        p = f(p);
}

TRRect CornerBounds(const TTextCorners& c);
QPolygonF CornerPixels(const TViewTransform& view, const TTextCorners& c);
// Inside the corner polygon (whole pixels, even-odd).
bool CornersHitPoint(const TViewTransform& view, const TTextCorners& c, QPoint pixel);
// Rubber band: the corner bounds inside the frame, or (unless enclosedOnly) an edge of the
// corner polygon crossing an edge of the frame.
bool CornersHitRect(const TViewTransform& view, const TTextCorners& c, QRect frame,
                    bool enclosedOnly);

// The nearest corner within the text catch radius (10 drawing units, at least 8 and at most
// 50 pixels); true when one was found and put into point.
bool SnapToCorners(const TViewContext& ctx, const TTextCorners& c, TRPoint& point);

} // namespace velto
