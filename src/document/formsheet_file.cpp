/*
 * Writes a page's form-sheet elements with the document's user variables and the zone grid, and
 * reads them back onto a page. Reading collects the elements and the zone grid in locals and
 * applies them to the page only after the whole stream was read. User variables, in contrast, go
 * into the document while they are read.
 */
#include "document/formsheet_file.h"

#include "document/element_stream.h"
#include "document/file_header.h"
#include "document/load_hooks.h"
#include "document/user_variables_block.h"

namespace velto {

namespace {
constexpr int kOldestFormSheetVersion = 40;
}

QByteArray WriteFormSheetFile(const TDocument& doc, const TPage& page, const TWriteContext& ctx) {
    TByteWriter out;
    out.WriteInt32(-kNewestVersion);
    WriteUserVariables(out, doc.UserVariables);
    std::vector<const TElement*> formSheet;
    for (const TElementPtr& element : page.Elements())
        if (element->FormSheet) formSheet.push_back(element.get());
    WriteElementStream(out, formSheet, ctx);
    page.ZoneGrid.Write(out);
    return out.TakeData();
}

TLoadResult ReadFormSheetFile(QByteArrayView data, TDocument& doc, TPage& page,
                              const TReplaceVariableQuestion& ask) {
    TLoadResult result;
    TByteReader in(data);
    TReadContext ctx;
    ctx.Loaded = &result.Loaded;
    TElementList elements;
    TZoneGrid zoneGrid = page.ZoneGrid;
    try {
        const int32_t first = in.ReadInt32();
        // A negated version is below -1; -1 and above are the count - 1 of a headerless element
        // stream, so the reader is reset to take that int32 again as the count.
        if (first < -1) {
            // Negated in 64 bits so INT32_MIN cannot overflow; -80 gives 80, and anything beyond
            // -80 becomes 81 and is reported as Newer.
            ctx.Version = -int64_t(first) > kNewestVersion ? kNewestVersion + 1 : -first;
        } else {
            // The oldest kind starts with the element stream: its first int32 is the count - 1.
            ctx.Version = kOldestFormSheetVersion;
            in = TByteReader(data);
        }
        result.Version = ctx.Version;
        if (ctx.Version > kNewestVersion) {
            result.Status = TLoadStatus::Newer;
            return result;
        }
        // Merged before the elements are read, so a damaged stream still leaves these variables in
        // doc.
        if (ctx.Version >= 60)
            for (const TUserVariable& variable : ReadUserVariables(in, ctx))
                doc.AddLoadedVariable(variable.Name, variable.Value, ask);
        ReadElementStream(in, ctx, elements);
        // The zone grid is optional and is read only when bytes remain behind the elements.
        if (!in.AtEnd()) zoneGrid.Read(in);
    } catch (const TFileFormatError& e) {
        result.Status = TLoadStatus::Damaged;
        result.Detail = QString::fromStdString(e.what());
        result.Loaded = {};
        return result;
    }
    for (TElementPtr& element : elements)
        element->SetFormSheet(true);
    page.AppendAll(std::move(elements));
    page.ZoneGrid = zoneGrid;
    std::vector<TPage*> pages;
    for (const TPagePtr& p : doc.Pages())
        pages.push_back(p.get());
    // When page is not yet one of doc's pages, it is added so its own components are searched too.
    if (doc.IndexOfPage(&page) < 0) pages.push_back(&page);
    ResolveParentRelations(pages, result.Loaded.Components);
    return result;
}

} // namespace velto
