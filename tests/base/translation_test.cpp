/*
 * Tests the translation table: the fixed shape of the built-in table, the field-splitting and
 * message-number rules it rests on, GetText lookups in the current language, and own translations
 * in "Translations.txt". An own translation is a fifth field behind the German, English and French
 * texts. MergeOwnTranslations copies these into a freshly built table, and SaveTranslationFile
 * writes the whole table back. The file tests chain Build, merge and save as consecutive starts
 * would, so each round reads what the previous one wrote.
 */
#include "base/cp1252.h"
#include "base/text_file.h"
#include "base/translation_data.h"
#include "base/translation_table.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velto;

namespace {

// Message-number ranges of the built-in table with their entry counts.
struct TRange {
    int first, last, count;
};
// Counts are below the spans, so numbers inside a range have gaps; for example, {100, 177, 39}
// holds 39 of the 78 possible numbers.
constexpr TRange kRanges[] = {
    {100, 177, 39},   {1000, 1014, 15}, {1100, 1109, 10}, {1200, 1208, 9},  {1300, 1304, 5},
    {1400, 1422, 23}, {1500, 1505, 6},  {1600, 1605, 6},  {1700, 1700, 1},  {1800, 1804, 5},
    {2000, 2036, 28}, {2100, 2111, 7},  {2200, 2230, 21}, {2300, 2300, 1},  {2400, 2407, 8},
    {2500, 2506, 7},  {2600, 2602, 3},  {2700, 2703, 4},  {2800, 2836, 23}, {4000, 4032, 30},
    {4100, 4120, 20}, {4200, 4222, 15}, {4300, 4310, 11}, {5000, 5078, 62}, {5100, 5176, 40},
    {5200, 5217, 18}, {5300, 5397, 68}, {5400, 5464, 18}, {5500, 5508, 9},  {5601, 5605, 5},
    {5700, 5710, 11}, {5800, 5807, 8},  {5900, 5902, 3},  {6000, 6004, 5},  {6100, 6109, 10},
    {6200, 6202, 3},  {6300, 6315, 12}, {6400, 6406, 7},  {6500, 6505, 6},  {6600, 6610, 11},
    {6700, 6708, 9},  {6800, 6807, 8},  {6900, 6910, 8},  {7000, 7005, 6},  {7100, 7111, 12},
    {7200, 7230, 27}, {7300, 7378, 38}, {7400, 7463, 53}, {7500, 7526, 27}, {7600, 7604, 5},
    {7700, 7759, 31}, {7800, 7809, 10}, {7900, 7919, 20}, {8000, 8053, 45}, {8100, 8101, 2},
    {8200, 8201, 2},  {8300, 8399, 19}, {8400, 8498, 75}, {8500, 8534, 17}, {8600, 8605, 6},
    {8702, 8787, 58}, {8801, 8899, 46}, {8900, 8933, 17},
};

// Line of message 1002 as built, and with an own translation.
const QString kOpenLine = QString::fromUtf8("1002;Ö&ffnen...;&Open...;&Ouvrir...");

// The first line where two tables differ, readable in a failure message; empty when equal.
std::string firstDifference(const QStringList& a, const QStringList& b) {
    // Compares only up to the shorter list and reports a length mismatch afterwards. Returning the
    // differing pair lets EXPECT_EQ against "" print the offending line.
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return (a[i] + " <> " + b[i]).toStdString();
    return a.size() == b.size() ? std::string() : "sizes differ";
}

// A temporary settings folder holding "Translations.txt".
class TranslationFileTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so each test gets its own empty temporary folder,
    // removed with the fixture.
    QString path() const { return dir_.filePath("Translations.txt"); }
    void writeLines(const QStringList& lines) const { ASSERT_TRUE(WriteUtf16Lines(path(), lines)); }
    void writeBytes(const QByteArray& bytes) const { ASSERT_TRUE(test::writeAll(path(), bytes)); }

    QTemporaryDir dir_;
};

// The program-wide table is reset after each test.
class GetTextTest : public ::testing::Test {
protected:
    // Clearing the program-wide table keeps one test's language and table from reaching the next;
    // the "no table yet" check in AnswersInTheCurrentLanguage relies on this.
    void TearDown() override { SetTranslation(nullptr, kLanguageGerman); }
};

} // namespace

