#pragma once
// What every output of a page shares: which elements it shows, selection marks taken off while
// they are drawn, and drawing them in list order onto any painter (printer, PDF, metafile).
#include "model/element.h"
#include "model/view_context.h"

#include <vector>

namespace velto {

class TPage;

// The page's elements in list order, or its selection list.
std::vector<TElement*> ElementsToDraw(const TPage& page, bool selectionOnly);

// Clears the selection marks of the elements and puts them back when it ends.
class TSelectionMarksOff {
public:
    explicit TSelectionMarksOff(const std::vector<TElement*>& elements);
    ~TSelectionMarksOff();
    TSelectionMarksOff(const TSelectionMarksOff&) = delete;
    TSelectionMarksOff& operator=(const TSelectionMarksOff&) = delete;

private:
    const std::vector<TElement*>& elements_;
    std::vector<bool> marks_;
};

// Draws each element with its own drawing code, in order, on ctx.Painter.
void DrawElements(TDrawContext& ctx, const std::vector<TElement*>& elements);

} // namespace velto
