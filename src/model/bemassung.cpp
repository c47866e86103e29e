/*
 * Implements a dimension element. The linear kinds measure the distance between DimPoint1 and
 * DimPoint2, and the angular kind measures the angle at the vertex DimPoint3 between the legs to
 * DimPoint1 and DimPoint2. RecalcDimension is the hub: it rebuilds the measure text from the
 * points or from FixedText, lays out the three owned texts, computes geometry_ (extension lines,
 * dimension line, arc, arrowheads) and places the text frames. Point edits, transforms and style
 * changes end in it, and Draw runs it again with the context's resolver before painting. Drawing,
 * hit tests, bounds and snapping all read the cached geometry_.
 */
#include "model/bemassung.h"

#include "base/presets.h"
#include "base/colour.h"
#include "model/dimension_text.h"
#include "model/hit_test.h"
#include "model/stroke.h"
#include "model/view_context.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

namespace {

// Selected dimensions of the antialiased engine are drawn in fuchsia.
const QColor kAntialiasedSelection(255, 0, 255);

// Owned texts keep their height; the dimension places their frames.
void ConfigureText(TText& text, const TTextFont& font, int height) {
    text.SetFont(font);
    text.Alignment = alignLeft;
    text.TextFill = false;
    // The height is at least 1. A FontHeight of 1 gives a tolerance height of nearbyint(0.5) = 0
    // under round-to-even, and that is raised to 1 here.
    text.SetHeight(std::max(1, height));
    text.Layout();
}

std::vector<TRPoint> TrianglePoints(const TArrowhead& a) {
    // Copies the three corners into a vector for the polygon helpers.
    return {a[0], a[1], a[2]};
}

} // namespace

TDimensionStyle BuiltInDimensionStyle() {
    // The built-in style is whatever TDimensionStyle's member initialisers give.
    return TDimensionStyle{};
}

TDimensionStyle DimensionStyleFromPreset(const TDimensionPreset& preset) {
    // Fields are copied one by one; any style field not listed keeps its built-in value.
    TDimensionStyle style;
    style.FontName = preset.Fontname;
    style.FontHeight = preset.Fonthoehe;
    style.Bold = preset.Font_Bold;
    style.Italic = preset.Font_Italic;
    style.TextColor = preset.Col_Text;
    style.ArrowAngle = preset.Pfeilwinkel;
    style.ArrowLength = preset.Pfeillaenge;
    style.ExtLineColor = preset.Col_Hilfslinie;
    style.DimLineColor = preset.Col_Masslinie;
    style.DecimalPoint = preset.Dezimalpunkt;
    style.DecimalFactor = preset.NK;
    return style;
}

TBemassung::TBemassung() {
    Init();
    Kind = kindBemassung;
    // The texts are emptied before ApplyDefaults, which loads the current presets, configures the
    // fonts and runs the first RecalcDimension.
    MeasureText.SetText(QString());
    UpperTolText.SetText(QString());
    LowerTolText.SetText(QString());
    ApplyDefaults();
}

std::unique_ptr<TBemassung> TBemassung::NewForTool(int dimKind, TRPoint firstClick) {
    auto dimension = std::make_unique<TBemassung>();
    // A tool dimension starts collapsed, with every point on the first click. The stored kind is
    // clamped, so -1 becomes 0 and anything past dimAngular becomes dimAngular, while the diameter
    // sign and suffix tests compare the unclamped argument.
    dimension->DimKind = uint8_t(std::clamp(dimKind, 0, int(dimAngular)));
    dimension->DimPoint1 = dimension->DimPoint2 = dimension->DimPoint3 = firstClick;
    dimension->DimLinePoint = firstClick;
    dimension->ShowDiameterSign = dimKind == dimDiameter;
    if (dimKind == dimAngular) dimension->Suffix = QStringLiteral("\u00B0");
    dimension->RecalcDimension();
    return dimension;
}

// ---- Measure text and derived data ----

