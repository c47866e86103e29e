#pragma once
// The whole document as JSON (velto-cli dump): document settings, user variables, the current
// page and, per page, its fields and its elements in list order with the stored field values.
// The keys are documented in docs/dump-format.md; keep the two in step.
#include "document/document.h"

#include <QByteArray>
#include <QString>

namespace velto {
class TElement;
}

namespace velto::cli {

class TJsonWriter;

// What the dump says about the file besides its content.
struct TDumpSource {
    QString FileKind = QStringLiteral("drawing"); // "drawing", "page", "form-sheet", "library"
    int Version = 80;                             // version read from the file
};

QByteArray DumpDocumentJson(const TDocument& doc, const TDumpSource& source);

// One element as a JSON object: "kind", then its stored fields in record order.
void WriteElementJson(TJsonWriter& json, const TElement& element);

} // namespace velto::cli
