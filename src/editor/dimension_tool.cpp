// The dimension tool: the first click puts a dimension of the current kind on the page with all
// its points there; the second click fixes the second point (radius and diameter end here); a
// third click fixes the dimension line of a standard dimension, or the first leg of an angle.
// A right click or Esc discards a dimension under construction.
#include "document/page.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/undo_recorder.h"
#include "model/bemassung.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

class TDimensionTool : public TCreatingTool {
public:
    TDimensionTool(TEditor& editor) : TCreatingTool(editor, TToolMode::Dimension) {}

    void Leave() override {
        if (dimension_) Discard();
    }

    void Press(const TPointerInput& in) override {
        if (IsRightPress(in)) {
            editor_.FinishCreation(); // the tool may be gone afterwards
            return;
        }
        if (!IsLeftPress(in)) return;
        const TRPoint at = BeginPress(in);
        int& stage = editor_.Interaction.DimensionStage;
        if (stage == 0) {
            Start(at);
            return;
        }
        Follow(at);
        if (stage == 1) {
            // The second point on the first makes nothing to measure: the click is ignored.
            if (std::fabs(at.X - first_.X) < 1 && std::fabs(at.Y - first_.Y) < 1) return;
            const int kind = dimension_->EffectiveKind();
            if (kind == dimRadial || kind == dimDiameter) {
                Finish();
                return;
            }
            stage = 2;
            return;
        }
        Finish();
    }

    void Move(const TPointerInput& in) override {
        if (dimension_) editor_.AutoScroll(in.Pixel);
        const TRPoint at = SnapCursor(in);
        if (!dimension_) return;
        Follow(at);
    }

    void Release(const TPointerInput& in) override {
        if (in.Button != Qt::LeftButton) return;
        editor_.LeftDown = false;
        emit editor_.SelectionChanged();
    }

    void FinishCreation() override {
        if (!dimension_) {
            EndTool(); // the tool may be gone afterwards
            return;
        }
        Discard();
    }

private:
    void Start(TRPoint at) {
        editor_.Undo().SaveBeforeState();
        ClearPageSelection();
        auto dimension = TBemassung::NewForTool(std::clamp(editor_.Options.DimensionKind, 0, 3), at);
        dimension->PageScaleFactor = Page().ScaleFactor;
        dimension_ = static_cast<TBemassung*>(AddElement(std::move(dimension)));
        first_ = at;
        editor_.Creating = true;
        editor_.Interaction.DimensionStage = 1;
        editor_.InvalidateSnapIndex();
        RepaintElement(dimension_);
        emit editor_.CreationStarted(true);
    }

    // Stage 1 moves the second point; stage 2 the first leg of an angle or the dimension line.
    void Follow(TRPoint at) {
        const int stage = editor_.Interaction.DimensionStage;
        if (stage == 1) {
            dimension_->DimPoint2 = at;
            if (dimension_->EffectiveKind() == dimStandard) dimension_->DimLinePoint = at;
        } else if (stage == 2) {
            if (dimension_->EffectiveKind() == dimAngular)
                dimension_->DimPoint1 = at;
            else
                dimension_->SetDimLineThrough(at);
        }
        dimension_->RecalcDimension(editor_.ResolveTextVariables);
        RepaintElement(dimension_);
    }

    void Finish() {
        TBemassung* dimension = dimension_;
        dimension_ = nullptr;
        editor_.Creating = false;
        editor_.Interaction.DimensionStage = 0;
        KeepElement(dimension);
        emit editor_.CreationStarted(false);
    }

    void Discard() {
        TBemassung* dimension = dimension_;
        dimension_ = nullptr;
        editor_.Creating = false;
        editor_.Interaction.DimensionStage = 0;
        DiscardElement(dimension);
        emit editor_.CreationStarted(false);
    }

    TBemassung* dimension_ = nullptr; // under construction
    TRPoint first_;
};

} // namespace

std::unique_ptr<TEditorTool> MakeDimensionTool(TEditor& editor) {
    return std::make_unique<TDimensionTool>(editor);
}

} // namespace velto
