#include "model/closed_figure.h"

#include "base/presets.h"
#include "model/element.h"
#include "model/hit_test.h"
#include "render/view_context.h"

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
    if (!e.NoLine && PolylineHit(outline, closed, HitTolerancePixels(ctx, e.LineWidth), p))
        return true;
    return !e.NoFill && PointInPolygon(outline, p);
}

bool FrameHitsClosedFigure(const TViewContext& ctx, const TElement& e, const QPolygonF& outline,
                           bool closed, QRect frame, bool enclosedOnly) {
    if (outline.isEmpty()) return false;
    frame = NormalizedRect(frame);
    if (!e.NoLine) {
        const double diameter = HitTolerancePixels(ctx, e.LineWidth);
        return FrameHitsPolyline(outline, closed, diameter, frame, enclosedOnly);
    }
    return !e.NoFill && FrameHitsPolygon(outline, frame, enclosedOnly);
}

} // namespace velto
