/*
 * Caches each element's screen rectangle as computed at view offset zero, so scrolling reuses the
 * cache while a change of scale, of either switch or of the element pointers rebuilds it.
 * Candidates checks the cache, rebuilds it if needed, and returns the indexes of the rectangles
 * that meet a clip. CachedRect and Refresh read or update one entry after that. Each rebuild
 * raises the generation, so data kept per index elsewhere can tell when the indexes it holds are
 * stale.
 */
#include "render/screen_bounds_cache.h"

#include "model/view_context.h"

namespace velto {
namespace {

TViewContext AtOffsetZero(const TViewContext& ctx) {
    TViewContext zero = ctx;
    zero.View.OffsetX = 0;
    zero.View.OffsetY = 0;
    return zero;
}

} // namespace

bool TScreenBoundsCache::Matches(const TElementList& list, const TViewContext& ctx) const {
    // The scales are compared exactly, so any zoom change rebuilds the cache.
    if (!valid_ || ctx.View.ScaleX != scaleX_ || ctx.View.ScaleY != scaleY_) return false;
    if (ctx.Switches.GeometricBounds != geometricBounds_ ||
        ctx.Switches.DimensionsShown != dimensionsShown_)
        return false;
    if (list.size() != elements_.size()) return false;
    // Only pointer identity is checked, so an element changed in place keeps its old rectangle
    // until Invalidate or Refresh is called.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() != elements_[i]) return false;
    return true;
}

void TScreenBoundsCache::Rebuild(const TElementList& list, const TViewContext& ctx) {
    const TViewContext zero = AtOffsetZero(ctx);
    elements_.clear();
    rects_.clear();
    elements_.reserve(list.size());
    rects_.reserve(list.size());
    for (const TElementPtr& e : list) {
        elements_.push_back(e.get());
        rects_.push_back(e->GetScreenRect(zero));
    }
    scaleX_ = ctx.View.ScaleX;
    scaleY_ = ctx.View.ScaleY;
    geometricBounds_ = ctx.Switches.GeometricBounds;
    dimensionsShown_ = ctx.Switches.DimensionsShown;
    valid_ = true;
    ++generation_;
}

void TScreenBoundsCache::Candidates(const TElementList& list, const TViewContext& ctx,
                                    const QRect& clip, std::vector<int>& out) {
    out.clear();
    if (!Matches(list, ctx)) Rebuild(list, ctx);
    // The clip moved to offset 0, widened by a pixel: rounding at another offset may differ by
    // one pixel.
    const QRect probe =
        clip.translated(-ctx.View.OffsetX, -ctx.View.OffsetY).adjusted(-1, -1, 1, 1);
    // QRect::intersects is not inline; for proper rectangles the test is four comparisons.
    const auto meets = [&probe](const QRect& r) {
        // Rectangles that are not valid are left to QRect's own intersection test.
        if (!r.isValid()) return r.intersects(probe);
        return r.left() <= probe.right() && probe.left() <= r.right() &&
               r.top() <= probe.bottom() && probe.top() <= r.bottom();
    };
    if (!probe.isValid()) return;
    // The indexes come out ascending, which is list order.
    for (size_t i = 0; i < rects_.size(); ++i)
        if (meets(rects_[i])) out.push_back(int(i));
}

QRect TScreenBoundsCache::CachedRect(int index, const TViewContext& ctx) const {
    // An index out of range gives a null rectangle.
    if (index < 0 || size_t(index) >= rects_.size()) return {};
    return rects_[size_t(index)].translated(ctx.View.OffsetX, ctx.View.OffsetY);
}

void TScreenBoundsCache::Refresh(const TElementList& list, const TViewContext& ctx, int index) {
    if (!valid_ || index < 0 || size_t(index) >= rects_.size() || size_t(index) >= list.size())
        return;
    // A different element at this index means the list changed, so the whole cache is dropped and
    // the next Candidates rebuilds it.
    if (list[index].get() != elements_[index]) {
        Invalidate();
        return;
    }
    rects_[index] = list[index]->GetScreenRect(AtOffsetZero(ctx));
}

} // namespace velto
