#pragma once
// The selection of a page and the two kinds of handles drawn around it: the selection handles
// (resize, or rotate and shear) around the bounds of the selection, and the node handles of a
// single selected element. The records keep drawing units and compute their pixel areas for a
// view, so the page editor paints them and tests them against the pointer the same way.
#include "model/element.h"
#include "model/view_context.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <vector>

namespace velto {

class TPage;

// SelectionList: every selected element in list order; for an unselected group its members are
// examined the same way (components are not entered).
std::vector<TElement*> SelectionList(const TPage& page);
// Exactly one element that is neither a group nor a component.
bool IsSingleSimple(const std::vector<TElement*>& selection);
// Union of the elements' bounds (element GetBounds); the null rectangle for none.
TRRect SelectionBounds(const TViewContext& ctx, const std::vector<TElement*>& elements);
// Only texts, text frames and contacts: nothing offers connection points while they move.
bool OnlyTexts(const std::vector<TElement*>& elements);

enum class THandleStyle { Resize, RotateShear };

// Handles are numbered 0 top left, 1 top middle, 2 top right, 3 right middle, 4 bottom right,
// 5 bottom middle, 6 bottom left, 7 left middle.
inline constexpr int kHandleCount = 8;

// The selection handles record of a page editor.
class TSelectionHandles {
public:
    TRRect Bounds; // drawing units
    bool Shown = false;
    THandleStyle Style = THandleStyle::Resize;

    void Show(const TRRect& bounds) {
        Bounds = bounds;
        Shown = true;
    }
    // After a selection change: shown around the selection's bounds, hidden when it is empty.
    void ShowFor(const TViewContext& ctx, const std::vector<TElement*>& selection) {
        if (selection.empty())
            Hide();
        else
            Show(SelectionBounds(ctx, selection));
    }
    void Hide() { Shown = false; }
    void ToggleStyle() {
        Style = Style == THandleStyle::Resize ? THandleStyle::RotateShear : THandleStyle::Resize;
    }
    void ResetStyle() { Style = THandleStyle::Resize; }

    // The point of the bounds a handle stands for (corner or edge middle), drawing units.
    TRPoint HandlePoint(int handle) const;
    // Pixel areas of the eight handles: resize squares of side 2l centred m pixels outside the
    // frame (l = 4 pixels at 96 pixels per inch, m = 8 or l + 1), or the 16 x 16 bitmaps of the
    // rotate and shear style.
    std::array<QRect, kHandleCount> HandleRects(const TViewTransform& view, int ppi = 96) const;
    // SelectionHandleAt: 0..7, the last handle containing the pixel; -1 when none or hidden.
    int HandleAt(const TViewTransform& view, QPoint pixel, int ppi = 96) const;
    // The dotted frame through the centres of handles 0 and 4.
    QRect DottedFrame(const TViewTransform& view, int ppi = 96) const;
    // OnSelectionFrame: within 4 pixels of the dotted frame (false while hidden).
    bool OnFrame(const TViewTransform& view, QPoint pixel, int ppi = 96) const;
    // What to repaint when the handles go: handles 0 and 4 united and widened by 4 pixels.
    QRect InvalidateRect(const TViewTransform& view, int ppi = 96) const;
    // Bitmap resource of a rotate/shear handle ("SZ_OL", "SZ_SCHER_H", ...).
    static const char* BitmapName(int handle);
};

// Handle size in pixels scaled by the screen resolution: 4 at 96 pixels per inch.
int HandleHalfSize(int ppi);

// The node handles record of a page editor.
class TNodeHandles {
public:
    TElement* Element = nullptr;    // the element whose nodes are shown
    TNodeList Nodes;                // element and index of each node (members of groups too)
    std::vector<TRPoint> Positions; // nodes first, then the segment midpoints
    int Highlighted = -1;
    bool Shown = false;

    // ShowNodeHandles: shown when the selection is exactly one element with at least one node.
    // Returns whether they are shown.
    bool Show(const std::vector<TElement*>& selection);
    void Hide();
    // Reads the positions again after the element changed.
    void Refresh();

    int NodeCount() const { return int(Nodes.size()); }
    int HandleCount() const { return int(Positions.size()); }
    // Polylines and polygons have midpoint handles after their nodes: index n - 1 + i for the
    // segment from node i - 1 to node i, and for polygons 2n - 1 for the closing segment.
    bool IsMidpoint(int handle) const { return handle >= NodeCount() && handle < HandleCount(); }
    // For a midpoint handle: the node index a new node is inserted at (between its two nodes;
    // the closing segment of a polygon inserts after the last node). -1 for other handles.
    int InsertIndex(int handle) const;
    // The pixel square of a handle (half side 4 pixels at 96 pixels per inch).
    QRect HandleRect(const TViewTransform& view, int handle, int ppi = 96) const;
    // NodeHandleAt: nodes first (the last containing the pixel wins); midpoints only when no
    // node is hit. -1 when none or hidden.
    int HandleAt(const TViewTransform& view, QPoint pixel, int ppi = 96) const;
    // What to repaint around a highlighted handle: its square widened by 8 pixels.
    QRect HighlightRect(const TViewTransform& view, int handle, int ppi = 96) const;
};

// Whether the element has midpoint handles (polylines and polygons).
bool HasMidpointHandles(const TElement& element);

} // namespace velto
