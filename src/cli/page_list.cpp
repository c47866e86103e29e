/*
 * Turns a page list such as "3,1-2" into the sorted, unique 0-based page indexes it names, and
 * rejects the whole text at its first part that does not read.
 */
#include "cli/page_list.h"

#include <QStringList>
#include <set>

namespace velto::cli {

std::optional<std::vector<int>> ParsePageList(const QString& text, int pageCount) {
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    if (compact.isEmpty()) return std::nullopt;
    std::set<int> pages;
    for (const QString& part : compact.split(QLatin1Char(','))) {
        const QStringList ends = part.split(QLatin1Char('-'));
        if (ends.size() > 2) return std::nullopt;
        bool firstRead = false;
        const int first = ends.front().toInt(&firstRead);
        bool lastRead = true;
        const int last = ends.size() == 2 ? ends.back().toInt(&lastRead) : first;
        // An empty end fails toInt, as in "1,,2", "3-" or "-2"; "5-3" fails last < first; overlaps
        // count once, so "1-3,2" gives 0, 1, 2.
        if (!firstRead || !lastRead || first < 1 || last < first || last > pageCount)
            return std::nullopt;
        for (int page = first; page <= last; ++page)
            pages.insert(page - 1);
    }
    return std::vector<int>(pages.begin(), pages.end());
}

} // namespace velto::cli
