#pragma once
// The drawing's page-number settings, reached without the page model's headers.
#include <QString>

namespace velto {

class TDocument;

struct TDocumentNumbering {
    bool PageNumbers = true;
    bool ComponentPageNumbers = false;
    QString ComponentPrefix;
};

TDocumentNumbering ReadDocumentNumbering(const TDocument& document);
void WriteDocumentNumbering(TDocument& document, const TDocumentNumbering& numbering);

} // namespace velto
