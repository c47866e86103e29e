/*
 * Implements the text element: a string shown inside a four-corner frame that can be moved,
 * scaled, rotated, sheared or mirrored. The shown text is the source text passed through a
 * variable resolver. Layout measures it with the shared glyph cache into a shared measurement, and
 * the width and height follow from the text height. Edits set LayoutDirty or GeometryDirty, and
 * drawing refits lazily: Refit takes the height from the frame, resolves, lays out, and fits the
 * frame's width about the alignment's anchor. Drawing maps the measuring box onto the frame and
 * paints cached glyph pictures, PDF text or outlines, plus underline and strike-out.
 */
#include "model/text.h"

#include "base/presets.h"
#include "base/colour.h"
#include "model/searchable_text.h"

#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace velto {

namespace {

// Beyond this many pixels on an axis the aliased engine fills without smoothing.
constexpr double kMaxSmoothExtent = 16000;

// True when the factor is within about 0.0005 of 1. For example 1.0004 gives 1000.4, which rounds
// to 1000, while 1.0006 gives 1001. Negligible changes thus skip rescaling.
bool RoundsToOne(double factor) {
    return std::nearbyint(factor * 1000.0) == 1000.0;
}

QPointF ToF(TRPoint p) {
    return {p.X, p.Y};
}
// Narrows each coordinate to float.
TRPoint ToR(QPointF p) {
    return {float(p.x()), float(p.y())};
}

// Keeps the painter's transform and hints across the drawing of one text.
class TPainterStateGuard {
public:
    // Restores on destruction. The exact set of hints is rebuilt by switching the saved ones on
    // and all others off.
    explicit TPainterStateGuard(QPainter& p)
        : painter_(p), transform_(p.worldTransform()), hints_(p.renderHints()) {}
    ~TPainterStateGuard() {
        painter_.setWorldTransform(transform_);
        painter_.setRenderHints(hints_, true);
        painter_.setRenderHints(~hints_, false);
    }
    const QTransform& Saved() const { return transform_; }

private:
    QPainter& painter_;
    QTransform transform_;
    QPainter::RenderHints hints_;
};

// Width at the measuring height: advances plus the absolute outer overhangs.
double MeasureUnits(const TGlyphFontKey& key, const QString& text) {
    // An empty text gives 0. A one-character text adds both overhangs of that single glyph.
    // Overhangs count as absolute values, so negative ones widen the text too.
    TGlyphCache& cache = TGlyphCache::Instance();
    double pen = 0;
    const TGlyph* first = nullptr;
    const TGlyph* last = nullptr;
    for (char32_t ch : text.toUcs4()) {
        const TGlyph& glyph = cache.Glyph(key, ch);
        pen += glyph.Advance;
        if (!first) first = &glyph;
        last = &glyph;
    }
    if (first) pen += std::abs(first->OverhangLeft) + std::abs(last->OverhangRight);
    return pen;
}

// An empty text is measured as one space, so it still gets a width and a frame.
QString MeasuredText(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

// Scales the width from the measuring height to the given height, with a minimum of 1; a height of
// half kMeasureHeight halves it.
double MeasureTextWidth(const TTextFont& font, int height, const QString& text) {
    return std::max(1.0, MeasureUnits(font.Key(), MeasuredText(text)) * height / kMeasureHeight);
}

// Bit 0 is bold, bit 1 italic, bit 2 underline and bit 3 strike-out, so bold with underline gives
// 5. SetStyleBits reads the same layout and ignores higher bits.
uint8_t TTextFont::StyleBits() const {
    return uint8_t((Bold ? 1 : 0) | (Italic ? 2 : 0) | (Underline ? 4 : 0) | (StrikeOut ? 8 : 0));
}

void TTextFont::SetStyleBits(uint8_t bits) {
    Bold = bits & 1;
    Italic = bits & 2;
    Underline = bits & 4;
    StrikeOut = bits & 8;
}

// Languages 1 and 2 have their own caption; any other value falls back to "Text".
QString NewTextCaption(int language) {
    switch (language) {
    case 1:
        return QStringLiteral("Label");
    case 2:
        return QStringLiteral("Texte");
    default:
        return QStringLiteral("Text");
    }
}

QUuid NewLinkId() {
    // One generator per thread, seeded from the system's entropy once.
    thread_local std::mt19937_64 random = [] {
        std::seed_seq seed{QRandomGenerator::system()->generate(),
                           QRandomGenerator::system()->generate(),
                           QRandomGenerator::system()->generate(),
                           QRandomGenerator::system()->generate()};
        return std::mt19937_64(seed);
    }();
    // The two 64-bit draws fill the fields from high to low. The masks then overwrite the four
    // version bits and the two variant bits.
    const quint64 high = random(), low = random();
    // Version 4 (random) in the top bits of the third field, variant 10 in the first byte of
    // the fourth.
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort((high & 0x0FFF) | 0x4000),
                 uchar(((low >> 56) & 0x3F) | 0x80), uchar(low >> 48), uchar(low >> 40),
                 uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8),
                 uchar(low));
}

