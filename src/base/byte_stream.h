#pragma once
// The byte encodings of drawing files, the clipboard and undo snapshots: a bounds-checked reader
// over data in memory and a writer. All values are little-endian.
#include "base/geometry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace velto {

// Every kind of damage a reader meets: a read past the end, an impossible count or length, an
// unknown element kind. Readers turn it into the damaged-file handling.
class TFileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TByteReader {
public:
    explicit TByteReader(QByteArrayView data) : data_(data) {}
    // The reader only looks at the bytes: a temporary array would be gone before they are read.
    explicit TByteReader(QByteArray&&) = delete;

    qsizetype Position() const { return pos_; }
    qsizetype Size() const { return data_.size(); }
    qsizetype Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    // The bytes not read yet, without consuming them (for embedded streams that find their own
    // end, such as a zlib stream; Skip then passes what they used).
    QByteArrayView RemainingData() const { return data_.sliced(pos_); }
    void Skip(qsizetype n);

    // The fixed-size values are read in place (a drawing holds millions of them).
    uint8_t ReadByte() { return static_cast<uint8_t>(*take(1)); }
    bool ReadBool() { return ReadByte() != 0; }
    int32_t ReadInt32() { return Load<int32_t>(take(4)); }
    float ReadFloat() { return Load<float>(take(4)); }
    double ReadDouble() { return Load<double>(take(8)); }
    TRPoint ReadPoint() {
        const char* p = take(8);
        return {Load<float>(p), Load<float>(p + 4)};
    }
    // A GUID in its in-memory layout: 32-bit, 16-bit, 16-bit little-endian, then 8 bytes.
    QUuid ReadGuid();
    // int32 count of UTF-16 code units, then the units.
    QString ReadWideString();
    // n UTF-16 code units (no count in front).
    QString ReadUtf16(int32_t n);
    // int32 n, a length byte, n Windows-1252 characters (n <= 255).
    QString ReadCountedShortString();
    // A length byte L <= k, then k bytes of which the first L count.
    QString ReadFixedShortString(int k);
    // int32 n, then n Windows-1252 bytes.
    QString ReadAnsiText();
    // "string" of the element records: wide in version 80, counted short string before.
    QString ReadString(int version) { return version >= 80 ? ReadWideString() : ReadCountedShortString(); }
    QByteArrayView ReadBytes(qsizetype n);
    // An int32 that must lie in [min, max]; anything else is damage.
    int32_t ReadCount(int32_t min, int32_t max);

private:
    const char* take(qsizetype n) {
        if (n < 0 || n > Remaining()) [[unlikely]]
            ThrowShort();
        const char* p = data_.data() + pos_;
        pos_ += n;
        return p;
    }
    [[noreturn]] void ThrowShort() const;
    template <typename T> static T Load(const char* p) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    QByteArrayView data_;
    qsizetype pos_ = 0;
};

// Values are appended to a buffer that grows by doubling; a file of many small records is
// written without a call into the byte array per value.
class TByteWriter {
public:
    TByteWriter() = default;
    TByteWriter(const TByteWriter&) = delete;
    TByteWriter& operator=(const TByteWriter&) = delete;
    TByteWriter(TByteWriter&&) = default;
    TByteWriter& operator=(TByteWriter&&) = default;

    const QByteArray& Data() const;
    QByteArray TakeData();
    qsizetype Size() const { return size_; }
    void Reserve(qsizetype n);

    void WriteByte(uint8_t v) { *Grow(1) = static_cast<char>(v); }
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteInt32(int32_t v) { Put(v); }
    void WriteFloat(float v) { Put(v); }
    void WriteDouble(double v) { Put(v); }
    void WritePoint(TRPoint p) {
        char* out = Grow(8);
        std::memcpy(out, &p.X, 4);
        std::memcpy(out + 4, &p.Y, 4);
    }
    void WriteGuid(const QUuid& id);
    void WriteWideString(const QString& s);
    // Cut to 255 characters.
    void WriteCountedShortString(const QString& s);
    void WriteFixedShortString(const QString& s, int k);
    void WriteAnsiText(const QString& s);
    void WriteBytes(QByteArrayView bytes) {
        if (!bytes.isEmpty()) std::memcpy(Grow(bytes.size()), bytes.data(), size_t(bytes.size()));
    }

private:
    template <typename T> void Put(T v) { std::memcpy(Grow(sizeof v), &v, sizeof v); }
    // n more bytes at the end; returns where they start.
    char* Grow(qsizetype n) {
        if (capacity_ - size_ < n) Expand(n);
        char* p = buffer_ + size_;
        size_ += n;
        return p;
    }
    void Expand(qsizetype n);

    mutable QByteArray data_; // its size is the capacity until Data or TakeData cut it
    char* buffer_ = nullptr;
    qsizetype capacity_ = 0;
    qsizetype size_ = 0;
};

} // namespace velto
