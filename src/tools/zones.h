#pragma once
// Zones of a page's zone grid (the columns and rows that cross references name) and the ways
// their numbers, and the positions of children, are written.
#include "base/geometry.h"
#include "document/page.h"

#include <QString>
#include <optional>

namespace velto {

struct TZone {
    int Column = 0; // zone numbers as the grid counts them (from its first column and row number)
    int Row = 0;
    friend bool operator==(const TZone&, const TZone&) = default;
};

// The zone a point lies in: column = floor((x - x offset) / (zone width / column count)) + first
// column number, the row likewise. Not clamped: a point outside the zone area gets numbers before
// the first or after the last zone. A grid without columns, rows or area has no zones.
std::optional<TZone> ZoneAt(const TZoneGrid& grid, TRPoint point);

// Letters like spreadsheet columns: 1 "A", 26 "Z", 27 "AA", 702 "ZZ", 703 "AAA"; at most three
// letters (the leading ones are dropped beyond "ZZZ"). Numbers below 1 are written in decimal.
QString ZoneLetters(int number);

// A zone number in the letter form of a grid: one more when the grid's first column or first row
// number is 0, then ZoneLetters. A number that stays below 1 is written as itself in decimal.
QString ZoneNumberAsLetters(int number, const TZoneGrid& grid);

// The position of a child among its parent's children (index from 0) as letters: "a" to "z" for
// 0 to 25, then an upper-case letter for each block of 26 followed by a lower-case one ("Aa" for
// 26, "Az" for 51, "Ba" for 52).
QString ChildLetters(int index);

} // namespace velto
