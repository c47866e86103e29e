/*
 * Turns an element's fill settings into pixels. Solid fills paint the outline itself, and hatch
 * styles become parallel lines laid over the outline's bounding box and then clipped to its
 * polygons. Pitch and pen width are drawing units times the view's mean scale. The clipped lines
 * are written straight into image pixels when the direct target accepts them; otherwise they are
 * stroked with a flat-cap pen. A selected element's hatch takes one of three selection colours,
 * chosen by the brightness of the fill colour.
 */
#include "model/hatch.h"

#include "base/colour.h"
#include "raster/direct_fill.h"
#include "raster/direct_hatch.h"
#include "raster/direct_stroke.h"
#include "raster/direct_target.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velto {

namespace {

// Diagonal lines run at 45 degrees and are stepped along the top edge, so their perpendicular gap
// is the step divided by this factor; multiplying the pitch by it keeps diagonal lines as far
// apart as straight ones.
constexpr double kDiagonalFactor = 1.414213;
// A pitch that small would draw millions of lines on a damaged or huge figure.
constexpr int kMaxHatchLines = 100000;

bool IsDiagonal(int style) {
    return style == fillDiagonalDown || style == fillDiagonalUp || style == fillDiagonalCross;
}

void AddHorizontal(std::vector<QLineF>& lines, const QRectF& b, double pitch, double extent) {
    // Lines start one pitch in and stop before extent, so none lies on the box's own edge; for
    // example, height 25 and pitch 10 give lines at 10 and 20.
    for (double offset = pitch; offset < extent; offset += pitch)
        lines.emplace_back(b.left(), b.top() + offset, b.right(), b.top() + offset);
}

void AddVertical(std::vector<QLineF>& lines, const QRectF& b, double pitch, double extent) {
    for (double offset = pitch; offset < extent; offset += pitch)
        lines.emplace_back(b.left() + offset, b.top(), b.left() + offset, b.bottom());
}

// "/": from a point on the top edge (or its extension) down to the left.
void AddDiagonalUp(std::vector<QLineF>& lines, const QRectF& b, double pitch) {
    // Offsets run over width plus height so that lines starting on the top edge's extension to the
    // right still cross the lower-left part; for example, width 30, height 20 and pitch 10 give
    // offsets 10 to 40.
    const double extent = b.width() + b.height();
    for (double offset = pitch; offset < extent; offset += pitch)
        lines.emplace_back(b.left() + offset, b.top(), b.left() + offset - b.height(), b.bottom());
}

// "\": from a point on the top edge (or its extension) down to the right.
void AddDiagonalDown(std::vector<QLineF>& lines, const QRectF& b, double pitch) {
    // This mirrors AddDiagonalUp, with offsets measured leftward from the right edge, so the lines
    // reach the lower-right corner.
    const double extent = b.width() + b.height();
    for (double offset = pitch; offset < extent; offset += pitch)
        lines.emplace_back(b.right() - offset, b.top(), b.right() - offset + b.height(),
                           b.bottom());
}

} // namespace

TFillSpec FillSpecOf(const TElement& e) {
    return {e.FillStyle, e.FillColor, e.HatchWidth, e.HatchDistance, e.Selected};
}

double HatchPitchPixels(const TFillSpec& fill, double scale) {
    // The hatch distance counts as at least 10 units, so a zero distance still leaves gaps; for
    // example, width 2, distance 5 and scale 0.5 give (2 + 10) × 0.5 = 6 px, or about 8.49 px for
    // a diagonal style.
    const double units = double(fill.HatchWidth) + std::max(fill.HatchDistance, 10);
    // A floor of 2 px stops lines from merging when zoomed far out; a NaN product passes through
    // std::max and is then caught by the finiteness test.
    double pitch = std::max(units * scale, 2.0);
    if (!std::isfinite(pitch)) pitch = 2.0;
    return IsDiagonal(fill.FillStyle) ? pitch * kDiagonalFactor : pitch;
}

double HatchPenWidthPixels(const TFillSpec& fill, double scale) {
    const double width = fill.HatchWidth * scale;
    // Pens thinner than a pixel are widened to one so hatches do not vanish when zoomed out;
    // non-finite widths also become 1.
    return std::isfinite(width) ? std::max(width, 1.0) : 1.0;
}

TColor HatchColour(const TFillSpec& fill, const TSelectionColours& sel) {
    if (!fill.Selected) return fill.FillColor;
    const int brightness = ColourBrightness(fill.FillColor);
    if (brightness < 60) return sel.Colour1;
    if (brightness > 705) return sel.Colour3;
    return sel.Colour2;
}

