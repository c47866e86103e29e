#pragma once
// Strokes of every line-like figure: pens of the line width in pixels, the dash patterns of the
// line styles, the selection colours, and the order of the up to four strokes along one path.
// Closed and open figures of every kind share it.
#include "model/element.h"
#include "model/view_context.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <functional>
#include <vector>

namespace velto {

// Everything the strokes of one figure depend on, taken from the element fields.
struct TStrokeStyle {
    int LineWidth = 2; // drawing units
    int Style = 0;     // dash style 0..7 (LineStyle or ClosedLineStyle)
    TColor LineColor = 0;
    bool TwoColor = false;
    TColor Color2 = 255;
    bool InnerLine = false;
    TColor InnerLineColor = 0x00FFFF;
    bool CrossStrokes = false;
    TColor CrossStrokeColor = 0xFF0000;
    bool NoLine = false;
    bool Selected = false;
    bool SquareCaps = false; // square caps and mitre joins instead of round ones
};

// The style of an open figure (dashes from LineStyle) and of a closed one (ClosedLineStyle).
TStrokeStyle OpenStrokeStyle(const TElement& e);
TStrokeStyle ClosedStrokeStyle(const TElement& e);

// Dash style of the cross strokes.
inline constexpr int kCrossStrokeStyle = 7;

// Dash and gap lengths of a line style in drawing units: the multiples of the style table times
// max(lineWidth, 1). Empty for solid (style 0) and for unknown styles.
std::vector<double> DashPatternUnits(int style, int lineWidth);

// Pen width in pixels of a width in drawing units: rounded in the aliased mode and below 1.5
// pixels; at least 1.
double PenWidthPixels(const TViewContext& ctx, TRenderMode mode, double widthUnits);

// A pen of widthUnits (drawing units) in colour, dashed with the pattern of style measured in
// multiples of max(patternWidth, 1). Round caps and joins, or square caps and mitre joins.
QPen LinePen(const TViewContext& ctx, TRenderMode mode, QColor colour, double widthUnits, int style,
             int patternWidth, bool squareCaps = false);

// Colours after the selection replaced them (unchanged when not selected).
QColor MainStrokeColour(const TStrokeStyle& s, const TSelectionColours& sel);
QColor SecondStrokeColour(const TStrokeStyle& s, const TSelectionColours& sel);
QColor InnerLineColour(const TStrokeStyle& s, const TSelectionColours& sel);
QColor CrossStrokeColour(const TStrokeStyle& s, const TSelectionColours& sel);

// Draws the strokes along a path in device pixels: (1) a solid Color2 stroke under dashed
// two-colour lines, (2) the main stroke, (3) the inner line at half width, (4) the cross
// strokes at width/1.1 with style 7 and square caps. NoLine draws nothing, except a thin solid
// outline in the preview mode.
void DrawStrokes(TDrawContext& ctx, const TStrokeStyle& s, const QPainterPath& devicePath);

// A line through points in device pixels, closed back to the first one when asked.
struct TDevicePolyline {
    const QPolygonF& Points;
    bool Closed = false;
};
// The same strokes along the line: what its path would get, without building the path where
// the strokes go straight into the pixels.
void DrawStrokes(TDrawContext& ctx, const TStrokeStyle& s, const TDevicePolyline& line);

// A curved path of one subpath in device pixels, made only when a pen needs it: Flattened gives
// the points it flattens to (exactly those of its toSubpathPolygons), or null where they cannot
// be made without the path; Path gives the path itself.
struct TDeviceCurve {
    std::function<const QPolygonF*()> Flattened;
    std::function<const QPainterPath&()> Path;
    // The path's elements, made without it (optional; null when they cannot be).
    std::function<const std::vector<QPainterPath::Element>*()> Elements = {};
};
// The same strokes along the curve: what its path would get, without flattening it again where
// the strokes go straight into the pixels.
void DrawStrokes(TDrawContext& ctx, const TStrokeStyle& s, const TDeviceCurve& curve);

// Sets antialiasing on the painter as the render mode asks.
void PrepareRenderMode(TDrawContext& ctx);

// A drawing point in device pixels: unrounded when antialiased, rounded half to even when
// aliased (where the older engine only knew whole pixels).
QPointF DevicePoint(const TDrawContext& ctx, TRPoint p);
QPolygonF DevicePolygon(const TDrawContext& ctx, const std::vector<TRPoint>& points);

// The 1-pixel dotted pen in selection colour 1 (control polygons, selected frames).
QPen DottedSelectionPen(const TViewContext& ctx);

} // namespace velto
