// The page editor's painting and the snapshot behind drag previews.
#include "editor/editor.h"

#include "editor/scroll_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace velto {

void TEditor::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Everything is drawn in scroll-box client pixels, like hit tests count them.
    painter.translate(-x(), -y());
    if (overlayActive_ && !overlay_->Background.isNull()) {
        PaintOverlay(painter);
        return;
    }
    PaintPageBuffered(painter, event->rect().translated(pos()));
    PaintToolPreview(painter);
}

// The tool's preview and the snapped cursor, over the page or over the snapshot.
void TEditor::PaintToolPreview(QPainter& painter) {
    TDrawContext ctx;
    static_cast<TViewContext&>(ctx) = ViewContext();
    ctx.Painter = &painter;
    ctx.Mode = settings_.Mode;
    ctx.TextAntiAliasing = settings_.TextAntiAliasing;
    ctx.Switches.PreviewMode = true;
    if (tool_) tool_->PaintPreview(ctx);
    if ((tool_ && tool_->ShowsSnapCursor()) || SnapCursorForced) PaintSnapCursor(ctx);
}

void TEditor::PaintPage(QPainter& painter, const QRect& area) {
    TDrawContext ctx;
    static_cast<TViewContext&>(ctx) = ViewContext();
    ctx.Painter = &painter;
    // A junction point that resized itself while drawn asks for its area again.
    ctx.Invalidate = [this](const QRect& r) { update(r.translated(-pos())); };
    painter_.Paint(page_, ctx, area, state_, settings_, Hooks);
    ++pagePaints_;
}

// The page is painted into an offscreen image first: on an image the page painter works in
// bands on several threads, and the widget then only receives the finished picture (an opaque
// copy, a fraction of a millisecond for a full view).
void TEditor::PaintPageBuffered(QPainter& painter, const QRect& area) {
    if (area.isEmpty()) return;
    const qreal ratio = devicePixelRatioF();
    const QSize device(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
    if (canvas_.width() < device.width() || canvas_.height() < device.height())
        canvas_ = QImage(device.expandedTo(canvas_.size()), QImage::Format_RGB32);
    if (canvas_.isNull()) {
        PaintPage(painter, area);
        return;
    }
    // The top-left part of the kept image, so that smaller areas need no new one.
    QImage view(canvas_.bits(), device.width(), device.height(), canvas_.bytesPerLine(),
                canvas_.format());
    view.setDevicePixelRatio(ratio);
    {
        QPainter offscreen(&view);
        offscreen.translate(-area.topLeft());
        PaintPage(offscreen, area);
    }
    painter.drawImage(area.topLeft(), view);
}

void TEditor::PaintOverlay(QPainter& painter) {
    painter.drawPixmap(0, 0, overlay_->Background);
    if (!DrawOverlayPreview) {
        PaintToolPreview(painter);
        return;
    }
    TDrawContext ctx;
    static_cast<TViewContext&>(ctx) = ViewContext();
    ctx.Painter = &painter;
    ctx.Mode = settings_.Mode;
    ctx.TextAntiAliasing = settings_.TextAntiAliasing;
    ctx.Switches.PreviewMode = true;
    DrawOverlayPreview(ctx);
}

void TEditor::SaveOverlayBackground() {
    const QSize client = ClientSize();
    if (client.isEmpty()) return;
    const qreal ratio = devicePixelRatioF();
    QPixmap& snapshot = overlay_->Background;
    const QSize device = (QSizeF(client) * ratio).toSize();
    if (snapshot.size() != device) snapshot = QPixmap(device);
    snapshot.setDevicePixelRatio(ratio);
    snapshot.fill(QColor(128, 128, 128));
    {
        QPainter painter(&snapshot);
        const QRect visible = geometry().intersected(QRect(QPoint(0, 0), client));
        painter.setClipRect(visible);
        PaintPageBuffered(painter, visible);
    }
    overlayActive_ = true;
    update();
}

void TEditor::RestoreOverlayBackground() {
    if (!overlayActive_) return;
    update();
}

void TEditor::EndOverlay() {
    if (!overlayActive_) return;
    overlayActive_ = false;
    update();
}

void TEditor::FullRepaint() {
    scrollBox_.viewport()->update();
    update();
}

void TEditor::ElementsChanged() {
    painter_.InvalidateBounds();
    update();
}

} // namespace velto
