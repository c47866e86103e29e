#pragma once
// The SVG output the figure kinds share: the scheme of closed figures (hatch clip and lines,
// dash background, outline, inner and overlay lines), the strokes of open lines and the line
// ends.
#include "model/line_end.h"
#include "model/svg_writer.h"

#include <QPainterPath>
#include <functional>
#include <vector>

namespace velto {

// Writes the outline of a closed figure once with the given stroke and fill (the writer's
// divisor is the figure's own).
using TSvgOutline = std::function<void(TSvgWriter& svg, bool strokeOn, bool fillOn,
                                       TColor fill, TColor stroke, int width, int dash)>;

// The common scheme of filled shapes. outlineUnits: the outline in drawing units (closed), to
// which hatch lines are cut; hatch lines are written with divisor 1.
void WriteClosedFigureSvg(TSvgWriter& svg, const TElement& figure, const TSvgOutline& outline,
                          const QPainterPath& outlineUnits);

// The strokes of an open line in order: dash background, main line, inner line, overlay line.
// stroke(width, dash, colour) writes the line once.
void WriteOpenStrokesSvg(const TElement& figure,
                         const std::function<void(int width, int dash, TColor colour)>& stroke);

// Both line ends of an open figure, with divisor 100.
void WriteLineEndsSvg(TSvgWriter& svg, const std::vector<TLineEndShape>& ends, int lineWidth,
                      TColor lineColour);

// Width of the inner line and of the overlay line of a pen of width w (at least 1).
int InnerLineWidth(int w);
int OverlayLineWidth(int w);

} // namespace velto
