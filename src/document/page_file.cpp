/*
 * Writes one page of a document as a page file and reads page files back into a document.
 * ReadPageFile parses the header and, from version 60, the user variables; readPages then opens a
 * second reader at the position after them, skips the stored current-page index and reads the page
 * blocks with ReadPages. The document takes the pass's switches, then any complete pages, then
 * parent resolution and the text-link upgrade on success.
 */
#include "document/page_file.h"

#include "document/file_header.h"
#include "document/load_hooks.h"
#include "document/page_block.h"
#include "document/pages_reader.h"
#include "document/user_variables_block.h"

namespace velto {

// The stored count less one is 0, so the reader expects exactly the one page block that follows.
QByteArray WritePageFile(const TDocument& doc, int pageIndex, const TWriteContext& ctx) {
    TByteWriter out;
    WriteFileHeader(out);
    WriteUserVariables(out, doc.UserVariables);
    out.WriteInt32(0); // current page index
    out.WriteInt32(0); // page count - 1
    WritePageBlock(out, doc.Page(pageIndex), false, ctx);
    return out.TakeData();
}

namespace {

// The outcome of one page reading: status, pages and the two switches, which start at the
// document's values.
struct TPagePass {
    TLoadResult Result;
    TReadPages Pages;
    bool ComponentPageNumbers = false; // the switches as they stand after this pass
    bool PageNumbersOnTabs = true;
};

// Reads the pages (the header and variables lie before start) with the given switch values.
TPagePass readPages(QByteArrayView data, qsizetype start, int version, const TDocument& doc,
                    bool componentPageNumbers, bool pageNumbersOnTabs) {
    TPagePass pass;
    pass.Result.Version = version;
    pass.ComponentPageNumbers = componentPageNumbers;
    pass.PageNumbersOnTabs = pageNumbersOnTabs;
    TByteReader in(data);
    in.Skip(start);
    TReadContext ctx;
    ctx.Version = version;
    ctx.Loaded = &pass.Result.Loaded;
    try {
        in.ReadInt32(); // current page index: a page file's page becomes the last page anyway
    } catch (const TFileFormatError& e) {
        pass.Result.Status = TLoadStatus::Damaged;
        pass.Result.Detail = QString::fromStdString(e.what());
        return pass;
    }
    pass.Pages = ReadPages(in, ctx, doc.NewPageName(), pass.Result);
    // Only a successful read of versions 50 to 60 looks for the switches; otherwise the pass
    // returns the values it was given.
    if (version >= 50 && version <= 60 && pass.Result.Succeeded())
        ReadTrailingSwitches(in, pass.ComponentPageNumbers, pass.PageNumbersOnTabs);
    return pass;
}

} // namespace

TLoadResult ReadPageFile(QByteArrayView data, TDocument& doc, const TReplaceVariableQuestion& ask) {
    TLoadResult failed;
    TByteReader in(data);
    try {
        const THeaderInfo header = ReadFileHeader(in);
        failed.Version = header.Version;
        if (header.Kind == THeaderKind::Foreign)
            return failed.Status = TLoadStatus::Foreign, failed;
        if (header.Kind == THeaderKind::Newer) return failed.Status = TLoadStatus::Newer, failed;
        TReadContext ctx;
        ctx.Version = header.Version;
        // A damaged page block later does not undo this merge: the variables stay in doc even when
        // no page is appended.
        if (ctx.Version >= 60)
            for (const TUserVariable& variable : ReadUserVariables(in, ctx))
                doc.AddLoadedVariable(variable.Name, variable.Value, ask);
    } catch (const TFileFormatError& e) {
        failed.Status = TLoadStatus::Damaged;
        failed.Detail = QString::fromStdString(e.what());
        return failed;
    }
    const int version = failed.Version;
    // Identifiers take their page numbers when they are shown: the switches behind the page of
    // an older file need no second reading.
    TPagePass pass = readPages(data, in.Position(), version, doc, doc.ComponentPageNumbers,
                               doc.PageNumbersOnTabs);
    // Written back every time; the values differ from doc's only when the trailing switches were
    // read.
    doc.ComponentPageNumbers = pass.ComponentPageNumbers;
    doc.PageNumbersOnTabs = pass.PageNumbersOnTabs;
    // With no complete page, doc keeps its pages and its Modified flag, and Loaded is cleared so
    // the caller sees nothing the read brought in.
    if (pass.Pages.empty()) {
        pass.Result.Loaded = {};
        return pass.Result;
    }
    for (TPagePtr& page : pass.Pages)
        doc.AddPage(std::move(page));
    // For example, a document of 3 pages and a file of 1 page give 4 pages, with index 3 current.
    doc.SetCurrentPageIndex(doc.PageCount() - 1);
    doc.Modified = true;
    if (pass.Result.Succeeded()) {
        // Collects every page of doc, the earlier pages included, not only the appended ones.
        std::vector<TPage*> pages;
        for (const TPagePtr& page : doc.Pages())
            pages.push_back(page.get());
        ResolveParentRelations(pages, pass.Result.Loaded.Components);
        if (version < 80) UpgradeTextLinks(pages);
    }
    return pass.Result;
}

} // namespace velto
