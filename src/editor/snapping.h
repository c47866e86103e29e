#pragma once
// The four snaps of the page editor: grid, connection points, line angles and magnet lines.
// Connection snapping asks the elements themselves (their SnapToElement) and keeps a spatial
// index of their catch points so that a drag over a large page asks only the few elements near
// the pointer.
#include "editor/edit_options.h"
#include "model/element.h"
#include "model/view_context.h"

#include <span>
#include <unordered_set>
#include <vector>

namespace velto {

class TPage;

// ---- Grid ----

// The grid of a page: spacing and origin in drawing units.
struct TGrid {
    float Step = 10;
    TRPoint Origin;
    static TGrid Of(const TPage& page);
};

// Per axis: off = o - trunc(o / s) * s, v' = round((v - off) / s) * s + off, halves to even.
// A grid step of 0 or less leaves the point as it is.
TRPoint SnapPointToGrid(TRPoint p, const TGrid& grid);
// SnapToGrid: the point snapped when grid snap is on or forced, else unchanged.
TRPoint SnapToGrid(TRPoint p, const TGrid& grid, bool gridSnapOn, bool force = false);
// A delta: d' = round(d / s) * s per axis.
TRPoint SnapDeltaToGrid(TRPoint delta, const TGrid& grid);

// ---- Connection points ----

// Elements that are no candidates of connection snapping (elements under construction, the
// moved selection, the element whose node or segment is dragged). Top-level elements.
using TElementSet = std::unordered_set<const TElement*>;

// SnapToConnection without an index: every candidate of the current layer is asked for its
// connection point near p; the one nearest to p wins (the earlier element on a tie). Returns
// whether p was replaced. The reference the cached snapper must agree with.
bool SnapToConnection(const TElementList& list, const TViewContext& ctx, bool formSheetEditing,
                      const TElementSet& excluded, TRPoint& p);

// Connection snapping over a prepared index of the candidates' catch points. Build it once per
// drag (or whenever the elements or the zoom changed); each Snap then asks only the elements
// that have a catch point near p, in list order, and gives what SnapToConnection gives.
class TConnectionSnapper {
public:
    // Indexes the catch points of every element of the list in the layer that is not excluded.
    // ctx is kept (its zoom decides the catch radii; its switches, such as only-texts-moving,
    // are handed to the elements).
    void Build(const TElementList& list, const TViewContext& ctx, bool formSheetEditing,
               const TElementSet& excluded = {});
    void Clear();
    bool Built() const { return built_; }
    // Replaces p by the nearest connection point that catches it; false when none does.
    bool Snap(TRPoint& p) const;
    const TViewContext& Context() const { return ctx_; }

private:
    struct TEntry {
        TRPoint Point;
        float Radius;  // conservative catch radius of the owner's kind
        int Candidate; // index into candidates_
    };
    void AddElementPoints(const TElement& element, int candidate, std::vector<TEntry>& out) const;
    int CellIndex(int cx, int cy) const { return cy * columns_ + cx; }

    TViewContext ctx_;
    bool built_ = false;
    std::vector<const TElement*> candidates_; // in list order
    float cellSize_ = 1;
    float originX_ = 0, originY_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<int> cellStart_; // CSR layout: entries of cell i are cellStart_[i]..[i+1]
    std::vector<TEntry> entries_;
    mutable std::vector<unsigned> seen_; // per candidate: the query stamp that last met it
    mutable unsigned stamp_ = 0;
    mutable std::vector<int> owners_;
};

// ---- Angles ----

// Directions of the angle snap.
enum TAngleCode {
    angleNone = 0,
    angleHorizontal = 1,
    angleVertical = 2,
    angleDiagonalUp = 4,
    angleDiagonalDown = 8
};

struct TAngleSnap {
    TRPoint Point;
    int Code = angleNone; // for two references: the code of the first that acted
    bool Acted() const { return Code != angleNone; }
};

// Angle snap of a new node P against one or two reference nodes (the node before and, while a
// node is dragged, the node after it). zoom is pixels per drawing unit. With grid snap on the
// free coordinate snaps to the grid relative to start (absolute grid when start is null).
TAngleSnap AngleSnap(TRPoint p, std::span<const TRPoint> references, double zoom, const TGrid& grid,
                     bool gridSnapOn, const TRPoint* start = nullptr);

// ---- Magnet lines ----

// 20 pixels, or the grid spacing in pixels when grid snap is on and it exceeds 20.
double MagnetTolerancePixels(double zoom, bool gridSnapOn, float gridStep);

// SnapToMagnetLines: changes delta so that a tested edge lands on a magnet line when it lies
// within the tolerance (pixels); later matches override earlier ones. xEdges are tested against
// the vertical lines (positions are x), yEdges against the horizontal ones.
TRPoint SnapToMagnetLines(TRPoint delta, std::span<const float> xEdges,
                          std::span<const float> yEdges, const std::vector<float>& verticalLines,
                          const std::vector<float>& horizontalLines, double zoom,
                          double tolerancePixels);

} // namespace velto
