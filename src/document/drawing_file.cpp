/*
 * Turns a TDocument into drawing-file bytes and back, and moves whole files to and from disk.
 * WriteDrawing lays out the header, the user variables, the four document settings, the current
 * page index, the page count - 1 and one page block per page. ReadDrawing reads the same order
 * into a separate TDocument seeded by startingFrom. It moves that document into the caller's only
 * when the read succeeded or kept at least one whole page. WriteRecoveryFile writes such a partial
 * document beside the damaged file through WriteFileBytes.
 */
#include "document/drawing_file.h"

#include "document/element_stream.h"
#include "document/file_header.h"
#include "document/load_hooks.h"
#include "document/page_block.h"
#include "document/pages_reader.h"
#include "document/user_variables_block.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <QSaveFile>

namespace velto {

QByteArray WriteDrawing(const TDocument& doc, const TWriteContext& ctx,
                        std::vector<TByteRange>* pageContents) {
    TByteWriter out;
    WriteFileHeader(out);
    WriteUserVariables(out, doc.UserVariables);
    out.WriteBool(doc.ComponentPageNumbers);
    out.WriteBool(doc.PageNumbersOnTabs);
    out.WriteWideString(doc.ComponentPageNumberPrefix);
    out.WriteWideString(doc.PrintSelection);
    out.WriteInt32(doc.CurrentPageIndex());
    // The page count is stored minus one, so a one-page drawing writes 0.
    out.WriteInt32(doc.PageCount() - 1);
    if (pageContents) pageContents->clear();
    for (const TPagePtr& page : doc.Pages()) {
        TByteRange content;
        // false selects the full drawing page block; WriteLibraryFile passes true for the library
        // form.
        WritePageBlock(out, *page, false, ctx, &content);
        if (pageContents) pageContents->push_back(content);
    }
    return out.TakeData();
}

namespace {

// The document settings in front of the pages (user variables first, version 60 on).
void readLeadingSettings(TByteReader& in, const TReadContext& ctx, TDocument& read) {
    const int v = ctx.Version;
    read.UserVariables.clear();
    if (v >= 60) read.UserVariables = ReadUserVariables(in, ctx);
    if (v >= 61) {
        read.ComponentPageNumbers = in.ReadBool();
        read.PageNumbersOnTabs = in.ReadBool();
    }
    if (v >= 80) {
        read.ComponentPageNumberPrefix = in.ReadWideString();
        read.PrintSelection = in.ReadWideString();
    } else {
        // Files below version 80 store no print selection, so it is cleared, while the prefix
        // keeps the value startingFrom copied.
        read.PrintSelection.clear();
    }
}

// Reads the file into read, which starts with the settings the document had before.
TLoadResult readPass(QByteArrayView data, TDocument& read) {
    TLoadResult result;
    TByteReader in(data);
    TReadContext ctx;
    ctx.Loaded = &result.Loaded;
    // The shared-text table lives only for this pass; ctx points at it while the pages are read.
    auto sharedTexts = std::make_unique<TSharedTexts>();
    ctx.SharedTexts = sharedTexts.get();
    // Kept outside the try so it can be applied after the pages have been replaced.
    int storedCurrentPage = 0;
    try {
        const THeaderInfo header = ReadFileHeader(in);
        result.Version = header.Version;
        if (header.Kind == THeaderKind::Foreign)
            return result.Status = TLoadStatus::Foreign, result;
        if (header.Kind == THeaderKind::Newer) return result.Status = TLoadStatus::Newer, result;
        ctx.Version = header.Version;
        readLeadingSettings(in, ctx, read);
        storedCurrentPage = in.ReadInt32();
    } catch (const TFileFormatError& e) {
        result.Status = TLoadStatus::Damaged;
        result.Detail = QString::fromStdString(e.what());
        return result;
    }
    TReadPages pages = ReadPages(in, ctx, read.NewPageName(), result);
    // A failed read that kept no page returns without touching read's pages; a failure that kept
    // pages still installs them, so the caller can recover them.
    if (result.Status != TLoadStatus::Ok && pages.empty()) return result;

    // Identifiers take their page numbers when they are shown, so switches that only come
    // behind the pages need no second reading.
    if (ctx.Version >= 50 && ctx.Version <= 60 && result.Succeeded())
        ReadTrailingSwitches(in, read.ComponentPageNumbers, read.PageNumbersOnTabs);
    read.ReplacePages(std::move(pages));
    // Applied after ReplacePages, which resets the current page to 0, and clamped to the pages
    // actually read.
    read.SetCurrentPageIndex(storedCurrentPage);
    return result;
}

TDocument startingFrom(const TDocument& doc) {
    TDocument read(doc.NewPageName());
    read.ComponentPageNumbers = doc.ComponentPageNumbers;
    read.ComponentPageNumberPrefix = doc.ComponentPageNumberPrefix;
    read.PageNumbersOnTabs = doc.PageNumbersOnTabs;
    read.PrintSelection = doc.PrintSelection;
    read.FileName = doc.FileName;
    read.Modified = doc.Modified;
    return read;
}

std::vector<TPage*> pagesOf(const TDocument& doc) {
    std::vector<TPage*> pages;
    for (const TPagePtr& page : doc.Pages())
        pages.push_back(page.get());
    return pages;
}

} // namespace

TLoadResult ReadDrawing(QByteArrayView data, TDocument& doc) {
    // Reading goes into a separate document so a failed load leaves doc as it was; FileName and
    // Modified are copied so the move below keeps them.
    TDocument read = startingFrom(doc);
    TLoadResult result = readPass(data, read);
    const bool takeOver =
        result.Succeeded() || (result.Status == TLoadStatus::DamagedPages && result.PagesRead > 0);
    if (!takeOver) {
        // Loaded holds pointers to elements of read, which is destroyed on return, so they are
        // dropped.
        result.Loaded = {};
        return result;
    }
    doc = std::move(read);
    // Parents are resolved and text links upgraded only for a complete read, not for the recovered
    // pages of a damaged one.
    if (result.Succeeded()) {
        ResolveParentRelations(pagesOf(doc), result.Loaded.Components);
        if (result.Version < 80) UpgradeTextLinks(pagesOf(doc));
    }
    return result;
}

QString RecoveryFileName(const QString& damagedFileName) {
    const QString suffix = QFileInfo(damagedFileName).suffix();
    // QFileInfo::suffix looks only at the file name: "plan.spl" gives "plan_RECOVER.spl8", and a
    // name without an extension just gets the suffix appended.
    const QString base =
        suffix.isEmpty() ? damagedFileName : damagedFileName.chopped(suffix.size() + 1);
    return base + QStringLiteral("_RECOVER.spl8");
}

std::optional<QString> WriteRecoveryFile(const TDocument& doc, const QString& damagedFileName,
                                         const TWriteContext& ctx) {
    const QString path = RecoveryFileName(damagedFileName);
    if (!WriteFileBytes(path, WriteDrawing(doc, ctx))) return std::nullopt;
    return path;
}

std::optional<QByteArray> ReadFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray data = file.readAll();
    // readAll returns whatever it got even after a read error, so the device error is checked to
    // refuse partial data.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return data;
}

bool WriteFileBytes(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // QSaveFile::commit ignores a write that fails while it empties its buffer (a full disk), so
    // the flush is checked here: otherwise a cut-off file would replace the old one.
    if (file.write(data) != data.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // commit moves the temporary file over path; its result is the result of the save.
    return file.commit();
}

} // namespace velto
