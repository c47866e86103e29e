/*
 * Implements the point transforms, rectangle helpers and nearness tests on float drawing points,
 * doing the arithmetic in double and storing results as float. RotatePoint builds on ScreenAngle
 * and Distance, and SnapToNearest on NearestPointIndex.
 */
#include "base/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

namespace {
constexpr double kPi = std::numbers::pi;
// Starting best distance of the nearest-point scan: any point of a page qualifies.
constexpr double kFarAway = 2.6e7;
} // namespace

TRPoint ScalePoint(TRPoint p, TRPoint ref, double fx, double fy) {
    return {float(ref.X + (double(p.X) - ref.X) * fx), float(ref.Y + (double(p.Y) - ref.Y) * fy)};
}

TRPoint ShearPoint(TRPoint p, TRPoint ref, double sx, double sy) {
    if (std::abs(sx) < 0.01 && std::abs(sy) < 0.01) return p;
    // Both offsets use the original point: shearing by sx 0.5, sy 0 about (0,0) moves (0,10) to
    // (5,10).
    return {float(p.X + sx * (double(p.Y) - ref.Y)), float(p.Y + sy * (double(p.X) - ref.X))};
}

TRPoint MirrorPointH(TRPoint p, TRPoint axis) {
    return {float(2.0 * axis.X - p.X), p.Y};
}

TRPoint MirrorPointV(TRPoint p, TRPoint axis) {
    return {p.X, float(2.0 * axis.Y - p.Y)};
}

double ScreenAngle(TRPoint c, TRPoint p) {
    const double cx = c.X, cy = c.Y, px = p.X, py = p.Y;
    // Each quadrant measures atan from the axis its range starts at; with y down, centre (0,0) and
    // p (1,-1) give pi/4, up and to the right.
    if (px > cx && py < cy) return std::atan((cy - py) / (px - cx));
    if (px < cx && py < cy) return std::atan((cx - px) / (cy - py)) + kPi / 2;
    if (px < cx && py > cy) return std::atan((py - cy) / (cx - px)) + kPi;
    if (px > cx && py > cy) return std::atan((px - cx) / (py - cy)) + 3 * kPi / 2;
    if (px == cx && py < cy) return kPi / 2;
    if (px < cx) return kPi;
    if (px == cx && py > cy) return 3 * kPi / 2;
    return 0; // exactly right, equal, or not comparable (NaN)
}

TRPoint RotatePoint(TRPoint p, TRPoint centre, double degrees) {
    // The negated test also leaves the point unchanged for a NaN angle.
    if (!(std::abs(degrees) > 0.01)) return p;
    const double d = Distance(p, centre);
    // The quarter turn lets sin give x and cos give y on y-down axes: p (1,0) about (0,0) by 90
    // degrees gives phi 0 and lands at (0,1), below the centre.
    double phi = ScreenAngle(centre, p) + kPi / 2 - degrees * kPi / 180;
    if (phi > 2 * kPi) phi -= 2 * kPi;
    return {float(centre.X + d * std::sin(phi)), float(centre.Y + d * std::cos(phi))};
}

double Distance(TRPoint a, TRPoint b) {
    return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

TRPoint MidPoint(TRPoint a, TRPoint b) {
    return {float((double(a.X) + b.X) / 2), float((double(a.Y) + b.Y) / 2)};
}

std::optional<TRPoint> LineIntersection(TRPoint a, TRPoint b, TRPoint c, TRPoint d) {
    const double r1x = double(b.X) - a.X, r1y = double(b.Y) - a.Y;
    const double r2x = double(d.X) - c.X, r2y = double(d.Y) - c.Y;
    const double det = r1x * r2y - r1y * r2x;
    if (det == 0) return std::nullopt;
    // t is the parameter along a to b: for a (0,0), b (2,0), c (1,-1), d (1,1), det is 4, t is 0.5
    // and the result is (1,0).
    const double t = ((double(c.X) - a.X) * r2y - (double(c.Y) - a.Y) * r2x) / det;
    return TRPoint{float(a.X + t * r1x), float(a.Y + t * r1y)};
}

TRRect NormalizedRect(TRRect r) {
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return r;
}

QRect NormalizedRect(QRect r) {
    int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

TRRect BoundsOfPoints(const std::vector<TRPoint>& points) {
    if (points.empty()) return {};
    TRRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TRPoint& p : points) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

TRRect InflateRect(TRRect r, float by) {
    return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}

TRRect UniteRects(TRRect a, TRRect b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

double CatchTolerance(double scale) {
    // At 0.5 pixels per unit this gives 20 units; at 4 it gives 2.5, clamped to 5; a non-positive
    // scale gives 50.
    const double t = scale > 0 ? 10.0 / scale : 50.0;
    return std::clamp(t, 5.0, 50.0);
}

bool CoincideWithin(TRPoint a, TRPoint b, double tolerance) {
    return std::abs(double(a.X) - b.X) < tolerance && std::abs(double(a.Y) - b.Y) < tolerance;
}

bool SamePoint(TRPoint a, TRPoint b) {
    return CoincideWithin(a, b, 1.0);
}

bool ExactlyEqual(TRPoint a, TRPoint b) {
    return CoincideWithin(a, b, 0.001);
}

int NearestPointIndex(const std::vector<TRPoint>& points, TRPoint p) {
    int best = -1;
    double bestDistance = kFarAway;
    for (size_t i = 0; i < points.size(); ++i) {
        const double d = Distance(points[i], p);
        // best < 0 takes the first point even when its distance is NaN or beyond kFarAway; strict
        // < keeps the first of equal minima.
        if (d < bestDistance || best < 0) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

double CatchRadius(int lineWidth, double scale) {
    const double radius = lineWidth / 2.0;
    if (!(scale > 0)) return radius;
    // Line width 4 at scale 2: radius 2 is raised to 8/2 = 4, which stays under 50/2 = 25.
    return std::min(std::max(radius, 8.0 / scale), 50.0 / scale);
}

bool SnapToNearest(const std::vector<TRPoint>& candidates, double radius, TRPoint& point) {
    const int nearest = NearestPointIndex(candidates, point);
    // The negated comparison also refuses a NaN distance.
    if (nearest < 0 || !(Distance(candidates[nearest], point) < radius)) return false;
    point = candidates[nearest];
    return true;
}

} // namespace velto
