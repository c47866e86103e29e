/*
 * Tests the text-file layer. DecodeTextLines picks the encoding from the byte-order mark and falls
 * back to Windows-1252 when there is none. EncodeUtf16Lines writes lines back in UTF-16LE with
 * CRLF, and the Windows-1252 codec round-trips single bytes.
 */
#include "base/cp1252.h"
#include "base/text_file.h"

#include <gtest/gtest.h>

using namespace velto;

TEST(TextFileTest, DecodesByByteOrderMark) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // Sizes are given where the data holds zero bytes, because the char-pointer constructor stops
    // at the first one. CR, LF and CRLF each end a line, and only the final line break adds no
    // line.
    const Case cases[] = {
        {"utf16le", QByteArray("\xFF\xFE" "a\0\r\0\n\0\xE4\0", 10), {"a", QString(QChar(0xE4))}},
        {"utf16be", QByteArray("\xFE\xFF\0a\0\n", 6), {"a"}},
        {"utf8", QByteArray("\xEF\xBB\xBF" "\xC3\xA4\r\nb"), {QString(QChar(0xE4)), "b"}},
        {"cp1252", QByteArray("\x80x\ry"), {QString(QChar(0x20AC)) + "x", "y"}},
        {"trailing newline adds no line", QByteArray("a\r\n\r\n"), {"a", ""}},
        {"empty", QByteArray(), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeTextLines(c.bytes), c.lines) << c.name;
}

TEST(TextFileTest, WritesUtf16LeWithBomAndCrLf) {
    const QByteArray bytes = EncodeUtf16Lines({"A", ""});
    // The BOM, then "A", then two CRLF pairs at two bytes per code unit: 2 + 2 + 4 + 4 = 12.
    EXPECT_EQ(bytes, QByteArray("\xFF\xFE" "A\0\r\0\n\0\r\0\n\0", 12));
    EXPECT_EQ(DecodeTextLines(bytes), (QStringList{"A", ""}));
}

TEST(Cp1252Test, RoundTripsEveryByteAndMarksUnknownCharacters) {
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(EncodeCp1252(DecodeCp1252(one)), one) << b;
    }
    // A character with no Windows-1252 byte is written as "?".
    EXPECT_EQ(EncodeCp1252(QString(QChar(0x4E2D))), QByteArray("?"));
}
