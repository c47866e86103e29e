// Placing (mode 10): content that paste, duplicate or a library drop appended and selected
// follows the pointer with the snaps of a move until a left click puts it down (one undo step);
// with repeat placing a copy of it then follows the pointer again. A right click or Esc
// deletes the floating content.
#include "document/page.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/hit_search.h"
#include "editor/move_drag.h"
#include "editor/placing_start.h"
#include "editor/scroll_box.h"
#include "editor/selection.h"
#include "editor/undo_recorder.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>

namespace velto {
namespace {

class TPlacingTool : public TCreatingTool {
public:
    TPlacingTool(TEditor& editor) : TCreatingTool(editor, TToolMode::Placing) {}

    bool ShowsSnapCursor() const override { return false; }

    void Enter() override {
        TCreatingTool::Enter();
        Start(editor_.mapFromGlobal(QCursor::pos()) + editor_.pos());
    }

    void Leave() override { StopDrag(false); }

    void Press(const TPointerInput& in) override {
        if (IsRightPress(in)) {
            editor_.FinishCreation(); // the tool may be gone afterwards
            return;
        }
        if (!IsLeftPress(in)) return;
        if (!drag_) {
            EndTool();
            return;
        }
        Move(in);
        Commit(in);
    }

    void Move(const TPointerInput& in) override {
        if (!drag_) return;
        // After a scroll the snapshot behind the preview shows another part of the page.
        if (editor_.AutoScroll(in.Pixel)) editor_.SaveOverlayBackground();
        const QPoint pointer = Confined(in.Pixel.toPoint());
        // Zooming while placing keeps the content where it is on the page.
        drag_->FollowView(editor_.ViewContext());
        const TKeyModifiers keys{bool(in.Modifiers & Qt::ShiftModifier),
                                 bool(in.Modifiers & Qt::ControlModifier),
                                 bool(in.Modifiers & Qt::AltModifier)};
        if (drag_->Update(pointer, keys)) editor_.RestoreOverlayBackground();
    }

    void FinishCreation() override {
        // Cancel: the floating content goes; copies placed before stay.
        TEditor& editor = editor_;
        StopDrag(false);
        for (TElement* element : content_) Page().Remove(element);
        content_.clear();
        editor.Undo().ClearBeforeState();
        editor.Interaction.RepeatPlacing = false;
        ReleaseConfinement();
        editor.InvalidateSnapIndex();
        editor.ElementsChanged();
        emit editor.SelectionChanged();
        emit editor.ToolFinished(); // the main window may replace this tool now
    }

private:
    // The selected content starts to follow the pointer (client pixels of the scroll box).
    void Start(QPoint clientPointer) {
        content_.clear();
        for (TElement* element : Page().SelectedElements())
            if (Page().IndexOf(element) >= 0) content_.push_back(element);
        if (content_.empty()) return;

        const TViewContext view = editor_.ViewContext();
        const TRRect bounds = SelectionBounds(view, content_);
        const TRPoint centre{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
        const QRect client(QPoint(0, 0), editor_.ScrollBox().ClientSize());
        const TPlacingStart start = StartPlacing(centre, view.View, client, clientPointer);
        Confine(start.Confinement);
        if (start.Pointer != clientPointer && editor_.isVisible())
            QCursor::setPos(editor_.ScrollBox().viewport()->mapToGlobal(start.Pointer));

        TMoveDragSetup setup;
        setup.Target = editor_.EditTarget();
        setup.Elements = content_;
        setup.PressPixel = start.DragStart - editor_.pos();
        setup.Placing = true;
        editor_.DownPixel = setup.PressPixel;
        editor_.MoveDragActive = true;
        drag_ = std::make_unique<TMoveDrag>(std::move(setup));
        emit editor_.HintChanged(drag_->HintCaption(), drag_->HintText());
        drag_->SetDragState(true);
        editor_.SaveOverlayBackground();
        editor_.DrawOverlayPreview = [this](TDrawContext& ctx) {
            if (drag_) drag_->DrawPreview(ctx);
        };
        // The synthetic move: the content jumps with its centre under the pointer.
        TPointerInput in;
        in.Pixel = start.Pointer - editor_.pos();
        in.At = editor_.PixelToDrawing(in.Pixel);
        in.Modifiers = QGuiApplication::keyboardModifiers();
        Move(in);
        editor_.RestoreOverlayBackground();
    }

    void Commit(const TPointerInput& in) {
        TEditor& editor = editor_;
        editor.Undo().RecordUndo();
        StopDrag(true);
        editor.InvalidateSnapIndex();
        editor.ElementsChanged();
        emit editor.ElementsInserted();
        if (editor.Interaction.RepeatPlacing) {
            PasteAgain(in);
            return;
        }
        ReleaseConfinement();
        emit editor.SelectionChanged();
        emit editor.ToolFinished(); // the main window may replace this tool now
    }

    // Repeat placing: the content is pasted again (new identities, as every paste gives them)
    // and follows the pointer.
    void PasteAgain(const TPointerInput& in) {
        TEditor& editor = editor_;
        if (!editor.PasteAgain || !editor.PasteAgain()) {
            editor.Interaction.RepeatPlacing = false;
            ReleaseConfinement();
            emit editor.SelectionChanged();
            emit editor.ToolFinished(); // the main window may replace this tool now
            return;
        }
        emit editor.SelectionChanged();
        Start(in.Pixel.toPoint() + editor.pos());
    }

    // Ends the drag; apply moves the content to where the pointer put it.
    void StopDrag(bool apply) {
        if (drag_) {
            if (apply)
                drag_->Finish();
            else
                drag_->Cancel();
            drag_.reset();
        }
        editor_.DrawOverlayPreview = nullptr;
        editor_.EndOverlay();
        editor_.MoveDragActive = false;
        emit editor_.HintChanged(QString(), QString());
    }

    // The pointer stays inside the confinement while placing. It is kept in scroll-box client
    // pixels: zooming and scrolling move the control under it.
    void Confine(const QRect& clientArea) { confinement_ = clientArea; }
    void ReleaseConfinement() { confinement_ = QRect(); }
    // p and the result are control pixels.
    QPoint Confined(QPoint p) const {
        if (confinement_.isNull()) return p;
        const QRect& c = confinement_;
        const QPoint client = p + editor_.pos();
        return QPoint(std::clamp(client.x(), c.left(), std::max(c.left(), c.right())),
                      std::clamp(client.y(), c.top(), std::max(c.top(), c.bottom()))) -
               editor_.pos();
    }

    std::vector<TElement*> content_; // the floating content
    std::unique_ptr<TMoveDrag> drag_;
    QRect confinement_;
};

} // namespace

std::unique_ptr<TEditorTool> MakePlacingTool(TEditor& editor) {
    return std::make_unique<TPlacingTool>(editor);
}

} // namespace velto
