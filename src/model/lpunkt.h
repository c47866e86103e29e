#pragma once
// TLoetpunkt: the junction point, a filled dot that marks a connection of lines. With automatic
// size on it takes its size and colour from the widest polyline through it every time it is
// drawn. Its size class and the automatic switch live in LineColor (NoLine is always set, so
// the field has no other use): the class 0..4, plus kAutoSizeMarker while automatic size is on.
#include "model/element.h"

#include <QPolygonF>

namespace velto {

class TLoetpunkt : public TElement {
public:
    // Added to the size class in LineColor while automatic size is on.
    static constexpr int32_t kAutoSizeMarker = 1209250;
    static constexpr int32_t kDefaultDotSize = 12;
    // Size classes "XS", "S", "M", "L", "XL".
    static constexpr int kSmallestClass = 0;
    static constexpr int kLargestClass = 4;

    TRPoint Position;                    // centre of the dot
    int32_t DotSize = kDefaultDotSize;   // diameter in drawing units

    // A new junction point with the junction presets (ApplyDefaults).
    TLoetpunkt();
    explicit TLoetpunkt(TRPoint position);

    // Automatic size is on: NoLine set and LineColor within 6 below the marker or above it.
    bool IsAutoSize() const;
    // 3 while NoLine is clear; else the class kept in LineColor. A class outside 0..4 (only a
    // damaged file gives one) counts as the nearer of 0 and 4.
    int SizeClass() const;
    // Sets NoLine and keeps the class (limited to 0..4) and the automatic switch in LineColor.
    void SetSizeMode(bool automatic, int sizeClass);

    // The size and colour automatic sizing gives on a page: the widest polyline whose outline
    // holds the (rounded) position lends its width and colour; without one, width 1 and black.
    struct TAutoSize {
        int32_t DotSize = kDefaultDotSize;
        TColor FillColor = 0;
    };
    TAutoSize EvaluateAutoSize(const TViewContext& ctx, const TElementList& page) const;
    // Takes the automatic size from the page when automatic size is on. Returns the pixel area
    // to repaint (old and new dot) when the size or colour changed, an empty rectangle if not.
    QRect UpdateAutoSize(const TViewContext& ctx, const TElementList& page);

    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    // With automatic size on and ctx.PageElements set, the size is re-evaluated first (the dot
    // keeps it: bounds, hit tests and files use it) and ctx.Invalidate gets the changed area.
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    void Move(TRPoint offset) override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    TRPoint GetOrigin() const override { return Position; }
    // Only the dot colour: LineColor holds the size class, which a colour would destroy.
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

private:
    // Radius of the hit and bounds area in drawing units.
    double HitRadius() const;
    // The 33-point polygon of the dot's circle in pixels.
    QPolygonF PixelCircle(const TViewContext& ctx) const;
};

} // namespace velto
