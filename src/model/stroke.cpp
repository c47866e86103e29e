#include "model/stroke.h"

#include "base/colour.h"
#include "raster/direct_stroke.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace velto {

namespace {

// Zero-length dashes draw nothing in Qt; a dash this short (in pen widths) draws the cap only,
// which is the dot the style asks for.
constexpr double kDotLength = 0.001;

TStrokeStyle StrokeStyleOf(const TElement& e, int style) {
    TStrokeStyle s;
    s.LineWidth = e.LineWidth;
    s.Style = style;
    s.LineColor = e.LineColor;
    s.TwoColor = e.TwoColor;
    s.Color2 = e.Color2;
    s.InnerLine = e.InnerLine;
    s.InnerLineColor = e.InnerLineColor;
    s.CrossStrokes = e.CrossStrokes;
    s.CrossStrokeColor = e.CrossStrokeColor;
    s.NoLine = e.NoLine;
    s.Selected = e.Selected;
    return s;
}

// Round-capped strokes, solid or dashed, go straight into the pixels when the painter allows
// it (see direct_stroke.h); square caps and everything else are stroked by QPainter.
void StrokePath(QPainter& painter, const QPen& pen, const QPainterPath& path) {
    StrokePathFast(painter, pen, path);
}

void StrokePath(QPainter& painter, const QPen& pen, const TDevicePolyline& line) {
    StrokePolylineFast(painter, pen, line.Points, line.Closed);
}

void StrokePath(QPainter& painter, const QPen& pen, const TDeviceCurve& curve) {
    StrokeFlattenedFast(painter, pen, curve.Flattened, curve.Path, curve.Elements);
}

// The strokes of DrawStrokes along a path or a polyline.
template <typename TLine>
void DrawStrokesAlong(TDrawContext& ctx, const TStrokeStyle& s, const TLine& devicePath) {
    if (!ctx.Painter) return;
    QPainter& painter = *ctx.Painter;
    const TSelectionColours& sel = ctx.SelectionColours;
    if (s.NoLine) {
        if (ctx.Switches.PreviewMode) {
            QPen thin(MainStrokeColour(s, sel), 1);
            thin.setCosmetic(true);
            StrokePath(painter, thin, devicePath);
        }
        return;
    }
    const double w = s.LineWidth;
    if (s.TwoColor && s.Style != 0) {
        StrokePath(
            painter,
            LinePen(ctx, ctx.Mode, SecondStrokeColour(s, sel), w, 0, s.LineWidth, s.SquareCaps),
            devicePath);
    }
    StrokePath(
        painter,
        LinePen(ctx, ctx.Mode, MainStrokeColour(s, sel), w, s.Style, s.LineWidth, s.SquareCaps),
        devicePath);
    if (s.InnerLine) {
        StrokePath(
            painter,
            LinePen(ctx, ctx.Mode, InnerLineColour(s, sel), w / 2, 0, s.LineWidth, s.SquareCaps),
            devicePath);
    }
    if (s.CrossStrokes) {
        StrokePath(painter,
                   LinePen(ctx, ctx.Mode, CrossStrokeColour(s, sel), w / 1.1, kCrossStrokeStyle,
                           s.LineWidth, true),
                   devicePath);
    }
}

} // namespace

TStrokeStyle OpenStrokeStyle(const TElement& e) {
    return StrokeStyleOf(e, e.LineStyle);
}

TStrokeStyle ClosedStrokeStyle(const TElement& e) {
    return StrokeStyleOf(e, e.ClosedLineStyle);
}

std::vector<double> DashPatternUnits(int style, int lineWidth) {
    static const std::vector<double> kPatterns[] = {
        {},                 // 0 solid
        {2, 4},             // 1 dashed
        {8, 5},             // 2 long dashes
        {2, 4, 8, 4},       // 3 short-long
        {2, 4, 2, 4, 8, 4}, // 4 short-short-long
        {0, 2},             // 5 dots
        {0, 4},             // 6 sparse dots
        {1, 6},             // 7 cross strokes
    };
    if (style < 0 || style > 7) return {};
    const double w = std::max(lineWidth, 1);
    std::vector<double> pattern = kPatterns[style];
    for (double& length : pattern)
        length *= w;
    return pattern;
}

double PenWidthPixels(const TViewContext& ctx, TRenderMode mode, double widthUnits) {
    double pixels = ctx.View.LengthToPixels(widthUnits);
    if (!std::isfinite(pixels)) return 1;
    // Antialiased lines below 1.5 pixels look the same at 1 pixel, and Qt draws 1-pixel pens
    // many times faster than wider ones; the aliased mode rounds to whole pixels anyway.
    if (mode == TRenderMode::Aliased || pixels < 1.5) pixels = std::nearbyint(pixels);
    return std::max(pixels, 1.0);
}

