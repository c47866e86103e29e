// The page editor's view: zoom, scrolling and the zoom commands.
#include "editor/editor.h"
#include "editor/parent_child_colouring.h"

#include "document/page.h"
#include "editor/scroll_box.h"
#include "editor/undo_history.h"
#include "editor/undo_recorder.h"
#include "render/grid.h"

#include <QCursor>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace velto {
namespace {

// The page is zoomed with this much room around it.
constexpr double kPageZoomMargin = 1.005;
// Widen adds this fraction of the width on the left and again on the right, and likewise for the
// height: a box 100 units wide becomes 120 wide.
constexpr double kElementsMargin = 0.10;
constexpr double kComponentElementsMargin = 0.20;

// Control size of a page side; a damaged page size never gives an impossible widget.
int SidePixels(int32_t millimetres, float zoom) {
    // Millimetres times 10 are drawing units, and times the zoom they are pixels: 210 mm at zoom
    // 0.2 gives 420 pixels. The result is kept between 1 and the largest widget size.
    const double pixels = std::nearbyint(double(millimetres) * zoom * 10.0);
    return int(std::clamp(pixels, 1.0, double(QWIDGETSIZE_MAX)));
}

TRRect Widen(TRRect r, double fraction) {
    const double dx = (double(r.Right) - r.Left) * fraction;
    const double dy = (double(r.Bottom) - r.Top) * fraction;
    return {float(r.Left - dx), float(r.Top - dy), float(r.Right + dx), float(r.Bottom + dy)};
}

// The page size in millimetres times 10 gives the page in drawing units. Each edge is clamped
// separately, so a box wholly off the page collapses onto the page border.
TRRect ClipToPage(TRRect r, const TPage& page) {
    const float w = page.PageWidth * 10.0f, h = page.PageHeight * 10.0f;
    return {std::clamp(r.Left, 0.0f, w), std::clamp(r.Top, 0.0f, h), std::clamp(r.Right, 0.0f, w),
            std::clamp(r.Bottom, 0.0f, h)};
}

} // namespace

