/*
 * Exercises the drawing container: writing a TDocument to bytes, reading bytes back into one,
 * recognising the file header and writing a recovery file. Expected bytes come from the hand-built
 * fixtures rather than from the writer, so each version's layout is checked on its own. The read
 * tests cover every version branch, truncated and lying data, and damaged pages. A refused
 * foreign, newer or damaged file must leave the target document unchanged. A file with damaged
 * pages keeps the readable ones and reports how many were read and announced.
 */
#include "document/drawing_file.h"
#include "document/file_fixtures.h"
#include "document/file_header.h"
#include "model/bezier.h"
#include "model/pixel_bitmap.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Builds a Bézier element whose form-sheet flag and line colour can be told apart after a round
// trip. The round trip checks the flag on the first element and the colour 0xFF on the second.
std::unique_ptr<TBezier> bezier(bool formSheet = false, TColor colour = 0x123456) {
    auto curve = std::make_unique<TBezier>();
    curve->LineColor = colour;
    curve->SetFormSheet(formSheet);
    return curve;
}

// A document that uses every field the containers carry.
TDocument richDocument() {
    TDocument doc;
    // The second value contains '|', which also appears in the raw fixture entries such as "A|1".
    // The round trip expects the value back whole.
    doc.UserVariables = {{"Projekt", "Anlage 7"}, {"Kunde", "Müller|GmbH"}};
    doc.ComponentPageNumbers = true;
    doc.ComponentPageNumberPrefix = "S";
    doc.PageNumbersOnTabs = false;
    doc.PrintSelection = "1-3";
    TPage& first = doc.Page(0);
    first.PageName = "Übersicht";
    first.Memo = "Notiz \u03A9";
    first.PageWidth = 420;
    first.PageHeight = 297;
    first.GridStep = 25;
    first.Zoom = 0.35f;
    first.ScrollX = 12;
    first.ScrollY = -4;
    first.Origin = {100, 200};
    first.ScaleFactor = 2.5;
    first.LengthUnit = kUnitMetre;
    first.Reserve = true;
    // A single byte inside the raw print-settings block is changed, so the round trip shows the
    // block is carried through byte for byte.
    first.PrintSettings.Bytes[5] = 0x77;
    first.ZoneGrid.ColumnCount = 12;
    first.ZoneGridShown = true;
    first.MagnetLinesH = {10.5f, 20};
    first.MagnetLinesV = {30};
    first.Append(bezier(true));
    first.Append(bezier(false, 0xFF));
    TPage& second = doc.AddPage();
    second.PageName = "Zweite";
    second.Append(bezier());
    // Making the second page current gives a non-zero stored current-page field that the read has
    // to restore.
    doc.SetCurrentPageIndex(1);
    return doc;
}

} // namespace

TEST(DrawingFileTest, EmptyDrawingMatchesTheLayoutAndHasItsFirstPageAtOffset33) {
    TDocument doc;
    const QByteArray written = WriteDrawing(doc);

    TByteWriter expected;
    // Eleven header bytes: the length byte 7, the five letters, the version "80" and three free
    // bytes, which the writer fills with zeros.
    expected.WriteBytes(QByteArray("\x07VELTO80\0\0\0", 11));
    expected.WriteInt32(0);    // user variables
    expected.WriteBool(false); // component page numbers
    expected.WriteBool(true);  // page numbers on tabs
    expected.WriteInt32(0);    // prefix
    expected.WriteInt32(0);    // print selection
    expected.WriteInt32(0);    // current page
    expected.WriteInt32(0);    // page count - 1
    // Header 11 + variable count 4 + two switches 1 + 1 + prefix 4 + selection 4 + current page 4
    // + page count 4 = 33.
    EXPECT_EQ(expected.Size(), 33);
    TFixturePage page;
    // The default page of a new document carries non-zero print settings and a non-zero zone grid.
    // They are given here as the raw bytes the writer has to emit.
    page.Name = "New page";
    page.PrintSettings = QByteArray::fromHex("00000000"
                                             "00000000"
                                             "00000000"
                                             "64000000"
                                             "00000000"
                                             "01000000"
                                             "01000000"
                                             "00000000"
                                             "00000000");
    page.ZoneGrid = QByteArray::fromHex("00002f45"
                                        "0080ed44"
                                        "0000c842"
                                        "0000c842"
                                        "0a000000"
                                        "08000000"
                                        "01000000"
                                        "01000000");
    // The page block is written in the version-80 layout, the same version as the header.
    WriteFixturePage(expected, page, 80);
    // Comparing hex strings makes a mismatch readable in the failure message.
    EXPECT_EQ(written.toHex(), expected.Data().toHex());
}

