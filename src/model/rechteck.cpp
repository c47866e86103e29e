// TRechteck: corners, the radius handle, cut points, transforms, drawing and hit tests.
#include "model/rechteck.h"

#include "model/closed_figure.h"
#include "model/hatch.h"
#include "model/stroke.h"
#include "model/view_context.h"

#include <algorithm>
#include <cmath>

namespace velto {

namespace {

// The point at distance d from a toward b, or b itself when the edge is shorter than d.
TRPoint Toward(TRPoint a, TRPoint b, double d) {
    const double length = Distance(a, b);
    // A zero, negative or NaN length fails length > 0, so a degenerate edge returns b instead of
    // dividing by zero. Example: a = (0,0), b = (10,0), d = 4 gives (4,0), while d = 12 gives b.
    if (length <= d || !(length > 0)) return b;
    const double f = d / length;
    return {float(a.X + (double(b.X) - a.X) * f), float(a.Y + (double(b.Y) - a.Y) * f)};
}

QPointF PixelOf(const TViewTransform& view, TRPoint p, bool rounded) {
    const QPointF q = view.ToPixelF(p);
    // Rounded pixels lie on whole device pixels; aliased drawing and the hit-test polygon ask for
    // them.
    if (!rounded) return q;
    return {std::nearbyint(q.x()), std::nearbyint(q.y())};
}

} // namespace

TRechteck::TRechteck() {
    Init();
    Kind = kindRechteck;
    CornerRadius = 0;
    CornerStyle = cornerRounded;
    // Set before ApplyDefaults, so the closed-figure presets applied last can still change these
    // fields.
    TwoColor = true;
    ApplyDefaults();
}

// Delegates to the default constructor, so the presets are in place before the corners are set.
TRechteck::TRechteck(const TRRect& rect, float cornerRadius) : TRechteck() {
    SetRect(rect, cornerRadius);
}

void TRechteck::SetRect(const TRRect& rect, float cornerRadius) {
    // Normalizing first keeps C0 at the top left even when the rect comes with swapped edges.
    const TRRect r = NormalizedRect(rect);
    Corners = {TRPoint{r.Left, r.Top}, TRPoint{r.Right, r.Top}, TRPoint{r.Right, r.Bottom},
               TRPoint{r.Left, r.Bottom}};
    // SetCornerRadius clamps against the new corners. Recalculate then rereads R from the handle
    // and updates the centre.
    SetCornerRadius(cornerRadius);
    Recalculate();
}

float TRechteck::MaximumRadius() const {
    // Example: edges 40 and 30 long give 30. A degenerate rectangle gives 0.01, so the clamp range
    // below never has its upper bound under 0.
    const double shorter =
        std::min(Distance(Corners[0], Corners[1]), Distance(Corners[0], Corners[3]));
    return shorter > 0 ? float(shorter) : 0.01f;
}

void TRechteck::SetCornerRadius(float radius) {
    // Non-finite input becomes 0; otherwise, for example, 50 on a 40 by 30 rectangle is cut to 30.
    // The handle moves every time, so it always matches R.
    CornerRadius = std::isfinite(radius) ? std::clamp(radius, 0.0f, MaximumRadius()) : 0.0f;
    PlaceHandle();
}

void TRechteck::SnapCornerRadius() {
    // Example: a maximum of 40 gives steps of 5, so R = 13 becomes 15.
    const double step = MaximumRadius() / 8.0;
    if (step > 0) SetCornerRadius(float(std::round(CornerRadius / step) * step));
}

float TRechteck::RadiusFromHandle() const {
    const TRPoint c0 = Corners[0], c3 = Corners[3];
    const double length = Distance(c0, c3);
    // With C0 and C3 at one point the edge has no direction, so the current R is kept, clamped.
    if (!(length > 0)) return std::clamp(CornerRadius, 0.0f, MaximumRadius());
    // Measured by the component the edge runs along most, as the handle is dragged.
    const double degrees = ScreenAngle(c0, c3) * 180 / 3.14159265358979323846;
    // Measuring by the coordinate that changes most along the edge keeps the divisor away from a
    // near-zero component.
    const bool steep = (degrees >= 45 && degrees <= 135) || (degrees >= 225 && degrees <= 315);
    // The quotient is the handle's distance from C0 along the edge. The handle sits at R/2, hence
    // the doubling: a handle 10 units down a vertical edge from C0 gives R = 20.
    const double along = steep ? (double(RadiusHandle.Y) - c0.Y) / ((double(c3.Y) - c0.Y) / length)
                               : (double(RadiusHandle.X) - c0.X) / ((double(c3.X) - c0.X) / length);
    // A non-finite quotient gives R = 0. A handle beyond C0 gives a negative value, which is
    // clamped to 0.
    const double r = std::isfinite(along) ? 2 * along : 0.0;
    return float(std::clamp(r, 0.0, double(MaximumRadius())));
}

void TRechteck::PlaceHandle() {
    // Toward keeps the handle on the edge even when R/2 exceeds the edge's length.
    RadiusHandle = Toward(Corners[0], Corners[3], CornerRadius / 2.0);
}

void TRechteck::UpdateCentre() {
    double x = 0, y = 0;
    for (const TRPoint& c : Corners) {
        x += c.X;
        y += c.Y;
    }
    Centre = {float(x / 4), float(y / 4)};
}

std::array<TRPoint, 8> TRechteck::CutPoints() const {
    std::array<TRPoint, 8> cuts;
    const double d = CornerRadius / 2.0;
    for (int i = 0; i < 4; ++i) {
        // Corner i gets its cut toward the previous corner, (i + 3) mod 4, at 2i, and its cut
        // toward the next corner at 2i + 1. Corner 0, for example, cuts toward C3 and then C1.
        cuts[2 * i] = Toward(Corners[i], Corners[(i + 3) % 4], d);
        cuts[2 * i + 1] = Toward(Corners[i], Corners[(i + 1) % 4], d);
    }
    return cuts;
}

QPainterPath TRechteck::OutlinePath(const TViewTransform& view, bool rounded) const {
    QPainterPath path;
    // Below the minimum rounding the cut points are ignored and the plain quadrilateral is drawn.
    if (SharpCorners()) {
        path.moveTo(PixelOf(view, Corners[0], rounded));
        for (int i = 1; i < 4; ++i)
            path.lineTo(PixelOf(view, Corners[i], rounded));
        path.closeSubpath();
        return path;
    }
    std::array<QPointF, 8> cut;
    const std::array<TRPoint, 8> cuts = CutPoints();
    for (int i = 0; i < 8; ++i)
        cut[i] = PixelOf(view, cuts[i], rounded);
    // The path starts at corner 0's cut toward C3. At each corner it turns to the cut toward the
    // next corner, then runs along the edge to the next corner's first cut. The last edge, back to
    // cut[0], comes from closeSubpath.
    path.moveTo(cut[0]);
    for (int i = 0; i < 4; ++i) {
        if (CornerStyle == cornerChamfered) {
            path.lineTo(cut[2 * i + 1]);
        } else {
            // A rounded corner is a cubic whose first control point is the corner itself and whose
            // second equals its end point.
            path.cubicTo(PixelOf(view, Corners[i], rounded), cut[2 * i + 1], cut[2 * i + 1]);
        }
        if (i < 3) path.lineTo(cut[2 * i + 2]);
    }
    path.closeSubpath();
    return path;
}

// Transforms

template <typename F> void TRechteck::TransformPoints(F&& transform) {
    for (TRPoint& c : Corners)
        c = transform(c);
    // The handle is transformed with the corners, so Recalculate can read the transformed R from
    // its new position.
    RadiusHandle = transform(RadiusHandle);
}

void TRechteck::Move(TRPoint offset) {
    TransformPoints([&](TRPoint p) { return TRPoint{p.X + offset.X, p.Y + offset.Y}; });
    // A move keeps every length, so R stays the same and only the centre needs updating.
    UpdateCentre();
}

void TRechteck::Scale(TRPoint ref, double fx, double fy) {
    TransformPoints([&](TRPoint p) { return ScalePoint(p, ref, fx, fy); });
    // Scaling changes edge lengths. Recalculate rereads R from the moved handle, clamps it to the
    // new maximum and puts the handle back.
    Recalculate();
}

void TRechteck::Shear(TRPoint ref, double sx, double sy) {
    TransformPoints([&](TRPoint p) { return ShearPoint(p, ref, sx, sy); });
    Recalculate();
}

void TRechteck::Rotate(TRPoint centre, double radians) {
    const double degrees = radians * 180 / 3.14159265358979323846;
    TransformPoints([&](TRPoint p) { return RotatePoint(p, centre, degrees); });
    Recalculate();
}

void TRechteck::MirrorH(TRPoint axis) {
    TransformPoints([&](TRPoint p) { return MirrorPointH(p, axis); });
    Recalculate();
}

void TRechteck::MirrorV(TRPoint axis) {
    TransformPoints([&](TRPoint p) { return MirrorPointV(p, axis); });
    Recalculate();
}

void TRechteck::Recalculate() {
    // Order matters: R is read from the handle before PlaceHandle moves the handle to where the
    // clamped R puts it.
    CornerRadius = RadiusFromHandle();
    PlaceHandle();
    UpdateCentre();
}

// Drawing and hit tests

void TRechteck::Draw(TDrawContext& ctx) const {
    if (!Visible || !ctx.Painter) return;
    PrepareRenderMode(ctx);
    // Aliased mode draws the outline on whole pixels.
    const QPainterPath outline = OutlinePath(ctx.View, ctx.Mode == TRenderMode::Aliased);
    if (!NoFill) DrawFill(ctx, FillSpecOf(*this), outline);
    TStrokeStyle stroke = ClosedStrokeStyle(*this);
    // Sharp corners get square caps; rounded or chamfered ones keep the caps of the closed stroke
    // style.
    stroke.SquareCaps = SharpCorners();
    DrawStrokes(ctx, stroke, outline);
}

void TRechteck::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    path.addPath(OutlinePath(ctx.View, false));
}

