#pragma once
// What a PDF gets after its pages are drawn: one bookmark per drawing page in the outline, and
// every cross reference as a link annotation that jumps to its target's page and place (or
// opens its web address). The pages come from QPdfWriter; the outline and the annotations are
// added with libqpdf, which QPdfWriter does not offer.
#include "output/cross_references.h"
#include "output/print_job.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velto {

struct TPdfNavigation {
    std::vector<TPrintedSheet> Sheets; // PDF page k is sheet k
    std::vector<QString> PageTitles;   // bookmark titles by drawing page index
    std::vector<TCrossReference> References;
};

// Joins the pages of the PDF files inputs (in that order), adds the outline and the link
// annotations and writes the result into output; false (and the reason in error) when they
// could not be read or written.
bool AddPdfNavigation(const QStringList& inputs, const TPdfNavigation& navigation,
                      QIODevice& output, QString* error);

} // namespace velto
