#pragma once
// What the properties panel makes of a selection before it shows anything: the elements its
// categories work on (groups entered, components kept whole), the set of their kinds, how many
// there are of each kind, and the rows of the kind list. No widgets: the panel and its tests use
// the same rules.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace velto {

class TElement;

// A set of element kind codes: bit k for kind k.
using TKindMask = uint16_t;
constexpr TKindMask KindBit(int kind) { return TKindMask(1u << kind); }

// Kinds whose outline the panel edits: circle, rectangle, polyline, polygon, Bezier curve.
inline constexpr TKindMask kOutlineKinds = 4150;
// Kinds that can be filled: circle, rectangle, polygon.
inline constexpr TKindMask kFillKinds = 38;
// Kinds the panel edits at all (groups are entered instead).
inline constexpr TKindMask kApplicableKinds = 0x5FBE; // 1..5, 7..12, 14

// True when mask holds exactly the bits of only (and at least one of them).
constexpr bool OnlyKinds(TKindMask mask, TKindMask only) {
    return mask != 0 && (mask & ~only) == 0;
}

struct TSelectionAnalysis {
    std::vector<TElement*> Applicable; // in selection order, groups replaced by their members
    TKindMask Mask = 0;
    std::array<int, 16> Counts{};      // applicable elements per kind
    int Total() const { return int(Applicable.size()); }
};

// The selected elements of the list (elements without their selection flag are left out),
// flattened: groups are replaced by their members recursively; a component counts as one
// element. With a filter other than 0 only elements whose kind is in the filter are kept.
// Library entries carry no selection flag: with flagged false every listed element counts.
TSelectionAnalysis AnalyseSelection(const std::vector<TElement*>& selection, TKindMask filter = 0,
                                    bool flagged = true);

// One row of the kind list: the count, its text and the kind (-1 for the total row).
struct TKindRow {
    int Count = 0;
    QString Text;
    int Kind = -1;
    // count + ";" + text + ";" + kind, as the list keeps its entries.
    QString Entry() const;
};
// The rows for the kinds present, in the list's order (texts, text frames, lines, rectangles,
// circles, polygons, Bezier curves, components, dimensions, contacts, pictures, junction
// points), singular for a count of 1; with more than one kind a total row comes first.
std::vector<TKindRow> KindRows(const TSelectionAnalysis& analysis);
// The filter for the chosen rows: the kinds of the chosen rows other than the total row
// (choosing only the total row clears the filter).
TKindMask FilterOfRows(const std::vector<TKindRow>& rows, const std::vector<int>& chosen);

} // namespace velto