TEST(TranslationTableTest, BuiltTableHasTheFixedShape) {
    const auto table = TTranslationTable::Build();
    const QStringList& lines = table->Lines();
    // 1203 lines = 2 comment lines + 67 empty lines + 1134 numbered lines, the three counts
    // checked below.
    ASSERT_EQ(lines.size(), 1203);
    EXPECT_EQ(lines[0], "// Hauptfenster // Main window ");
    EXPECT_EQ(lines[1], "// Hauptmenu // Main menu ");

    int comments = 0, empty = 0;
    QSet<int> numbers;
    for (const QString& line : lines) {
        if (line.startsWith("//")) {
            ++comments;
            continue;
        }
        if (line.isEmpty()) {
            ++empty;
            continue;
        }
        const TTextFields f = SplitTextLine(line);
        ASSERT_TRUE(IsMessageNumber(f[0])) << line.toStdString();
        // Exactly three separators means the built lines carry the three languages and no own
        // translation, so the fifth field must stay empty.
        EXPECT_EQ(line.count(';'), 3) << line.toStdString();
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(f[i].trimmed().isEmpty()) << line.toStdString();
        EXPECT_TRUE(f[4].isEmpty()) << line.toStdString();
        const int n = f[0].toInt();
        EXPECT_FALSE(numbers.contains(n)) << "duplicate " << n;
        numbers.insert(n);
    }
    EXPECT_EQ(comments, 2);
    EXPECT_EQ(empty, 67);
    EXPECT_EQ(numbers.size(), 1134);
    // Empty lines only separate groups inside the table; neither end is blank.
    EXPECT_FALSE(lines.first().isEmpty() || lines.last().isEmpty()) << "groups, not padding";

    // Each range must hold exactly its count and contain both of its ends. A total of 1134 shows
    // that no number lies outside every range.
    int inRanges = 0;
    for (const TRange& r : kRanges) {
        int count = 0;
        for (int n : numbers)
            count += n >= r.first && n <= r.last;
        EXPECT_EQ(count, r.count) << r.first << "-" << r.last;
        EXPECT_TRUE(numbers.contains(r.first) && numbers.contains(r.last)) << r.first;
        inRanges += count;
    }
    EXPECT_EQ(inRanges, 1134) << "numbers outside every range";
    EXPECT_TRUE(table->Check());
}

// tests/data/messages-en.tsv: the message numbers with the English text and, where a German text
// is quoted too, the German one, that the texts of the program must match.
TEST(TranslationTableTest, EveryQuotedMessageHasItsText) {
    // Row 0 is a header and is skipped, as are empty rows. An empty third column means no German
    // text is quoted, so only the English one is compared. The lower bound keeps a short or empty
    // data file from passing.
    QFile tsv(test::dataPath("messages-en.tsv"));
    ASSERT_TRUE(tsv.open(QIODevice::ReadOnly)) << tsv.fileName().toStdString();
    const auto table = TTranslationTable::Build();
    const QStringList rows = QString::fromUtf8(tsv.readAll()).split('\n');
    int checked = 0;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        if (rows[i].isEmpty()) continue;
        const QStringList cols = rows[i].split('\t');
        ASSERT_GE(cols.size(), 3) << rows[i].toStdString();
        const int number = cols[0].toInt();
        EXPECT_EQ(table->Text(number, kLanguageEnglish), cols[1]) << number;
        if (!cols[2].isEmpty()) {
            EXPECT_EQ(table->Text(number, kLanguageGerman), cols[2]) << number;
        }
        ++checked;
    }
    EXPECT_GT(checked, 700);
}

TEST(TranslationTableTest, CheckNeedsAllThreeLanguages) {
    const struct {
        QString line;
        bool ok;
    } cases[] = {
        {"1002;de;en;fr", true}, {"1002;de;en;fr;", true},
        {"1002;;en;fr", false},  {"1002;de;;fr", false},
        {"1002;de;en", false},   {"1002;de;en;", false},
        {"1002", false},         {"// comment;;;", true},
        {"text;;;", true},       {"", true},
    };
    for (const auto& c : cases) {
        // The first line is a valid numbered line, so the result depends only on the case line. A
        // numbered line needs non-empty German, English and French fields, while comments, lines
        // whose first field is text, and empty lines all pass.
        const TTranslationTable table({"1;a;b;c", c.line});
        EXPECT_EQ(table.Check(), c.ok) << c.line.toStdString();
    }
}