QPolygonF TRechteck::TestPolygon(const TViewTransform& view) const {
    // Only the first subpath is used, which holds the whole outline.
    const QList<QPolygonF> parts = OutlinePath(view, true).toSubpathPolygons();
    if (parts.isEmpty()) return {};
    QPolygonF polygon = parts.front();
    // The flattened path repeats its first point at the end; the test closes it by itself.
    if (polygon.size() > 1 && polygon.front() == polygon.back()) polygon.removeLast();
    for (QPointF& p : polygon)
        p = {std::nearbyint(p.x()), std::nearbyint(p.y())};
    return polygon;
}

bool TRechteck::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    // Rejects on the corners' box before the flattened polygon is built.
    if (FarFromClosedFigure(ctx, *this, BoundsOfPoints({Corners.begin(), Corners.end()}), pixel))
        return false;
    return HitClosedFigure(ctx, *this, TestPolygon(ctx.View), true, pixel);
}

bool TRechteck::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    return FrameHitsClosedFigure(ctx, *this, TestPolygon(ctx.View), true, pixels, enclosedOnly);
}

TRRect TRechteck::GetBounds(const TViewContext& ctx) const {
    const TRRect r = BoundsOfPoints({Corners.begin(), Corners.end()});
    if (NoLine || ctx.Switches.GeometricBounds) return r;
    // The inflation is rounded to whole units and is at least 1: width 6 adds 3, and width 1 adds
    // 1.
    return InflateRect(r, float(std::max(std::nearbyint(LineWidth / 2.0), 1.0)));
}

