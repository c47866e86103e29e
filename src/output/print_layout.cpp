/*
 * Places a page on paper in drawing units (0.1 mm) and converts to device pixels only in
 * PageSheets. DrawingOrigin and BannerStep are the building blocks: the first sheet shows the
 * drawing at the origin, and each further column or row shifts it by one step. Coverage is the
 * area all sheets print together. PageCutOff, CentreOnPaper and FitToPaper compare the page,
 * scaled by Factor, with that coverage. The offsets in TPagePrint are millimetres, hence the
 * factors of 10, and the functions that change them call Clamp before returning.
 */
#include "output/print_layout.h"

#include "model/view_context.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

// Rounding of coordinates must not count a page as cut off.
constexpr double kCutOffTolerance = 0.5;

// PageWidth is in millimetres; ×10 gives drawing units.
double PageWidthUnits(const TPage& page) {
    return page.PageWidth * 10.0;
}

double PageHeightUnits(const TPage& page) {
    return page.PageHeight * 10.0;
}

// The part of the paper the sheets of the page print, in the first sheet's coordinates.
QRectF Coverage(const TPagePrint& print, const TPaperMetrics& paper) {
    // The first sheet's printable area, widened by one step per extra column or row. For example,
    // a printable width of 2770 with a 10 mm overlap gives a step of 2670; three columns then
    // cover 2770 + 2 × 2670 = 8110.
    const QPointF step = BannerStep(print, paper);
    return QRectF(paper.Printable.left(), paper.Printable.top(),
                  paper.Printable.width() + (print.BannerColumns - 1) * step.x(),
                  paper.Printable.height() + (print.BannerRows - 1) * step.y());
}

} // namespace

TPaperMetrics TPaperMetrics::FromLayout(const QPageLayout& layout, double dpi) {
    TPaperMetrics m;
    // fullRect already has the orientation applied. For A4 portrait with 5 mm margins this gives
    // Width 2100, Printable left 50 and Printable width 2000.
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    m.Width = full.width() * 10;
    m.Height = full.height() * 10;
    m.Printable = QRectF(margins.left() * 10, margins.top() * 10,
                         (full.width() - margins.left() - margins.right()) * 10,
                         (full.height() - margins.top() - margins.bottom()) * 10);
    m.DpiX = m.DpiY = dpi;
    return m;
}

QPointF DrawingOrigin(const TPagePrint& print, const TPaperMetrics& paper) {
    // A positive offset moves the drawing left or up: with printable left 50 and OffsetX 3 mm, the
    // origin is at x 20.
    return {paper.Printable.left() - print.OffsetX * 10, paper.Printable.top() - print.OffsetY * 10};
}

QPointF BannerStep(const TPagePrint& print, const TPaperMetrics& paper) {
    // The step is zero or negative when the overlap reaches the printable size; OverlapFits
    // rejects this whenever more than one sheet is needed on that axis.
    return {paper.Printable.width() - print.Overlap * 10.0,
            paper.Printable.height() - print.Overlap * 10.0};
}

bool OverlapFits(const TPagePrint& print, const TPaperMetrics& paper) {
    const QPointF step = BannerStep(print, paper);
    // A single column or row never steps, so its overlap does not matter.
    return (print.BannerColumns <= 1 || step.x() > 0) && (print.BannerRows <= 1 || step.y() > 0);
}

std::vector<TSheet> PageSheets(const TPagePrint& print, const TPaperMetrics& paper) {
    const QPointF origin = DrawingOrigin(print, paper);
    const QPointF step = BannerStep(print, paper);
    const double f = print.Factor();
    const double kx = paper.PixelsPerUnitX();
    const double ky = paper.PixelsPerUnitY();
    // The printable rectangle is the same on every sheet, since each sheet is the same paper.
    const QRectF printable(paper.Printable.left() * kx, paper.Printable.top() * ky,
                           paper.Printable.width() * kx, paper.Printable.height() * ky);
    std::vector<TSheet> sheets;
    for (int row = 0; row < print.BannerRows; ++row)
        for (int column = 0; column < print.BannerColumns; ++column) {
            TSheet sheet;
            sheet.Column = column;
            sheet.Row = row;
            // Later columns and rows shift the drawing left and up by whole steps, so that the
            // next part of it lands on the sheet. The translation is in paper units and is not
            // scaled by f. For example, at 600 dpi (kx ≈ 2.362) with origin x 50, column 0 has dx
            // ≈ 118 px, and column 1 with step 2670 has x = −2620, dx ≈ −6188 px.
            const double x = origin.x() - column * step.x();
            const double y = origin.y() - row * step.y();
            sheet.DrawingToDevice = QTransform(f * kx, 0, 0, f * ky, x * kx, y * ky);
            sheet.PrintableDevice = printable;
            sheets.push_back(sheet);
        }
    return sheets;
}

