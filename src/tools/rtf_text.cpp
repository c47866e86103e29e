/*
 * Writes text as a minimal RTF document in one font with tab stops, and reads RTF back into plain
 * text, font size and tab stops. WriteRtf escapes every line through AppendEscaped and ends each
 * line with a paragraph mark. ReadRtf walks the bytes once, counting group depth and keeping a
 * stack of depths at which skipping began, so that destinations such as font tables add no text.
 */
#include "tools/rtf_text.h"

#include <QStringList>
#include <algorithm>

namespace velto {
namespace {

void AppendEscaped(QByteArray& out, const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            // Signed 16-bit as the format wants it, with "?" for readers without Unicode.
            out += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
        }
    }
}

// Destinations whose text is not part of the document.
bool SkippedDestination(const QByteArray& word) {
    static const char* const kSkipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict",
                                           "header", "footer", "object", "listtable",
                                           "generator"};
    // A word must match an entry exactly; a longer word that starts like one is not skipped.
    for (const char* name : kSkipped)
        if (word == name) return true;
    return false;
}

} // namespace

QByteArray WriteRtf(const TRtfText& rtf) {
    // One font table holds font 0, named by FontName; the body refers to it with \f0.
    QByteArray out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 ";
    AppendEscaped(out, rtf.FontName);
    out += ";}}\n\\pard";
    // Tab stops are in points and RTF counts in twips, 20 to a point, so 36 pt gives \tx720.
    for (int stop : rtf.TabStops) out += "\\tx" + QByteArray::number(stop * 20); // twips
    // RTF sizes are in half-points, so 10 pt gives \fs20.
    out += "\\f0\\fs" + QByteArray::number(rtf.FontSizePoints * 2) + ' ';
    const QStringList lines = rtf.Text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A final newline adds no empty paragraph: "a\nb\n" gives two \par, while "a\n\nb" keeps
        // its blank middle line.
        if (i + 1 == lines.size() && lines[i].isEmpty()) break;
        AppendEscaped(out, lines[i]);
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}

bool ReadRtf(const QByteArray& data, TRtfText& out) {
    if (!data.startsWith("{\\rtf")) return false;
    // Fields that the file does not set keep their defaults; the font name is never read back.
    out = TRtfText{};
    QString text;
    std::vector<int> skipDepth; // group depths at which skipping started
    int depth = 0;
    int skipChars = 0; // the "?" after a \u
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n;) {
        const char c = data[i];
        // The skip state is taken before this byte, so the brace that ends a skipped group is
        // still handled below.
        const bool skipping = !skipDepth.empty();
        if (c == '{') {
            ++depth;
            ++i;
            continue;
        }
        if (c == '}') {
            // Leaving the group in which skipping began ends that skipping.
            if (!skipDepth.empty() && skipDepth.back() == depth) skipDepth.pop_back();
            --depth;
            ++i;
            continue;
        }
        // Raw line breaks in the file are formatting only; line breaks in the text come from \par
        // and \line.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (skipChars > 0) {
                --skipChars;
            } else if (!skipping) {
                // Plain bytes are read as Latin-1.
                text += QChar::fromLatin1(c);
            }
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        if (i >= n) break;
        const char s = data[i];
        if (s == '\\' || s == '{' || s == '}') {
            if (!skipping) text += QLatin1Char(s);
            ++i;
            continue;
        }
        // \* marks an ignorable destination, so the rest of its group is skipped; the check avoids
        // pushing the same depth twice.
        if (s == '*') {
            if (skipDepth.empty() || skipDepth.back() != depth) skipDepth.push_back(depth);
            ++i;
            continue;
        }
        if (s == '\'') {
            if (i + 2 < n) {
                bool ok = false;
                const int code = data.mid(i + 1, 2).toInt(&ok, 16);
                if (ok && !skipping && skipChars == 0) text += QChar::fromLatin1(char(code));
                if (skipChars > 0) --skipChars;
            }
            i += 3;
            continue;
        }
        qsizetype j = i;
        // A control word is its letters, then an optional sign and digits, then at most one space,
        // which belongs to the word.
        while (j < n && ((data[j] >= 'a' && data[j] <= 'z') || (data[j] >= 'A' && data[j] <= 'Z')))
            ++j;
        const QByteArray word = data.mid(i, j - i);
        qsizetype k = j;
        if (k < n && (data[k] == '-' || (data[k] >= '0' && data[k] <= '9'))) {
            ++k;
            while (k < n && data[k] >= '0' && data[k] <= '9') ++k;
        }
        const QByteArray number = data.mid(j, k - j);
        if (k < n && data[k] == ' ') ++k;
        i = k;
        // No letters follow the backslash here, so nothing past it is consumed and the next byte
        // is read on the following pass.
        if (word.isEmpty()) continue; // another control symbol
        if (SkippedDestination(word)) {
            if (skipDepth.empty() || skipDepth.back() != depth) skipDepth.push_back(depth);
            continue;
        }
        if (skipping) continue;
        if (word == "par" || word == "line") {
            text += QLatin1Char('\n');
        } else if (word == "tab") {
            text += QLatin1Char('\t');
        } else if (word == "u") {
            const int code = number.toInt();
            // Negative values wrap into the 16-bit range: -3 gives U+FFFD.
            text += QChar(char16_t(code < 0 ? code + 65536 : code));
            skipChars = 1;
        } else if (word == "fs") {
            // \fs is in half-points, so \fs24 gives 12, and the result is never below 1.
            out.FontSizePoints = std::max(1, number.toInt() / 2);
        } else if (word == "tx") {
            // \tx is in twips, so \tx720 gives a stop at 36 points.
            out.TabStops.push_back(number.toInt() / 20);
        }
    }
    out.Text = text;
    return true;
}

} // namespace velto
