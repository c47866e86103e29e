#include "base/byte_stream.h"

#include "base/cp1252.h"

#include <bit>
#include <cstring>

namespace velto {
namespace {

static_assert(std::endian::native == std::endian::little, "the file format is read in place");

template <typename T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

const char* TByteReader::take(qsizetype n) {
    if (n < 0 || n > Remaining())
        throw TFileFormatError("unexpected end of data at byte " + std::to_string(pos_));
    const char* p = data_.data() + pos_;
    pos_ += n;
    return p;
}

void TByteReader::Skip(qsizetype n) { take(n); }
uint8_t TByteReader::ReadByte() { return static_cast<uint8_t>(*take(1)); }
int32_t TByteReader::ReadInt32() { return load<int32_t>(take(4)); }
float TByteReader::ReadFloat() { return load<float>(take(4)); }
double TByteReader::ReadDouble() { return load<double>(take(8)); }

TRPoint TByteReader::ReadPoint() {
    const char* p = take(8);
    return {load<float>(p), load<float>(p + 4)};
}

QUuid TByteReader::ReadGuid() {
    const char* p = take(16);
    const auto* b = reinterpret_cast<const uchar*>(p + 8);
    return QUuid(load<uint32_t>(p), load<uint16_t>(p + 4), load<uint16_t>(p + 6), b[0], b[1], b[2],
                 b[3], b[4], b[5], b[6], b[7]);
}

QString TByteReader::ReadWideString() { return ReadUtf16(ReadInt32()); }

QString TByteReader::ReadUtf16(int32_t n) {
    if (n < 0 || n > Remaining() / 2)
        throw TFileFormatError("impossible string length " + std::to_string(n));
    const char* p = take(qsizetype(n) * 2);
    QString s(n, Qt::Uninitialized);
    QChar* out = s.data();
    for (int32_t i = 0; i < n; ++i) out[i] = QChar(load<char16_t>(p + 2 * i));
    return s;
}

QString TByteReader::ReadCountedShortString() {
    const int32_t n = ReadInt32();
    if (n < 0 || n > 255) throw TFileFormatError("impossible short string length " + std::to_string(n));
    ReadByte();  // the length byte repeats n
    return DecodeCp1252(take(n), n);
}

QString TByteReader::ReadFixedShortString(int k) {
    const int length = ReadByte();
    const char* p = take(k);
    if (length > k) throw TFileFormatError("short string longer than its field");
    return DecodeCp1252(p, length);
}

QString TByteReader::ReadAnsiText() {
    const int32_t n = ReadInt32();
    if (n < 0 || n > Remaining()) throw TFileFormatError("impossible text length " + std::to_string(n));
    return DecodeCp1252(take(n), n);
}

QByteArrayView TByteReader::ReadBytes(qsizetype n) { return QByteArrayView(take(n), n); }

int32_t TByteReader::ReadCount(int32_t min, int32_t max) {
    const int32_t n = ReadInt32();
    if (n < min || n > max) throw TFileFormatError("impossible count " + std::to_string(n));
    return n;
}

void TByteWriter::WriteInt32(int32_t v) { data_.append(reinterpret_cast<const char*>(&v), 4); }
void TByteWriter::WriteFloat(float v) { data_.append(reinterpret_cast<const char*>(&v), 4); }
void TByteWriter::WriteDouble(double v) { data_.append(reinterpret_cast<const char*>(&v), 8); }

void TByteWriter::WriteGuid(const QUuid& id) {
    WriteInt32(static_cast<int32_t>(id.data1));
    const uint16_t d2 = id.data2, d3 = id.data3;
    data_.append(reinterpret_cast<const char*>(&d2), 2);
    data_.append(reinterpret_cast<const char*>(&d3), 2);
    data_.append(reinterpret_cast<const char*>(id.data4), 8);
}

void TByteWriter::WriteWideString(const QString& s) {
    WriteInt32(static_cast<int32_t>(s.size()));
    data_.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

void TByteWriter::WriteCountedShortString(const QString& s) {
    const QByteArray bytes = EncodeCp1252(s.left(255));
    WriteInt32(static_cast<int32_t>(bytes.size()));
    WriteByte(static_cast<uint8_t>(bytes.size()));
    data_.append(bytes);
}

void TByteWriter::WriteFixedShortString(const QString& s, int k) {
    QByteArray bytes = EncodeCp1252(s.left(k));
    WriteByte(static_cast<uint8_t>(bytes.size()));
    bytes.append(QByteArray(k - bytes.size(), '\0'));
    data_.append(bytes);
}

void TByteWriter::WriteAnsiText(const QString& s) {
    const QByteArray bytes = EncodeCp1252(s);
    WriteInt32(static_cast<int32_t>(bytes.size()));
    data_.append(bytes);
}

} // namespace velto
