#pragma once
// Flattening a cubic Bezier curve the way Qt does it: halves are split until the control points
// lie close enough to the chord, at most nine times. With the same tolerance the points are
// exactly Qt's (QPainter's raster engine fills with 0.25, QPainterPath::toSubpathPolygons
// flattens with kSubpathFlatness).
#include <QPainterPath>
#include <QPointF>
#include <cmath>

namespace velto {

// The tolerance of QPainterPath::toSubpathPolygons.
inline constexpr double kSubpathFlatness = 0.5;

struct TCubic {
    QPointF P1, P2, P3, P4;
};

// Halves of a cubic curve (de Casteljau at t = 1/2).
inline void SplitCubic(const TCubic& c, TCubic& first, TCubic& second) {
    const QPointF p12 = (c.P1 + c.P2) / 2, p23 = (c.P2 + c.P3) / 2, p34 = (c.P3 + c.P4) / 2;
    const QPointF p123 = (p12 + p23) / 2, p234 = (p23 + p34) / 2;
    const QPointF mid = (p123 + p234) / 2;
    first = {c.P1, p12, p123, mid};
    second = {mid, p234, p34, c.P4};
}

// Hands lineTo the end of every straight piece of curve after its start, in order.
template <typename TLineTo>
void FlattenCubic(const TCubic& curve, double flatness, const TLineTo& lineTo) {
    constexpr int kMaxSplits = 9;
    TCubic stack[kMaxSplits + 1];
    int levels[kMaxSplits + 1];
    stack[0] = curve;
    levels[0] = kMaxSplits;
    int top = 0;
    while (top >= 0) {
        const TCubic& c = stack[top];
        const double dx = c.P4.x() - c.P1.x(), dy = c.P4.y() - c.P1.y();
        double length = std::abs(dx) + std::abs(dy);
        double distance;
        if (length > 1) {
            distance = std::abs(dx * (c.P1.y() - c.P2.y()) - dy * (c.P1.x() - c.P2.x())) +
                       std::abs(dx * (c.P1.y() - c.P3.y()) - dy * (c.P1.x() - c.P3.x()));
        } else {
            distance = std::abs(c.P1.x() - c.P2.x()) + std::abs(c.P1.y() - c.P2.y()) +
                       std::abs(c.P1.x() - c.P3.x()) + std::abs(c.P1.y() - c.P3.y());
            length = 1;
        }
        if (distance < flatness * length || levels[top] == 0) {
            lineTo(c.P4);
            --top;
            continue;
        }
        // The first half goes on top of the stack: it comes first.
        TCubic first, second;
        SplitCubic(c, first, second);
        const int level = levels[top] - 1;
        stack[top] = second;
        levels[top] = level;
        stack[top + 1] = first;
        levels[top + 1] = level;
        ++top;
    }
}

// Walks path as straight pieces: moveTo(p) starts every subpath, lineTo(p) ends every piece,
// curves split as FlattenCubic splits them with flatness.
template <typename TMoveTo, typename TLineTo>
void FlattenPath(const QPainterPath& path, double flatness, const TMoveTo& moveTo,
                 const TLineTo& lineTo) {
    const int count = path.elementCount();
    QPointF last;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF point(e.x, e.y);
        if (e.isMoveTo()) {
            moveTo(point);
        } else if (e.isLineTo()) {
            lineTo(point);
        } else if (e.isCurveTo() && i + 2 < count) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            FlattenCubic({last, point, QPointF(c2.x, c2.y), QPointF(end.x, end.y)}, flatness,
                         lineTo);
            i += 2;
            last = QPointF(end.x, end.y);
            continue;
        }
        last = point;
    }
}

} // namespace velto
