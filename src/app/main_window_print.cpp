// File > Print... (Ctrl+P, TB_Print): the print preview of the open drawing.
#include "app/main_window.h"

#include "app/print_preview.h"
#include "document/document.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "tools/text_variables.h"

namespace velto {

void TForm1::TB_PrintClick() {
    if (!CommandEditor()) return;
    TPreviewSources sources;
    sources.Document = &Document();
    sources.CurrentPage = Document().CurrentPageIndex();
    sources.PageName = [this](int page) { return PageDisplayName(page); };
    // Each sheet shows its page's texts resolved as on that page, also for a page whose editor
    // is editing a component (paper shows the whole drawing).
    sources.Resolver = [this](int page) {
        return variables_->Resolver([page] { return TResolveScope{page, false}; });
    };
    sources.Hooks = &FileHooks;
    sources.AllPagesChanged = [this] { UpdateCaption(); };
    sources.RunDialog = [this](QDialog& dialog) { return RunDialog(dialog); };
    sources.PausePagePainting = [this](bool pause) { ScrollBox_Editor->setUpdatesEnabled(!pause); };
    TDruckVorschau preview(sources, this);
    PlacePreview(preview);
    RunDialog(preview);
    RememberPreview(preview);
    UpdateCaption();
}

} // namespace velto
