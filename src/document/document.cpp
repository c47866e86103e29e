/*
 * Keeps the document's ordered list of owned pages together with the current page index, and
 * merges user variables read from a file. Each method that changes the list calls
 * CountPageListChange first. No method leaves the list empty: MakePage supplies a blank page when
 * needed. currentPage_ is kept within range.
 */
#include "document/document.h"
#include "document/page_changes.h"

#include <algorithm>

namespace velto {

TDocument::TDocument(QString newPageName) : newPageName_(std::move(newPageName)) {
    AddPage();
}

TDocument::~TDocument() = default;

int TDocument::IndexOfPage(const TPage* page) const {
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[i].get() == page) return i;
    return -1;
}

TPage& TDocument::AddPage(TPagePtr page) {
    return InsertPage(PageCount(), std::move(page));
}

TPage& TDocument::InsertPage(int index, TPagePtr page) {
    if (!page) page = MakePage();
    // An out-of-range index inserts at the start or end; index 99 with 3 pages appends.
    const int at = std::clamp(index, 0, PageCount());
    TPage& added = *page;
    CountPageListChange();
    pages_.insert(pages_.begin() + at, std::move(page));
    // The page-count check keeps currentPage_ at 0 when the constructor adds the very first page.
    if (at <= currentPage_ && PageCount() > 1) ++currentPage_; // the current page stays current
    return added;
}

TPagePtr TDocument::TakePage(int index) {
    if (index < 0 || index >= PageCount()) return nullptr;
    CountPageListChange();
    TPagePtr taken = std::move(pages_[index]);
    pages_.erase(pages_.begin() + index);
    if (pages_.empty()) pages_.push_back(MakePage());
    if (index < currentPage_) --currentPage_;
    // Clamps the index when the current page was the last one. With 3 pages and current 2, taking
    // page 2 leaves current at 1.
    SetCurrentPageIndex(currentPage_);
    return taken;
}

void TDocument::MovePage(int from, int to) {
    if (from < 0 || from >= PageCount()) return;
    to = std::clamp(to, 0, PageCount() - 1);
    if (from == to) return;
    CountPageListChange();
    // The current page is remembered by pointer and found again after the move, because its index
    // may shift.
    TPage* current = pages_[currentPage_].get();
    TPagePtr moved = std::move(pages_[from]);
    pages_.erase(pages_.begin() + from);
    pages_.insert(pages_.begin() + to, std::move(moved));
    currentPage_ = IndexOfPage(current);
}

void TDocument::ReplacePages(std::vector<TPagePtr> pages) {
    // Null entries are dropped, and the current page resets to the first.
    std::erase(pages, nullptr);
    CountPageListChange();
    pages_ = std::move(pages);
    if (pages_.empty()) pages_.push_back(MakePage());
    currentPage_ = 0;
}

void TDocument::SetCurrentPageIndex(int index) {
    currentPage_ = std::clamp(index, 0, PageCount() - 1);
}

bool TDocument::AddLoadedVariable(const QString& name, const QString& value,
                                  const TReplaceVariableQuestion& ask) {
    for (TUserVariable& row : UserVariables) {
        // Names match case-insensitively, and the existing row keeps its own spelling. The
        // function returns false when the value is equal, when there is no ask callback, or when
        // ask declines.
        if (row.Name.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (row.Value == value || !ask || !ask(row.Name, row.Value, value)) return false;
        row.Value = value;
        return true;
    }
    UserVariables.push_back({name, value});
    return true;
}

} // namespace velto
