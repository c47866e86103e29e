/*
 * Builds the line ends of open figures in drawing units from an end node and its neighbour, then
 * draws, hit-tests and bounds them. LineEndShapes calls LineEndGeometry once per end;
 * LineEndGeometry takes the direction from neighbour to end, scales every shape by the base size
 * from LineEndBaseSize, and places the points with At. DrawLineEnd maps the points to device
 * pixels and paints the fill first, then the outline over it, either straight into the pixels or
 * through QPainter. The hit and frame tests map the same points to view pixels through
 * ShapePixels.
 */
#include "model/line_end.h"

#include "base/colour.h"
#include "base/geometry.h"
#include "model/hit_test.h"
#include "model/stroke.h"
#include "raster/direct_fill.h"
#include "raster/direct_stroke.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

namespace {

// Indexed by the clamped size index: for line width 3 the base is 2 * 3 + 2 = 8, so index 2 gives
// 8 and index 5 gives 24.
constexpr double kSizeFactors[kLineEndSizeCount] = {0.5, 1 / 1.42, 1, 1.42, 2, 3};
// The last vertex repeats the first, so the circle's polyline closes on itself.
constexpr int kCircleVertices = 33;
// Arrowheads are 3.4 r long and 2 x 0.9 r wide.
constexpr double kArrowLength = 3.4;
constexpr double kArrowHalfWidth = 0.9;

struct TVec {
    double X, Y;
};

// Returns origin + ka * a + kb * b, rounded to float only at the end.
TRPoint At(TRPoint origin, TVec a, double ka, TVec b = {0, 0}, double kb = 0) {
    return {float(origin.X + ka * a.X + kb * b.X), float(origin.Y + ka * a.Y + kb * b.Y)};
}

// Arrow back is not listed, so it falls to the default and is filled in the line colour like the
// filled styles.
TLineEndFill FillOf(int style) {
    switch (style) {
    case lineEndArrowWhite:
    case lineEndCircleWhite:
    case lineEndDiamondWhite:
    case lineEndSquareWhite:
        return TLineEndFill::White;
    case lineEndArrowOpen:
    case lineEndBar:
        return TLineEndFill::None;
    default:
        return TLineEndFill::LineColour;
    }
}

std::vector<TRPoint> CirclePoints(TRPoint centre, double r) {
    std::vector<TRPoint> points;
    points.reserve(kCircleVertices);
    for (int i = 0; i < kCircleVertices; ++i) {
        // Divides by 32, not 33: i = 32 gives 2 pi, the same point as i = 0.
        const double a = 2 * std::numbers::pi * i / (kCircleVertices - 1);
        points.push_back({float(centre.X + r * std::cos(a)), float(centre.Y + r * std::sin(a))});
    }
    return points;
}

QPolygonF ShapePixels(const TViewContext& ctx, const TLineEndShape& shape) {
    return PixelPolyline(ctx, shape.Points);
}

} // namespace

double LineEndBaseSize(int lineWidth, int sizeIndex) {
    // Out-of-range indices take the nearest entry: -1 gives index 0 and 9 gives index 5.
    const int index = std::clamp(sizeIndex, 0, kLineEndSizeCount - 1);
    return (2.0 * lineWidth + 2) * kSizeFactors[index];
}

TLineEndShape LineEndGeometry(TRPoint end, TRPoint neighbour, int style, int lineWidth,
                              int sizeIndex) {
    TLineEndShape shape;
    // The empty shape has no points, so LineEndShapes leaves it out.
    if (style <= lineEndNone || style >= kLineEndStyleCount) return shape;
    shape.Style = style;
    shape.Fill = FillOf(style);
    // The open arrow and the bar are open polylines, drawn with no brush.
    shape.Closed = style != lineEndArrowOpen && style != lineEndBar;
    const double theta = ScreenAngle(neighbour, end);
    const TVec d{std::cos(theta), -std::sin(theta)}; // out of the line
    const TVec p{std::sin(theta), std::cos(theta)};  // across the line
    const double r = LineEndBaseSize(lineWidth, sizeIndex);
    // Circles, diamonds, squares and bars are measured back from s, one unit past the end; arrows
    // are measured from the end node itself.
    const TRPoint s = At(end, d, 1); // one drawing unit beyond the end
    switch (style) {
    case lineEndArrowWhite:
    case lineEndArrowFilled:
    case lineEndArrowOpen: {
        // With r = 8 the base lies 27.2 units back along the line, and the two corners lie 7.2
        // units to either side, so the tip sits on the end node.
        const TRPoint b = At(end, d, -kArrowLength * r);
        shape.Points = {At(b, p, kArrowHalfWidth * r), end, At(b, p, -kArrowHalfWidth * r)};
        break;
    }
    case lineEndArrowBack: {
        // Mirrors the arrow: the corners sit across the end node and the tip lies 3.4 r back along
        // the line.
        const TRPoint b = At(end, d, -kArrowLength * r);
        shape.Points = {At(end, p, kArrowHalfWidth * r), b, At(end, p, -kArrowHalfWidth * r)};
        break;
    }
    case lineEndCircleWhite:
    case lineEndCircleFilled:
        // The centre is r behind s, so the circle's far edge just touches s.
        shape.Points = CirclePoints(At(s, d, -r), r);
        break;
    case lineEndDiamondWhite:
    case lineEndDiamondFilled: {
        const TRPoint m = At(s, d, -r);
        // Runs from 2 r behind s to s, with the side corners r across the line at the midpoint m.
        shape.Points = {At(s, d, -2 * r), At(m, p, r), s, At(m, p, -r)};
        break;
    }
    case lineEndSquareWhite:
    case lineEndSquareFilled: {
        // A square of side 2 r: q is its back edge and s its front edge.
        const TRPoint q = At(s, d, -2 * r);
        shape.Points = {At(q, p, r), At(q, p, -r), At(s, p, -r), At(s, p, r)};
        break;
    }
    case lineEndBar:
        shape.Points = {At(s, p, r), At(s, p, -r)};
        break;
    default:
        break;
    }
    return shape;
}

