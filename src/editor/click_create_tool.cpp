// The tools that build a figure click by click: line, polygon and Bezier curve. The first click
// puts the figure on the page; every click fixes the node that follows the pointer and adds a
// new one; a right click or Esc ends the figure. Lines may get an automatic right-angle corner
// (Space cycles its mode while drawing).
#include "document/page.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/snapping.h"
#include "editor/undo_recorder.h"
#include "model/bezier.h"
#include "model/polyline.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace velto {
namespace {

// Two nodes closer than this in both x and y make a zero-length segment.
constexpr float kSameNode = 1.0f;

bool SameNode(TRPoint a, TRPoint b) {
    return std::fabs(a.X - b.X) < kSameNode && std::fabs(a.Y - b.Y) < kSameNode;
}

class TClickCreateTool : public TCreatingTool {
public:
    using TCreatingTool::TCreatingTool;

    void Leave() override {
        if (figure_) EndFigure();
    }

    void Press(const TPointerInput& in) override {
        if (IsRightPress(in)) {
            editor_.FinishCreation(); // the tool may be gone afterwards
            return;
        }
        if (!IsLeftPress(in)) return;
        const TRPoint at = BeginPress(in);
        lastInput_ = in;
        if (!figure_) StartFigure(at);
        std::vector<TRPoint>& nodes = figure_->Points;
        if (nodes.size() > 1 && SameNode(nodes[nodes.size() - 1], nodes[nodes.size() - 2]))
            return; // a zero-length segment
        // A pending corner stays where it is: it becomes a node of its own.
        cornerInFigure_ = false;
        editor_.Interaction.CornerPending = false;
        nodes.push_back(nodes.back());
        RepaintElement(figure_);
    }

    void Move(const TPointerInput& in) override {
        lastInput_ = in;
        if (figure_) editor_.AutoScroll(in.Pixel);
        SnapCursor(in);
        if (!figure_) return;
        FollowPointer(in);
    }

    void Release(const TPointerInput& in) override {
        if (in.Button != Qt::LeftButton) return;
        editor_.LeftDown = false;
        emit editor_.SelectionChanged();
    }

    bool KeyPress(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space && figure_ && Mode() == TToolMode::Line) {
            if (!event->isAutoRepeat()) {
                editor_.Interaction.CornerMode = (editor_.Interaction.CornerMode + 1) % 3;
                FollowPointer(lastInput_);
            }
            return true;
        }
        return TCreatingTool::KeyPress(event);
    }

    void FinishCreation() override {
        if (!figure_) {
            EndTool(); // the tool may be gone afterwards
            return;
        }
        EndFigure();
    }

