#pragma once
// Form-sheet files (".sbk"): int32 -80 (the negated version in place of a header), user variables,
// the element stream of the page's form-sheet elements and the zone grid. Files of the oldest kind
// start directly with the element stream and are read as version 40.
#include "document/document.h"
#include "model/record_context.h"
#include "document/load_result.h"

#include <QByteArray>

namespace velto {

// The form-sheet elements of page, with doc's user variables and page's zone grid.
QByteArray WriteFormSheetFile(const TDocument& doc, const TPage& page,
                              const TWriteContext& ctx = {});

// Reads a form-sheet file and appends its elements to page (part of doc), each with its FormSheet
// flag set; a zone grid behind the elements replaces page's. User variables (version 60 on) are
// merged into doc as soon as they are read (ask decides about conflicting values).
// - Ok: elements appended, parents resolved over doc. doc.Modified is left to the caller (loading
//   the default form sheet of a new page does not count as a change).
// - Newer (first int32 below -80), Damaged: nothing is appended and the zone grid is unchanged.
TLoadResult ReadFormSheetFile(QByteArrayView data, TDocument& doc, TPage& page,
                              const TReplaceVariableQuestion& ask = {});

} // namespace velto
