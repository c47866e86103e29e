#pragma once
// Remembers the pixel rectangle (element slot 7) of every element of a page for one zoom, so
// that a paint of a small area tests thousands of elements with plain rectangle comparisons
// instead of asking each one for its bounds. Scrolling keeps the cache (the rectangles are kept
// for offset 0 and moved); a new zoom, other switches or another element list rebuild it; an
// element that changed in place must be reported through Invalidate.
#include "model/element.h"

#include <QRect>
#include <cstdint>
#include <vector>

namespace velto {

struct TViewContext;

class TScreenBoundsCache {
public:
    // Forget everything: the next query asks every element again.
    void Invalidate() {
        valid_ = false;
        ++generation_;
    }

    // Indexes (into list) of the elements whose cached screen rectangle meets clip (pixels of
    // ctx's view), in list order. Callers confirm with MeetsSurely or the element's own
    // GetScreenRect.
    void Candidates(const TElementList& list, const TViewContext& ctx, const QRect& clip,
                    std::vector<int>& out);
    // The cached rectangle of a candidate at ctx's offset. It may differ from the element's own
    // by a pixel on each side (rounding at another offset).
    QRect CachedRect(int index, const TViewContext& ctx) const;
    // Whether the element at index certainly meets clip: its cached rectangle, a pixel smaller
    // on every side, does. When false, only the element's own rectangle can tell.
    bool MeetsSurely(int index, const TViewContext& ctx, const QRect& clip) const {
        return CachedRect(index, ctx).adjusted(1, 1, -1, -1).intersects(clip);
    }
    // The element at index was drawn (a text may have laid itself out again): take its
    // current rectangle.
    void Refresh(const TElementList& list, const TViewContext& ctx, int index);

    bool IsValid() const { return valid_; }
    // Changes whenever the cache forgets or is built anew (another list or scale): what was
    // learnt about the elements at the old one no longer holds.
    uint64_t Generation() const { return generation_; }

private:
    bool Matches(const TElementList& list, const TViewContext& ctx) const;
    void Rebuild(const TElementList& list, const TViewContext& ctx);

    bool valid_ = false;
    uint64_t generation_ = 0;
    float scaleX_ = 0, scaleY_ = 0;
    bool geometricBounds_ = false;
    bool dimensionsShown_ = true;
    std::vector<const TElement*> elements_;
    std::vector<QRect> rects_; // at view offset (0, 0)
};

} // namespace velto