void TBemassung::UpdateMeasureText(const TTextVariableResolver& resolve) {
    // With AutoMeasure the number comes from the geometry: the angle between the legs for the
    // angular kind, otherwise the point distance scaled by PageScaleFactor. Both use
    // Style.DecimalFactor and are formatted with the chosen decimal point. Without AutoMeasure,
    // FixedText is shown as stored.
    if (AutoMeasure) {
        const double value = EffectiveKind() == dimAngular
                                 ? AngleMeasure(AngleBetweenLegs(DimPoint1, DimPoint2, DimPoint3),
                                                Style.DecimalFactor)
                                 : LengthMeasure(Distance(DimPoint1, DimPoint2), PageScaleFactor,
                                                 Style.DecimalFactor);
        measureString_ = FormatMeasure(value, SystemDecimalSeparator(), Style.DecimalPoint);
    } else {
        measureString_ = FixedText;
    }
    const QString shown = ComposeMeasureText(ShowDiameterSign, Prefix, measureString_, Suffix);
    // Without a resolver an unchanged text keeps the variables it expanded when last drawn.
    if (MeasureText.SourceText != shown || (resolve && MeasureText.HasVariables()))
        MeasureText.SetText(shown, resolve);
    // Tolerance texts are only re-expanded when a resolver is given and they contain variables;
    // their source text is not rebuilt here.
    if (!resolve) return;
    for (TText* tolerance : {&UpperTolText, &LowerTolText})
        if (tolerance->HasVariables()) tolerance->ResolveDisplayText(resolve);
}

TDimensionInput TBemassung::GeometryInput() const {
    // Packs what the geometry routine needs. An empty tolerance text sets no size, so
    // TDimensionInput's own defaults stand for it.
    TDimensionInput in;
    in.Kind = EffectiveKind();
    in.P1 = DimPoint1;
    in.P2 = DimPoint2;
    in.P3 = DimPoint3;
    in.Offset = DimOffset;
    in.ArrowLength = Style.ArrowLength;
    in.ArrowAngle = Style.ArrowAngle;
    in.MeasureWidth = MeasureText.LayoutWidth();
    in.MeasureHeight = MeasureText.LayoutHeight();
    if (!UpperTolText.DisplayText.isEmpty()) {
        in.UpperWidth = UpperTolText.LayoutWidth();
        in.UpperHeight = UpperTolText.LayoutHeight();
    }
    if (!LowerTolText.DisplayText.isEmpty()) {
        in.LowerWidth = LowerTolText.LayoutWidth();
        in.LowerHeight = LowerTolText.LayoutHeight();
    }
    return in;
}

void TBemassung::RecalcDimension(const TTextVariableResolver& resolve) {
    // NaN or infinity is reset to 0 before it reaches the text or the geometry.
    if (!std::isfinite(DimOffset)) DimOffset = 0;
    UpdateMeasureText(resolve);
    // Layout must come before GeometryInput, which reads the laid-out widths and heights.
    for (TText* text : {&MeasureText, &UpperTolText, &LowerTolText})
        if (text->LayoutDirty) text->Layout();
    const TDimensionInput in = GeometryInput();
    geometry_ = ComputeDimensionGeometry(in);
    // The handle of the dimension line stays on it, so that mirroring can derive the offset.
    if (in.Kind == dimStandard) DimLinePoint = MidPoint(geometry_.D1, geometry_.D2);
    // The frames depend on the fresh geometry, so placing them comes last.
    PlaceTexts(in);
}

void TBemassung::PlaceTexts(const TDimensionInput& in) {
    const TDimensionTextFrames frames = PlaceDimensionTexts(in, geometry_);
    MeasureText.TextCorners = frames.Measure;
    // Empty tolerance texts keep their frames: they are neither drawn nor measured.
    if (in.UpperWidth > 0) UpperTolText.TextCorners = frames.Upper;
    if (in.LowerWidth > 0) LowerTolText.TextCorners = frames.Lower;
}

void TBemassung::SetDimLineThrough(TRPoint point) {
    DimLinePoint = point;
    // The offset is derived so the line passes through the given point; for standard dimensions
    // RecalcDimension then moves DimLinePoint to the midpoint of that line.
    DimOffset = OffsetThrough(DimPoint1, DimPoint2, point);
    RecalcDimension();
}

void TBemassung::NodeMoved(int index) {
    const int kind = EffectiveKind();
    // Node 2 of a standard dimension is the line handle, and moving it changes only the offset.
    if (kind == dimStandard && index == 2)
        DimOffset = OffsetThrough(DimPoint1, DimPoint2, DimLinePoint);
    // For the angular kind, moving node 1 (DimPoint2) makes DimPoint2 lead, while moving node 0 or
    // the vertex makes DimPoint1 lead; the other leg is stretched to match.
    if (kind == dimAngular) EqualiseLegs(index != 1);
    RecalcDimension();
}

