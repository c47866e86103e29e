#pragma once
// Printing pages onto a paged device (a printer or a PDF writer): each page on the paper of its
// print layout, its banner sheets row by row and column by column, a new sheet before every
// sheet but the first. The elements draw themselves with their own drawing code, so paper and
// PDF show what the screen shows.
#include "model/view_context.h"
#include "output/print_layout.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace velto {

class TDocument;

// A sheet that was printed: the page it shows and where the drawing lies on it.
struct TPrintedSheet {
    int PageIndex = 0;
    TSheet Sheet;
    QSizeF PaperSize; // device pixels
    double Dpi = 600;
};

struct TPrintRequest {
    std::vector<int> Pages; // page indexes, in print order
    // The printer's paper (size and margins); each page turns it to its orientation.
    QPageLayout Paper;
    // Every page on paper of its own size at 1:1 without margins or banner, whatever its
    // print layout says (the PDF export of the batch tool).
    bool PageSizedPaper = false;
    TTextVariableResolver ResolveTextVariables;
    // When set, the resolver of each page instead (the page editors each have theirs).
    std::function<TTextVariableResolver(int page)> ResolverFor;
    // Called after each page with the pages done and the total; false stops the job.
    std::function<bool(int done, int total)> Progress;
};

// The layout a page prints with (its record, or the page-sized one).
TPagePrint PrintLayoutOf(const TPage& page, const TPrintRequest& request);
// The paper of a page: the request's paper turned to the page's orientation, or paper of the
// page's own size.
QPageLayout PaperOf(const TPage& page, const TPrintRequest& request);

struct TPrintResult {
    bool Ok = false;
    bool Cancelled = false;
    // A page whose banner overlap leaves nothing for the next sheet: nothing was printed.
    int RefusedPage = -1;
    QString Error; // why the device or the file failed
    std::vector<TPrintedSheet> Sheets;
};

// Prints the pages on device; the painter is begun and ended here. Pages whose banner overlap
// leaves nothing for the next sheet are refused before anything is printed.
TPrintResult PrintPages(QPagedPaintDevice& device, TDocument& document,
                        const TPrintRequest& request);

// The pages of "1-3,5,8" (1-based numbers and ranges, blanks ignored) among count pages, as
// indexes in the order given; nothing when the text does not read or names a page that does
// not exist.
std::optional<std::vector<int>> ParsePageSelection(const QString& text, int count);

} // namespace velto
