/*
 * Turns a figure's nodes into pixel points and tests points and rubber-band frames against the
 * band made of one capsule per segment. CapsuleVertices builds each capsule from a half-circle
 * table sized by the diameter. Point tests first reject by bounds, then run an even-odd crossing
 * test. Frame tests accept when every capsule's bounds fit inside the frame, and otherwise look
 * for capsule edges that cross frame edges. SegmentCount and SegmentEnd decide which node pairs
 * form segments, closing the ring when asked and treating a single node as a zero-length segment.
 */
#include "model/hit_test.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velto {

namespace {

// 15 is the largest count CapsuleHalfCircleVertices returns, so every capsule fits in a stack
// array of 2 x 15 points.
constexpr int kMaxHalfVertices = 15;

// Unit vectors of one half circle with n vertices, from -90 to +90 degrees around +X.
struct THalfCircle {
    int Count = 0;
    std::array<QPointF, kMaxHalfVertices> Unit;
};

// The tables are built once, on first call, for the odd counts 5 to 15 only; other entries keep
// Count 0. The step is pi/(count-1), so count 5 gives -90, -45, 0, 45 and 90 degrees, with both
// ends exactly on the normal.
const THalfCircle& HalfCircle(int n) {
    static const std::array<THalfCircle, kMaxHalfVertices + 1> tables = [] {
        std::array<THalfCircle, kMaxHalfVertices + 1> t{};
        for (int count = 5; count <= kMaxHalfVertices; count += 2) {
            t[count].Count = count;
            for (int k = 0; k < count; ++k) {
                const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / (count - 1);
                t[count].Unit[k] = QPointF(std::cos(angle), std::sin(angle));
            }
        }
        return t;
    }();
    return tables[n];
}

// Writes the capsule's vertices into out (2 x half-circle count) and returns their number.
int CapsuleVertices(QPointF a, QPointF b, double diameter, QPointF* out) {
    const THalfCircle& half = HalfCircle(CapsuleHalfCircleVertices(diameter));
    const double r = diameter / 2;
    // A zero-length segment takes +X as its direction, so a single node still gets a full circle
    // around it.
    double ux = b.x() - a.x(), uy = b.y() - a.y();
    const double length = std::hypot(ux, uy);
    if (length > 0) {
        ux /= length;
        uy /= length;
    } else {
        ux = 1;
        uy = 0;
    }
    int n = 0;
    // The first loop turns the half circle to the segment direction and bulges it forward from b.
    // The second mirrors it backwards around a. b's arc ends on the same side as a's arc begins,
    // so the ring's implicit closing edges are the capsule's two straight sides.
    for (int k = 0; k < half.Count; ++k) {
        const QPointF& u = half.Unit[k];
        out[n++] =
            QPointF(b.x() + r * (u.x() * ux - u.y() * uy), b.y() + r * (u.x() * uy + u.y() * ux));
    }
    for (int k = 0; k < half.Count; ++k) {
        const QPointF& u = half.Unit[k];
        out[n++] =
            QPointF(a.x() - r * (u.x() * ux - u.y() * uy), a.y() - r * (u.x() * uy + u.y() * ux));
    }
    return n;
}

// Casts a ray towards +X. The strict > test makes the straddle check half-open, so a vertex lying
// on the ray counts once. Each crossing right of p flips the state.
bool PointInVertices(const QPointF* v, int count, QPointF p) {
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const double yi = v[i].y(), yj = v[j].y();
        if ((yi > p.y()) != (yj > p.y())) {
            const double x = v[j].x() + (p.y() - yj) * (v[i].x() - v[j].x()) / (yi - yj);
            if (p.x() < x) inside = !inside;
        }
    }
    return inside;
}

// The segment's box grown by r on every side, which holds the whole capsule.
QRectF SegmentBounds(QPointF a, QPointF b, double r) {
    return QRectF(QPointF(std::min(a.x(), b.x()) - r, std::min(a.y(), b.y()) - r),
                  QPointF(std::max(a.x(), b.x()) + r, std::max(a.y(), b.y()) + r));
}

// The sign tells which side of the line o-a the point b lies on; zero means collinear.
double Cross(QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Checks only the box of a-b, so it means "on the segment" only after Cross has given zero.
bool OnSegment(QPointF a, QPointF b, QPointF p) {
    return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x()) &&
           std::min(a.y(), b.y()) <= p.y() && p.y() <= std::max(a.y(), b.y());
}

// Whether any edge of the closed vertex ring crosses an edge of the frame.
bool RingCrossesFrame(const QPointF* v, int count, const QRectF& frame) {
    // The corners run round the frame, so corner k and corner (k+1)%4 form its four sides.
    const QPointF corners[4] = {frame.topLeft(), frame.topRight(), frame.bottomRight(),
                                frame.bottomLeft()};
    for (int i = 0, j = count - 1; i < count; j = i++)
        for (int k = 0; k < 4; ++k)
            if (SegmentsIntersect(v[j], v[i], corners[k], corners[(k + 1) % 4])) return true;
    return false;
}

