// Painting the library panel: each cell in its colour with its entry drawn into it, the frame of
// a marked clip, the children marker, the description band, the grid lines and the drop marker.
#include "library/bibo.h"

#include "document/multi_language.h"
#include "library/library_entries.h"
#include "model/bauteil.h"

#include <QPaintEvent>
#include <QPainter>

namespace velto {
namespace {

const QColor kDescriptionColour(0, 0, 255);
constexpr int kDescriptionInset = 8; // a description fits the cell width less this
// The drop marker fills the square from 1 to 12 pixels inside the target cell's top-left corner.
constexpr int kDropMarkerFrom = 1, kDropMarkerTo = 12;

// The longest prefix of text that fits width; when it is shorter than the text, its last three
// characters become "...".
QString CutToWidth(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    // Drops one character at a time from the full length; n reaches 0 when not even one character
    // fits.
    qsizetype n = text.size();
    while (n > 0 && metrics.horizontalAdvance(text.left(n)) > width) --n;
    QString cut = text.left(n);
    // Example: with ten characters of which six fit, the result is the first three plus "...", six
    // in all; with two fitting it is only "..", and with none it is empty.
    if (cut.size() >= 3)
        cut.replace(cut.size() - 3, 3, QStringLiteral("..."));
    else
        cut = QStringLiteral("...").left(cut.size());
    return cut;
}

} // namespace

void TBibo::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, kCellColour);
    // A cell is painted only if its rectangle, widened by one pixel for its right and bottom
    // edges, meets the area to repaint.
    for (int i = 0; i < int(rects_.size()); ++i)
        if (rects_[size_t(i)].ToQRect().adjusted(0, 0, 1, 1).intersects(area)) PaintCell(painter, i);
    PaintGridLines(painter, area);
    // dropMarker_ is a cell index; a negative value means no marker, and an index past the cells
    // is ignored.
    if (dropMarker_ >= 0 && dropMarker_ < int(rects_.size())) {
        const TCellRect r = rects_[size_t(dropMarker_)];
        painter.fillRect(QRect(QPoint(r.Left + kDropMarkerFrom, r.Top + kDropMarkerFrom),
                               QPoint(r.Left + kDropMarkerTo, r.Top + kDropMarkerTo)),
                         Qt::red);
    }
}

void TBibo::PaintCell(QPainter& painter, int index) {
    TBauteil* component = cells_[size_t(index)];
    const TCellRect cell = rects_[size_t(index)];
    const int band = Band();
    const bool edited = UnderEdit(component);
    // A cell counts as selected when it is the panel's selected cell or when LibrarySelected
    // reports its entry.
    const bool selected = index == selected_ || LibrarySelected(component);
    // Edited wins over selected, and selected wins over the plain colour.
    const QColor colour = edited ? kEditedColour : selected ? kSelectedColour : kCellColour;
    // The fill starts one pixel in, so the grid lines along the cell's left and top edges stay
    // visible.
    painter.fillRect(QRect(QPoint(cell.Left + 1, cell.Top + 1), QPoint(cell.Right, cell.Bottom)),
                     colour);

    // The entry's centre goes to the centre of the cell's drawing area (the cell less its band).
    const double s = CellScale(BoundsOf(*component), cell.Width(), cell.Height() - band, Margin());
    const TRRect b = BoundsOf(*component);
    const double cx = (cell.Left + cell.Right) / 2.0;
    const double cy = (cell.Top + cell.Bottom - band) / 2.0;
    TDrawContext ctx;
    ctx.Painter = &painter;
    ctx.View.ScaleX = ctx.View.ScaleY = float(s);
    // Each offset is the cell centre minus the scaled centre of the bounds, so the bounds' centre
    // lands on (cx, cy).
    ctx.View.OffsetX = NearestInt(cx - (double(b.Left) + b.Right) / 2 * s);
    ctx.View.OffsetY = NearestInt(cy - (double(b.Top) + b.Bottom) / 2 * s);
    painter.save();
    // The clip keeps an entry drawn larger than its cell off the neighbours and the grid; restore
    // then drops the clip and the antialiasing again.
    painter.setClipRect(QRect(QPoint(cell.Left + 1, cell.Top + 1), QPoint(cell.Right, cell.Bottom)));
    painter.setRenderHint(QPainter::Antialiasing, true);
    component->Draw(ctx);
    painter.restore();

    const int m = Margin();
    // A clip's dotted frame appears only on an edited or selected cell; it is inset by half the
    // margin and stays above the band.
    if (IsLibraryClip(*component) && (edited || selected)) {
        painter.setPen(QPen(kClipFrameColour, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(cell.Left + m / 2, cell.Top + m / 2),
                               QPoint(cell.Right - m / 2, cell.Bottom - band - m / 2)));
    }
    if (!component->Children().empty()) {
        // The children marker is a triangle with sides of kMarkerSize in the cell's bottom-right
        // corner, filled with kChildrenColour only on the selected cell.
        const QPoint corner[3] = {{cell.Right - kMarkerSize, cell.Bottom},
                                  {cell.Right, cell.Bottom - kMarkerSize},
                                  {cell.Right, cell.Bottom}};
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(index == selected_ ? kChildrenColour : kCellColour);
        painter.drawPolygon(corner, 3);
    }
    if (showDescriptions_) {
        const QString text = LocalizedName(component->LibraryName, language_, multiLanguage_);
        if (!text.isEmpty()) PaintDescription(painter, cell, text);
    }
}

void TBibo::PaintDescription(QPainter& painter, const TCellRect& cell, const QString& text) {
    QFont font(QStringLiteral("Tahoma"));
    // The pixel size is at least 1, so even a very small main font gives a usable font.
    font.setPixelSize(std::max(1, NearestInt(MainFontPixels())));
    painter.setFont(font);
    painter.setPen(kDescriptionColour);
    const QFontMetrics metrics(font);
    // The text is cut to the cell width less kDescriptionInset, then centred in the band at the
    // bottom of the cell.
    const QString shown = CutToWidth(text, metrics, cell.Width() - kDescriptionInset);
    const QRect bandRect(QPoint(cell.Left, cell.Bottom - Band()), QPoint(cell.Right, cell.Bottom));
    painter.drawText(bandRect, Qt::AlignCenter, shown);
}

void TBibo::PaintGridLines(QPainter& painter, const QRect& area) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    const int W = width();
    // Vertical lines sit at i*(W-1)/columns for i from 1 to columns; e.g. with W=301 and 3 columns
    // they fall at 100, 200 and 300, matching the column edges from LayoutCells.
    for (int i = 1; i <= columns_; ++i) {
        const int x = NearestInt(double(i) * (W - 1) / columns_);
        painter.drawLine(x, area.top(), x, area.bottom());
    }
    for (int i = 0; i < int(rects_.size()); ++i) {
        const TCellRect r = rects_[size_t(i)];
        // Horizontal lines are drawn once per row. With several columns this happens at the first
        // cell of each row, whose Bottom all cells of the row share. With one column it happens
        // under every cell except the last.
        const bool rowEnd = columns_ == 1 ? i + 1 < int(rects_.size()) : i % columns_ == 0;
        // Rows whose bottom lies outside the area to repaint are skipped.
        if (!rowEnd || r.Bottom < area.top() || r.Bottom > area.bottom()) continue;
        painter.drawLine(0, r.Bottom, W - 1, r.Bottom);
    }
}

} // namespace velto
