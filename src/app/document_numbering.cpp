/*
 * Copies the three page-number settings one to one between a TDocument and a TDocumentNumbering,
 * in both directions.
 */
#include "app/document_numbering.h"

#include "document/document.h"

namespace velto {

TDocumentNumbering ReadDocumentNumbering(const TDocument& document) {
    // The brace order follows the struct's fields: PageNumbers, ComponentPageNumbers,
    // ComponentPrefix.
    return {document.PageNumbersOnTabs, document.ComponentPageNumbers,
            document.ComponentPageNumberPrefix};
}

void WriteDocumentNumbering(TDocument& document, const TDocumentNumbering& numbering) {
    document.PageNumbersOnTabs = numbering.PageNumbers;
    document.ComponentPageNumbers = numbering.ComponentPageNumbers;
    document.ComponentPageNumberPrefix = numbering.ComponentPrefix;
}

} // namespace velto
