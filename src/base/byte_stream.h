#pragma once
// The byte encodings of drawing files, the clipboard and undo snapshots: a bounds-checked reader
// over data in memory and a writer. All values are little-endian.
#include "base/geometry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUuid>
#include <cstdint>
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

    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    int32_t ReadInt32();
    float ReadFloat();
    double ReadDouble();
    TRPoint ReadPoint();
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
    const char* take(qsizetype n);

    QByteArrayView data_;
    qsizetype pos_ = 0;
};

class TByteWriter {
public:
    const QByteArray& Data() const { return data_; }
    QByteArray TakeData() { return std::move(data_); }
    qsizetype Size() const { return data_.size(); }
    void Reserve(qsizetype n) { data_.reserve(n); }

    void WriteByte(uint8_t v) { data_.append(static_cast<char>(v)); }
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteInt32(int32_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WritePoint(TRPoint p) { WriteFloat(p.X); WriteFloat(p.Y); }
    void WriteGuid(const QUuid& id);
    void WriteWideString(const QString& s);
    // Cut to 255 characters.
    void WriteCountedShortString(const QString& s);
    void WriteFixedShortString(const QString& s, int k);
    void WriteAnsiText(const QString& s);
    void WriteBytes(QByteArrayView bytes) { data_.append(bytes); }

private:
    QByteArray data_;
};

} // namespace velto
