#pragma once
// PDF files of a drawing: every chosen page drawn as vectors (QPdfWriter) with its texts as
// searchable, copyable text, then given one bookmark per page and its cross references as
// links. Used by the batch tool (each page on paper of its own size) and by printing to a PDF
// file (the pages' print layouts on the chosen paper).
#include "output/cross_references.h"
#include "output/print_job.h"

#include <QString>
#include <vector>

namespace velto {

class TDocument;

// Resolution of the PDF's drawing coordinates: fine enough that rounding never shows.
inline constexpr int kPdfResolution = 1200;

struct TPdfRequest {
    // The resolvers of Print are called from several threads at once: runs of pages are drawn
    // in parallel.
    TPrintRequest Print;
    // Threads that draw pages at once; 0: as many as the machine has cores.
    int Threads = 0;
    std::vector<QString> PageTitles; // bookmark titles by page index
    QString Title;                   // the document title in the file's information
};

// The page titles of the bookmarks: each page's name, or its number when it has none.
std::vector<QString> DefaultPageTitles(const TDocument& document);

// Writes the PDF; an existing file is replaced only when the whole file could be written.
TPrintResult WritePdfFile(TDocument& document, const TPdfRequest& request, const QString& path);

} // namespace velto
