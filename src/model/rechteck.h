#pragma once
// TRechteck: a quadrilateral given by four corners (a parallelogram after any affine transform)
// with optionally rounded or chamfered corners. The rounding size is kept twice: as
// CornerRadius and as a handle point on the edge C0-C3, which transforms with the corners.
#include "model/element.h"

#include <QPolygonF>
#include <array>

namespace velto {

struct TViewTransform;

// Values of TRechteck::CornerStyle.
enum TCornerStyle : int32_t { cornerRounded = 0, cornerChamfered = 1 };

class TRechteck : public TElement {
public:
    // Below this rounding size the corners are sharp, with square caps and mitred joins.
    static constexpr float kMinimumRounding = 3;

    std::array<TRPoint, 4> Corners{}; // C0..C3 in order around the figure
    TRPoint Centre;                   // derived: mean of the corners
    TRPoint RadiusHandle;             // on edge C0-C3 at CornerRadius/2 from C0
    float CornerRadius = 0;
    int32_t CornerStyle = cornerRounded;

    // A rectangle as the factory makes it: all corners at the origin, R = 0, the closed-figure
    // presets applied.
    TRechteck();
    // The axis-parallel rectangle: C0 top left, C1 top right, C2 bottom right, C3 bottom left.
    explicit TRechteck(const TRRect& rect, float cornerRadius = 0);

    // Sets the corners from an axis-parallel rectangle and places the handle for the radius.
    void SetRect(const TRRect& rect, float cornerRadius);
    // Sets R (clamped to the allowed range) and puts the handle where it belongs.
    void SetCornerRadius(float radius);
    // R snapped to the nearest multiple of an eighth of the shorter edge (handle drags without
    // Ctrl); the handle follows.
    void SnapCornerRadius();

    // The largest allowed R: the shorter of the edges C0-C1 and C0-C3 (0.01 when that is 0).
    float MaximumRadius() const;
    // Sharp corners: R below 3.
    bool SharpCorners() const { return CornerRadius < kMinimumRounding; }
    // The eight cut points: per corner first the one toward the previous corner, then the one
    // toward the next, each R/2 from the corner (or the far end of a shorter edge).
    std::array<TRPoint, 8> CutPoints() const;
    // The outline in device pixels: the corners, or the rounded or chamfered outline.
    QPainterPath OutlinePath(const TViewTransform& view, bool rounded) const;

    // The element table.
    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    void Move(TRPoint offset) override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Recalculate() override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    TRPoint GetOrigin() const override { return Corners[0]; }
    TRPoint GetCentre() const override { return Corners[0]; }
    void ApplyDefaults() override;
    void ResetDefaults() override;
    bool SnapToElement(const TViewContext& ctx, TRPoint& point) const override;
    void CollectSnapPoints(std::vector<TRPoint>& points) const override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void ExportSVG(TSvgWriter& svg) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    // The radius handle is the only node (index 0).
    TRPoint* NodePoint(int index) override;
    std::unique_ptr<TElement> Clone() const override;

private:
    template <typename F> void TransformPoints(F&& transform);
    // R from the handle's position along the edge C0-C3, clamped.
    float RadiusFromHandle() const;
    void PlaceHandle();
    void UpdateCentre();
    // The outline as a pixel polygon for hit tests (the flattened path).
    QPolygonF TestPolygon(const TViewTransform& view) const;
};

} // namespace velto
