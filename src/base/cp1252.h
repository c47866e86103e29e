#pragma once
// Windows-1252, the 8-bit code page of older drawings and of text files without a byte-order
// mark. Converted by our own table so the result never depends on the machine's locale.
#include <QByteArray>
#include <QString>

namespace velto {

QString DecodeCp1252(const QByteArray& bytes);
QString DecodeCp1252(const char* data, qsizetype size);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray EncodeCp1252(const QString& text);

} // namespace velto
