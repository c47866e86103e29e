/*
 * Paints the sheets a page prints on and turns mouse drags into offset changes. On each paint the
 * widget asks the preview for the shown page, its layout and its paper. It fits all sheets into
 * the widget, draws the page's elements on every sheet clipped to the printable area, and
 * remembers the scale. Dragging converts the movement with that stored scale and hands it to
 * TDruckVorschau::MoveOffset, which stores the new offset and refreshes the view.
 */
#include "app/print_sheet_view.h"

#include "app/print_preview.h"
#include "document/document.h"
#include "output/page_output.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace velto {
namespace {

constexpr int kMargin = 12;   // pixels around the sheets
constexpr int kGap = 10;      // pixels between sheets
constexpr int kShadow = 4;

} // namespace

TSheetView::TSheetView(TDruckVorschau& preview, TDocument& document, QWidget* parent)
    : QWidget(parent), preview_(preview), document_(document) {
    setObjectName(QStringLiteral("P_Seite"));
    setMinimumSize(300, 220);
    setCursor(Qt::OpenHandCursor);
}

void TSheetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const int pageIndex = preview_.ShownPage();
    if (pageIndex < 0 || pageIndex >= document_.PageCount()) return;
    TPage& page = document_.Page(pageIndex);
    const TPagePrint print = preview_.PrintOf(pageIndex);
    // Sheets at one screen pixel per unit first, to find the scale that fits them.
    const TPaperMetrics unit = preview_.MetricsOf(pageIndex, 254);
    const double allWidth = print.BannerColumns * unit.Width;
    const double allHeight = print.BannerRows * unit.Height;
    // The smaller of the two ratios of free space to total paper size. For example, two columns of
    // 2100 units in a widget 900 pixels wide give (900 - 24 - 10) / 4200, about 0.206.
    const double k = std::min((width() - 2.0 * kMargin - (print.BannerColumns - 1) * kGap) / allWidth,
                              (height() - 2.0 * kMargin - (print.BannerRows - 1) * kGap) / allHeight);
    // Also catches the NaN that arises when the widget is too small; scale_ keeps its last valid
    // value then, and nothing but the grey background is drawn.
    if (!(k > 0)) return;
    scale_ = k;
    const TPaperMetrics paper = preview_.MetricsOf(pageIndex, 254 * k);
    const std::vector<TSheet> sheets = PageSheets(print, paper);
    const std::vector<TElement*> elements = ElementsToDraw(page, false);
    TSelectionMarksOff marksOff(elements);
    for (const TSheet& sheet : sheets) {
        const QPointF at(kMargin + sheet.Column * (paper.Width * k + kGap),
                         kMargin + sheet.Row * (paper.Height * k + kGap));
        const QRectF sheetRect(at, QSizeF(paper.Width * k, paper.Height * k));
        painter.fillRect(sheetRect.translated(kShadow, kShadow), QColor(64, 64, 64));
        painter.fillRect(sheetRect, Qt::white);
        const QRectF printable = sheet.PrintableDevice.translated(at);
        painter.save();
        painter.setClipRect(printable);
        TDrawContext ctx;
        const QTransform& t = sheet.DrawingToDevice;
        ctx.View.ScaleX = float(t.m11());
        ctx.View.ScaleY = float(t.m22());
        // The view offset is whole pixels, so the sheet's translation is rounded.
        ctx.View.OffsetX = int(std::lround(t.dx() + at.x()));
        ctx.View.OffsetY = int(std::lround(t.dy() + at.y()));
        ctx.Switches.Printing = true;
        ctx.Mode = TRenderMode::Antialiased;
        ctx.PageElements = &page.Elements();
        if (Resolver) ctx.ResolveTextVariables = Resolver(pageIndex);
        ctx.Painter = &painter;
        DrawElements(ctx, elements);
        // Where the page itself lies, faintly.
        painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The page's own rectangle, mapped by the same transform as the elements and still clipped
        // to the printable area.
        painter.drawRect(t.mapRect(QRectF(0, 0, page.PageWidth * 10.0, page.PageHeight * 10.0))
                             .translated(at));
        // Restored before the frame is drawn so that the printable-area outline is not clipped.
        painter.restore();
        QPen frame(QColor(160, 160, 160), 1, Qt::DashLine);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(printable);
    }
}

void TSheetView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragLast_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void TSheetView::mouseMoveEvent(QMouseEvent* event) {
    // No drag counts before the first paint has set a scale.
    if (!dragging_ || scale_ <= 0) return;
    const QPointF delta = event->position() - dragLast_;
    // Updated on every move, so each call passes only the distance since the last event.
    dragLast_ = event->position();
    // Screen pixels to millimetres on the paper.
    preview_.MoveOffset(delta.x() / scale_ / 10, delta.y() / scale_ / 10);
}

void TSheetView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

} // namespace velto
