/*
 * Converts between Windows-1252 bytes and QString with one byte per UTF-16 unit each way. Bytes
 * outside 0x80..0x9F map to the code point of the same value, and those 32 go through kHigh in
 * both directions.
 */
#include "base/cp1252.h"

#include <array>

namespace velto {
namespace {

// 0x80..0x9F; the five unassigned codes map to the C1 controls of the same value, as Windows does.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t toUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) return kHigh[c - 0x80];
    return c;
}

} // namespace

QString DecodeCp1252(const char* data, qsizetype size) {
    QString s(size, Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < size; ++i) out[i] = QChar(toUnicode(static_cast<unsigned char>(data[i])));
    return s;
}

QString DecodeCp1252(const QByteArray& bytes) { return DecodeCp1252(bytes.constData(), bytes.size()); }

QByteArray EncodeCp1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        char c = '?';
        // Units 0x80..0x9F are not in the direct range, so only those listed in kHigh come back as
        // bytes; a surrogate half or any other unit becomes '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            c = static_cast<char>(u);
        } else {
            for (int k = 0; k < 32; ++k) {
                if (kHigh[k] == u) {
                    c = static_cast<char>(0x80 + k);
                    break;
                }
            }
        }
        out[i] = c;
    }
    return out;
}

} // namespace velto
