#pragma once
// Seed files of older versions, built field by field in the layouts those versions used (Velto
// itself only writes version 80), so that the fuzzer starts inside every upgrade path.
#include <QByteArray>

namespace velto::corpus {

// A drawing of the given version (50 to 79) with two pages: figures, texts, text frames, a
// junction point and a picture in the record layouts of that version.
QByteArray OldDrawing(int version);
// A page file of the given version with one such page.
QByteArray OldPageFile(int version);
// A form-sheet file: the oldest kind (version 40, a bare element stream) or version 60 to 79.
QByteArray OldFormSheet(int version);
// A library file of the given version.
QByteArray OldLibrary(int version);

} // namespace velto::corpus
