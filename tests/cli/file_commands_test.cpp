// velto-cli info, check and convert on files written for the test.
#include "document/drawing_file.h"
#include "model/polyline.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Each test gets a fresh temporary folder holding a two-page drawing, plus the exact bytes
// written, for byte-level comparisons.
class CliFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        TDocument doc;
        doc.Page(0).PageName = QStringLiteral("Power");
        auto line = std::make_unique<TPolyLine>();
        // One polyline on page 1, so info counts 1 element there and 0 on page 2.
        line->Points = {{10, 10}, {200, 10}, {200, 90}};
        doc.Page(0).Append(std::move(line));
        TPage& second = doc.AddPage();
        second.PageName = QStringLiteral("Control");
        second.PageWidth = 420;
        second.PageHeight = 297;
        // bytes keeps WriteDrawing's output so convert and check can be compared byte for byte.
        bytes = WriteDrawing(doc);
        path = dir.filePath("plan.spl8");
        ASSERT_TRUE(writeAll(path, bytes));
    }

    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

} // namespace

TEST_F(CliFileTest, InfoListsThePages) {
    const auto r = runCli({"info", path});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Page 1 keeps the default 297 x 210 mm; page lines are tab-separated: number, name, size,
    // element count.
    EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8("kind: drawing\nversion: 80\npages: 2\n"
                                "1\tPower\t297 x 210 mm\t1 elements\n"
                                "2\tControl\t420 x 297 mm\t0 elements\n"));
}

TEST_F(CliFileTest, ConvertOfAVersion80FileGivesTheSameBytes) {
    const QString out = dir.filePath("copy.spl8");
    const auto r = runCli({"convert", path, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Converting a version 80 file must reproduce WriteDrawing's bytes exactly.
    EXPECT_EQ(readAll(out), bytes);
}

// A disk that fills up while convert writes: the command fails and the file it was to replace
// stays as it was. (The limit and the ignored signal pass on to the batch tool.)
TEST_F(CliFileTest, ConvertOntoAFullDiskKeepsTheOldFile) {
    const QString out = dir.filePath("copy.spl8");
    const QByteArray old("an older file, shorter than the drawing");
    ASSERT_TRUE(writeAll(out, old));
    ProcessResult r;
    {
        // The file size limit is one byte more than the old file, so writing the longer drawing
        // fails partway; the block ends the limit before the checks run.
        FileSizeLimit limit(old.size() + 1);
        ASSERT_TRUE(limit.active());
        r = runCli({"convert", path, out});
    }
    EXPECT_EQ(r.exitCode, 1) << r.err.constData();
    EXPECT_TRUE(r.err.contains("cannot write")) << r.err.constData();
    // The old content survives, and the listing, which includes hidden names, shows no leftover
    // temporary file.
    EXPECT_EQ(readAll(out), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"copy.spl8", "plan.spl8"}));
}

TEST_F(CliFileTest, CheckTellsReadableForeignNewerAndDamaged) {
    QByteArray newer = bytes;
    // Bytes 6 and 7 are overwritten with the characters 8 and 1; check must report this case with
    // exit code 3.
    newer[6] = '8';
    newer[7] = '1';
    // Cutting the last 20 bytes leaves page 1 complete and page 2 broken.
    QByteArray damaged = bytes.left(bytes.size() - 20);
    struct Case {
        const char* name;
        QByteArray data;
        int exitCode;
        QByteArray out;
    };
    // Exit codes: 0 readable, 2 foreign, 3 newer, 4 damaged; only the damaged case prints page
    // counts, and each nonzero case writes exactly one stderr line.
    const Case cases[] = {
        {"readable", bytes, 0, "readable: drawing, version 80\n"},
        {"foreign", QByteArray("PK\3\4 this is a zip archive"), 2, ""},
        {"newer", newer, 3, ""},
        {"damaged in the second page", damaged, 4, "complete pages: 1\nannounced pages: 2\n"},
    };
    for (const auto& c : cases) {
        // The same file name is overwritten for every case.
        const QString file = dir.filePath("case.spl8");
        ASSERT_TRUE(writeAll(file, c.data));
        const auto r = runCli({"check", file});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err.count('\n'), c.exitCode == 0 ? 0 : 1) << c.name;
    }
}

TEST_F(CliFileTest, EveryVerbHasHelpAndRefusesWrongArguments) {
    for (const char* verb : {"info", "check", "convert"}) {
        const auto help = runCli({verb, "--help"});
        EXPECT_EQ(help.exitCode, 0) << verb;
        EXPECT_TRUE(help.out.startsWith("Usage: velto-cli ")) << verb;
        const auto wrong = runCli({verb});
        EXPECT_NE(wrong.exitCode, 0) << verb;
        EXPECT_EQ(wrong.err.count('\n'), 1) << verb;
    }
    // A missing file gives exit code 1, distinct from the codes above.
    EXPECT_EQ(runCli({"check", dir.filePath("missing.spl8")}).exitCode, 1);
}
