#pragma once
// Drawing units (0.1 mm, 32-bit floats, origin top-left, y down) and the shared geometric
// value types and helpers every element kind builds on.
#include <QPointF>
#include <QRect>
#include <optional>
#include <vector>

namespace velto {

struct TRPoint {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TRPoint&, const TRPoint&) = default;
};

using TRPointArray = std::vector<TRPoint>;

struct TRRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    friend bool operator==(const TRRect&, const TRRect&) = default;
};

// Point transforms. Results are stored back as floats; the arithmetic runs in double.

// r + (p - r) * f per axis.
TRPoint ScalePoint(TRPoint p, TRPoint ref, double fx, double fy);
// Unchanged when both factors are below 0.01 in magnitude; else x' = x + sx*(y - ref.y) and
// y' = y + sy*(x - ref.x), both from the unchanged point.
TRPoint ShearPoint(TRPoint p, TRPoint ref, double sx, double sy);
// Left-right mirror: x' = 2*axis.X - x.
TRPoint MirrorPointH(TRPoint p, TRPoint axis);
// Top-bottom mirror: y' = 2*axis.Y - y.
TRPoint MirrorPointV(TRPoint p, TRPoint axis);
// Turns p about centre by degrees, clockwise on the screen for positive angles. An angle of at
// most 0.01 degree leaves the point bit-identical.
TRPoint RotatePoint(TRPoint p, TRPoint centre, double degrees);
// Angle of p seen from centre in [0, 2pi), counter-clockwise on the screen from +X (y points
// down). Equal points give 0.
double ScreenAngle(TRPoint centre, TRPoint p);

double Distance(TRPoint a, TRPoint b);
TRPoint MidPoint(TRPoint a, TRPoint b);
// Intersection of the lines through (a, b) and (c, d); none when they are parallel (the
// determinant is exactly 0).
std::optional<TRPoint> LineIntersection(TRPoint a, TRPoint b, TRPoint c, TRPoint d);

// Swaps Left/Right and Top/Bottom where needed.
TRRect NormalizedRect(TRRect r);
// Integer rectangle in the (left, top, right, bottom) sense: swaps the corners where needed.
QRect NormalizedRect(QRect r);
// Smallest rectangle holding every point; an empty list gives the null rectangle.
TRRect BoundsOfPoints(const std::vector<TRPoint>& points);
TRRect InflateRect(TRRect r, float by);
TRRect UniteRects(TRRect a, TRRect b);

// Nearness tests used by snapping and node editing.

// 10 pixels in drawing units at the given pixels-per-unit scale, clamped to 5..50 units.
double CatchTolerance(double scale);
// |dx| and |dy| both below tolerance.
bool CoincideWithin(TRPoint a, TRPoint b, double tolerance);
// Node matching: |dx| < 1 and |dy| < 1 drawing unit.
bool SamePoint(TRPoint a, TRPoint b);
// Geometry: |dx| < 0.001 and |dy| < 0.001.
bool ExactlyEqual(TRPoint a, TRPoint b);
// Index of the point of the list nearest to p (first minimum wins), -1 for an empty list.
int NearestPointIndex(const std::vector<TRPoint>& points, TRPoint p);
// Catch radius of a line-like figure in drawing units: half the line width, raised to 8 pixels
// and limited to 50 pixels at the given scale.
double CatchRadius(int lineWidth, double scale);
// Replaces point by the candidate nearest to it (first minimum wins) when that one lies closer
// than radius; returns whether it did.
bool SnapToNearest(const std::vector<TRPoint>& candidates, double radius, TRPoint& point);

} // namespace velto