TEST(DrawingFileTest, RoundTripGivesTheSameBytes) {
    const QByteArray first = WriteDrawing(richDocument());
    TDocument read;
    const TLoadResult result = ReadDrawing(first, read);
    // ReadDrawing fills the given document and returns a result whose Detail explains a failure.
    ASSERT_TRUE(result.Succeeded()) << result.Detail.toStdString();
    // Writing what was read must reproduce the first file exactly. The field checks below then
    // show that the values themselves came through, and not only the bytes.
    EXPECT_EQ(WriteDrawing(read), first);

    EXPECT_EQ(read.PageCount(), 2);
    EXPECT_EQ(read.CurrentPageIndex(), 1);
    EXPECT_EQ(read.UserVariables,
              (TUserVariables{{"Projekt", "Anlage 7"}, {"Kunde", "Müller|GmbH"}}));
    EXPECT_TRUE(read.ComponentPageNumbers);
    EXPECT_FALSE(read.PageNumbersOnTabs);
    EXPECT_EQ(read.ComponentPageNumberPrefix, "S");
    EXPECT_EQ(read.PrintSelection, "1-3");
    const TPage& page = read.Page(0);
    EXPECT_EQ(page.PageName, "Übersicht");
    EXPECT_EQ(page.Memo, "Notiz \u03A9");
    EXPECT_EQ(page.PageWidth, 420);
    EXPECT_EQ(page.PageHeight, 297);
    EXPECT_EQ(page.Origin, (TRPoint{100, 200}));
    EXPECT_EQ(page.LengthUnit, kUnitMetre);
    EXPECT_TRUE(page.Reserve);
    EXPECT_EQ(page.PrintSettings.Bytes[5], 0x77);
    EXPECT_EQ(page.ZoneGrid.ColumnCount, 12);
    EXPECT_EQ(page.MagnetLinesH, (std::vector<float>{10.5f, 20}));
    ASSERT_EQ(page.ElementCount(), 2);
    EXPECT_TRUE(page.ElementAt(0)->FormSheet);
    EXPECT_EQ(page.ElementAt(1)->LineColor, 0xFF);
    EXPECT_EQ(page.ElementAt(1)->Kind, kindBezier);
}

