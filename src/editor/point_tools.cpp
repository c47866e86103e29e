// The tools that place an element with one click at the snap cursor: the text tool (its
// template text follows the cursor as a preview) and the junction-point tool.
#include "base/presets.h"
#include "base/translation_table.h"
#include "document/page.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/undo_recorder.h"
#include "model/lpunkt.h"
#include "model/text.h"
#include "model/view_context.h"

namespace velto {
namespace {

class TTextTool : public TCreatingTool {
public:
    TTextTool(TEditor& editor) : TCreatingTool(editor, TToolMode::Text) {}

    void Enter() override {
        TCreatingTool::Enter();
        // The template has the default text settings of the moment the tool is chosen.
        template_ = std::make_unique<TText>(CurrentLanguage());
        template_->SetFormSheet(editor_.FormSheetEditing());
    }

    void Leave() override { HidePreview(); }

    void Press(const TPointerInput& in) override {
        if (IsRightPress(in)) {
            editor_.FinishCreation(); // the tool may be gone afterwards
            return;
        }
        if (!IsLeftPress(in)) return;
        const TRPoint at = BeginPress(in);
        // The text presets may have changed since the tool was chosen (the properties panel
        // edits them while the tool waits): the new text takes them as they are now.
        template_->ApplyPreset(CurrentPresets().Text);
        FollowCursor(at);
        editor_.Undo().RecordUndo();
        ClearPageSelection();
        TElementPtr copy = template_->Clone();
        TElement* text = AddElement(std::move(copy));
        text->SetSelected(true);
        RepaintElement(text);
        editor_.InvalidateSnapIndex();
        emit editor_.SelectionChanged();
        emit editor_.TextInputRequested();
    }

    void Move(const TPointerInput& in) override { FollowCursor(SnapCursor(in)); }

    void Release(const TPointerInput& in) override {
        if (in.Button == Qt::LeftButton) editor_.LeftDown = false;
    }

    void PaintPreview(TDrawContext& ctx) override {
        if (previewShown_ && template_) template_->Draw(ctx);
    }

    const TText* Template() const { return template_.get(); }

private:
    // The template's anchor goes to the cursor; the area it left and the one it takes are
    // painted again.
    void FollowCursor(TRPoint at) {
        if (!template_) return;
        const TRPoint anchor = template_->Anchor();
        if (previewShown_ && anchor == at) return;
        const QRect before = previewShown_ ? ElementArea(template_.get()) : QRect();
        template_->Move({at.X - anchor.X, at.Y - anchor.Y});
        previewShown_ = true;
        editor_.update(before.united(ElementArea(template_.get())).translated(-editor_.pos()));
    }

    void HidePreview() {
        if (!previewShown_ || !template_) return;
        editor_.update(ElementArea(template_.get()).translated(-editor_.pos()));
        previewShown_ = false;
    }

    std::unique_ptr<TText> template_;
    bool previewShown_ = false;
};

class TJunctionTool : public TCreatingTool {
public:
    TJunctionTool(TEditor& editor) : TCreatingTool(editor, TToolMode::Junction) {}

    void Press(const TPointerInput& in) override {
        if (IsRightPress(in)) {
            editor_.FinishCreation(); // the tool may be gone afterwards
            return;
        }
        if (!IsLeftPress(in)) return;
        const TRPoint at = BeginPress(in);
        editor_.Undo().RecordUndo();
        TElement* junction = AddElement(std::make_unique<TLoetpunkt>(at));
        RepaintElement(junction);
        editor_.InvalidateSnapIndex();
    }

    void Move(const TPointerInput& in) override { SnapCursor(in); }

    void Release(const TPointerInput& in) override {
        if (in.Button != Qt::LeftButton) return;
        editor_.LeftDown = false;
        emit editor_.SelectionChanged();
    }
};

} // namespace

std::unique_ptr<TEditorTool> MakeTextTool(TEditor& editor) {
    return std::make_unique<TTextTool>(editor);
}

std::unique_ptr<TEditorTool> MakeJunctionTool(TEditor& editor) {
    return std::make_unique<TJunctionTool>(editor);
}

} // namespace velto
