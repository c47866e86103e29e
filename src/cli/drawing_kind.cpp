/*
 * Maps a path to one of four file kinds by its extension, then reads or writes a whole file of
 * that kind through the matching document reader or writer. LoadFile and LoadBytes return a
 * TLoadedFile holding a fresh document even when reading fails, so callers check Result.Status and
 * can still dereference Document. WriteFile switches on the same Kind, so a loaded file is written
 * back as its own kind.
 */
#include "cli/drawing_kind.h"

#include "document/drawing_file.h"
#include "document/formsheet_file.h"
#include "document/library_file.h"
#include "document/page_file.h"

#include <QFileInfo>

namespace velto::cli {

const char* FileKindName(TFileKind kind) {
    switch (kind) {
    case TFileKind::Drawing: return "drawing";
    case TFileKind::PageFile: return "page";
    case TFileKind::FormSheet: return "form-sheet";
    case TFileKind::Library: return "library";
    }
    // Reached only for a value outside the four enumerators.
    return "drawing";
}

TFileKind KindOfFile(const QString& path) {
    // Only the text after the last dot counts, lowercased: "Parts.LIB" is a library, while
    // "a.blt.bak" is a drawing.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("blt")) return TFileKind::PageFile;
    if (ext == QLatin1String("sbk")) return TFileKind::FormSheet;
    if (ext == QLatin1String("lib")) return TFileKind::Library;
    return TFileKind::Drawing;
}

TLoadedFile LoadFile(const QString& path) {
    const std::optional<QByteArray> data = ReadFileBytes(path);
    if (!data) {
        TLoadedFile file;
        file.Kind = KindOfFile(path);
        file.Document = std::make_unique<TDocument>();
        file.Result.Status = TLoadStatus::Damaged;
        file.Result.Detail = QStringLiteral("cannot read %1").arg(path);
        return file;
    }
    return LoadBytes(KindOfFile(path), *data);
}

TLoadedFile LoadBytes(TFileKind kind, QByteArrayView data) {
    TLoadedFile file;
    file.Kind = kind;
    file.Document = std::make_unique<TDocument>();
    TDocument& doc = *file.Document;
    switch (file.Kind) {
    case TFileKind::Drawing: file.Result = ReadDrawing(data, doc); break;
    case TFileKind::PageFile:
        // A page file adds its page to the document: drop the empty page it starts with.
        file.Result = ReadPageFile(data, doc);
        if (doc.PageCount() > 1) doc.RemovePage(0);
        break;
    // Form sheets and libraries fill the empty first page that a fresh document starts with, so
    // nothing has to be removed afterwards.
    case TFileKind::FormSheet: file.Result = ReadFormSheetFile(data, doc, doc.Page(0)); break;
    case TFileKind::Library: file.Result = ReadLibraryFile(data, doc.Page(0)); break;
    }
    return file;
}

QByteArray WriteFile(const TLoadedFile& file) {
    const TDocument& doc = *file.Document;
    switch (file.Kind) {
    case TFileKind::Drawing: return WriteDrawing(doc);
    case TFileKind::PageFile: return WritePageFile(doc, 0);
    case TFileKind::FormSheet: return WriteFormSheetFile(doc, doc.Page(0));
    case TFileKind::Library: return WriteLibraryFile(doc.Page(0));
    }
    return {};
}

} // namespace velto::cli
