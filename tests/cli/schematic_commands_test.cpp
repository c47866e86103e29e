// velto-cli partslist, renumber and search on drawings made with velto-cli make: the formats and
// their options, the file never written in place, and the one-line errors with their exit codes.
#include "document/drawing_file.h"
#include "model/bauteil.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::readAll;
using test::runCli;
using test::writeAll;

// Page 1: R1 and R10 (10k), the text "R1 <PAGENO> 1"; page 2: R2 (4k7), C1 ("100n;50V"), and
// three resistors numbered automatically at x = 30, 10 and 20 mm; page 3: a reserve page.
const char kDrawing[] = R"({
  "Templates": {
    "auto": {"kind": "component", "Identifier": "R", "AutoNumber": true, "Number": 0,
             "Symbol": {"Members": [{"kind": "rectangle", "Rect": [-10, -20, 10, 20]}]}}
  },
  "Pages": [
    {"PageName": "Main", "Elements": [
      {"kind": "component", "Identifier": "R1", "ValueText": {"SourceText": "10k"},
       "Symbol": {"Members": [{"kind": "rectangle", "Rect": [90, 100, 110, 140]}]}},
      {"kind": "component", "Identifier": "R10", "ValueText": {"SourceText": "10k"},
       "Symbol": {"Members": [{"kind": "rectangle", "Rect": [190, 100, 210, 140]}]}},
      {"kind": "text", "SourceText": "R1 <PAGENO> 1", "At": [500, 500]}]},
    {"PageName": "Power", "Elements": [
      {"kind": "component", "Identifier": "R2", "ValueText": {"SourceText": "4k7"},
       "Symbol": {"Members": [{"kind": "rectangle", "Rect": [90, 100, 110, 140]}]}},
      {"kind": "component", "Identifier": "C1", "ValueText": {"SourceText": "100n;50V"},
       "Symbol": {"Members": [{"kind": "rectangle", "Rect": [90, 300, 110, 340]}]}},
      {"Template": "auto", "Move": [300, 1000]},
      {"Template": "auto", "Move": [100, 1000]},
      {"Template": "auto", "Move": [200, 1000]}]},
    {"PageName": "Spare", "Reserve": true, "Elements": [
      {"kind": "component", "Identifier": "R99"}]}
  ]
})";

