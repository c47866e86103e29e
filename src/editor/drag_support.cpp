/*
 * Snaps move deltas, finds and moves the points of unselected lines attached to a moved selection,
 * and draws drag previews. SnapMoveDelta tries connection points both before and after grid and
 * magnet snapping. Collect fills a TStretchSet from the moving points. The set is then either
 * drawn with DrawMoved for each preview frame, or changed with Apply and tidied with CleanUp,
 * which empties it. Its entries address the owners' node lists, so those lists must not be resized
 * between Collect and CleanUp. Previews switch the draw context to preview mode and put the
 * previous mode back afterwards.
 */
#include "editor/drag_support.h"

#include "document/page.h"
#include "model/lpunkt.h"
#include "model/point_figure.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace velto {

std::vector<TRPoint> ConnectionPointsOf(std::span<TElement* const> elements) {
    std::vector<TRPoint> points;
    for (const TElement* e : elements)
        e->CollectSnapPoints(points);
    return points;
}

bool MagnetSnapOn(const TPage& page, TMagnetSwitches switches, TKeyModifiers keys) {
    return !switches.Hidden && !keys.Ctrl &&
           (!page.MagnetLinesV.empty() || !page.MagnetLinesH.empty());
}

namespace {

// The first moving point whose shifted position the snapper moves fixes delta as the offset to the
// snapped spot. For example, point (10,10) with delta (3.2,0) gives q (13.2,10); if that snaps to
// (13,10), delta becomes (3,0). Delta is left untouched when no point snaps.
std::optional<TRPoint> TryConnections(TRPoint& delta, const TDeltaSnapInput& in) {
    for (const TRPoint& p : in.MovingPoints) {
        TRPoint q{p.X + delta.X, p.Y + delta.Y};
        if (in.Snapper->Snap(q)) {
            delta = {q.X - p.X, q.Y - p.Y};
            return q;
        }
    }
    return std::nullopt;
}

TRPoint GridAndMagnet(TRPoint delta, const TDeltaSnapInput& in) {
    if (in.GridSnap) delta = SnapDeltaToGrid(delta, in.Grid);
    // Magnet snapping needs both line lists; a missing one turns it off even when MagnetSnap is
    // set.
    if (in.MagnetSnap && in.VerticalLines && in.HorizontalLines)
        delta =
            SnapToMagnetLines(delta, in.XEdges, in.YEdges, *in.VerticalLines, *in.HorizontalLines,
                              in.Zoom, MagnetTolerancePixels(in.Zoom, in.GridSnap, in.Grid.Step));
    return delta;
}

} // namespace

TDeltaSnapResult SnapMoveDelta(TRPoint delta, const TDeltaSnapInput& in) {
    TDeltaSnapResult out{delta, std::nullopt};
    const bool connections = in.Snapper && !in.MovingPoints.empty();
    // A connection found on the raw delta wins outright. Otherwise the grid and magnet result is
    // tried once more, and it is kept as it is if that second try also finds nothing.
    if (connections) {
        out.Connection = TryConnections(out.Delta, in);
        if (out.Connection) return out;
    }
    out.Delta = GridAndMagnet(out.Delta, in);
    if (connections) out.Connection = TryConnections(out.Delta, in);
    return out;
}

// ---- Stretching ----

