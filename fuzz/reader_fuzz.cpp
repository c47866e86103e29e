// Fuzz entry point for the readers of the drawing format. Every input is read as a drawing, a
// page file, a form-sheet file, a library file, a library header and an undo snapshot. Besides
// not crashing, what a reader accepts must dump as valid JSON, and what Velto writes of it must
// read back; with VELTO_FUZZ_STRICT=1 a drawing must also keep its dump through a second round of
// writing and reading.
#include "cli/json_dump.h"
#include "document/drawing_file.h"
#include "document/formsheet_file.h"
#include "document/library_file.h"
#include "document/page_file.h"
#include "document/undo_snapshot.h"

#include "fuzz_app.h"

#include <QJsonDocument>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace velto;

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "reader fuzz: %s\n", what);
    std::abort();
}

void requireJson(const TDocument& doc) {
    QJsonParseError error;
    QJsonDocument::fromJson(cli::DumpDocumentJson(doc, {}), &error);
    if (error.error != QJsonParseError::NoError) broken("the dump is no valid JSON");
}

// VELTO_FUZZ_STRICT=1: what is written, read, written and read again dumps the same as after
// the first reading of Velto's own file (the first pass may normalise what an older or damaged
// file held, such as the line style byte of a junction below version 80).
bool strict() {
    static const bool on = qEnvironmentVariableIntValue("VELTO_FUZZ_STRICT") == 1;
    return on;
}

void requireSameDump(const TDocument& first, const TDocument& second) {
    const QByteArray a = cli::DumpDocumentJson(first, {});
    const QByteArray b = cli::DumpDocumentJson(second, {});
    if (a == b) return;
    const QList<QByteArray> linesA = a.split('\n');
    const QList<QByteArray> linesB = b.split('\n');
    for (qsizetype i = 0; i < std::min(linesA.size(), linesB.size()); ++i) {
        if (linesA[i] == linesB[i]) continue;
        std::fprintf(stderr, "dump line %lld:\n  before: %s\n  after:  %s\n",
                     static_cast<long long>(i), linesA[i].constData(), linesB[i].constData());
        break;
    }
    broken("a drawing written and read again dumps differently");
}

void readDrawing(QByteArrayView data) {
    TDocument doc;
    if (!ReadDrawing(data, doc).Succeeded()) return;
    requireJson(doc);
    TDocument again;
    if (!ReadDrawing(WriteDrawing(doc), again).Succeeded())
        broken("a drawing written after reading does not read back");
    if (!strict()) return;
    TDocument third;
    if (!ReadDrawing(WriteDrawing(again), third).Succeeded())
        broken("a drawing written twice does not read back");
    requireSameDump(again, third);
}

void readPageFile(QByteArrayView data) {
    TDocument doc;
    if (!ReadPageFile(data, doc).Succeeded()) return;
    TDocument again;
    if (!ReadPageFile(WritePageFile(doc, doc.PageCount() - 1), again).Succeeded())
        broken("a page file written after reading does not read back");
}

void readFormSheet(QByteArrayView data) {
    TDocument doc;
    if (!ReadFormSheetFile(data, doc, doc.Page(0)).Succeeded()) return;
    TDocument again;
    if (!ReadFormSheetFile(WriteFormSheetFile(doc, doc.Page(0)), again, again.Page(0)).Succeeded())
        broken("a form sheet written after reading does not read back");
}

void readLibrary(QByteArrayView data) {
    ReadLibraryHeader(data, 1, true);
    TPage page;
    if (!ReadLibraryFile(data, page).Succeeded()) return;
    TPage again;
    if (!ReadLibraryFile(WriteLibraryFile(page), again).Succeeded())
        broken("a library file written after reading does not read back");
}

void readUndoSnapshot(QByteArrayView data) {
    TPage page;
    try {
        TLoadedElements loaded;
        RestoreUndoSnapshot(ReadUndoSnapshot(data, &loaded), page);
    } catch (const TFileFormatError&) {
        return;
    }
    try {
        ReadUndoSnapshot(WriteUndoSnapshot(page, false));
    } catch (const TFileFormatError&) {
        broken("an undo snapshot written after reading does not read back");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velto::fuzz::StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readDrawing(bytes);
    readPageFile(bytes);
    readFormSheet(bytes);
    readLibrary(bytes);
    readUndoSnapshot(bytes);
    return 0;
}
