/*
 * Derives the drawn parts of a dimension from its defining points, offset, arrow size and the
 * sizes of its texts. ComputeDimensionGeometry fills the dimension-line ends, extension lines or
 * legs, arrowheads and, for angles, the arc. PlaceDimensionTexts then uses that geometry to set
 * the measure and tolerance frames as boxes turned along the line. Angles follow the screen: y
 * points down and U(angle) is (cos, -sin), so positive angles turn counter-clockwise as seen.
 */
#include "model/dimension_geometry.h"

#include "model/dimension_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
// Gap between the dimension line (or the reference point) and the text block.
constexpr double kTextGap = 2;
// Angular dimensions: the text's reference point lies this far inside the leg ends.
constexpr double kAngularTextInset = 14;

QPointF ToF(TRPoint p) {
    return {p.X, p.Y};
}
TRPoint ToR(QPointF p) {
    return {float(p.x()), float(p.y())};
}
TRPoint Plus(TRPoint p, QPointF v, double k) {
    return ToR(ToF(p) + k * v);
}
double Dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

QPointF U(double angle) {
    return {std::cos(angle), -std::sin(angle)};
}
// N is U turned a quarter turn clockwise on screen. At angle 0, U is (1, 0) and N is (0, 1),
// pointing down.
QPointF N(double angle) {
    return {std::sin(angle), std::cos(angle)};
}

double ToleranceWidth(const TDimensionInput& in) {
    // Example: tolerance widths 20 and 14 with heights 16 give 20 + 8 = 28. Without tolerance
    // texts the width is 0 and no gap is added.
    double width = std::max(in.UpperWidth, in.LowerWidth);
    if (width > 0) width += std::max(in.UpperHeight, in.LowerHeight) / 2;
    return width;
}

// Standard, radial and diameter dimensions: a straight dimension line parallel to P1-P2.
void LinearGeometry(const TDimensionInput& in, TDimensionGeometry& g) {
    const double angle = ScreenAngle(in.P1, in.P2);
    const QPointF u = U(angle), n = N(angle);
    const double block = in.MeasureWidth + g.ToleranceWidth;
    const double arrow = in.ArrowLength;
    if (in.Kind != dimRadial) {
        const double length = Distance(in.P1, in.P2);
        // Example: length 100, block 40, arrow 30: 100 < 40 + 60 is false, so the arrows stay
        // inside, and 100 < 50 is false, so the text stays between them. Radial dimensions skip
        // both tests.
        g.ArrowsOutside = length < block + 2 * arrow;
        g.TextOutside = length < block + 10;
    }
    // Subtracting Offset along N makes a positive offset move a left-to-right line upward. The
    // extension lines end kDimOvershoot beyond the dimension line on the offset's side.
    g.D1 = Plus(in.P1, n, -in.Offset);
    g.D2 = Plus(in.P2, n, -in.Offset);
    const double ext = in.Offset >= 0 ? in.Offset + kDimOvershoot : in.Offset - kDimOvershoot;
    g.E1 = Plus(in.P1, n, -ext);
    g.E2 = Plus(in.P2, n, -ext);
    g.DrawnD1 = g.D1;
    g.DrawnD2 = g.D2;
    if (g.ArrowsOutside) {
        // The line runs on beyond the arrows; on the first side it also carries the text.
        const double text = g.TextOutside ? block - arrow + 4 : 0;
        g.DrawnD1 = Plus(g.D1, u, -(2 * arrow + text));
        g.DrawnD2 = Plus(g.D2, u, 2 * arrow);
    }
    const double towardsP1 = ScreenAngle(in.P2, in.P1);
    const double towardsP2 = ScreenAngle(in.P1, in.P2);
    // ArrowheadAt takes the direction from the tip towards the arrow's back. Inside, the arrow at
    // D2 opens towards P1; outside, both arrows are reversed. Radial dimensions get only the arrow
    // at D2, the point on the circle.
    g.ArrowA = ArrowheadAt(g.D2, g.ArrowsOutside ? towardsP2 : towardsP1, arrow, in.ArrowAngle);
    g.HasArrowA = true;
    if (in.Kind != dimRadial) {
        g.ArrowB = ArrowheadAt(g.D1, g.ArrowsOutside ? towardsP1 : towardsP2, arrow, in.ArrowAngle);
        g.HasArrowB = true;
    }
}