// Layout must come before PlaceAt, which sizes the frame from the layout width and height; the new
// text starts with its anchor at (0, 0).
TText::TText(int language) {
    Init();
    Kind = kindText;
    ApplyPreset(CurrentPresets().Text);
    SourceText = NewTextCaption(language);
    DisplayText = SourceText;
    Layout();
    PlaceAt({0, 0});
}

// Takes only the preset's look, without SetHeight's frame scaling. Layout is postponed until the
// first drawing, where FitForDrawing sees layoutPending_.
TText::TText(TForReading) {
    Init();
    Kind = kindText;
    ApplyPresetLook(CurrentPresets().Text);
    LayoutDirty = false;
    DeferLayout();
}

// ---- Text, font and layout ----

void TText::SetText(const QString& text, const TTextVariableResolver& resolve) {
    SourceText = text;
    ResolveDisplayText(resolve);
}

// Without a resolver the source text is shown as it is. An unchanged result leaves LayoutDirty
// alone, so repeated refits cause no relayout when no variable changed.
void TText::ResolveDisplayText(const TTextVariableResolver& resolve) {
    const QString shown = resolve ? resolve(*this, SourceText) : SourceText;
    if (shown == DisplayText) return;
    DisplayText = shown;
    LayoutDirty = true;
}

void TText::SetFont(const TTextFont& font) {
    if (font == Font) return;
    Font = font;
    LayoutDirty = true;
}

// The height is at least 1. The frame scales uniformly about the anchor by the new height over its
// current geometric height: a frame 20 high set to 30 scales the corners by 1.5. A factor that
// rounds to 1 leaves the frame as it is.
void TText::SetHeight(int height) {
    height = std::max(1, height);
    const double factor = height / GeometricHeight();
    if (!RoundsToOne(factor)) {
        const TRPoint anchor = Anchor();
        TransformCorners(TextCorners,
                         [&](TRPoint p) { return ScalePoint(p, anchor, factor, factor); });
    }
    if (height != TextHeight) LayoutDirty = true;
    TextHeight = height;
}

// A new measurement is built only when the cache generation, the measured text or the font key
// changed; otherwise the existing one is reused. A new object replaces the old one instead of
// changing it, so clones sharing the old one keep it. Run holds pointers to cache glyphs, and a
// generation change rebuilds it.
void TText::Layout() {
    const QString text = MeasuredText(DisplayText);
    const TGlyphFontKey key = Font.Key();
    TGlyphCache& cache = TGlyphCache::Instance();
    if (!layout_ || layout_->Generation != cache.Generation() || text != layout_->Text ||
        !(key == layout_->Font)) {
        // Every character at the pen position the advances before it give.
        auto measured = std::make_shared<TMeasured>();
        measured->Metrics = cache.Metrics(key);
        const QList<uint> characters = text.toUcs4();
        measured->Run.reserve(size_t(characters.size()));
        double pen = 0;
        for (char32_t ch : characters) {
            const TGlyph& glyph = cache.Glyph(key, ch);
            measured->Run.push_back({&glyph, pen});
            pen += glyph.Advance;
        }
        // PenEnd keeps the sum of advances alone; underline and strike-out span this length.
        measured->PenEnd = pen;
        // The advances plus the outer overhangs of the first and the last character.
        if (!measured->Run.empty())
            pen += std::abs(measured->Run.front().Glyph->OverhangLeft) +
                   std::abs(measured->Run.back().Glyph->OverhangRight);
        measured->MeasureWidth = pen;
        measured->Text = text;
        measured->Font = key;
        measured->Generation = cache.Generation();
        layout_ = std::move(measured);
    }
    // The measurement is in units of the measuring height, and k converts them. At TextHeight
    // twice kMeasureHeight the width doubles and layoutHeight_ equals TextHeight. Both stay at
    // least 1.
    const double k = TextHeight / kMeasureHeight;
    layoutWidth_ = std::max(1.0, layout_->MeasureWidth * k);
    layoutHeight_ = std::max(1.0, kMeasureHeight * k);
    LayoutDirty = false;
    layoutPending_ = false;
}

