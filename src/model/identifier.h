#pragma once
// Component identifiers as prefix and number: "R10" is the prefix "R" with the number 10.
#include <QString>
#include <cstdint>

namespace velto {

struct TIdentifierParts {
    QString Prefix;
    int32_t Number = 0; // 0 when the identifier ends in no digit
    friend bool operator==(const TIdentifierParts&, const TIdentifierParts&) = default;
};

// The trailing ASCII digits (codes 48..57) form the number, everything before them the prefix.
// A number too large for 32 bits is held at the largest 32-bit value, so that bad input never
// wraps round to a small or negative number.
TIdentifierParts SplitIdentifier(const QString& identifier);

// The identifier a component shows: the prefix followed by the decimal number while automatic
// numbering is on, else the identifier as it is.
QString ComposeIdentifier(const QString& identifier, bool autoNumber, int32_t number);

} // namespace velto
