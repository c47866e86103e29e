/*
 * Geometry of the four-corner text frame: its axes and height, the map from a layout box to
 * pixels, bounds, the pixel polygon, hit tests and corner snapping. Calculations run in doubles
 * through QPointF, and only TFrameAxes::At narrows a result back to a float TRPoint. Both hit
 * tests use the polygon from CornerPixels, and snapping looks only at the four corners themselves.
 */
#include "model/text_corners.h"

#include "model/hit_test.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velto {

namespace {

QPointF ToF(TRPoint p) {
    return {p.X, p.Y};
}
double Cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}
double Length(QPointF v) {
    return std::hypot(v.x(), v.y());
}

constexpr double kTiny = 1e-6;

} // namespace

TFrameAxes TFrameAxes::Of(const TTextCorners& c) {
    TFrameAxes a;
    a.Origin = ToF(c[0]);
    const QPointF top = ToF(c[1]) - a.Origin;
    const QPointF side = ToF(c[3]) - a.Origin;
    a.Width = Length(top);
    // With C0 (0,0), C1 (100,0) and C3 (20,40): Width 100 and Along (1,0); a zero top edge takes
    // Along at right angles to the side, so a side of (0,40) still gives (1,0).
    if (a.Width > kTiny) {
        a.Along = top / a.Width;
    } else if (Length(side) > kTiny) {
        // No top edge: the text runs at right angles to the side edge.
        a.Along = QPointF(side.y(), -side.x()) / Length(side);
    } else {
        a.Along = QPointF(1, 0);
    }
    // Along is a unit vector, so the cross product is the distance of C3 from the top line: 40 in
    // the example, and Down becomes (0.5, 1).
    a.Height = std::abs(Cross(a.Along, side));
    if (a.Height > kTiny)
        a.Down = side / a.Height;
    else
        a.Down = QPointF(-a.Along.y(), a.Along.x());
    return a;
}

TRPoint TFrameAxes::At(double x, double y) const {
    const QPointF p = Origin + x * Along + y * Down;
    return {float(p.x()), float(p.y())};
}

double GeometricHeight(const TTextCorners& c) {
    const QPointF top = ToF(c[1]) - ToF(c[0]);
    const QPointF side = ToF(c[3]) - ToF(c[0]);
    const double width = Length(top);
    // The same perpendicular height as TFrameAxes::Of computes; with no top edge the whole side
    // length counts.
    const double height = width > kTiny ? std::abs(Cross(top, side)) / width : Length(side);
    return std::max(1.0, height);
}

int32_t RoundedHeight(double units) {
    constexpr double kLimit = 1e9;
    // The negated comparison sends NaN down this branch too; values of 1e9 or more are cut to 1e9
    // before rounding.
    if (!(units >= 1)) return 1;  // also NaN
    return int32_t(std::nearbyint(std::min(units, kLimit)));
}

QTransform BoxToPixels(const TViewTransform& view, const TTextCorners& c, double width,
                       double height, bool reverse) {
    // An empty box gives an all-zero map, so whatever is drawn through it collapses to one point.
    if (width <= 0 || height <= 0) return QTransform(0, 0, 0, 0, 0, 0);
    const QPointF o = ToF(c[0]);
    const QPointF u = (ToF(c[1]) - o) / width;
    const QPointF v = (ToF(c[3]) - o) / height;
    const double sx = view.ScaleX, sy = view.ScaleY;
    const QTransform toPixels(u.x() * sx, u.y() * sy, v.x() * sx, v.y() * sy,
                              o.x() * sx + view.OffsetX, o.y() * sy + view.OffsetY);
    if (!reverse) return toPixels;
    // Qt applies the left factor first: the box point (x, y) becomes (width - x, height - y) and
    // is then mapped onto the frame.
    return QTransform(-1, 0, 0, -1, width, height) * toPixels;
}

TRRect CornerBounds(const TTextCorners& c) {
    return BoundsOfPoints(std::vector<TRPoint>(c.begin(), c.end()));
}

QPolygonF CornerPixels(const TViewTransform& view, const TTextCorners& c) {
    QPolygonF pixels;
    for (const TRPoint& p : c)
        pixels << QPointF(view.ToPixel(p));
    return pixels;
}

bool CornersHitPoint(const TViewTransform& view, const TTextCorners& c, QPoint pixel) {
    return PointInPolygon(CornerPixels(view, c), QPointF(pixel));
}

bool CornersHitRect(const TViewTransform& view, const TTextCorners& c, QRect frame,
                    bool enclosedOnly) {
    return FrameHitsPolygon(CornerPixels(view, c), NormalizedRect(frame), enclosedOnly);
}

bool SnapToCorners(const TViewContext& ctx, const TTextCorners& c, TRPoint& point) {
    // The floor keeps the divisions below finite when the view scale is zero.
    const double scale = std::max(ctx.View.MeanScale(), 1e-9);
    // At 2 pixels per unit the bounds are 4 and 25 units, so the radius stays 10; at 0.1 pixels
    // per unit it rises to 80 units (8 pixels).
    const double radius = std::clamp(10.0, 8.0 / scale, 50.0 / scale);
    const std::vector<TRPoint> corners(c.begin(), c.end());
    const int nearest = NearestPointIndex(corners, point);
    // A corner exactly at the radius does not snap.
    if (nearest < 0 || Distance(corners[nearest], point) >= radius) return false;
    point = corners[nearest];
    return true;
}

} // namespace velto
