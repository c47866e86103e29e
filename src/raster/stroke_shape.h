#pragma once
// The bands and nodes of a round stroke along a path, dashed or solid, limited to what can
// show in a rectangle.
#include "raster/stroke_coverage.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace velto {

// Adds to shape the pieces of path (logical coordinates, moved by dx, dy to device pixels;
// curves flattened) that may show in visible. dashes: lengths in pixels, dash and gap in turn,
// as QPainter lays them: from the start of every subpath, on along the path across its nodes;
// a dash spanning a node keeps its round join. Empty for a solid stroke. Segments without
// length draw nothing, as in QPainter. joinReach > 0 (the antialiased reach of the pen, radius
// + 0.5): at nodes of a solid stroke that turn only slightly, the neighbouring bands are
// lengthened instead of measuring the node's disc (the coverage differs by a few levels at most);
// 0 keeps every disc, as exact aliased pixels need.
void BuildStrokeShape(const QPainterPath& path, double dx, double dy, const QRectF& visible,
                      const std::vector<double>& dashes, double joinReach, TStrokeShape& shape);
// The same for the path through points, closed back to the first one when asked, without
// building the path.
void BuildStrokeShape(const QPolygonF& points, bool closed, double dx, double dy,
                      const QRectF& visible, const std::vector<double>& dashes, double joinReach,
                      TStrokeShape& shape);

} // namespace velto
