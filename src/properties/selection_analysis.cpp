/*
 * Flattens a selection into the elements the properties panel edits, then turns their per-kind
 * counts into rows of the kind list and turns chosen rows back into a kind filter.
 * AnalyseSelection hands each selected element to Collect. Collect descends into groups and
 * records every applicable element in three places: the list, the mask and the per-kind count.
 * KindRows reads those counts in the fixed order of kKindTexts. FilterOfRows maps row indices back
 * to kind bits, so it must be given the vector that KindRows returned.
 */
#include "properties/selection_analysis.h"

#include "base/translation_table.h"
#include "model/element.h"

namespace velto {
namespace {

// Groups are never recorded themselves; their members are visited recursively in member order.
// Members are taken whatever their own selection flag, because AnalyseSelection checks the flag
// only at the top level.
void Collect(TElement* element, TKindMask filter, TSelectionAnalysis& out) {
    if (!element) return;
    if (element->Kind == kindGruppe) {
        if (const auto* members = element->Members())
            for (const TElementPtr& member : *members)
                Collect(member.get(), filter, out);
        return;
    }
    const int kind = element->Kind;
    // Kinds of 16 and above are dropped before KindBit and before Counts is indexed, since the
    // shift would not fit the 16-bit mask and Counts has 16 entries.
    if (kind >= 16 || !(kApplicableKinds & KindBit(kind))) return;
    // A filter of 0 keeps every applicable kind.
    if (filter != 0 && !(filter & KindBit(kind))) return;
    out.Applicable.push_back(element);
    out.Mask |= KindBit(kind);
    ++out.Counts[size_t(kind)];
}

// The list's order of kinds with the singular and plural message of each.
struct TKindText {
    int Kind;
    int Singular;
    int Plural;
};
constexpr TKindText kKindTexts[] = {
    {kindText, 8735, 8755},       {kindTextRect, 8736, 8756},  {kindPolyLine, 8730, 8750},
    {kindRechteck, 8731, 8751},   {kindKreis, 8732, 8752},     {kindPolygon, 8733, 8753},
    {kindBezier, 8734, 8754},     {kindBauteil, 8738, 8758},   {kindBemassung, 8737, 8757},
    {kindKontakt, 8739, 8759},    {kindPixelBitmap, 8740, 8760}, {kindLoetpunkt, 8741, 8761},
};

} // namespace

TSelectionAnalysis AnalyseSelection(const std::vector<TElement*>& selection, TKindMask filter,
                                    bool flagged) {
    TSelectionAnalysis out;
    out.Applicable.reserve(selection.size());
    for (TElement* element : selection)
        if (element && (element->Selected || !flagged)) Collect(element, filter, out);
    return out;
}

QString TKindRow::Entry() const {
    return QString::number(Count) + QLatin1Char(';') + Text + QLatin1Char(';') +
           QString::number(Kind);
}

std::vector<TKindRow> KindRows(const TSelectionAnalysis& analysis) {
    std::vector<TKindRow> rows;
    for (const TKindText& k : kKindTexts) {
        const int count = analysis.Counts[size_t(k.Kind)];
        // The singular message is used only for a count of exactly 1, so two circles get the
        // circle's plural message.
        if (count > 0) rows.push_back({count, GetText(count == 1 ? k.Singular : k.Plural), k.Kind});
    }
    // With two or more kinds present, a total row of kind -1 counting all applicable elements goes
    // first, which shifts every kind row down by one index.
    if (rows.size() > 1) rows.insert(rows.begin(), {analysis.Total(), GetText(8768), -1});
    return rows;
}

TKindMask FilterOfRows(const std::vector<TKindRow>& rows, const std::vector<int>& chosen) {
    TKindMask filter = 0;
    // Out-of-range indices and the total row add nothing, so choosing only the total row gives 0,
    // meaning no filter.
    for (int row : chosen)
        if (row >= 0 && row < int(rows.size()) && rows[size_t(row)].Kind >= 0)
            filter |= KindBit(rows[size_t(row)].Kind);
    return filter;
}

} // namespace velto
