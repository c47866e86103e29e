/*
 * Checks the library file, which holds one page: an 11-byte header with the version, two zero
 * int32s and the page block, written without the page's magnet lines and memo. ReadLibraryFile
 * replaces the given page by the one read and leaves it untouched when the read fails. The header
 * reader gives the page name in a chosen language, or all languages joined, together with the
 * element count, and answers damage with a marker in that language instead of failing. The
 * multi-language names it relies on keep one variant per language, split by carriage returns.
 */
#include "document/file_fixtures.h"
#include "document/library_file.h"
#include "document/multi_language.h"
#include "model/bezier.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

TEST(LibraryFileTest, EmptyLibraryIs51Plus2nBytes) {
    for (const QString& name : {QString(), QStringLiteral("Widerstände\rResistors\rRésistances")}) {
        TPage page(name);
        page.MagnetLinesH = {1}; // not part of a library file
        page.Memo = "nor this";
        const QByteArray file = WriteLibraryFile(page);
        // Worked number: the three-language name has 33 characters, so the file is 51 + 66 = 117
        // bytes; an empty name gives 51.
        EXPECT_EQ(file.size(), 51 + 2 * name.size());
        TByteWriter expected;
        expected.WriteBytes(QByteArray("\x07VELTO80\0\0\0", 11));
        expected.WriteInt32(0);
        expected.WriteInt32(0);
        TFixturePage fixture;
        fixture.Name = name;
        WriteFixturePage(expected, fixture, 80, true);
        EXPECT_EQ(file.toHex(), expected.Data().toHex());
    }
}

TEST(LibraryFileTest, RoundTripReplacesTheLibraryPage) {
    TPage page("Bibliothek");
    page.GridStep = 20;
    page.Zoom = 0.7f;
    page.Append(std::make_unique<TBezier>());
    page.Append(std::make_unique<TBezier>());
    const QByteArray file = WriteLibraryFile(page);

    TPage library("vorher");
    library.Append(std::make_unique<TBezier>());
    library.MagnetLinesH = {3};
    // The library page starts with its own name, an element and a magnet line, all of which the
    // read must replace or clear.
    const TLoadResult result = ReadLibraryFile(file, library);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(library.PageName, "Bibliothek");
    EXPECT_EQ(library.ElementCount(), 2);
    EXPECT_EQ(library.Zoom, 0.7f);
    EXPECT_TRUE(library.MagnetLinesH.empty());
    // Writing the page just read gives back the same bytes.
    EXPECT_EQ(WriteLibraryFile(library), file);
}

TEST(LibraryFileTest, FailuresLeaveTheLibraryPage) {
    TPage source("Quelle");
    source.Append(std::make_unique<TBezier>());
    const QByteArray file = WriteLibraryFile(source);
    QByteArray newer = file;
    newer[7] = '5'; // "85"
    // One byte short, cut to 30 bytes, a newer version and text that is no library at all: each
    // must fail.
    const QByteArray inputs[] = {file.left(file.size() - 1), file.left(30), newer,
                                 QByteArray("no library")};
    for (const QByteArray& input : inputs) {
        TPage library("bleibt");
        EXPECT_FALSE(ReadLibraryFile(input, library).Succeeded());
        EXPECT_EQ(library.PageName, "bleibt");
        EXPECT_EQ(library.ElementCount(), 0);
    }
}

TEST(LibraryFileTest, OldLibraryFilesReadTheirPageBlockWithoutMagnetLines) {
    for (int version : {50, 60, 70, 79}) {
        SCOPED_TRACE(version);
        TByteWriter out;
        out.WriteBytes(HeaderBytes(version));
        out.WriteInt32(0);
        out.WriteInt32(0);
        TFixturePage page;
        page.Name = "Alte Bibliothek";
        page.Grid = 40;
        page.Elements = QByteArray("\x00\x00\x00\x00", 4) + char(kindLoetpunkt) +
                        QByteArray(23, '\0') + QByteArray(8, '\0'); // one junction
        WriteFixturePage(out, page, version, true);
        TPage library;
        ASSERT_TRUE(ReadLibraryFile(out.Data(), library).Succeeded());
        EXPECT_EQ(library.PageName, "Alte Bibliothek");
        EXPECT_EQ(library.GridStep, 40);
        EXPECT_EQ(library.ElementCount(), 1);

        // Language index 1 with joining switched off, as in the header tests below.
        const TLibraryHeader header = ReadLibraryHeader(out.Data(), 1, false);
        EXPECT_EQ(header.Name, "Alte Bibliothek");
        EXPECT_EQ(header.ElementCount, 1);
    }
}