void TText::DeferLayout() {
    layoutPending_ = true;
}

bool TText::LaidOutForCache() const {
    return layout_ && layout_->Generation == TGlyphCache::Instance().Generation();
}

void TText::LayOutDeferred() const {
    // Laying out is measuring: a text that still needs its refit keeps needing it.
    TText* self = const_cast<TText*>(this);
    // Layout clears LayoutDirty, so the value is saved and put back; a pending refit is not lost.
    const bool dirty = LayoutDirty;
    self->Layout();
    self->LayoutDirty = dirty;
}

void TText::Refit(const TTextVariableResolver& resolve) {
    // Identifier labels may show more than their text (the page number in front): a resolver
    // decides each time.
    if (!LayoutDirty && !GeometryDirty && !HasVariables() && !(IsIdentifierText && resolve))
        return;
    // The frame wins: a scaled frame scales the text.
    const int height = RoundedHeight(GeometricHeight());
    if (height != TextHeight) TextHeight = height;
    ResolveDisplayText(resolve);
    Layout();
    FitWidth();
    GeometryDirty = false;
}

// The frame's width follows the layout about the anchor of the alignment.
void TText::FitWidth() {
    const TFrameAxes axes = TFrameAxes::Of(TextCorners);
    const double width = layoutWidth_;
    // Skipped when the frame width is already within 0.1 % of the layout width; a zero width is
    // always fitted. Corners 0 to 3 run top-left, top-right, bottom-right, bottom-left along the
    // frame's axis u. Centred: a frame 100 wide with a layout 120 wide moves both edges out by 10.
    // Right alignment keeps the right edge, and any other alignment keeps the left edge.
    if (axes.Width > 0 && RoundsToOne(width / axes.Width)) return;
    const QPointF u = axes.Along;
    QPointF c0 = ToF(TextCorners[0]), c1 = ToF(TextCorners[1]);
    QPointF c2 = ToF(TextCorners[2]), c3 = ToF(TextCorners[3]);
    switch (Alignment) {
    case alignCentre: {
        const QPointF half = u * ((width - axes.Width) / 2);
        c0 -= half;
        c3 -= half;
        c1 += half;
        c2 += half;
        break;
    }
    case alignRight:
        c0 = c1 - u * width;
        c3 = c2 - u * width;
        break;
    default:
        c1 = c0 + u * width;
        c2 = c3 + u * width;
        break;
    }
    TextCorners = {ToR(c0), ToR(c1), ToR(c2), ToR(c3)};
}

// Builds an axis-aligned frame of the layout's size with its top edge at anchor.Y and the anchor
// at the left, centre or right of that edge. Right-aligned with anchor x 50 and width 20 gives
// left 30.
void TText::PlaceAt(TRPoint anchor) {
    const double w = LayoutWidth(), h = LayoutHeight();
    double left = anchor.X;
    if (Alignment == alignCentre) left -= w / 2;
    if (Alignment == alignRight) left -= w;
    const float l = float(left), r = float(left + w);
    const float t = anchor.Y, b = float(anchor.Y + h);
    TextCorners = {TRPoint{l, t}, TRPoint{r, t}, TRPoint{r, b}, TRPoint{l, b}};
}

// The target keeps its own text: only the look and the place are taken over.
void TText::CopyFormat(const TText& other) {
    Font = other.Font;
    TextHeight = other.TextHeight;
    TextCorners = other.TextCorners;
    Alignment = other.Alignment;
    TextFill = other.TextFill;
    TextFillColor = other.TextFillColor;
    // Relaying out and refitting at once makes the copied frame match this text's own width under
    // the copied font and height.
    Layout();
    FitWidth();
    GeometryDirty = false;
}

void TText::ApplyPreset(const TTextPreset& preset) {
    const int height = TextHeight;
    ApplyPresetLook(preset);
    TextHeight = height; // SetHeight scales the frame from the height it had
    SetHeight(preset.Height);
}

