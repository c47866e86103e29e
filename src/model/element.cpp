// The base behaviour of the element operations.
#include "model/element.h"

#include "model/view_context.h"

#include <atomic>

namespace velto {

namespace {

std::atomic<uint64_t> elementLifetimes{0};

} // namespace

uint64_t TElementLifetime::Epoch() noexcept {
    return elementLifetimes.load(std::memory_order_acquire);
}

void TElementLifetime::Count() noexcept {
    elementLifetimes.fetch_add(1, std::memory_order_acq_rel);
}

void TElement::Init() {
    NoLine = false;
    NoFill = true;
    LineWidth = 2;
    LineColor = 0;
    LineStyle = 0;
    FillColor = kWhite;
    FillStyle = 0;
    Locked = false;
    Mark = 0;
    Selected = false;
    Visible = true;
    FormSheet = false;
    TwoColor = false;
    Color2 = 0;
    ClosedLineStyle = 0;
    InnerLine = false;
    CrossStrokes = false;
    InnerLineColor = 0;
    CrossStrokeColor = 0;
    HatchWidth = 0;
    HatchDistance = 0;
}

void TElement::ResetFieldDefaults() {
    TwoColor = false;
    Color2 = 255;
    ClosedLineStyle = 0;
    InnerLine = false;
    CrossStrokes = false;
    InnerLineColor = 0x00FFFF;
    CrossStrokeColor = 0xFF0000;
    HatchWidth = 1;
    HatchDistance = 20;
}

// Only circles have a defining frame of their own.
QRect TElement::GetFrameBounds() const {
    return {};
}

QRect TElement::GetScreenRect(const TViewContext& ctx) const {
    const QRect pixels = ctx.View.ToPixelRect(GetBounds(ctx));
    return pixels.adjusted(-2, -2, 2, 2);
}

// Every point NodePoint hands out, in index order.
void TElement::AddNodeHandles(TNodeList& nodes) {
    for (int i = 0; NodePoint(i) != nullptr; ++i)
        nodes.push_back({this, i});
}

// White stays white: white fills and outlines are part of a symbol's look, not its colour.
void TElement::SetColor(TColor colour) {
    if (LineColor != kWhite) LineColor = colour;
    if (FillColor != kWhite) FillColor = colour;
}

} // namespace velto