TEST(DrawingFileTest, EveryVersionBranchReadsItsLayout) {
    // Each flag marks a block present in that version's layout, as the fixture writer lays it out.
    // Variables and the origin appear from 60, and the two leading switches from 61. Scale, unit
    // and memo appear from 70. Prefix, print selection, print settings, the reserve flag and the
    // zone grid appear only from 80.
    struct Case {
        int version;
        bool variables, leadingSwitches, prefixAndSelection, origin, scaleAndMemo, pageExtras;
    };
    const Case cases[] = {
        {40, false, false, false, false, false, false},
        {50, false, false, false, false, false, false},
        {59, false, false, false, false, false, false},
        {60, true, false, false, true, false, false},
        {61, true, true, false, true, false, false},
        {63, true, true, false, true, false, false},
        {65, true, true, false, true, false, false},
        {69, true, true, false, true, false, false},
        {70, true, true, false, true, true, false},
        {79, true, true, false, true, true, false},
        {80, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TFixtureDrawing d;
        d.Variables = {"A|1", "B|2"};
        d.ComponentPageNumbers = true;
        d.PageNumbersOnTabs = false;
        d.Prefix = "P-";
        d.PrintSelection = "2";
        d.CurrentPage = 1;
        TFixturePage page;
        page.Name = "Seite Ä";
        page.Height = 297;
        page.Width = 210;
        page.Grid = 5;
        page.ScrollX = 7;
        page.ScrollY = 8;
        page.Zoom = 0.5f;
        page.MagnetH = {1, 2};
        page.MagnetV = {3};
        page.Origin = {40, 50};
        page.Scale = 3;
        page.Unit = 10;
        page.Memo = "memo";
        page.PrintSettings = QByteArray(36, '\x05');
        page.Reserve = true;
        page.ZoneGridShown = true;
        d.Pages = {page, page};

        TDocument doc;
        // The target starts filled, to show what a read does with fields a version lacks: the
        // prefix survives, the print selection is cleared and the old variable is dropped.
        doc.ComponentPageNumberPrefix = "kept";
        doc.PrintSelection = "cleared below 80";
        doc.UserVariables = {{"old", "x"}};
        // Each file is built in the layout of its version from the same fixture values, so only
        // the version decides what is read.
        const TLoadResult result = ReadDrawing(FixtureDrawing(d, c.version), doc);
        ASSERT_TRUE(result.Succeeded()) << result.Detail.toStdString();
        EXPECT_EQ(result.Version, c.version);
        ASSERT_EQ(doc.PageCount(), 2);
        EXPECT_EQ(doc.CurrentPageIndex(), 1);
        EXPECT_EQ(doc.UserVariables.size(), c.variables ? 2u : 0u);
        // The fixture stores both switches opposite to the defaults. A version without them
        // therefore yields component page numbers off and tabs on.
        EXPECT_EQ(doc.ComponentPageNumbers, c.leadingSwitches);
        EXPECT_EQ(doc.PageNumbersOnTabs, !c.leadingSwitches);
        EXPECT_EQ(doc.ComponentPageNumberPrefix, c.prefixAndSelection ? "P-" : "kept");
        EXPECT_EQ(doc.PrintSelection, c.prefixAndSelection ? "2" : "");

        const TPage& p = doc.Page(1);
        EXPECT_EQ(p.PageName, "Seite Ä");
        EXPECT_EQ(p.PageHeight, 297);
        EXPECT_EQ(p.PageWidth, 210);
        EXPECT_EQ(p.GridStep, 5);
        EXPECT_EQ(p.ScrollX, 7);
        EXPECT_EQ(p.ScrollY, 8);
        EXPECT_EQ(p.Zoom, 0.5f);
        EXPECT_EQ(p.MagnetLinesH, (std::vector<float>{1, 2}));
        EXPECT_EQ(p.MagnetLinesV, (std::vector<float>{3}));
        // Without the blocks, a page has a zero origin, a scale and unit of 1, and an empty memo.
        EXPECT_EQ(p.Origin, (c.origin ? TRPoint{40, 50} : TRPoint{}));
        EXPECT_EQ(p.ScaleFactor, c.scaleAndMemo ? 3.0 : 1.0);
        EXPECT_EQ(p.LengthUnit, c.scaleAndMemo ? 10 : 1);
        EXPECT_EQ(p.Memo, c.scaleAndMemo ? "memo" : "");
        EXPECT_EQ(p.Reserve, c.pageExtras);
        EXPECT_EQ(p.ZoneGridShown, c.pageExtras);
        // The fixture fills its print settings with 5. Versions without the block leave the bytes
        // at zero.
        EXPECT_EQ(p.PrintSettings.Bytes[0], c.pageExtras ? 5 : 0);
        // In version 80 the fixture writes 32 zero bytes for the zone grid. These differ from the
        // default grid, whose non-zero bytes appear in the empty-drawing test, so equality with
        // TZoneGrid{} tells whether the block was read.
        EXPECT_EQ(p.ZoneGrid == TZoneGrid{}, !c.pageExtras);
    }
}

// Below version 80 the page name is a fixed field of 30 characters. A name filling the whole width
// must come back unshortened.
TEST(DrawingFileTest, OldPageNameIsAFixedStringOf30) {
    TFixtureDrawing d;
    d.Pages[0].Name = QString(30, u'x');
    TDocument doc;
    ASSERT_TRUE(ReadDrawing(FixtureDrawing(d, 79), doc).Succeeded());
    EXPECT_EQ(doc.Page(0).PageName, QString(30, u'x'));
}

TEST(DrawingFileTest, SwitchesBehindThePagesOfVersions50To60) {
    struct Case {
        int version;
        std::vector<bool> trailing;
        bool before;
        bool expectComponent, expectTabs;
    };
    // Between versions 50 and 60 inclusive, the first trailing switch sets component page numbers
    // and the second sets the tabs. A switch missing at the end of the data leaves its field as it
    // was, and the read still succeeds.
    const Case cases[] = {
        {55, {true, false}, false, true, false}, // differs from the switch before
        {55, {false, false}, false, false, false},
        {60, {true, true}, true, true, true},
        {50, {true}, false, true, true},          // data ends before the second switch
        {55, {}, true, true, true},               // no switches: values kept
        {49, {true, false}, false, false, true},  // not read below 50 (bytes left over)
        {59, {true, false}, false, true, false},
        {61, {true, false}, false, false, true},  // nor above 60: the leading ones hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " trailing " << c.trailing.size());
        TFixtureDrawing d;
        d.TrailingSwitches = c.trailing;
        TDocument doc;
        // Versions below 61 store no leading switch, so this preset is the value that must survive
        // when the trailing ones are absent or not read.
        doc.ComponentPageNumbers = c.before;
        const TLoadResult result = ReadDrawing(FixtureDrawing(d, c.version), doc);
        ASSERT_TRUE(result.Succeeded());
        EXPECT_EQ(doc.ComponentPageNumbers, c.expectComponent);
        EXPECT_EQ(doc.PageNumbersOnTabs, c.expectTabs);
        EXPECT_EQ(doc.PageCount(), 1);
    }
}

TEST(DrawingFileTest, HeaderRecognition) {
    struct Case {
        const char* name;
        QByteArray header;
        THeaderKind kind;
        int version;
    };
    // The version is two decimal digits after the letters, and 81 counts as newer. A non-digit, a
    // blank or different letters (case matters) make the file foreign with version 0. A length
    // byte of 4 is refused, while 5 is accepted like the usual 7.
    const Case cases[] = {
        {"current", HeaderBytes("80"), THeaderKind::Drawing, 80},
        {"old", HeaderBytes("55"), THeaderKind::Drawing, 55},
        {"newer", HeaderBytes("81"), THeaderKind::Newer, 81},
        {"version not digits", HeaderBytes("8a"), THeaderKind::Foreign, 0},
        {"version blank", HeaderBytes(" 8"), THeaderKind::Foreign, 0},
        {"other letters", HeaderBytes("80", "VELTA"), THeaderKind::Foreign, 0},
        {"lower case", HeaderBytes("80", "velto"), THeaderKind::Foreign, 0},
        {"length byte 4", HeaderBytes("80", "VELTO", 4), THeaderKind::Foreign, 0},
        {"length byte 5", HeaderBytes("80", "VELTO", 5), THeaderKind::Drawing, 80},
    };
    for (const Case& c : cases) {
        const THeaderInfo info = RecogniseFileHeader(c.header);
        EXPECT_EQ(info.Kind, c.kind) << c.name;
        EXPECT_EQ(info.Version, c.version) << c.name;
    }
}

TEST(DrawingFileTest, ForeignNewerAndDamagedFilesLeaveTheDocumentAlone) {
    TFixtureDrawing d;
    QByteArray newer = FixtureDrawing(d, 80);
    // Index 0 is the length byte, 1 to 5 are the letters and 6 to 7 are the version, so this turns
    // "80" into "81".
    newer[7] = '1';
    QByteArray foreign = FixtureDrawing(d, 80);
    // Index 1 is the first letter, so the letters no longer match.
    foreign[1] = 'W';
    TFixtureDrawing tooMany;
    tooMany.Variables = {"a|b"};
    QByteArray badVariables = FixtureDrawing(tooMany, 80);
    // Bytes 11 and 12 are the two low bytes of the little-endian variable count that follows the
    // 11-byte header.
    badVariables[11] = '\x31'; // count 30001
    badVariables[12] = '\x75';
    const struct {
        QByteArray data;
        TLoadStatus status;
    } cases[] = {
        {newer, TLoadStatus::Newer},
        {foreign, TLoadStatus::Foreign},
        {badVariables, TLoadStatus::Damaged},
        // Shorter than a header: no header, so no drawing file. A whole header with nothing
        // after it is a damaged drawing.
        {QByteArray(), TLoadStatus::Foreign},
        {QByteArray("\x07VELTO", 6), TLoadStatus::Foreign},
        {FixtureDrawing(d, 80).left(10), TLoadStatus::Foreign},
        {FixtureDrawing(d, 80).left(11), TLoadStatus::Damaged},
    };
    for (const auto& c : cases) {
        // Every read targets a fully populated document. Writing it before and after shows that a
        // refused file changed nothing, including pages, variables and the current page.
        TDocument doc = richDocument();
        const QByteArray before = WriteDrawing(doc);
        EXPECT_EQ(ReadDrawing(c.data, doc).Status, c.status);
        EXPECT_EQ(WriteDrawing(doc), before);
    }
}

// The seed drawings of the reader fuzzing, one per element kind and one with all of them, were
// written by an earlier build: they stay readable, every page and every element.
TEST(DrawingFileTest, DrawingsOfEveryKindWrittenEarlierStayReadable) {
    const QDir seeds(test::dataPath(QStringLiteral("fuzz-corpus")));
    const QStringList names =
        seeds.entryList({QStringLiteral("kind-*.spl8"), QStringLiteral("all-kinds.spl8")});
    // Requiring at least ten files makes an empty or wrong directory fail instead of passing with
    // nothing checked.
    ASSERT_GE(names.size(), 10);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        TDocument doc;
        EXPECT_EQ(ReadDrawing(test::readAll(seeds.filePath(name)), doc).Status, TLoadStatus::Ok);
        ASSERT_GT(doc.PageCount(), 0);
        size_t elements = 0;
        // Summing over all pages catches a read that keeps the pages but loses every element.
        for (const auto& page : doc.Pages())
            elements += page->Elements().size();
        EXPECT_GT(elements, 0u);
    }
}

