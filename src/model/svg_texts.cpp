// SVG output of texts, text frames and dimensions. Texts are written as the outlines of their
// glyphs, exactly as they are drawn, so the file needs no fonts and is plain ASCII.
#include "model/bemassung.h"
#include "model/svg_figures.h"
#include "model/text.h"
#include "model/text_rect.h"

#include <cmath>
#include <numbers>

namespace velto {
namespace {

constexpr TViewTransform kDrawingUnits{1, 1, 0, 0};
// Square caps and mitre joins keep the corners of text frames sharp.
const QString kSquareCorners =
    QStringLiteral("style=\"stroke-linecap:square; stroke-linejoin:miter\"");

void PolygonPath(TSvgWriter& svg, const QPolygonF& polygon) {
    svg.PathPolygon(polygon);
}

QPolygonF ToPolygon(std::span<const TRPoint> points) {
    QPolygonF polygon;
    for (const TRPoint& p : points)
        polygon << QPointF(p.X, p.Y);
    return polygon;
}

} // namespace

void TText::ExportSVG(TSvgWriter& svg) const {
    if (!Visible) return;
    // Runs before TextCorners, measureWidth_, metrics_ and glyphRun_ are read below.
    FitForDrawing(svg.Context());
    svg.SetDivisor(100);
    // A linked text strokes its link frame, and fills it when TextFill is set. Otherwise only a
    // fill of the text corners is written, with no stroke.
    if (IsLinked()) {
        const auto frame = LinkFramePoints();
        svg.PathBegin(1, 0, kSquareCorners, true, TextFill, TextFillColor, Font.Color);
        PolygonPath(svg, ToPolygon(frame));
        svg.PathEnd();
    } else if (TextFill) {
        svg.PathBegin(1, 0, kSquareCorners, false, true, TextFillColor, Font.Color);
        PolygonPath(svg, ToPolygon(TextCorners));
        svg.PathEnd();
    }
    const QTransform map =
        BoxToPixels(kDrawingUnits, TextCorners, measureWidth_, kMeasureHeight, ReverseDirection);
    // Blank text, or a map that is degenerate or not finite, writes no glyphs, but the divisor is
    // still reset.
    if (DisplayText.trimmed().isEmpty() || !map.isInvertible() ||
        !std::isfinite(map.determinant())) {
        svg.SetDivisor(1);
        return;
    }
    QPainterPath lines;
    // Underline and strike-out are rectangles in box units, penEnd_ wide and LineThickness high,
    // placed relative to the baseline at Ascent: below it by UnderlinePosition, above it by
    // StrikeOutPosition.
    if (IsUnderlined())
        lines.addRect(QRectF(0, metrics_.Ascent + metrics_.UnderlinePosition, penEnd_,
                             metrics_.LineThickness));
    if (Font.StrikeOut)
        lines.addRect(QRectF(0, metrics_.Ascent - metrics_.StrikeOutPosition, penEnd_,
                             metrics_.LineThickness));
    if (!lines.isEmpty()) {
        svg.PathBegin(0, 0, {}, true, true, Font.Color, Font.Color);
        for (const QPolygonF& polygon : map.map(lines).toSubpathPolygons())
            PolygonPath(svg, polygon);
        svg.PathEnd();
    }
    // The glyphs' contours straight from the layout, each point through the text's map.
    svg.PathBegin(0, 0, {}, true, true, Font.Color, Font.Color);
    for (const TGlyphPlacement& placed : glyphRun_) {
        // Each glyph's contours are moved to its pen position on the baseline and then through the
        // text's map.
        const QTransform at = QTransform::fromTranslate(placed.Pen, metrics_.Ascent) * map;
        for (const QPolygonF& contour : placed.Glyph->Contours)
            svg.PathPolygon(contour, at);
    }
    svg.PathEnd();
    svg.SetDivisor(1);
}

void TTextRect::ExportSVG(TSvgWriter& svg) const {
    if (!Visible) return;
    // The line texts are rebuilt on demand, even though exporting is const.
    if (linesDirty_) const_cast<TTextRect*>(this)->RebuildLines();
    if (TextFill) {
        svg.SetDivisor(100);
        svg.PathBegin(1, 0, kSquareCorners, false, true, TextFillColor, Font.Color);
        PolygonPath(svg, ToPolygon(TextCorners));
        svg.PathEnd();
        svg.SetDivisor(1);
    }
    // Each line is a full TText and writes its own frame, fill and divisor.
    for (const TText& line : lineTexts_)
        line.ExportSVG(svg);
}

void TBemassung::ExportSVG(TSvgWriter& svg) const {
    if (!Visible || !svg.Context().Switches.DimensionsShown) return;
    // The geometry is recalculated before geometry_ is read.
    const_cast<TBemassung*>(this)->RecalcDimension(svg.Context().ResolveTextVariables);
    const TDimensionGeometry& g = geometry_;
    svg.SetDivisor(100);
    auto line = [&](TRPoint a, TRPoint b, TColor colour) {
        svg.Line(svg.Point(a), svg.Point(b), colour, 1);
    };
    const int kind = EffectiveKind();
    // Standard dimensions draw extension lines from E1 and E2 to the dimension points; angular
    // ones draw both legs through the vertex DimPoint3.
    if (kind == dimStandard) {
        line(g.E1, DimPoint1, Style.ExtLineColor);
        line(g.E2, DimPoint2, Style.ExtLineColor);
    } else if (kind == dimAngular) {
        line(DimPoint1, DimPoint3, Style.ExtLineColor);
        line(DimPoint3, DimPoint2, Style.ExtLineColor);
    }
    if (kind != dimAngular) {
        line(g.DrawnD1, g.DrawnD2, Style.DimLineColor);
    } else if (g.ArcDrawn && std::isfinite(g.ArcSweep)) {
        // The arc runs counter-clockwise on the screen, as the path's arc with sweep flag 0.
        double start = g.ArcStart;
        double sweep = g.ArcSweep;
        // A negative sweep is turned around to start at its other end: start 1.0 with sweep -0.5
        // becomes start 0.5 with sweep 0.5, the same arc.
        if (sweep < 0) {
            start += sweep;
            sweep = -sweep;
        }
        auto at = [&](double angle) {
            // The sine is subtracted because screen y grows downwards.
            return QPointF(DimPoint3.X + g.ArcRadius * std::cos(angle),
                           DimPoint3.Y - g.ArcRadius * std::sin(angle));
        };
        const int r = svg.Length(g.ArcRadius);
        svg.PathBegin(1, 0, {}, true, false, 0, Style.DimLineColor);
        svg.PathMove(svg.Point(at(start)));
        // The large-arc flag is set when the sweep exceeds pi.
        svg.PathArc(r, r, sweep > std::numbers::pi, svg.Point(at(start + sweep)));
        svg.PathEnd();
    }
    if (ArrowheadsShown()) {
        // Missing arrowheads come in as null and are skipped.
        for (const auto* arrow : {g.HasArrowA ? &g.ArrowA : nullptr,
                                  g.HasArrowB ? &g.ArrowB : nullptr}) {
            if (!arrow) continue;
            svg.SetPoints(std::span<const TRPoint>(arrow->data(), arrow->size()));
            svg.Polygon(1, true, true, Style.DimLineColor, Style.DimLineColor, 0);
        }
    }
    // The texts are written after the divisor is reset, and each sets its own.
    svg.SetDivisor(1);
    for (const TText* text : ShownTexts())
        text->ExportSVG(svg);
}

} // namespace velto
