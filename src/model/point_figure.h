#pragma once
// The common ground of the figures defined by a node list (polylines, polygons, Bezier curves):
// the nodes, the point transforms applied to every node, node handles, and for the open ones
// the two line ends.
#include "model/line_end.h"
#include "model/element.h"

#include <span>
#include <vector>

namespace velto {

class TPointFigure : public TElement {
public:
    std::vector<TRPoint> Points; // the nodes, in drawing units

    void Move(TRPoint offset) override;
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    // The first node; the origin of the page for an empty node list.
    TRPoint GetOrigin() const override;
    // Every node is editable.
    TRPoint* NodePoint(int index) override;

protected:
    // Catch radius of snapping at the view's zoom (drawing units).
    double SnapRadius(const TViewContext& ctx) const;
    // A quick no for hit tests: pixel lies more than margin pixels outside the pixel bounds of
    // the nodes (which hold a Bezier curve too, as its control points enclose it).
    bool FarFromNodes(const TViewContext& ctx, QPoint pixel, double margin) const;
};

// An open figure with a line end at its first and at its last node.
class TOpenFigure : public TPointFigure {
public:
    uint8_t StartStyle = 0;
    uint8_t EndStyle = 0;
    int32_t ArrowSize = kDefaultArrowSize; // line-end size index 0..5

protected:
    // The nodes the line ends attach to: the start at the first of them, the end at the last.
    virtual std::span<const TRPoint> EndNodes() const { return Points; }
    std::vector<TLineEndShape> LineEnds() const;
    // How far in pixels the line ends and their hit band reach beyond the end nodes; 0 without
    // line ends.
    double LineEndReachPixels(const TViewContext& ctx) const;
    void DrawLineEnds(TDrawContext& ctx) const;
    bool HitLineEnds(const TViewContext& ctx, QPoint pixel) const;
    // Bounds of both line ends united with r (r unchanged when there are none).
    TRRect UniteLineEndBounds(TRRect r) const;
    // The frame test of a line band plus both line ends: enclosed only when every part is,
    // otherwise when any part is hit.
    bool FrameHitsWithEnds(const TViewContext& ctx, const QPolygonF& linePixels, QRect frame,
                           bool enclosedOnly) const;
};

} // namespace velto
