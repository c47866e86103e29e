#include "document/file_header.h"

#include "base/version.h"

#include <cstring>

namespace velto {

void WriteFileHeader(TByteWriter& out) {
    out.WriteFixedShortString(QString::fromLatin1(kFileMagic), kFileHeaderSize - 1);
}

THeaderInfo ReadFileHeader(TByteReader& in) {
    // Data shorter than a header (an empty file) holds no header at all: not a drawing file.
    if (in.Remaining() < kFileHeaderSize) return {};
    return RecogniseFileHeader(in.ReadBytes(kFileHeaderSize));
}

THeaderInfo RecogniseFileHeader(QByteArrayView header) {
    if (header.size() < kFileHeaderSize) return {};
    const auto digit = [&](int position) {
        return header[position] >= '0' && header[position] <= '9';
    };
    // Characters are counted from 1 after the length byte: positions 6 and 7 are the version.
    if (!digit(6) || !digit(7)) return {};
    if (static_cast<uint8_t>(header[0]) < 5 || std::memcmp(header.data() + 1, kFileMagic, 5) != 0)
        return {};
    const int version = (header[6] - '0') * 10 + (header[7] - '0');
    return {version > kNewestVersion ? THeaderKind::Newer : THeaderKind::Drawing, version};
}

} // namespace velto
