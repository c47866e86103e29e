#pragma once
// Moving the selection: by dragging (also placing pasted content) and by the arrow keys.
// A drag follows the pointer with the snaps of the page; the elements themselves move only at
// the release, and the preview draws them shifted on the snapshot the page editor restores.
#include "editor/drag_support.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

namespace velto {

struct TMoveDragSetup {
    TEditTarget Target;
    std::vector<TElement*> Elements; // what moves: the selection list, or one picked text
    QPoint PressPixel;
    bool Placing = false; // placing pasted content: no undo record, no stretching
    TMagnetSwitches Magnets;
    TRecordUndo RecordUndo; // taken at the first change of the delta (not placing)
};

// A drag of the selection. Construct it at the first mouse move of the drag: it collects the
// connection points of the moved elements (more than 2000 are dropped for snapping), the lines
// to stretch (Gummiband on, not placing) and the index of the connection points around.
class TMoveDrag {
public:
    explicit TMoveDrag(TMoveDragSetup setup);

    // Follows the pointer: Shift (not placing) keeps the move horizontal or vertical; the delta
    // is kept so that the bounds of the moved elements stay on the page, then snapped. Returns
    // whether the delta changed (the preview is to be drawn again).
    bool Update(QPoint pointer, TKeyModifiers keys);
    TRPoint Delta() const { return delta_; }
    // The view was zoomed while the drag goes on (placing): the press stays on the drawing
    // point it was on, and the pointer is read at the new zoom. Nothing when the zoom is the
    // same.
    void FollowView(const TViewContext& view);
    // Where a connection point snapped at the current delta (for the connection marker).
    std::optional<TRPoint> ConnectionMarker() const { return marker_; }

    // Drag state: hides (or shows again) the moved elements and the stretched lines, so the
    // snapshot the preview draws on holds neither.
    void SetDragState(bool dragging);
    // The preview: moved elements and stretched lines at the current delta. The moved
    // elements are drawn once into a picture (at the zoom of the view) that later frames only
    // copy to the delta's place; stretched lines are drawn each frame.
    void DrawPreview(TDrawContext& ctx);

    // Release: every element moves by the delta, stretched points follow, stretched polylines
    // are cleaned up; the drag state ends. Returns whether anything moved.
    bool Finish();
    // The drag ends without a change (the drag state ends).
    void Cancel();

    // Hint of the drag: 5142 "Move", or 5140 "Paste" + ":" and 5141 "Click to place".
    QString HintCaption() const;
    QString HintText() const;

    size_t MovingPointCount() const { return movingPoints_.size(); }
    bool SnapsToConnections() const { return !movingPoints_.empty(); }
    const TStretchSet& Stretch() const { return stretch_; }
    const std::vector<TElement*>& Elements() const { return setup_.Elements; }

private:
    TRPoint LimitToPage(TRPoint delta) const;
    bool InsidePage(TRPoint delta) const;
    // Draws the moved elements into the preview picture for the view's zoom (again when the
    // zoom changed). False when the picture would be too large: they are then drawn directly.
    bool EnsurePreviewPicture(const TDrawContext& ctx);

    struct TPreviewPicture {
        QImage Image;
        float ScaleX = 0, ScaleY = 0;
        int OffsetX = 0, OffsetY = 0; // the view offset the picture was drawn with
        TRenderMode Mode = TRenderMode::Antialiased;
        bool TooLarge = false;
    };
    TPreviewPicture picture_;

    // Builds the index of the connection points the moved elements may snap to.
    void BuildSnapper();

    TMoveDragSetup setup_;
    TUndoOnce undo_;
    double pressX_ = 0, pressY_ = 0; // the drawing point under the press
    TRRect bounds_;
    std::vector<TRPoint> movingPoints_;
    std::vector<float> xEdges_, yEdges_;
    TConnectionSnapper snapper_;
    TStretchSet stretch_;
    TRPoint delta_{0, 0};
    std::optional<TRPoint> marker_;
    bool dragState_ = false;
    bool finished_ = false;
};

// Nudge (arrow keys): dx and dy are -1, 0 or 1. The step is the grid spacing with grid snap on,
// else one unit. With a selection: refused when its bounds would leave the page in the
// direction of the step; lines attached to it stretch as in a move (Gummiband); records undo.
// Without a selection the highlighted magnet lines move. Returns whether anything moved.
bool Nudge(const TEditTarget& target, int dx, int dy, const TMagnetLineMarks& magnetMarks,
           const TRecordUndo& recordUndo);

} // namespace velto