TEST(LibraryFileTest, HeaderReaderListsNameAndCount) {
    TPage page("Widerstände\rResistors\rRésistances");
    for (int i = 0; i < 3; ++i)
        page.Append(std::make_unique<TBezier>());
    const QByteArray file = WriteLibraryFile(page);

    EXPECT_EQ(ReadLibraryHeader(file, 1, false).Name, "Resistors");
    EXPECT_EQ(ReadLibraryHeader(file, 0, false).Name, "Widerstände");
    // With the last argument true, all three variants are joined by +++ rather than one being
    // picked.
    EXPECT_EQ(ReadLibraryHeader(file, 2, true).Name, "Widerstände +++ Resistors +++ Résistances");
    EXPECT_EQ(ReadLibraryHeader(file, 1, false).ElementCount, 3);

    QTemporaryDir dir;
    const QString path = dir.filePath("LIB1.LIB");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    EXPECT_EQ(ReadLibraryHeaderFile(path, 1, false).ElementCount, 3);
    // A file that cannot be read gets the marker of the language asked for, here index 2.
    EXPECT_EQ(ReadLibraryHeaderFile(dir.filePath("missing.lib"), 2, false).Name, "* Corrompu *");
}

TEST(LibraryFileTest, HeaderReaderNeverFails) {
    TPage longName(QString(100, u'n'));
    const QByteArray tooLong = WriteLibraryFile(longName);
    struct Case {
        const char* name;
        QByteArray bytes;
        int language;
        QString expected;
    };
    // The marker follows the language index: 0, 1 and 2 give the three texts seen below; a
    // 100-character name also counts as damage.
    const Case cases[] = {
        {"foreign", QByteArray("\x07WRONG80") + QByteArray(15, '\0'), 0, "* Defekt *"},
        {"short", QByteArray("\x07VEL", 4), 1, "* Corrupted *"},
        {"empty", QByteArray(), 2, "* Corrompu *"},
        {"name of 100 characters", tooLong, 1, "* Corrupted *"},
        {"ends inside the name", WriteLibraryFile(TPage("Name")).left(25), 1, "* Corrupted *"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLibraryHeader(c.bytes, c.language, false).Name, c.expected) << c.name;
    // A cut after 40 bytes still holds the whole name, while the cut after 25 bytes above ends
    // inside it.
    EXPECT_EQ(ReadLibraryHeader(WriteLibraryFile(TPage("Name")).left(40), 1, false).Name, "Name");
}

TEST(MultiLanguageTest, Variants) {
    struct Case {
        QString text;
        QString german, english, french;
    };
    // A text without carriage returns serves every language; once split, a missing variant is
    // empty.
    const Case cases[] = {
        {"Relais", "Relais", "Relais", "Relais"},
        {"Relais\rRelay\rRelais FR", "Relais", "Relay", "Relais FR"},
        {"Relais\rRelay", "Relais", "", ""},
        {"\r\r", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageVariant(c.text, 0), c.german);
        EXPECT_EQ(LanguageVariant(c.text, 1), c.english);
        EXPECT_EQ(LanguageVariant(c.text, 2), c.french);
    }
    // The other slots take the original text when it had no variants yet.
    EXPECT_EQ(WithLanguageVariant("Relais", 1, "Relay"), "Relais\rRelay\rRelais");
    EXPECT_EQ(LocalizedName("a\rb", 1, true), "a +++ b");
}