// Snapping, nodes, defaults

bool TRechteck::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    if (ctx.Switches.OnlyTextsMoving) return false;
    std::vector<TRPoint> candidates;
    // Rounded corners offer no corner or cut points. The centre is always a candidate, even in
    // end-points-only mode.
    if (!ctx.Switches.EndPointsOnly) {
        if (SharpCorners()) {
            candidates.assign(Corners.begin(), Corners.end());
        } else if (CornerStyle == cornerChamfered) {
            const std::array<TRPoint, 8> cuts = CutPoints();
            candidates.assign(cuts.begin(), cuts.end());
        }
    }
    candidates.push_back(Centre);
    const int best = NearestPointIndex(candidates, point);
    if (best < 0) return false;
    // The negated comparison also rejects a NaN distance.
    if (!(Distance(candidates[best], point) < CatchRadius(LineWidth, ctx.View.MeanScale())))
        return false;
    point = candidates[best];
    return true;
}

void TRechteck::CollectSnapPoints(std::vector<TRPoint>& points) const {
    if (SharpCorners()) {
        points.insert(points.end(), Corners.begin(), Corners.end());
    } else if (CornerStyle == cornerChamfered) {
        const std::array<TRPoint, 8> cuts = CutPoints();
        points.insert(points.end(), cuts.begin(), cuts.end());
    }
    points.push_back(Centre);
}

TRPoint* TRechteck::NodePoint(int index) {
    // Only index 0 is a node, so dragging it changes R; every other index gives null.
    return index == 0 ? &RadiusHandle : nullptr;
}

void TRechteck::ApplyDefaults() {
    ApplyClosedFigureDefaults(*this);
}

void TRechteck::ResetDefaults() {
    ResetClosedFigureDefaults(*this);
}

std::unique_ptr<TElement> TRechteck::Clone() const {
    return std::make_unique<TRechteck>(*this);
}

} // namespace velto
