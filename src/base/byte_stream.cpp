/*
 * Implements the reader's non-inline reads and the writer's buffer growth and string encodings.
 * The reader hands out views into bytes it does not own and throws TFileFormatError on any length
 * or count that cannot fit the remaining data. The writer appends through a raw pointer into an
 * over-sized byte array and trims it to the written size only in Data or TakeData.
 */
#include "base/byte_stream.h"

#include "base/cp1252.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace velto {
namespace {

// Values are copied in native byte order, so the little-endian format is met only on little-endian
// machines.
static_assert(std::endian::native == std::endian::little, "the file format is read in place");

template <typename T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

void TByteReader::ThrowShort() const {
    // pos_ is still where the failed read began, since take advances only after its check.
    throw TFileFormatError("unexpected end of data at byte " + std::to_string(pos_));
}

void TByteReader::Skip(qsizetype n) { take(n); }

QUuid TByteReader::ReadGuid() {
    const char* p = take(16);
    const auto* b = reinterpret_cast<const uchar*>(p + 8);
    return QUuid(load<uint32_t>(p), load<uint16_t>(p + 4), load<uint16_t>(p + 6), b[0], b[1], b[2],
                 b[3], b[4], b[5], b[6], b[7]);
}

QString TByteReader::ReadWideString() { return ReadUtf16(ReadInt32()); }

QString TByteReader::ReadUtf16(int32_t n) {
    // Checking against half the remaining bytes before multiplying keeps a damaged count from
    // allocating a huge string.
    if (n < 0 || n > Remaining() / 2)
        throw TFileFormatError("impossible string length " + std::to_string(n));
    const char* p = take(qsizetype(n) * 2);
    QString s(n, Qt::Uninitialized);
    std::memcpy(s.data(), p, size_t(n) * 2); // little-endian UTF-16, as QString holds it
    return s;
}

QString TByteReader::ReadCountedShortString() {
    const int32_t n = ReadInt32();
    if (n < 0 || n > 255) throw TFileFormatError("impossible short string length " + std::to_string(n));
    // The length byte is consumed but not compared with n.
    ReadByte();  // the length byte repeats n
    return DecodeCp1252(take(n), n);
}

QString TByteReader::ReadFixedShortString(int k) {
    const int length = ReadByte();
    const char* p = take(k);
    // All k bytes are consumed first, so a short string still leaves the reader at the next field.
    if (length > k) throw TFileFormatError("short string longer than its field");
    return DecodeCp1252(p, length);
}

QString TByteReader::ReadAnsiText() {
    const int32_t n = ReadInt32();
    if (n < 0 || n > Remaining()) throw TFileFormatError("impossible text length " + std::to_string(n));
    return DecodeCp1252(take(n), n);
}

// The view points into the reader's data and lives only as long as those bytes do.
QByteArrayView TByteReader::ReadBytes(qsizetype n) { return QByteArrayView(take(n), n); }

int32_t TByteReader::ReadCount(int32_t min, int32_t max) {
    const int32_t n = ReadInt32();
    if (n < min || n > max) throw TFileFormatError("impossible count " + std::to_string(n));
    return n;
}

const QByteArray& TByteWriter::Data() const {
    data_.resize(size_);
    // Trimming sets capacity_ to the size, so the next write goes through Expand again.
    const_cast<TByteWriter*>(this)->capacity_ = size_;
    return data_;
}

QByteArray TByteWriter::TakeData() {
    data_.resize(size_);
    buffer_ = nullptr;
    capacity_ = size_ = 0;
    return std::move(data_);
}

void TByteWriter::Reserve(qsizetype n) {
    // n is a total size, while Expand takes only the extra bytes beyond what is written.
    if (n > capacity_) Expand(n - size_);
}

void TByteWriter::Expand(qsizetype n) {
    const qsizetype needed = size_ + n;
    // From empty, a first need of 1000 bytes grows the capacity 256, 512, 1024.
    qsizetype capacity = std::max<qsizetype>(capacity_ * 2, 256);
    while (capacity < needed)
        capacity *= 2;
    data_.resize(capacity);
    // Resizing may move the array, so buffer_ is refreshed before Grow writes through it.
    buffer_ = data_.data();
    capacity_ = capacity;
}

void TByteWriter::WriteGuid(const QUuid& id) {
    char* out = Grow(16);
    const uint32_t d1 = id.data1;
    const uint16_t d2 = id.data2, d3 = id.data3;
    std::memcpy(out, &d1, 4);
    std::memcpy(out + 4, &d2, 2);
    std::memcpy(out + 6, &d3, 2);
    std::memcpy(out + 8, id.data4, 8);
}

void TByteWriter::WriteWideString(const QString& s) {
    WriteInt32(static_cast<int32_t>(s.size()));
    WriteBytes(QByteArrayView(reinterpret_cast<const char*>(s.utf16()), s.size() * 2));
}

namespace {

// Plain ASCII, which most stored short strings are, needs no code-page table.
bool IsAscii(const QString& s, qsizetype n) {
    const auto* p = reinterpret_cast<const char16_t*>(s.utf16());
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] >= 0x80) return false;
    return true;
}

} // namespace

void TByteWriter::WriteCountedShortString(const QString& s) {
    // EncodeCp1252 gives one byte per UTF-16 unit, so cutting at 255 units keeps the count within
    // the length byte on both paths.
    const qsizetype n = std::min<qsizetype>(s.size(), 255);
    if (IsAscii(s, n)) {
        WriteInt32(static_cast<int32_t>(n));
        WriteByte(static_cast<uint8_t>(n));
        char* out = Grow(n);
        const auto* p = reinterpret_cast<const char16_t*>(s.utf16());
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<char>(p[i]);
        return;
    }
    const QByteArray bytes = EncodeCp1252(s.left(255));
    WriteInt32(static_cast<int32_t>(bytes.size()));
    WriteByte(static_cast<uint8_t>(bytes.size()));
    WriteBytes(bytes);
}

void TByteWriter::WriteFixedShortString(const QString& s, int k) {
    const QByteArray bytes = EncodeCp1252(s.left(k));
    WriteByte(static_cast<uint8_t>(bytes.size()));
    char* out = Grow(k);
    std::memcpy(out, bytes.data(), size_t(bytes.size()));
    // The field is zero-padded to k bytes, matching the k bytes ReadFixedShortString always
    // consumes.
    std::memset(out + bytes.size(), 0, size_t(k - bytes.size()));
}

void TByteWriter::WriteAnsiText(const QString& s) {
    const QByteArray bytes = EncodeCp1252(s);
    WriteInt32(static_cast<int32_t>(bytes.size()));
    WriteBytes(bytes);
}

} // namespace velto
