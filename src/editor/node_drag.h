#pragma once
// Dragging one node of the single selected element (a node handle, or a midpoint handle that
// inserts a new node), and dragging a segment of a selected polyline or polygon with ALT.
// The element changes while the pointer moves (the page editor repaints it); the undo step is
// recorded before the first change.
#include "editor/drag_support.h"
#include "editor/selection.h"

#include <QPoint>
#include <QString>
#include <optional>

namespace velto {

struct TNodeDragSetup {
    TEditTarget Target;
    TNodeHandles Handles; // the node handles shown (a copy)
    int Handle = -1;      // the handle pressed
    QPoint PressPixel;
    TMagnetSwitches Magnets;
    TRecordUndo RecordUndo;
};

class TNodeDrag {
public:
    // The first move of the drag. A midpoint handle inserts its node at the first change.
    explicit TNodeDrag(TNodeDragSetup setup);

    // Follows the pointer with the snaps of the element kind: other than circles and
    // rectangles, connection points first (then on the grid and again); without one, polylines
    // and polygons take the angle snap against their neighbouring nodes, or else the grid and
    // the magnet lines; Bezier curves and dimensions the grid. Returns whether the node moved.
    bool Update(QPoint pointer, TKeyModifiers keys);
    TRPoint Delta() const { return delta_; }
    std::optional<TRPoint> ConnectionMarker() const { return marker_; }
    bool AngleSnapped() const { return angleCode_ != 0; }
    // The angle at the dragged node of a polyline or polygon in degrees (0..180): between its two
    // segments, or at an end node of a polyline the direction of its segment (0..360).
    std::optional<double> NodeAngle() const;

    // Release: an inserted node that moved no more than 0.1 units is removed again; otherwise
    // the element recomputes its derived data. Returns whether the element changed.
    bool Finish();
    // Puts the node back (and removes an inserted node).
    void Cancel();

    TElement* Element() const { return element_; }
    int NodeIndex() const { return index_; }
    bool Inserted() const { return inserted_; }

    // Hint and cursor texts of the handle kind (see hover.h).
    QString HintCaption() const;
    QString HintText() const;

private:
    void Place(TRPoint position);
    TRPoint* Node() const;
    std::vector<TRPoint> Neighbours() const;

    TNodeDragSetup setup_;
    TUndoOnce undo_;
    TConnectionSnapper snapper_;
    TElement* element_ = nullptr;
    int index_ = -1;
    bool midpoint_ = false;
    bool inserted_ = false;
    TRPoint start_;
    TRPoint delta_{0, 0};
    double pointerTravel_ = 0;
    std::optional<TRPoint> marker_;
    int angleCode_ = 0;
    bool fineRadius_ = false; // Ctrl held: a rectangle's corner radius does not snap
    bool finished_ = false;
};

struct TSegmentDragSetup {
    TEditTarget Target;
    TElement* Element = nullptr; // a selected polyline or polygon
    int Segment = -1;            // from node i to node i + 1 (the polygon's last one closes it)
    QPoint PressPixel;
    TMagnetSwitches Magnets;
    TRecordUndo RecordUndo;
};

// Both end nodes of the segment move by the delta, snapped as a move with the two nodes as
// moving points.
class TSegmentDrag {
public:
    explicit TSegmentDrag(TSegmentDragSetup setup);
    bool Update(QPoint pointer, TKeyModifiers keys);
    TRPoint Delta() const { return delta_; }
    std::optional<TRPoint> ConnectionMarker() const { return marker_; }
    bool Finish();
    void Cancel();

private:
    void Place(TRPoint delta);

    TSegmentDragSetup setup_;
    TUndoOnce undo_;
    TConnectionSnapper snapper_;
    int first_ = -1, second_ = -1;
    TRPoint startFirst_, startSecond_;
    TRPoint delta_{0, 0};
    std::optional<TRPoint> marker_;
    bool finished_ = false;
};

} // namespace velto
