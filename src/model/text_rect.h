#pragma once
// TTextRect (kind 10): a multi-line text frame. Its lines are laid out as frame-line texts
// (TText) placed along the frame's rotation and skew, optionally word-wrapped to the frame's
// width; every geometry change rebuilds them.
#include "model/text.h"

#include <QStringList>
#include <vector>

namespace velto {

// Stored alignment values of text frames (they differ from those of texts).
enum TTextRectAlignment : uint8_t { rectAlignLeft = 0, rectAlignRight = 1, rectAlignCentre = 2 };

class TTextRect : public TElement {
public:
    TTextCorners TextCorners{}; // the frame
    QStringList Lines;          // the text as lines
    TTextFont Font;
    int32_t TextHeight = 40;
    uint8_t Alignment = rectAlignLeft;
    bool TextFill = false;
    TColor TextFillColor = kWhite;
    bool WordWrap = true;
    bool VCentre = false;

    // A new frame with the text-frame presets, one line "Text" ("Texte" in French), sized to
    // that line with C0 at (0, 0).
    explicit TTextRect(int language = 0);

    // The laid-out lines (rebuilt by RebuildLines).
    const std::vector<TText>& LineTexts() const { return lineTexts_; }
    // Splits the lines into visual lines (word wrap), places one frame-line text per visual
    // line and marks the frame clean.
    void RebuildLines();
    void SetLines(const QStringList& lines);
    void SetFont(const TTextFont& font);
    void SetHeight(int height);
    // The visual lines the frame shows: Lines, word-wrapped when WordWrap is set.
    QStringList VisualLines() const;
    // Bottom of the last line along the frame's side, from the top edge (drawing units).
    double TextBlockHeight() const;

    // Element operations.
    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    void Move(TRPoint offset) override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    void AddNodeHandles(TNodeList& nodes) override {}
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    TRPoint GetOrigin() const override { return TextCorners[0]; }
    void SetSelected(bool on) override;
    void SetColor(TColor colour) override;
    void ApplyDefaults() override;
    void ResetDefaults() override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void ExportSVG(TSvgWriter& svg) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    std::unique_ptr<TElement> Clone() const override;

    // Words of a line: split after runs of characters below code 33, which stay with the word
    // before them.
    static QStringList SplitWords(const QString& line);

private:
    void ApplyPreset(const TTextPreset& preset);
    void TransformFrame(const std::function<TRPoint(TRPoint)>& f);
    TText MakeLine(const QString& text) const;

    std::vector<TText> lineTexts_;
    bool linesDirty_ = true;
};

} // namespace velto
