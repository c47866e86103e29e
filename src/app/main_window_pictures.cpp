// Functions > Bitmap-Explorer...: every picture of the drawing in one window.
#include "app/main_window.h"

#include "app/bitmap_explorer.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/undo_recorder.h"
#include "model/pixel_bitmap.h"

#include <QTabBar>

namespace velto {
namespace {

// Both the trial call and the real `ReduceResolution` call use this factor, so what the trial
// accepts is what gets applied.
constexpr double kReduceFactor = 1.414;
constexpr int kBrightenStep = 5;

// Collects the page's pixel bitmaps, also those nested in groups and components, in the order
// `ElementsOfKinds` returns; a picture's ordinal in the explorer is its position in this list.
std::vector<TPixelBitmap*> PagePictures(const TPage& page) {
    TElementQuery query;
    query.Kinds = KindSet({kindPixelBitmap});
    query.IntoGroups = true;
    query.IntoComponents = true;
    std::vector<TPixelBitmap*> pictures;
    for (TElement* e : page.ElementsOfKinds(query))
        if (auto* picture = dynamic_cast<TPixelBitmap*>(e)) pictures.push_back(picture);
    return pictures;
}

} // namespace

// The explorer is made only when the stored pointer yields none; the hooks are set anew on every
// call.
void TForm1::BitmapExplorer1Click() {
    auto* explorer = qobject_cast<TBitmapExplorer*>(bitmapExplorer_.data());
    if (!explorer) {
        explorer = new TBitmapExplorer(this);
        explorer->setAttribute(Qt::WA_DeleteOnClose);
        bitmapExplorer_ = explorer;
    }
    // Finds a referenced picture again by rebuilding its page's list, so ordinals count as the
    // `Pictures` hook counted them. Example: ordinal 2 on a page with two pictures gives null.
    const auto picture = [this](const TPictureRef& ref) -> TPixelBitmap* {
        const TEditor* editor = Editor(ref.Page);
        if (!editor) return nullptr;
        const std::vector<TPixelBitmap*> pictures = PagePictures(editor->Page());
        return ref.Ordinal >= 0 && ref.Ordinal < int(pictures.size()) ? pictures[size_t(ref.Ordinal)]
                                                                       : nullptr;
    };
    TBitmapExplorerHooks hooks;
    hooks.PageCount = [this] { return PageCount(); };
    hooks.PageName = [this](int page) { return PageDisplayName(page); };
    hooks.Pictures = [this](int page) {
        const TEditor* editor = Editor(page);
        return editor ? PagePictures(editor->Page()) : std::vector<TPixelBitmap*>{};
    };
    hooks.ShowPicture = [this, picture](const TPictureRef& ref) {
        // After switching pages, nothing is selected unless the current editor is the referenced
        // page's editor.
        if (ref.Page != Blatt_Tabs->currentIndex()) GoToPage(ref.Page);
        TEditor* editor = CurrentEditor();
        TPixelBitmap* chosen = picture(ref);
        if (!editor || !chosen || editor != Editor(ref.Page)) return;
        if (editor->Mode() != TToolMode::Select) editor->SetMode(TToolMode::Select);
        editor->ClearSelectionAndHandles();
        chosen->SetSelected(true);
        EditCommandDone(editor, false);
    };
    hooks.Apply = [this, picture](const TPictureRef& ref, TPictureOperation operation) {
        TEditor* editor = Editor(ref.Page);
        TPixelBitmap* chosen = picture(ref);
        // No change while a drag is active.
        if (!editor || !chosen || editor->DragActive()) return false;
        // The first call, with false, decides whether reducing can go ahead; if it cannot, the
        // operation returns false before any undo step is recorded.
        if (operation == TPictureOperation::Reduce && !chosen->ReduceResolution(false, kReduceFactor))
            return false;
        // The undo step is recorded before the change, so undo restores the picture as it was.
        editor->Undo().RecordUndo();
        switch (operation) {
        case TPictureOperation::Reduce:
            chosen->ReduceResolution(true, kReduceFactor);
            break;
        case TPictureOperation::Normalize: {
            const TPage& page = editor->Page();
            chosen->NormalizePicture({0, 0, page.PageWidth * 10.0f, page.PageHeight * 10.0f});
            break;
        }
        case TPictureOperation::Rotate:
            chosen->RotatePicture90();
            break;
        case TPictureOperation::Brighten:
            chosen->BrightenPicture(kBrightenStep);
            break;
        }
        EditCommandDone(editor, false);
        return true;
    };
    explorer->SetHooks(std::move(hooks));
    explorer->show();
    explorer->raise();
}

} // namespace velto