TEST(DrawingFileTest, StoredCurrentPageIsClampedToThePages) {
    // The stored index is clamped like the in-memory one: -3 rises to 0, and 3 and 1000 fall to
    // the last index, 2.
    for (const auto& [stored, expected] : {std::pair{-3, 0}, std::pair{0, 0}, std::pair{2, 2},
                                           std::pair{3, 2}, std::pair{1000, 2}}) {
        TFixtureDrawing d;
        d.Pages.resize(3);
        d.CurrentPage = stored;
        TDocument doc;
        ASSERT_TRUE(ReadDrawing(FixtureDrawing(d, 80), doc).Succeeded());
        EXPECT_EQ(doc.CurrentPageIndex(), expected) << stored;
    }
}

TEST(DrawingFileTest, TruncatedFilesNeverCrashAndAlwaysReportDamage) {
    const QByteArray full = WriteDrawing(richDocument());
    // Every proper prefix, from zero bytes up to one byte short, must fail. The document still
    // holds at least one page, and a cut anywhere leaves at most the first of the two pages
    // complete.
    for (qsizetype length = 0; length < full.size(); ++length) {
        TDocument doc;
        const TLoadResult result = ReadDrawing(QByteArrayView(full.constData(), length), doc);
        ASSERT_FALSE(result.Succeeded()) << "length " << length;
        EXPECT_GE(doc.PageCount(), 1);
        EXPECT_LE(result.PagesRead, 1);
    }
}

