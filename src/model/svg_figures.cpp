// SVG output of the figures: polylines, polygons, Bezier curves, junction points, circles and
// arcs, rectangles, and what they share.
#include "model/svg_figures.h"

#include "model/bezier.h"
#include "model/hatch.h"
#include "model/kreis.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/stroke.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

// Identity view, so outline paths built with it come out in drawing units.
constexpr TViewTransform kDrawingUnits{1, 1, 0, 0};
const QString kNoExtra;

// nearbyint uses the default mode of rounding half to even: 2.5 becomes 2 and 3.5 becomes 4.
int Rounded(double v) {
    return int(std::nearbyint(v));
}

// Only the hatch fill styles, from horizontal to diagonal cross, count here, and never when the
// fill is off.
bool Hatched(const TElement& e) {
    return !e.NoFill && e.FillStyle >= fillHorizontal && e.FillStyle <= fillDiagonalCross;
}

// The hatch lines of the figure cut to its outline, as the page shows them.
void WriteHatchLines(TSvgWriter& svg, const TElement& e, const QPainterPath& outlineUnits,
                     const QString& clipId) {
    const TFillSpec fill = FillSpecOf(e);
    // The hatch lines are generated over the outline's bounding box at scale 1.0, then cut to the
    // outline's subpath polygons.
    const QList<QPolygonF> outline = outlineUnits.toSubpathPolygons();
    const std::vector<QLineF> lines = ClipLinesToOutline(
        HatchLines(fill.FillStyle, outlineUnits.boundingRect(), HatchPitchPixels(fill, 1.0)),
        outline);
    const int divisor = svg.Divisor();
    // The outline path is in drawing units, so points are written at divisor 1, and the caller's
    // divisor is restored afterwards for the outline strokes that follow.
    svg.SetDivisor(1);
    for (const QLineF& line : lines)
        svg.Line(svg.Point(line.p1()), svg.Point(line.p2()), e.FillColor, e.HatchWidth, clipId);
    svg.SetDivisor(divisor);
}

} // namespace

int InnerLineWidth(int w) {
    // A width of 4 gives 1, 9 gives 3, and 1 gives 0, which is raised to 1.
    return std::max(Rounded(w / 3.0), 1);
}

int OverlayLineWidth(int w) {
    // A width of 6 gives 5, and 1 gives 1.
    return std::max(Rounded(w / 1.2), 1);
}

void WriteClosedFigureSvg(TSvgWriter& svg, const TElement& e, const TSvgOutline& outline,
                          const QPainterPath& outlineUnits) {
    // Closed outlines use a width of at least 1, while open strokes take LineWidth as it is.
    const int w = std::max(e.LineWidth, 1);
    const int style = e.ClosedLineStyle;
    const bool hatched = Hatched(e);
    if (hatched) {
        // The clip shape is the outline itself, filled and stroked in white with a solid stroke at
        // full width. Its id ties the hatch lines to it, and they are written before any stroke so
        // the outline lies on top of them.
        const QString id = svg.ClipBegin();
        outline(svg, true, true, kWhite, kWhite, w, 0);
        svg.ClipEnd();
        WriteHatchLines(svg, e, outlineUnits, id);
    }
    // A solid Color2 stroke goes under a dashed two-colour outline and shows through the dash
    // gaps; it is left out for solid lines and for NoLine.
    if (e.TwoColor && !e.NoLine && style != 0) outline(svg, true, false, 0, e.Color2, w, 0);
    const bool filled = !e.NoFill && e.FillStyle == fillSolid;
    // Only the solid fill style is filled here. With NoLine the stroke is turned off but the fill
    // is still written.
    outline(svg, !e.NoLine, filled, e.FillColor, e.LineColor, w, style);
    // With NoLine there is no inner line and no cross strokes either.
    if (e.NoLine) return;
    if (e.InnerLine) outline(svg, true, false, 0, e.InnerLineColor, InnerLineWidth(e.LineWidth), 0);
    if (e.CrossStrokes)
        outline(svg, true, false, 0, e.CrossStrokeColor, OverlayLineWidth(e.LineWidth),
                kCrossStrokeStyle);
}

