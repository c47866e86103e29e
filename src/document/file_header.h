#pragma once
// The 11-byte header of drawing, page and library files: a length byte 7, the magic "VELTO80"
// (five letters and the version digits) and three bytes without meaning.
#include "model/record_context.h"

namespace velto {

inline constexpr int kFileHeaderSize = 11;
// The highest version a reader accepts (and the only one written).
inline constexpr int kNewestVersion = 80;

enum class THeaderKind {
    Drawing, // the five letters match and the version can be read
    Foreign, // not a drawing file: other letters, a length byte below 5, or no version digits
    Newer,   // a drawing file of a version above 80
};

struct THeaderInfo {
    THeaderKind Kind = THeaderKind::Foreign;
    int Version = 0; // the two version digits; 0 for a foreign header
};

void WriteFileHeader(TByteWriter& out);
// Reads the 11 header bytes and recognises them; data shorter than that is foreign.
THeaderInfo ReadFileHeader(TByteReader& in);
// Recognises 11 header bytes that were already read.
THeaderInfo RecogniseFileHeader(QByteArrayView header);

} // namespace velto