std::vector<QLineF> HatchLines(int fillStyle, const QRectF& bounds, double pitch) {
    std::vector<QLineF> lines;
    // The negated comparison also rejects a NaN pitch; a box with zero or negative width or height
    // gives no lines.
    if (!(pitch > 0) || !bounds.isValid()) return lines;
    const double largest = std::max(bounds.width(), bounds.height());
    // This caps the work before any line is made; for example, a box 1,000,000 px wide at pitch 2
    // is refused.
    if ((bounds.width() + bounds.height()) / pitch > kMaxHatchLines) return lines;
    switch (fillStyle) {
    case fillHorizontal:
        AddHorizontal(lines, bounds, pitch, bounds.height());
        break;
    case fillVertical:
        AddVertical(lines, bounds, pitch, bounds.width());
        break;
    case fillDiagonalDown:
        AddDiagonalDown(lines, bounds, pitch);
        break;
    case fillDiagonalUp:
        AddDiagonalUp(lines, bounds, pitch);
        break;
    case fillCross:
        AddHorizontal(lines, bounds, pitch, largest);
        AddVertical(lines, bounds, pitch, largest);
        break;
    case fillDiagonalCross:
        AddDiagonalDown(lines, bounds, pitch);
        AddDiagonalUp(lines, bounds, pitch);
        break;
    // Any other style, solid included, yields an empty list.
    default:
        break;
    }
    return lines;
}

namespace {

// The hatch of an outline given as closed polygons (device pixels) with their bounds.
void DrawHatch(TDrawContext& ctx, const TFillSpec& fill, const QRectF& bounds,
               const QList<QPolygonF>& polygons) {
    QPainter& painter = *ctx.Painter;
    const double scale = ctx.View.MeanScale();
    // Lines cover the whole bounding box, and only their parts inside the polygons are kept, so
    // concave outlines hatch correctly.
    const std::vector<QLineF> lines = ClipLinesToOutline(
        HatchLines(fill.FillStyle, bounds, HatchPitchPixels(fill, scale)), polygons);
    if (lines.empty()) return;
    double width = HatchPenWidthPixels(fill, scale);
    // Aliased output rounds the width to whole pixels, never below one; for example, 2.4 becomes
    // 2.
    if (ctx.Mode == TRenderMode::Aliased) width = std::max(std::nearbyint(width), 1.0);
    const QColor colour = ToQColor(HatchColour(fill, ctx.SelectionColours));
    TDirectTarget target;
    // The direct writer is used only when the painter offers a target and that target accepts
    // these lines; otherwise the painter strokes them, and flat caps keep line ends from poking
    // past the clipped edge.
    if (DirectTargetOf(painter, target) && CanDrawHatchLinesDirect(target, lines)) {
        DrawHatchLinesDirect(target, lines, width, colour.rgb());
        return;
    }
    // Saving and restoring leaves the caller's pen as it was.
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(lines.data(), int(lines.size()));
    painter.restore();
}

} // namespace

void DrawFill(TDrawContext& ctx, const TFillSpec& fill, const QPainterPath& deviceOutline) {
    if (!ctx.Painter || deviceOutline.isEmpty()) return;
    if (fill.FillStyle == fillSolid) {
        // Opaque colours on a plain image painter are written straight into its pixels.
        QPainter& painter = *ctx.Painter;
        TDirectTarget target;
        const QColor colour = ToQColor(fill.FillColor);
        // If direct filling is refused, the painter fills the same path instead.
        if (DirectTargetOf(painter, target) && FillPathDirect(target, deviceOutline, colour.rgb()))
            return;
        painter.fillPath(deviceOutline, colour);
        return;
    }
    // Hatches need only the path's bounds and its subpath polygons.
    DrawHatch(ctx, fill, deviceOutline.boundingRect(), deviceOutline.toSubpathPolygons());
}

void DrawFill(TDrawContext& ctx, const TFillSpec& fill, const QPolygonF& deviceOutline) {
    // The polygon is the path's only subpath, and its bounds are the path's: hatches need
    // neither the path nor its polygons made anew. Solid fills, and points the path would
    // leave out, take the path.
    const bool finite = std::all_of(deviceOutline.begin(), deviceOutline.end(), [](QPointF p) {
        return std::isfinite(p.x()) && std::isfinite(p.y());
    });
    if (fill.FillStyle == fillSolid || deviceOutline.size() < 2 || !finite) {
        DrawFill(ctx, fill, PolylinePath(deviceOutline, true));
        return;
    }
    // The path overload tests the painter itself; this route must test it before DrawHatch
    // dereferences it.
    if (!ctx.Painter) return;
    DrawHatch(ctx, fill, deviceOutline.boundingRect(), {deviceOutline});
}

} // namespace velto
