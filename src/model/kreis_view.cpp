// TKreis: drawing, outline paths, hit tests, bounds and snapping.
#include "model/kreis.h"

#include "model/closed_figure.h"
#include "base/colour.h"
#include "model/hatch.h"
#include "model/stroke.h"
#include "raster/direct_stroke.h"
#include "model/view_context.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace velto {

namespace {

// Outline widening of the bounds: half the line width, at least one unit.
float OutlineMargin(const TElement& e) {
    return float(std::max(std::nearbyint(e.LineWidth / 2.0), 1.0));
}

// The antialiased engine draws the curves themselves, which look the same and stroke much
// faster. Wide strokes take the points the outline's path flattens to, one-pixel pens its
// elements, both made without the path; the path is made only for what needs it (fills, and
// the strokes of outlines the path would treat its own way).
void DrawCurves(const TKreis& k, TDrawContext& ctx, bool filled) {
    std::optional<QPainterPath> outline;
    auto path = [&]() -> const QPainterPath& {
        if (!outline) outline = k.OutlinePath(ctx.View);
        return *outline;
    };
    std::optional<bool> flat;
    thread_local QPolygonF flattened;
    auto points = [&]() -> const QPolygonF* {
        if (!flat) flat = k.FlattenedOutline(ctx.View, flattened);
        return *flat ? &flattened : nullptr;
    };
    std::optional<bool> recorded;
    thread_local std::vector<QPainterPath::Element> elements;
    auto outlineElements = [&]() -> const std::vector<QPainterPath::Element>* {
        if (!recorded) recorded = k.OutlineElements(ctx.View, elements);
        return *recorded ? &elements : nullptr;
    };
    if (filled) {
        // An open arc is filled like its chord; the other outlines are closed already (a copy
        // closed again would only cost the copy).
        if (k.OutlineClosed()) {
            DrawFill(ctx, FillSpecOf(k), path());
        } else {
            QPainterPath fillPath = path();
            fillPath.closeSubpath();
            DrawFill(ctx, FillSpecOf(k), fillPath);
        }
    }
    // One-pixel pens walk the outline's elements when no fill made the path already.
    std::function<const std::vector<QPainterPath::Element>*()> walk;
    if (!outline) walk = outlineElements;
    DrawStrokes(ctx, ClosedStrokeStyle(k), TDeviceCurve{points, path, walk});
}

} // namespace

void TKreis::Draw(TDrawContext& ctx) const {
    if (!Visible || FramePoints.empty() || !ctx.Painter) return;
    PrepareRenderMode(ctx);
    const bool filled = !NoFill && !ctx.Switches.PreviewMode;
    if (ctx.Mode == TRenderMode::Aliased) {
        // The older engine draws the sampled outline in whole pixels. Thin strokes walk its
        // points; the path is made only for a fill or a wider pen.
        const QPolygonF curve = OutlineCurve(ctx.View, true);
        // An open arc is filled like its chord.
        if (filled) DrawFill(ctx, FillSpecOf(*this), curve);
        DrawStrokes(ctx, ClosedStrokeStyle(*this), TDevicePolyline{curve, OutlineClosed()});
    } else {
        DrawCurves(*this, ctx, filled);
    }
    if ((Selected || ctx.Switches.PreviewMode) && !ctx.Switches.CentreMarksSuppressed)
        DrawCentreMarks(ctx);
}

void TKreis::DrawCentreMarks(TDrawContext& ctx) const {
    QPainter& p = *ctx.Painter;
    p.save();
    const QPointF centre = DevicePoint(ctx, Centre);
    p.setPen(DottedSelectionPen(ctx));
    p.drawLine(centre, DevicePoint(ctx, ArcStart));
    p.drawLine(centre, DevicePoint(ctx, ArcEnd));
    const double half = ctx.View.LengthToPixels(SmallerSemiAxis() / 10);
    QPen cross(ToQColor(ctx.SelectionColours.Colour1), 2, Qt::SolidLine, Qt::FlatCap);
    p.setPen(cross);
    p.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
    p.drawLine(centre - QPointF(0, half), centre + QPointF(0, half));
    p.restore();
}

void TKreis::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    QPainterPath outline = OutlinePath(ctx.View);
    outline.closeSubpath(); // an open arc is clipped like its chord
    path.addPath(outline);
}

bool TKreis::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    if (FramePoints.empty()) return false;
    // The outline lies within the frame points (the pie's centre too).
    if (FarFromClosedFigure(ctx, *this, BoundsOfPoints(FramePoints), pixel)) return false;
    const QPolygonF test = OutlineCurve(ctx.View, true);
    return HitClosedFigure(ctx, *this, test, OutlineClosed(), pixel);
}

bool TKreis::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    if (FramePoints.empty()) return false;
    const QPolygonF test = OutlineCurve(ctx.View, true);
    return FrameHitsClosedFigure(ctx, *this, test, OutlineClosed(), pixels, enclosedOnly);
}

TRRect TKreis::PointBounds(double factor) const {
    TRPointArray points = OutlinePoints();
    points.push_back(ArcStart);
    points.push_back(ArcEnd);
    if (ArcMode == arcPie || FramePoints.empty()) points.push_back(Centre);
    if (factor != 1.0) {
        for (TRPoint& p : points)
            p = {float(Centre.X + (double(p.X) - Centre.X) * factor),
                 float(Centre.Y + (double(p.Y) - Centre.Y) * factor)};
    }
    return BoundsOfPoints(points);
}

TRRect TKreis::GetBounds(const TViewContext& ctx) const {
    const TRRect r = PointBounds(1.0);
    if (NoLine || ctx.Switches.GeometricBounds) return r;
    return InflateRect(r, OutlineMargin(*this));
}

QRect TKreis::GetScreenRect(const TViewContext& ctx) const {
    TRRect r = PointBounds(1.005);
    if (!NoLine && !ctx.Switches.GeometricBounds) r = InflateRect(r, OutlineMargin(*this));
    // Room for the centre cross of a selected circle.
    const float half = float(SmallerSemiAxis() / 10);
    r = UniteRects(r, {Centre.X - half, Centre.Y - half, Centre.X + half, Centre.Y + half});
    return ctx.View.ToPixelRect(r).adjusted(-2, -2, 2, 2);
}

QRect TKreis::GetFrameBounds() const {
    if (FramePoints.empty()) return {};
    const TRRect r = BoundsOfPoints(FramePoints);
    // Clamped, so that a damaged figure far off the page cannot overflow the integers.
    auto whole = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e9, 1e9)) : 0; };
    return QRect(QPoint(whole(std::floor(r.Left)), whole(std::floor(r.Top))),
                 QPoint(whole(std::ceil(r.Right)), whole(std::ceil(r.Bottom))));
}

bool TKreis::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    if (ctx.Switches.OnlyTextsMoving || FramePoints.empty()) return false;
    std::vector<TRPoint> candidates{Centre};
    if (!IsFull()) candidates = {ArcStart, ArcEnd, Centre};
    const int best = NearestPointIndex(candidates, point);
    if (best < 0) return false;
    if (!(Distance(candidates[best], point) < CatchRadius(LineWidth, ctx.View.MeanScale())))
        return false;
    point = candidates[best];
    return true;
}

void TKreis::CollectSnapPoints(std::vector<TRPoint>& points) const {
    if (Distance(ArcStart, ArcEnd) >= 1) {
        points.push_back(ArcStart);
        points.push_back(ArcEnd);
    }
    points.push_back(Centre);
}

} // namespace velto
