#pragma once
// The cells of the library panel: one per top-level entry of the loaded page, stacked in one
// column with individual heights, or square in two or more columns, each with an optional
// description band at its bottom; and the scale at which an entry is drawn into its cell.
#include "base/geometry.h"

#include <QRect>
#include <vector>

namespace velto {

inline constexpr int kMinColumns = 1;
inline constexpr int kMaxColumns = 10;

// Nearest integer, halves to the even neighbour.
int NearestInt(double v);

// The margin inside a cell: width div columns div 10.
int CellMargin(int panelWidth, int columns);

// Pixels per drawing unit at which an entry with bounds (drawing units) fits a box of w x h
// pixels less the margin on every side: an extent below 1 counts as 1; at most 2, rounded to
// three decimals, at least 0.01.
double CellScale(const TRRect& bounds, double w, double h, int margin);

// A cell rectangle; Right and Bottom are the positions of its right and bottom edges (the next
// cell starts there).
struct TCellRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    friend bool operator==(const TCellRect&, const TCellRect&) = default;
};

// The cell rectangles for entries with the given bounds: panel width in pixels, column count
// (1 to 10), band height (0 without descriptions).
std::vector<TCellRect> LayoutCells(int panelWidth, int columns, int band,
                                   const std::vector<TRRect>& bounds);

// The panel height and whether the vertical scroll bar is needed for the cells in a view of
// clientHeight pixels.
struct TCellExtent {
    int Height = 0;
    bool ScrollBar = false;
};
TCellExtent CellExtent(const std::vector<TCellRect>& cells, int clientHeight);

// The band height for a main font of pointSize points at ppi pixels per inch, or 0 when
// descriptions are off.
int DescriptionBand(bool shown, double pixelFontSize);

// The column count after a step of +1 or -1 (kept within 1..10), and the change of the panel
// width that goes with it: nearest(client width / old count), signed; 0 when the count stays.
struct TColumnStep {
    int Columns = 0;
    int WidthChange = 0;
};
TColumnStep StepColumns(int columns, int step, int clientWidth);

} // namespace velto