TEST(TranslationTableTest, SplitTextLineFollowsTheFieldRules) {
    const struct {
        QString line;
        TTextFields fields;
    } cases[] = {
        {"1002;de;en;fr", {"1002", "de", "en", "fr", ""}},
        {"1002;de;en;fr;own", {"1002", "de", "en", "fr", "own"}},
        {"1002;de;en;fr;own;more;x", {"1002", "de", "en", "fr", "own;more;x"}},
        {"1002;;a;b;c;d", {"1002", ";a;b;c;d", "", "", ""}},
        {"1;a;;b;c", {"1", "a", ";b;c", "", ""}},
        {"1;a;b;c;;own", {"1", "a", "b", "c", ";own"}},
        {"no separator", {"no separator", "", "", "", ""}},
        {";x;y", {";x;y", "", "", "", ""}},
        {"a;", {"a", "", "", "", ""}},
        {"a;b;c;d;", {"a", "b", "c", "d", ""}},
        {"", {"", "", "", "", ""}},
    };
    // As the cases show, the fifth field keeps the whole rest including separators. A field that
    // starts with ";" takes the whole rest and leaves later fields empty, a line starting with ";"
    // stays one field, and missing fields come back empty.
    for (const auto& c : cases)
        EXPECT_EQ(SplitTextLine(c.line), c.fields) << c.line.toStdString();

    // The rest after every ";" is cut to 2000 characters, so later fields lose what the cut
    // took plus the fields before them; a first field is never cut.
    const QString longText(3000, 'x');
    EXPECT_EQ(SplitTextLine("1;" + longText)[1].size(), 2000);
    EXPECT_EQ(SplitTextLine(longText)[0].size(), 3000);
    // After the first ";", the rest "a;b;c;" plus 3000 x is cut to 2000 characters. The six
    // characters "a;b;c;" fill fields 1 to 3, leaving 1994 x for field 4.
    EXPECT_EQ(SplitTextLine("1;a;b;c;" + longText)[4], QString(2000 - 6, 'x'));
}

TEST(TranslationTableTest, IsMessageNumberTakesOneToTenDigits) {
    const struct {
        QString text;
        bool ok;
    } cases[] = {
        {"1", true},          {"0", true},
        {"1234567890", true}, {"12345678901", false},
        {"", false},          {"12a", false},
        {" 12", false},       {"-1", false},
        {"+1", false},        {QString::fromUtf8("١٢"), false},
    };
    // Only one to ten ASCII digits count, "0" included; blanks, signs, digits of other scripts and
    // an eleventh digit are rejected.
    for (const auto& c : cases)
        EXPECT_EQ(IsMessageNumber(c.text), c.ok) << c.text.toStdString();
}

TEST(TranslationTableTest, IndexFindsWhatThePlainSearchFinds) {
    const QStringList lines = {
        "// comment", "",    "no separator", ";1;starts with separator", "5;first", "5;second",
        " 6 ;blanks", "7;x", "text;ends",    "8;after the end",
    };
    const struct {
        int number;
        int line;
    } cases[] = {{5, 4}, {6, 6}, {7, 7}, {8, -1}, {1, -1}, {9999, -1}};
    // The indexed search must agree with the linear one. For 5, the first of the two lines wins.
    // For 6, the blanks around the number are still found. For 8, nothing is found, because
    // "text;ends" stops the search first. For 1, nothing is found, because a line starting with
    // ";" is no numbered line. Comments, empty lines and lines without a separator are skipped.
    const TTextLineIndex index(lines);
    for (const auto& c : cases) {
        EXPECT_EQ(FindTextLine(lines, c.number), c.line) << c.number;
        EXPECT_EQ(index.Find(c.number), c.line) << c.number;
    }
    // A number too large for an integer is not an integer either: the search ends there.
    const QStringList overflow = {"99999999999;x", "3;y"};
    EXPECT_EQ(FindTextLine(overflow, 3), -1);
    EXPECT_EQ(TTextLineIndex(overflow).Find(3), -1);
}

