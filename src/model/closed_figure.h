#pragma once
// What the closed figures (circles, rectangles, polygons) share beyond the element base: their
// defaults and the hit tests of an outline that may be stroked, filled, or both.
#include <QPoint>
#include <QPolygonF>
#include <QRect>

namespace velto {

class TElement;
struct TRRect;
struct TViewContext;

// Copies the user's closed-figure presets (settings keys FD_...) into the element.
void ApplyClosedFigureDefaults(TElement& element);
// The built-in closed-figure defaults: width 2, black solid outline, white fill, fill style 0,
// outline on, fill off, one colour, second colour red, no inner line or cross strokes with
// yellow and blue, hatch width 1 and distance 20.
void ResetClosedFigureDefaults(TElement& element);

// Point test of a figure's pixel outline: near the outline (capsules of the line width, at least
// twice the catch radius setting) unless NoLine, or inside it unless NoFill. An open outline
// (an arc) is stroked open but filled as if closed.
bool HitClosedFigure(const TViewContext& ctx, const TElement& figure, const QPolygonF& outline,
                     bool closed, QPoint pixel);
// A quick no before the outline is built: the pixel lies farther outside the figure's defining
// bounds (drawing units, holding the whole outline) than half the hit band.
bool FarFromClosedFigure(const TViewContext& ctx, const TElement& figure, const TRRect& bounds,
                         QPoint pixel);
// Rubber-band test of the same outline: the band of the line when it is drawn, else the area.
// A figure with neither line nor fill is never selected.
bool FrameHitsClosedFigure(const TViewContext& ctx, const TElement& figure,
                           const QPolygonF& outline, bool closed, QRect frame, bool enclosedOnly);

} // namespace velto
