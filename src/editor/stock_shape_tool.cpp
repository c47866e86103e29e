// The special-shape tool: a press puts the chosen shape on the page, the drag fits it into the
// frame from the press to the snap cursor (Shift: a square frame), and the release keeps it
// selected, or takes it away without an undo step when the frame is too small.
#include "base/translation_table.h"
#include "document/page.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/stock_shapes.h"
#include "editor/undo_recorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velto {
namespace {

// Below this width or height (drawing units) the shape is dropped at the release.
constexpr double kMinShapeSide = 2;

class TSpecialShapeTool : public TCreatingTool {
public:
    explicit TSpecialShapeTool(TEditor& editor)
        : TCreatingTool(editor, TToolMode::SpecialShape) {}

    void Leave() override {
        if (element_) Release({});
    }

    void Press(const TPointerInput& in) override {
        if (IsRightPress(in)) {
            if (!element_) editor_.FinishCreation(); // the tool may be gone afterwards
            return;
        }
        if (!IsLeftPress(in) || element_) return;
        // The choice is taken at the press and kept for the whole drag.
        choice_ = CurrentSpecialShape();
        TElementPtr shape = CreateSpecialShape(choice_.Type, choice_.Params, CurrentLanguage());
        if (!shape) return;
        press_ = BeginPress(in);
        editor_.Interaction.DragKind = TDragKind::Create;
        editor_.Undo().SaveBeforeState();
        ClearPageSelection();
        element_ = AddElement(std::move(shape));
        Fit(press_, {});
        RepaintElement(element_);
        emit editor_.SelectionChanged();
    }

    void Move(const TPointerInput& in) override {
        if (element_) editor_.AutoScroll(in.Pixel);
        const TRPoint at = SnapCursor(in);
        if (!element_ || !editor_.LeftDown) return;
        editor_.Interaction.FirstMove = false;
        Fit(at, in.Modifiers);
        RepaintElement(element_);
    }

    void Release(const TPointerInput& in) override {
        if (in.Button != Qt::LeftButton && in.Button != Qt::NoButton) return;
        editor_.LeftDown = false;
        editor_.Interaction.DragKind = TDragKind::None;
        TElement* element = std::exchange(element_, nullptr);
        if (element) {
            if (in.Button == Qt::LeftButton) Fit(SnapCursor(in), in.Modifiers);
            if (std::fabs(frame_.X2 - frame_.X1) < kMinShapeSide ||
                std::fabs(frame_.Y2 - frame_.Y1) < kMinShapeSide) {
                DiscardElement(element);
            } else {
                KeepElement(element);
                element->SetSelected(true);
                editor_.ElementsChanged();
            }
        }
        emit editor_.SelectionChanged();
    }

private:
    // The frame from the press to the cursor; Shift makes both sides the larger one, keeping
    // the drag direction.
    void Fit(TRPoint cursor, Qt::KeyboardModifiers keys) {
        double dx = double(cursor.X) - press_.X;
        double dy = double(cursor.Y) - press_.Y;
        if (keys.testFlag(Qt::ShiftModifier)) {
            const double side = std::max(std::fabs(dx), std::fabs(dy));
            dx = std::copysign(side, dx);
            dy = std::copysign(side, dy);
        }
        frame_ = {press_.X, press_.Y, press_.X + dx, press_.Y + dy};
        FitSpecialShape(*element_, choice_.Type, choice_.Params, frame_);
    }

    TElement* element_ = nullptr; // under construction while the button is held
    TRPoint press_;
    TShapeFrame frame_;
    TSpecialShapeChoice choice_;
};

} // namespace

std::unique_ptr<TEditorTool> MakeSpecialShapeTool(TEditor& editor) {
    return std::make_unique<TSpecialShapeTool>(editor);
}

} // namespace velto