TEST(DrawingFileTest, DamagedPageReportsReadableAndAnnouncedPages) {
    // Pages 1 and 2 are sound; the third holds an element of kind 13, which does not exist.
    TFixturePage sound;
    TFixturePage damaged;
    // The element count is stored minus one, so 0 announces a single element, followed by its kind
    // byte.
    damaged.Elements = QByteArray("\0\0\0\0\x0D", 5);
    struct Case {
        int32_t storedCountMinusOne;
        int damagedAt;
        int read;
        bool repair;
    };
    // Repair is offered in some cases and refused in others. A stored 1000 (1001 pages) allows it
    // while 1001 (1002 pages) refuses it. Damage on the very first page leaves nothing readable
    // and so nothing to repair.
    const Case cases[] = {{4, 2, 2, true},
                          {1001, 2, 2, false},
                          {1000, 2, 2, true},
                          {4, 1, 1, true},
                          {4, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedCountMinusOne << " at " << c.damagedAt);
        TFixtureDrawing d;
        // The damaged page follows damagedAt sound pages, so exactly damagedAt pages can be read.
        d.Pages.assign(c.damagedAt, sound);
        d.Pages.push_back(damaged);
        d.StoredPageCountMinusOne = c.storedCountMinusOne;
        TDocument doc;
        const TLoadResult result = ReadDrawing(FixtureDrawing(d, 80), doc);
        EXPECT_EQ(result.Status, TLoadStatus::DamagedPages);
        EXPECT_EQ(result.PagesRead, c.read);
        // The expected count is the stored value plus one, computed in 64 bits so that a stored
        // value near INT32_MAX cannot overflow.
        EXPECT_EQ(result.PagesAnnounced, int64_t(c.storedCountMinusOne) + 1);
        EXPECT_EQ(result.CanRepair(), c.repair);
        // The document keeps the readable pages, and still one page when none could be read.
        EXPECT_EQ(doc.PageCount(), std::max(c.read, 1));
    }
}

