#pragma once
// Rules about pages that need no window: the names pages show in tabs, menus and dialogs, the
// insert positions of the page dialogs, the names of copies, moving entries of the sort list as a
// block, the moves that bring pages into a chosen order, and applying edited page properties.
#include "document/page.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace velto {

// The name of the page the component editor works on (the properties panel recognises it).
inline const QString kComponentEditorPageName = QStringLiteral("XXX**~~##]@\"\"\u00B5}}");

// Resolves the user variables in a text (an empty resolver leaves the text as it is).
using TTextResolver = std::function<QString(const QString&)>;

// The name page index (0-based) shows: the resolved page name, with "n: " in front when the
// document shows page numbers; a reserve page shows only "(n)".
QString PageDisplayName(const TPage& page, int index, bool pageNumbers,
                        const TTextResolver& resolve = {});
// Two blanks, the display name, two blanks.
QString PageTabCaption(const TPage& page, int index, bool pageNumbers,
                       const TTextResolver& resolve = {});

// Where the insert dialog puts a page.
enum class TInsertPosition { First, Last, Before, After };
// First -> 0, Last -> pageCount, before page n -> n - 1, after page n -> n (n is 1-based and is
// taken into 1..pageCount first).
int InsertTargetIndex(TInsertPosition position, int pageNumber, int pageCount);

// copyOf (the translated "Copy of"), a blank and the name.
QString CopyPageName(const QString& copyOf, const QString& name);

// One entry of the sort list: the page it stands for and whether it is selected.
struct TSortEntry {
    int Page = 0;
    bool Selected = false;
    friend bool operator==(const TSortEntry&, const TSortEntry&) = default;
};
// Moves every selected entry by offset, one by one so that they do not collide (from the top when
// moving up, from the bottom when moving down); stops at the first entry that would leave the
// list. Returns whether anything moved.
bool MoveSelectedEntries(std::vector<TSortEntry>& entries, int offset);

// The moves (from, to) that turn the order 0..n-1 into order (order[i] = the page that ends at
// position i). order must be a permutation of 0..n-1; anything else gives no moves.
std::vector<std::pair<int, int>> MovesForOrder(const std::vector<int>& order);

// Page sides are whole millimetres from 50 to 1200.
inline constexpr int kMinPageSide = 50;
inline constexpr int kMaxPageSide = 1200;
int ClampPageSide(int millimetres);

// The zone grid "Auto" proposes for a page: the page less 10 mm on every side, columns and rows
// about 23 mm apart, numbering from 1.
TZoneGrid AutoZoneGrid(int pageWidth, int pageHeight);

// Page properties as the properties panel holds them.
struct TPageProperties {
    QString Name;
    QString Memo;
    int Width = 297; // mm
    int Height = 210;
    bool Reserve = false;
    QString ScaleText = QStringLiteral("1"); // "." and "," both count as decimal separator
    int UnitIndex = 0;                       // 0 mm, 1 cm, 2 m, 3 km
    // Zone grid: area and offsets in millimetres, then counts and first numbers.
    double ZoneWidth = 280, ZoneHeight = 190, ZoneX = 10, ZoneY = 10;
    int Columns = 10, Rows = 8, FirstColumn = 1, FirstRow = 1;
    bool ZoneGridShown = false;
};
// The properties of page in panel form.
TPageProperties PagePropertiesOf(const TPage& page);

// What applying the properties changed.
struct TPagePropertyChanges {
    bool Name = false;    // tab captions and the page list follow
    bool Size = false;    // the page editor is resized
    bool Reserve = false; // tab captions follow
    bool Scale = false;   // rulers and status bar follow
    bool ZoneGrid = false;
    bool ScaleRead = true; // false: the scale text was no number; nothing after it was applied
    bool Any() const { return Name || Size || Reserve || Scale || ZoneGrid; }
};
// Applies edited properties to page: comment and name; width and height (each clamped to
// 50..1200) when either differs; the reserve flag; scale (kept within 0.1..1000) and unit, unless
// the scale text is no number, which ends the application there; the zone grid (counts and first
// numbers within 0..999, at least one column and row).
TPagePropertyChanges ApplyPageProperties(TPage& page, const TPageProperties& values);

// Unit index of the unit list -> length unit factor (1, 10, 1000, 1000000; others 1) and back.
int32_t LengthUnitOfIndex(int index);
int IndexOfLengthUnit(int32_t unit);

} // namespace velto