namespace {

QPen MakeLinePen(const TViewContext& ctx, QColor colour, double width, int style, int patternWidth,
                 bool squareCaps) {
    QPen pen(colour, width, Qt::SolidLine, squareCaps ? Qt::SquareCap : Qt::RoundCap,
             squareCaps ? Qt::MiterJoin : Qt::RoundJoin);
    const std::vector<double> units = DashPatternUnits(style, patternWidth);
    if (!units.empty()) {
        // Qt measures dashes in pen widths.
        QList<qreal> pattern;
        for (double length : units) {
            const double inPenWidths = ctx.View.LengthToPixels(length) / width;
            pattern.append(std::max(inPenWidths, kDotLength));
        }
        pen.setDashPattern(pattern);
    }
    return pen;
}

// The pens made last, by what made them: a page draws with a handful of pens over and over,
// and a copy of a pen made already (shared, not made anew) spares its allocation.
class TPenCache {
public:
    QPen Pen(const TViewContext& ctx, QColor colour, double width, int style, int patternWidth,
             bool squareCaps) {
        const TKey key{colour.rgba64(), width,        ctx.View.MeanScale(),
                       style,           patternWidth, squareCaps};
        for (const TEntry& entry : entries_)
            if (entry.Used && entry.Key == key) return entry.Pen;
        TEntry& entry = entries_[next_];
        next_ = (next_ + 1) % kEntries;
        entry = {key, MakeLinePen(ctx, colour, width, style, patternWidth, squareCaps), true};
        return entry.Pen;
    }

private:
    struct TKey {
        QRgba64 Colour;
        double Width, Scale;
        int Style, PatternWidth;
        bool SquareCaps;
        bool operator==(const TKey&) const = default;
    };
    struct TEntry {
        TKey Key;
        QPen Pen;
        bool Used = false;
    };
    static constexpr size_t kEntries = 16;
    std::array<TEntry, kEntries> entries_{};
    size_t next_ = 0;
};

} // namespace

QPen LinePen(const TViewContext& ctx, TRenderMode mode, QColor colour, double widthUnits, int style,
             int patternWidth, bool squareCaps) {
    // The painting may run in several threads at once: each keeps its own pens.
    thread_local TPenCache pens;
    return pens.Pen(ctx, colour, PenWidthPixels(ctx, mode, widthUnits), style, patternWidth,
                    squareCaps);
}

QColor MainStrokeColour(const TStrokeStyle& s, const TSelectionColours& sel) {
    return ToQColor(s.Selected ? sel.Colour1 : s.LineColor);
}

QColor SecondStrokeColour(const TStrokeStyle& s, const TSelectionColours& sel) {
    return ToQColor(s.Selected ? sel.Colour2 : s.Color2);
}

QColor InnerLineColour(const TStrokeStyle& s, const TSelectionColours& sel) {
    return ToQColor(s.Selected ? sel.Colour3 : s.InnerLineColor);
}

QColor CrossStrokeColour(const TStrokeStyle& s, const TSelectionColours& sel) {
    return ToQColor(s.Selected ? sel.Colour3 : s.CrossStrokeColor);
}

void DrawStrokes(TDrawContext& ctx, const TStrokeStyle& s, const QPainterPath& devicePath) {
    DrawStrokesAlong(ctx, s, devicePath);
}

void DrawStrokes(TDrawContext& ctx, const TStrokeStyle& s, const TDevicePolyline& line) {
    DrawStrokesAlong(ctx, s, line);
}

void DrawStrokes(TDrawContext& ctx, const TStrokeStyle& s, const TDeviceCurve& curve) {
    DrawStrokesAlong(ctx, s, curve);
}

void PrepareRenderMode(TDrawContext& ctx) {
    if (!ctx.Painter) return;
    const bool antialiased = ctx.Mode == TRenderMode::Antialiased;
    // Changing a hint marks the painter state dirty; most figures find it set already.
    if (ctx.Painter->testRenderHint(QPainter::Antialiasing) != antialiased)
        ctx.Painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

QPointF DevicePoint(const TDrawContext& ctx, TRPoint p) {
    if (ctx.Mode == TRenderMode::Aliased) return QPointF(ctx.View.ToPixel(p));
    return ctx.View.ToPixelF(p);
}

QPolygonF DevicePolygon(const TDrawContext& ctx, const std::vector<TRPoint>& points) {
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const TRPoint& p : points)
        polygon.append(DevicePoint(ctx, p));
    return polygon;
}

QPen DottedSelectionPen(const TViewContext& ctx) {
    QPen pen(ToQColor(ctx.SelectionColours.Colour1), 1, Qt::DotLine);
    pen.setCosmetic(true);
    return pen;
}

} // namespace velto
