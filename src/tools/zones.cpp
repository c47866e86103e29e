/*
 * Maps a point to its zone by dividing the grid's offset-corrected area into equal steps, and
 * writes zone numbers and child positions as letters. ZoneAt makes one ZoneNumber call for the
 * column and one for the row, and has no zone when either call fails.
 */
#include "tools/zones.h"

#include <cmath>
#include <limits>

namespace velto {
namespace {

constexpr int kMaxLetters = 3;

// floor(offset / step) + first, kept within the int range (damaged grids and far points).
std::optional<int> ZoneNumber(double offset, double area, int32_t count, int32_t first) {
    // A NaN or infinite area, a zero count or a non-finite offset all fail here, so no division by
    // zero or NaN ever reaches the floor.
    if (count <= 0 || !(area > 0) || !std::isfinite(area) || !std::isfinite(offset))
        return std::nullopt;
    // Example: an area of 400 over 8 zones is a step of 50; offset 120 gives floor(2.4) = 2, plus
    // a first number of 1, so zone 3.
    const double index = std::floor(offset / (area / count)) + double(first);
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    // The clamp keeps the int conversion defined for points far off the grid.
    return int(std::clamp(index, -kLimit, kLimit));
}

} // namespace

std::optional<TZone> ZoneAt(const TZoneGrid& grid, TRPoint point) {
    const auto column =
        ZoneNumber(double(point.X) - grid.XOffset, grid.ZoneWidth, grid.ColumnCount,
                   grid.FirstColumn);
    const auto row =
        ZoneNumber(double(point.Y) - grid.YOffset, grid.ZoneHeight, grid.RowCount, grid.FirstRow);
    if (!column || !row) return std::nullopt;
    return TZone{*column, *row};
}

QString ZoneLetters(int number) {
    if (number < 1) return QString::number(number);
    QString letters;
    int n = number;
    do {
        // Example: 28 first gives 'B' (27 % 26 = 1) and n = 1, then 'A' and n = 0, so "AB".
        letters.prepend(QChar(u'A' + (n - 1) % 26));
        n = (n - 1) / 26;
    } while (n > 0 && letters.size() < kMaxLetters);
    return letters;
}

QString ZoneNumberAsLetters(int number, const TZoneGrid& grid) {
    // With a first number of 0, zone 0 becomes 1 and so "A".
    const int shifted = (grid.FirstColumn == 0 || grid.FirstRow == 0) ? number + 1 : number;
    return shifted < 1 ? QString::number(number) : ZoneLetters(shifted);
}

QString ChildLetters(int index) {
    if (index < 0) return {};
    const QChar lower(u'a' + index % 26);
    if (index <= 25) return QString(lower);
    // Example: 27 gives lower 'b' and 64 + 1 = 'A', so "Ab".
    return QString(QChar(64 + index / 26)) + lower;
}

} // namespace velto