void TBemassung::FixMeasure() {
    // The first recalculation brings measureString_ up to date so the frozen text equals what was
    // shown; the second rebuilds with AutoMeasure off, now from FixedText.
    RecalcDimension();
    FixedText = measureString_;
    AutoMeasure = false;
    RecalcDimension();
}

void TBemassung::UnfixMeasure() {
    AutoMeasure = true;
    RecalcDimension();
}

void TBemassung::ApplyStyleFonts() {
    TTextFont font;
    font.Name = Style.FontName;
    font.Bold = Style.Bold;
    font.Italic = Style.Italic;
    font.Color = Style.TextColor;
    ConfigureText(MeasureText, font, Style.FontHeight);
    // The tolerances use half the font height, rounded; with the default round-to-even mode, 25
    // gives 12.
    const int half = int(std::nearbyint(Style.FontHeight / 2.0));
    ConfigureText(UpperTolText, font, half);
    ConfigureText(LowerTolText, font, half);
}

void TBemassung::EqualiseLegs(bool p1Leads) {
    const double leg1 = Distance(DimPoint1, DimPoint3);
    const double leg2 = Distance(DimPoint2, DimPoint3);
    // Legs at or below kMinEqualisedLeg are left alone, which also keeps the division below away
    // from zero.
    if (leg1 <= kMinEqualisedLeg || leg2 <= kMinEqualisedLeg) return;
    TRPoint& follower = p1Leads ? DimPoint2 : DimPoint1;
    // The follower moves along its own leg until it has the leader's length. For example, leg1 10
    // and leg2 5 with p1Leads give factor 2, which doubles DimPoint2's distance from the vertex.
    const double factor = p1Leads ? leg1 / leg2 : leg2 / leg1;
    follower = {float(DimPoint3.X + (double(follower.X) - DimPoint3.X) * factor),
                float(DimPoint3.Y + (double(follower.Y) - DimPoint3.Y) * factor)};
}

// ---- Transforms ----

template <class F> void TBemassung::TransformPoints(F&& f) {
    DimPoint1 = f(DimPoint1);
    DimPoint2 = f(DimPoint2);
    DimPoint3 = f(DimPoint3);
    // DimLinePoint is transformed as well, so the handle keeps its place relative to the points.
    DimLinePoint = f(DimLinePoint);
}

void TBemassung::AfterTransform() {
    // Scaling and shearing can make the legs unequal, so the angular kind is equalised after every
    // transform, with DimPoint1 leading.
    if (EffectiveKind() == dimAngular) EqualiseLegs(true);
    RecalcDimension();
}

void TBemassung::Move(TRPoint offset) {
    // A translation keeps leg lengths, so Move recalculates without equalising.
    TransformPoints([&](TRPoint p) { return TRPoint{p.X + offset.X, p.Y + offset.Y}; });
    RecalcDimension();
}

void TBemassung::Scale(TRPoint ref, double fx, double fy) {
    TransformPoints([&](TRPoint p) { return ScalePoint(p, ref, fx, fy); });
    // A dimension never collapses to a point: it would lose its direction.
    if (ExactlyEqual(DimPoint1, DimPoint2)) DimPoint2 = {DimPoint2.X + 1, DimPoint2.Y + 1};
    AfterTransform();
}

void TBemassung::Shear(TRPoint ref, double sx, double sy) {
    TransformPoints([&](TRPoint p) { return ShearPoint(p, ref, sx, sy); });
    if (ExactlyEqual(DimPoint1, DimPoint2)) DimPoint2 = {DimPoint2.X + 1, DimPoint2.Y + 1};
    AfterTransform();
}

void TBemassung::Rotate(TRPoint centre, double radians) {
    const double degrees = radians * 180.0 / std::numbers::pi;
    TransformPoints([&](TRPoint p) { return RotatePoint(p, centre, degrees); });
    AfterTransform();
}

// Mirroring swaps the measured points, so that angles keep their sense and the dimension line
// stays on the mirrored side.
void TBemassung::MirrorH(TRPoint axis) {
    TransformPoints([&](TRPoint p) { return MirrorPointH(p, axis); });
    std::swap(DimPoint1, DimPoint2);
    // The offset is rederived from the mirrored handle and the swapped points, so the line stays
    // where the handle now lies.
    if (EffectiveKind() == dimStandard)
        DimOffset = OffsetThrough(DimPoint1, DimPoint2, DimLinePoint);
    AfterTransform();
}

