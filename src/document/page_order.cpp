/*
 * Page rules with no window behind them: display names and tab captions, insert targets, copy
 * names, sort-list moves, the move sequence for a new page order, the auto zone grid, length-unit
 * indices and the properties panel's round trip. Page sides are whole millimetres, while zone-grid
 * values are held in tenths, so PagePropertiesOf divides by ten and ApplyPageProperties multiplies
 * back through TenthsOf.
 */
#include "document/page_order.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 1000;
constexpr int kMaxZoneNumber = 999;
constexpr int32_t kUnitFactors[] = {kUnitMillimetre, kUnitCentimetre, kUnitMetre, kUnitKilometre};

// Half to even, like every other rounding of drawing values.
int RoundHalfEven(double value) {
    return int(std::nearbyint(value));
}

// A length field in millimetres as drawing units, kept within 0..the largest page side.
float TenthsOf(double millimetres) {
    // For example, 12.34 mm becomes 123.4 and rounds to 123; NaN and infinities give 0, and
    // negative or oversized values first snap to 0 or 1200 mm.
    if (!std::isfinite(millimetres)) return 0;
    return float(RoundHalfEven(std::clamp(millimetres, 0.0, double(kMaxPageSide)) * 10));
}

} // namespace

QString PageDisplayName(const TPage& page, int index, bool pageNumbers,
                        const TTextResolver& resolve) {
    const QString number = QString::number(index + 1);
    // A reserve page hides its name: index 2 shows "(3)" whatever the name and the page-number
    // switch, and the resolver is not called.
    if (page.Reserve) return QLatin1Char('(') + number + QLatin1Char(')');
    QString name = resolve ? resolve(page.PageName) : page.PageName;
    if (pageNumbers) name = number + QStringLiteral(": ") + name;
    return name;
}

QString PageTabCaption(const TPage& page, int index, bool pageNumbers,
                       const TTextResolver& resolve) {
    return QStringLiteral("  ") + PageDisplayName(page, index, pageNumbers, resolve) +
           QStringLiteral("  ");
}

int InsertTargetIndex(TInsertPosition position, int pageNumber, int pageCount) {
    // With five pages, "before page 9" clamps to page 5 and gives 4; "after page 0" clamps to page
    // 1 and gives 1.
    const int n = std::clamp(pageNumber, 1, std::max(1, pageCount));
    switch (position) {
    case TInsertPosition::First:
        return 0;
    case TInsertPosition::Last:
        return pageCount;
    case TInsertPosition::Before:
        return n - 1;
    case TInsertPosition::After:
        return n;
    }
    // Reached only by a value outside the four enumerators.
    return pageCount;
}

QString CopyPageName(const QString& copyOf, const QString& name) {
    return copyOf + QLatin1Char(' ') + name;
}

bool MoveSelectedEntries(std::vector<TSortEntry>& entries, int offset) {
    if (offset == 0) return false;
    const int count = int(entries.size());
    std::vector<int> selected;
    for (int i = 0; i < count; ++i)
        if (entries[size_t(i)].Selected) selected.push_back(i);
    // When moving down, the bottom entry goes first, so it clears room for the ones above it.
    if (offset > 0) std::reverse(selected.begin(), selected.end());
    bool moved = false;
    for (const int from : selected) {
        const int to = from + offset;
        // Stops rather than skips: with [A, B*, C, D*] and offset +1, D would leave the list, so
        // nothing moves and false is returned; with offset -1 the result is [B, A, D, C].
        if (to < 0 || to >= count) break;
        const TSortEntry entry = entries[size_t(from)];
        entries.erase(entries.begin() + from);
        entries.insert(entries.begin() + to, entry);
        moved = true;
    }
    return moved;
}

