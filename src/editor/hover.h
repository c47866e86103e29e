#pragma once
// Hover feedback of the select mode while nothing is dragged: the cursor shape and the status
// hint (caption and text) over node handles, selection handles, magnet lines and, with ALT,
// segments of selected lines. The page editor maps the cursor kinds to its cursors.
#include "editor/magnet_lines.h"
#include "editor/selection.h"

#include <QPoint>
#include <QRect>
#include <QString>

namespace velto {

class TPage;

enum class TEditCursor {
    Default,
    Changer,     // screen cursor 8 "CHANGER": node handles
    SizeNS,      // resize handles 1, 5
    SizeWE,      // resize handles 3, 7
    SizeNWSE,    // resize handles 0, 4
    SizeNESW,    // resize handles 2, 6
    Rotate,      // screen cursor 13 "DREHEN"
    ShearH,      // screen cursor 14 "SCHEREN_H": shear handles 1, 5
    ShearV,      // screen cursor 15 "SCHEREN_V": shear handles 3, 7
    SplitH,      // a vertical magnet line (dragged sideways)
    SplitV,      // a horizontal magnet line
    SegmentMove, // ALT over a segment of a selected polyline or polygon
};

struct THoverFeedback {
    TEditCursor Cursor = TEditCursor::Default;
    QString Caption; // for L_Hint1; empty with Text: the mode's own texts
    QString Text;    // for L_Hint2
};

// Over node handle `handle`: circles 5145 "Adjust segment angle:", rectangles 5144 "Adjust the
// rounding of the rectangle:" (both with 5154 "Click and move"); midpoints 5152 "New node:" /
// 5153; other nodes 5150 "Node:" / 5151. Cursor 8.
THoverFeedback NodeHandleHover(const TNodeHandles& nodes, int handle);
// Over selection handle `handle`: resize 5147 "Change size" with the size cursors; rotate
// 5148 "Rotate" or shear 5149 "Distort" with cursors 13, 14, 15; text 5157 "Click and draw".
THoverFeedback SelectionHandleHover(THandleStyle style, int handle);
THoverFeedback MagnetLineHover(TMagnetOrientation orientation);

struct THoverInput {
    const TPage* Page = nullptr;
    TViewContext View;
    const TSelectionHandles* Selection = nullptr;
    TNodeHandles* Nodes = nullptr; // its highlight follows the pointer
    TMagnetSwitches Magnets;
    TKeyModifiers Keys;
    int Ppi = 96;
};

struct THoverResult {
    THoverFeedback Feedback;
    // Areas to repaint because the highlighted node handle changed (old and new, each the
    // handle widened by 8 pixels); empty when it did not change.
    QRect Invalidate;
};

// The feedback at the pixel, tested in the order of a press: node handles, selection handles,
// magnet lines, then (with ALT) segments of selected polylines and polygons.
THoverResult HoverAt(const THoverInput& in, QPoint pixel);

} // namespace velto
