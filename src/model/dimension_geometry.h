#pragma once
// Geometry of dimensions: the dimension and extension lines, the arrowheads, the arc of angular
// dimensions and the place of the measure and tolerance texts. Pure functions of the defining
// points, the style and the text sizes, so that every step can be checked on its own.
//
// Angles are screen angles in radians (counter-clockwise on the screen, y down): a direction g
// has the unit vector u(g) = (cos g, -sin g) and the normal n(g) = (sin g, cos g).
#include "base/geometry.h"
#include "model/text_corners.h"

#include <array>
#include <cstdint>

namespace velto {

enum TDimKind : uint8_t { dimStandard = 0, dimRadial = 1, dimDiameter = 2, dimAngular = 3 };

// Extension lines overshoot the dimension line, and the arc of angular dimensions lies inside
// the leg ends, by this many drawing units.
inline constexpr double kDimOvershoot = 20;
// Angular dimensions draw their arc and arrowheads only when both legs are this long.
inline constexpr double kMinDrawnLeg = 30;
// Legs of angular dimensions are made equal only when both are longer than this.
inline constexpr double kMinEqualisedLeg = 10;

// What the geometry depends on.
struct TDimensionInput {
    int Kind = dimStandard;
    TRPoint P1, P2, P3; // DimPoint1..3
    double Offset = 0;  // DimOffset
    double ArrowLength = 30;
    double ArrowAngle = 15;  // degrees
    double MeasureWidth = 0; // w0, h0: the laid-out measure text
    double MeasureHeight = 0;
    double UpperWidth = 0; // w1, h1 and w2, h2: the tolerance texts, 0 when empty
    double UpperHeight = 0;
    double LowerWidth = 0;
    double LowerHeight = 0;
};

using TArrowhead = std::array<TRPoint, 3>; // tip, then the two side corners

// The derived data of a dimension.
struct TDimensionGeometry {
    TRPoint D1, D2;           // dimension line before extension
    TRPoint E1, E2;           // outer ends of the extension lines
    TRPoint DrawnD1, DrawnD2; // D1', D2': the dimension line as drawn
    TArrowhead ArrowA{}, ArrowB{};
    bool HasArrowA = false;
    bool HasArrowB = false;
    bool ArrowsOutside = false;
    bool TextOutside = false;
    double ToleranceWidth = 0; // T: width of the tolerance block with its gap
    // Angular dimensions.
    double Angle = 0;      // measured angle in degrees, [0, 360)
    double ArcRadius = 0;  // |P1P3| - 20
    double ArcStart = 0;   // screen angle where the arc begins
    double ArcSweep = 0;   // counter-clockwise extent of the arc
    bool ArcDrawn = false; // arc and arrowheads are drawn (both legs long enough)
};

// Frames of the three texts; a tolerance frame is all zero when its text is empty.
struct TDimensionTextFrames {
    TTextCorners Measure{};
    TTextCorners Upper{};
    TTextCorners Lower{};
    TRPoint Reading{1, 0}; // unit vector of the reading direction
};

// The direction vectors of a screen angle.
TRPoint DirectionOf(double angle); // u
TRPoint NormalOf(double angle);    // n

// The offset that makes the dimension line of P1-P2 pass through the point L:
// cos g * (P1.y - L.y) + sin g * (P1.x - L.x), g = angle(P1 -> P2).
double OffsetThrough(TRPoint p1, TRPoint p2, TRPoint linePoint);

// Triangle of an arrowhead: the tip and the corners tip + length * u(axis -/+ angle/2), where
// the axis points from the tip into the arrow's body.
TArrowhead ArrowheadAt(TRPoint tip, double axisAngle, double length, double angleDegrees);

TDimensionGeometry ComputeDimensionGeometry(const TDimensionInput& in);

// The measure text's frame along the dimension, turned by a further half turn when the line
// points to the left so that it always reads from left to right; the tolerance texts follow it
// in reading order.
TDimensionTextFrames PlaceDimensionTexts(const TDimensionInput& in, const TDimensionGeometry& g);

// Points of the arc of an angular dimension, flattened into steps of at most 2 degrees.
TRPointArray ArcPoints(TRPoint centre, double radius, double start, double sweep);
// The arc's extreme points at the quadrant angles it passes.
TRPointArray ArcQuadrantPoints(TRPoint centre, double radius, double start, double sweep);

// Catch radius of dimensions and pictures in drawing units: 10 units, raised to 8 pixels and
// limited to 50 pixels at the given scale (pixels per unit).
double FixedCatchRadius(double scale);

} // namespace velto
