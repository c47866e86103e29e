// The geometry of the special shapes. Angles are in degrees; y grows downwards, so -90 degrees
// points up.
#include "editor/stock_shapes.h"

#include "model/bezier.h"
#include "model/gruppe.h"
#include "model/polygon.h"
#include "model/polyline.h"
#include "model/text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace velto {
namespace {

using TPoints = std::vector<TRPoint>;

TRPoint P(double x, double y) {
    return {float(x), float(y)};
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The frame's derived values.
struct TFrame {
    // Not normalised: w and h turn negative when the drag went left or up, which mirrors every
    // shape built from x1 plus a fraction of w.
    double x1, y1, x2, y2, w, h, xm, ym;
    explicit TFrame(const TShapeFrame& f)
        : x1(f.X1), y1(f.Y1), x2(f.X2), y2(f.Y2), w(f.X2 - f.X1), h(f.Y2 - f.Y1),
          xm(f.X1 + (f.X2 - f.X1) / 2), ym(f.Y1 + (f.Y2 - f.Y1) / 2) {}
    // With y down, 0 degrees is right and 90 is down; negative radii from a mirrored frame reflect
    // the point through the middle.
    TRPoint OnEllipse(double degrees, double rx, double ry) const {
        const double a = Radians(degrees);
        return P(xm + rx * std::cos(a), ym + ry * std::sin(a));
    }
};

// A polygon, or (asLine) a polyline, of n points at (0, 0).
TElementPtr Figure(bool asLine, size_t n) {
    if (asLine) {
        auto line = std::make_unique<TPolyLine>();
        line->Points.assign(n, TRPoint{});
        return line;
    }
    auto polygon = std::make_unique<TPolygon>();
    polygon->Points.assign(n, TRPoint{});
    return polygon;
}

TElementPtr Line(size_t n) {
    return Figure(true, n);
}

TElementPtr Curve(size_t n) {
    auto bezier = std::make_unique<TBezier>();
    bezier->Points.assign(n, TRPoint{});
    return bezier;
}

// The first corner sits at offset - 90 degrees, straight up for offset 0; n = 4 gives up, right,
// down, left. The line form's extra point, i = n, lands on the first corner again and closes the
// outline.
TPoints RegularPolygon(const TFrame& f, int n, double offset, bool asLine) {
    TPoints points;
    const size_t count = size_t(n) + (asLine ? 1 : 0);
    for (size_t i = 0; i < count; ++i)
        points.push_back(f.OnEllipse(offset + double(i) * (360.0 / n) - 90.0, f.w / 2, f.h / 2));
    return points;
}

// phi simplifies to StarAngle + i × 180 / z + 90: even i lie on the inner ellipse (radii times q),
// odd i on the outer one. Depth 50 gives q = 0.5. For z = 5 and StarAngle 0 the tips lie at 126,
// 198, 270, 342 and 54 degrees, so one points up.
TPoints Star(const TFrame& f, const TSpecialShapeParams& p, bool asLine) {
    const int z = p.Points;
    const double q = (100.0 - p.Depth) / 100.0;
    TPoints points;
    const size_t count = size_t(2 * z) + (asLine ? 1 : 0);
    for (size_t i = 0; i < count; ++i) {
        const double phi = (2.0 * p.StarAngle + double(i) * (360.0 / z) + 180.0) / 2.0;
        const bool outer = i % 2 == 1;
        const double rx = outer ? f.w / 2 : f.w / 2 * q;
        const double ry = outer ? f.h / 2 : f.h / 2 * q;
        points.push_back(f.OnEllipse(phi, rx, ry));
    }
    return points;
}

// b is a quarter wave, and the integer i / 6 counts finished waves, so case 0 lands on the end of
// one. k = 1 and w = 40 give x 0, 7.5, 12.5, 20, 27.5, 32.5, 40, with the second and third points
// on y1 and the fifth and sixth on y2.
TPoints SineWave(const TFrame& f, int k) {
    const double b = f.w / (4.0 * k);
    TPoints points{P(f.x1, f.ym)};
    for (int i = 1; i <= 6 * k; ++i) {
        const double s = (i / 6) * 4 * b;
        switch (i % 6) {
        case 0: points.push_back(P(f.x1 + s, f.ym)); break;
        case 1: points.push_back(P(f.x1 + s + b - b / 4, f.y1)); break;
        case 2: points.push_back(P(f.x1 + s + b + b / 4, f.y1)); break;
        case 3: points.push_back(P(f.x1 + s + 2 * b, f.ym)); break;
        case 4: points.push_back(P(f.x1 + s + 3 * b - b / 4, f.y2)); break;
        default: points.push_back(P(f.x1 + s + 3 * b + b / 4, f.y2)); break;
        }
    }
    return points;
}

// Square (blockStep 2, flat tops of one step) and trapezoid (blockStep 4, slopes of one step).
TPoints BlockWave(const TFrame& f, int k, bool trapezoid) {
    const double u = f.w / (trapezoid ? 4.0 * k + 1 : 2.0 * k + 1);
    TPoints points{P(f.x1, f.y2), P(f.x1 + u, f.y2)};
    for (int i = 2; i < 4 * k + 2; ++i) {
        const int m = (i - 2) % 4;
        if (trapezoid) {
            const double a = ((i - 2) / 4) * 4 + 1;
            const double x = f.x1 + a * u + (m + 1) * u;
            points.push_back(P(x, m < 2 ? f.y1 : f.y2));
        } else {
            const double a = ((i - 2) / 4) * 2 + 1;
            const double steps[] = {0, 1, 1, 2};
            points.push_back(P(f.x1 + a * u + steps[m] * u, m < 2 ? f.y1 : f.y2));
        }
    }
    return points;
}

// u = w / (2k); even i lie on the bottom edge, odd i on the top. The sawtooth pushes each top
// point onto the next bottom point's x, so the fall is vertical: k = 1 and w = 20 give (0, y2),
// (20, y1), (20, y2).
TPoints ZigzagWave(const TFrame& f, int k, bool sawtooth) {
    const double u = f.w / (2.0 * k);
    TPoints points;
    for (int i = 0; i <= 2 * k; ++i) {
        const bool odd = i % 2 == 1;
        const double x = f.x1 + i * u + (sawtooth && odd ? u : 0);
        points.push_back(P(x, odd ? f.y1 : f.y2));
    }
    return points;
}

// Must pick the same generator that CreateSpecialShape sized the element for: a Bezier for the
// sine, polylines otherwise.
TPoints Wave(const TFrame& f, const TSpecialShapeParams& p) {
    switch (p.WaveKind) {
    case waveSquare: return BlockWave(f, p.Waves, false);
    case waveTrapezoid: return BlockWave(f, p.Waves, true);
    case waveTriangle: return ZigzagWave(f, p.Waves, false);
    case waveSawtooth: return ZigzagWave(f, p.Waves, true);
    default: return SineWave(f, p.Waves);
    }
}

// Normalised, so only a leftward drag flips the lean. s, the sideways shift of the slanted sides,
// is the height over the tangent of a fixed angle, capped at the width so the top and bottom edges
// never get a negative length.
TPoints Parallelogram(const TShapeFrame& frame) {
    const bool leftwards = frame.X1 > frame.X2;
    const double x1 = std::min(frame.X1, frame.X2), x2 = std::max(frame.X1, frame.X2);
    const double y1 = std::min(frame.Y1, frame.Y2), y2 = std::max(frame.Y1, frame.Y2);
    const double s = std::min((y2 - y1) / std::tan(1.0471976), x2 - x1);
    if (!leftwards) return {P(x1 + s, y1), P(x2, y1), P(x2 - s, y2), P(x1, y2)};
    return {P(x1, y1), P(x2 - s, y1), P(x2, y2), P(x1 + s, y2)};
}

// The points of the single-figure shapes (everything but the grid and the curly bracket).
TPoints FigurePoints(int type, const TSpecialShapeParams& p, const TShapeFrame& frame) {
    // The point counts returned here must match what CreateSpecialShape allocated for the type.
    const TFrame f(frame);
    const double x1 = f.x1, y1 = f.y1, x2 = f.x2, y2 = f.y2, xm = f.xm, ym = f.ym;
    switch (type) {
    case shapePolygon: return RegularPolygon(f, p.Corners, p.PolygonAngle, p.PolygonAsLine);
    case shapeStar: return Star(f, p, p.StarAsLine);
    case shapeWave: return Wave(f, p);
    case shapeBracket: return {P(x2, y1), P(x1, y1 + f.h / 8), P(x1, y2 - f.h / 8), P(x2, y2)};
    case shapeTriangle: return {P(x1, y2), P(xm, y1), P(x2, y2)};
    case shapeRightTriangle: return {P(x1, y2), P(x2, y1), P(x2, y2)};
    case shapeQuadrilateral: return {P(x1, y1), P(x2, y1), P(x2, y2), P(x1, y2)};
    case shapeRhombus: return {P(x1, ym), P(xm, y1), P(x2, ym), P(xm, y2)};
    case shapeParallelogram: return Parallelogram(frame);
    // No -90 degree shift here: the first corner is at the right middle, and the hexagon gets flat
    // top and bottom edges.
    case shapeHexagon:
    case shapeOctagon: {
        const int n = type == shapeHexagon ? 6 : 8;
        TPoints points;
        for (int i = 0; i < n; ++i)
            points.push_back(f.OnEllipse(i * 360.0 / n, f.w / 2, f.h / 2));
        return points;
    }
    // d is the head's length and a the shaft's inset, so the shaft takes the middle half of the
    // height.
    case shapeArrowHorizontal: {
        const double d = f.w / 3, a = f.h / 4;
        return {P(x1, y1 + a), P(x2 - d, y1 + a), P(x2 - d, y1), P(x2, ym),
                P(x2 - d, y2), P(x2 - d, y2 - a), P(x1, y2 - a)};
    }
    case shapeArrowVertical: {
        const double d = f.h / 3, a = f.w / 4;
        return {P(x2 - a, y1), P(x2 - a, y2 - d), P(x2, y2 - d), P(xm, y2),
                P(x1, y2 - d), P(x1 + a, y2 - d), P(x1 + a, y1)};
    }
    // The body fills the top three quarters; the tail runs from x1 + 2a down to the corner (x1,
    // y2) and back up at x1 + a.
    case shapeSpeechBubble: {
        const double a = f.w / 4, e = f.h / 4;
        return {P(x1, y1),         P(x2, y1), P(x2, y2 - e),    P(x1 + 2 * a, y2 - e),
                P(x1, y2),         P(x1 + a, y2 - e), P(x1, y2 - e)};
    }
    // Fractions of the width and height from (x1, y1), so the outline scales and mirrors with the
    // frame.
    case shapeLightning: {
        static constexpr double kFractions[11][2] = {
            {0.44, 0},   {0, 0.6},    {0.67, 0.45}, {0.44, 0.83}, {0.38, 0.79}, {0.34, 1.0},
            {0.6, 0.82}, {0.5, 0.835}, {1.0, 0.3},  {0.22, 0.5},  {0.77, 0}};
        TPoints points;
        for (const auto& fr : kFractions)
            points.push_back(P(x1 + fr[0] * f.w, y1 + fr[1] * f.h));
        return points;
    }
    default: return {};
    }
}

// Elements that are not point figures are left alone; a null pointer fails the dynamic_cast too,
// so FitGrid may pass the null that take() returns.
void SetPoints(TElement* element, TPoints points) {
    if (auto* figure = dynamic_cast<TPointFigure*>(element)) figure->Points = std::move(points);
}

// The upper and lower curves meet at the tip (x1, ym); a = h / 14 sets their inner control points
// off the middle.
void FitCurlyBracket(TGruppe& group, const TShapeFrame& frame) {
    const TFrame f(frame);
    const double a = f.h / 14;
    TElementList& members = *group.Members();
    if (members.size() < 2) return;
    SetPoints(members[0].get(), {P(f.x2, f.y1), P(f.x1, f.y1), P(f.x2, f.ym - a), P(f.x1, f.ym)});
    SetPoints(members[1].get(), {P(f.x1, f.ym), P(f.x2, f.ym + a), P(f.x1, f.y2), P(f.x2, f.y2)});
}

// take() hands out members in CreateGrid's order: the frame, Columns - 1 verticals, Rows - 1
// horizontals, then the labels column by column.
void FitGrid(TGruppe& group, const TSpecialShapeParams& p, const TShapeFrame& frame) {
    const TFrame f(frame);
    TElementList& members = *group.Members();
    size_t next = 0;
    const auto take = [&]() -> TElement* {
        return next < members.size() ? members[next++].get() : nullptr;
    };
    if (p.Frame)
        SetPoints(take(), {P(f.x1, f.y1), P(f.x2, f.y1), P(f.x2, f.y2), P(f.x1, f.y2), P(f.x1, f.y1)});
    for (int j = 1; j < p.Columns; ++j) {
        const double x = f.x1 + j * f.w / p.Columns;
        SetPoints(take(), {P(x, f.y1), P(x, f.y2)});
    }
    for (int j = 1; j < p.Rows; ++j) {
        const double y = f.y1 + j * f.h / p.Rows;
        SetPoints(take(), {P(f.x1, y), P(f.x2, y)});
    }
    if (!p.Labels) return;
    // Labels are placed from the normalised top-left corner. height is the smaller cell side times
    // TextPercent per cent, at least 1: cells of 40 by 20 at 80 per cent give 16.
    const double cw = std::fabs(f.w) / p.Columns, ch = std::fabs(f.h) / p.Rows;
    const double fraction = p.TextPercent / 100.0;
    const int height = std::max(1, int(std::nearbyint(std::min(cw, ch) * fraction)));
    const double left = std::min(f.x1, f.x2), top = std::min(f.y1, f.y2);
    for (int g = 0; g < p.Columns; ++g) {
        for (int k = 0; k < p.Rows; ++k) {
            auto* text = dynamic_cast<TText*>(take());
            if (!text) return;
            text->SetHeight(height);
            // Ten per cent of the cell width in from the left; the part of the cell height the
            // text leaves free is split above and below it. Move takes a delta.
            const TRPoint target = P(left + g * cw + 0.1 * cw, top + k * ch + ch * (1 - fraction) / 2);
            const TRPoint origin = text->GetOrigin();
            text->Move({target.X - origin.X, target.Y - origin.Y});
            text->Refit();
        }
    }
}

// The loop adds Columns + Rows - 2 inner lines. Each label reads column name plus row number, such
// as "B3", and has its origin moved to (0, 0).
TElementPtr CreateGrid(const TSpecialShapeParams& p, int language) {
    auto group = std::make_unique<TGruppe>();
    if (p.Frame) group->Add(Line(5));
    for (int j = 1; j < p.Columns + p.Rows - 1; ++j)
        group->Add(Line(2));
    if (p.Labels) {
        for (int i = 1; i <= p.Columns; ++i) {
            for (int j = 1; j <= p.Rows; ++j) {
                auto text = std::make_unique<TText>(language);
                text->SetText(GridColumnName(i) + QString::number(j));
                text->Move({-text->GetOrigin().X, -text->GetOrigin().Y});
                group->Add(std::move(text));
            }
        }
    }
    return group;
}

} // namespace

// Both creation and fitting clamp a copy, so the allocated and the written point counts agree;
// Corners 2 becomes 3 in each.
void TSpecialShapeParams::Clamp() {
    Corners = std::clamp(Corners, kMinCorners, kMaxCorners);
    PolygonAngle = std::clamp(PolygonAngle, 0, 360);
    Points = std::clamp(Points, kMinCorners, kMaxCorners);
    Depth = std::clamp(Depth, 0, 100);
    StarAngle = std::clamp(StarAngle, 0, 360);
    Columns = std::clamp(Columns, 1, kMaxGridCells);
    Rows = std::clamp(Rows, 1, kMaxGridCells);
    TextPercent = std::clamp(TextPercent, kMinTextPercent, 100);
    WaveKind = std::clamp(WaveKind, 0, int(waveSawtooth));
    Waves = std::clamp(Waves, 1, kMaxWaves);
}

// A function-local static, changed in place through the returned reference.
TSpecialShapeChoice& CurrentSpecialShape() {
    static TSpecialShapeChoice choice;
    return choice;
}

// 64 + n gives the n-th capital letter. A remainder of 0 would give the character before "A", so
// multiples of 26 lower the first letter and end in "Z": 52 gives "AZ" and 53 gives "BA".
QString GridColumnName(int column) {
    if (column <= 26) return QString(QChar(64 + column));
    if (column % 26 != 0) return QString(QChar(64 + column / 26)) + QChar(64 + column % 26);
    return QString(QChar(63 + column / 26)) + QLatin1Char('Z');
}

// Returns null for shapeNone and for tags without a case; the tool then places nothing.
TElementPtr CreateSpecialShape(int type, const TSpecialShapeParams& params, int language) {
    TSpecialShapeParams p = params;
    p.Clamp();
    switch (type) {
    case shapePolygon: return Figure(p.PolygonAsLine, size_t(p.Corners) + (p.PolygonAsLine ? 1 : 0));
    case shapeStar: return Figure(p.StarAsLine, size_t(2 * p.Points) + (p.StarAsLine ? 1 : 0));
    case shapeGrid: return CreateGrid(p, language);
    case shapeWave:
        switch (p.WaveKind) {
        case waveSine: return Curve(size_t(6 * p.Waves + 1));
        case waveSquare:
        case waveTrapezoid: return Line(size_t(4 * p.Waves + 2));
        default: return Line(size_t(2 * p.Waves + 1));
        }
    case shapeCurlyBracket: {
        auto group = std::make_unique<TGruppe>();
        group->Add(Curve(4));
        group->Add(Curve(4));
        return group;
    }
    case shapeBracket: return Curve(4);
    case shapeTriangle:
    case shapeRightTriangle: return Figure(false, 3);
    case shapeQuadrilateral:
    case shapeRhombus:
    case shapeParallelogram: return Figure(false, 4);
    case shapeHexagon: return Figure(false, 6);
    case shapeOctagon: return Figure(false, 8);
    case shapeArrowHorizontal:
    case shapeArrowVertical:
    case shapeSpeechBubble: return Figure(false, 7);
    case shapeLightning: return Figure(false, 11);
    default: return nullptr;
    }
}

// The grid and curly bracket are ignored when the element is not a group; every other type
// replaces the point list outright.
void FitSpecialShape(TElement& element, int type, const TSpecialShapeParams& params,
                     const TShapeFrame& frame) {
    TSpecialShapeParams p = params;
    p.Clamp();
    if (type == shapeGrid || type == shapeCurlyBracket) {
        auto* group = dynamic_cast<TGruppe*>(&element);
        if (!group) return;
        if (type == shapeGrid)
            FitGrid(*group, p, frame);
        else
            FitCurlyBracket(*group, frame);
        return;
    }
    SetPoints(&element, FigurePoints(type, p, frame));
}

} // namespace velto
