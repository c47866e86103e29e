/*
 * Reads and writes the settings files line by line. Reading picks the decoder from the byte-order
 * mark (UTF-16 LE or BE, UTF-8, else Windows-1252), then splits the text at CR LF, LF or CR.
 * Writing encodes every line as UTF-16 LE with BOM and CR LF, and replaces the file only when
 * every byte has arrived.
 */
#include "base/text_file.h"

#include "base/cp1252.h"

#include <QFile>
#include <QSaveFile>

namespace velto {
namespace {

QString decodeUtf16(const QByteArray& data, qsizetype start, bool littleEndian) {
    // An odd trailing byte is dropped by the integer division: 7 bytes after a 2-byte BOM give (7
    // - 2) / 2 = 2 characters.
    const qsizetype n = (data.size() - start) / 2;
    QString s(n, Qt::Uninitialized);
    QChar* out = s.data();
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + start;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned lo = littleEndian ? p[2 * i] : p[2 * i + 1];
        const unsigned hi = littleEndian ? p[2 * i + 1] : p[2 * i];
        out[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
    }
    return s;
}

QString decodeText(const QByteArray& data) {
    const auto b = [&](int i) { return static_cast<unsigned char>(data.at(i)); };
    if (data.size() >= 2 && b(0) == 0xFF && b(1) == 0xFE) return decodeUtf16(data, 2, true);
    if (data.size() >= 2 && b(0) == 0xFE && b(1) == 0xFF) return decodeUtf16(data, 2, false);
    if (data.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF)
        return QString::fromUtf8(data.constData() + 3, data.size() - 3);
    return DecodeCp1252(data);
}

} // namespace

QStringList DecodeTextLines(const QByteArray& data) {
    const QString text = decodeText(data);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF is one line end; skipping the LF keeps "a\r\nb" as "a", "b"
        // instead of adding an empty line between them.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

std::optional<QStringList> ReadTextLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return DecodeTextLines(f.readAll());
}

QByteArray EncodeUtf16Lines(const QStringList& lines) {
    qsizetype chars = 0;
    // Adds 2 per line for CR LF; the reserve is two bytes per UTF-16 unit plus the two BOM bytes.
    for (const QString& l : lines) chars += l.size() + 2;
    QByteArray out;
    out.reserve(2 + 2 * chars);
    out.append('\xFF').append('\xFE');
    const auto put = [&](char16_t u) {
        out.append(static_cast<char>(u & 0xFF));
        out.append(static_cast<char>(u >> 8));
    };
    for (const QString& l : lines) {
        for (QChar c : l) put(c.unicode());
        put(u'\r');
        put(u'\n');
    }
    return out;
}

bool WriteUtf16Lines(const QString& path, const QStringList& lines) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray data = EncodeUtf16Lines(lines);
    // QSaveFile::commit ignores a short write while flushing its buffer (a full disk), so the
    // flush is checked here; otherwise a cut-off file would replace the old one.
    if (f.write(data) != data.size() || !f.flush()) {
        // Cancelling discards the temporary file, so the existing file stays as it was.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace velto
