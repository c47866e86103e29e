#pragma once
// Pieces the drags share: the snapping of a move delta (connection points, grid, magnet lines),
// the stretching of attached lines (Gummiband), and drawing previews on the snapshot the page
// editor restores before each preview frame.
#include "editor/edit_options.h"
#include "editor/magnet_lines.h"
#include "editor/snapping.h"

#include <optional>
#include <span>
#include <vector>

namespace velto {

// At most this many connection points of a moved selection take part in connection snapping;
// with more the move snaps to the grid and magnet lines only.
inline constexpr size_t kMaxMovingPoints = 2000;

// The connection points of the elements (their CollectSnapPoints), in order.
std::vector<TRPoint> ConnectionPointsOf(std::span<TElement* const> elements);

// Snapping of a move delta. Connection snap: the first moving point whose moved position snaps
// fixes the delta; if none snaps the delta is grid-snapped, magnet-snapped and tried again.
// Without connection snap: grid, then magnet lines.
struct TDeltaSnapInput {
    const TConnectionSnapper* Snapper = nullptr; // null: no connection snap
    std::span<const TRPoint> MovingPoints;
    TGrid Grid;
    bool GridSnap = false;
    // Magnet lines; empty lists or MagnetSnap off: none.
    bool MagnetSnap = false;
    const std::vector<float>* VerticalLines = nullptr;
    const std::vector<float>* HorizontalLines = nullptr;
    std::span<const float> XEdges;
    std::span<const float> YEdges;
    double Zoom = 0.2;
};
struct TDeltaSnapResult {
    TRPoint Delta;
    std::optional<TRPoint> Connection; // where a moving point snapped (for the marker)
};
TDeltaSnapResult SnapMoveDelta(TRPoint delta, const TDeltaSnapInput& in);

// Magnet snapping applies: the lines are not hidden, there are some, and Ctrl is not held.
bool MagnetSnapOn(const TPage& page, TMagnetSwitches switches, TKeyModifiers keys);

// The points of unselected lines and junction points that are attached to moved elements
// (Gummiband): polyline nodes, the first and last node of Bezier curves and junction points
// that lie within one unit of a connection point of the moved elements.
class TStretchSet {
public:
    // Looks at the unselected top-level elements of the layer.
    void Collect(const TElementList& list, bool formSheetEditing,
                 std::span<const TRPoint> movingPoints, const std::vector<TElement*>& moved);
    bool Empty() const { return points_.empty(); }
    // Elements that own stretched points, in list order.
    const std::vector<TElement*>& Owners() const { return owners_; }
    size_t PointCount() const { return points_.size(); }
    // Adds delta to every stretched point.
    void Apply(TRPoint delta);
    // Draws the owners with their points moved by delta, then puts the points back exactly.
    void DrawMoved(TDrawContext& ctx, TRPoint delta);
    // After Apply: in stretched polylines consecutive nodes equal within one unit are merged,
    // and a polyline left with fewer than 2 nodes is deleted from the page. Returns how many
    // were deleted.
    int CleanUp(TPage& page);

private:
    struct TPoint {
        TElement* Owner;
        int Node; // node index; -1 for the position of a junction point
    };
    TRPoint* Address(const TPoint& p) const;
    std::vector<TPoint> points_;
    std::vector<TElement*> owners_;
};

// Draws elements as a drag preview (outlines thin and solid) shifted by delta, showing them
// even while they are hidden for the drag.
void DrawElementsMoved(TDrawContext& ctx, const std::vector<TElement*>& elements, TRPoint delta);
// Hides (drag state) or shows the elements.
void SetElementsVisible(const std::vector<TElement*>& elements, bool visible);

// Copies of elements transformed for a preview (resize, shear, rotate): the originals stay as
// they are until the drag is released.
class TTransformPreview {
public:
    void Rebuild(const std::vector<TElement*>& originals,
                 const std::function<void(TElement&)>& transform);
    void Draw(TDrawContext& ctx) const;
    void Clear() { copies_.clear(); }
    const TElementList& Copies() const { return copies_; }

private:
    TElementList copies_;
};

} // namespace velto