TEST(DrawingFileTest, RepairWritesTheReadablePagesBesideTheFile) {
    TFixturePage sound;
    sound.Name = "Gut";
    TFixturePage damaged;
    damaged.Elements = QByteArray("\0\0\0\0\x0D", 5);
    TFixtureDrawing d;
    d.Pages = {sound, sound, damaged};
    d.StoredPageCountMinusOne = 4;
    TDocument doc;
    const TLoadResult result = ReadDrawing(FixtureDrawing(d, 80), doc);
    ASSERT_TRUE(result.CanRepair());

    QTemporaryDir dir;
    const QString damagedName = dir.filePath("plan.v2.spl8");
    const std::optional<QString> written = WriteRecoveryFile(doc, damagedName);
    ASSERT_TRUE(written);
    // _RECOVER goes in before the last extension only, so "plan.v2" keeps its inner dot, and the
    // result always ends in .spl8.
    EXPECT_EQ(*written, dir.filePath("plan.v2_RECOVER.spl8"));
    TDocument recovered;
    ASSERT_TRUE(ReadDrawing(*ReadFileBytes(*written), recovered).Succeeded());
    // The recovery file holds just the two sound pages that were read, not the five announced.
    EXPECT_EQ(recovered.PageCount(), 2);
    EXPECT_EQ(recovered.Page(1).PageName, "Gut");
}

