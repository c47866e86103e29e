#pragma once
// TPolygon (kind 5): the closed polygon, outlined with the closed line style and filled or
// hatched like every closed figure.
#include "model/point_figure.h"

namespace velto {

class TPolygon : public TPointFigure {
public:
    // Base defaults, then the user's presets for closed figures.
    TPolygon();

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
};

} // namespace velto
