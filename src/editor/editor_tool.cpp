/*
 * Picks the tool for a mode: select and zoom have their own makers, and any other mode gets its
 * creating tool, or the select tool when that maker gives null.
 */
#include "editor/editor_tool.h"

namespace velto {

std::unique_ptr<TEditorTool> MakeEditorTool(TToolMode mode, TEditor& editor) {
    switch (mode) {
    case TToolMode::Select:
        return MakeSelectTool(editor);
    case TToolMode::Zoom:
        return MakeZoomTool(editor);
    default:
        if (auto tool = MakeCreatingTool(mode, editor)) return tool;
        return MakeSelectTool(editor);
    }
}

} // namespace velto
