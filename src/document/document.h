#pragma once
// TDocument: a drawing as the main window holds it: the ordered pages (never fewer than one),
// the current page and the document-wide settings that are stored with the file.
#include "document/page.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace velto {

struct TUserVariable {
    QString Name;
    QString Value;
    friend bool operator==(const TUserVariable&, const TUserVariable&) = default;
};
using TUserVariables = std::vector<TUserVariable>;

// Asked when a loaded variable names an existing one (ignoring case) with another value:
// true replaces the document's value.
using TReplaceVariableQuestion =
    std::function<bool(const QString& name, const QString& oldValue, const QString& newValue)>;

class TDocument {
public:
    // Created with one new page named newPageName (the translated "New page").
    explicit TDocument(QString newPageName = TPage::kDefaultName);
    TDocument(TDocument&&) = default;
    TDocument& operator=(TDocument&&) = default;
    ~TDocument();

    // Pages, in sheet-tab order.
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TPage& Page(int index) const { return *pages_[index]; }
    const std::vector<TPagePtr>& Pages() const { return pages_; }
    int IndexOfPage(const TPage* page) const;

    // Name given to new pages.
    const QString& NewPageName() const { return newPageName_; }
    void SetNewPageName(QString name) { newPageName_ = std::move(name); }
    // A new page with the built-in defaults, not yet part of the document.
    TPagePtr MakePage() const { return std::make_unique<TPage>(newPageName_); }

    // Adds a page at the end (or at index, clamped) and returns it; a null page adds a new one.
    TPage& AddPage(TPagePtr page = nullptr);
    TPage& InsertPage(int index, TPagePtr page = nullptr);
    // Removes the page and hands it over; when it was the last page a new empty page takes its
    // place. The current page index stays on a valid page.
    TPagePtr TakePage(int index);
    void RemovePage(int index) { TakePage(index); }
    void MovePage(int from, int to);
    // Replaces all pages (an empty list leaves one new page); the current page becomes 0.
    void ReplacePages(std::vector<TPagePtr> pages);

    int CurrentPageIndex() const { return currentPage_; }
    // Below 0 gives the first page, at or above the page count the last.
    void SetCurrentPageIndex(int index);
    TPage& CurrentPage() const { return *pages_[currentPage_]; }

    // Rows of the user-variable table, in table order.
    TUserVariables UserVariables;
    // Adds a variable read from a page or form-sheet file: a new name (ignoring case) is appended;
    // for an existing name with another value, ask decides whether the value is replaced (no
    // question: kept). Returns whether the table changed.
    bool AddLoadedVariable(const QString& name, const QString& value,
                           const TReplaceVariableQuestion& ask = {});

    bool ComponentPageNumbers = false; // identifiers shown with their page number
    QString ComponentPageNumberPrefix; // put before that page number
    bool PageNumbersOnTabs = true;     // sheet tabs show the page number
    QString PrintSelection;            // page-range text of the print dialog

    QString FileName;
    bool Modified = false;

private:
    std::vector<TPagePtr> pages_;
    int currentPage_ = 0;
    QString newPageName_;
};

} // namespace velto
