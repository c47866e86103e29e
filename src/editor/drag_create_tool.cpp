// The tools that create an element with one drag: rectangle, circle, text frame and freehand.
// The element is put on the page at the press and follows the pointer; the release keeps it or,
// when it came out too small, takes it away again without an undo step.
#include "base/translation_table.h"
#include "document/page.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/undo_recorder.h"
#include "model/kreis.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text_rect.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

// Below these sizes (drawing units) a new element is dropped at the release.
constexpr float kMinRectangleSide = 1;
constexpr float kMinCircleRadius = 2;
constexpr float kMinTextFrameSide = 10;
constexpr size_t kMinFreehandNodes = 2;

class TDragCreateTool : public TCreatingTool {
public:
    using TCreatingTool::TCreatingTool;

    void Leave() override {
        if (element_) Release({});
    }

    void Press(const TPointerInput& in) override {
        if (IsRightPress(in)) {
            if (!element_) editor_.FinishCreation(); // the tool may be gone afterwards
            return;
        }
        if (!IsLeftPress(in) || element_) return;
        const TRPoint at = BeginPress(in);
        press_ = Mode() == TToolMode::Freehand ? in.At : at;
        editor_.Interaction.DragKind = TDragKind::Create;
        editor_.Undo().SaveBeforeState();
        ClearPageSelection();
        element_ = AddElement(NewElement());
        Shape(press_, {});
        RepaintElement(element_);
        emit editor_.SelectionChanged(); // the properties panel shows the new element
    }

    void Move(const TPointerInput& in) override {
        if (element_) editor_.AutoScroll(in.Pixel);
        const TRPoint at = SnapCursor(in);
        if (!element_ || !editor_.LeftDown) return;
        editor_.Interaction.FirstMove = false;
        if (Mode() == TToolMode::Freehand) {
            if (!AppendFreehandNode(in.At)) return;
        } else {
            Shape(at, in.Modifiers);
        }
        RepaintElement(element_);
    }

    void Release(const TPointerInput& in) override {
        if (in.Button != Qt::LeftButton && in.Button != Qt::NoButton) return;
        editor_.LeftDown = false;
        editor_.Interaction.DragKind = TDragKind::None;
        TElement* element = element_;
        element_ = nullptr;
        if (element) {
            if (Degenerate(*element)) {
                DiscardElement(element);
            } else {
                if (element->Kind == kindKreis) static_cast<TKreis*>(element)->KeepDegenerate = false;
                KeepElement(element);
            }
        }
        emit editor_.SelectionChanged();
        if (element && Mode() == TToolMode::TextFrame && Page().IndexOf(element) >= 0)
            emit editor_.TextFrameInputRequested();
    }

private:
    TElementPtr NewElement() const {
        switch (Mode()) {
        case TToolMode::Rectangle:
            return std::make_unique<TRechteck>();
        case TToolMode::Circle: {
            auto circle = std::make_unique<TKreis>();
            circle->KeepDegenerate = true; // a zero radius while the drag starts
            return circle;
        }
        case TToolMode::TextFrame:
            return std::make_unique<TTextRect>(CurrentLanguage());
        default: {
            auto line = std::make_unique<TPolyLine>();
            line->ApplyFreehandDefaults();
            return line;
        }
        }
    }

    // Gives the element the frame from the press to the cursor.
    void Shape(TRPoint cursor, Qt::KeyboardModifiers keys) {
        const bool square = keys.testFlag(Qt::ShiftModifier);
        const TEditOptions& o = editor_.Options;
        switch (Mode()) {
        case TToolMode::Rectangle: {
            frame_ = DragFrame(press_, cursor, o.RectZentriert, square);
            auto* r = static_cast<TRechteck*>(element_);
            r->SetRect(frame_, r->CornerRadius);
            break;
        }
        case TToolMode::TextFrame: {
            frame_ = DragFrame(press_, cursor, o.RectZentriert, square);
            auto* t = static_cast<TTextRect*>(element_);
            t->TextCorners = {TRPoint{frame_.Left, frame_.Top}, TRPoint{frame_.Right, frame_.Top},
                              TRPoint{frame_.Right, frame_.Bottom},
                              TRPoint{frame_.Left, frame_.Bottom}};
            t->RebuildLines();
            break;
        }
        case TToolMode::Circle: {
            frame_ = DragFrame(press_, cursor, o.CircleZentriert, square);
            static_cast<TKreis*>(element_)->BuildInRect(frame_);
            break;
        }
        default: {
            auto* line = static_cast<TPolyLine*>(element_);
            if (line->Points.empty()) line->Points.push_back(press_);
            break;
        }
        }
    }

    // Freehand: a node when the pointer left the last node by more than the step in x or y.
    bool AppendFreehandNode(TRPoint p) {
        auto* line = static_cast<TPolyLine*>(element_);
        const TRPoint last = line->Points.back();
        const double t = FreehandStep(editor_.GetZoom());
        if (std::fabs(p.X - last.X) <= t && std::fabs(p.Y - last.Y) <= t) return false;
        line->Points.push_back(p);
        return true;
    }

    bool Degenerate(const TElement& element) const {
        const float w = frame_.Right - frame_.Left;
        const float h = frame_.Bottom - frame_.Top;
        switch (Mode()) {
        case TToolMode::Rectangle:
            return w < kMinRectangleSide || h < kMinRectangleSide;
        case TToolMode::TextFrame:
            return w < kMinTextFrameSide || h < kMinTextFrameSide;
        case TToolMode::Circle:
            return std::max(w, h) / 2 < kMinCircleRadius;
        default:
            return static_cast<const TPolyLine&>(element).Points.size() < kMinFreehandNodes;
        }
    }

    TElement* element_ = nullptr; // under construction while the button is held
    TRPoint press_;
    TRRect frame_;
};

} // namespace

std::unique_ptr<TEditorTool> MakeDragCreateTool(TToolMode mode, TEditor& editor) {
    return std::make_unique<TDragCreateTool>(editor, mode);
}

} // namespace velto
