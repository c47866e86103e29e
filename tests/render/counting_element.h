/*
 * Stands in for a drawable element in render tests: each Draw bumps a counter and records the base
 * class's Selected flag, then fills the box's pixel rectangle with its fill colour when a painter
 * is present. Only Move changes the box. Hit tests always miss, the outline is empty and the other
 * transforms do nothing.
 */
#pragma once
// A test double for painting: a filled box that counts how often it is asked to draw.
#include "base/colour.h"
#include "model/element.h"
#include "model/view_context.h"

#include <QPainter>
#include <atomic>

namespace velto::test {

class TCountingElement : public TElement {
public:
    explicit TCountingElement(TRRect box, TColor colour = 0, bool formSheet = false) : box_(box) {
        FillColor = colour;
        FormSheet = formSheet;
    }
    // Counts every Draw call, including calls made with no painter.
    mutable int DrawCount = 0;
    mutable bool SelectedWhenDrawn = false;

    void Draw(TDrawContext& ctx) const override {
        // Bands on several threads may draw the same element at once.
        std::atomic_ref<int>(DrawCount).fetch_add(1, std::memory_order_relaxed);
        // Concurrent draws each store a value, so the flag holds whichever draw stored last.
        std::atomic_ref<bool>(SelectedWhenDrawn).store(Selected, std::memory_order_relaxed);
        if (!ctx.Painter) return;
        const QPoint a = ctx.View.ToPixel({box_.Left, box_.Top});
        const QPoint b = ctx.View.ToPixel({box_.Right, box_.Bottom});
        // QRect(topLeft, bottomRight) includes both corners, so the one-pixel pull-back excludes
        // the right and bottom: a = (10, 10) and b = (20, 20) fill pixels 10 to 19, a 10 by 10
        // square.
        ctx.Painter->fillRect(QRect(a, b - QPoint(1, 1)), ToQColor(FillColor));
    }
    TRRect GetBounds(const TViewContext&) const override { return box_; }
    void Move(TRPoint d) override {
        // Shifts all four edges by the same amount, so the size is kept.
        box_ = {box_.Left + d.X, box_.Top + d.Y, box_.Right + d.X, box_.Bottom + d.Y};
    }
    bool HitPoint(const TViewContext&, QPoint) const override { return false; }
    void AddOutlinePath(const TViewContext&, QPainterPath&) const override {}
    void Scale(TRPoint, double, double) override {}
    void Shear(TRPoint, double, double) override {}
    void Rotate(TRPoint, double) override {}
    void MirrorH(TRPoint) override {}
    void MirrorV(TRPoint) override {}
    TRPoint GetOrigin() const override { return {box_.Left, box_.Top}; }
    bool HitRect(const TViewContext&, QRect, bool) const override { return false; }
    std::unique_ptr<TElement> Clone() const override {
        // Copies the box and also the current DrawCount and SelectedWhenDrawn.
        return std::make_unique<TCountingElement>(*this);
    }

private:
    TRRect box_;
};

} // namespace velto::test
