#pragma once
// Page lists on the command line: "1-3,5,8" names pages by their numbers from 1 and ranges of
// them; blanks are ignored.
#include <QString>

#include <optional>
#include <vector>

namespace velto::cli {

// The 0-based indexes of the pages named, in ascending order, each once; nothing when the text
// does not read or names a page outside 1..pageCount.
std::optional<std::vector<int>> ParsePageList(const QString& text, int pageCount);

} // namespace velto::cli