void TBemassung::MirrorV(TRPoint axis) {
    TransformPoints([&](TRPoint p) { return MirrorPointV(p, axis); });
    std::swap(DimPoint1, DimPoint2);
    if (EffectiveKind() == dimStandard)
        DimOffset = OffsetThrough(DimPoint1, DimPoint2, DimLinePoint);
    AfterTransform();
}

// ---- Parts, drawing and tests ----

std::vector<const TText*> TBemassung::ShownTexts() const {
    // The measure text is always included, even when empty; a tolerance text only when it displays
    // something.
    std::vector<const TText*> texts{&MeasureText};
    if (!UpperTolText.DisplayText.isEmpty()) texts.push_back(&UpperTolText);
    if (!LowerTolText.DisplayText.isEmpty()) texts.push_back(&LowerTolText);
    return texts;
}

// Polylines in drawing units that match what DrawLines paints, used by the hit tests: extension
// lines for standard, both legs for angular, then the dimension line, or the arc when the angular
// kind draws one.
std::vector<TRPointArray> TBemassung::LinePaths() const {
    const TDimensionGeometry& g = geometry_;
    std::vector<TRPointArray> paths;
    switch (EffectiveKind()) {
    case dimStandard:
        paths.push_back({g.E1, DimPoint1});
        paths.push_back({g.E2, DimPoint2});
        break;
    case dimAngular:
        paths.push_back({DimPoint1, DimPoint3, DimPoint2});
        break;
    default:
        break;
    }
    if (EffectiveKind() != dimAngular)
        paths.push_back({g.DrawnD1, g.DrawnD2});
    else if (g.ArcDrawn)
        paths.push_back(ArcPoints(DimPoint3, g.ArcRadius, g.ArcStart, g.ArcSweep));
    return paths;
}

// Angular dimensions with a short leg draw neither arc nor arrowheads.
bool TBemassung::ArrowheadsShown() const {
    return EffectiveKind() != dimAngular || geometry_.ArcDrawn;
}

void TBemassung::Draw(TDrawContext& ctx) const {
    if (!Visible || !ctx.Switches.DimensionsShown || !ctx.Painter) return;
    // Drawing brings the measure up to date; elements are never created const.
    const_cast<TBemassung*>(this)->RecalcDimension(ctx.ResolveTextVariables);
    // Painter state is saved around the lines only; the texts draw afterwards with their own
    // settings.
    ctx.Painter->save();
    PrepareRenderMode(ctx);
    DrawLines(ctx);
    ctx.Painter->restore();
    for (const TText* text : ShownTexts())
        text->Draw(ctx);
}