void TText::ApplyPresetLook(const TTextPreset& preset) {
    TTextFont font = Font;
    font.Name = preset.Name;
    font.Bold = preset.Bold;
    font.Italic = preset.Italic;
    font.Color = preset.Color;
    SetFont(font);
    // Alignment is clamped to 0 to 2.
    Alignment = std::clamp(preset.Ausrichtung, 0, 2);
    TextFill = preset.TextFill;
    TextFillColor = preset.TextFillColor;
    // TextHeight changes without touching the frame; only ApplyPreset's SetHeight call scales the
    // frame.
    const int height = std::max(1, preset.Height);
    if (height != TextHeight) LayoutDirty = true;
    TextHeight = height;
}

// The point that stays fixed when the width or height changes: the top-left corner, the middle of
// the top edge, or the top-right corner.
TRPoint TText::Anchor() const {
    switch (Alignment) {
    case alignCentre:
        return MidPoint(TextCorners[0], TextCorners[1]);
    case alignRight:
        return TextCorners[1];
    default:
        return TextCorners[0];
    }
}

bool TText::HasVariables() const {
    // Needs a '<' and a '>' anywhere in the source text, in any order, so "a>b<" also counts.
    return SourceText.contains(QLatin1Char('<')) && SourceText.contains(QLatin1Char('>'));
}

bool TText::IsUnderlined() const {
    const QString start = DisplayText.left(4).toLower();
    return start == QLatin1String("www.") || start == QLatin1String("http") ||
           !ExternalLink.isEmpty() || Font.Underline;
}

std::array<TRPoint, 6> TText::LinkFramePoints() const {
    // Six points in the frame's axes with h the frame height, in order: left-top, right-top,
    // right-middle, right-bottom, left-bottom, left-middle. The right side sits h/4 past the text;
    // a link source adds a tip h/2 further out at mid height. LinkTargetReleased moves the left
    // side out to -h and pulls its middle in by h/2, forming a notch. With h 10 and width 100:
    // right 102.5, tip 107.5, left -2.5 or -10.
    const TFrameAxes a = TFrameAxes::Of(TextCorners);
    const double h = a.Height;
    const bool source = !LinkTargetId.isNull();
    const double right = a.Width + h / 4;
    const double left = LinkTargetReleased ? -h / 4 - 3 * h / 4 : -h / 4;
    return {a.At(left, 0),  a.At(right, 0), a.At(source ? right + h / 2 : right, h / 2),
            a.At(right, h), a.At(left, h),  a.At(LinkTargetReleased ? left + h / 2 : left, h / 2)};
}

// ---- Drawing ----

void TText::FitForDrawing(const TViewContext& ctx) const {
    // Drawing refits a dirty text (the frame may change); elements are never created const.
    TText* self = const_cast<TText*>(this);
    // Refit may change the frame. Layout then runs if it was deferred or the cache generation
    // changed, so DrawGlyphs finds layout_ set and current.
    self->Refit(ctx.ResolveTextVariables);
    if (layoutPending_ || !LaidOutForCache()) self->Layout();
}

QColor TText::GlyphColour(const TViewContext& ctx) const {
    // Selected texts draw in the first selection colour instead of the font colour.
    return ToQColor(Selected ? ctx.SelectionColours.Colour1 : Font.Color);
}

bool TText::ShowsEmptyOutline() const {
    // Identifier, value and frame-line texts and contact elements show no dotted outline when
    // empty.
    return !IsIdentifierText && !IsValueText && !IsFrameLine && Kind != kindKontakt;
}

void TText::Draw(TDrawContext& ctx) const {
    if (!Visible || !ctx.Painter) return;
    FitForDrawing(ctx);
    DrawLaidOut(ctx);
}

void TText::DrawLaidOut(TDrawContext& ctx) const {
    DrawBackground(ctx);
    // A text of only whitespace counts as empty.
    if (DisplayText.trimmed().isEmpty()) {
        // Only the screen shows where an empty text lies.
        if (ShowsEmptyOutline() && !ctx.Switches.Printing)
            DrawCornerOutline(ctx, GlyphColour(ctx), Qt::DotLine);
        return;
    }
    DrawGlyphs(ctx);
}

