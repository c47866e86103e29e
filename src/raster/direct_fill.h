#pragma once
// Solid fills written straight into the pixels of the image a QPainter paints on. QPainter
// converts every path to its rasteriser's outline and blends span by span through its general
// machinery; for an opaque colour on a plain target most of that work is not needed.
//
// Antialiased: every edge adds its signed area and cover to an accumulation row over the
// figure's bounding box; a running sum along the row then gives each pixel's coverage (the
// absolute winding number clamped to one for the winding rule, folded to 0..1 for the odd-even
// rule, as QPainter's own antialiasing rasteriser does). Runs of full coverage become plain
// span writes. Aliased: a pixel is set when its centre lies inside, QPainter's aliased rule.
#include "raster/direct_target.h"

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRgb>

namespace velto {

// Fills path (logical coordinates; curves flattened; every subpath closed) with the opaque
// colour and the path's fill rule, antialiased when the target says so. False, with nothing
// drawn, when the path's coordinates are not finite or so large that QPainter should decide.
bool FillPathDirect(const TDirectTarget& target, const QPainterPath& path, QRgb colour);

// The same for polygons (logical coordinates, each closed implicitly).
bool FillPolygonsDirect(const TDirectTarget& target, const QList<QPolygonF>& polygons,
                        Qt::FillRule rule, QRgb colour);

} // namespace velto
