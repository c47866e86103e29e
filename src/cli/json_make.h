#pragma once
// velto-cli make: a document built from a JSON description in the format velto-cli dump writes
// (docs/dump-format.md). Members that are left out keep the values of a new document, page or
// element; a few members that no dump holds make hand-written descriptions short (templates,
// moving an element, a text's anchor point, a circle's radius, a rectangle's box, a picture
// file). Identities left out (text link ids, component ids, picture ids) are derived from the
// element's place in the description, so the same description always gives the same file.
#include "cli/drawing_kind.h"
#include "cli/json_reader.h"

#include <QString>
#include <memory>

namespace velto {
class TElement;
}

namespace velto::cli {

struct TMakeOptions {
    TFileKind Kind = TFileKind::Drawing; // form sheets make every element a form-sheet element
    QString BaseFolder;                  // picture files are named relative to it
};

struct TMadeDocument {
    std::unique_ptr<TDocument> Document;
    QString Error; // "line L, column C, path: what is wrong"; empty on success
};

TMadeDocument DocumentFromJson(const TJsonValue& root, const TMakeOptions& options);

} // namespace velto::cli
