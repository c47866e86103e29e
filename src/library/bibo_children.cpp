/*
 * Pop-up strip that draws a parent entry's children side by side, at one common scale and without
 * their labels. ShowChildren measures each child's symbol bounds, records each child's left edge
 * in a shared row of drawing units and keeps the smallest scale at which every child fits the
 * strip height. paintEvent then draws that row at the stored scale. The child pointers are kept
 * only until HideChildren or the next ShowChildren.
 */
#include "library/bibo_children.h"

#include "library/bibo.h"
#include "library/cell_layout.h"
#include "model/bauteil.h"

#include <QPainter>
#include <algorithm>

namespace velto {
namespace {

constexpr int kLeftInset = 6;   // pixels before the first child
constexpr int kRightInset = 12; // pixels added after the last child
constexpr float kGap = 20;      // drawing units between children

// The children are shown without their labels: the symbol's bounds.
TRRect BoundsOf(const TBauteil& component) {
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    return NormalizedRect(component.Symbol.GetBounds(ctx));
}

} // namespace

TBiboChildrenView::TBiboChildrenView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("P_BiboChildren"));
    // Mouse events pass through to the widgets beneath, so the strip never takes the pointer from
    // the panel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TBiboChildrenView::ShowChildren(const std::vector<TBauteil*>& children, QPoint topLeft,
                                     int clientHeight, int margin) {
    children_ = children;
    left_.clear();
    if (children_.empty()) {
        HideChildren();
        return;
    }
    // 100 is the upper bound for the scale; each child's fit into a square of clientHeight can
    // only lower it.
    scale_ = 100.0;
    double x = 0;
    for (const TBauteil* child : children_) {
        const TRRect b = BoundsOf(*child);
        scale_ = std::min(scale_, CellScale(b, clientHeight, clientHeight, margin));
        left_.push_back(x);
        // Example: children 100 and 60 units wide get left edges 0 and 120, and x ends at 200, so
        // lastRight is 180.
        x += (double(b.Right) - b.Left) + kGap;
    }
    const double lastRight = x - kGap;
    // At scale 0.5 the example gives a width of 90 + 12 = 102 pixels; the height is always
    // clientHeight.
    resize(NearestInt(lastRight * scale_) + kRightInset, clientHeight);
    move(topLeft);
    raise();
    show();
    update();
}

void TBiboChildrenView::HideChildren() {
    children_.clear();
    left_.clear();
    hide();
}

void TBiboChildrenView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TBibo::kChildrenColour);
    painter.setRenderHint(QPainter::Antialiasing, true);
    TDrawContext ctx;
    ctx.Painter = &painter;
    for (size_t i = 0; i < children_.size(); ++i) {
        TBauteil* child = children_[i];
        const TRRect b = BoundsOf(*child);
        ctx.View.ScaleX = ctx.View.ScaleY = float(scale_);
        const double height = (double(b.Bottom) - b.Top) * scale_;
        // Each child's left edge goes to kLeftInset plus its row position at the scale, and the
        // child is centred vertically.
        ctx.View.OffsetX = NearestInt(kLeftInset + (left_[i] - b.Left) * scale_);
        ctx.View.OffsetY = NearestInt((this->height() - height) / 2 - b.Top * scale_);
        // The labels of the children are left out here.
        const bool identifier = child->IdentifierVisible;
        const bool value = child->ValueVisible;
        // The label flags are switched off only for this draw and restored right after it.
        child->IdentifierVisible = child->ValueVisible = false;
        child->Draw(ctx);
        child->IdentifierVisible = identifier;
        child->ValueVisible = value;
        if (i + 1 < children_.size()) {
            // A dotted separator sits halfway across the gap to the next child.
            const int x = NearestInt(kLeftInset + (left_[i] + (b.Right - b.Left) + kGap / 2) * scale_);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.drawLine(x, 2, x, this->height() - 3);
            painter.setRenderHint(QPainter::Antialiasing, true);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    // The right, top and bottom edges are solid lines; the left edge is dotted.
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(0, 0, 0, height() - 1);
}

} // namespace velto
