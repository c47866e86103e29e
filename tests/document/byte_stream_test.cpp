/*
 * Tests the byte reader and writer that records are stored with: a run of every value kind written
 * and read back in order, with byte counts the format fixes; a GUID stored in its in-memory order;
 * truncated or out-of-range input raising TFileFormatError; and a writer whose buffer grows, is
 * copied and is emptied by TakeData, keeping every byte.
 */
#include "model/record_context.h"

#include <functional>
#include <gtest/gtest.h>

using namespace velto;

TEST(ByteStreamTest, EveryEncodingRoundTrips) {
    const QUuid guid = QUuid::createUuid();
    TByteWriter w;
    w.WriteByte(0xAB);
    w.WriteInt32(-5);
    w.WriteFloat(1.5f);
    w.WriteDouble(-2.25);
    w.WritePoint({3.5f, -4.0f});
    w.WriteGuid(guid);
    w.WriteWideString(QStringLiteral("Wärme \u03A9"));
    w.WriteCountedShortString(QStringLiteral("Arial \u20AC"));
    w.WriteFixedShortString(QStringLiteral("abc"), 10);
    w.WriteAnsiText(QStringLiteral("Öl"));
    // Wide string: 4-byte count plus 2 bytes per UTF-16 unit ("Wärme Ω" is 7 units, so 18).
    // Counted short string: 4-byte length, one length byte, then 7 one-byte characters, with €
    // taking one byte. Fixed short string: a length byte plus all 10 slots, 11 bytes whatever the
    // text. ANSI text: 4 + 2.
    EXPECT_EQ(w.Size(), 1 + 4 + 4 + 8 + 8 + 16 + (4 + 2 * 7) + (4 + 1 + 7) + 11 + (4 + 2));

    TByteReader r(w.Data());
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_EQ(r.ReadInt32(), -5);
    EXPECT_EQ(r.ReadFloat(), 1.5f);
    EXPECT_EQ(r.ReadDouble(), -2.25);
    EXPECT_EQ(r.ReadPoint(), (TRPoint{3.5f, -4.0f}));
    EXPECT_EQ(r.ReadGuid(), guid);
    EXPECT_EQ(r.ReadWideString(), QStringLiteral("Wärme \u03A9"));
    EXPECT_EQ(r.ReadCountedShortString(), QStringLiteral("Arial \u20AC"));
    EXPECT_EQ(r.ReadFixedShortString(10), QStringLiteral("abc"));
    EXPECT_EQ(r.ReadAnsiText(), QStringLiteral("Öl"));
    EXPECT_TRUE(r.AtEnd());
}

TEST(ByteStreamTest, GuidUsesInMemoryLayout) {
    TByteWriter w;
    w.WriteGuid(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    // The first three GUID fields are written little-endian (00112233 becomes 33221100, 4455
    // becomes 5544, 6677 becomes 7766); the last eight bytes keep their given order.
    EXPECT_EQ(w.Data().toHex(), QByteArray("33221100554477668899aabbccddeeff"));
}

TEST(ByteStreamTest, DamageRaisesTheOneErrorType) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::function<void(TByteReader&)> read;
    };
    // The lengths are little-endian int32: "\x10\0\0\0ab" claims 16 wide characters (32 bytes) but
    // 2 bytes follow; "\0\1\0\0" is 256, over the short string's 255; a length byte of 9 exceeds k
    // = 4; a count of 10 lies outside 0..9.
    const Case cases[] = {
        {"int past end", QByteArray("\1\2\3", 3), [](TByteReader& r) { r.ReadInt32(); }},
        {"negative wide length", QByteArray("\xFF\xFF\xFF\xFF", 4), [](TByteReader& r) { r.ReadWideString(); }},
        {"wide length beyond data", QByteArray("\x10\0\0\0ab", 6), [](TByteReader& r) { r.ReadWideString(); }},
        {"huge wide length", QByteArray("\xFF\xFF\xFF\x7F", 4), [](TByteReader& r) { r.ReadWideString(); }},
        {"short string over 255", QByteArray("\0\1\0\0\0", 5), [](TByteReader& r) { r.ReadCountedShortString(); }},
        {"fixed string length over k", QByteArray("\x09" "abcd", 5), [](TByteReader& r) { r.ReadFixedShortString(4); }},
        {"count out of range", QByteArray("\x0A\0\0\0", 4), [](TByteReader& r) { r.ReadCount(0, 9); }},
    };
    for (const auto& c : cases) {
        TByteReader r(c.bytes);
        EXPECT_THROW(c.read(r), TFileFormatError) << c.name;
    }
}

// The writer grows its buffer by doubling: values written across the growth steps, data taken
// in the middle of writing, and a writer used again after its data was taken, all keep every
// byte in order.
TEST(ByteStreamTest, WritingAcrossGrowthStepsKeepsEveryByte) {
    TByteWriter w;
    QByteArray expected;
    QByteArray middle;
    for (int32_t i = 0; i < 5000; ++i) {
        w.WriteInt32(i);
        expected.append(reinterpret_cast<const char*>(&i), 4);
        if (i % 7 == 0) {
            w.WriteCountedShortString(QStringLiteral("R%1").arg(i)); // ASCII: the short way
            const QByteArray text = QStringLiteral("R%1").arg(i).toLatin1();
            const int32_t n = int32_t(text.size());
            expected.append(reinterpret_cast<const char*>(&n), 4);
            expected.append(char(n));
            expected.append(text);
        }
        // 1001 ints (4004 bytes) and their strings are written by now; the copy must stay
        // unchanged while later writes grow the buffer past it.
        if (i == 1000) middle = w.Data(); // a copy, kept while writing goes on
    }
    EXPECT_EQ(w.Size(), expected.size());
    EXPECT_EQ(w.Data(), expected);
    EXPECT_EQ(middle, expected.left(middle.size()));
    EXPECT_GT(middle.size(), 4000);

    // TakeData hands over the bytes and leaves the writer at size 0, ready to be written again
    // from the start.
    const QByteArray taken = w.TakeData();
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(w.Size(), 0);
    w.WriteCountedShortString(QStringLiteral("Ä") + QString(300, QLatin1Char('x'))); // code page, cut
    TByteReader r(w.Data());
    // A non-ASCII text goes through the code page and is cut to 255 characters: "Ä" plus 254 of
    // the 300 x's.
    EXPECT_EQ(r.ReadCountedShortString(), QStringLiteral("Ä") + QString(254, QLatin1Char('x')));
    EXPECT_TRUE(r.AtEnd());
}