void TBemassung::DrawLines(TDrawContext& ctx) const {
    QPainter& p = *ctx.Painter;
    const TDimensionGeometry& g = geometry_;
    // One pen width, for 1 drawing unit in this render mode, serves all lines.
    const double width = PenWidthPixels(ctx, ctx.Mode, 1);
    auto colour = [&](TColor c) {
        // Selected dimensions ignore their own colours: the aliased engine uses the first
        // selection colour and the antialiased one uses fuchsia.
        if (!Selected) return ToQColor(c);
        return ctx.Mode == TRenderMode::Aliased ? ToQColor(ctx.SelectionColours.Colour1)
                                                : kAntialiasedSelection;
    };
    auto pen = [&](TColor c) {
        return QPen(colour(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    };
    const int kind = EffectiveKind();
    p.setBrush(Qt::NoBrush);

    p.setPen(pen(Style.ExtLineColor));
    if (kind == dimStandard) {
        p.drawLine(DevicePoint(ctx, g.E1), DevicePoint(ctx, DimPoint1));
        p.drawLine(DevicePoint(ctx, g.E2), DevicePoint(ctx, DimPoint2));
    } else if (kind == dimAngular) {
        p.drawPolyline(DevicePolygon(ctx, {DimPoint1, DimPoint3, DimPoint2}));
    }

    p.setPen(pen(Style.DimLineColor));
    if (kind != dimAngular) {
        p.drawLine(DevicePoint(ctx, g.DrawnD1), DevicePoint(ctx, g.DrawnD2));
    } else if (g.ArcDrawn) {
        const QPointF centre = DevicePoint(ctx, DimPoint3);
        const double rx = g.ArcRadius * ctx.View.ScaleX, ry = g.ArcRadius * ctx.View.ScaleY;
        const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
        const double toDegrees = 180.0 / std::numbers::pi;
        QPainterPath arc;
        arc.arcMoveTo(box, g.ArcStart * toDegrees);
        arc.arcTo(box, g.ArcStart * toDegrees, g.ArcSweep * toDegrees);
        p.drawPath(arc);
    }

    if (!ArrowheadsShown()) return;
    // Arrowheads are filled with the dimension-line colour and outlined by the pen that is still
    // set.
    p.setBrush(colour(Style.DimLineColor));
    if (g.HasArrowA) p.drawPolygon(DevicePolygon(ctx, TrianglePoints(g.ArrowA)));
    if (g.HasArrowB) p.drawPolygon(DevicePolygon(ctx, TrianglePoints(g.ArrowB)));
}

bool TBemassung::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    if (!ctx.Switches.DimensionsShown) return false;
    // Tests run over texts, then lines, then arrowheads, and the first hit ends the search.
    for (const TText* text : ShownTexts())
        if (text->HitPoint(ctx, pixel)) return true;
    const double diameter = HitTolerancePixels(ctx, 1);
    for (const TRPointArray& path : LinePaths())
        if (PolylineHit(PixelPolyline(ctx, path), false, diameter, QPointF(pixel))) return true;
    if (!ArrowheadsShown()) return false;
    // Absent arrows become null entries, so a single loop handles both.
    for (const auto* arrow : {geometry_.HasArrowA ? &geometry_.ArrowA : nullptr,
                              geometry_.HasArrowB ? &geometry_.ArrowB : nullptr})
        if (arrow && PointInPolygon(PixelPolyline(ctx, TrianglePoints(*arrow)), QPointF(pixel)))
            return true;
    return false;
}

bool TBemassung::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    if (!ctx.Switches.DimensionsShown) return false;
    // The frame is normalised once, so a drag from bottom-right to top-left works for every part.
    const QRect frame = NormalizedRect(pixels);
    for (const TText* text : ShownTexts())
        if (text->HitRect(ctx, frame, enclosedOnly)) return true;
    const double diameter = HitTolerancePixels(ctx, 1);
    for (const TRPointArray& path : LinePaths())
        if (FrameHitsPolyline(PixelPolyline(ctx, path), false, diameter, frame, enclosedOnly))
            return true;
    if (!ArrowheadsShown()) return false;
    for (const auto* arrow : {geometry_.HasArrowA ? &geometry_.ArrowA : nullptr,
                              geometry_.HasArrowB ? &geometry_.ArrowB : nullptr})
        if (arrow &&
            FrameHitsPolygon(PixelPolyline(ctx, TrianglePoints(*arrow)), frame, enclosedOnly))
            return true;
    return false;
}

TRRect TBemassung::GetBounds(const TViewContext& ctx) const {
    const TDimensionGeometry& g = geometry_;
    // E1, E2, DrawnD1 and DrawnD2 are taken for every kind, whatever the kind actually draws.
    std::vector<TRPoint> points{DimPoint1, DimPoint2, g.E1, g.E2, g.DrawnD1, g.DrawnD2};
    if (g.HasArrowA) points.insert(points.end(), g.ArrowA.begin(), g.ArrowA.end());
    if (g.HasArrowB) points.insert(points.end(), g.ArrowB.begin(), g.ArrowB.end());
    if (EffectiveKind() == dimAngular) {
        // The legs start at the vertex.
        points.push_back(DimPoint3);
        if (g.ArcDrawn) {
            // An arc can bulge past its end points, so the quadrant points inside the sweep are
            // added.
            const TRPointArray extremes =
                ArcQuadrantPoints(DimPoint3, g.ArcRadius, g.ArcStart, g.ArcSweep);
            points.insert(points.end(), extremes.begin(), extremes.end());
        }
    }
    TRRect bounds = BoundsOfPoints(points);
    for (const TText* text : ShownTexts())
        bounds = UniteRects(bounds, CornerBounds(text->TextCorners));
    if (ctx.Switches.GeometricBounds) return bounds;
    // Non-geometric bounds grow by half the line width, at least 1 unit; a LineWidth of 4 adds 2
    // on each side.
    return InflateRect(bounds, std::max(LineWidth / 2.0f, 1.0f));
}

