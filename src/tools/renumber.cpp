#include "tools/renumber.h"

#include "document/page.h"
#include "model/bauteil.h"
#include "model/identifier.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace velto {
namespace {

constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

struct TCandidate {
    TBauteil* Component;
    long Scan; // index of the region that numbers it
};

// The first cell (from 0) of a g-wide grid that holds v, borders included: a value on a border
// belongs to the cell before it; -1 when v lies before the first or after the last of count.
int CellOf(double v, double g, int count) {
    if (!(v >= 0)) return -1;
    int cell = int(std::floor(v / g));
    if (cell > 0 && v == cell * g) --cell;
    return cell < count ? cell : -1;
}

// The place of a centre in the scan: the index of the first region that holds it (the whole
// page, or grid cells column by column or row by row); -1 when none does.
long ScanIndex(const TPage& page, const TRenumberOptions& o, TRPoint centre) {
    const double width = double(page.PageWidth) * 10, height = double(page.PageHeight) * 10;
    const double x = centre.X, y = centre.Y;
    if (o.Order == TRenumberOrder::None)
        return x >= 0 && x <= width && y >= 0 && y <= height ? 0 : -1;
    const int gridMm = std::clamp(o.GridMm, 2, 50);
    const double g = gridMm * 10.0;
    const int columns = int(std::lround(double(page.PageWidth) / gridMm)) + 1;
    const int rows = int(std::lround(double(page.PageHeight) / gridMm)) + 1;
    const int c = CellOf(x, g, columns), r = CellOf(y, g, rows);
    if (c < 0 || r < 0) return -1;
    return o.Order == TRenumberOrder::Columns ? long(c) * rows + r : long(r) * columns + c;
}

QString ExpandedIdentifier(TBauteil& c, const TTextVariableResolver& resolve) {
    if (resolve && c.Identifier.contains(QLatin1Char('<')))
        return resolve(c.IdentifierText, c.Identifier);
    return c.Identifier;
}

} // namespace

int RenumberPage(TPage& page, TRenumberRun& run, const TRenumberOptions& options,
                 const TTextVariableResolver& resolve) {
    TElementQuery query;
    query.Kinds = KindSet({kindBauteil});
    query.IntoGroups = true;
    query.IntoComponents = true;
    query.SelectedOnly = options.OnlySelected;
    std::vector<TCandidate> candidates;
    QSet<QString> fixed; // identifiers of plain components without a parent
    for (TElement* e : page.ElementsOfKinds(query)) {
        auto* c = dynamic_cast<TBauteil*>(e);
        if (!c) continue;
        if (!c->AutoNumber) {
            if (!c->Parent()) fixed.insert(ExpandedIdentifier(*c, resolve));
            continue;
        }
        if (!options.Prefix.isEmpty() && c->Identifier != options.Prefix) continue;
        const TRRect r = c->GetBounds(TViewContext{});
        const TRPoint centre{float((double(r.Left) + r.Right) / 2),
                             float((double(r.Top) + r.Bottom) / 2)};
        const long scan = ScanIndex(page, options, centre);
        if (scan >= 0) candidates.push_back({c, scan});
    }
    if (candidates.empty()) return 0;

    // Visiting the regions in scan order, each with the components in collection order, is
    // the same as visiting the components by the index of their first region.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TCandidate& a, const TCandidate& b) { return a.Scan < b.Scan; });
    int numbered = 0;
    const int32_t start = std::clamp<int32_t>(options.Start, 0, kLargest);
    for (TCandidate& candidate : candidates) {
        TBauteil& c = *candidate.Component;
        const QString prefix = c.IdentifierParts(resolve).Prefix;
        int32_t n = run.Next.value(prefix, start);
        for (;;) {
            c.SetNumber(n, resolve);
            if (n == kLargest || !fixed.contains(prefix + QString::number(n))) break;
            ++n;
        }
        run.Next.insert(prefix, n == kLargest ? kLargest : n + 1);
        ++numbered;
    }
    return numbered;
}

} // namespace velto