    void PaintPreview(TDrawContext& ctx) override {
        // The control polygon of a Bezier curve under construction.
        if (!figure_ || Mode() != TToolMode::Bezier || !ctx.Painter) return;
        QPainter& p = *ctx.Painter;
        p.save();
        QPen pen(QColor(120, 120, 120), 1, Qt::DotLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        QPolygon polygon;
        for (TRPoint node : figure_->Points) polygon << ctx.View.ToPixel(node);
        p.drawPolyline(polygon);
        p.restore();
    }

private:
    void StartFigure(TRPoint at) {
        editor_.Undo().SaveBeforeState();
        ClearPageSelection();
        std::unique_ptr<TPointFigure> figure;
        if (Mode() == TToolMode::Line)
            figure = std::make_unique<TPolyLine>();
        else if (Mode() == TToolMode::Polygon)
            figure = std::make_unique<TPolygon>();
        else
            figure = std::make_unique<TBezier>();
        figure->Points = {at};
        figure_ = static_cast<TPointFigure*>(AddElement(std::move(figure)));
        editor_.Creating = true;
        editor_.InvalidateSnapIndex();
        emit editor_.CreationStarted(true);
    }

    // Index of the node before the rubber-band node (and before its corner).
    size_t PreviousIndex() const {
        return figure_->Points.size() - 2 - (cornerInFigure_ ? 1 : 0);
    }

    void FollowPointer(const TPointerInput& in) {
        std::vector<TRPoint>& nodes = figure_->Points;
        if (nodes.size() < 2) return;
        const TRPoint previous = nodes[PreviousIndex()];
        const TSnapCursor& cursor = editor_.SnapCursorState;
        const TKeyModifiers keys{bool(in.Modifiers & Qt::ShiftModifier),
                                 bool(in.Modifiers & Qt::ControlModifier),
                                 bool(in.Modifiers & Qt::AltModifier)};
        TRPoint target = cursor.At;
        TAutoCorner corner;
        editor_.SnapCursorState.AngleSnapped = false;
        if (!cursor.OnConnection && Mode() != TToolMode::Bezier) {
            const int cornerMode = Mode() == TToolMode::Line ? editor_.Interaction.CornerMode : 0;
            if (cornerMode == 0) {
                if (AngleSnapOn(editor_.Options, keys)) {
                    const TRPoint refs[] = {previous};
                    const TAngleSnap snap =
                        AngleSnap(in.At, refs, editor_.GetZoom(), TGrid::Of(Page()),
                                  GridSnapOn(editor_.Options, keys));
                    if (snap.Acted()) {
                        target = snap.Point;
                        editor_.SnapCursorState.AngleSnapped = true;
                    }
                }
            } else {
                corner = AutomaticCorner(previous, target, cornerMode);
            }
        }
        SetCorner(corner);
        figure_->Points.back() = target;
        editor_.Interaction.CornerPending = corner.Pending;
        editor_.Interaction.FirstMove = false;
        RepaintElement(figure_);
        EmitSegmentStatus(cornerInFigure_ ? corner.Corner : previous, target);
    }

    // The corner point lives in the figure, just before the rubber-band node, while pending.
    void SetCorner(const TAutoCorner& corner) {
        std::vector<TRPoint>& nodes = figure_->Points;
        if (corner.Pending && !cornerInFigure_) {
            nodes.insert(nodes.end() - 1, corner.Corner);
            cornerInFigure_ = true;
        } else if (!corner.Pending && cornerInFigure_) {
            nodes.erase(nodes.end() - 2);
            cornerInFigure_ = false;
        }
        if (cornerInFigure_) nodes[nodes.size() - 2] = corner.Corner;
    }

    // Ends the figure: the rubber-band node (and its corner) go; the figure stays when it has
    // enough nodes for its kind.
    void EndFigure() {
        TPointFigure* figure = figure_;
        figure_ = nullptr;
        std::vector<TRPoint>& nodes = figure->Points;
        if (cornerInFigure_ && nodes.size() >= 2) nodes.erase(nodes.end() - 2);
        cornerInFigure_ = false;
        if (!nodes.empty()) nodes.pop_back();
        bool keep = false;
        switch (Mode()) {
        case TToolMode::Line:
            keep = nodes.size() >= 2;
            break;
        case TToolMode::Polygon:
            keep = nodes.size() >= 3;
            break;
        default: {
            const int kept = BezierKeptNodes(int(nodes.size()));
            keep = kept > 0;
            if (keep) nodes.resize(size_t(kept));
            break;
        }
        }
        if (keep)
            KeepElement(figure);
        else
            DiscardElement(figure);
        editor_.Creating = false;
        editor_.Interaction.CornerPending = false;
        editor_.InvalidateSnapIndex();
        emit editor_.CreationStarted(false);
    }

    TPointFigure* figure_ = nullptr; // under construction
    bool cornerInFigure_ = false;
    TPointerInput lastInput_;
};

} // namespace

std::unique_ptr<TEditorTool> MakeClickCreateTool(TToolMode mode, TEditor& editor) {
    return std::make_unique<TClickCreateTool>(editor, mode);
}

} // namespace velto
