#pragma once
// TText (kind 3): a single-line text in a four-corner frame. The frame is the master of the
// geometry: a text that was scaled, sheared or turned takes its font height from the frame the
// next time it is refitted, and its frame width follows the laid-out text about the anchor of
// its alignment. Glyphs are the font's outlines, flattened and filled (see glyph_cache.h).
#include "model/element.h"
#include "model/glyph_cache.h"
#include "model/glyph_raster.h"
#include "model/text_corners.h"
#include "model/view_context.h"

#include <QPainterPath>
#include <QString>
#include <QUuid>
#include <array>
#include <memory>

namespace velto {

struct TTextPreset;

// Which point of the top edge stays put when the text changes.
enum TTextAlignment : int32_t { alignLeft = 0, alignCentre = 1, alignRight = 2 };

// Font of a text or text frame; its height lives beside it (TextHeight).
struct TTextFont {
    QString Name = QStringLiteral("Arial");
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = 0;

    // Style byte of the element records: bit 0 bold, 1 italic, 2 underline, 3 strike-out.
    uint8_t StyleBits() const;
    void SetStyleBits(uint8_t bits);
    TGlyphFontKey Key() const { return {Name, Bold, Italic}; }
    friend bool operator==(const TTextFont&, const TTextFont&) = default;
};

// Caption of a new text in a language (0 German, 1 English, 2 French).
QString NewTextCaption(int language);

// A new random identity for a text (a version-4 UUID). Drawn from the program's seeded
// generator, not from the system's entropy source: texts are made by the hundred thousand when
// a drawing is read, and an identity only has to differ from the others.
QUuid NewLinkId();

// Layout width of a text in drawing units, as TText::Layout measures it: the advances plus the
// absolute overhangs of the first and last character at the measuring height, scaled to the
// height, at least 1. An empty text is measured as a space.
double MeasureTextWidth(const TTextFont& font, int height, const QString& text);

// The tag of the constructors the file reader uses: the element takes its presets as a new one
// does, but nothing is measured; its record brings the frame (see TText::DeferLayout).
struct TForReading {};

class TText : public TElement {
public:
    QString SourceText;         // as typed; may hold variables in angle brackets
    TTextCorners TextCorners{}; // C0 top-left (anchor side), C1, C2, C3
    QString DisplayText;        // as shown, variables expanded
    TTextFont Font;
    int32_t TextHeight = 40; // font height in drawing units
    int32_t Alignment = alignLeft;
    bool IsIdentifierText = false;
    bool IsValueText = false;
    bool IsFrameLine = false;   // a laid-out line of a text frame
    bool LayoutDirty = true;    // displayed text or font changed: measure again
    bool GeometryDirty = false; // frame transformed: take the height from it again
    bool LinkTargetReleased = false;
    TElement* OwningComponent = nullptr; // not owned
    QString ExternalLink;
    QUuid LinkId = NewLinkId();
    QUuid LinkTargetId;          // null = not a link
    // Files below version 80 name a link target by its text; kept until the link upgrade
    // after reading has turned it into LinkTargetId.
    QString OldLinkName;
    bool TextFill = false;
    TColor TextFillColor = kWhite;
    bool ReverseDirection = false;

    // A new text with the text presets and the caption of the language, C0 at (0, 0).
    explicit TText(int language = 0);
    // An empty text with the text presets, laid out when first needed.
    explicit TText(TForReading);

    // Size of the laid-out text block in drawing units, each at least 1.
    double LayoutWidth() const {
        EnsureLaidOut();
        return layoutWidth_;
    }
    double LayoutHeight() const {
        EnsureLaidOut();
        return layoutHeight_;
    }

    // Stores the text, expands its variables into DisplayText and marks the layout dirty when
    // the displayed text changed.
    void SetText(const QString& text, const TTextVariableResolver& resolve = {});
    // DisplayText from SourceText again.
    void ResolveDisplayText(const TTextVariableResolver& resolve);
    // The font (name and styles); a change marks the layout dirty.
    void SetFont(const TTextFont& font);
    // Scales the corners about the anchor to the new height, then sets TextHeight; the scaling
    // is skipped when the factor rounds to 1.000.
    void SetHeight(int height);
    // Measures DisplayText (a space when empty) at the measuring height and builds the glyph
    // outlines; sets the layout size.
    void Layout();
    // A text read from a file keeps its frame and is laid out only when its layout is first
    // needed (drawn, measured): reading a large drawing measures none of its texts.
    void DeferLayout();
    bool LayoutDeferred() const { return layoutPending_; }
    // Before drawing and storing: when the text has variables or is dirty, the height comes
    // from the frame, the text is expanded and laid out again, and the frame width follows
    // the layout about the anchor (unless the width factor rounds to 1.000).
    void Refit(const TTextVariableResolver& resolve = {});
    // Axis-parallel corners from the anchor point and the layout size, by Alignment.
    void PlaceAt(TRPoint anchor);
    // Font, height, corners, DisplayText, alignment and fill of another text; laid out again.
    void CopyFormat(const TText& other);
    // Font, height, alignment and fill of a preset section.
    void ApplyPreset(const TTextPreset& preset);
    // The same without touching the frame: TextHeight takes the preset's height.
    void ApplyPresetLook(const TTextPreset& preset);
    // ApplyPresetLook with the preset section of this kind of text (label, contact, text).
    void ApplyDefaultLook() { ApplyPresetLook(Preset()); }

