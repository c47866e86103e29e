/*
 * Paints the ruler and turns a drag that starts on it into a magnet line. The ticks and labels
 * come from ComputeRulerScale, fed with the zoom, scale factor and origin of the attached editor's
 * page. The ruler and the editor exchange positions through global coordinates: PageOffset places
 * the editor's origin along the ruler, and EditorPixel maps mouse events into editor pixels. A
 * press creates the TMagnetLineDrag, moves update it, and a release either finishes it with an
 * undo step or cancels it. SetEditor drops any drag in progress.
 */
#include "editor/ruler.h"

#include "document/page.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "editor/snapping.h"
#include "editor/undo_recorder.h"
#include "render/ruler_scale.h"
#include "ui/message_box.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace velto {
namespace {

const QColor kPointerMark(0, 0, 255);
// Indexed by the tick level, so levels run from 0 to 2.
constexpr int kTickLengths[] = {3, 5, 8};

} // namespace

TRuler::TRuler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    // Only the thickness across the ruler is fixed; the length follows the layout. Labels use a
    // 9-pixel font.
    if (orientation_ == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);
}

void TRuler::SetEditor(TEditor* editor) {
    // The drag belongs to the old editor's page, so it is cancelled before the editor changes, and
    // the pointer mark is cleared.
    if (drag_) drag_->Cancel();
    drag_.reset();
    editor_ = editor;
    pointer_ = -1;
    update();
}

QPoint TRuler::EditorPixel(const QMouseEvent& event) const {
    // Going through global coordinates lets events received by the ruler be read in the editor's
    // pixels.
    return editor_->mapFromGlobal(event.globalPosition().toPoint());
}

bool TRuler::OverVisiblePage(QPoint editorPixel) const {
    // An editor pixel plus the editor's position gives a scroll-box client pixel: with the editor
    // at (-200, 0), editor pixel (250, 10) is client (50, 10), so a drop must lie inside both the
    // editor and the shown client area.
    const QPoint client = editorPixel + editor_->pos();
    return editor_->rect().contains(editorPixel) &&
           QRect(QPoint(0, 0), editor_->ScrollBox().ClientSize()).contains(client);
}

void TRuler::mousePressEvent(QMouseEvent* event) {
    // A second press during a drag, or a press while the editor runs its own drag, is ignored.
    if (event->button() != Qt::LeftButton || !editor_ || drag_ || editor_->DragActive()) return;
    event->accept();
    // When magnet lines are locked, only the message appears and no drag starts.
    if (!editor_->MagnetSwitches.Accessible()) {
        const QString text = MagnetLinesLockedMessage();
        if (ShowMessage)
            ShowMessage(text);
        else
            ShowInformation(window(), text);
        return;
    }
    const TKeyModifiers keys{bool(event->modifiers() & Qt::ShiftModifier),
                             bool(event->modifiers() & Qt::ControlModifier),
                             bool(event->modifiers() & Qt::AltModifier)};
    // The horizontal ruler makes horizontal lines; grid snapping follows the options and the held
    // keys.
    drag_.emplace(TMagnetLineDrag::FromRuler(
        editor_->Page(),
        orientation_ == Qt::Horizontal ? TMagnetOrientation::Horizontal
                                       : TMagnetOrientation::Vertical,
        editor_->WidgetContext().View, EditorPixel(*event), TGrid::Of(editor_->Page()),
        GridSnapOn(editor_->Options, keys)));
    editor_->update();
}

void TRuler::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_ || !editor_) return;
    event->accept();
    const TKeyModifiers keys{bool(event->modifiers() & Qt::ShiftModifier),
                             bool(event->modifiers() & Qt::ControlModifier),
                             bool(event->modifiers() & Qt::AltModifier)};
    drag_->Update(EditorPixel(*event), editor_->GetZoom(), TGrid::Of(editor_->Page()),
                  GridSnapOn(editor_->Options, keys));
    editor_->update();
}

void TRuler::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_ || !editor_ || event->button() != Qt::LeftButton) return;
    event->accept();
    // One last update first, so the line lands at the release position.
    mouseMoveEvent(event);
    if (OverVisiblePage(EditorPixel(*event))) {
        TEditor* editor = editor_;
        // Finish receives the undo recording as a callback; the raw editor pointer is copied out
        // of the QPointer for the lambda.
        drag_->Finish([editor] { editor->Undo().RecordUndo(); });
    } else {
        drag_->Cancel();
    }
    drag_.reset();
    editor_->update();
}

