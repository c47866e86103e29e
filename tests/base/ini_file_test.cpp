/*
 * Checks TMemIniFile, which holds an INI file as lines in memory. It writes UTF-16 little-endian
 * with a byte order mark and CRLF line ends, reads several encodings, and treats junk, truncated
 * or missing files as empty. Names compare case-insensitively and keep file order, and integers
 * and booleans are parsed strictly. Line breaks inside values are neutralised, and a failed write
 * leaves the old file as it was. ReadLanguageIndex is checked on top of it. The byte helpers build
 * UTF-16 by hand, so the expected bytes do not depend on the code under test.
 */
#include "base/ini_file.h"
#include "base/language_file.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace velto;
using velto::test::readAll;
using velto::test::writeAll;

namespace {

// Each UTF-16 code unit is written low byte first, so 'A' (0x41) becomes 41 00; the byte order
// mark FF FE can be left out to build the no-mark case.
QByteArray utf16le(const QString& text, bool bom = true) {
    QByteArray out = bom ? QByteArray("\xFF\xFE") : QByteArray();
    for (QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

// The same as utf16le but high byte first, behind the mark FE FF; 'A' becomes 00 41.
QByteArray utf16be(const QString& text) {
    QByteArray out("\xFE\xFF");
    for (QChar c : text)
        out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return out;
}

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = "test.ini") const { return dir.filePath(name); }
    // Every call overwrites the same test.ini and then reads it through the constructor.
    TMemIniFile load(const QByteArray& bytes) {
        writeAll(path(), bytes);
        return TMemIniFile(path());
    }
};

TEST_F(IniFileTest, WritesUtf16LeWithBomAndCrLfAndReadsItBack) {
    TMemIniFile ini(path());
    ini.WriteString("General", "Name", QString::fromUtf8("Müller €"));
    ini.WriteInteger("General", "Count", -12);
    ini.WriteBool("General", "On", true);
    ini.WriteBool("Other", "Off", false);
    ASSERT_TRUE(ini.UpdateFile());

    // Each line ends in CRLF, a blank line closes each section, and booleans are written as 1 and
    // 0.
    const QString expected = QString::fromUtf8(
        "[General]\r\nName=Müller €\r\nCount=-12\r\nOn=1\r\n\r\n[Other]\r\nOff=0\r\n\r\n");
    EXPECT_EQ(readAll(path()), utf16le(expected));

    const TMemIniFile back(path());
    // The reloaded line list must equal the one in memory, so the file round trip loses nothing.
    EXPECT_EQ(back.GetStrings(), ini.GetStrings());
    EXPECT_EQ(back.ReadString("General", "Name", ""), QString::fromUtf8("Müller €"));
    EXPECT_EQ(back.ReadInteger("General", "Count", 0), -12);
    EXPECT_TRUE(back.ReadBool("General", "On", false));
    EXPECT_FALSE(back.ReadBool("Other", "Off", true));
}

TEST_F(IniFileTest, ReadsEveryEncoding) {
    const QString text = QString::fromUtf8("; comment\r\n[Sec]\r\nName=Müller\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf-16 le", utf16le(text)},
        {"utf-16 be", utf16be(text)},
        {"utf-8 with bom", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf-8 without bom", text.toUtf8()},
        {"windows-1252", QByteArray("[Sec]\nName=M\xFCller\n")},
    };
    for (const auto& c : cases) {
        const TMemIniFile ini = load(c.bytes);
        // Section and key are asked in a different case from the file's "[Sec]" and "Name".
        EXPECT_EQ(ini.ReadString("sec", "name", "?"), QString::fromUtf8("Müller")) << c.name;
    }
}

TEST_F(IniFileTest, JunkTruncatedAndMissingFilesAreEmpty) {
    QByteArray binary;
    // The 4096 bytes come from a fixed formula, so the junk case is the same on every run.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919) % 256));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"binary", binary},
        {"bom only, half a character", QByteArray("\xFF\xFE[", 3)},
        {"cut inside the section name", utf16le("[Gen")},
        {"utf-16 without bom", utf16le("[Sec]\r\nKey=1\r\n", false)},
        {"no section", QByteArray("Key=1\nOther=2\n")},
    };
    for (const auto& c : cases) {
        const TMemIniFile ini = load(c.bytes);
        EXPECT_TRUE(ini.ReadSections().isEmpty())
            << c.name << ": " << ini.ReadSections().join(',').toStdString();
    }
    EXPECT_TRUE(TMemIniFile(path("missing.ini")).ReadSections().isEmpty());
    // Passing a folder instead of a file also gives an empty result, not a failure.
    EXPECT_TRUE(TMemIniFile(dir.path()).ReadSections().isEmpty()); // a folder
}

