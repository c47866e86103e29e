#pragma once
// Hit tests of outlines in pixels, shared by every line-like figure: each segment of the pixel
// polyline becomes a capsule (two half circles joined), points are tested with the even-odd
// rule, and the rubber-band frame test looks at the band the capsules form.
#include "base/geometry.h"
#include "model/view_context.h"

#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <vector>

namespace velto {

// The figure's nodes as whole pixels (rounded half to even), the polyline every test runs on.
QPolygonF PixelPolyline(const TViewContext& ctx, const std::vector<TRPoint>& points);

// The line width in pixels, at least atLeast.
double LineTolerancePixels(const TViewContext& ctx, int lineWidth, double atLeast);
// Capsule diameter of outline hit tests: the line width in pixels, at least 2 x the catch
// radius setting.
double HitTolerancePixels(const TViewContext& ctx, int lineWidth);

// Vertices of each half circle of a capsule of the given diameter: 5, or 7, 9, 11, 13, 15 when
// the diameter exceeds 50, 100, 250, 500, 1000 pixels.
int CapsuleHalfCircleVertices(double diameter);
// The capsule around segment a-b: the half circle around b, then the one around a.
QPolygonF CapsulePolygon(QPointF a, QPointF b, double diameter);

// Even-odd point-in-polygon test (the polygon is closed implicitly).
bool PointInPolygon(const QPolygonF& polygon, QPointF p);
// Whether p lies inside the capsule around a-b (quick rejection by its bounds first).
bool PointInCapsule(QPointF a, QPointF b, double diameter, QPointF p);

// Index of the first segment whose capsule holds p, -1 if none. Segment i runs from node i to
// node i+1; a closed outline adds the segment from the last node back to node 0. A single node
// is tested as a capsule of zero length.
int SegmentIndexAt(const QPolygonF& pixels, bool closed, double diameter, QPointF p);
bool PolylineHit(const QPolygonF& pixels, bool closed, double diameter, QPointF p);

// Rubber-band test of a line band: true when the bounds of all capsules lie inside the frame,
// or (unless enclosedOnly) when an edge of a capsule crosses an edge of the frame.
bool FrameHitsPolyline(const QPolygonF& pixels, bool closed, double diameter, const QRect& frame,
                       bool enclosedOnly);
// The same test for an area outline (a filled figure without a drawn line).
bool FrameHitsPolygon(const QPolygonF& polygon, const QRect& frame, bool enclosedOnly);

// Whether the segments a-b and c-d touch or cross.
bool SegmentsIntersect(QPointF a, QPointF b, QPointF c, QPointF d);

} // namespace velto
