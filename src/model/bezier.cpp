/*
 * Implements the Bezier spline element. CurvePath turns the used nodes, whole segments only, into
 * a QPainterPath, and each consumer maps the nodes into its own space: device points for drawing,
 * pixels for outlines and hit tests, drawing units for bounds. Point and rubber-band hit tests
 * flatten that path into a pixel polyline, and point tests first reject pixels far from the nodes.
 * Snapping and line ends use only the first and last used node. With fewer than four nodes they
 * fall back to the raw first and last node.
 */
#include "model/bezier.h"

#include "base/presets.h"
#include "model/hit_test.h"
#include "model/stroke.h"
#include "model/view_context.h"

#include <QPainter>

namespace velto {

TBezier::TBezier() {
    Init();
    Kind = kindBezier;
    ApplyDefaults();
}

// Worked values: 3 nodes give 0, 4 to 6 give 4, 7 give 4 + 3*1 = 7, 10 give 10. Counts below 4
// return before the unsigned subtraction, so it cannot wrap.
size_t TBezier::UsedNodeCount(size_t nodeCount) {
    if (nodeCount < 4) return 0;
    return 4 + 3 * ((nodeCount - 4) / 3);
}

std::span<const TRPoint> TBezier::EndNodes() const {
    return std::span<const TRPoint>(Points.data(), UsedNodeCount(Points.size()));
}

template <typename Map> QPainterPath TBezier::CurvePath(Map map) const {
    QPainterPath path;
    const size_t used = UsedNodeCount(Points.size());
    if (used < 4) return path;
    path.moveTo(map(Points[0]));
    // Each cubicTo takes two control nodes and the next end node. The used count is 1 modulo 3, so
    // the loop ends exactly on the last used node: with 7 it draws nodes 1-3, then 4-6, and stops
    // at i = 7.
    for (size_t i = 1; i + 2 < used; i += 3)
        path.cubicTo(map(Points[i]), map(Points[i + 1]), map(Points[i + 2]));
    return path;
}

QPolygonF TBezier::FlattenedPixels(const TViewContext& ctx) const {
    // Nodes are mapped with ToPixel and so rounded to whole pixels. A single moveTo makes one
    // subpath, so joining the subpath polygons yields one continuous polyline.
    const QPainterPath path = CurvePath([&](TRPoint p) { return QPointF(ctx.View.ToPixel(p)); });
    QPolygonF pixels;
    for (const QPolygonF& part : path.toSubpathPolygons())
        pixels += part;
    return pixels;
}

bool TBezier::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    const double tolerance = HitTolerancePixels(ctx, LineWidth);
    // The reject radius is the larger of half the hit band and the line-end reach, so arrowheads
    // lying past the nodes are still tested.
    if (FarFromNodes(ctx, pixel, std::max(tolerance / 2, LineEndReachPixels(ctx)))) return false;
    // Line ends are tested before the curve because the flattened polyline does not cover them.
    if (HitLineEnds(ctx, pixel)) return true;
    return PolylineHit(FlattenedPixels(ctx), false, tolerance, QPointF(pixel));
}

void TBezier::Draw(TDrawContext& ctx) const {
    // Without a painter or without a full segment nothing is drawn, not even the selection
    // polygon.
    if (!Visible || UsedNodeCount(Points.size()) < 4 || !ctx.Painter) return;
    PrepareRenderMode(ctx);
    DrawStrokes(ctx, OpenStrokeStyle(*this),
                CurvePath([&](TRPoint p) { return DevicePoint(ctx, p); }));
    DrawLineEnds(ctx);
    if (Selected) {
        ctx.Painter->setPen(DottedSelectionPen(ctx));
        ctx.Painter->setBrush(Qt::NoBrush);
        // The selection shows the control polygon through every node, including the trailing nodes
        // the curve ignores.
        ctx.Painter->drawPolyline(DevicePolygon(ctx, Points));
    }
}

void TBezier::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    if (UsedNodeCount(Points.size()) < 4) return;
    path.addPath(CurvePath([&](TRPoint p) { return ctx.View.ToPixelF(p); }));
}

TRRect TBezier::GetBounds(const TViewContext& ctx) const {
    TRRect r;
    if (UsedNodeCount(Points.size()) < 4) {
        // No curve to measure: the nodes keep the figure findable.
        r = BoundsOfPoints(Points);
    } else {
        // QPainterPath's bounding rectangle follows the curve itself, which is tighter than the
        // rectangle of its control nodes.
        const QRectF curve = CurvePath([](TRPoint p) { return QPointF(p.X, p.Y); }).boundingRect();
        r = {float(curve.left()), float(curve.top()), float(curve.right()), float(curve.bottom())};
    }
    // Geometric bounds leave out the stroke; otherwise half the line width is added on every side
    // and the line-end bounds are united in.
    if (ctx.Switches.GeometricBounds) return r;
    return UniteLineEndBounds(InflateRect(r, LineWidth / 2.0f));
}

void TBezier::ApplyDefaults() {
    const TLinePreset& preset = CurrentPresets().Bezier;
    LineWidth = preset.Breite;
    LineColor = preset.C1;
    LineStyle = uint8_t(preset.Stil);
    TwoColor = preset.Zweifarbig;
    Color2 = preset.C2;
    InnerLine = preset.Inner;
    CrossStrokes = preset.Quer;
    InnerLineColor = preset.InnerColor;
    CrossStrokeColor = preset.QuerColor;
    StartStyle = uint8_t(preset.StartStyle);
    EndStyle = uint8_t(preset.EndStyle);
    ArrowSize = preset.PfeilGroesse;
}

void TBezier::ResetDefaults() {
    ResetFieldDefaults();
    LineWidth = 2;
    LineColor = 0;
    LineStyle = 0;
    StartStyle = lineEndNone;
    EndStyle = lineEndNone;
    ArrowSize = kDefaultArrowSize;
}

bool TBezier::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    if (ctx.Switches.OnlyTextsMoving || Points.empty()) return false;
    std::vector<TRPoint> ends;
    CollectSnapPoints(ends);
    return SnapToNearest(ends, SnapRadius(ctx), point);
}

void TBezier::CollectSnapPoints(std::vector<TRPoint>& points) const {
    if (Points.empty()) return;
    const std::span<const TRPoint> used = EndNodes();
    // The span is empty below four nodes; a single node is then pushed twice.
    if (used.empty()) {
        points.push_back(Points.front());
        points.push_back(Points.back());
    } else {
        points.push_back(used.front());
        points.push_back(used.back());
    }
}

bool TBezier::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    const QPolygonF curve = FlattenedPixels(ctx);
    if (curve.isEmpty()) return false;
    return FrameHitsWithEnds(ctx, curve, NormalizedRect(pixels), enclosedOnly);
}

std::unique_ptr<TElement> TBezier::Clone() const {
    return std::make_unique<TBezier>(*this);
}

} // namespace velto
