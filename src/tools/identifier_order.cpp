/*
 * Orders identifiers naturally by splitting each into a leading number, a middle text and a
 * trailing number; CompareIdentifiers splits on every call, while IdentifierKey splits once and
 * IdentifierKeyLess compares the stored parts in the same order.
 */
#include "tools/identifier_order.h"

#include <algorithm>

namespace velto {
namespace {

constexpr int kMiddleLength = 90;

bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Digits as a number that stops growing at a bound far above any identifier: long runs of
// digits never overflow.
double NumberOf(QStringView digits) {
    double value = 0;
    for (QChar c : digits)
        value = std::min(value * 10 + (c.unicode() - '0'), 1e300);
    return value;
}

struct TParts {
    double Leading = 0;
    QString Middle;
    double Trailing = 0;
};

TParts Split(const QString& text) {
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString s = (tab >= 0 ? text.left(tab) : text).trimmed();
    qsizetype start = 0;
    while (start < s.size() && IsDigit(s[start]))
        ++start;
    TParts parts;
    parts.Leading = NumberOf(QStringView(s).left(start));
    // Example: "12K3 TAB note" is cut to "12K3", giving leading 12, middle "K" and trailing 3;
    // "123" gives leading 123, an empty middle and trailing 0.
    QString rest = s.mid(start, kMiddleLength);
    qsizetype end = rest.size();
    while (end > 0 && IsDigit(rest[end - 1]))
        --end;
    parts.Trailing = NumberOf(QStringView(rest).mid(end));
    parts.Middle = rest.left(end);
    return parts;
}

template <class T>
int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

TIdentifierKey IdentifierKey(const QString& text) {
    TParts parts = Split(text);
    return {parts.Leading, std::move(parts.Middle), parts.Trailing};
}

bool IdentifierKeyLess(const TIdentifierKey& a, const TIdentifierKey& b) {
    if (const int middle = a.Middle.compare(b.Middle, Qt::CaseInsensitive); middle != 0)
        return middle < 0;
    // R2 and R10 share the middle R, so trailing 2 against 10 puts R2 first; C5 before R1 is
    // settled by the middle alone.
    if (a.Trailing != b.Trailing) return a.Trailing < b.Trailing;
    return a.Leading < b.Leading;
}

int CompareIdentifiers(const QString& a, const QString& b) {
    const TParts pa = Split(a), pb = Split(b);
    if (const int middle = pa.Middle.compare(pb.Middle, Qt::CaseInsensitive); middle != 0)
        return middle < 0 ? -1 : 1;
    if (const int trailing = Compare(pa.Trailing, pb.Trailing); trailing != 0) return trailing;
    return Compare(pa.Leading, pb.Leading);
}

} // namespace velto
