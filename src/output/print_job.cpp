/*
 * Prints a list of pages onto a paged device in two passes. The first pass checks every index and
 * every banner overlap before anything is drawn, so a refused page leaves the device untouched.
 * The second pass sets each page's paper as a full-page layout and draws every sheet from
 * PageSheets onto its own device page. Each drawn sheet is recorded in the result. PrintLayoutOf
 * and PaperOf decide the layout and the paper in both passes, so the check and the printing see
 * the same sheets. ParsePageSelection turns typed page numbers into indexes for a request.
 */
#include "output/print_job.h"

#include "document/document.h"
#include "output/page_output.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace velto {
namespace {

// A non-finite value becomes 0, and any other is clamped to ±1e9 before rounding, so the int
// conversion cannot overflow: 1e12 gives 1000000000, NaN gives 0.
int Whole(double v) {
    return std::isfinite(v) ? int(std::nearbyint(std::clamp(v, -1e9, 1e9))) : 0;
}

// The painter's coordinates start at the paper's edge; the margins only say what the printer
// reaches.
QPageLayout FullPage(QPageLayout layout) {
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void DrawSheet(QPainter& painter, TPage& page, const TSheet& sheet,
               const TTextVariableResolver& resolve) {
    TDrawContext ctx;
    // PageSheets builds only scale-and-translate transforms, so the view takes its scale from
    // m11/m22 and its offset from dx/dy, rounded to whole device pixels.
    const QTransform& t = sheet.DrawingToDevice;
    ctx.View.ScaleX = float(t.m11());
    ctx.View.ScaleY = float(t.m22());
    ctx.View.OffsetX = Whole(t.dx());
    ctx.View.OffsetY = Whole(t.dy());
    ctx.Switches.Printing = true;
    ctx.ResolveTextVariables = resolve;
    ctx.Mode = TRenderMode::Antialiased;
    ctx.TextAntiAliasing = false;
    ctx.PageElements = &page.Elements();
    ctx.Painter = &painter;
    // All elements, not just the selected ones, are drawn; marksOff keeps their selection marks
    // from showing on paper.
    const std::vector<TElement*> elements = ElementsToDraw(page, false);
    TSelectionMarksOff marksOff(elements);
    // save/restore keeps this sheet's clip from carrying over to the next sheet drawn with the
    // same painter.
    painter.save();
    painter.setClipRect(sheet.PrintableDevice);
    DrawElements(ctx, elements);
    painter.restore();
}

} // namespace

TPagePrint PrintLayoutOf(const TPage& page, const TPrintRequest& request) {
    // A page-sized print ignores the page's stored settings: portrait, 1:1, all other fields at
    // their defaults.
    if (request.PageSizedPaper) {
        TPagePrint print;
        print.Orientation = TPrintOrientation::Portrait;
        print.OneToOne = true;
        return print;
    }
    return TPagePrint::Read(page.PrintSettings);
}

QPageLayout PaperOf(const TPage& page, const TPrintRequest& request) {
    if (request.PageSizedPaper) {
        // ExactMatch keeps the page's own millimetre size instead of snapping to a nearby standard
        // paper; zero margins make the whole paper printable.
        const QPageSize size(QSizeF(page.PageWidth, page.PageHeight), QPageSize::Millimeter,
                             QString(), QPageSize::ExactMatch);
        return QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter,
                           QMarginsF());
    }
    QPageLayout paper = request.Paper;
    paper.setOrientation(PrintLayoutOf(page, request).LandscapeFor(page) ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    return paper;
}

TPrintResult PrintPages(QPagedPaintDevice& device, TDocument& document,
                        const TPrintRequest& request) {
    TPrintResult result;
    // The horizontal logical dpi serves both axes.
    const double dpi = device.logicalDpiX();
    // Validation pass: the first out-of-range index or overlap that leaves a sheet nothing new is
    // reported in RefusedPage, with Ok still false.
    for (int index : request.Pages) {
        if (index < 0 || index >= document.PageCount()) {
            result.RefusedPage = index;
            return result;
        }
        const TPage& page = document.Page(index);
        const TPaperMetrics paper = TPaperMetrics::FromLayout(PaperOf(page, request), dpi);
        if (!OverlapFits(PrintLayoutOf(page, request), paper)) {
            result.RefusedPage = index;
            return result;
        }
    }
    // With no pages the job succeeds without beginning the painter, so the device is never
    // started.
    if (request.Pages.empty()) {
        result.Ok = true;
        return result;
    }

    QPainter painter;
    bool first = true;
    int done = 0;
    for (int index : request.Pages) {
        TPage& page = document.Page(index);
        // Full-page mode puts the painter's origin at the paper's edge, matching TPaperMetrics,
        // which measures from the top-left edge.
        const QPageLayout layout = FullPage(PaperOf(page, request));
        const TPaperMetrics paper = TPaperMetrics::FromLayout(layout, dpi);
        // Paper size in device pixels: drawing units times pixels per unit, e.g. 2970 units at 600
        // dpi is 2970 × 600 / 254 ≈ 7015.7.
        const QSizeF paperPixels(paper.Width * paper.PixelsPerUnitX(),
                                 paper.Height * paper.PixelsPerUnitY());
        for (const TSheet& sheet : PageSheets(PrintLayoutOf(page, request), paper)) {
            // The layout must be set before begin or newPage so that the coming device page gets
            // this page's paper and orientation.
            device.setPageLayout(layout);
            // The first sheet begins the painter, which opens the first device page; every later
            // sheet asks for a new page, and a refusal ends the painter before returning.
            if (first) {
                if (!painter.begin(&device)) {
                    result.Error = QStringLiteral("the printer could not start");
                    return result;
                }
                first = false;
            } else if (!device.newPage()) {
                painter.end();
                result.Error = QStringLiteral("the printer refused a new sheet");
                return result;
            }
            // A per-page resolver, when given, takes precedence over the shared one.
            DrawSheet(painter, page, sheet,
                      request.ResolverFor ? request.ResolverFor(index)
                                          : request.ResolveTextVariables);
            result.Sheets.push_back({index, sheet, paperPixels, dpi});
        }
        ++done;
        // Progress is reported per page, not per sheet; a false answer ends the painter on what is
        // already printed and leaves Ok false.
        if (request.Progress && !request.Progress(done, int(request.Pages.size()))) {
            painter.end();
            result.Cancelled = true;
            return result;
        }
    }
    // Ok depends on end() as well, since the device may fail only when finishing.
    result.Ok = painter.end();
    if (!result.Ok) result.Error = QStringLiteral("the printer could not finish");
    return result;
}

// Whitespace is removed first, so " 1 - 3 , 5 " reads like "1-3,5". With count 8 this gives 0, 1,
// 2, 4. "3-1", "0", "9" and an empty piece as in "1,,2" all give nothing. Duplicates are kept:
// "1,1" gives 0, 0. The nine-digit cap keeps toInt within int range.
std::optional<std::vector<int>> ParsePageSelection(const QString& text, int count) {
    std::vector<int> pages;
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    if (compact.isEmpty()) return std::nullopt;
    static const QRegularExpression part(QStringLiteral("^(\\d{1,9})(?:-(\\d{1,9}))?$"));
    for (const QString& piece : compact.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = part.match(piece);
        if (!m.hasMatch()) return std::nullopt;
        const int from = m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
        if (from < 1 || to < from || to > count) return std::nullopt;
        for (int page = from; page <= to; ++page)
            pages.push_back(page - 1);
    }
    return pages;
}

} // namespace velto
