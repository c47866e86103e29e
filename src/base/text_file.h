#pragma once
// Line-oriented text files as the program's settings files use them: read with the encoding
// given by the byte-order mark (Windows-1252 without one), written as UTF-16 LE with BOM and
// CR LF after every line.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace velto {

// Decodes bytes into lines. CR LF, LF and CR end a line; a final line end adds no empty line.
QStringList DecodeTextLines(const QByteArray& data);
// Reads a file; nothing when it is missing or unreadable.
std::optional<QStringList> ReadTextLines(const QString& path);

QByteArray EncodeUtf16Lines(const QStringList& lines);
// Writes the file in one piece; false when anything fails.
bool WriteUtf16Lines(const QString& path, const QStringList& lines);

} // namespace velto
