#pragma once
// Where a page lands on paper: the printer's paper and printable area, the sheets of banner
// printing with the drawing's place on each, whether the paper cuts the page off, and the
// fit, centre and reset functions of the print preview. All lengths are drawing units (0.1 mm)
// measured on the paper from its top-left edge; the painter's coordinates start there too.
#include "output/page_print.h"

#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <vector>

namespace velto {

struct TPaperMetrics {
    double Width = 2970; // the paper
    double Height = 2100;
    QRectF Printable{0, 0, 2970, 2100};
    double DpiX = 600; // device pixels per inch
    double DpiY = 600;

    // The paper of a page layout (its orientation applied) at a resolution: the margins are
    // the part the printer cannot reach.
    static TPaperMetrics FromLayout(const QPageLayout& layout, double dpi);
    // Device pixels per drawing unit at 100 %.
    double PixelsPerUnitX() const { return DpiX / 254.0; }
    double PixelsPerUnitY() const { return DpiY / 254.0; }
};

// One sheet of paper a page prints on.
struct TSheet {
    int Column = 0;
    int Row = 0;
    QTransform DrawingToDevice; // drawing units to the painter's (device) coordinates
    QRectF PrintableDevice;     // the printable area in device coordinates
};

// Where the drawing's origin lies on the first sheet: the printable area's top-left minus the
// offset.
QPointF DrawingOrigin(const TPagePrint& print, const TPaperMetrics& paper);
// How far each further banner column and row moves the drawing: the printable size less the
// overlap.
QPointF BannerStep(const TPagePrint& print, const TPaperMetrics& paper);
// An overlap of the printable width (with more than one column) or height (with more than one
// row) or more leaves nothing new on the next sheet: such a layout cannot be printed.
bool OverlapFits(const TPagePrint& print, const TPaperMetrics& paper);
// The sheets of a page in print order: row by row, column by column.
std::vector<TSheet> PageSheets(const TPagePrint& print, const TPaperMetrics& paper);
// Part of the page lies outside what its sheets print.
bool PageCutOff(const TPage& page, const TPagePrint& print, const TPaperMetrics& paper);

// "Fit automatically": the largest free scale at which the page fits its sheets, centred.
TPagePrint FitToPaper(const TPage& page, TPagePrint print, const TPaperMetrics& paper);
// "Center": the page in the middle of what its sheets print, at its scale.
TPagePrint CentreOnPaper(const TPage& page, TPagePrint print, const TPaperMetrics& paper);

// The reset menu of the offset.
enum class TOffsetReset {
    SheetAtPaperEdge,     // the drawn sheet (the elements' top-left) at the paper's edge
    SheetAtPrintable,     // the drawn sheet at the printable area's edge
    PrintoutAtPrintable,  // the drawing's origin at the printable area's edge: offset 0, 0
    PrintoutAtPaperEdge,  // the drawing's origin at the paper's edge
};
// The pair (a, b) the sheet resets use: where the drawing's origin goes on the paper for the
// drawn sheet to start at the paper's edge (millimetres).
QPointF SheetEdge(const TPage& page, const TPagePrint& print);
TPagePrint ResetOffset(const TPage& page, TPagePrint print, const TPaperMetrics& paper,
                       TOffsetReset reset);
// "All pages -> Reset print settings": landscape, the offset of the printable area's top-left
// corner, 100 %, free scale, one sheet, no overlap, printed.
TPagePrint ResetPrintSettings(const TPaperMetrics& paper);

} // namespace velto
