#include "raster/mitre_stroke.h"

#include "raster/direct_fill.h"
#include "raster/direct_rect.h"

#include <QPolygonF>
#include <cmath>

namespace velto {

namespace {

// cos(119 degrees): the sharpest turn whose mitre stays within one pen width of its corner.
constexpr double kSharpestTurnCos = -0.4848;
constexpr int kMaxCorners = 64;

// The corners of path when it is one closed subpath of straight segments, without repeated
// points and without corners that go straight on.
bool ClosedCorners(const QPainterPath& path, QPolygonF& corners) {
    const int count = path.elementCount();
    if (count < 4 || count > kMaxCorners) return false;
    corners.clear();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (i == 0 ? !e.isMoveTo() : !e.isLineTo()) return false;
        const QPointF p(e.x, e.y);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
        if (corners.isEmpty() || corners.back() != p) corners.append(p);
    }
    // A closed subpath ends where it began.
    if (corners.size() < 2 || corners.front() != corners.back()) return false;
    corners.removeLast();
    for (qsizetype i = 0; i < corners.size() && corners.size() >= 3;) {
        const QPointF a = corners[(i + corners.size() - 1) % corners.size()], b = corners[i],
                      c = corners[(i + 1) % corners.size()];
        const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        if (cross == 0 && (b.x() - a.x()) * (c.x() - b.x()) + (b.y() - a.y()) * (c.y() - b.y()) > 0)
            corners.removeAt(i);
        else
            ++i;
    }
    return corners.size() >= 3;
}

struct TEdge {
    QPointF U; // unit direction
    QPointF N; // unit normal pointing out of the outline
};

// The edges of a convex outline turning one way only, each corner turning by at most 119
// degrees; false otherwise.
bool ConvexEdges(const QPolygonF& corners, std::vector<TEdge>& edges) {
    const qsizetype n = corners.size();
    double area = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = corners[i], b = corners[(i + 1) % n];
        area += a.x() * b.y() - b.x() * a.y();
    }
    if (area == 0) return false;
    const double side = area > 0 ? 1 : -1;
    edges.clear();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF d = corners[(i + 1) % n] - corners[i];
        const double length = std::hypot(d.x(), d.y());
        if (!(length > 0)) return false;
        const QPointF u = d / length;
        edges.push_back({u, QPointF(u.y(), -u.x()) * side});
    }
    for (qsizetype i = 0; i < n; ++i) {
        const TEdge& before = edges[size_t((i + n - 1) % n)];
        const TEdge& after = edges[size_t(i)];
        const double cross = before.U.x() * after.U.y() - before.U.y() * after.U.x();
        if (cross * side <= 0) return false; // turns the other way, or straight back
        if (QPointF::dotProduct(before.U, after.U) < kSharpestTurnCos) return false;
    }
    return true;
}

// The outline moved by distance along the outward normals, corners where the moved edges meet.
QPolygonF Offset(const QPolygonF& corners, const std::vector<TEdge>& edges, double distance) {
    const qsizetype n = corners.size();
    QPolygonF moved;
    moved.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = edges[size_t((i + n - 1) % n)].N, b = edges[size_t(i)].N;
        const double scale = distance / (1 + QPointF::dotProduct(a, b));
        moved.append(corners[i] + (a + b) * scale);
    }
    return moved;
}

// Whether every edge of the moved outline still runs the way the original edge runs.
bool KeepsDirections(const QPolygonF& moved, const std::vector<TEdge>& edges) {
    const qsizetype n = moved.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QPointF::dotProduct(moved[(i + 1) % n] - moved[i], edges[size_t(i)].U) <= 0)
            return false;
    }
    return true;
}

} // namespace

bool StrokeConvexMitreDirect(const TDirectTarget& target, const QPainterPath& path,
                             double widthPixels, QRgb colour) {
    if (!(widthPixels > 0) || !std::isfinite(widthPixels)) return false;
    thread_local QPolygonF corners;
    thread_local std::vector<TEdge> edges;
    if (!ClosedCorners(path, corners) || !ConvexEdges(corners, edges)) return false;
    const double half = widthPixels / 2;
    const QPolygonF inner = Offset(corners, edges, -half);
    // A pen wider than the outline leaves no hole: QPainter's ring overlaps itself there.
    if (!KeepsDirections(inner, edges)) return false;
    const QPolygonF outer = Offset(corners, edges, half);
    QRectF outerRect, innerRect;
    if (target.Antialiased && AxisRectOf(outer, outerRect) && AxisRectOf(inner, innerRect))
        return FillAxisRingDirect(target, outerRect, innerRect, colour);
    return FillPolygonsDirect(target, {outer, inner}, Qt::OddEvenFill, colour);
}

} // namespace velto