// Three nodes give 2 open or 3 closed segments; one node gives one zero-length segment.
int SegmentCount(const QPolygonF& pixels, bool closed) {
    const int n = int(pixels.size());
    if (n == 0) return 0;
    if (n == 1) return 1;
    return closed ? n : n - 1;
}

QPointF SegmentEnd(const QPolygonF& pixels, int i) {
    // The modulo wraps the closing segment of a ring back to node 0.
    return pixels.size() == 1 ? pixels[0] : pixels[(i + 1) % pixels.size()];
}

} // namespace

QPolygonF PixelPolyline(const TViewContext& ctx, const std::vector<TRPoint>& points) {
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const TRPoint& p : points)
        polygon.append(QPointF(ctx.View.ToPixel(p)));
    return polygon;
}

double LineTolerancePixels(const TViewContext& ctx, int lineWidth, double atLeast) {
    // A non-finite pixel width falls back to atLeast.
    const double pixels = ctx.View.LengthToPixels(lineWidth);
    return std::isfinite(pixels) ? std::max(pixels, atLeast) : atLeast;
}

double HitTolerancePixels(const TViewContext& ctx, int lineWidth) {
    // A catch radius of 4 gives a diameter of at least 8 pixels.
    return LineTolerancePixels(ctx, lineWidth, 2.0 * ctx.CatchRadiusSetting);
}

int CapsuleHalfCircleVertices(double diameter) {
    if (diameter > 1000) return 15;
    if (diameter > 500) return 13;
    if (diameter > 250) return 11;
    if (diameter > 100) return 9;
    if (diameter > 50) return 7;
    return 5;
}

QPolygonF CapsulePolygon(QPointF a, QPointF b, double diameter) {
    QPointF vertices[2 * kMaxHalfVertices];
    const int n = CapsuleVertices(a, b, diameter, vertices);
    return QPolygonF(QList<QPointF>(vertices, vertices + n));
}

bool PointInPolygon(const QPolygonF& polygon, QPointF p) {
    return PointInVertices(polygon.constData(), int(polygon.size()), p);
}

bool PointInCapsule(QPointF a, QPointF b, double diameter, QPointF p) {
    // The bounds check spares building the vertices for points far from the segment.
    if (!SegmentBounds(a, b, diameter / 2).contains(p)) return false;
    QPointF vertices[2 * kMaxHalfVertices];
    const int n = CapsuleVertices(a, b, diameter, vertices);
    return PointInVertices(vertices, n, p);
}

// The first match wins, so where capsules overlap at a shared node the lower index is reported.
int SegmentIndexAt(const QPolygonF& pixels, bool closed, double diameter, QPointF p) {
    const int segments = SegmentCount(pixels, closed);
    for (int i = 0; i < segments; ++i)
        if (PointInCapsule(pixels[i], SegmentEnd(pixels, i), diameter, p)) return i;
    return -1;
}

bool PolylineHit(const QPolygonF& pixels, bool closed, double diameter, QPointF p) {
    return SegmentIndexAt(pixels, closed, diameter, p) >= 0;
}

bool FrameHitsPolyline(const QPolygonF& pixels, bool closed, double diameter, const QRect& frame,
                       bool enclosedOnly) {
    const int segments = SegmentCount(pixels, closed);
    if (segments == 0) return false;
    const QRectF area(frame);
    QRectF bounds;
    for (int i = 0; i < segments; ++i)
        bounds |= SegmentBounds(pixels[i], SegmentEnd(pixels, i), diameter / 2);
    // The bounds enclose every capsule, so this means the whole band lies inside the frame; with
    // enclosedOnly it is the only way to return true.
    if (area.contains(bounds)) return true;
    if (enclosedOnly || !area.intersects(bounds)) return false;
    QPointF vertices[2 * kMaxHalfVertices];
    for (int i = 0; i < segments; ++i) {
        const QPointF a = pixels[i], b = SegmentEnd(pixels, i);
        // Only capsules whose own box meets the frame need their vertices built.
        if (!SegmentBounds(a, b, diameter / 2).intersects(area)) continue;
        const int n = CapsuleVertices(a, b, diameter, vertices);
        // Only edge crossings count here, so a frame lying wholly inside one capsule returns
        // false.
        if (RingCrossesFrame(vertices, n, area)) return true;
    }
    return false;
}

bool FrameHitsPolygon(const QPolygonF& polygon, const QRect& frame, bool enclosedOnly) {
    if (polygon.isEmpty()) return false;
    const QRectF area(frame);
    const QRectF bounds = polygon.boundingRect();
    if (area.contains(bounds)) return true;
    if (enclosedOnly || !area.intersects(bounds)) return false;
    return RingCrossesFrame(polygon.constData(), int(polygon.size()), area);
}

// Strictly opposite signs on both pairs mean a proper crossing. Otherwise a zero orientation, with
// the point inside the other segment's box, covers touching ends and collinear overlap.
bool SegmentsIntersect(QPointF a, QPointF b, QPointF c, QPointF d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
           (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

} // namespace velto
