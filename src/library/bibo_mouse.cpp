// The library panel's mouse: hovering selects the cell under the pointer and shows its
// description as a hint and its children beside it; a press starts the drag of the cell; a
// double click hands the entry to the properties panel; the right button opens the popup.
#include "library/bibo.h"

#include "document/multi_language.h"
#include "library/bibo_children.h"
#include "library/library_drag.h"
#include "model/bauteil.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolTip>

namespace velto {
namespace {

// The hint appears at the hovered cell's left edge, this many pixels above its bottom edge.
constexpr int kHintAboveBottom = 16;

} // namespace

void TBibo::mousePressEvent(QMouseEvent* event) {
    // LeaveEdit runs first on every press, whatever the button, before the callback and the cell
    // lookup.
    LeaveEdit();
    if (OnMouseDown) OnMouseDown();
    const QPoint pixel = event->position().toPoint();
    // CellAt gives a negative value for a pixel on no cell; both branches below test for it.
    const int cell = CellAt(pixel);
    if (event->button() == Qt::RightButton) {
        // A right press selects the cell under the pointer if there is one, then asks for the
        // popup at the screen position; no drag starts.
        if (cell >= 0) SelectCell(cell);
        if (OnPopup) OnPopup(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && cell >= 0) {
        SelectCell(cell);
        // The children view is hidden before the drag starts; Hover, which could show it again,
        // runs only while no drag is pressed and the left button is up.
        HideChildrenView();
        drag_->Press(cell, event->globalPosition().toPoint());
    }
    event->accept();
}

void TBibo::mouseMoveEvent(QMouseEvent* event) {
    // A pressed drag gets every move; with the left button held but no drag, as after a press
    // beside all cells, hovering is paused.
    if (drag_->Pressed()) {
        drag_->Move(event->globalPosition().toPoint(), event->modifiers());
    } else if (!(event->buttons() & Qt::LeftButton)) {
        Hover(event->position().toPoint());
    }
    event->accept();
}

void TBibo::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left release ends a drag; releases of other buttons are swallowed.
    if (event->button() == Qt::LeftButton && drag_->Pressed())
        drag_->Release(event->globalPosition().toPoint(), event->modifiers());
    event->accept();
}

void TBibo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Any drag left pressed from the preceding press is cancelled before the entry goes to the
    // properties panel.
    drag_->Cancel();
    const int cell = CellAt(event->position().toPoint());
    if (cell < 0) return;
    SelectCell(cell);
    ShowProperties(false);
    event->accept();
}

void TBibo::leaveEvent(QEvent* event) {
    HideChildrenView();
    QToolTip::hideText();
    // With -1, Hover calls UpdateHint again on re-entry, even over the cell last hovered.
    hovered_ = -1;
    QWidget::leaveEvent(event);
}

void TBibo::keyPressEvent(QKeyEvent* event) {
    // Escape only cancels a pressed drag; otherwise the key goes to QWidget's default handling.
    if (event->key() == Qt::Key_Escape && drag_->Pressed()) {
        drag_->Cancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TBibo::eventFilter(QObject* watched, QEvent* event) {
    // The panel's extent depends on the scroll area's viewport, so it is recomputed whenever the
    // viewport resizes.
    if (watched == scrollBox_.viewport() && event->type() == QEvent::Resize) UpdateExtent();
    return QWidget::eventFilter(watched, event);
}

void TBibo::Hover(QPoint pixel) {
    const int cell = CellAt(pixel);
    // Hovering moves the selection, but the pointer between or below cells never clears it.
    if (cell >= 0 && cell != selected_) SelectCell(cell);
    // The hint changes only when the hovered cell does, so the tooltip is not shown again on every
    // move.
    if (cell != hovered_) {
        hovered_ = cell;
        UpdateHint(cell);
    }
    if (cell >= 0 && OnChildrenMarker(cell, pixel))
        ShowChildrenView(cell);
    else
        HideChildrenView();
}

void TBibo::UpdateHint(int cell) {
    const TBauteil* component = CellComponent(cell);
    const QString text =
        component ? LocalizedName(component->LibraryName, language_, multiLanguage_) : QString();
    // An empty cell, or an entry without a name in the current language, hides the hint.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const TCellRect r = CellRect(cell);
    QToolTip::showText(mapToGlobal(QPoint(r.Left, r.Bottom - kHintAboveBottom)), text, this);
}

void TBibo::ShowChildrenView(int cell) {
    const TBauteil* component = CellComponent(cell);
    if (!component || component->Children().empty()) return HideChildrenView();
    // The view is left as it is when it already shows this entry's child list.
    if (childrenView_.isVisible() && !childrenView_.Children().empty() &&
        childrenView_.Children() == component->Children())
        return;
    std::vector<TBauteil*> children;
    // Only children found on the current page (IndexOf >= 0) are passed to the view.
    for (TBauteil* child : component->Children())
        if (page_->IndexOf(child) >= 0) children.push_back(child);
    const TCellRect r = CellRect(cell);
    QWidget* host = childrenView_.parentWidget();
    // The view belongs to another widget, so the cell's top-right corner is mapped into that
    // widget's coordinates and the view opens against the cell's right edge.
    const QPoint topLeft = host ? mapTo(host, QPoint(r.Right, r.Top)) : QPoint(r.Right, r.Top);
    childrenView_.ShowChildren(children, topLeft, r.Height() + 1, Margin());
}

void TBibo::HideChildrenView() {
    if (childrenView_.isVisible()) childrenView_.HideChildren();
}

} // namespace velto
