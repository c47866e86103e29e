/*
 * Implements the open polyline: nodes joined in order with no closing edge, plus the optional line
 * ends from TOpenFigure. Every pixel test passes closed = false to the shared hit helpers and
 * takes the line ends into account. HitPoint widens its quick reject by the line-end reach,
 * GetBounds unites their bounds, and HitRect goes through FrameHitsWithEnds. Defaults come from
 * either the line or the freehand preset set, copied by one helper.
 */
#include "model/polyline.h"

#include "base/presets.h"
#include "model/hit_test.h"
#include "model/stroke.h"
#include "model/view_context.h"

#include <algorithm>

namespace velto {

namespace {

// Copies every styling field, line ends and arrow size included, so lines made from the two preset
// sets differ only in the values.
void ApplyLinePreset(TPolyLine& line, const TLinePreset& preset) {
    line.LineWidth = preset.Breite;
    line.LineColor = preset.C1;
    line.LineStyle = uint8_t(preset.Stil);
    line.TwoColor = preset.Zweifarbig;
    line.Color2 = preset.C2;
    line.InnerLine = preset.Inner;
    line.CrossStrokes = preset.Quer;
    line.InnerLineColor = preset.InnerColor;
    line.CrossStrokeColor = preset.QuerColor;
    line.StartStyle = uint8_t(preset.StartStyle);
    line.EndStyle = uint8_t(preset.EndStyle);
    line.ArrowSize = preset.PfeilGroesse;
}

} // namespace

TPolyLine::TPolyLine() {
    Init();
    Kind = kindPolyLine;
    ApplyDefaults();
}

bool TPolyLine::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    const double tolerance = HitTolerancePixels(ctx, LineWidth);
    // The quick reject must cover whichever reaches further, the hit band or the line ends. For
    // example, tolerance 6 and reach 12 give margin 12, so pixels more than 13 pixels outside the
    // node box are rejected.
    if (FarFromNodes(ctx, pixel, std::max(tolerance / 2, LineEndReachPixels(ctx)))) return false;
    // A hit on a line end counts even where the end lies off the polyline band.
    if (HitLineEnds(ctx, pixel)) return true;
    return PolylineHit(PixelPolyline(ctx, Points), false, tolerance, QPointF(pixel));
}

void TPolyLine::Draw(TDrawContext& ctx) const {
    if (!Visible || Points.size() < 2 || !ctx.Painter) return;
    PrepareRenderMode(ctx);
    DrawStrokes(ctx, OpenStrokeStyle(*this), TDevicePolyline{DevicePolygon(ctx, Points), false});
    // Line ends are drawn after the strokes, so they lie on top of the line.
    DrawLineEnds(ctx);
}

void TPolyLine::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    // Unlike the polygon, the subpath is left open.
    if (Points.size() < 2) return;
    path.moveTo(ctx.View.ToPixelF(Points[0]));
    for (size_t i = 1; i < Points.size(); ++i)
        path.lineTo(ctx.View.ToPixelF(Points[i]));
}

TRRect TPolyLine::GetBounds(const TViewContext& ctx) const {
    const TRRect nodes = BoundsOfPoints(Points);
    // Geometric bounds leave out both the line width and the line ends.
    if (ctx.Switches.GeometricBounds) return nodes;
    return UniteLineEndBounds(InflateRect(nodes, std::max(LineWidth / 2.0f, 1.0f)));
}

void TPolyLine::ApplyDefaults() {
    ApplyLinePreset(*this, CurrentPresets().Line);
}

void TPolyLine::ApplyFreehandDefaults() {
    ApplyLinePreset(*this, CurrentPresets().Freehand);
}

void TPolyLine::ResetDefaults() {
    ResetFieldDefaults();
    LineWidth = 2;
    LineColor = 0;
    LineStyle = 0;
    StartStyle = lineEndNone;
    EndStyle = lineEndNone;
    ArrowSize = kDefaultArrowSize;
}

bool TPolyLine::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    // An empty line cannot snap; this check also guards front and back below.
    if (ctx.Switches.OnlyTextsMoving || Points.empty()) return false;
    // End-points-only mode offers only the first and last node; with a single node both are the
    // same point.
    if (ctx.Switches.EndPointsOnly)
        return SnapToNearest({Points.front(), Points.back()}, SnapRadius(ctx), point);
    return SnapToNearest(Points, SnapRadius(ctx), point);
}

void TPolyLine::CollectSnapPoints(std::vector<TRPoint>& points) const {
    points.insert(points.end(), Points.begin(), Points.end());
}

// A line of two nodes has no segment to pick: the editor then moves the whole line.
int TPolyLine::SegmentAt(const TViewContext& ctx, QPoint pixel) const {
    if (Points.size() < 3) return -1;
    return SegmentIndexAt(PixelPolyline(ctx, Points), false, HitTolerancePixels(ctx, LineWidth),
                          QPointF(pixel));
}

bool TPolyLine::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    // An empty line yields false before any pixel polyline is built.
    if (Points.empty()) return false;
    return FrameHitsWithEnds(ctx, PixelPolyline(ctx, Points), NormalizedRect(pixels), enclosedOnly);
}

std::unique_ptr<TElement> TPolyLine::Clone() const {
    return std::make_unique<TPolyLine>(*this);
}

} // namespace velto