int TRuler::PageOffset() const {
    if (!editor_) return 0;
    // Example: the editor's origin at global x 130 and the ruler's at x 30 give 100; a page
    // scrolled left of the ruler gives a negative offset.
    const QPoint editorOrigin = editor_->mapToGlobal(QPoint(0, 0));
    const QPoint rulerOrigin = mapToGlobal(QPoint(0, 0));
    return orientation_ == Qt::Horizontal ? editorOrigin.x() - rulerOrigin.x()
                                          : editorOrigin.y() - rulerOrigin.y();
}

void TRuler::SetPointer(QPoint editorPixel) {
    const int along = orientation_ == Qt::Horizontal ? editorPixel.x() : editorPixel.y();
    const int pixel = along > 0 && editorPixel.x() > 0 ? along + PageOffset() : -1;
    // An unchanged position repaints nothing.
    if (pixel == pointer_) return;
    const int length = orientation_ == Qt::Horizontal ? width() : height();
    auto strip = [&](int p) {
        return orientation_ == Qt::Horizontal ? QRect(p, 0, 1, height()) : QRect(0, p, width(), 1);
    };
    // Only the one-pixel strips of the old and the new mark are repainted.
    if (pointer_ >= 0) update(strip(pointer_));
    // A position past the ruler's length hides the mark.
    pointer_ = pixel < length ? pixel : -1;
    if (pointer_ >= 0) update(strip(pointer_));
}

void TRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    // The base line runs along the bottom edge of the horizontal ruler and the right edge of the
    // vertical one.
    if (orientation_ == Qt::Horizontal)
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    // Without an editor only the base line and any pointer mark are painted.
    if (editor_) PaintTicks(painter);
    PaintPointer(painter);
}

void TRuler::PaintTicks(QPainter& painter) {
    const TPage& page = editor_->Page();
    const bool horizontal = orientation_ == Qt::Horizontal;
    TRulerInput input;
    input.Zoom = editor_->GetZoom();
    input.ScaleFactor = page.ScaleFactor;
    input.Origin = horizontal ? page.Origin.X : page.Origin.Y;
    input.Offset = PageOffset();
    input.Length = horizontal ? width() : height();
    const QFontMetrics metrics(font());
    // ComputeRulerScale measures labels through this callback, using the ruler's own font.
    input.TextWidth = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    const TRulerScale scale = ComputeRulerScale(input);

    const int thickness = horizontal ? height() : width();
    for (const TRulerTick& tick : scale.Ticks) {
        // Ticks grow inwards from the base line, longer for higher levels.
        const int length = kTickLengths[tick.Level];
        if (horizontal)
            painter.drawLine(tick.Pixel, thickness - 1 - length, tick.Pixel, thickness - 1);
        else
            painter.drawLine(thickness - 1 - length, tick.Pixel, thickness - 1, tick.Pixel);
        if (tick.Label.isEmpty()) continue;
        if (horizontal) {
            // The label starts 2 pixels right of its tick, with its baseline at the font's ascent
            // so its top touches row 0.
            painter.drawText(tick.Pixel + 2, metrics.ascent(), tick.Label);
        } else {
            // Vertical labels read from bottom to top, beside their tick.
            painter.save();
            // After turning by -90 degrees, the text runs upwards and ends 2 pixels above its
            // tick.
            painter.translate(metrics.ascent(), tick.Pixel - 2);
            painter.rotate(-90);
            painter.drawText(0, 0, tick.Label);
            painter.restore();
        }
    }
}

void TRuler::PaintPointer(QPainter& painter) {
    if (pointer_ < 0) return;
    painter.setPen(kPointerMark);
    // The mark leaves 2 pixels at the outer edge and 4 at the base line.
    if (orientation_ == Qt::Horizontal)
        painter.drawLine(pointer_, 2, pointer_, height() - 4);
    else
        painter.drawLine(2, pointer_, width() - 4, pointer_);
}

} // namespace velto
