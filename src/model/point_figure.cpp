/*
 * Implements the behaviour shared by the node-list figures. Every transform walks Points and
 * replaces each node through a geometry helper, so a figure changes only through its nodes.
 * TOpenFigure adds line ends: LineEnds builds their shapes from EndNodes and the style fields. The
 * drawing, hit and bounds helpers consume that list and return early when both styles are
 * lineEndNone. FarFromNodes and LineEndReachPixels let subclasses reject a pixel cheaply before
 * they build a pixel polyline.
 */
#include "model/point_figure.h"

#include "base/geometry.h"
#include "model/hit_test.h"
#include "model/view_context.h"

#include <algorithm>
#include <numbers>

namespace velto {

void TPointFigure::Move(TRPoint offset) {
    for (TRPoint& p : Points) {
        p.X += offset.X;
        p.Y += offset.Y;
    }
}

void TPointFigure::Scale(TRPoint ref, double fx, double fy) {
    for (TRPoint& p : Points)
        p = ScalePoint(p, ref, fx, fy);
}

void TPointFigure::Shear(TRPoint ref, double sx, double sy) {
    for (TRPoint& p : Points)
        p = ShearPoint(p, ref, sx, sy);
}

void TPointFigure::Rotate(TRPoint centre, double radians) {
    // RotatePoint takes degrees while the element interface passes radians; for example pi/2
    // becomes 90.
    const double degrees = radians * 180 / std::numbers::pi;
    for (TRPoint& p : Points)
        p = RotatePoint(p, centre, degrees);
}

void TPointFigure::MirrorH(TRPoint axis) {
    for (TRPoint& p : Points)
        p = MirrorPointH(p, axis);
}

void TPointFigure::MirrorV(TRPoint axis) {
    for (TRPoint& p : Points)
        p = MirrorPointV(p, axis);
}

TRPoint TPointFigure::GetOrigin() const {
    // An empty list yields a default-constructed point rather than reading past the end.
    return Points.empty() ? TRPoint{} : Points.front();
}

TRPoint* TPointFigure::NodePoint(int index) {
    // Negative and too large indices both give null. The returned pointer edits the node in place
    // and becomes invalid once Points reallocates.
    if (index < 0 || size_t(index) >= Points.size()) return nullptr;
    return &Points[size_t(index)];
}

double TPointFigure::SnapRadius(const TViewContext& ctx) const {
    // The catch radius depends on the line width and on the view's mean scale, so the snapping
    // reach changes with zoom.
    return CatchRadius(LineWidth, ctx.View.MeanScale());
}

bool TPointFigure::FarFromNodes(const TViewContext& ctx, QPoint pixel, double margin) const {
    // With no nodes there is nothing to hit, so every pixel counts as far.
    if (Points.empty()) return true;
    const TRRect nodes = BoundsOfPoints(Points);
    // Only two opposite corners of the node bounds are mapped; the min and max below keep the test
    // right even when the view flips an axis.
    const QPointF a = ctx.View.ToPixelF({nodes.Left, nodes.Top});
    const QPointF b = ctx.View.ToPixelF({nodes.Right, nodes.Bottom});
    // One more pixel for the rounding of the nodes to whole pixels.
    margin += 1;
    // Example: node bounds mapped to x 100..200 with margin 3, which becomes 4. Pixel x 95 is far
    // because 95 < 96, while x 97 is not.
    return pixel.x() < std::min(a.x(), b.x()) - margin ||
           pixel.x() > std::max(a.x(), b.x()) + margin ||
           pixel.y() < std::min(a.y(), b.y()) - margin ||
           pixel.y() > std::max(a.y(), b.y()) + margin;
}

double TOpenFigure::LineEndReachPixels(const TViewContext& ctx) const {
    // Without any line end nothing reaches past the end nodes, so hit tests keep only the line's
    // own tolerance.
    if (StartStyle == lineEndNone && EndStyle == lineEndNone) return 0;
    // Every line-end point lies within 3.6 r + 1 drawing units of its end node.
    const double reach = 3.6 * LineEndBaseSize(LineWidth, ArrowSize) + 1;
    // The reach is converted from drawing units to pixels. Half the line tolerance and one pixel
    // are added, so a click at the rim of a line end's hit band still passes FarFromNodes.
    return ctx.View.LengthToPixels(reach) + LineTolerancePixels(ctx, LineWidth, 6) / 2 + 1;
}

std::vector<TLineEndShape> TOpenFigure::LineEnds() const {
    // Rebuilt on every call from EndNodes and the current styles, so nothing cached goes stale
    // after node edits.
    return LineEndShapes(EndNodes(), StartStyle, EndStyle, LineWidth, ArrowSize);
}

void TOpenFigure::DrawLineEnds(TDrawContext& ctx) const {
    if (StartStyle == lineEndNone && EndStyle == lineEndNone) return;
    for (const TLineEndShape& shape : LineEnds())
        DrawLineEnd(ctx, shape, LineWidth, LineColor, Selected);
}

bool TOpenFigure::HitLineEnds(const TViewContext& ctx, QPoint pixel) const {
    if (StartStyle == lineEndNone && EndStyle == lineEndNone) return false;
    for (const TLineEndShape& shape : LineEnds())
        if (HitLineEnd(ctx, shape, LineWidth, pixel)) return true;
    return false;
}

TRRect TOpenFigure::UniteLineEndBounds(TRRect r) const {
    if (StartStyle == lineEndNone && EndStyle == lineEndNone) return r;
    for (const TLineEndShape& shape : LineEnds())
        r = UniteRects(r, LineEndBounds(shape, LineWidth));
    return r;
}

bool TOpenFigure::FrameHitsWithEnds(const TViewContext& ctx, const QPolygonF& linePixels,
                                    QRect frame, bool enclosedOnly) const {
    const double tolerance = HitTolerancePixels(ctx, LineWidth);
    const bool lineHit = FrameHitsPolyline(linePixels, false, tolerance, frame, enclosedOnly);
    // Each line end is tested on its own. In enclosed mode, one line end outside the frame fails
    // the whole test. Otherwise, any line end touching the frame succeeds at once. If the loop
    // ends neither way, the line's own result decides.
    for (const TLineEndShape& shape : LineEnds()) {
        const bool endHit = FrameHitsLineEnd(ctx, shape, LineWidth, frame, enclosedOnly);
        if (enclosedOnly && !endHit) return false;
        if (!enclosedOnly && endHit) return true;
    }
    return lineHit;
}

} // namespace velto