TEST_F(GetTextTest, AnswersInTheCurrentLanguage) {
    // TearDown of the previous test left no table, so every lookup answers empty.
    EXPECT_EQ(GetText(1002), "") << "no table yet";
    SetTranslation(TTranslationTable::Build(), kLanguageEnglish);
    EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);
    EXPECT_EQ(GetText(1002), "&Open...");
    EXPECT_EQ(GetText(7200), "Component list");
    EXPECT_EQ(GetText(5003), "Grid:     ") << "trailing blanks are part of the text";
    EXPECT_EQ(GetText(9999), "");
    EXPECT_EQ(GetText(0), "");
    EXPECT_EQ(GetText(-1), "");

    SetTranslation(TTranslationTable::Build(), kLanguageGerman);
    EXPECT_EQ(GetText(1002), QString::fromUtf8("Ö&ffnen..."));
    EXPECT_EQ(GetText(7200), QString::fromUtf8("Stückliste"));
    SetTranslation(TTranslationTable::Build(), kLanguageFrench);
    EXPECT_EQ(GetText(1002), "&Ouvrir...");

    // A language other than the three constants finds no text and answers empty.
    for (int language : {5, -1, 3}) {
        SetTranslation(TTranslationTable::Build(), language);
        EXPECT_EQ(GetText(1002), "") << language;
    }
}

TEST_F(TranslationFileTest, OwnTranslationWinsInEveryLanguageAndSurvivesTheNextStart) {
    // Written by hand in a plain editor: Windows-1252 without byte-order mark.
    writeBytes(EncodeCp1252(kOpenLine + QString::fromUtf8(";Mein Öffnen é")));
    const QString own = QString::fromUtf8("Mein Öffnen é");

    // The file has no byte-order mark, so the merge reads it as Windows-1252. The own text then
    // answers for every language, even 5, while other messages such as 1003 keep their built
    // texts.
    auto table = TTranslationTable::Build();
    table->MergeOwnTranslations(path());
    for (int language : {0, 1, 2, 5})
        EXPECT_EQ(table->Text(1002, language), own) << language;
    EXPECT_EQ(table->Text(1003, kLanguageEnglish), "&Save");
    EXPECT_TRUE(table->Check());
    // Saving writes the own translation into the file that the next start will merge.
    table->SaveTranslationFile(path());

    // Next start: a fresh table takes the own translation back from the written file.
    for (int start = 0; start < 2; ++start) {
        // Two rebuild, merge and save rounds show that the own translation is read back from the
        // saved UTF-16 file and is not doubled.
        table = TTranslationTable::Build();
        table->MergeOwnTranslations(path());
        table->SaveTranslationFile(path());
    }
    EXPECT_EQ(table->Text(1002, kLanguageFrench), own);
    const auto written = ReadTextLines(path());
    ASSERT_TRUE(written);
    // The saved file holds the whole table, one line per built-in line, not just the lines with
    // own translations.
    EXPECT_EQ(size_t(written->size()), BuiltInTranslationLines().size());
    EXPECT_TRUE(written->contains(kOpenLine + ";" + own)) << "exactly one own translation";

    // Merging into the same table again replaces the own translation instead of stacking it.
    table->MergeOwnTranslations(path());
    // A second merge into an already merged table must replace the fifth field, leaving the lines
    // identical to the saved file.
    EXPECT_EQ(firstDifference(table->Lines(), *written), "");
}

TEST_F(TranslationFileTest, OnlyANonEmptyFifthFieldIsTakenOver) {
    // None of these has a non-empty fifth field. By the splitting rules, "1002;;a;b;c;d" puts
    // everything into the second field, so the table stays as built.
    writeLines({"1002;;a;b;c;d", "1003;x;y;z", "1004;x;y;z;", "1005;x;y;z"});
    auto table = TTranslationTable::Build();
    table->MergeOwnTranslations(path());
    EXPECT_EQ(firstDifference(table->Lines(), TTranslationTable::Build()->Lines()), "");
}