TEST_F(IniFileTest, NamesCompareCaseInsensitivelyAndKeepFileOrder) {
    TMemIniFile ini;
    // Spaces around the key and the value are trimmed. Only the first of two keys that differ in
    // case is found. Comments, blank lines and lines without '=' are dropped. "[ZETA]" merges into
    // "Zeta", which keeps its first spelling, and the value is everything after the first '='.
    ini.SetStrings({"[Zeta]", " b = 2 ", "A=1", "a=duplicate", "", "; x=comment", "junk line",
                    "[alpha]", "k=\"quoted\"", "eq=a=b", "empty=", "[ZETA]", "c=3"});
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Zeta", "alpha"}));
    // "a=duplicate" adds no key of its own, while "c" from the later "[ZETA]" block is appended.
    EXPECT_EQ(ini.ReadSection("zeta"), (QStringList{"b", "A", "c"}));
    EXPECT_EQ(ini.ReadString("ZETA", "a", ""), "1");
    EXPECT_EQ(ini.ReadString("Zeta", "B", ""), "2");
    EXPECT_EQ(ini.ReadString("ALPHA", "K", ""), "\"quoted\"");
    EXPECT_EQ(ini.ReadString("alpha", "eq", ""), "a=b");
    EXPECT_EQ(ini.ReadString("alpha", "empty", "def"), ""); // present but empty: not the default
    EXPECT_EQ(ini.ReadString("alpha", "none", "def"), "def");
    EXPECT_TRUE(ini.SectionExists("ALPHA"));
    EXPECT_TRUE(ini.ValueExists("alpha", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("alpha", "x"));
    EXPECT_FALSE(ini.ValueExists("missing", "k"));

    // Writing to an existing key changes its value in place and keeps the spelling "A" from the
    // file.
    ini.WriteString("zeta", "a", "new"); // replaced in place, keeps the stored spelling
    ini.WriteString("Neu", "k", "v");    // new section at the end
    EXPECT_EQ(ini.ReadSection("Zeta"), (QStringList{"b", "A", "c"}));
    EXPECT_EQ(ini.ReadString("Zeta", "A", ""), "new");
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Zeta", "alpha", "Neu"}));

    ini.EraseSection("ZETA");
    ini.DeleteKey("ALPHA", "EQ");
    EXPECT_EQ(ini.ReadSections(), (QStringList{"alpha", "Neu"}));
    EXPECT_EQ(ini.ReadSection("alpha"), (QStringList{"k", "empty"}));
    // An erased section holds no place in the order, so writing to it again appends it at the end.
    ini.WriteString("Zeta", "x", "1"); // an erased section comes back at the end
    EXPECT_EQ(ini.ReadSections(), (QStringList{"alpha", "Neu", "Zeta"}));
    ini.Clear();
    EXPECT_TRUE(ini.ReadSections().isEmpty());
}

TEST_F(IniFileTest, IntegersAndBooleans) {
    TMemIniFile ini;
    // Spaces around the number are allowed, and "0x" and "$" mark hexadecimal. Trailing letters, a
    // word, a value beyond the int range and an empty value all give the default, as does a
    // missing key.
    ini.SetStrings({"[S]", "dec= 42 ", "neg=-7", "hex=0x1F", "dollar=$ff", "junk=12abc", "text=yes",
                    "big=99999999999", "empty=", "two=2", "zero=0"});
    const struct {
        const char* key;
        int expected;
    } ints[] = {{"dec", 42},  {"neg", -7}, {"hex", 31},   {"dollar", 255}, {"junk", -1},
                {"text", -1}, {"big", -1}, {"empty", -1}, {"missing", -1}};
    for (const auto& c : ints)
        EXPECT_EQ(ini.ReadInteger("S", c.key, -1), c.expected) << c.key;
    // Any non-zero integer is true and zero is false; text that is no integer gives the caller's
    // default.
    EXPECT_TRUE(ini.ReadBool("S", "two", false));
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "text", true)); // not an integer: the default
    EXPECT_FALSE(ini.ReadBool("S", "text", false));
}

