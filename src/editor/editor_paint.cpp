// The page editor's painting and the snapshot behind drag previews.
#include "editor/editor.h"

#include "editor/scroll_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace velto {

void TEditor::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Everything is drawn in scroll-box client pixels, like hit tests count them.
    painter.translate(-x(), -y());
    if (overlayActive_ && !overlay_->Background.isNull()) {
        PaintOverlay(painter);
        return;
    }
    PaintPage(painter, event->rect().translated(pos()));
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
    if (tool_ && tool_->ShowsSnapCursor()) PaintSnapCursor(ctx);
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
        PaintPage(painter, visible);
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