// Angular dimensions: legs P3-P1 and P3-P2, an arc inside the leg ends.
void AngularGeometry(const TDimensionInput& in, TDimensionGeometry& g) {
    const double l = ScreenAngle(in.P3, in.P1);
    const double o = ScreenAngle(in.P3, in.P2);
    const double arrow = in.ArrowLength;
    // Only angles below 180 degrees are tested. A chord P1-P2 shorter than three arrow lengths
    // puts the arrows outside.
    if (g.Angle < 180) g.ArrowsOutside = Distance(in.P1, in.P2) < 3 * arrow;
    // A negative step along U(l) pulls each arc end back from the leg end towards the vertex by
    // the overshoot.
    g.D1 = Plus(in.P1, U(l), -kDimOvershoot);
    g.D2 = Plus(in.P2, U(o), -kDimOvershoot);
    g.E1 = in.P1;
    g.E2 = in.P2;
    g.DrawnD1 = g.D1;
    g.DrawnD2 = g.D2;
    double extension = 0; // radians the arc runs on at each end
    if (g.ArrowsOutside) {
        const double r = Distance(g.D1, in.P3);
        // The run-on arc length s is at most 1.5 arrows and at most two thirds of the radius. s /
        // r turns it into radians: r 90 and arrow 30 give s 45 and 0.5 radians. Below radius 1 the
        // arc collapses, so straight stubs run along P1-P2 instead.
        const double s = std::min(1.5 * arrow, r / 1.5);
        if (r >= 1) {
            extension = s / r;
            g.DrawnD1 = Plus(in.P3, U(l - extension), r);
            g.DrawnD2 = Plus(in.P3, U(o + extension), r);
        } else {
            const QPointF along = U(ScreenAngle(in.P1, in.P2));
            g.DrawnD1 = Plus(g.D1, along, -s);
            g.DrawnD2 = Plus(g.D2, along, s);
        }
    }
    const double leg1 = Distance(in.P1, in.P3);
    const double leg2 = Distance(in.P2, in.P3);
    // The radius comes from the first leg only. The arc starts on that leg and sweeps
    // counter-clockwise through the angle plus both run-ons.
    g.ArcRadius = leg1 - kDimOvershoot;
    g.ArcStart = l - extension;
    g.ArcSweep = g.Angle * kDegree + 2 * extension;
    g.ArcDrawn = leg1 >= kMinDrawnLeg && leg2 >= kMinDrawnLeg;
    if (leg1 > 1) {
        // Each axis follows the arc's tangent, turned by b towards the vertex.
        const double b = std::atan(arrow / leg1) / 2;
        const double axisA = g.ArrowsOutside ? l - kPi / 2 - b : l + kPi / 2 + b;
        const double axisB = g.ArrowsOutside ? o + kPi / 2 + b : o - kPi / 2 - b;
        g.ArrowA = ArrowheadAt(g.D1, axisA, arrow, in.ArrowAngle);
        g.ArrowB = ArrowheadAt(g.D2, axisB, arrow, in.ArrowAngle);
        g.HasArrowA = g.HasArrowB = true;
    }
}

// The point the text block is centred on (along the line) and the side it lies on.
void TextReference(const TDimensionInput& in, const TDimensionGeometry& g, QPointF u, QPointF n,
                   QPointF& centre, QPointF& side) {
    const double block = in.MeasureWidth + g.ToleranceWidth;
    const QPointF middle = ToF(MidPoint(g.D1, g.D2));
    if (in.Kind == dimAngular) {
        // On the ray from the vertex through the middle of the arc's ends (the opposite ray for
        // angles above 180 degrees); the bisector when that middle is the vertex itself.
        double direction;
        if (Distance(MidPoint(g.D1, g.D2), in.P3) < 1e-3) {
            // This is the straight-angle case with equal legs, where both arc ends lie opposite
            // each other across the vertex.
            direction = ScreenAngle(in.P3, in.P1) + g.Angle * kDegree / 2;
        } else {
            direction = ScreenAngle(in.P3, MidPoint(g.D1, g.D2));
            if (g.Angle > 180) direction += kPi;
        }
        // Example: a first leg of 100 puts the text reference 86 units from the vertex.
        const double distance = Distance(in.P3, in.P1) - kAngularTextInset;
        centre = ToF(in.P3) + distance * U(direction);
        side = n;
    } else if (in.Kind == dimRadial) {
        // Radial texts sit half an arrow back from the line's middle, towards the centre.
        centre = middle - in.ArrowLength / 2 * u;
        side = -n;
    } else if (g.TextOutside) {
        // Outside text starts at the run-on end beyond D1, so the block is centred half its width
        // further along u.
        centre = ToF(g.DrawnD1) + block / 2 * u;
        side = -n;
    } else {
        centre = middle;
        side = -n;
    }
}

// Corners go top-left, top-right, bottom-right, bottom-left in the reading frame. The tolerance
// placement reads corners 1 and 2.
TTextCorners Box(QPointF topLeft, QPointF reading, QPointF down, double width, double height) {
    return {ToR(topLeft), ToR(topLeft + width * reading),
            ToR(topLeft + width * reading + height * down), ToR(topLeft + height * down)};
}

} // namespace

TRPoint DirectionOf(double angle) {
    return ToR(U(angle));
}
TRPoint NormalOf(double angle) {
    return ToR(N(angle));
}

