/*
 * A multi-line text frame: Lines are cut into visual lines, one frame-line TText is built per
 * visual line and placed along the frame's axes. Setters and every transform except Move rebuild
 * at once, whereas ApplyPreset only marks the lines dirty and Draw rebuilds them when it finds
 * them dirty. Selection and colour are copied into the line texts so that the lines, which draw
 * themselves, match the frame.
 */
#include "model/text_rect.h"

#include "base/presets.h"
#include "base/colour.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

namespace {

// Space and all control characters count as separators.
bool IsSeparator(QChar c) {
    return c.unicode() < 33;
}

// Frame-line texts keep the anchor of the frame's alignment, so a line whose variables change
// its width stays aligned.
int32_t LineAlignment(uint8_t frameAlignment) {
    // The two enums swap the values of right and centre: a frame value of 1 (right) becomes a text
    // value of 2.
    switch (frameAlignment) {
    case rectAlignRight:
        return alignRight;
    case rectAlignCentre:
        return alignCentre;
    default:
        return alignLeft;
    }
}

} // namespace

TTextRect::TTextRect(int language) {
    Init();
    Kind = kindTextRect;
    ApplyPreset(CurrentPresets().TextRect);
    Lines = {language == 2 ? QStringLiteral("Texte") : QStringLiteral("Text")};
    // The new frame is exactly one line high and as wide as the caption measures.
    const float w = float(MeasureTextWidth(Font, TextHeight, Lines.first()));
    const float h = float(TextHeight);
    TextCorners = {TRPoint{0, 0}, TRPoint{w, 0}, TRPoint{w, h}, TRPoint{0, h}};
    RebuildLines();
}

void TTextRect::ApplyPreset(const TTextPreset& preset) {
    Font.Name = preset.Name;
    Font.Bold = preset.Bold;
    Font.Italic = preset.Italic;
    Font.Color = preset.Color;
    TextHeight = std::max(1, preset.Height);
    // The preset section keeps the frame's own stored alignment value.
    Alignment = uint8_t(std::clamp(preset.Ausrichtung, 0, 2));
    TextFill = preset.TextFill;
    TextFillColor = preset.TextFillColor;
    linesDirty_ = true;
}

void TTextRect::ApplyDefaults() {
    ApplyPreset(CurrentPresets().TextRect);
    RebuildLines();
}

void TTextRect::ResetDefaults() {
    // Default-constructed presets, made once, stand for the built-in settings.
    static const TPresets builtIn;
    ResetFieldDefaults();
    ApplyPreset(builtIn.TextRect);
    RebuildLines();
}

void TTextRect::SetLines(const QStringList& lines) {
    Lines = lines;
    RebuildLines();
}

void TTextRect::SetFont(const TTextFont& font) {
    Font = font;
    RebuildLines();
}

void TTextRect::SetHeight(int height) {
    TextHeight = std::max(1, height);
    RebuildLines();
}

// ---- Layout ----

QStringList TTextRect::SplitWords(const QString& line) {
    QStringList words;
    QString word;
    for (int i = 0; i < line.size(); ++i) {
        // Separators stay on the word before them: "ab  cd" splits into "ab  " and "cd", " a" into
        // " " and "a", and an empty line into no words.
        word += line[i];
        const bool endOfRun =
            IsSeparator(line[i]) && (i + 1 == line.size() || !IsSeparator(line[i + 1]));
        if (endOfRun) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty()) words << word;
    return words;
}

QStringList TTextRect::VisualLines() const {
    if (!WordWrap) return Lines;
    const double frameWidth = Distance(TextCorners[0], TextCorners[1]);
    QStringList visual;
    for (const QString& entry : Lines) {
        QString line;
        for (const QString& word : SplitWords(entry)) {
            const QString candidate = line + word;
            // Greedy wrap against the top-edge length; the first word of a line is always taken
            // even when it alone is wider, so no visual line is ever empty unless its entry was.
            if (line.isEmpty() || MeasureTextWidth(Font, TextHeight, candidate) <= frameWidth) {
                line = candidate;
            } else {
                visual << line;
                line = word;
            }
        }
        // Also pushes an empty line for an empty entry, so blank lines survive wrapping.
        visual << line;
    }
    return visual;
}

TText TTextRect::MakeLine(const QString& text) const {
    TText line;
    // Frame lines carry a null LinkId instead of the identity the TText constructor drew.
    line.LinkId = QUuid();
    line.IsFrameLine = true;
    line.Font = Font;
    line.TextHeight = TextHeight;
    line.Alignment = LineAlignment(Alignment);
    // The frame fills its whole polygon itself in Draw, so the lines draw no fill of their own.
    line.TextFill = false;
    line.Selected = Selected;
    line.FormSheet = FormSheet;
    line.SourceText = text;
    line.DisplayText = text;
    line.Layout();
    return line;
}