void TText::DrawBackground(TDrawContext& ctx) const {
    // With no link and no fill nothing is drawn. A linked text draws the link frame with a pen at
    // least one pixel wide and miter joins that keep the tip pointed. Otherwise it draws the plain
    // corners without a pen. Either shape is filled only when TextFill is set.
    if (!IsLinked() && !TextFill) return;
    QPainter& p = *ctx.Painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, ctx.Mode == TRenderMode::Antialiased);
    QPolygonF polygon;
    if (IsLinked()) {
        for (const TRPoint& point : LinkFramePoints())
            polygon << ctx.View.ToPixelF(point);
        QPen pen(ToQColor(Font.Color), std::max(1.0, ctx.View.LengthToPixels(1)));
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    } else {
        for (const TRPoint& point : TextCorners)
            polygon << ctx.View.ToPixelF(point);
        p.setPen(Qt::NoPen);
    }
    p.setBrush(TextFill ? QBrush(ToQColor(TextFillColor)) : QBrush(Qt::NoBrush));
    p.drawPolygon(polygon);
    p.restore();
}

void TText::DrawGlyphs(TDrawContext& ctx) const {
    // Maps the measuring box, MeasureWidth by kMeasureHeight, onto the frame in pixels, so
    // everything below draws in measuring units.
    const QTransform map =
        BoxToPixels(ctx.View, TextCorners, layout_->MeasureWidth, kMeasureHeight, ReverseDirection);
    // A collapsed frame shows nothing, nor do corners a damaged file made infinite.
    if (!map.isInvertible() || !std::isfinite(map.determinant()) || !std::isfinite(map.dx()) ||
        !std::isfinite(map.dy()))
        return;
    QPainter& p = *ctx.Painter;
    const QColor colour = GlyphColour(ctx);

    // Antialiased mode always smooths. Aliased mode smooths only with text antialiasing on, on
    // screen outside preview, and when the text spans at most kMaxSmoothExtent pixels on each
    // axis.
    bool smooth = ctx.Mode == TRenderMode::Antialiased;
    if (!smooth) {
        const QRectF extent =
            map.mapRect(QRectF(0, 0, layout_->MeasureWidth, kMeasureHeight));
        smooth = ctx.TextAntiAliasing && !ctx.Switches.Printing && !ctx.Switches.PreviewMode &&
                 extent.width() <= kMaxSmoothExtent && extent.height() <= kMaxSmoothExtent;
    }
    // Screen and pictures: the cached glyph pictures; printers, exports and huge glyphs: the
    // outlines themselves.
    const bool cached = !ctx.Switches.Printing &&
                        DrawGlyphRunCached(p, layout_->Run, layout_->Metrics.Ascent, map, colour,
                                           smooth);

    const bool underlined = IsUnderlined();
    // A text fully drawn from the cache needs no transform change unless an underline or
    // strike-out follows.
    if (cached && !underlined && !Font.StrikeOut) return;
    TPainterStateGuard guard(p);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    // From here on the painter draws in measuring units; the guard restores the transform and
    // hints when the function returns.
    p.setWorldTransform(map * guard.Saved());
    // PDF files get the characters in their font at the laid-out places: searchable and
    // copyable, and far smaller than every outline.
    const bool asText = !cached && ctx.Switches.Printing && PaintsPdf(p) &&
                        DrawGlyphsAsText(p, map * guard.Saved(), Font.Key(), layout_->Text,
                                         layout_->Run, layout_->Metrics.Ascent, colour);
    // Outlines are the fallback whenever neither the cache nor PDF text drew the glyphs.
    if (!cached && !asText) p.fillPath(GlyphPath(), colour);
    // The lines span PenEnd and are LineThickness high. With the baseline at Ascent from the top,
    // the underline sits UnderlinePosition down from it and strike-out StrikeOutPosition up from
    // it.
    if (underlined)
        p.fillRect(QRectF(0, layout_->Metrics.Ascent + layout_->Metrics.UnderlinePosition,
                          layout_->PenEnd, layout_->Metrics.LineThickness),
                   colour);
    if (Font.StrikeOut)
        p.fillRect(QRectF(0, layout_->Metrics.Ascent - layout_->Metrics.StrikeOutPosition,
                          layout_->PenEnd, layout_->Metrics.LineThickness),
                   colour);
}

void TText::DrawCornerOutline(TDrawContext& ctx, QColor colour, Qt::PenStyle style) const {
    QPainter& p = *ctx.Painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // A cosmetic pen stays one pixel wide at any zoom.
    QPen pen(colour, 1, style);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPolygonF polygon;
    for (const TRPoint& point : TextCorners)
        polygon << ctx.View.ToPixelF(point);
    p.drawPolygon(polygon);
    p.restore();
}

