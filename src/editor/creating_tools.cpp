// The creating tools (rectangle ... freehand) and placing.
#include "editor/editor.h"
#include "editor/editor_tool.h"

namespace velto {

std::unique_ptr<TEditorTool> MakeCreatingTool(TToolMode, TEditor&) {
    return nullptr;
}

} // namespace velto
