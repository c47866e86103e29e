#include "model/lpunkt.h"

#include "base/presets.h"
#include "base/colour.h"
#include "model/hit_test.h"
#include "model/point_figure.h"
#include "model/stroke.h"
#include "raster/direct_fill.h"
#include "raster/direct_stroke.h"
#include "model/view_context.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace velto {

namespace {

constexpr int kCirclePoints = 33;
// Size class of a junction point whose outline is drawn (NoLine clear).
constexpr int kOutlinedClass = 3;
// The auto size is (3 + class) times the widest line through the dot.
constexpr int kAutoSizeBase = 3;
// A hairline through the dot still counts: its capsule is taken one unit wide.
constexpr double kLeastCapsuleWidth = 1.0;

// Fill brush of the dot: FillStyle 0 solid, 1 none, 2..7 the hatch patterns.
Qt::BrushStyle DotBrushStyle(uint8_t fillStyle) {
    switch (fillStyle) {
    case 0:
        return Qt::SolidPattern;
    case 1:
        return Qt::NoBrush;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::FDiagPattern;
    case 5:
        return Qt::BDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

// The dot as drawEllipse draws it with the painter's brush and pen (fill, then the outline),
// straight into the pixels when the painter allows it and both are plain and opaque. The
// outline is one smooth closed curve: the pen's caps and joins make no difference there.
bool DrawDotDirect(QPainter& painter, QPointF centre, double r) {
    const QBrush brush = painter.brush();
    const QPen pen = painter.pen();
    const bool fills = brush.style() == Qt::SolidPattern;
    const bool strokes = pen.style() != Qt::NoPen;
    if ((!fills && brush.style() != Qt::NoBrush) || (fills && brush.color().alpha() != 255) ||
        (strokes && (pen.style() != Qt::SolidLine || pen.isCosmetic())) || !(r > 0))
        return false;
    TDirectTarget target;
    if (!DirectTargetOf(painter, target) || !target.Antialiased) return false;
    QPainterPath outline;
    outline.addEllipse(centre, r, r);
    if (fills && !FillPathDirect(target, outline, brush.color().rgb())) return false;
    if (strokes) {
        QPen round(pen);
        round.setCapStyle(Qt::RoundCap);
        round.setJoinStyle(Qt::RoundJoin);
        StrokePathFast(painter, round, outline);
    }
    return true;
}

// The polyline's nodes when the element is a polyline, else null.
const std::vector<TRPoint>* PolylineNodes(const TElement& element) {
    if (element.Kind != kindPolyLine) return nullptr;
    const auto* figure = dynamic_cast<const TPointFigure*>(&element);
    return figure ? &figure->Points : nullptr;
}

// Whether p lies within the band of width `width` along the node list.
bool OnPolyline(const std::vector<TRPoint>& nodes, double width, QPointF p) {
    const double diameter = std::max(width, kLeastCapsuleWidth);
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const QPointF a(nodes[i].X, nodes[i].Y), b(nodes[i + 1].X, nodes[i + 1].Y);
        if (PointInCapsule(a, b, diameter, p)) return true;
    }
    if (nodes.size() == 1)
        return PointInCapsule({nodes[0].X, nodes[0].Y}, {nodes[0].X, nodes[0].Y}, diameter, p);
    return false;
}

bool InsideRect(const TRRect& r, QPointF p) {
    return p.x() >= r.Left && p.x() <= r.Right && p.y() >= r.Top && p.y() <= r.Bottom;
}

} // namespace

TLoetpunkt::TLoetpunkt() {
    Init();
    Kind = kindLoetpunkt;
    ApplyDefaults();
}

TLoetpunkt::TLoetpunkt(TRPoint position) : TLoetpunkt() {
    Position = position;
}

// Size class and automatic switch

bool TLoetpunkt::IsAutoSize() const {
    // In 64 bits: a damaged LineColor near the int32 limits must not overflow the difference.
    return NoLine && int64_t(kAutoSizeMarker) - int64_t(LineColor) < 6;
}

int TLoetpunkt::SizeClass() const {
    if (!NoLine) return kOutlinedClass;
    const int64_t sizeClass =
        IsAutoSize() ? int64_t(LineColor) - int64_t(kAutoSizeMarker) : int64_t(LineColor);
    return int(std::clamp<int64_t>(sizeClass, kSmallestClass, kLargestClass));
}

void TLoetpunkt::SetSizeMode(bool automatic, int sizeClass) {
    const int32_t limited = std::clamp(sizeClass, kSmallestClass, kLargestClass);
    NoLine = true;
    LineColor = automatic ? limited + kAutoSizeMarker : limited;
}

// Automatic size

TLoetpunkt::TAutoSize TLoetpunkt::EvaluateAutoSize(const TViewContext& ctx,
                                                   const TElementList& page) const {
    const QPointF at(std::nearbyint(Position.X), std::nearbyint(Position.Y));
    int64_t widest = 0;
    TColor colour = 0;
    for (const TElementPtr& element : page) {
        if (!element) continue;
        const std::vector<TRPoint>* nodes = PolylineNodes(*element);
        if (!nodes || !InsideRect(element->GetBounds(ctx), at)) continue;
        if (!OnPolyline(*nodes, element->LineWidth, at)) continue;
        colour = element->LineColor;
        widest = std::max<int64_t>(widest, element->LineWidth);
    }
    if (widest <= 0) widest = 1;
    const int64_t size = widest * (kAutoSizeBase + SizeClass());
    return {int32_t(std::min<int64_t>(size, INT32_MAX)), colour};
}

QRect TLoetpunkt::UpdateAutoSize(const TViewContext& ctx, const TElementList& page) {
    if (!IsAutoSize()) return {};
    const TAutoSize size = EvaluateAutoSize(ctx, page);
    if (size.DotSize == DotSize && size.FillColor == FillColor) return {};
    const QRect before = GetScreenRect(ctx);
    DotSize = size.DotSize;
    FillColor = size.FillColor;
    return before | GetScreenRect(ctx);
}

// Operations of the element table

double TLoetpunkt::HitRadius() const {
    return DotSize / 2.0 + (NoLine ? 0.0 : LineWidth / 2.0);
}

QPolygonF TLoetpunkt::PixelCircle(const TViewContext& ctx) const {
    const QPointF centre(ctx.View.ToPixel(Position));
    const double radius = ctx.View.LengthToPixels(HitRadius());
    QPolygonF circle;
    circle.reserve(kCirclePoints);
    for (int i = 0; i < kCirclePoints; ++i) {
        const double angle = 2 * std::numbers::pi * i / (kCirclePoints - 1);
        circle.append(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return circle;
}

bool TLoetpunkt::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    return PointInPolygon(PixelCircle(ctx), QPointF(pixel));
}

bool TLoetpunkt::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    return FrameHitsPolygon(PixelCircle(ctx), NormalizedRect(pixels), enclosedOnly);
}

void TLoetpunkt::Draw(TDrawContext& ctx) const {
    if (!Visible) return;
    if (IsAutoSize() && ctx.PageElements) {
        // Draw is const in the element interface, but the automatic size is state the dot
        // keeps (bounds, hit tests and files use it). Elements are never const objects.
        const QRect changed = const_cast<TLoetpunkt*>(this)->UpdateAutoSize(ctx, *ctx.PageElements);
        if (!changed.isEmpty() && !ctx.Switches.Printing && ctx.Invalidate) ctx.Invalidate(changed);
    }
    if (!ctx.Painter) return;
    QPainter& painter = *ctx.Painter;
    painter.save();
    PrepareRenderMode(ctx);
    const QColor fill = Selected ? ToQColor(ctx.SelectionColours.Colour1) : ToQColor(FillColor);
    const QColor line = Selected ? ToQColor(ctx.SelectionColours.Colour1) : ToQColor(LineColor);
    painter.setBrush(NoFill ? QBrush(Qt::NoBrush) : QBrush(fill, DotBrushStyle(FillStyle)));
    painter.setPen(NoLine ? QPen(Qt::NoPen) : QPen(line, PenWidthPixels(ctx, ctx.Mode, LineWidth)));
    if (ctx.Mode == TRenderMode::Aliased) {
        // Whole pixels as the older engine drew them: centre -/+ radius, one more to the
        // right and bottom.
        const QPoint centre = ctx.View.ToPixel(Position);
        const int r = RoundToPixel(ctx.View.LengthToPixels(DotSize / 2.0));
        painter.drawEllipse(QRect(centre.x() - r, centre.y() - r, 2 * r + 1, 2 * r + 1));
    } else {
        const double r = ctx.View.LengthToPixels(DotSize / 2.0);
        if (!DrawDotDirect(painter, ctx.View.ToPixelF(Position), r))
            painter.drawEllipse(ctx.View.ToPixelF(Position), r, r);
    }
    painter.restore();
}

void TLoetpunkt::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    path.addPolygon(PixelCircle(ctx));
    path.closeSubpath();
}