std::vector<std::pair<int, int>> MovesForOrder(const std::vector<int>& order) {
    const int count = int(order.size());
    std::vector<int> sorted = order;
    // Sorting a copy checks for a permutation: a duplicate or out-of-range value leaves some
    // sorted[i] different from i.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < count; ++i)
        if (sorted[size_t(i)] != i) return {};
    std::vector<int> current(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        current[size_t(i)] = i;
    std::vector<std::pair<int, int>> moves;
    // Simulates the moves on current, so each pair is relative to the list after the earlier
    // moves; for example, order [2, 0, 1] gives the single move (2, 0).
    for (int i = 0; i < count; ++i) {
        const auto at = std::find(current.begin() + i, current.end(), order[size_t(i)]);
        const int from = int(at - current.begin());
        if (from == i) continue;
        const int page = *at;
        current.erase(at);
        current.insert(current.begin() + i, page);
        moves.emplace_back(from, i);
    }
    return moves;
}

int ClampPageSide(int millimetres) {
    return std::clamp(millimetres, kMinPageSide, kMaxPageSide);
}

TZoneGrid AutoZoneGrid(int pageWidth, int pageHeight) {
    TZoneGrid grid;
    // Values are in tenths of a millimetre: A4 landscape (297 x 210) gets a 2770 x 1900 area at
    // offset 100, with 277 / 23 = 12.04 giving 12 columns and 190 / 23 = 8.26 giving 8 rows.
    grid.ZoneWidth = float((pageWidth - 20) * 10);
    grid.ZoneHeight = float((pageHeight - 20) * 10);
    grid.XOffset = 100;
    grid.YOffset = 100;
    grid.ColumnCount = std::max(1, RoundHalfEven((pageWidth - 20) / 23.0));
    grid.RowCount = std::max(1, RoundHalfEven((pageHeight - 20) / 23.0));
    grid.FirstColumn = 1;
    grid.FirstRow = 1;
    return grid;
}

int32_t LengthUnitOfIndex(int index) {
    // Unknown indices fall back to millimetres, and IndexOfLengthUnit maps unknown factors to 0,
    // so a round trip of an unknown value ends on millimetres.
    return index >= 0 && index < 4 ? kUnitFactors[index] : kUnitMillimetre;
}

int IndexOfLengthUnit(int32_t unit) {
    for (int i = 0; i < 4; ++i)
        if (kUnitFactors[i] == unit) return i;
    return 0;
}

TPageProperties PagePropertiesOf(const TPage& page) {
    TPageProperties p;
    p.Name = page.PageName;
    p.Memo = page.Memo;
    p.Width = page.PageWidth;
    p.Height = page.PageHeight;
    p.Reserve = page.Reserve;
    p.ScaleText = QString::number(page.ScaleFactor);
    p.UnitIndex = IndexOfLengthUnit(page.LengthUnit);
    const TZoneGrid& z = page.ZoneGrid;
    p.ZoneWidth = z.ZoneWidth / 10.0;
    p.ZoneHeight = z.ZoneHeight / 10.0;
    p.ZoneX = z.XOffset / 10.0;
    p.ZoneY = z.YOffset / 10.0;
    p.Columns = z.ColumnCount;
    p.Rows = z.RowCount;
    p.FirstColumn = z.FirstColumn;
    p.FirstRow = z.FirstRow;
    p.ZoneGridShown = page.ZoneGridShown;
    return p;
}

TPagePropertyChanges ApplyPageProperties(TPage& page, const TPageProperties& values) {
    TPagePropertyChanges changes;
    // The memo is applied without a change flag.
    page.Memo = values.Memo;
    if (page.PageName != values.Name) {
        page.PageName = values.Name;
        changes.Name = true;
    }
    if (values.Width != page.PageWidth || values.Height != page.PageHeight) {
        const int width = ClampPageSide(values.Width);
        const int height = ClampPageSide(values.Height);
        // Size counts as changed only when the clamped values differ: a 1200 mm side asked to
        // become 1500 stays 1200 and sets no flag.
        changes.Size = width != page.PageWidth || height != page.PageHeight;
        page.PageWidth = width;
        page.PageHeight = height;
    }
    if (values.Reserve != page.Reserve) {
        page.Reserve = values.Reserve;
        changes.Reserve = true;
    }

    QString text = values.ScaleText.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool read = false;
    const double scale = text.toDouble(&read);
    // Name, size and reserve stay applied when the scale text fails, while unit and zone grid are
    // left untouched; "2,5" reads as 2.5 after the comma is replaced.
    if (!read || !std::isfinite(scale)) {
        changes.ScaleRead = false;
        return changes;
    }
    const double clamped = std::clamp(scale, kMinScale, kMaxScale);
    const int32_t unit = LengthUnitOfIndex(values.UnitIndex);
    if (clamped != page.ScaleFactor || unit != page.LengthUnit) {
        page.ScaleFactor = clamped;
        page.LengthUnit = unit;
        changes.Scale = true;
    }

    TZoneGrid zone;
    zone.ZoneWidth = TenthsOf(values.ZoneWidth);
    zone.ZoneHeight = TenthsOf(values.ZoneHeight);
    zone.XOffset = TenthsOf(values.ZoneX);
    zone.YOffset = TenthsOf(values.ZoneY);
    zone.ColumnCount = std::clamp(values.Columns, 1, kMaxZoneNumber);
    zone.RowCount = std::clamp(values.Rows, 1, kMaxZoneNumber);
    zone.FirstColumn = std::clamp(values.FirstColumn, 0, kMaxZoneNumber);
    zone.FirstRow = std::clamp(values.FirstRow, 0, kMaxZoneNumber);
    // The grid and its shown flag are replaced together when either one differs.
    if (!(zone == page.ZoneGrid) || values.ZoneGridShown != page.ZoneGridShown) {
        page.ZoneGrid = zone;
        page.ZoneGridShown = values.ZoneGridShown;
        changes.ZoneGrid = true;
    }
    return changes;
}

} // namespace velto
