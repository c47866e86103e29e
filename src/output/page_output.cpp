/*
 * Picks the elements a page output draws, hides their selection marks while they draw, and draws
 * them in list order.
 */
#include "output/page_output.h"

#include "document/page.h"

namespace velto {

std::vector<TElement*> ElementsToDraw(const TPage& page, bool selectionOnly) {
    if (selectionOnly) return page.SelectedElements();
    std::vector<TElement*> all;
    all.reserve(page.Elements().size());
    for (const TElementPtr& e : page.Elements())
        all.push_back(e.get());
    return all;
}

TSelectionMarksOff::TSelectionMarksOff(const std::vector<TElement*>& elements)
    : elements_(elements) {
    marks_.reserve(elements_.size());
    for (TElement* e : elements_) {
        marks_.push_back(e->Selected);
        if (e->Selected) e->SetSelected(false);
    }
}

TSelectionMarksOff::~TSelectionMarksOff() {
    for (size_t i = 0; i < elements_.size(); ++i)
        if (marks_[i]) elements_[i]->SetSelected(true);
}

void DrawElements(TDrawContext& ctx, const std::vector<TElement*>& elements) {
    for (TElement* e : elements)
        e->Draw(ctx);
}

} // namespace velto