// A null overlay gets buffers of its own. The undo recorder is built after the history it refers
// to, and the tool is made last, after the hooks are set. Scrolling and client resizing both end
// in OnScrollBoxScrolled.
TEditor::TEditor(TPage& page, TScrollBoxEx& scrollBox, const TSurfaceSettings& settings,
                 std::shared_ptr<TOverlayBuffers> overlay, QWidget* parent)
    : QWidget(parent), page_(page), scrollBox_(scrollBox), settings_(settings),
      overlay_(overlay ? std::move(overlay) : std::make_shared<TOverlayBuffers>()) {
    setObjectName(QStringLiteral("TEditor"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(SidePixels(page_.PageWidth, GetZoom()), SidePixels(page_.PageHeight, GetZoom()));
    connect(&scrollBox_, &TScrollBoxEx::Scrolled, this, [this] { OnScrollBoxScrolled(); });
    connect(&scrollBox_, &TScrollBoxEx::ClientResized, this, [this] { OnScrollBoxScrolled(); });
    undoHistory_ = std::make_unique<TUndoHistory>();
    undoRecorder_ = std::make_unique<TPageUndoRecorder>(*undoHistory_, page_);
    Hooks.ParentChildColouring = [this](TDrawContext& ctx, const QRect& area) {
        PaintParentChildColouring(page_, ctx, area, FormSheetEditing());
    };
    Hooks.Handles = [this](TDrawContext& ctx, const QRect&) {
        PaintHandles(ctx);
        PaintLinkMark(ctx, hoveredLink_);
    };
    tool_ = MakeEditorTool(mode_, *this);
}

TEditor::~TEditor() = default;

float TEditor::GetZoom() const {
    // A damaged file may hold any zoom: the editor shows it within the limits.
    const float z = page_.Zoom;
    // A NaN or infinite zoom falls back to 0.2. SetZoom stores any value unclamped, while sizes
    // and conversions use this clamped one.
    return std::isfinite(z) ? std::clamp(z, kMinZoom, kMaxZoom) : 0.2f;
}

void TEditor::SetZoom(float zoom) {
    page_.Zoom = zoom;
    resize(SidePixels(page_.PageWidth, GetZoom()), SidePixels(page_.PageHeight, GetZoom()));
    // Scroll ranges belong to the scroll box, so they are refreshed only while this editor is its
    // content.
    if (scrollBox_.Content() == this) scrollBox_.UpdateScrollRanges();
    emit StatusChanged({QStringLiteral("nc"), QStringLiteral("nc"), QStringLiteral("nc"),
                        QStringLiteral("nc"), QPoint(-100, -100), GetZoom()});
}

QSize TEditor::ClientSize() const {
    return scrollBox_.ClientSize();
}

// Divides by the clamped zoom: at 0.5, pixel (100,40) becomes drawing point (200,80).
TRPoint TEditor::PixelToDrawing(QPointF pixel) const {
    const double z = GetZoom();
    return {float(pixel.x() / z), float(pixel.y() / z)};
}

QPoint TEditor::DrawingToPixel(TRPoint p) const {
    const double z = GetZoom();
    return {RoundToPixel(p.X * z), RoundToPixel(p.Y * z)};
}

TViewTransform TEditor::View() const {
    TViewTransform view;
    view.ScaleX = view.ScaleY = GetZoom();
    // The widget's own position gives the view offset.
    view.OffsetX = x();
    view.OffsetY = y();
    return view;
}

TViewContext TEditor::ViewContext() const {
    TViewContext ctx;
    ctx.View = View();
    ctx.SelectionColours = {settings_.Colours.Selection1, settings_.Colours.Selection2,
                            settings_.Colours.Selection3};
    ctx.ResolveTextVariables = ResolveTextVariables;
    ctx.Switches.DimensionsShown = settings_.ShowDimensions;
    return ctx;
}

void TEditor::ZoomAt(TRPoint p, bool moveCursor, float zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const float old = GetZoom();
    // Zooms that are equal to the hundredth count as no change: 0.201 against 0.2 gives 20 both
    // times, so the call returns early.
    if (std::nearbyint(zoom * 100.0) == std::nearbyint(old * 100.0)) return;

    // Updates stay off while the size and the scroll position change, so p lands in the client's
    // centre without intermediate repaints.
    scrollBox_.setUpdatesEnabled(false);
    SetZoom(zoom);
    const QPoint pixel = DrawingToPixel(p);
    const QSize client = ClientSize();
    ScrollTo(pixel - QPoint(client.width() / 2, client.height() / 2));
    scrollBox_.setUpdatesEnabled(true);

    // During a move drag the press pixel is scaled with the zoom so that it stays on the same
    // drawing point: going from 0.2 to 0.4 turns (50,30) into (100,60).
    if (MoveDragActive) {
        const double ratio = double(zoom) / old;
        DownPixel =
            QPoint(RoundToPixel(DownPixel.x() * ratio), RoundToPixel(DownPixel.y() * ratio));
    }
    FullRepaint();
    if (moveCursor) MovePointer(mapToGlobal(DrawingToPixel(p)));
    // The overlay background is saved again after the repaint so that it matches the new zoom.
    if (overlayActive_) SaveOverlayBackground();
    emit Scrolled(true, true);
    if (ForgetSnapCursor) ForgetSnapCursor();
}

void TEditor::ScrollTo(QPoint position) {
    if (scrollBox_.Content() != this) {
        // A page not shown keeps the position for when it is shown.
        page_.ScrollX = std::max(0, position.x());
        page_.ScrollY = std::max(0, position.y());
        return;
    }
    scrollBox_.SetScrollPosition(position);
}

void TEditor::CenterOn(TRPoint p) {
    const QSize client = ClientSize();
    ScrollTo(DrawingToPixel(p) - QPoint(client.width() / 2, client.height() / 2));
    emit Scrolled(true, true);
}

void TEditor::ZoomToRect(const TRRect& r) {
    ZoomToRectIn(r, ClientSize());
}

void TEditor::ZoomToRectIn(const TRRect& rect, QSize client) {
    const TRRect r = NormalizedRect(rect);
    const QPoint a = DrawingToPixel({r.Left, r.Top});
    const QPoint b = DrawingToPixel({r.Right, r.Bottom});
    // Width and height are at least one pixel, so an empty rectangle does not divide by zero; it
    // drives the zoom up to the limit instead.
    const int w = std::max(1, b.x() - a.x());
    const int h = std::max(1, b.y() - a.y());
    // This is the factor that fits both sides. For example, 200 by 100 pixels in an 800 by 600
    // client gives min(4, 6) = 4, so the zoom is multiplied by 4.
    const double f = std::min(double(client.width()) / w, double(client.height()) / h);
    double zoom = std::min(double(GetZoom()) * f, double(kMaxZoom));
    zoom = std::max(zoom, double(kMinZoom));
    scrollBox_.setUpdatesEnabled(false);
    SetZoom(float(zoom));
    CenterOn({float((double(r.Left) + r.Right) / 2), float((double(r.Top) + r.Bottom) / 2)});
    scrollBox_.setUpdatesEnabled(true);
    if (overlayActive_) SaveOverlayBackground();
    FullRepaint();
}

void TEditor::ZoomPage() {
    // Measured as if both scroll bars were hidden: a page that fits needs none.
    ScrollTo({0, 0});
    // The page plus half a percent is fitted, starting from the top-left scroll position.
    ZoomToRectIn({0, 0, float(page_.PageWidth * 10.0 * kPageZoomMargin),
                  float(page_.PageHeight * 10.0 * kPageZoomMargin)},
                 scrollBox_.FullClientSize());
}

void TEditor::ZoomElements() {
    const TViewContext ctx = ViewContext();
    std::optional<TRRect> bounds;
    for (const TElementPtr& e : page_.Elements()) {
        // While the form sheet is edited only its elements count; otherwise every element does.
        if (state_.FormSheetEditing && !e->FormSheet) continue;
        const TRRect b = NormalizedRect(e->GetBounds(ctx));
        bounds = bounds ? UniteRects(*bounds, b) : b;
    }
    // With nothing counted, the zoom stays as it is.
    if (!bounds) return;
    // The component anchor is added to the box, so it lies inside the zoomed area.
    if (state_.ComponentEditing)
        *bounds = UniteRects(
            *bounds, {ComponentAnchor.X, ComponentAnchor.Y, ComponentAnchor.X, ComponentAnchor.Y});
    const double margin = state_.ComponentEditing ? kComponentElementsMargin : kElementsMargin;
    ZoomToRect(ClipToPage(Widen(*bounds, margin), page_));
}

void TEditor::ZoomSelection() {
    const TViewContext ctx = ViewContext();
    std::optional<TRRect> bounds;
    // Every selected element counts, whatever its layer; without a selection nothing happens.
    for (const TElement* e : page_.SelectedElements()) {
        const TRRect b = NormalizedRect(e->GetBounds(ctx));
        bounds = bounds ? UniteRects(*bounds, b) : b;
    }
    if (!bounds) return;
    ZoomToRect(ClipToPage(Widen(*bounds, kElementsMargin), page_));
}

void TEditor::SetFormSheetEditing(bool on) {
    if (state_.FormSheetEditing == on) return;
    // This does nothing when the value is unchanged. Otherwise the overlay is ended before the
    // layer changes, and then the widget repaints.
    EndOverlay();
    state_.FormSheetEditing = on;
    update();
}

void TEditor::SetComponentEditing(bool on) {
    if (state_.ComponentEditing == on) return;
    EndOverlay();
    state_.ComponentEditing = on;
    update();
}

void TEditor::OnScrollBoxScrolled() {
    // Only the editor that the scroll box shows reacts. It saves the overlay background anew and
    // forgets the snap cursor, as after a zoom.
    if (scrollBox_.Content() != this) return;
    if (overlayActive_) SaveOverlayBackground();
    if (ForgetSnapCursor) ForgetSnapCursor();
}

} // namespace velto
