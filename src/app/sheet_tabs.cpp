/*
 * Draws a bottom tab bar itself: one hexagon per tab, filled from a per-index colour or by whether
 * it is current, with grey text for tabs flagged in their tab data and tooltips shown at once. A
 * left press on a tab followed by a 20 pixel move starts a drag; moving tracks the tab under the
 * mouse and a drop side, painted as a red bar, and releasing on another tab emits TabMoveRequested
 * from the current index. A press on another tab emits TabChanging first, and a right click
 * selects the tab and asks for the tab menu.
 */
#include "app/sheet_tabs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolTip>

namespace velto {
namespace {

const QColor kSelectedFill(0xFF, 0xFF, 0xFF);
const QColor kOtherFill(0xE2, 0xE2, 0xE2);
const QColor kReserveText(0x80, 0x80, 0x80);
const QColor kOutline(0x80, 0x80, 0x80);
const QColor kDropBar(0xFF, 0x00, 0x00);
// Space left and right of the caption in every tab.
constexpr int kTextPadding = 12;

// The hexagon of a tab from its item rectangle.
QPolygon TabShape(QRect r, bool selected) {
    // The current tab moves down 3 and ends 5 above the item bottom; other tabs reach 4 pixels
    // further left, under their neighbour, and stop 6 above it. A current tab in (10,0)-(90,23)
    // becomes (10,3), (10,15), (13,18), (83,18), (86,15), (86,3), its bottom corners cut by 3.
    int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    if (selected) {
        top += 3;
        right -= 4;
        bottom -= 5;
    } else {
        left -= 4;
        top -= 1;
        bottom -= 6;
    }
    return QPolygon({{left, top},
                     {left, bottom - 3},
                     {left + 3, bottom},
                     {right - 3, bottom},
                     {right, bottom - 3},
                     {right, top}});
}

} // namespace

TSheetTabs::TSheetTabs(QWidget* parent) : QTabBar(parent) {
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setMouseTracking(true);
}

void TSheetTabs::SetTabReserve(int index, bool reserve) {
    // The flag lives in the tab's data, so the tab data holds nothing else.
    setTabData(index, reserve);
    update();
}

bool TSheetTabs::TabReserve(int index) const {
    return tabData(index).toBool();
}

void TSheetTabs::SetTabHint(int index, const QString& hint) {
    setTabToolTip(index, hint);
}

void TSheetTabs::SetTabColour(int index, const QColor& colour) {
    if (index < 0) return;
    // Colours are kept by index apart from the tabs and grown on demand with invalid entries; an
    // unchanged colour causes no repaint.
    if (size_t(index) >= colours_.size()) colours_.resize(size_t(index) + 1);
    if (colours_[size_t(index)] == colour) return;
    colours_[size_t(index)] = colour;
    update();
}

QColor TSheetTabs::TabColour(int index) const {
    return index >= 0 && size_t(index) < colours_.size() ? colours_[size_t(index)] : QColor();
}

QSize TSheetTabs::tabSizeHint(int index) const {
    // The trimmed caption's width plus 12 on each side: 50 pixels of text give 74 by 24. The
    // minimum is the same, so tabs are never squeezed and scroll buttons appear instead.
    const int textWidth = fontMetrics().horizontalAdvance(tabText(index).trimmed());
    return {textWidth + 2 * kTextPadding, kTabHeight};
}

QSize TSheetTabs::minimumTabSizeHint(int index) const {
    return tabSizeHint(index);
}

void TSheetTabs::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The current tab is drawn last so that it stands in front of its neighbours.
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex()) PaintTab(painter, i);
    if (currentIndex() >= 0) PaintTab(painter, currentIndex());
    PaintDropBar(painter);
}

void TSheetTabs::PaintTab(QPainter& painter, int index) const {
    const QRect r = tabRect(index);
    // Tabs scrolled out of view are skipped.
    if (!r.isValid() || !rect().intersects(r)) return;
    const bool selected = index == currentIndex();
    painter.setPen(kOutline);
    const QColor marked = TabColour(index);
    painter.setBrush(marked.isValid() ? marked : (selected ? kSelectedFill : kOtherFill));
    painter.drawPolygon(TabShape(r, selected));
    painter.setPen(TabReserve(index) ? kReserveText : QColor(Qt::black));
    painter.setBrush(Qt::NoBrush);
    const QRect textRect = TabShape(r, selected).boundingRect();
    // Page names are shown as they are: an "&" is a character, not an access key.
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, tabText(index).trimmed());
}

void TSheetTabs::PaintDropBar(QPainter& painter) const {
    if (!dragging_ || dropTarget_ < 0) return;
    const QRect r = tabRect(dropTarget_);
    // The bar covers the first or last 4 pixels of the target tab: a right edge of 90 gives x 87,
    // covering 87 to 90.
    const int x = dropBarLeft_ ? r.left() : r.right() - kDropBarWidth + 1;
    painter.fillRect(QRect(x, r.top(), kDropBarWidth, r.height()), kDropBar);
}

void TSheetTabs::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    // Emitted before the base class changes the current tab, for left and right presses alike.
    if (index >= 0 && index != currentIndex()) emit TabChanging();
    if (event->button() == Qt::RightButton) {
        // Right presses never reach QTabBar; the tab is selected here so that the menu acts on it.
        if (index >= 0) setCurrentIndex(index);
        emit TabMenuRequested(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTabBar::mousePressEvent(event);
    // Recorded after the base class made the pressed tab current, so the drag moves that tab.
    if (event->button() == Qt::LeftButton && index >= 0) {
        pressed_ = true;
        pressPosition_ = event->position().toPoint();
    }
}

void TSheetTabs::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        if (!dragging_ && (pos - pressPosition_).manhattanLength() >= kDragDistance) {
            dragging_ = true;
            setCursor(Qt::DragMoveCursor);
        }
        if (dragging_) {
            // Outside the bar there is no target; the side comes from the direction moved since
            // the press, not from the position within the target tab.
            const int target = rect().contains(pos) ? tabAt(pos) : -1;
            const bool left = pos.x() < pressPosition_.x();
            if (target != dropTarget_ || left != dropBarLeft_) {
                dropTarget_ = target;
                dropBarLeft_ = left;
                update();
            }
            event->accept();
            return;
        }
    }
    const int index = tabAt(pos);
    // The hint appears at once instead of after the usual tooltip delay.
    if (index >= 0 && !tabToolTip(index).isEmpty())
        QToolTip::showText(event->globalPosition().toPoint(), tabToolTip(index), this);
    else
        QToolTip::hideText();
    QTabBar::mouseMoveEvent(event);
}

void TSheetTabs::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        const int from = currentIndex();
        const int to = dropTarget_;
        // The drag state is reset before the signal, so a handler that rebuilds the tabs finds no
        // drag in progress; a drop outside or on the dragged tab moves nothing.
        EndDrag();
        if (to >= 0 && from >= 0 && to != from) emit TabMoveRequested(from, to);
        event->accept();
        return;
    }
    EndDrag();
    QTabBar::mouseReleaseEvent(event);
}

void TSheetTabs::EndDrag() {
    if (dragging_) unsetCursor();
    pressed_ = false;
    dragging_ = false;
    dropTarget_ = -1;
    update();
}

} // namespace velto