TEST_F(IniFileTest, LineBreaksInValuesCannotBreakTheFile) {
    TMemIniFile ini(path());
    // Each CR and each LF becomes a space, so "\r\n" turns into two spaces and "[Evil]" stays part
    // of the value instead of opening a section.
    ini.WriteString("S", "a", "one\r\n[Evil]\r\nb=2");
    ASSERT_TRUE(ini.UpdateFile());
    const TMemIniFile back(path());
    EXPECT_EQ(back.ReadSections(), QStringList{"S"});
    EXPECT_EQ(back.ReadString("S", "a", ""), "one  [Evil]  b=2");
}

TEST_F(IniFileTest, FailedWriteReturnsFalseAndKeepsTheOldFile) {
    TMemIniFile ini;
    ini.WriteString("S", "k", "v");
    // A missing folder makes the save fail, and UpdateFile fails on an object built without a file
    // name.
    EXPECT_FALSE(ini.SaveToFile(dir.filePath("no/such/folder/x.ini")));
    EXPECT_FALSE(ini.UpdateFile()); // no file name

#ifdef Q_OS_UNIX
    // A disk that fills up in the middle of the write: the file-size limit stops it even for root.
    const QByteArray old = "[Old]\r\nkept=1\r\n";
    ASSERT_TRUE(writeAll(path(), old));
    // 100 keys with 50-character values come to several kilobytes in UTF-16, so the 1000-byte
    // limit stops the write partway through.
    for (int i = 0; i < 100; ++i)
        ini.WriteString("S", QString("key%1").arg(i), QString(50, 'x'));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;
    // With SIGXFSZ ignored, exceeding the size limit makes the write call fail instead of ending
    // the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = ini.SaveToFile(path());
    // The limit and the handler are restored before any assertion, so a failure does not leave
    // them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    // The old bytes must be intact, and the folder must hold no temporary or partial file next to
    // test.ini.
    EXPECT_EQ(readAll(path()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"test.ini"}); // no leftovers
#endif
}

// ReadLanguageIndex reads SPRACHE.INI in the given folder; section and key match in any case. A
// missing file, section or key, or a value that is no number, gives 0.
TEST(LanguageFileTest, ReadsTheLanguageIndex) {
    const struct {
        const char* name;
        QByteArray content; // empty: no file
        int expected;
    } cases[] = {
        {"missing file", QByteArray(), 0},
        {"english", "[Sprache]\r\nSprache=1\r\n", 1},
        {"index 5", "[SPRACHE]\nsprache=5\n", 5},
        {"utf-16 french", utf16le("[Sprache]\r\nSprache=2\r\n"), 2},
        {"missing key", "[Sprache]\r\nOther=1\r\n", 0},
        {"other section", "[Language]\r\nSprache=1\r\n", 0},
        {"not a number", "[Sprache]\r\nSprache=en\r\n", 0},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // An empty content means no file is written for that case.
        if (!c.content.isEmpty()) writeAll(dir.filePath("SPRACHE.INI"), c.content);
        EXPECT_EQ(ReadLanguageIndex(dir.path()), c.expected) << c.name;
    }
}

} // namespace
