#include "model/hatch.h"

#include "model/colour.h"
#include "render/direct_fill.h"
#include "render/direct_hatch.h"
#include "render/direct_target.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velto {

namespace {

constexpr double kDiagonalFactor = 1.414213;
// A pitch that small would draw millions of lines on a damaged or huge figure.
constexpr int kMaxHatchLines = 100000;

bool IsDiagonal(int style) {
    return style == fillDiagonalDown || style == fillDiagonalUp || style == fillDiagonalCross;
}

void AddHorizontal(std::vector<QLineF>& lines, const QRectF& b, double pitch, double extent) {
    for (double offset = pitch; offset < extent; offset += pitch)
        lines.emplace_back(b.left(), b.top() + offset, b.right(), b.top() + offset);
}

void AddVertical(std::vector<QLineF>& lines, const QRectF& b, double pitch, double extent) {
    for (double offset = pitch; offset < extent; offset += pitch)
        lines.emplace_back(b.left() + offset, b.top(), b.left() + offset, b.bottom());
}

// "/": from a point on the top edge (or its extension) down to the left.
void AddDiagonalUp(std::vector<QLineF>& lines, const QRectF& b, double pitch) {
    const double extent = b.width() + b.height();
    for (double offset = pitch; offset < extent; offset += pitch)
        lines.emplace_back(b.left() + offset, b.top(), b.left() + offset - b.height(), b.bottom());
}

// "\": from a point on the top edge (or its extension) down to the right.
void AddDiagonalDown(std::vector<QLineF>& lines, const QRectF& b, double pitch) {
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
    const double units = double(fill.HatchWidth) + std::max(fill.HatchDistance, 10);
    double pitch = std::max(units * scale, 2.0);
    if (!std::isfinite(pitch)) pitch = 2.0;
    return IsDiagonal(fill.FillStyle) ? pitch * kDiagonalFactor : pitch;
}

double HatchPenWidthPixels(const TFillSpec& fill, double scale) {
    const double width = fill.HatchWidth * scale;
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
    if (!(pitch > 0) || !bounds.isValid()) return lines;
    const double largest = std::max(bounds.width(), bounds.height());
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
    default:
        break;
    }
    return lines;
}

void DrawFill(TDrawContext& ctx, const TFillSpec& fill, const QPainterPath& deviceOutline) {
    if (!ctx.Painter || deviceOutline.isEmpty()) return;
    QPainter& painter = *ctx.Painter;
    // Opaque colours on a plain image painter are written straight into its pixels.
    TDirectTarget target;
    const bool direct = DirectTargetOf(painter, target);
    if (fill.FillStyle == fillSolid) {
        const QColor colour = ToQColor(fill.FillColor);
        if (direct && FillPathDirect(target, deviceOutline, colour.rgb())) return;
        painter.fillPath(deviceOutline, colour);
        return;
    }
    const double scale = ctx.View.MeanScale();
    const std::vector<QLineF> lines = ClipLinesToOutline(
        HatchLines(fill.FillStyle, deviceOutline.boundingRect(), HatchPitchPixels(fill, scale)),
        deviceOutline.toSubpathPolygons());
    if (lines.empty()) return;
    double width = HatchPenWidthPixels(fill, scale);
    if (ctx.Mode == TRenderMode::Aliased) width = std::max(std::nearbyint(width), 1.0);
    const QColor colour = ToQColor(HatchColour(fill, ctx.SelectionColours));
    if (direct && CanDrawHatchLinesDirect(target, lines)) {
        DrawHatchLinesDirect(target, lines, width, colour.rgb());
        return;
    }
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(lines.data(), int(lines.size()));
    painter.restore();
}

} // namespace velto