TEST_F(TranslationFileTest, ATextFirstFieldEndsTheSearchInTheFile) {
    // The comment, the line without a separator and the line starting with ";" are skipped.
    // "Hello;world" ends the search, so the 1003 line below it is never reached.
    writeLines({
        "// my translations",
        "no separator here",
        ";starts with a separator;x;y;z",
        "1002;a;b;c;Own 1002",
        "Hello;world",
        "1003;a;b;c;Own 1003",
    });
    auto table = TTranslationTable::Build();
    table->MergeOwnTranslations(path());
    EXPECT_EQ(table->Text(1002, kLanguageEnglish), "Own 1002");
    EXPECT_EQ(table->Text(1003, kLanguageEnglish), "&Save") << "below the text line";
}

TEST_F(TranslationFileTest, MissingFileMergesNothing) {
    auto table = TTranslationTable::Build();
    // Both a missing file and an empty path leave the table as built.
    table->MergeOwnTranslations(path());
    table->MergeOwnTranslations(QString());
    EXPECT_EQ(firstDifference(table->Lines(), TTranslationTable::Build()->Lines()), "");
}

TEST_F(TranslationFileTest, DamagedFilesMergeNothingHarmful) {
    QByteArray junk(64 * 1024, '\0');
    // A fixed seed makes the random junk the same on every run.
    QRandomGenerator random(1234);
    for (char& c : junk)
        c = static_cast<char>(random.bounded(256));

    // A good file cut in the middle of a character and of a line.
    QStringList lines = TTranslationTable::Build()->Lines();
    const int line1002 = static_cast<int>(lines.indexOf(kOpenLine));
    ASSERT_GE(line1002, 0);
    lines[line1002] += ";Own";
    const QByteArray whole = EncodeUtf16Lines(lines);
    // Finds the UTF-16LE code units of the first "1003"; adding 5 keeps "1", "0" and one byte of
    // the second "0", so the cut lands inside a character and inside that line.
    const qsizetype cut = whole.indexOf(QByteArray("1\0"
                                                   "0\0"
                                                   "0\0"
                                                   "3\0",
                                                   8)) +
                          5;

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", junk},
        {"random bytes after a UTF-16 mark", QByteArray("\xFF\xFE", 2) + junk},
        {"truncated UTF-16", whole.left(cut)},
        {"only a byte-order mark", QByteArray("\xFF\xFE", 2)},
    };
    const QStringList built = TTranslationTable::Build()->Lines();
    // Whatever the damage, every line must stay as built or become the built line plus one own
    // field, with no line breaks inside. Check must still pass, and message 1004 must keep its
    // English text.
    for (const auto& c : cases) {
        writeBytes(c.bytes);
        auto table = TTranslationTable::Build();
        table->MergeOwnTranslations(path());
        ASSERT_EQ(table->Lines().size(), built.size()) << c.name;
        for (qsizetype i = 0; i < built.size(); ++i) {
            const QString& line = table->Lines()[i];
            // Either untouched, or the built line with one own translation behind it.
            EXPECT_TRUE(line == built[i] || line.startsWith(built[i] + ";")) << c.name;
            EXPECT_FALSE(line.contains('\r') || line.contains('\n')) << c.name;
        }
        EXPECT_TRUE(table->Check()) << c.name;
        EXPECT_EQ(table->Text(1004, kLanguageEnglish), "Save &as...") << c.name;
    }
    // The own translation of 1002 lies before the cut, so the truncated file still delivers it.
    writeBytes(whole.left(cut));
    auto table = TTranslationTable::Build();
    table->MergeOwnTranslations(path());
    EXPECT_EQ(table->Text(1002, kLanguageGerman), "Own") << "lines before the cut still count";
}

TEST_F(TranslationFileTest, SaveWritesUtf16WithBomAndCrLf) {
    const auto table = TTranslationTable::Build();
    table->SaveTranslationFile(path());
    const QByteArray bytes = test::readAll(path());
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    // The number of CRLF pairs equals the line count, so every line ends with CRLF, the last one
    // included, as the next check confirms.
    EXPECT_EQ(size_t(bytes.count(QByteArray("\r\0\n\0", 4))), BuiltInTranslationLines().size());
    EXPECT_EQ(bytes.right(4), QByteArray("\r\0\n\0", 4));
    EXPECT_EQ(firstDifference(DecodeTextLines(bytes), table->Lines()), "");

    // A folder that cannot be written is ignored.
    table->SaveTranslationFile(dir_.filePath("missing/folder/Translations.txt"));
    EXPECT_FALSE(QFile::exists(dir_.filePath("missing/folder/Translations.txt")));
}