void WriteOpenStrokesSvg(const TElement& e,
                         const std::function<void(int width, int dash, TColor colour)>& stroke) {
    // The same order as for closed figures, with up to four calls to stroke.
    if (e.NoLine) return;
    const int w = e.LineWidth;
    if (e.TwoColor && e.LineStyle != 0) stroke(w, 0, e.Color2);
    stroke(w, e.LineStyle, e.LineColor);
    if (e.InnerLine) stroke(InnerLineWidth(w), 0, e.InnerLineColor);
    if (e.CrossStrokes) stroke(OverlayLineWidth(w), kCrossStrokeStyle, e.CrossStrokeColor);
}

void WriteLineEndsSvg(TSvgWriter& svg, const std::vector<TLineEndShape>& ends, int lineWidth,
                      TColor lineColour) {
    const int divisor = svg.Divisor();
    // Line-end shape points are written at divisor 100, and the caller's divisor is restored at
    // the end.
    svg.SetDivisor(100);
    for (const TLineEndShape& shape : ends) {
        if (shape.Style == lineEndNone || shape.Points.empty()) continue;
        svg.SetPoints(shape.Points);
        // An open end shape is a plain polyline; a closed one is a polygon filled white, filled in
        // the line colour, or left unfilled.
        if (!shape.Closed) {
            svg.Polyline(lineWidth, 0, lineColour);
            continue;
        }
        const bool white = shape.Fill == TLineEndFill::White;
        svg.Polygon(lineWidth, true, shape.Fill != TLineEndFill::None,
                    white ? kWhite : lineColour, lineColour, 0);
    }
    svg.SetDivisor(divisor);
}

// ---- Open figures ----

void TPolyLine::ExportSVG(TSvgWriter& svg) const {
    // A polyline needs at least two points.
    if (!Visible || Points.size() < 2) return;
    svg.SetDivisor(100);
    WriteOpenStrokesSvg(*this, [&](int width, int dash, TColor colour) {
        // The points are set again before every stroke.
        svg.SetPoints(Points);
        svg.Polyline(width, dash, colour);
    });
    WriteLineEndsSvg(svg, LineEnds(), LineWidth, LineColor);
    // The divisor is reset to 1 rather than to whatever it was before.
    svg.SetDivisor(1);
}

void TBezier::ExportSVG(TSvgWriter& svg) const {
    const size_t used = UsedNodeCount(Points.size());
    // The start node plus one cubic segment of three points makes four.
    if (!Visible || used < 4) return;
    svg.SetDivisor(1);
    WriteOpenStrokesSvg(*this, [&](int width, int dash, TColor colour) {
        svg.PathBegin(width, dash, {}, true, false, 0, colour);
        svg.PathMove(svg.Point(Points[0]));
        // Each step takes three nodes, two control points and an end point: with 7 used nodes it
        // writes segments 1..3 and 4..6.
        for (size_t i = 1; i + 2 < used; i += 3)
            svg.PathCubic(svg.Point(Points[i]), svg.Point(Points[i + 1]),
                          svg.Point(Points[i + 2]));
        svg.PathEnd();
    });
    WriteLineEndsSvg(svg, LineEnds(), LineWidth, LineColor);
}

// ---- Closed figures ----

void TPolygon::ExportSVG(TSvgWriter& svg) const {
    if (!Visible || Points.size() < 2) return;
    svg.SetDivisor(1);
    // The outline in drawing units, built through a unit view, is used only for clipping the hatch
    // lines.
    QPainterPath units;
    TViewContext unitView;
    unitView.View = kDrawingUnits;
    AddOutlinePath(unitView, units);
    WriteClosedFigureSvg(
        svg, *this,
        [&](TSvgWriter& s, bool strokeOn, bool fillOn, TColor fill, TColor stroke, int width,
            int dash) {
            s.SetPoints(Points);
            s.Polygon(width, strokeOn, fillOn, fill, stroke, dash);
        },
        units);
}

