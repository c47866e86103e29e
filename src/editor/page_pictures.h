#pragma once
// Walks the pictures of an element list, also those inside groups and component symbols.
#include "model/pixel_bitmap.h"
#include "model/element.h"

namespace velto {

template <class F> void ForEachPicture(const TElementList& elements, F&& visit) {
    for (const TElementPtr& element : elements) {
        if (element->Kind == kindPixelBitmap) {
            if (auto* picture = dynamic_cast<TPixelBitmap*>(element.get())) visit(*picture);
        } else if (const TElementList* members = element->Members()) {
            ForEachPicture(*members, visit);
        }
    }
}

} // namespace velto
