#pragma once
// TPolyLine (kind 4): the open polyline, also drawn by the freehand tool, with optional line
// ends at its first and last node.
#include "model/point_figure.h"

namespace velto {

class TPolyLine : public TOpenFigure {
public:
    // Base defaults, then the user's line presets.
    TPolyLine();

    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    void ApplyDefaults() override;
    void ResetDefaults() override;
    bool SnapToElement(const TViewContext& ctx, TRPoint& point) const override;
    void CollectSnapPoints(std::vector<TRPoint>& points) const override;
    int SegmentAt(const TViewContext& ctx, QPoint pixel) const override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void ExportSVG(TSvgWriter& svg) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    std::unique_ptr<TElement> Clone() const override;

    // A polyline started with the freehand tool takes the freehand presets instead.
    void ApplyFreehandDefaults();
};

} // namespace velto
