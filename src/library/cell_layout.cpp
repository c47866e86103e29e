/*
 * Computes the library panel's geometry in pixels from plain numbers. It covers the cell margin,
 * the scale at which an entry's bounds fit a cell, and the rectangles of all cells. It also covers
 * the panel height, the description band and the width change that goes with a column step. All
 * rounding goes through NearestInt, which turns a non-finite value into 0 and clamps the rest to
 * the int range.
 */
#include "library/cell_layout.h"

#include <algorithm>
#include <cmath>

namespace velto {

int NearestInt(double v) {
    if (!std::isfinite(v)) return 0;
    // With the default rounding mode nearbyint sends halves to the even neighbour: 2.5 gives 2 and
    // 3.5 gives 4.
    return int(std::nearbyint(std::clamp(v, -2147483648.0, 2147483647.0)));
}

int CellMargin(int panelWidth, int columns) {
    return columns > 0 ? panelWidth / columns / 10 : 0;
}

double CellScale(const TRRect& bounds, double w, double h, int margin) {
    const TRRect r = NormalizedRect(bounds);
    const double width = std::max(1.0, double(r.Right) - double(r.Left));
    const double height = std::max(1.0, double(r.Bottom) - double(r.Top));
    double s = std::min((w - 2 * margin) / width, (h - 2 * margin) / height);
    // !(s <= 2) is true both for values above 2 and for NaN, so one test caps the scale and
    // catches NaN.
    if (!(s <= 2)) s = std::isnan(s) ? 0.01 : 2; // NaN from damaged bounds draws small
    // Rounded to thousandths, e.g. 1.23456 becomes 1.235.
    s = NearestInt(s * 1000) / 1000.0;
    return std::max(s, 0.01);
}

std::vector<TCellRect> LayoutCells(int panelWidth, int columns, int band,
                                   const std::vector<TRRect>& bounds) {
    columns = std::clamp(columns, kMinColumns, kMaxColumns);
    const int W = panelWidth;
    const int m = CellMargin(W, columns);
    std::vector<TCellRect> cells;
    cells.reserve(bounds.size());
    if (columns == 1) {
        int top = 0;
        for (const TRRect& b : bounds) {
            const double s = CellScale(b, W, W, m);
            const TRRect r = NormalizedRect(b);
            const double boxHeight = std::max(1.0, double(r.Bottom) - double(r.Top));
            // In one column each cell is as wide as the panel and as tall as the scaled entry plus
            // both margins and the band. Example: W=200 gives margin 20; a 100x50 entry gets
            // s=min(160/100,160/50)=1.6 and a height of 80+40+band.
            const int height = NearestInt(boxHeight * s) + 2 * m + band;
            cells.push_back({0, top, W - 1, top + height});
            top += height;
        }
        return cells;
    }
    const double cw = double(W - 1) / columns;
    // With several columns, each cell is a square the width of a column plus the band. Column
    // edges are rounded from multiples of (W-1)/columns, so neighbouring cells share an edge.
    const int ch = NearestInt(cw) + band;
    for (int i = 0; i < int(bounds.size()); ++i) {
        const int col = i % columns;
        const int row = i / columns;
        cells.push_back({NearestInt(cw * col), ch * row, NearestInt(cw * (col + 1)),
                         ch * row + ch});
    }
    return cells;
}

TCellExtent CellExtent(const std::vector<TCellRect>& cells, int clientHeight) {
    const int last = cells.empty() ? 0 : cells.back().Bottom;
    // The height is never below clientHeight + 1, so the panel always fills the view. The scroll
    // bar is needed only when the last cell ends below the view.
    return {std::max(last, clientHeight + 1), last > clientHeight};
}

int DescriptionBand(bool shown, double pixelFontSize) {
    return shown ? NearestInt(1.6 * pixelFontSize) + 4 : 0;
}

TColumnStep StepColumns(int columns, int step, int clientWidth) {
    const int old = std::clamp(columns, kMinColumns, kMaxColumns);
    const int now = std::clamp(old + step, kMinColumns, kMaxColumns);
    if (now == old) return {old, 0};
    const int change = NearestInt(double(clientWidth) / old);
    // Example: a client width of 500 going from 4 to 5 columns gives a change of +125, and going
    // back gives -100.
    return {now, now > old ? change : -change};
}

} // namespace velto