void TTextRect::RebuildLines() {
    const TFrameAxes axes = TFrameAxes::Of(TextCorners);
    const QStringList visual = VisualLines();
    const double h = TextHeight;
    // With a frame height of 200 and three lines of 40 the block starts at (200 - 120) / 2 = 40;
    // overflowing lines give a negative start above the top edge.
    const double top = VCentre ? (axes.Height - visual.size() * h) / 2 : 0;
    lineTexts_.clear();
    lineTexts_.reserve(visual.size());
    for (int i = 0; i < visual.size(); ++i) {
        TText line = MakeLine(visual[i]);
        const double w = line.LayoutWidth();
        double x = 0;
        // A line wider than the frame gets a negative x and sticks out on the left (right-aligned)
        // or on both sides (centred).
        if (Alignment == rectAlignRight) x = axes.Width - w;
        if (Alignment == rectAlignCentre) x = (axes.Width - w) / 2;
        const double y = top + i * h;
        // Placing through the axes makes each line follow the frame's rotation and skew, one
        // TextHeight down the side per line.
        line.TextCorners = {axes.At(x, y), axes.At(x + w, y), axes.At(x + w, y + h),
                            axes.At(x, y + h)};
        lineTexts_.push_back(std::move(line));
    }
    linesDirty_ = false;
}

double TTextRect::TextBlockHeight() const {
    // Wraps the lines again, measuring them, rather than reading lineTexts_.
    const double block = VisualLines().size() * double(TextHeight);
    const double top = VCentre ? (TFrameAxes::Of(TextCorners).Height - block) / 2 : 0;
    return top + block;
}

// ---- Drawing ----

void TTextRect::Draw(TDrawContext& ctx) const {
    if (!Visible || !ctx.Painter) return;
    // Drawing lays out a dirty frame; elements are never created const.
    if (linesDirty_) const_cast<TTextRect*>(this)->RebuildLines();
    if (TextFill) {
        QPainter& p = *ctx.Painter;
        p.save();
        // Smoothing only in antialiased rendering.
        p.setRenderHint(QPainter::Antialiasing, ctx.Mode == TRenderMode::Antialiased);
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(TextFillColor));
        QPolygonF polygon;
        for (const TRPoint& point : TextCorners)
            polygon << ctx.View.ToPixelF(point);
        p.drawPolygon(polygon);
        p.restore();
    }
    for (const TText& line : lineTexts_)
        line.Draw(ctx);
}

void TTextRect::AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const {
    path.addPolygon(CornerPixels(ctx.View, TextCorners));
    path.closeSubpath();
}

// ---- Geometry ----

void TTextRect::TransformFrame(const std::function<TRPoint(TRPoint)>& f) {
    TransformCorners(TextCorners, f);
    // The lines are rebuilt after each transform, so a skewed or narrowed frame wraps again.
    RebuildLines();
}

// Moving keeps every line as it is: the lines move along instead of being laid out again,
// which keeps dragging many frames cheap.
void TTextRect::Move(TRPoint offset) {
    const auto shift = [&](TRPoint p) { return TRPoint{p.X + offset.X, p.Y + offset.Y}; };
    TransformCorners(TextCorners, shift);
    // linesDirty_ is left as it is.
    for (TText& line : lineTexts_) TransformCorners(line.TextCorners, shift);
}

// The font grows and shrinks with the frame when both directions are scaled; stretching one
// direction only gives the lines more or less room.
void TTextRect::Scale(TRPoint ref, double fx, double fy) {
    // Scaling by 1.5 both ways takes 40 to 60; by 2 and 1 it stays 40; abs makes mirroring by -1
    // leave the height alone.
    const double factor = std::min(std::abs(fx), std::abs(fy));
    TextHeight = RoundedHeight(TextHeight * factor);
    TransformFrame([&](TRPoint p) { return ScalePoint(p, ref, fx, fy); });
}

void TTextRect::Shear(TRPoint ref, double sx, double sy) {
    TransformFrame([&](TRPoint p) { return ShearPoint(p, ref, sx, sy); });
}

void TTextRect::Rotate(TRPoint centre, double radians) {
    // RotatePoint takes degrees.
    const double degrees = radians * 180.0 / std::numbers::pi;
    TransformFrame([&](TRPoint p) { return RotatePoint(p, centre, degrees); });
}

void TTextRect::MirrorH(TRPoint axis) {
    TransformFrame([&](TRPoint p) { return MirrorPointH(p, axis); });
}

void TTextRect::MirrorV(TRPoint axis) {
    TransformFrame([&](TRPoint p) { return MirrorPointV(p, axis); });
}

TRRect TTextRect::GetBounds(const TViewContext&) const {
    return CornerBounds(TextCorners);
}

bool TTextRect::HitPoint(const TViewContext& ctx, QPoint pixel) const {
    return CornersHitPoint(ctx.View, TextCorners, pixel);
}

bool TTextRect::HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const {
    return CornersHitRect(ctx.View, TextCorners, pixels, enclosedOnly);
}

// ---- State ----

void TTextRect::SetSelected(bool on) {
    Selected = on;
    // MakeLine copies Selected too, so later rebuilds keep this state.
    for (TText& line : lineTexts_)
        line.Selected = on;
}

void TTextRect::SetColor(TColor colour) {
    TElement::SetColor(colour);
    // Font.Color keeps the colour for lines built later.
    Font.Color = colour;
    for (TText& line : lineTexts_)
        line.Font.Color = colour;
}

std::unique_ptr<TElement> TTextRect::Clone() const {
    // The copy includes lineTexts_, so the clone's lines need no rebuild.
    return std::make_unique<TTextRect>(*this);
}

} // namespace velto
