// The zoom tool (mode 6): clicks zoom in and out at the pointer, a frame zooms to its contents.
#include "editor/editor.h"
#include "editor/editor_tool.h"

namespace velto {
namespace {

class TZoomTool : public TEditorTool {
public:
    using TEditorTool::TEditorTool;
    TToolMode Mode() const override { return TToolMode::Zoom; }
};

} // namespace

std::unique_ptr<TEditorTool> MakeZoomTool(TEditor& editor) {
    return std::make_unique<TZoomTool>(editor);
}

} // namespace velto
