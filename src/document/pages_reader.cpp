/*
 * Reads the stored page count and the page blocks that drawing and page files share, keeping
 * result's loaded lists and counters in step with the pages actually returned. It also reads the
 * two optional switches that follow the pages.
 */
#include "document/pages_reader.h"

#include "document/load_hooks.h"
#include "document/page_block.h"

namespace velto {

TReadPages ReadPages(TByteReader& in, TReadContext& ctx, const QString& newPageName,
                     TLoadResult& result) {
    TReadPages pages;
    int64_t announced = 0;
    try {
        // The stored value is the count less one: 0 means one page.
        announced = int64_t(in.ReadCount(0, INT32_MAX - 1)) + 1;
    } catch (const TFileFormatError& e) {
        result.Status = TLoadStatus::Damaged;
        result.Detail = QString::fromStdString(e.what());
        return pages;
    }
    result.PagesAnnounced = announced;
    // No reservation from the stored count: a lying count ends at the first short read.
    for (int64_t i = 0; i < announced; ++i) {
        // These sizes are taken before the page is read, so a failure can cut the lists back to
        // the state after the last complete page.
        const size_t componentsBefore = result.Loaded.Components.size();
        const size_t textsBefore = result.Loaded.Texts.size();
        auto page = std::make_unique<TPage>(newPageName);
        TByteRange content;
        try {
            ReadPageBlock(in, ctx, *page, false, &content);
        } catch (const TFileFormatError& e) {
            // The partly read page is dropped with what it brought in.
            result.Loaded.Components.resize(componentsBefore);
            result.Loaded.Texts.resize(textsBefore);
            result.Status = TLoadStatus::DamagedPages;
            result.Detail = QString::fromStdString(e.what());
            break;
        }
        // Passes only the components this page added.
        SelectEmptyComponents(
            {result.Loaded.Components.begin() + componentsBefore, result.Loaded.Components.end()});
        pages.push_back(std::move(page));
        result.PageContents.push_back(content);
        // Updated after each page, so it stays correct when a later page breaks the loop.
        result.PagesRead = static_cast<int>(pages.size());
    }
    return pages;
}

void ReadTrailingSwitches(TByteReader& in, bool& componentPageNumbers, bool& pageNumbersOnTabs) {
    if (in.Remaining() >= 1) componentPageNumbers = in.ReadBool();
    if (in.Remaining() >= 1) pageNumbersOnTabs = in.ReadBool();
}

} // namespace velto
