#pragma once
// The tool modes of a page editor and the interaction state the mouse handlers share.
#include "base/geometry.h"

#include <QPoint>

namespace velto {

// Numbered as they are stored in settings and given by the tool buttons' mapping.
enum class TToolMode : int {
    Select = 0,
    Rectangle = 1,
    Circle = 2,
    Line = 3,
    Polygon = 4,
    Text = 5,
    Zoom = 6,
    Junction = 7,
    Picture = 8,
    TextFrame = 9,
    Placing = 10,
    SpecialShape = 11,
    Bezier = 12,
    Dimension = 13,
    Measure = 14,
    Freehand = 15,
};
constexpr int kToolModeCount = 16;

// What the left button is dragging.
enum class TDragKind {
    None,
    MoveSelection,
    Node,
    Segment,
    Handle,
    MagnetLine,
    AnchorPoint,
    Frame, // rubber band or zoom frame
    Create,
    Pan,
};

// The interaction state of a page editor; a mode change resets it. The press pixel, the held
// left button and the element under construction are the editor's own fields (DownPixel,
// LeftDown, Creating): zooming and scrolling read them too.
struct TInteraction {
    TRPoint DownSnapped;   // drawing position of the press after grid snapping
    bool FirstMove = false;   // no mouse move since the press yet
    bool UndoPending = false; // no undo step taken yet for the current drag
    TRPoint Delta;            // drag offset or size in drawing units
    TDragKind DragKind = TDragKind::None;
    int CornerMode = 0;        // automatic right-angle corner while drawing lines: 0, 1 or 2
    bool CornerPending = false; // the line under construction needs its corner point
    int DimensionStage = 0;     // clicks taken by the dimension under construction
    bool RepeatPlacing = false; // placing pastes the same content again after each click
};

// The snapped cursor of the creating tools.
struct TSnapCursor {
    TRPoint At;              // snapped drawing position
    bool Shown = false;      // drawn on the page now
    bool OnConnection = false; // snapped to a connection point
    bool AngleSnapped = false; // the angle snap acted
};

} // namespace velto
