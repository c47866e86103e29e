#pragma once
// Antialiased fills of rectangles whose sides run along the pixel axes, and of the ring between
// two such rectangles (a mitre-joined rectangle outline), written straight into the pixels.
// A pixel's coverage is the exact area it shares with the figure: the product of its overlaps
// across and down, less the same for the hole. The general accumulating fill computes the same
// areas; here only the pixels along the sides need a measure of their own, and the columns
// between them take one coverage per row.
#include "raster/direct_target.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>

namespace velto {

// Fills outer less inner (logical coordinates) in the opaque colour. inner is empty for a
// plain rectangle and otherwise lies inside outer. False, with nothing drawn, when a
// coordinate is not finite or so large that QPainter should decide.
bool FillAxisRingDirect(const TDirectTarget& target, const QRectF& outer, const QRectF& inner,
                        QRgb colour);

// The rectangle whose four corners polygon lists (in either turn, the first not repeated at
// the end), when its sides run along the axes.
bool AxisRectOf(const QPolygonF& polygon, QRectF& rect);

// The same for a path of one closed subpath of four straight sides.
bool AxisRectOf(const QPainterPath& path, QRectF& rect);

} // namespace velto
