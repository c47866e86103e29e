// The page editor's link marks and their hint box.
#include "editor/editor.h"

#include <QLabel>

namespace velto {
namespace {

// The area to repaint for a mark: its polygon's bounds in view pixels, grown by 2 pixels on each
// side. The area is empty when no link is hovered.
QRect MarkArea(const THoveredLink& link, const TViewTransform& view) {
    if (!link) return {};
    return LinkMarkPolygon(*link.Text, link.Zone, view).boundingRect().toAlignedRect().adjusted(
        -2, -2, 2, 2);
}

} // namespace

// WidgetContext counts in widget pixels with offset 0, so the hit test, the mark and the hint box
// all use this widget's own coordinates.
bool TEditor::HoverLink(QPoint pixel) {
    if (!DescribeLink) {
        ClearLinkMark();
        return false;
    }
    const auto [text, zone] = LinkedTextAt(page_, WidgetContext(), pixel, FormSheetEditing());
    if (!text) {
        ClearLinkMark();
        return false;
    }
    // For the same text and zone, the mark is kept as it is: DescribeLink is not asked again and
    // the hint box does not move.
    if (hoveredLink_ && text == hoveredLink_.Text && zone == hoveredLink_.Zone) return true;
    // The old mark's area is repainted before the new link is stored.
    ClearLinkMark();
    const TLinkDescription description = DescribeLink(*text, zone);
    hoveredLink_ = {text, zone, description.LeadsSomewhere, description.Hint,
                    TElementLifetime::Epoch()};
    const QRect area = MarkArea(hoveredLink_, WidgetContext().View);
    update(area);
    // The hint box is made once, on first use, as a child of this widget, and is reused after
    // that.
    if (!linkHint_) {
        linkHint_ = new QLabel(this);
        linkHint_->setObjectName(QStringLiteral("LinkHint"));
        linkHint_->setAutoFillBackground(true);
        linkHint_->setFrameShape(QFrame::Box);
        linkHint_->setMargin(3);
        QPalette palette = linkHint_->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 225));
        palette.setColor(QPalette::WindowText, Qt::black);
        linkHint_->setPalette(palette);
        linkHint_->setTextFormat(Qt::PlainText);
    }
    linkHint_->setText(hoveredLink_.Hint);
    linkHint_->adjustSize();
    // The hint box sits 4 pixels to the right of the mark's area, aligned with its top.
    linkHint_->move(area.right() + 4, area.top());
    linkHint_->show();
    linkHint_->raise();
    return true;
}

void TEditor::ClearLinkMark() {
    if (linkHint_) linkHint_->hide();
    // The mark's area is repainted before the link is forgotten, because MarkArea needs the link
    // to find that area.
    if (hoveredLink_) update(MarkArea(hoveredLink_, WidgetContext().View));
    hoveredLink_ = {};
}

void TEditor::leaveEvent(QEvent* event) {
    // Over the hint box the pointer is still over its mark.
    if (!linkHint_ || !linkHint_->underMouse()) ClearLinkMark();
    QWidget::leaveEvent(event);
}

} // namespace velto