TEST(DrawingFileTest, RecoveryFileName) {
    // A dot in a directory name is not taken as the extension, and a name without any extension
    // still gets .spl8.
    EXPECT_EQ(RecoveryFileName("/a/b.c/plan.spl"), "/a/b.c/plan_RECOVER.spl8");
    EXPECT_EQ(RecoveryFileName("/a/b.c/plan"), "/a/b.c/plan_RECOVER.spl8");
}

TEST(DrawingFileTest, LyingCountsAreRefusedWithoutAllocating) {
    struct Case {
        const char* name;
        QByteArray elements;
    };
    const Case cases[] = {
        {"huge element count", QByteArray("\xFE\xFF\xFF\x7F", 4)},
        {"negative element count", QByteArray("\xFE\xFF\xFF\xFF", 4)},
    };
    for (const Case& c : cases) {
        TFixtureDrawing d;
        d.Pages[0].Elements = c.elements;
        TDocument doc;
        EXPECT_EQ(ReadDrawing(FixtureDrawing(d, 80), doc).Status, TLoadStatus::DamagedPages)
            << c.name;
    }
    TFixtureDrawing hugeMagnets;
    hugeMagnets.Pages[0].MagnetH.assign(3, 1.0f);
    QByteArray magnets = FixtureDrawing(hugeMagnets, 80);
    // The magnet block is found by its count field 2 (three lines, minus one) followed by the
    // first line's 1.0f. Its top byte is then raised.
    const qsizetype at = magnets.indexOf(QByteArray("\x02\0\0\0\0\0\x80\x3F", 8));
    ASSERT_GT(at, 0);
    magnets[at + 3] = '\x7F'; // 0x7F000002 magnet lines
    TDocument magnetDoc;
    EXPECT_EQ(ReadDrawing(magnets, magnetDoc).Status, TLoadStatus::DamagedPages);
    TFixtureDrawing hugePages;
    // Adding one announces INT32_MAX pages. The single real page is read, the rest are missing,
    // and so many announced pages rule out repair.
    hugePages.StoredPageCountMinusOne = INT32_MAX - 1;
    TDocument doc;
    const TLoadResult result = ReadDrawing(FixtureDrawing(hugePages, 80), doc);
    EXPECT_EQ(result.Status, TLoadStatus::DamagedPages);
    EXPECT_EQ(result.PagesRead, 1);
    EXPECT_FALSE(result.CanRepair());
}

TEST(DrawingFileTest, PictureCompressionSettingReachesEveryPictureOfTheFile) {
    TDocument doc;
    auto picture = std::make_unique<TPixelBitmap>();
    QImage image(64, 64, QImage::Format_RGB888);
    image.fill(QColor(200, 30, 30)); // compresses well
    picture->Bitmap = image;
    picture->PictureCorners = {TRPoint{0, 0}, TRPoint{64, 0}, TRPoint{64, 64}, TRPoint{0, 64}};
    doc.Page(0).Append(std::move(picture));
    TWriteContext stored;
    stored.CompressPictures = false;
    // Without a context the writer compresses pictures. The context below stores them plain.
    const QByteArray packed = WriteDrawing(doc);
    const QByteArray plain = WriteDrawing(doc, stored);
    // The plain file must be larger by more than 64·64·2 = 8192 bytes, which a single-colour
    // picture compressed in both files could not produce.
    EXPECT_GT(plain.size(), packed.size() + 64 * 64 * 2);
    // Both forms read back to the same drawing.
    TDocument fromPlain;
    ASSERT_EQ(ReadDrawing(plain, fromPlain).Status, TLoadStatus::Ok);
    // Writing the plain-read drawing with the default context gives the packed bytes, so the
    // compression choice lives only in the write context.
    EXPECT_EQ(WriteDrawing(fromPlain), packed);
}