QRect TBemassung::GetScreenRect(const TViewContext& ctx) const {
    // Hidden dimensions report an empty rectangle.
    if (!ctx.Switches.DimensionsShown) return {};
    return TElement::GetScreenRect(ctx);
}

// ---- Nodes, selection, snapping ----

TRPoint* TBemassung::NodePoint(int index) {
    // Nodes 0 and 1 are the measured points. Node 2 is the line handle for standard and the vertex
    // for angular; other kinds have no node 2, and any other index gives null.
    switch (index) {
    case 0:
        return &DimPoint1;
    case 1:
        return &DimPoint2;
    case 2:
        if (EffectiveKind() == dimStandard) return &DimLinePoint;
        if (EffectiveKind() == dimAngular) return &DimPoint3;
        return nullptr;
    default:
        return nullptr;
    }
}

void TBemassung::AddNodeHandles(TNodeList& nodes) {
    // The handle is reset to the midpoint of the dimension line before the base class lists the
    // nodes, so it appears on the line.
    if (EffectiveKind() == dimStandard) DimLinePoint = MidPoint(geometry_.D1, geometry_.D2);
    TElement::AddNodeHandles(nodes);
}

void TBemassung::SetSelected(bool on) {
    Selected = on;
    MeasureText.SetSelected(on);
    UpperTolText.SetSelected(on);
    LowerTolText.SetSelected(on);
}

void TBemassung::SetSelected(bool on, const TViewContext& ctx) {
    // Selecting is refused while dimensions are hidden, but deselecting always goes through.
    if (on && !ctx.Switches.DimensionsShown) return;
    SetSelected(on);
}

std::vector<TRPoint> TBemassung::CatchPoints() const {
    const TDimensionGeometry& g = geometry_;
    switch (EffectiveKind()) {
    case dimStandard:
        // Standard dimensions catch at the measured points and the outer ends of the extension
        // lines; kinds other than standard and angular catch only at the ends of the drawn
        // dimension line.
        return {DimPoint1, DimPoint2, g.E1, g.E2};
    case dimAngular:
        return {DimPoint1, DimPoint2, DimPoint3};
    default:
        return {g.DrawnD1, g.DrawnD2};
    }
}

bool TBemassung::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    if (ctx.Switches.OnlyTextsMoving || !ctx.Switches.DimensionsShown) return false;
    // The nearest catch point is taken within a fixed radius adjusted by the view scale.
    return SnapToNearest(CatchPoints(), FixedCatchRadius(ctx.View.MeanScale()), point);
}

void TBemassung::CollectSnapPoints(std::vector<TRPoint>& points) const {
    // Unlike SnapToElement, no view switch is checked here.
    const std::vector<TRPoint> own = CatchPoints();
    points.insert(points.end(), own.begin(), own.end());
}

// ---- Defaults and copies ----

void TBemassung::ApplyDefaults() {
    Style = DimensionStyleFromPreset(CurrentPresets().Dimension);
    ApplyStyleFonts();
    // The recalculation comes after the fonts, so the new text sizes enter the geometry.
    RecalcDimension();
}

void TBemassung::ResetDefaults() {
    // Unlike ApplyDefaults, this ignores the presets and uses the field defaults and the built-in
    // style.
    ResetFieldDefaults();
    Style = BuiltInDimensionStyle();
    ApplyStyleFonts();
    RecalcDimension();
}

std::unique_ptr<TElement> TBemassung::Clone() const {
    return std::make_unique<TBemassung>(*this);
}

void SetDimensionScaleFactor(const TElementList& elements, double scaleFactor) {
    // Walks the list and every nested member list, skipping null entries; a dimension's own
    // members are not searched. Only dimensions whose factor actually changes are recalculated.
    for (const TElementPtr& element : elements) {
        if (!element) continue;
        if (element->Kind == kindBemassung) {
            auto* dimension = static_cast<TBemassung*>(element.get());
            if (dimension->PageScaleFactor != scaleFactor) {
                dimension->PageScaleFactor = scaleFactor;
                dimension->RecalcDimension();
            }
        } else if (TElementList* members = element->Members()) {
            SetDimensionScaleFactor(*members, scaleFactor);
        }
    }
}

} // namespace velto
