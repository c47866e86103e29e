#pragma once
// Which of the file kinds of the drawing format a file is, and reading and writing it whole.
#include "document/document.h"
#include "document/load_result.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace velto::cli {

enum class TFileKind { Drawing, PageFile, FormSheet, Library };

const char* FileKindName(TFileKind kind);

// By extension (".spl8", ".spl", ".blt", ".sbk", ".lib"); an unknown extension is a drawing.
TFileKind KindOfFile(const QString& path);

struct TLoadedFile {
    TFileKind Kind = TFileKind::Drawing;
    TLoadResult Result;
    std::unique_ptr<TDocument> Document;  // form sheets and libraries land on its first page
};

// Reads the file into a fresh document. A file that cannot be read at all gives Damaged with the
// reason in Result.Detail.
TLoadedFile LoadFile(const QString& path);
// Reads the bytes of a file of the given kind into a fresh document.
TLoadedFile LoadBytes(TFileKind kind, QByteArrayView data);

// Writes the document in the file's own kind, version 80.
QByteArray WriteFile(const TLoadedFile& file);

} // namespace velto::cli
