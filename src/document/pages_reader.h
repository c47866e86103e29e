#pragma once
// The part drawing and page files share: the stored page count and the page blocks, with the
// damaged-page bookkeeping; and the two page-number switches older files keep behind the pages.
#include "document/load_result.h"
#include "document/page.h"

#include <vector>

namespace velto {

using TReadPages = std::vector<TPagePtr>;

// Reads int32 page count - 1 and that many page blocks, each into a new page named
// newPageName before its name is read. Damage inside a page block sets result.Status to
// DamagedPages and returns the pages read completely (result.PagesRead of them); a count below 0
// or damage in the count sets Damaged. result.Loaded keeps only what complete pages brought in.
TReadPages ReadPages(TByteReader& in, TReadContext& ctx, const QString& newPageName,
                     TLoadResult& result);

// The two switches behind the pages (versions 50 to 60); each keeps its value when the data
// ends before it.
void ReadTrailingSwitches(TByteReader& in, bool& componentPageNumbers, bool& pageNumbersOnTabs);

} // namespace velto
