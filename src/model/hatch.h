#pragma once
// Fills of closed figures: solid, none, and the six hatch styles drawn as lines clipped to the
// outline. Every closed figure (polygon, rectangle, circle, ...) fills through here.
#include "model/element.h"
#include "model/view_context.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace velto {

// FillStyle values.
enum TFillStyle : int {
    fillSolid = 0,
    fillNone = 1,
    fillHorizontal = 2,
    fillVertical = 3,
    fillDiagonalDown = 4, // "\"
    fillDiagonalUp = 5,   // "/"
    fillCross = 6,
    fillDiagonalCross = 7,
};

// Everything a fill depends on, taken from the element fields.
struct TFillSpec {
    int FillStyle = fillSolid;
    TColor FillColor = kWhite;
    int HatchWidth = 1;     // drawing units
    int HatchDistance = 20; // drawing units, below 10 drawn as 10
    bool Selected = false;
};

TFillSpec FillSpecOf(const TElement& e);

// Distance between neighbouring hatch lines in pixels: HatchWidth + max(HatchDistance, 10)
// drawing units, at least 2 pixels, times 1.414213 for the diagonal styles 4, 5 and 7.
double HatchPitchPixels(const TFillSpec& fill, double scale);
// Width of the hatch lines in pixels: HatchWidth, at least 1 pixel.
double HatchPenWidthPixels(const TFillSpec& fill, double scale);
// Colour of the hatch lines: FillColor, or while selected the selection colour picked by the
// brightness of FillColor (R+G+B below 60: colour 1, above 705: colour 3, else colour 2).
TColor HatchColour(const TFillSpec& fill, const TSelectionColours& sel);

// The unclipped hatch lines of a style across bounds (device pixels): lines start one pitch
// inside the bounds and run while the offset stays below the extent of the family.
std::vector<QLineF> HatchLines(int fillStyle, const QRectF& bounds, double pitch);

// The parts of the lines inside the outline (even-odd rule, as a clip region of the outline
// counts). Clipping by computation instead of a clip path keeps antialiased painting fast.
std::vector<QLineF> ClipLinesToOutline(const std::vector<QLineF>& lines,
                                       const QList<QPolygonF>& outline);

// Fills the outline (a closed path in device pixels) as the fill style asks. Nothing happens
// for fillNone or unknown styles; the caller checks NoFill.
void DrawFill(TDrawContext& ctx, const TFillSpec& fill, const QPainterPath& deviceOutline);
// The same for the closed polygon through the points (device pixels).
void DrawFill(TDrawContext& ctx, const TFillSpec& fill, const QPolygonF& deviceOutline);

} // namespace velto
