#pragma once
// Drawing files (".spl8", older ".spl"): header, user variables, document settings, the pages;
// and the recovery copy of a damaged drawing.
#include "document/document.h"
#include "model/record_context.h"
#include "document/load_result.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace velto {

// The whole drawing in version 80.
// ctx: the picture compression of the setting BMPZLib (undo mode is never used for files).
// pageContents, when given, receives per page where its elements and magnet lines were written.
QByteArray WriteDrawing(const TDocument& doc, const TWriteContext& ctx = {},
                        std::vector<TByteRange>* pageContents = nullptr);

// Reads a drawing file of any version up to 80 into doc.
// - Ok: doc's pages, user variables and document settings are replaced by the file's (settings
//   an older version lacks keep doc's values; below version 80 the print selection is cleared);
//   the stored current page becomes current (clamped to the pages); parents are resolved and
//   files below 80 get the text-link upgrade. FileName and Modified are left to the caller.
// - DamagedPages with PagesRead >= 1: doc holds the pages read completely (the partly read page
//   is dropped), so that WriteRecoveryFile can save them. With PagesRead 0 doc is unchanged.
// - Foreign, Newer, Damaged: doc is unchanged.
// Versions 50 to 60 keep the page-number switches behind the pages; when the component switch
// found there differs from doc's, the file is read a second time with the file's value.
TLoadResult ReadDrawing(QByteArrayView data, TDocument& doc);

// "<file name without its extension>_RECOVER.spl8".
QString RecoveryFileName(const QString& damagedFileName);
// Writes doc (the readable pages of a damaged drawing) as a drawing file under
// RecoveryFileName(damagedFileName). Returns the path written, or nothing when writing failed.
std::optional<QString> WriteRecoveryFile(const TDocument& doc, const QString& damagedFileName,
                                         const TWriteContext& ctx = {});

// Whole-file helpers. Writing goes through a temporary file that replaces the target only when
// everything was written, so a failed save never destroys the previous file.
std::optional<QByteArray> ReadFileBytes(const QString& path);
bool WriteFileBytes(const QString& path, const QByteArray& data);

} // namespace velto
