/*
 * Splits a component identifier into the text before its trailing ASCII digits and the value of
 * those digits, and rebuilds the shown identifier from the parts.
 */
#include "model/identifier.h"

#include <limits>

namespace velto {

namespace {

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

TIdentifierParts SplitIdentifier(const QString& identifier) {
    // Scans back from the end: "R10" stops at index 1, giving "R" and 10; "R" gives number 0.
    qsizetype start = identifier.size();
    while (start > 0 && IsAsciiDigit(identifier[start - 1]))
        --start;
    TIdentifierParts parts{identifier.left(start), 0};
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t number = 0;
    for (qsizetype i = start; i < identifier.size(); ++i) {
        number = number * 10 + (identifier[i].unicode() - '0');
        // Sums in 64 bits and stops at the first value above the 32-bit maximum, so long digit
        // runs cannot overflow.
        if (number > kMax) {
            number = kMax;
            break;
        }
    }
    parts.Number = int32_t(number);
    return parts;
}

QString ComposeIdentifier(const QString& identifier, bool autoNumber, int32_t number) {
    return autoNumber ? identifier + QString::number(number) : identifier;
}

} // namespace velto
