#pragma once
// The natural order of identifiers that every sorted list of the schematic tools uses: R2 comes
// before R10, and C5 before R1.
#include <QString>

namespace velto {

// Each string is cut at its first tab and trimmed; leading digits give a leading number, the text
// after them (at most 90 characters, less its trailing digits) the middle text, and the trailing
// digits the trailing number (missing numbers count as 0). Strings compare by the middle texts
// ignoring case, then by the trailing numbers, then by the leading numbers. Returns <0, 0 or >0.
int CompareIdentifiers(const QString& a, const QString& b);

inline bool IdentifierLess(const QString& a, const QString& b) {
    return CompareIdentifiers(a, b) < 0;
}

// What an identifier compares by, worked out once: sorting many identifiers by their keys gives
// the order CompareIdentifiers gives, without cutting every string apart at every comparison.
struct TIdentifierKey {
    double Leading = 0;
    QString Middle;
    double Trailing = 0;
};
TIdentifierKey IdentifierKey(const QString& text);
bool IdentifierKeyLess(const TIdentifierKey& a, const TIdentifierKey& b);

} // namespace velto
