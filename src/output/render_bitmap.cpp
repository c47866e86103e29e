/*
 * Renders a page, or its selected elements, into a QImage. Export areas are kept in drawing units
 * and millimetres; ExportScale and ExportPixelSize turn them into pixels at a given dpi.
 * RenderBitmap draws through a view context whose offset puts the area's origin at pixel (0, 0).
 * Black-and-white pictures are drawn on white and then reduced to 1 bit.
 */
#include "output/render_bitmap.h"

#include "document/page.h"
#include "output/page_output.h"
#include "render/band_painter.h"

#include <QPainter>
#include <cmath>

namespace velto {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr float kElementsMargin = 40; // drawing units (4 mm) on every side

// Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) {
    return int(std::nearbyint(v));
}

TViewContext ExportContext(int dpi) {
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = float(ExportScale(dpi));
    ctx.View.OffsetX = ctx.View.OffsetY = 0;
    ctx.Switches.Printing = true;
    return ctx;
}

} // namespace

TExportArea PageExportArea(const TPage& page) {
    return {TRPoint{0, 0}, double(page.PageWidth), double(page.PageHeight)};
}

std::optional<TExportArea> ElementsExportArea(const TPage& page, bool selectionOnly) {
    const std::vector<TElement*> elements = ElementsToDraw(page, selectionOnly);
    if (elements.empty()) return std::nullopt;
    // Bounds are measured at a fixed 150 dpi context, whatever dpi the picture is later made at.
    const TViewContext ctx = ExportContext(150);
    TRRect bounds = NormalizedRect(elements.front()->GetBounds(ctx));
    for (const TElement* e : elements)
        bounds = UniteRects(bounds, NormalizedRect(e->GetBounds(ctx)));
    TExportArea area;
    // The 40-unit margin moves the origin 40 units up and left and adds 8 mm (2 × 4 mm) to each
    // size: x bounds from 100 to 600 give origin 60 and width 58 mm.
    area.Origin = {bounds.Left - kElementsMargin, bounds.Top - kElementsMargin};
    area.WidthMm = (double(bounds.Right) - bounds.Left) / 10.0 + 8;
    area.HeightMm = (double(bounds.Bottom) - bounds.Top) / 10.0 + 8;
    return area;
}

double ExportScale(int dpi) {
    // For 150 dpi, 150 × 100 / 25.4 = 590.55 rounds to 591, giving 0.591; for 300 dpi, 1181.1
    // gives 1.181.
    return RoundEven(dpi * 100.0 / kMmPerInch) / 1000.0;
}

QSize ExportPixelSize(const TExportArea& area, int dpi) {
    const double w = dpi * area.WidthMm / kMmPerInch;
    const double h = dpi * area.HeightMm / kMmPerInch;
    // Values beyond any picture are reported as too large rather than wrapped.
    if (!std::isfinite(w) || !std::isfinite(h) || w > 1e9 || h > 1e9) return {-1, -1};
    // For 150 dpi and 210 mm: 150 × 210 / 25.4 ≈ 1240.2, giving 1240 pixels.
    return {RoundEven(w), RoundEven(h)};
}

QImage RenderBitmap(TPage& page, const TBitmapRequest& request) {
    const QSize size = request.Size;
    // The product is taken in 64 bits, so large sizes cannot overflow int before the 2^28 limit is
    // checked.
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMaxExportPixels) return {};
    QImage image(size, QImage::Format_RGB32);
    // The allocation of a large image can still fail; a null image is returned then.
    if (image.isNull()) return {};
    const QColor background = ToQColor(request.BlackAndWhite ? kWhite : request.Background);

    TDrawContext ctx;
    // The assignment copies only the TViewContext part; the drawing-only fields are set below.
    static_cast<TViewContext&>(ctx) = ExportContext(request.Dpi);
    // The area origin goes into the view offset instead of moving every element there and
    // back, which would round the coordinates of the elements.
    ctx.View.OffsetX = RoundEven(-double(request.AreaOrigin.X) * ctx.View.ScaleX);
    ctx.View.OffsetY = RoundEven(-double(request.AreaOrigin.Y) * ctx.View.ScaleY);
    ctx.ResolveTextVariables = request.ResolveTextVariables;
    ctx.Mode = TRenderMode::Aliased;
    ctx.TextAntiAliasing = false;
    ctx.PageElements = &page.Elements();

    const std::vector<TElement*> elements = ElementsToDraw(page, request.SelectionOnly);
    {
        TSelectionMarksOff marksOff(elements);
        QPainter painter(&image);
        ctx.Painter = &painter;
        // Large pictures are cleared and painted in bands on all cores; the pixels are the same.
        PaintElementsInBands(ctx, {elements.begin(), elements.end()}, 0, background);
    }
    // 150 dpi gives 150 / 0.0254 ≈ 5905.5, rounded to 5906 dots per metre.
    const int dotsPerMetre = RoundEven(request.Dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    if (!request.BlackAndWhite) return image;
    // With MonoOnly and ThresholdDither each pixel goes to black or white by a threshold, without
    // dithering; the resolution is then set on the converted image as well.
    QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    mono.setDotsPerMeterX(dotsPerMetre);
    mono.setDotsPerMeterY(dotsPerMetre);
    return mono;
}

} // namespace velto