void TText::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    // The frame's corners in pixels become one closed subpath.
    path.addPolygon(CornerPixels(ctx.View, TextCorners));
    path.closeSubpath();
}

// ---- Geometry ----

void TText::TransformGeometry(const std::function<TRPoint(TRPoint)>& f) {
    // GeometryDirty makes the next Refit take the text height from the changed frame and fit the
    // width again.
    TransformCorners(TextCorners, f);
    GeometryDirty = true;
}

void TText::Move(TRPoint offset) {
    TransformGeometry([&](TRPoint p) { return TRPoint{p.X + offset.X, p.Y + offset.Y}; });
}

void TText::Scale(TRPoint ref, double fx, double fy) {
    TransformGeometry([&](TRPoint p) { return ScalePoint(p, ref, fx, fy); });
}

void TText::Shear(TRPoint ref, double sx, double sy) {
    TransformGeometry([&](TRPoint p) { return ShearPoint(p, ref, sx, sy); });
}

void TText::Rotate(TRPoint centre, double radians) {
    // RotatePoint takes degrees, so the radians are converted; pi/2 gives 90.
    const double degrees = radians * 180.0 / std::numbers::pi;
    TransformGeometry([&](TRPoint p) { return RotatePoint(p, centre, degrees); });
}

void TText::MirrorH(TRPoint axis) {
    TransformGeometry([&](TRPoint p) { return MirrorPointH(p, axis); });
}

void TText::MirrorV(TRPoint axis) {
    TransformGeometry([&](TRPoint p) { return MirrorPointV(p, axis); });
}

TRRect TText::GetBounds(const TViewContext&) const {
    return CornerBounds(TextCorners);
}

// The link frame reaches beyond the corners: the repainted area covers it too.
QRect TText::GetScreenRect(const TViewContext& ctx) const {
    QRect rect = TElement::GetScreenRect(ctx);
    if (IsLinked()) {
        const auto points = LinkFramePoints();
        const TRRect frame = BoundsOfPoints(std::vector<TRPoint>(points.begin(), points.end()));
        // The link frame's pixel rectangle grows by 2 pixels on every side before it is joined to
        // the element's own rectangle.
        rect = rect.united(ctx.View.ToPixelRect(frame).adjusted(-2, -2, 2, 2));
    }
    return rect;
}

bool TText::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    return CornersHitPoint(ctx.View, TextCorners, pixel);
}

bool TText::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    return CornersHitRect(ctx.View, TextCorners, pixels, enclosedOnly);
}

bool TText::SnapToElement(const TViewContext& ctx, TRPoint& point) const {
    // Snapping to a text's corners works only with the OnlyTextsMoving switch, and a selected text
    // offers no snap target.
    if (!ctx.Switches.OnlyTextsMoving || Selected) return false;
    return SnapToCorners(ctx, TextCorners, point);
}

void TText::CollectSnapPoints(std::vector<TRPoint>& points) const {
    points.insert(points.end(), TextCorners.begin(), TextCorners.end());
}

// ---- Colours, presets, copies ----

void TText::SetColor(TColor colour) {
    TElement::SetColor(colour);
    // The font colour follows, since glyphs draw in Font.Color.
    Font.Color = colour;
}

const TTextPreset& TText::Preset() const {
    const TPresets& presets = CurrentPresets();
    // The identifier flag is checked before the value flag, so a text with both uses the
    // identifier preset.
    if (IsIdentifierText) return presets.TextBez;
    if (IsValueText) return presets.TextWert;
    return presets.Text;
}

const TTextPreset& TText::BuiltInPreset() const {
    // A default-constructed TPresets, built once on the first call and unaffected by later changes
    // to the current presets.
    static const TPresets builtIn;
    if (IsIdentifierText) return builtIn.TextBez;
    if (IsValueText) return builtIn.TextWert;
    return builtIn.Text;
}

void TText::ApplyDefaults() {
    ApplyPreset(Preset());
}

void TText::ResetDefaults() {
    // Field defaults are reset first, then the built-in preset is applied over them.
    ResetFieldDefaults();
    ApplyPreset(BuiltInPreset());
}

std::unique_ptr<TElement> TText::Clone() const {
    // The copy shares layout_ with the original until either one relays out.
    return std::make_unique<TText>(*this);
}

} // namespace velto
