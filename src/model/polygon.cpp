/*
 * Implements the closed polygon. Its outline is the node list plus an implied edge from the last
 * node back to the first, and every pixel test builds that outline with PixelPolyline and passes
 * closed = true. NoLine and NoFill switch the outline and the interior off independently, and the
 * hit, frame and bounds tests follow the same switches. Defaults come from the area presets, while
 * ResetDefaults sets fixed values instead.
 */
#include "model/polygon.h"

#include "base/presets.h"
#include "model/hatch.h"
#include "model/hit_test.h"
#include "model/stroke.h"
#include "raster/direct_stroke.h"
#include "model/view_context.h"

#include <algorithm>

namespace velto {

TPolygon::TPolygon() {
    // Init runs first, so the presets applied by ApplyDefaults win over the base defaults.
    Init();
    Kind = kindPolygon;
    ApplyDefaults();
}

bool TPolygon::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    const double tolerance = HitTolerancePixels(ctx, LineWidth);
    // The quick reject uses half the tolerance, the reach of the hit band on either side of the
    // outline. It skips building the pixel polygon for far pixels.
    if (FarFromNodes(ctx, pixel, tolerance / 2)) return false;
    const QPolygonF pixels = PixelPolyline(ctx, Points);
    const QPointF p(pixel);
    // The outline band is tested first. A pixel inside the polygon hits only when the polygon is
    // filled, so an unfilled polygon is hit on its outline alone.
    if (!NoLine && PolylineHit(pixels, true, tolerance, p)) return true;
    return !NoFill && PointInPolygon(pixels, p);
}

void TPolygon::Draw(TDrawContext& ctx) const {
    // Fewer than two nodes give nothing to draw.
    if (!Visible || Points.size() < 2 || !ctx.Painter) return;
    PrepareRenderMode(ctx);
    const QPolygonF outline = DevicePolygon(ctx, Points);
    // Fill is drawn before the strokes, so the outline lies on top.
    if (!NoFill) DrawFill(ctx, FillSpecOf(*this), outline);
    DrawStrokes(ctx, ClosedStrokeStyle(*this), TDevicePolyline{outline, true});
}

void TPolygon::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    if (Points.size() < 2) return;
    path.moveTo(ctx.View.ToPixelF(Points[0]));
    for (size_t i = 1; i < Points.size(); ++i)
        path.lineTo(ctx.View.ToPixelF(Points[i]));
    path.closeSubpath();
}

TRRect TPolygon::GetBounds(const TViewContext& ctx) const {
    const TRRect nodes = BoundsOfPoints(Points);
    // Without a line, or when geometric bounds are asked for, the box of the nodes is the result.
    // Otherwise it grows by half the line width, at least 1: width 5 adds 2.5 on each side, and
    // width 1 adds 1.
    if (NoLine || ctx.Switches.GeometricBounds) return nodes;
    return InflateRect(nodes, std::max(LineWidth / 2.0f, 1.0f));
}

void TPolygon::ApplyDefaults() {
    const TAreaPreset& preset = CurrentPresets().Area;
    LineWidth = preset.Breite;
    LineColor = preset.LC;
    ClosedLineStyle = preset.Stil;
    TwoColor = preset.Zweifarbig;
    Color2 = preset.PenColor2;
    InnerLine = preset.Inner;
    CrossStrokes = preset.Quer;
    InnerLineColor = preset.InnerColor;
    CrossStrokeColor = preset.QuerColor;
    FillColor = preset.FC;
    FillStyle = uint8_t(preset.Penstyle);
    NoLine = preset.NoLine;
    NoFill = preset.NoFill;
    HatchWidth = preset.FillWidth;
    HatchDistance = preset.FillDistance;
}

void TPolygon::ResetDefaults() {
    ResetFieldDefaults();
    LineWidth = 2;
    LineColor = 0;
    LineStyle = 0;
    FillColor = kWhite;
    FillStyle = 0;
    NoLine = false;
    NoFill = true;
}

bool TPolygon::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    // In end-points-only mode a closed polygon has no end points, so it offers none.
    if (ctx.Switches.OnlyTextsMoving || ctx.Switches.EndPointsOnly) return false;
    return SnapToNearest(Points, SnapRadius(ctx), point);
}

void TPolygon::CollectSnapPoints(std::vector<TRPoint>& points) const {
    // Every node is offered, without the switches SnapToElement checks.
    points.insert(points.end(), Points.begin(), Points.end());
}

int TPolygon::SegmentAt(const TViewContext& ctx, QPoint pixel) const {
    // Fewer than three nodes return -1, meaning no segment was picked.
    if (Points.size() < 3) return -1;
    return SegmentIndexAt(PixelPolyline(ctx, Points), true, HitTolerancePixels(ctx, LineWidth),
                          QPointF(pixel));
}

bool TPolygon::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    // A polygon with neither line nor fill cannot be hit by a frame.
    if (Points.empty() || (NoLine && NoFill)) return false;
    const QPolygonF outline = PixelPolyline(ctx, Points);
    const QRect frame = NormalizedRect(pixels);
    // Without a line only the area counts. With one, the closed outline band is tested at the
    // line's tolerance.
    if (NoLine) return FrameHitsPolygon(outline, frame, enclosedOnly);
    return FrameHitsPolyline(outline, true, HitTolerancePixels(ctx, LineWidth), frame,
                             enclosedOnly);
}

std::unique_ptr<TElement> TPolygon::Clone() const {
    return std::make_unique<TPolygon>(*this);
}

} // namespace velto
