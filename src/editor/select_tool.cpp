// The select tool (mode 0): selection, moving, handles, nodes, magnet lines, rubber band, panning.
#include "editor/editor.h"
#include "editor/editor_tool.h"

namespace velto {
namespace {

class TSelectTool : public TEditorTool {
public:
    using TEditorTool::TEditorTool;
    TToolMode Mode() const override { return TToolMode::Select; }
};

} // namespace

std::unique_ptr<TEditorTool> MakeSelectTool(TEditor& editor) {
    return std::make_unique<TSelectTool>(editor);
}

} // namespace velto
