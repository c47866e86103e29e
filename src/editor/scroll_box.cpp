/*
 * A scroll area that holds one content widget inside its viewport and moves that widget itself.
 * The scroll bar values are offsets, and the content sits at their negated values. The ranges are
 * recomputed from the content and viewport sizes on resize, when the content is set and before a
 * position is set. Wheel events over the viewport go to the content, and wheel events over a bar
 * scroll by a fifth of the view. With zoom buttons on, the bars' arrow and page steps emit ZoomUp
 * or ZoomDown instead of scrolling.
 */
#include "editor/scroll_box.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace velto {
namespace {

const QColor kFillerGrey(128, 128, 128);

} // namespace

TScrollBoxEx::TScrollBoxEx(QWidget* parent) : QAbstractScrollArea(parent) {
    // The grey filler behind a page that is smaller than the view.
    viewport()->setObjectName(QStringLiteral("PaintBox1"));
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, kFillerGrey);
    viewport()->setPalette(palette);
    viewport()->setBackgroundRole(QPalette::Window);
    // The filter catches wheel events on the bars; arrow clicks step by kLineStep.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->installEventFilter(this);
        bar->setSingleStep(kLineStep);
    }
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(action, Qt::Horizontal); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(action, Qt::Vertical); });
}

void TScrollBoxEx::SetContent(QWidget* content) {
    if (content_ == content) return;
    // The old content is only hidden: it keeps its parent and is not deleted.
    if (content_) content_->hide();
    content_ = content;
    // Null content leaves both ranges at 0.
    if (!content_) {
        UpdateScrollRanges();
        return;
    }
    if (content_->parentWidget() != viewport()) content_->setParent(viewport());
    UpdateScrollRanges();
    // Placed before it is shown, so it appears at the current offset.
    PlaceContent();
    content_->show();
}

QSize TScrollBoxEx::ClientSize() const { return viewport()->size(); }

// The viewport size as it would be without scroll bars.
QSize TScrollBoxEx::FullClientSize() const { return maximumViewportSize(); }

QPoint TScrollBoxEx::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TScrollBoxEx::SetScrollPosition(QPoint position) {
    // Ranges first: a content resized a moment ago may not have been measured yet.
    UpdateScrollRanges();
    // setValue clamps into the range: with a range of 0 to 1200, a position of 5000 ends at 1200.
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
    PlaceContent();
}

void TScrollBoxEx::UpdateScrollRanges() {
    const QSize content = content_ ? content_->size() : QSize(0, 0);
    const QSize client = ClientSize();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Content 2000 wide in an 800-pixel client gives 0 to 1200; content smaller than the client
    // gives 0 to 0.
    h->setRange(0, std::max(0, content.width() - client.width()));
    v->setRange(0, std::max(0, content.height() - client.height()));
    // At least 1, so a viewport of zero size still has a valid page step.
    h->setPageStep(std::max(1, client.width()));
    v->setPageStep(std::max(1, client.height()));
}

void TScrollBoxEx::PlaceContent() {
    if (content_) content_->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

// Called when a bar value changes; the content widget moves instead of the viewport scrolling, and
// the signal tells which directions changed.
void TScrollBoxEx::scrollContentsBy(int dx, int dy) {
    PlaceContent();
    emit Scrolled(dx != 0, dy != 0);
}

void TScrollBoxEx::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new client size changes the ranges and may clamp the values, so the content is placed
    // again before listeners hear of it.
    UpdateScrollRanges();
    PlaceContent();
    emit ClientResized();
}

// The wheel over the filler belongs to the page editor, at the same screen point.
bool TScrollBoxEx::viewportEvent(QEvent* event) {
    // The position is mapped into the content's coordinates; all other data of the event is kept.
    if (event->type() == QEvent::Wheel && content_) {
        // A wheel event the page editor left unhandled comes back here: it ends.
        if (forwardingWheel_) return true;
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPointF local = content_->mapFrom(viewport(), wheel->position());
        QWheelEvent forwarded(local, wheel->globalPosition(), wheel->pixelDelta(),
                              wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                              wheel->phase(), wheel->inverted(), wheel->source());
        forwardingWheel_ = true;
        QApplication::sendEvent(content_, &forwarded);
        forwardingWheel_ = false;
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Over a scroll bar the wheel scrolls by a fifth of the view in that bar's direction.
bool TScrollBoxEx::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel &&
        (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The vertical wheel delta is used first, the horizontal one otherwise.
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        // A zero delta is consumed without scrolling.
        if (delta == 0) return true;
        const bool horizontal = watched == horizontalScrollBar();
        QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
        // A client 600 pixels high gives a step of 120; turning the wheel forward, a positive
        // delta, moves towards the start.
        const int step = (horizontal ? ClientSize().width() : ClientSize().height()) / 5;
        bar->setValue(bar->value() + (delta > 0 ? -step : step));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TScrollBoxEx::OnScrollAction(int action, Qt::Orientation orientation) {
    // Without zoom buttons every action scrolls as usual.
    if (!zoomButtons_) return;
    const bool towardsStart =
        action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderPageStepSub;
    const bool towardsEnd =
        action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
    // Dragging the slider and other actions still scroll.
    if (!towardsStart && !towardsEnd) return;
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // actionTriggered comes before the new position becomes the value, so setting the slider back
    // to the current value cancels the step.
    bar->setSliderPosition(bar->value());  // the step zooms instead of scrolling
    if (towardsStart)
        emit ZoomDown();
    else
        emit ZoomUp();
}

} // namespace velto