// Each test gets a fresh temporary folder in which SetUp writes kDrawing and runs make on it, so
// every command below reads the same freshly made plan.spl8 and no test sees another's output.
class SchematicCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeAll(dir_.filePath("plan.json"), kDrawing));
        const auto made = runCli({"make", dir_.filePath("plan.json"), file()});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    }
    QString file() const { return dir_.filePath("plan.spl8"); }
    QString path(const char* name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// Decodes a parts list written with -o: the test expects it to open with the UTF-16 little-endian
// byte order mark, which is checked and dropped before the rest is decoded.
QString Utf16(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    auto decode = QStringDecoder(QStringDecoder::Utf16LE);
    return decode(bytes.mid(2));
}

TEST_F(SchematicCli, PartsListFormatsAndOptions) {
    // Pages 1 and 2 hold seven listed components: C1, the three automatic resistors still numbered
    // 0, then R1, R2 and R10 in numeric rather than text order. Lines end in CR LF, and "100n;50V"
    // is quoted because it contains the ';' separator.
    auto r = runCli({"partslist", file(), "-o", path("a.txt"), "--header", "--pages", "1-2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(Utf16(readAll(path("a.txt"))),
              "Identifier;Value\r\nC1;\"100n;50V\"\r\nR0;\r\nR0;\r\nR0;\r\nR1;10k\r\nR2;4k7\r\n"
              "R10;10k\r\n");
    // With --summarize, page 1's R1 and R10 share the value 10k and become one row with count 2;
    // --empty-lines adds an empty row of bare tabs after the German header. With --encoding utf-8
    // and no -o, the bytes go to stdout without a byte order mark.
    r = runCli({"partslist", file(), "--pages", "1", "--summarize", "--separator", "tab",
                "--encoding", "utf-8", "--lang", "de", "--empty-lines", "--header"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("Bezeichner\tAnzahl\tWert\r\n\t\t\r\nR1, R10\t2\t10k\r\n"));
    // Sorted by quantity, the R group (six parts) comes before C (one part).
    r = runCli({"partslist", file(), "--format", "json", "--sort", "quantity"});
    ASSERT_EQ(r.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(json["components"].toInt(), 7); // the reserve page's R99 is not listed
    EXPECT_EQ(json["groups"].toArray()[0].toObject()["prefix"].toString(), "R");
    // The text format uses LF line ends and puts a line holding one space after the header.
    r = runCli({"partslist", file(), "--format", "text", "--pages", "1"});
    EXPECT_EQ(r.out, QByteArray("Identifier\tValue\n \nR1\t10k\nR10\t10k\n"));
}

TEST_F(SchematicCli, RenumberWritesOnlyTheNewFile) {
    const QByteArray before = readAll(file());
    // Only the three automatic resistors count; --start 5 numbers them 5, 6 and 7.
    auto r = runCli({"renumber", file(), "-o", path("out.spl8"), "--order", "rows", "--start", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(r.out, QByteArray("renumbered: 3\n"));
    // The source file must keep its bytes, because -o names a different file.
    EXPECT_EQ(readAll(file()), before);
    r = runCli({"partslist", path("out.spl8"), "--format", "text", "--pages", "2"});
    EXPECT_TRUE(r.out.contains("R5\t\nR6\t\nR7\t\n")) << r.out.constData();
    // Rows: the resistor at 30 mm is the third.
    r = runCli({"dump", path("out.spl8")});
    // The automatic resistors are elements 2 to 4 of page 2, placed with Move at x = 300, 100 and
    // 200. Row order runs left to right along their shared row, so x = 300 gets 7 and x = 100 gets
    // 5.
    const QJsonArray elements = QJsonDocument::fromJson(r.out)
                                    .object()["Pages"].toArray()[1].toObject()["Elements"]
                                    .toArray();
    EXPECT_EQ(elements[2].toObject()["Number"].toInt(), 7);
    EXPECT_EQ(elements[3].toObject()["Number"].toInt(), 5);
    // In place only when asked so.
    r = runCli({"renumber", file(), "-o", file(), "--prefix", "C"});
    EXPECT_EQ(r.out, QByteArray("renumbered: 0\n"));
}

TEST_F(SchematicCli, SearchFindsComponentsAndTexts) {
    // R2 (4k7) and the automatic resistors (no value) fail the value filter. Each TSV row holds
    // the page number, "number: name", the element kind and "identifier / value".
    auto r = runCli({"search", file(), "--identifier", "R", "--value", "10k", "--format", "tsv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(r.out, QByteArray("1\t1: Main\tcomponent\tR1 / 10k\r\n1\t1: Main\tcomponent\tR10 / 10k\r\n"));
    // Without --raw, the literal placeholder text finds nothing; the default output is JSON with
    // an empty "hits" array.
    r = runCli({"search", file(), "--text", "<PAGENO>"});
    EXPECT_TRUE(QJsonDocument::fromJson(r.out).object()["hits"].toArray().isEmpty());
    // With --raw the placeholder is matched as written, and the lowercase query still finds it.
    r = runCli({"search", file(), "--text", "<pageno>", "--raw", "--format", "tsv"});
    EXPECT_EQ(r.out, QByteArray("1\t1: Main\ttext\tR1 <PAGENO> 1\r\n"));
}

TEST_F(SchematicCli, BadArgumentsGiveOneLineAndTheirExitCode) {
    struct Case {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {{"partslist"}, 1, "no file given"},
        {{"partslist", "PLAN", "--sort", "size"}, 1, "--sort must be alpha or quantity"},
        {{"partslist", "PLAN", "--pages", "9"}, 1, "does not name pages"},
        {{"renumber", "PLAN"}, 1, "-o OUT is required"},
        {{"renumber", "PLAN", "-o", "X", "--grid", "1"}, 1, "--grid must be a number from 2 to 50"},
        {{"renumber", "PLAN", "-o", "X", "--start", "10001"}, 1, "--start must be"},
        {{"search", "PLAN"}, 1, "give --identifier"},
        {{"search", "PLAN", "--identifier", "R", "--text", "x"}, 1, "give --identifier"},
        {{"search", "NOFILE", "--text", "x"}, 1, "no such file"},
        {{"search", "JSON", "--text", "x"}, 2, "not a Velto file"},
    };
    for (Case c : cases) {
        c.args.replaceInStrings("PLAN", file());
        c.args.replaceInStrings("NOFILE", path("missing.spl8"));
        c.args.replaceInStrings("JSON", path("plan.json"));
        const auto r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
    }
    // No failing renumber case may leave a file named X in the test folder.
    EXPECT_FALSE(QFile::exists(path("X")));
}

} // namespace
} // namespace velto