bool PageCutOff(const TPage& page, const TPagePrint& print, const TPaperMetrics& paper) {
    const QPointF origin = DrawingOrigin(print, paper);
    const double f = print.Factor();
    const QRectF printed(origin.x(), origin.y(), PageWidthUnits(page) * f,
                         PageHeightUnits(page) * f);
    // The coverage grows by half a unit on each side, so a page that ends exactly at the printable
    // edge after rounding still counts as inside.
    const QRectF covered = Coverage(print, paper)
                               .adjusted(-kCutOffTolerance, -kCutOffTolerance, kCutOffTolerance,
                                         kCutOffTolerance);
    return !covered.contains(printed);
}

TPagePrint CentreOnPaper(const TPage& page, TPagePrint print, const TPaperMetrics& paper) {
    const QRectF covered = Coverage(print, paper);
    const double f = print.Factor();
    // The scaled page's top-left is placed in the middle of the coverage, and the offset is solved
    // from DrawingOrigin = printable − offset. For example, coverage 50 to 2050 and a page 1800
    // wide at f = 1 give left 150, so OffsetX = (50 − 150) / 10 = −10 mm.
    const double left = covered.left() + (covered.width() - PageWidthUnits(page) * f) / 2;
    const double top = covered.top() + (covered.height() - PageHeightUnits(page) * f) / 2;
    print.OffsetX = (paper.Printable.left() - left) / 10;
    print.OffsetY = (paper.Printable.top() - top) / 10;
    print.Clamp();
    return print;
}

TPagePrint FitToPaper(const TPage& page, TPagePrint print, const TPaperMetrics& paper) {
    const QRectF covered = Coverage(print, paper);
    // A page size of at least 1 unit avoids division by zero; the smaller ratio makes both axes
    // fit.
    const double fx = covered.width() / std::max(PageWidthUnits(page), 1.0);
    const double fy = covered.height() / std::max(PageHeightUnits(page), 1.0);
    const double f = std::min(fx, fy);
    print.OneToOne = false;
    // The scale is floored to whole percent; the 1e-9 keeps a ratio such as 0.67 computed as
    // 0.669999… from dropping to 66. For example, coverage 2000 × 2870 and a page 2970 × 2100 give
    // fx ≈ 0.673, so Scale is 67. A non-finite ratio falls back to 100.
    print.Scale = std::isfinite(f) ? int(std::floor(f * 100 + 1e-9)) : 100;
    print.Clamp();
    return CentreOnPaper(page, print, paper);
}

QPointF SheetEdge(const TPage& page, const TPagePrint& print) {
    // A page without elements gives (0, 0).
    if (page.Elements().empty()) return {};
    TViewContext ctx;
    ctx.Switches.GeometricBounds = true;
    // The union starts from the first element's bounds rather than an empty rectangle, so it never
    // includes the point (0, 0) by accident.
    TRRect bounds = NormalizedRect(page.Elements().front()->GetBounds(ctx));
    for (const TElementPtr& e : page.Elements())
        bounds = UniteRects(bounds, NormalizedRect(e->GetBounds(ctx)));
    const double f = print.Factor();
    // The elements' scaled top-left, negated, in millimetres: elements starting at (200, 100)
    // units give (−20, −10) at f = 1.
    return {-bounds.Left * f / 10, -bounds.Top * f / 10};
}

TPagePrint ResetOffset(const TPage& page, TPagePrint print, const TPaperMetrics& paper,
                       TOffsetReset reset) {
    const QPointF edge = SheetEdge(page, print);
    const QPointF printable(paper.Printable.left() / 10, paper.Printable.top() / 10);
    QPointF offset;
    switch (reset) {
    // Since origin = printable − offset, each case sets offset = printable − target. For the drawn
    // sheet at the paper's edge the target is edge; for the drawn sheet at the printable edge it
    // is printable + edge.
    case TOffsetReset::SheetAtPaperEdge: offset = printable - edge; break;
    case TOffsetReset::SheetAtPrintable: offset = -edge; break;
    case TOffsetReset::PrintoutAtPrintable: offset = {}; break;
    case TOffsetReset::PrintoutAtPaperEdge: offset = printable; break;
    }
    print.OffsetX = offset.x();
    print.OffsetY = offset.y();
    print.Clamp();
    return print;
}

TPagePrint ResetPrintSettings(const TPaperMetrics& paper) {
    TPagePrint print;
    // An offset equal to the printable top-left in millimetres puts DrawingOrigin at (0, 0), the
    // paper's edge.
    print.OffsetX = paper.Printable.left() / 10;
    print.OffsetY = paper.Printable.top() / 10;
    return print;
}

} // namespace velto
