#pragma once
// Page files (".blt"): header, user variables, int32 0, int32 0 and one page block.
#include "document/document.h"
#include "model/record_context.h"
#include "document/load_result.h"

#include <QByteArray>

namespace velto {

// The page with the given index of doc, with the document's user variables.
QByteArray WritePageFile(const TDocument& doc, int pageIndex, const TWriteContext& ctx = {});

// Reads a page file of any version up to 80 and appends its page(s) to doc.
// The user variables of the file (version 60 on) are merged into doc's with
// TDocument::AddLoadedVariable (ask decides about conflicting values) as soon as they are read.
// - Ok: the pages are appended, the new last page becomes current, doc counts as changed; parents
//   are resolved and files below 80 get the text-link upgrade.
// - DamagedPages: the pages read completely (PagesRead, usually none) are appended as above; the
//   partly read page is not.
// - Foreign, Newer, Damaged: no page is appended.
// Versions 50 to 60 read the two page-number switches behind the page into doc; when the
// component switch differs from doc's, the page is read a second time with the file's value.
TLoadResult ReadPageFile(QByteArrayView data, TDocument& doc,
                         const TReplaceVariableQuestion& ask = {});

} // namespace velto