// This is the signed distance N·(P1 - linePoint), the inverse of D1 = P1 - Offset*N. A line
// through linePoint therefore yields D1 on that line.
double OffsetThrough(TRPoint p1, TRPoint p2, TRPoint linePoint) {
    const double g = ScreenAngle(p1, p2);
    return std::cos(g) * (double(p1.Y) - linePoint.Y) + std::sin(g) * (double(p1.X) - linePoint.X);
}

TArrowhead ArrowheadAt(TRPoint tip, double axisAngle, double length, double angleDegrees) {
    // Both base points lie length away from the tip, each half the opening angle off the axis: 15
    // degrees give 7.5 on each side.
    const double half = angleDegrees * kDegree / 2;
    return {tip, Plus(tip, U(axisAngle - half), length), Plus(tip, U(axisAngle + half), length)};
}

TDimensionGeometry ComputeDimensionGeometry(const TDimensionInput& in) {
    TDimensionGeometry g;
    g.ToleranceWidth = ToleranceWidth(in);
    // The angle and the tolerance width are filled first because the geometry functions read them
    // from g.
    if (in.Kind == dimAngular) {
        g.Angle = AngleBetweenLegs(in.P1, in.P2, in.P3);
        AngularGeometry(in, g);
    } else {
        LinearGeometry(in, g);
    }
    return g;
}

TDimensionTextFrames PlaceDimensionTexts(const TDimensionInput& in, const TDimensionGeometry& g) {
    const double angle = ScreenAngle(in.P1, in.P2);
    const QPointF u = U(angle), n = N(angle);
    // A line pointing to the left turns the text by a half turn: never upside down.
    const bool turned = angle >= kPi / 2 && angle <= 3 * kPi / 2;
    const QPointF reading = turned ? -u : u;
    const QPointF down = turned ? -n : n;

    QPointF centre, side;
    TextReference(in, g, u, n, centre, side);
    const double block = in.MeasureWidth + g.ToleranceWidth;
    const double h0 = in.MeasureHeight;
    // The block lies between 2 and 2 + h0 units from the reference on the given side.
    const double nearEdge = Dot(down, side) > 0 ? kTextGap : kTextGap + h0;
    const QPointF topLeft = centre - block / 2 * reading + nearEdge * side;

    TDimensionTextFrames frames;
    frames.Reading = ToR(reading);
    frames.Measure = Box(topLeft, reading, down, in.MeasureWidth, h0);
    const QPointF topRight = ToF(frames.Measure[1]);
    const QPointF bottomRight = ToF(frames.Measure[2]);
    // The upper tolerance begins half its height right of the measure's top-right corner, lowered
    // by a tenth of its height. The lower one ends a tenth of its height above the bottom-right
    // corner. An empty width leaves the frame unset.
    if (in.UpperWidth > 0) {
        const double h1 = in.UpperHeight;
        frames.Upper =
            Box(topRight + h1 / 2 * reading + h1 / 10 * down, reading, down, in.UpperWidth, h1);
    }
    if (in.LowerWidth > 0) {
        const double h2 = in.LowerHeight;
        frames.Lower = Box(bottomRight + h2 / 2 * reading - (h2 / 10 + h2) * down, reading, down,
                           in.LowerWidth, h2);
    }
    return frames;
}

TRPointArray ArcPoints(TRPoint centre, double radius, double start, double sweep) {
    const double extent = std::isfinite(sweep) ? std::abs(sweep) : 0;
    // One step per 2 degrees, with the extent capped at two full turns and the steps clamped to
    // 1..720. Example: a quarter turn gives 45 steps and 46 points. A non-finite sweep gives a
    // single step.
    const int steps = std::clamp(int(std::ceil(std::min(extent, 4 * kPi) / (2 * kDegree))), 1, 720);
    TRPointArray points;
    points.reserve(size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i)
        points.push_back(Plus(centre, U(start + sweep * i / steps), radius));
    return points;
}

TRPointArray ArcQuadrantPoints(TRPoint centre, double radius, double start, double sweep) {
    TRPointArray points;
    for (int k = 0; k < 4; ++k) {
        const double quadrant = k * kPi / 2;
        // The sweep runs counter-clockwise from start. A quadrant direction is kept when its
        // distance from start, taken into [0, 2π), does not exceed sweep. Example: start 80 and
        // sweep 30 degrees keep only 90 degrees.
        double delta = std::fmod(quadrant - start, 2 * kPi);
        if (delta < 0) delta += 2 * kPi;
        if (delta <= sweep) points.push_back(Plus(centre, U(quadrant), radius));
    }
    return points;
}

double FixedCatchRadius(double scale) {
    // Ten pixels are clamped to 8..50 pixels and turned back into drawing units. Scale 0.5 gives 8
    // pixels, or 16 units; scale 2 gives 20 pixels, or 10 units. A scale that is not positive or
    // not finite gives 10.
    if (!(scale > 0) || !std::isfinite(scale)) return 10;
    const double pixels = std::clamp(10 * scale, 8.0, 50.0);
    return pixels / scale;
}

} // namespace velto
