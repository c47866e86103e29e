#pragma once
// A tool of the page editor: what presses, moves, releases, double clicks and keys do in one tool
// mode. The page editor owns one tool at a time (SetMode makes it) and forwards its input to it;
// the tool reads and changes the page through the editor.
#include "editor/tool_mode.h"
#include "base/geometry.h"

#include <QPointF>
#include <Qt>
#include <memory>

class QKeyEvent;

namespace velto {

class TEditor;
struct TDrawContext;

// One mouse event as the tools see it.
struct TPointerInput {
    Qt::MouseButton Button = Qt::NoButton; // the button pressed or released (none for moves)
    Qt::MouseButtons Buttons;              // buttons held
    Qt::KeyboardModifiers Modifiers;
    QPointF Pixel; // page-editor control pixel
    TRPoint At;    // drawing position, not snapped
};

class TEditorTool {
public:
    explicit TEditorTool(TEditor& editor) : editor_(editor) {}
    virtual ~TEditorTool() = default;
    TEditorTool(const TEditorTool&) = delete;
    TEditorTool& operator=(const TEditorTool&) = delete;

    virtual TToolMode Mode() const = 0;
    // Called once when the mode becomes current (after the previous tool left).
    virtual void Enter() {}
    // Called before the tool is replaced: ends its drags and previews.
    virtual void Leave() {}

    virtual void Press(const TPointerInput&) {}
    virtual void Move(const TPointerInput&) {}
    virtual void Release(const TPointerInput&) {}
    virtual void DoubleClick(const TPointerInput&) {}
    // Keys the tool handles itself (Space while drawing a line...); true when handled.
    virtual bool KeyPress(QKeyEvent*) { return false; }
    virtual bool KeyRelease(QKeyEvent*) { return false; }

    // Esc and right clicks: ends or cancels the element under construction, or ends placing.
    virtual void FinishCreation() {}
    // Whether the mode shows the snapped cursor.
    virtual bool ShowsSnapCursor() const { return false; }
    // Draws the tool's preview (element under construction, frames, measure box) over the page.
    virtual void PaintPreview(TDrawContext&) {}

protected:
    TEditor& editor_;
};

// The tool of a mode (never null: unknown modes give the select tool).
std::unique_ptr<TEditorTool> MakeEditorTool(TToolMode mode, TEditor& editor);
// The tools are made in their own sources.
std::unique_ptr<TEditorTool> MakeSelectTool(TEditor& editor);
std::unique_ptr<TEditorTool> MakeZoomTool(TEditor& editor);
// Every creating mode and placing (rectangle ... freehand); null for the others.
std::unique_ptr<TEditorTool> MakeCreatingTool(TToolMode mode, TEditor& editor);

} // namespace velto
