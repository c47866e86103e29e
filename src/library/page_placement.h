#pragma once
// "Copy to page": the entries of a library page laid out on the smallest portrait page from A4 to
// A0 on which each finds a place, first fit in 10 mm steps along rows.
#include "base/geometry.h"

#include <vector>

namespace velto {

struct TEntryPlacement {
    int Width = 210;  // page size in millimetres
    int Height = 297;
    // Per entry, how far it moves so that its rectangle lies where it was placed.
    std::vector<TRPoint> Offsets;
};

// rects: each entry's rectangle in drawing units (already enlarged by its children and the
// gap). An entry fits at a position when it lies inside the page and overlaps none placed
// before it; positions are tried from (0, 0) in steps of 100 units along a row, then the next
// row. The page is the first of A4, A3, A2, A1, A0 on which every entry fits. When even A0 is too
// small, A0 is taken and each entry that fits nowhere on it goes below everything placed so far,
// so the layout always ends.
TEntryPlacement PlaceEntries(const std::vector<TRRect>& rects);

} // namespace velto
