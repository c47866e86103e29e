#pragma once
// Flattening a cubic Bezier curve the way Qt does it: halves are split until the control points
// lie close enough to the chord, at most nine times. With the same tolerance the points are
// exactly Qt's (QPainter's raster engine fills with 0.25, QPainterPath::toSubpathPolygons
// flattens with 0.5).
#include <QPointF>
#include <cmath>

namespace velto {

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

} // namespace velto