    double GeometricHeight() const { return velto::GeometricHeight(TextCorners); }
    // The anchor: C0, the middle of the top edge, or C1 by Alignment.
    TRPoint Anchor() const;
    // SourceText holds "<" and ">": it has variables to expand.
    bool HasVariables() const;
    // The record keeps DisplayText too: for texts with variables and identifier texts.
    bool StoresDisplayText() const { return HasVariables() || IsIdentifierText; }
    // Web addresses, texts with an external link and underlined fonts.
    bool IsUnderlined() const;
    bool IsLinked() const { return !LinkTargetId.isNull() || LinkTargetReleased; }
    // Outline of the link frame: top-left, top-right, right point, bottom-right, bottom-left,
    // left notch (the two middle points lie on the edges when there is no point or notch).
    std::array<TRPoint, 6> LinkFramePoints() const;
    // The glyph outlines at the measuring height, in the box (0, 0)-(MeasureWidth, 100) that
    // the frame's corners stand for.
    QPainterPath GlyphPath() const {
        EnsureLaidOut();
        return GlyphRunPath(layout_->Run, layout_->Metrics.Ascent);
    }
    double MeasureWidth() const {
        EnsureLaidOut();
        return layout_->MeasureWidth;
    }

    // Element operations.
    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    void Move(TRPoint offset) override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    QRect GetScreenRect(const TViewContext& ctx) const override;
    void AddNodeHandles(TNodeList& nodes) override {}
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    TRPoint GetOrigin() const override { return TextCorners[0]; }
    TRPoint GetCentre() const override { return Anchor(); }
    void SetColor(TColor colour) override;
    void ApplyDefaults() override;
    void ResetDefaults() override;
    bool SnapToElement(const TViewContext& ctx, TRPoint& point) const override;
    void CollectSnapPoints(std::vector<TRPoint>& points) const override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void ExportSVG(TSvgWriter& svg) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    std::unique_ptr<TElement> Clone() const override;

protected:
    // The fingerprint record of a text whose shown text follows its variables: its anchor,
    // direction and height instead of its corners, and no shown text.
    void StoreFingerprint(TByteWriter& out, const TWriteContext& ctx) const;
    // The preset section new texts of this kind take.
    virtual const TTextPreset& Preset() const;
    virtual const TTextPreset& BuiltInPreset() const;
    // The dotted outline of an empty text on screen is left out for labels, frame lines and
    // contacts.
    virtual bool ShowsEmptyOutline() const;
    // Draws the text as laid out: background or link frame, glyphs, underline, empty outline.
    void DrawLaidOut(TDrawContext& ctx) const;
    // The frame polygon in pixels, drawn 1 pixel wide in the given colour and pen style.
    void DrawCornerOutline(TDrawContext& ctx, QColor colour, Qt::PenStyle style) const;
    QColor GlyphColour(const TViewContext& ctx) const;
    // Refits before drawing; the frame may change (see Refit).
    void FitForDrawing(const TViewContext& ctx) const;

private:
    // Lays a deferred text out (its LayoutDirty stays as it is).
    void EnsureLaidOut() const {
        if (layoutPending_) LayOutDeferred();
    }
    void LayOutDeferred() const;
    void TransformGeometry(const std::function<TRPoint(TRPoint)>& f);
    void FitWidth();
    void DrawBackground(TDrawContext& ctx) const;
    void DrawGlyphs(TDrawContext& ctx) const;

    double layoutWidth_ = 1;
    double layoutHeight_ = 1;
    // The measured text: glyphs of this text and font in units of the measuring height. It is
    // made when the text is first laid out and never changed afterwards (a new one replaces
    // it), so copies of the text share it; texts that were never laid out carry none.
    struct TMeasured {
        TGlyphRun Run;
        TGlyphFontMetrics Metrics;
        double MeasureWidth = 0;
        double PenEnd = 0; // end of the last advance (the underline's length)
        QString Text;
        TGlyphFontKey Font;
        unsigned Generation = ~0u; // the glyph cache generation the run points into
    };
    std::shared_ptr<const TMeasured> layout_;
    bool layoutPending_ = false; // DeferLayout: not laid out since it was read
    bool LaidOutForCache() const; // layout_ belongs to the glyph cache's generation
};

} // namespace velto