namespace {

// The outline pieces of a circle or arc as path data at the writer's divisor.
class TSvgOutlineSink : public TOutlineSink {
public:
    explicit TSvgOutlineSink(TSvgWriter& svg) : svg_(svg) {}
    void moveTo(QPointF p) override { svg_.PathMove(svg_.Point(p)); }
    void lineTo(QPointF p) override {
        // A line piece becomes a one-point buffer that is written with PathLines.
        svg_.Buffer() = {svg_.Point(p)};
        svg_.PathLines();
    }
    void quadTo(QPointF c, QPointF e) override { svg_.PathQuad(svg_.Point(c), svg_.Point(e)); }
    void closeSubpath() override { svg_.PathClose(); }

private:
    TSvgWriter& svg_;
};

} // namespace

void TKreis::ExportSVG(TSvgWriter& svg) const {
    if (!Visible || FramePoints.empty()) return;
    svg.SetDivisor(100);
    QPainterPath units = OutlinePath(kDrawingUnits);
    units.closeSubpath(); // an open arc is hatched like its chord
    TSvgOutline outline;
    if (IsCircle()) {
        const auto [a, b] = SemiAxes();
        // A circle's radius is the mean of its semi-axes: 100 and 102 give 101. It is captured by
        // value.
        const double radius = (a + b) / 2;
        outline = [&, radius](TSvgWriter& s, bool strokeOn, bool fillOn, TColor fill,
                              TColor stroke, int width, int dash) {
            s.Circle(s.Point(Centre), s.Length(radius), strokeOn, fillOn, fill, stroke, dash,
                     width);
        };
    } else {
        outline = [&](TSvgWriter& s, bool strokeOn, bool fillOn, TColor fill, TColor stroke,
                      int width, int dash) {
            s.PathBegin(width, dash, kNoExtra, strokeOn, fillOn, fill, stroke);
            TSvgOutlineSink sink(s);
            // Ellipses and arcs are written piece by piece as path commands through the sink.
            TraceOutlinePieces(sink);
            s.PathEnd();
        };
    }
    WriteClosedFigureSvg(svg, *this, outline, units);
    svg.SetDivisor(1);
}

void TRechteck::ExportSVG(TSvgWriter& svg) const {
    if (!Visible) return;
    svg.SetDivisor(1);
    const QPainterPath units = OutlinePath(kDrawingUnits, false);
    WriteClosedFigureSvg(
        svg, *this,
        [&](TSvgWriter& s, bool strokeOn, bool fillOn, TColor fill, TColor stroke, int width,
            int dash) {
            s.PathBegin(width, dash, kNoExtra, strokeOn, fillOn, fill, stroke);
            // The same unit-space path serves as the path data and as the hatch clip, since the
            // writer's divisor is 1.
            s.PathData(units);
            s.PathEnd();
        },
        units);
}

// ---- Junction points ----

void TLoetpunkt::ExportSVG(TSvgWriter& svg) const {
    if (!Visible) return;
    int32_t size = DotSize;
    TColor fill = FillColor;
    // An auto-sized point takes its size and fill from the page's elements when the writer has
    // them, and its stored values otherwise.
    if (IsAutoSize() && svg.PageElements) {
        const TAutoSize automatic = EvaluateAutoSize(svg.Context(), *svg.PageElements);
        size = automatic.DotSize;
        fill = automatic.FillColor;
    }
    svg.SetDivisor(1);
    // The radius is half the size, rounded half to even: a size of 5 gives 2.
    svg.Circle(svg.Point(Position), Rounded(size / 2.0), !NoLine, !NoFill, fill, LineColor, 0,
               LineWidth);
}

} // namespace velto