void TLoetpunkt::Move(TRPoint offset) {
    Position = {Position.X + offset.X, Position.Y + offset.Y};
}

TRRect TLoetpunkt::GetBounds(const TViewContext&) const {
    const float r = float(HitRadius());
    return {Position.X - r, Position.Y - r, Position.X + r, Position.Y + r};
}

void TLoetpunkt::Scale(TRPoint ref, double fx, double fy) {
    Position = ScalePoint(Position, ref, fx, fy);
}

void TLoetpunkt::Shear(TRPoint ref, double sx, double sy) {
    Position = ShearPoint(Position, ref, sx, sy);
}

void TLoetpunkt::Rotate(TRPoint centre, double radians) {
    Position = RotatePoint(Position, centre, radians * 180.0 / std::numbers::pi);
}

void TLoetpunkt::MirrorH(TRPoint axis) {
    Position = MirrorPointH(Position, axis);
}

void TLoetpunkt::MirrorV(TRPoint axis) {
    Position = MirrorPointV(Position, axis);
}

void TLoetpunkt::SetColor(TColor colour) {
    if (FillColor != kWhite) FillColor = colour;
}

// The junction presets; the dot size comes from the preset's style byte (0 would be an
// invisible dot and gives the default size, as files do).
void TLoetpunkt::ApplyDefaults() {
    const TSolderPointPreset& preset = CurrentPresets().SolderPoint;
    LineWidth = preset.PWIDTH;
    LineColor = preset.PCOLOR;
    LineStyle = uint8_t(preset.PStyle);
    FillColor = preset.BCOLOR;
    FillStyle = 0;
    DotSize = LineStyle != 0 ? LineStyle : kDefaultDotSize;
    NoLine = true;
    NoFill = false;
}

void TLoetpunkt::ResetDefaults() {
    ResetFieldDefaults();
    const TSolderPointPreset builtIn;
    LineWidth = builtIn.PWIDTH;
    LineStyle = uint8_t(builtIn.PStyle);
    FillColor = builtIn.BCOLOR;
    FillStyle = 0;
    DotSize = kDefaultDotSize;
    NoFill = false;
    SetSizeMode(false, builtIn.PCOLOR);
}

bool TLoetpunkt::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    if (ctx.Switches.OnlyTextsMoving) return false;
    if (!CoincideWithin(Position, point, CatchTolerance(ctx.View.MeanScale()))) return false;
    point = Position;
    return true;
}

void TLoetpunkt::CollectSnapPoints(std::vector<TRPoint>& points) const {
    points.push_back(Position);
}

std::unique_ptr<TElement> TLoetpunkt::Clone() const {
    return std::make_unique<TLoetpunkt>(*this);
}

} // namespace velto
