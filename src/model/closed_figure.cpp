/*
 * Shared defaults and hit tests for closed figures. Callers build the figure's outline in pixels
 * and pass it in. NoLine and NoFill decide whether the line band, the area or both can be hit.
 * FarFromClosedFigure works on drawing-unit bounds and is meant to run before the outline is
 * built.
 */
#include "model/closed_figure.h"

#include "base/presets.h"
#include "model/element.h"
#include "model/hit_test.h"
#include "model/view_context.h"

#include <algorithm>

namespace velto {

void ApplyClosedFigureDefaults(TElement& e) {
    const TAreaPreset& p = CurrentPresets().Area;
    e.LineColor = p.LC;
    e.FillColor = p.FC;
    e.LineWidth = p.Breite;
    e.ClosedLineStyle = p.Stil;
    e.FillStyle = uint8_t(p.Penstyle);
    e.TwoColor = p.Zweifarbig;
    e.Color2 = p.PenColor2;
    e.NoLine = p.NoLine;
    e.NoFill = p.NoFill;
    e.InnerLine = p.Inner;
    e.CrossStrokes = p.Quer;
    e.InnerLineColor = p.InnerColor;
    e.CrossStrokeColor = p.QuerColor;
    e.HatchWidth = p.FillWidth;
    e.HatchDistance = p.FillDistance;
}

void ResetClosedFigureDefaults(TElement& e) {
    e.LineWidth = 2;
    e.LineColor = 0;
    e.LineStyle = 0;
    e.ClosedLineStyle = 0;
    e.FillColor = kWhite;
    e.FillStyle = 0;
    e.NoLine = false;
    e.NoFill = true;
    e.TwoColor = false;
    e.Color2 = 255;
    e.InnerLine = false;
    e.CrossStrokes = false;
    e.InnerLineColor = 0x00FFFF;
    e.CrossStrokeColor = 0xFF0000;
    e.HatchWidth = 1;
    e.HatchDistance = 20;
}

bool HitClosedFigure(const TViewContext& ctx, const TElement& e, const QPolygonF& outline,
                     bool closed, QPoint pixel) {
    if (outline.isEmpty()) return false;
    const QPointF p(pixel);
    // The line band is tried first. The fill is consulted only when the band misses. For an open
    // outline the band stays open while PointInPolygon still treats the outline as closed.
    if (!e.NoLine && PolylineHit(outline, closed, HitTolerancePixels(ctx, e.LineWidth), p))
        return true;
    return !e.NoFill && PointInPolygon(outline, p);
}

bool FarFromClosedFigure(const TViewContext& ctx, const TElement& e, const TRRect& bounds,
                         QPoint pixel) {
    // Rounding of the outline samples moves them by up to one pixel.
    const double margin = HitTolerancePixels(ctx, e.LineWidth) / 2 + 2;
    // Taking the min and max of both mapped corners keeps the test correct whichever way the view
    // orients the axes. Example: a hit tolerance of 6 pixels gives a margin of 5.
    const QPointF a = ctx.View.ToPixelF({bounds.Left, bounds.Top});
    const QPointF b = ctx.View.ToPixelF({bounds.Right, bounds.Bottom});
    const double x = pixel.x(), y = pixel.y();
    return x < std::min(a.x(), b.x()) - margin || x > std::max(a.x(), b.x()) + margin ||
           y < std::min(a.y(), b.y()) - margin || y > std::max(a.y(), b.y()) + margin;
}

bool FrameHitsClosedFigure(const TViewContext& ctx, const TElement& e, const QPolygonF& outline,
                           bool closed, QRect frame, bool enclosedOnly) {
    if (outline.isEmpty()) return false;
    frame = NormalizedRect(frame);
    // A visible line alone decides the frame test, so a figure that also has a fill is framed only
    // through its outline band.
    if (!e.NoLine) {
        const double diameter = HitTolerancePixels(ctx, e.LineWidth);
        return FrameHitsPolyline(outline, closed, diameter, frame, enclosedOnly);
    }
    return !e.NoFill && FrameHitsPolygon(outline, frame, enclosedOnly);
}

} // namespace velto
