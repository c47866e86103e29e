#pragma once
// The nodes the path through a list of points keeps, for the strokes that walk such a list
// without building the path.
#include <QPolygonF>
#include <cmath>
#include <vector>

namespace velto {

// The points moved by (dx, dy), less broken ones and repeats, with the first again at the end
// when closed and it is not there already: what moveTo, lineTo ... and closeSubpath keep.
// TNode is a plain {X, Y} pair of doubles.
template <typename TNode>
void PolylineNodes(const QPolygonF& points, bool closed, double dx, double dy,
                   std::vector<TNode>& nodes) {
    nodes.clear();
    auto same = [](const TNode& a, const TNode& b) { return a.X == b.X && a.Y == b.Y; };
    for (const QPointF& q : points) {
        const TNode node{q.x() + dx, q.y() + dy};
        if (!std::isfinite(node.X) || !std::isfinite(node.Y)) continue;
        if (nodes.empty() || !same(nodes.back(), node)) nodes.push_back(node);
    }
    if (closed && !nodes.empty() && !same(nodes.back(), nodes.front()))
        nodes.push_back(nodes.front());
}

} // namespace velto
