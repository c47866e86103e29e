#pragma once
// TBezier (kind 12): a cubic Bezier spline P0, C1, C2, P1, C3, C4, P2, ... with optional line
// ends. Only the first 4 + 3*floor((n - 4)/3) nodes make the curve; further nodes are kept but
// not drawn, and fewer than 4 nodes draw nothing.
#include "model/point_figure.h"

#include <QPainterPath>

namespace velto {

class TBezier : public TOpenFigure {
public:
    // Base defaults, then the user's Bezier presets.
    TBezier();

    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override;
    void Draw(TDrawContext& ctx) const override;
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    void ApplyDefaults() override;
    void ResetDefaults() override;
    bool SnapToElement(const TViewContext& ctx, TRPoint& point) const override;
    void CollectSnapPoints(std::vector<TRPoint>& points) const override;
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override;
    void ExportSVG(TSvgWriter& svg) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    std::unique_ptr<TElement> Clone() const override;

    // Number of nodes the curve uses: 0 below 4 nodes, else 4 + 3*floor((n - 4)/3).
    static size_t UsedNodeCount(size_t nodeCount);

protected:
    // The line ends sit on the curve's own ends, the first and the last used node.
    std::span<const TRPoint> EndNodes() const override;

private:
    // The curve through mapped points (the used nodes passed through map).
    template <typename Map> QPainterPath CurvePath(Map map) const;
    // The curve flattened into whole pixels, the polyline of hit tests.
    QPolygonF FlattenedPixels(const TViewContext& ctx) const;
};

} // namespace velto
