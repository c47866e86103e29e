// The zoom tool (mode 6): clicks zoom in and out at the pointer, a frame zooms to its contents.
#include "editor/editor.h"
#include "editor/editor_tool.h"

#include <QPainter>
#include <cstdlib>

namespace velto {
namespace {

// The factor each click multiplies or divides the zoom by: a zoom of 1 becomes 1.4 when zooming
// in.
constexpr float kZoomStep = 1.4f;
// A frame must be larger than this many pixels each way to zoom to it.
constexpr int kMinFramePixels = 8;
// Screen cursor "LUPE".
constexpr int kZoomCursor = 1;

// The tool of TToolMode::Zoom: a left press starts a possible frame, moving the mouse turns it
// into a drawn frame, and the left release either zooms to the frame or zooms in at the pointer; a
// right release zooms out.
class TZoomTool : public TEditorTool {
public:
    using TEditorTool::TEditorTool;
    TToolMode Mode() const override { return TToolMode::Zoom; }

    void Enter() override {
        // The zoom tool does not work on the selection, so it clears the selection and its handles
        // on entry.
        editor_.ClearSelectionAndHandles();
        editor_.SetScreenCursor(kZoomCursor);
    }
    void Leave() override {
        // Leaving during a frame drag ends the overlay so no dotted rectangle is left on the page.
        framing_ = false;
        editor_.EndOverlay();
        editor_.SetScreenCursor(0);
    }

    void Press(const TPointerInput& in) override {
        // Only a plain left press, without the right button held, starts a frame.
        if (in.Button == Qt::LeftButton && !(in.Buttons & Qt::RightButton)) {
            editor_.DownPixel = in.Pixel.toPoint();
            editor_.LeftDown = true;
            editor_.Interaction.FirstMove = true;
            editor_.Interaction.DragKind = TDragKind::Frame;
            editor_.Interaction.Delta = {0, 0};
            framing_ = false;
            pointer_ = editor_.DownPixel;
        } else if (in.Button == Qt::MiddleButton) {
            // The middle button only records the press pixel, which the editor's scrolling reads.
            editor_.DownPixel = in.Pixel.toPoint();
        }
    }

    void Move(const TPointerInput& in) override {
        // Moves without a held left button, or after a press this tool did not start, are ignored.
        if (!editor_.LeftDown || !(in.Buttons & Qt::LeftButton)) return;
        editor_.AutoScroll(in.Pixel);
        if (!framing_) {
            framing_ = true;
            editor_.Interaction.FirstMove = false;
            // The first move saves the overlay background once; later moves only restore it.
            editor_.SaveOverlayBackground();
        }
        pointer_ = in.Pixel.toPoint();
        const QPoint size = pointer_ - editor_.DownPixel;
        const double zoom = editor_.GetZoom();
        // Delta is the frame size in drawing units: 140 pixels at zoom 2 give 70.
        editor_.Interaction.Delta = {float(size.x() / zoom), float(size.y() / zoom)};
        editor_.RestoreOverlayBackground();
    }

    void Release(const TPointerInput& in) override {
        if (in.Button == Qt::RightButton) {
            // Zooming out stops once the zoom is at kMinZoom or below.
            if (editor_.GetZoom() > TEditor::kMinZoom)
                editor_.ZoomAt(in.At, true, editor_.GetZoom() / kZoomStep);
            emit editor_.SelectionChanged();
            return;
        }
        if (in.Button != Qt::LeftButton || !editor_.LeftDown) return;
        editor_.LeftDown = false;
        editor_.Interaction.DragKind = TDragKind::None;
        // Whether a frame was drawn is read before the flag is reset.
        const bool framed = framing_;
        framing_ = false;
        editor_.EndOverlay();
        const QPoint down = editor_.DownPixel, up = in.Pixel.toPoint();
        // A frame must exceed kMinFramePixels in both directions; a 20 by 5 pixel drag counts as a
        // click and zooms in instead.
        if (framed && std::abs(up.x() - down.x()) > kMinFramePixels &&
            std::abs(up.y() - down.y()) > kMinFramePixels) {
            const TRPoint a = editor_.PixelToDrawing(down), b = editor_.PixelToDrawing(up);
            // The two corners are passed as they were dragged, in either order.
            editor_.ZoomToRect({a.X, a.Y, b.X, b.Y});
        } else if (editor_.GetZoom() < TEditor::kMaxZoom) {
            editor_.ZoomAt(in.At, true, editor_.GetZoom() * kZoomStep);
        }
        emit editor_.SelectionChanged();
    }

    void PaintPreview(TDrawContext& ctx) override {
        // Nothing is drawn until the first move after a left press.
        if (!framing_ || !ctx.Painter) return;
        const QPoint offset = editor_.pos();
        ctx.Painter->save();
        ctx.Painter->setRenderHint(QPainter::Antialiasing, false);
        ctx.Painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        ctx.Painter->setBrush(Qt::NoBrush);
        // DownPixel and pointer_ are editor pixels, so the painter's rectangle is shifted by the
        // editor's position; normalized allows dragging in any direction.
        ctx.Painter->drawRect(QRect(editor_.DownPixel + offset, pointer_ + offset).normalized());
        ctx.Painter->restore();
    }

private:
    // Set by the first move after a left press, cleared on release, on leaving and by a new press.
    bool framing_ = false;
    // The latest pointer pixel, the opposite corner of the frame.
    QPoint pointer_;
};

} // namespace

std::unique_ptr<TEditorTool> MakeZoomTool(TEditor& editor) {
    return std::make_unique<TZoomTool>(editor);
}

} // namespace velto