namespace {

// Moving points by whole-unit cells, so that the points within one unit of a node are found
// by looking at the node's cell and its neighbours.
class TPointCells {
public:
    // Points with an infinite or NaN coordinate are left out, so they never match.
    explicit TPointCells(std::span<const TRPoint> points) : points_(points) {
        for (size_t i = 0; i < points.size(); ++i)
            if (std::isfinite(points[i].X) && std::isfinite(points[i].Y))
                cells_[Key(Cell(points[i].X), Cell(points[i].Y))].push_back(i);
    }
    bool AnyWithinOneUnit(TRPoint p) const {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
        const int64_t cx = Cell(p.X), cy = Cell(p.Y);
        // Cells are one unit wide, so a point within one unit in x and y lies in the query's cell
        // or one of its eight neighbours; SamePoint makes the final decision.
        for (int64_t dy = -1; dy <= 1; ++dy)
            for (int64_t dx = -1; dx <= 1; ++dx) {
                const auto it = cells_.find(Key(cx + dx, cy + dy));
                if (it == cells_.end()) continue;
                for (size_t i : it->second)
                    if (SamePoint(points_[i], p)) return true;
            }
        return false;
    }

private:
    // The clamp keeps the floor inside the int64 range for huge coordinates.
    static int64_t Cell(float v) { return int64_t(std::floor(std::clamp(double(v), -1e15, 1e15))); }
    // Different cells can share a key; that only adds candidates, which SamePoint then rejects.
    static uint64_t Key(int64_t x, int64_t y) {
        return (uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ uint64_t(y);
    }
    std::span<const TRPoint> points_;
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
};

} // namespace

void TStretchSet::Collect(const TElementList& list, bool formSheetEditing,
                          std::span<const TRPoint> movingPoints,
                          const std::vector<TElement*>& moved) {
    points_.clear();
    owners_.clear();
    // With no moving points nothing is stretched and the set stays empty.
    if (movingPoints.empty()) return;
    const TPointCells cells(movingPoints);
    for (const TElementPtr& element : list) {
        TElement* e = element.get();
        if (e->Selected || !InCurrentLayer(*e, formSheetEditing)) continue;
        if (std::find(moved.begin(), moved.end(), e) != moved.end()) continue;
        const size_t before = points_.size();
        if (e->Kind == kindPolyLine || e->Kind == kindBezier) {
            const auto& nodes = static_cast<TPointFigure*>(e)->Points;
            for (size_t i = 0; i < nodes.size(); ++i) {
                const bool end = i == 0 || i + 1 == nodes.size();
                if ((e->Kind == kindPolyLine || end) && cells.AnyWithinOneUnit(nodes[i]))
                    points_.push_back({e, int(i)});
            }
        } else if (e->Kind == kindLoetpunkt) {
            if (cells.AnyWithinOneUnit(static_cast<TLoetpunkt*>(e)->Position))
                points_.push_back({e, -1});
        }
        // An element enters owners_ once, however many of its points matched.
        if (points_.size() > before) owners_.push_back(e);
    }
}

TRPoint* TStretchSet::Address(const TPoint& p) const {
    // The returned pointer points into the owner's node list, so it holds only while that list is
    // not resized.
    if (p.Node < 0) return &static_cast<TLoetpunkt*>(p.Owner)->Position;
    return &static_cast<TPointFigure*>(p.Owner)->Points[size_t(p.Node)];
}

void TStretchSet::Apply(TRPoint delta) {
    for (const TPoint& p : points_) {
        TRPoint* at = Address(p);
        at->X += delta.X;
        at->Y += delta.Y;
    }
}

// The points are restored from saved copies rather than by subtracting delta, so float rounding
// never shifts them. Owners hidden for the drag are shown just for this draw.
void TStretchSet::DrawMoved(TDrawContext& ctx, TRPoint delta) {
    std::vector<TRPoint> saved;
    saved.reserve(points_.size());
    for (const TPoint& p : points_)
        saved.push_back(*Address(p));
    Apply(delta);
    const bool preview = ctx.Switches.PreviewMode;
    ctx.Switches.PreviewMode = true;
    for (TElement* owner : owners_) {
        const bool visible = owner->Visible;
        owner->SetVisible(true);
        owner->Draw(ctx);
        owner->SetVisible(visible);
    }
    ctx.Switches.PreviewMode = preview;
    for (size_t i = 0; i < points_.size(); ++i)
        *Address(points_[i]) = saved[i];
}

// Only polylines are tidied; Bezier curves and junction points stay as moved. A polyline is
// counted only when the page actually removed it.
int TStretchSet::CleanUp(TPage& page) {
    int deleted = 0;
    for (TElement* owner : owners_) {
        if (owner->Kind != kindPolyLine) continue;
        auto& nodes = static_cast<TPointFigure*>(owner)->Points;
        nodes.erase(std::unique(nodes.begin(), nodes.end(), SamePoint), nodes.end());
        if (nodes.size() < 2 && page.Remove(owner)) ++deleted;
    }
    // The set is emptied, since its entries may point at erased nodes.
    points_.clear();
    owners_.clear();
    return deleted;
}

// ---- Previews ----

void DrawElementsMoved(TDrawContext& ctx, const std::vector<TElement*>& elements, TRPoint delta) {
    if (!ctx.Painter) return;
    const bool preview = ctx.Switches.PreviewMode;
    ctx.Switches.PreviewMode = true;
    ctx.Painter->save();
    // Delta is in drawing units, so the view scales it to a pixel shift; save and restore take the
    // translation off again.
    ctx.Painter->translate(double(delta.X) * ctx.View.ScaleX, double(delta.Y) * ctx.View.ScaleY);
    for (TElement* e : elements) {
        const bool visible = e->Visible;
        if (!visible) e->SetVisible(true);
        e->Draw(ctx);
        if (!visible) e->SetVisible(false);
    }
    ctx.Painter->restore();
    ctx.Switches.PreviewMode = preview;
}

void SetElementsVisible(const std::vector<TElement*>& elements, bool visible) {
    for (TElement* e : elements)
        e->SetVisible(visible);
}

// Earlier copies are dropped. Each copy is made visible before the transform runs, and the
// originals are never touched.
void TTransformPreview::Rebuild(const std::vector<TElement*>& originals,
                                const std::function<void(TElement&)>& transform) {
    copies_.clear();
    copies_.reserve(originals.size());
    for (const TElement* original : originals) {
        TElementPtr copy = original->Clone();
        copy->SetVisible(true);
        transform(*copy);
        copies_.push_back(std::move(copy));
    }
}

void TTransformPreview::Draw(TDrawContext& ctx) const {
    const bool preview = ctx.Switches.PreviewMode;
    ctx.Switches.PreviewMode = true;
    for (const TElementPtr& copy : copies_)
        copy->Draw(ctx);
    ctx.Switches.PreviewMode = preview;
}

} // namespace velto
