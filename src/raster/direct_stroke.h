#pragma once
// Strokes with round caps and joins written straight into the pixels of the image a QPainter
// paints on. QPainter builds the outline of such a stroke and then rasterises it, which costs
// several times more than measuring each pixel's distance from the centre line (see
// stroke_coverage.h); pens one pixel wide are walked along their major axis as QPainter does
// (thin_stroke.h); dashes are laid out first as QPainter lays them (stroke_shape.h). Whenever
// the painter's state is anything but the plain case (another device or engine, a scaling or
// turning transform, a clip that is not one rectangle, other composition, opacity or a
// translucent colour), the caller is told so and strokes with QPainter as before.
#include "raster/direct_target.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QRgb>
#include <functional>

class QPainter;
class QPen;

namespace velto {

// Strokes path with pen directly when the painter and pen allow it: round caps and joins,
// opaque solid colour, not cosmetic, solid or dashed without offset, at least one pixel wide
// (aliased one pixel wide: without curves); one-pixel square-capped pens the same way; solid
// mitre-joined pens along closed convex outlines (mitre_stroke.h). False (nothing drawn)
// otherwise.
bool StrokeDirect(QPainter& painter, const QPen& pen, const QPainterPath& path);

// The path through points, closed back to the first one when asked.
QPainterPath PolylinePath(const QPolygonF& points, bool closed);

// StrokeDirect of PolylinePath(points, closed) for round pens, without building the path.
// False (nothing drawn) for other pens and whatever StrokeDirect leaves to QPainter.
bool StrokePolylineDirect(QPainter& painter, const QPen& pen, const QPolygonF& points, bool closed);

// Whether StrokeDirect draws pen on a painter that gives a direct target.
bool IsDirectRoundPen(const QPen& pen);

// Aliased round strokes 2 pixels wide along horizontal and vertical segments between
// whole pixels: QPainter's single lines with square caps fill exactly the same pixels, several
// times faster than its stroker. False (nothing drawn) for any other pen, path or painter.
bool StrokeAxisLinesAliased(QPainter& painter, const QPen& pen, const QPainterPath& path);

// Aliased round-joined strokes up to 3 pixels wide along straight segments that turn by less
// than 30 degrees at every node (the sampled outlines of circles and arcs): bevel joins cover
// the same whole pixels there and spare the stroker the arcs of every join. False (nothing
// drawn) otherwise.
bool StrokeGentleCurveAliased(QPainter& painter, const QPen& pen, const QPainterPath& path);

// Strokes path with pen: directly when the painter and pen allow it, as single lines where
// those are the same, else with QPainter.
void StrokePathFast(QPainter& painter, const QPen& pen, const QPainterPath& path);
// The same for PolylinePath(points, closed), which is built only when needed.
void StrokePolylineFast(QPainter& painter, const QPen& pen, const QPolygonF& points, bool closed);
// The same for a curved path of one subpath, also to be had as the points it flattens to
// (exactly those of its toSubpathPolygons) and as its elements: round pens wider than a pixel,
// stroked as bands and discs, take the points from flattened (when it gives them), which is the
// same stroke without flattening the curves again; antialiased one-pixel pens walk the elements
// (when elements, which may be empty, gives them); any other pen takes the path from makePath.
// Each is asked only when needed.
void StrokeFlattenedFast(
    QPainter& painter, const QPen& pen, const std::function<const QPolygonF*()>& flattened,
    const std::function<const QPainterPath&()>& makePath,
    const std::function<const std::vector<QPainterPath::Element>*()>& elements = {});

} // namespace velto