std::vector<TLineEndShape> LineEndShapes(std::span<const TRPoint> nodes, int startStyle,
                                         int endStyle, int lineWidth, int sizeIndex) {
    std::vector<TLineEndShape> shapes;
    const size_t n = nodes.size();
    // One node gives no direction to place a shape.
    if (n < 2) return shapes;
    TLineEndShape start = LineEndGeometry(nodes[0], nodes[1], startStyle, lineWidth, sizeIndex);
    // The result holds zero, one or two shapes, with the start shape first whenever it has points.
    if (!start.Points.empty()) shapes.push_back(std::move(start));
    TLineEndShape last =
        LineEndGeometry(nodes[n - 1], nodes[n - 2], endStyle, lineWidth, sizeIndex);
    if (!last.Points.empty()) shapes.push_back(std::move(last));
    return shapes;
}

void DrawLineEnd(TDrawContext& ctx, const TLineEndShape& shape, int lineWidth, TColor lineColor,
                 bool selected) {
    if (!ctx.Painter || shape.Points.empty()) return;
    QPainter& painter = *ctx.Painter;
    const QColor colour = ToQColor(selected ? ctx.SelectionColours.Colour1 : lineColor);
    const QPen pen = LinePen(ctx, ctx.Mode, colour, lineWidth, 0, lineWidth);
    const QPolygonF polygon = DevicePolygon(ctx, shape.Points);
    // The same picture as drawPolygon: the fill, then the outline over it; the outline straight
    // into the pixels when the painter allows it.
    TDirectTarget target;
    // Aliased pens one pixel wide close a polygon's small gaps their own way: those stay with
    // drawPolygon.
    const bool thinAliased = ctx.Mode == TRenderMode::Aliased && pen.widthF() <= 1.0;
    // The direct route needs a round pen and a painter that exposes its pixels; thin aliased pens
    // stay with drawPolygon.
    if (!thinAliased && IsDirectRoundPen(pen) && DirectTargetOf(painter, target)) {
        if (shape.Closed) {
            const QColor fill = shape.Fill == TLineEndFill::White ? QColor(Qt::white) : colour;
            // Only four corners can make an upright rectangle, which the path's fill takes
            // apart; other shapes fill their points as the path would (odd-even), without it.
            const bool maybeRect = polygon.size() == 4 || polygon.size() == 5;
            // If the direct polygon fill is skipped or fails, the shape tries the direct path fill
            // next, then painter.fillPath.
            if (maybeRect || !FillPolygonsDirect(target, {polygon}, Qt::OddEvenFill, fill.rgb())) {
                const QPainterPath outline = PolylinePath(polygon, true);
                if (!FillPathDirect(target, outline, fill.rgb())) painter.fillPath(outline, fill);
            }
        }
        // Stroked after the fill so the outline lies on top, as drawPolygon would draw it.
        StrokePolylineFast(painter, pen, polygon, shape.Closed);
        return;
    }
    painter.setPen(pen);
    if (!shape.Closed) {
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(polygon);
        return;
    }
    painter.setBrush(shape.Fill == TLineEndFill::White ? QColor(Qt::white) : colour);
    painter.drawPolygon(polygon);
}

bool HitLineEnd(const TViewContext& ctx, const TLineEndShape& shape, int lineWidth, QPoint pixel) {
    if (shape.Points.empty()) return false;
    const QPolygonF pixels = ShapePixels(ctx, shape);
    const QPointF p(pixel);
    const double tolerance = LineTolerancePixels(ctx, lineWidth, 6);
    // A click inside a closed shape counts at once; otherwise the click must lie near the outline.
    if (shape.Closed && PointInPolygon(pixels, p)) return true;
    return PolylineHit(pixels, shape.Closed, tolerance, p);
}

bool FrameHitsLineEnd(const TViewContext& ctx, const TLineEndShape& shape, int lineWidth,
                      const QRect& frame, bool enclosedOnly) {
    if (shape.Points.empty()) return false;
    return FrameHitsPolyline(ShapePixels(ctx, shape), shape.Closed,
                             HitTolerancePixels(ctx, lineWidth), frame, enclosedOnly);
}

TRRect LineEndBounds(const TLineEndShape& shape, int lineWidth) {
    // A line width of 3 widens each side by 1.5 units.
    return InflateRect(BoundsOfPoints(shape.Points), lineWidth / 2.0f);
}

} // namespace velto
