// velto-cli make: dumps made into files again dump the same, what a short description leaves
// out is a new element's, the members only make knows, and descriptions that cannot be made.
#include "cli/json_dump.h"
#include "cli/json_make.h"
#include "cli/json_reader.h"
#include "document/drawing_file.h"
#include "document/formsheet_file.h"
#include "model/bauteil.h"
#include "model/kreis.h"
#include "model/lpunkt.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text.h"
#include "test_support.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::readAll;
using test::runCli;
using test::writeAll;

class MakeTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& text) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(writeAll(path, text));
        return path;
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Makes OUT from the description and reads it back; fails the test when either fails.
    std::unique_ptr<TDocument> make(const QByteArray& description, const QString& out = QStringLiteral("made.spl8")) {
        const auto r = runCli({QStringLiteral("make"), write(QStringLiteral("in.json"), description), path(out)});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        auto doc = std::make_unique<TDocument>();
        const auto bytes = ReadFileBytes(path(out));
        EXPECT_TRUE(bytes && ReadDrawing(*bytes, *doc).Succeeded());
        return doc;
    }

    QByteArray dump(const QString& file) {
        const auto r = runCli({QStringLiteral("dump"), file});
        EXPECT_EQ(r.exitCode, 0) << file.toStdString() << ": " << r.err.constData();
        return r.out;
    }

    QTemporaryDir dir_;
};

// Without its "Version" line (a made file is always version 80).
QByteArray withoutVersion(QByteArray dump) {
    const qsizetype at = dump.indexOf("\n  \"Version\": ");
    if (at >= 0) dump.remove(at, dump.indexOf('\n', at + 1) - at);
    return dump;
}

QJsonObject firstElement(const QByteArray& dump) {
    const QJsonObject root = QJsonDocument::fromJson(dump).object();
    return root.value("Pages").toArray().at(0).toObject().value("Elements").toArray().at(0).toObject();
}

// Every readable file of the seed corpus (each element kind, old versions, pages, form sheets
// and libraries) as Velto writes it: dump, make a file of the same kind from the dump, dump
// that: the same JSON.
TEST_F(MakeTest, DumpsOfEveryFileKindMakeFilesThatDumpTheSame) {
    const QDir corpus(test::dataPath(QStringLiteral("fuzz-corpus")));
    int madeFiles = 0;
    for (const QString& name : corpus.entryList(QDir::Files)) {
        QString suffix = QFileInfo(name).suffix();
        if (suffix == QLatin1String("spl")) suffix = QStringLiteral("spl8");
        const QString written = path(QStringLiteral("written.") + suffix);
        if (runCli({QStringLiteral("convert"), corpus.filePath(name), written}).exitCode != 0) continue;
        const QByteArray before = dump(written);
        const QString out = path(QStringLiteral("again.") + suffix);
        const auto r = runCli({QStringLiteral("make"), write(QStringLiteral("d.json"), before), out});
        ASSERT_EQ(r.exitCode, 0) << name.toStdString() << ": " << r.err.constData();
        EXPECT_EQ(dump(out), before) << name.toStdString();
        ++madeFiles;
    }
    EXPECT_GE(madeFiles, 20); // the corpus holds every kind of file, old and new
}

// A made version-80 drawing, dumped and made again, gives the same bytes: nothing is random.
TEST_F(MakeTest, TheSameDescriptionMakesTheSameBytes) {
    const QByteArray description = R"({"Pages": [{"Elements": [
        {"kind": "text", "SourceText": "K1", "At": [100, 100]},
        {"kind": "component", "Identifier": "R1", "Symbol": {"Members": [{"kind": "rectangle", "Rect": [0, 0, 80, 30]}]}},
        {"kind": "picture", "BitmapWidth": 4, "BitmapHeight": 3}]}]})";
    make(description, QStringLiteral("one.spl8"));
    make(description, QStringLiteral("two.spl8"));
    EXPECT_EQ(readAll(path(QStringLiteral("one.spl8"))), readAll(path(QStringLiteral("two.spl8"))));
    // Texts at different places have different identities.
    TDocument doc;
    ASSERT_TRUE(ReadDrawing(readAll(path(QStringLiteral("one.spl8"))), doc).Succeeded());
    const auto* text = dynamic_cast<const TText*>(doc.Page(0).ElementAt(0));
    const auto* component = dynamic_cast<const TBauteil*>(doc.Page(0).ElementAt(1));
    ASSERT_TRUE(text && component);
    EXPECT_NE(text->LinkId, component->IdentifierText.LinkId);
    EXPECT_NE(component->IdentifierText.LinkId, component->ValueText.LinkId);
    EXPECT_NE(component->ComponentId, 0);
}

// What a description leaves out is what a new document, page and element hold.
TEST_F(MakeTest, LeftOutMembersAreThoseOfNewElements) {
    make(R"({"Pages": [{"Elements": [{"kind": 8, "Position": [120, 80]}]}]})");
    TDocument expected;
    expected.Page(0).Append(std::make_unique<TLoetpunkt>(TRPoint{120, 80}));
    EXPECT_EQ(withoutVersion(dump(path(QStringLiteral("made.spl8")))),
              withoutVersion(cli::DumpDocumentJson(expected, {})));

    // An empty description is a new drawing with its one empty page.
    make("{}");
    EXPECT_EQ(withoutVersion(dump(path(QStringLiteral("made.spl8")))),
              withoutVersion(cli::DumpDocumentJson(TDocument(), {})));
}

// The members no dump holds: kind names, templates with overrides, moving, a text's anchor, a
// circle's radius and a rectangle's box.
TEST_F(MakeTest, ShortMembersOfHandWrittenDescriptions) {
    const auto doc = make(R"({
      "Templates": {
        "contact": {"kind": "component", "Identifier": "K?", "LibraryName": "NO contact",
                    "Symbol": {"Members": [{"kind": "polyline", "Points": [[0, 0], [0, 50]], "LineWidth": 3}]},
                    "IdentifierText": {"At": [20, 10], "TextHeight": 30}},
        "wide": {"Template": "contact", "Symbol": {"Members": [{"kind": "polyline", "Points": [[0, 0], [60, 0]]}]}}
      },
      "Pages": [{"Elements": [
        {"Template": "contact", "Identifier": "K1", "Move": [100, 200]},
        {"Template": "wide", "Identifier": "K2"},
        {"kind": "circle", "Centre": [50, 60], "Radius": 20},
        {"kind": "circle", "Centre": [50, 60], "Radius": [30, 10]},
        {"kind": "rectangle", "Rect": [90, 40, 10, 20], "CornerRadius": 8},
        {"kind": "text", "SourceText": "Mains", "Alignment": 2, "At": [300, 50]}
      ]}]})");
    const TPage& page = doc->Page(0);
    ASSERT_EQ(page.ElementCount(), 6);

    const auto& k1 = dynamic_cast<const TBauteil&>(*page.ElementAt(0));
    EXPECT_EQ(k1.Identifier, "K1");
    EXPECT_EQ(k1.LibraryName, "NO contact");
    EXPECT_EQ(k1.IdentifierText.DisplayText, "K1"); // the label shows the identifier
    EXPECT_EQ(k1.IdentifierText.TextHeight, 30);
    EXPECT_EQ(k1.IdentifierText.TextCorners[0], (TRPoint{120, 210})); // At, then moved
    const auto& k1Line = dynamic_cast<const TPolyLine&>(*k1.Symbol.Members()->at(0));
    EXPECT_EQ(k1Line.Points, (std::vector<TRPoint>{{100, 200}, {100, 250}}));
    EXPECT_EQ(k1Line.LineWidth, 3);

    // A template of a template: the outer one's symbol replaces the inner one's; the rest stays.
    const auto& k2 = dynamic_cast<const TBauteil&>(*page.ElementAt(1));
    EXPECT_EQ(k2.Identifier, "K2");
    EXPECT_EQ(k2.LibraryName, "NO contact");
    const auto& k2Line = dynamic_cast<const TPolyLine&>(*k2.Symbol.Members()->at(0));
    EXPECT_EQ(k2Line.Points, (std::vector<TRPoint>{{0, 0}, {60, 0}}));
    EXPECT_EQ(k2Line.LineWidth, TPolyLine().LineWidth); // not the inner template's member

    const auto& round = dynamic_cast<const TKreis&>(*page.ElementAt(2));
    EXPECT_TRUE(round.IsCircle());
    EXPECT_NEAR(round.SemiAxes().first, 20, 0.01);
    const auto& ellipse = dynamic_cast<const TKreis&>(*page.ElementAt(3));
    const auto [a, b] = ellipse.SemiAxes();
    EXPECT_NEAR(std::max(a, b), 30, 0.01);
    EXPECT_NEAR(std::min(a, b), 10, 0.01);

    const auto& box = dynamic_cast<const TRechteck&>(*page.ElementAt(4));
    EXPECT_EQ(box.Corners[0], (TRPoint{10, 20})); // the box is normalised
    EXPECT_EQ(box.Corners[2], (TRPoint{90, 40}));
    EXPECT_FLOAT_EQ(box.CornerRadius, 8);

    // A right-aligned text ends at its anchor.
    const auto& text = dynamic_cast<const TText&>(*page.ElementAt(5));
    EXPECT_FLOAT_EQ(text.TextCorners[1].X, 300);
    EXPECT_FLOAT_EQ(text.TextCorners[1].Y, 50);
    EXPECT_LT(text.TextCorners[0].X, 300);
}

// Coils and contacts on other pages: the links are what the reader resolves.
TEST_F(MakeTest, ParentAndChildrenOnOtherPagesAreLinked) {
    const auto doc = make(R"({"Pages": [
      {"Elements": [{"kind": "component", "Identifier": "K1", "IsParent": true, "ComponentId": 11}]},
      {"Elements": [{"kind": "component", "Identifier": "K1", "ParentId": 11},
                    {"kind": "component", "Identifier": "K1", "ParentId": 11},
                    {"kind": "component", "Identifier": "K9", "ParentId": 12}]}]})");
    const auto& coil = dynamic_cast<const TBauteil&>(*doc->Page(0).ElementAt(0));
    EXPECT_EQ(coil.Children().size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dynamic_cast<const TBauteil&>(*doc->Page(1).ElementAt(i)).Parent(), &coil) << i;
    // A parent id nobody has stays a plain number.
    EXPECT_EQ(dynamic_cast<const TBauteil&>(*doc->Page(1).ElementAt(2)).Parent(), nullptr);
}

// The kind of file follows OUT: one page for pages, form sheets and libraries, and a form
// sheet holds form-sheet elements only.
TEST_F(MakeTest, EveryFileKindByItsExtension) {
    const QByteArray onePage = R"({"UserVariables": [{"Name": "Plant", "Value": "Pump"}],
        "Pages": [{"PageName": "Relays", "Elements": [{"kind": "junction", "Position": [5, 5]}]}]})";
    struct Case {
        const char* out;
        const char* fileKind;
    };
    for (const Case& c : {Case{"a.spl8", "drawing"}, Case{"a.blt", "page"}, Case{"a.sbk", "form-sheet"},
                          Case{"a.lib", "library"}}) {
        const auto r = runCli({QStringLiteral("make"), write(QStringLiteral("one.json"), onePage), path(QLatin1String(c.out))});
        ASSERT_EQ(r.exitCode, 0) << c.out << ": " << r.err.constData();
        const QByteArray text = dump(path(QLatin1String(c.out)));
        const QJsonObject root = QJsonDocument::fromJson(text).object();
        EXPECT_EQ(root.value("FileKind").toString(), c.fileKind);
        EXPECT_EQ(firstElement(text).value("FormSheet").toBool(), QLatin1String(c.fileKind) == QLatin1String("form-sheet")) << c.out;
        const bool hasVariables = QLatin1String(c.fileKind) != QLatin1String("library");
        EXPECT_EQ(root.value("UserVariables").toArray().size(), hasVariables ? 1 : 0) << c.out;
    }
    const QByteArray twoPages = R"({"Pages": [{}, {}]})";
    for (const char* out : {"b.blt", "b.sbk", "b.lib"}) {
        const auto r = runCli({QStringLiteral("make"), write(QStringLiteral("two.json"), twoPages), path(QLatin1String(out))});
        EXPECT_EQ(r.exitCode, 1) << out;
        EXPECT_TRUE(r.err.contains("holds one page, not 2")) << r.err.constData();
    }
}

// Descriptions that cannot be made: one line on stderr naming the place, and OUT untouched.
TEST_F(MakeTest, FaultsNameTheirPlaceAndLeaveOutAlone) {
    struct Case {
        const char* name;
        QByteArray description;
        const char* message;
    };
    const Case cases[] = {
        {"syntax", "{\"Pages\": [\n  {\"PageName\": \"A\",}\n]}", "line 2, column 20: a member name in double quotes expected"},
        {"misspelt member", "{\"Pages\": [{\"Elements\": [\n  {\"kind\": 4, \"Points\": [[0, 0], [1, 1]], \"LineWdith\": 3}]}]}",
         "Pages[0].Elements[0]: unknown member \"LineWdith\""},
        {"wrong type", R"({"Pages": [{"PageWidth": "wide"}]})", "Pages[0].PageWidth: a whole number expected, not a string"},
        {"out of range", R"({"Pages": [{"Elements": [{"kind": 4, "LineStyle": 256, "Points": [[0, 0], [1, 1]]}]}]})",
         "Pages[0].Elements[0].LineStyle: 256 is outside 0 to 255"},
        {"unknown kind", R"({"Pages": [{"Elements": [{"kind": "spiral"}]}]})", "unknown kind \"spiral\""},
        {"kind 13", R"({"Pages": [{"Elements": [{"kind": 13}]}]})", "no element kind has the number 13"},
        {"no kind", R"({"Pages": [{"Elements": [{"Points": []}]}]})", "an element needs its \"kind\""},
        {"short polyline", R"({"Pages": [{"Elements": [{"kind": "polyline", "Points": [[0, 0]]}]}]})",
         "a polyline needs at least 2 \"Points\""},
        {"circle without outline", R"({"Pages": [{"Elements": [{"kind": "circle", "Centre": [1, 1]}]}]})",
         "a circle needs its \"FramePoints\""},
        {"frame points short of 32", R"({"Pages": [{"Elements": [{"kind": "circle", "FramePoints": [[0, 0], [1, 1]]}]}]})",
         "32 points expected"},
        {"colour above 32 bits", R"({"Pages": [{"Elements": [{"kind": "junction", "FillColor": 4294967296}]}]})",
         "4294967296 is outside -2147483648 to 4294967295"},
        {"empty picture", R"({"Pages": [{"Elements": [{"kind": "picture", "BitmapWidth": 0}]}]})",
         "a picture of 0 x 1 pixels cannot be made"},
        {"both forms", R"({"Pages": [{"Elements": [{"kind": "rectangle", "Rect": [0, 0, 1, 1], "Corners": [[0,0],[1,0],[1,1],[0,1]]}]}]})",
         "give either \"Corners\" or \"Rect\""},
        {"unknown template", R"({"Pages": [{"Elements": [{"Template": "coil"}]}]})", "no template is named \"coil\""},
        {"template circle", R"({"Templates": {"a": {"Template": "b"}, "b": {"Template": "a"}}, "Pages": [{"Elements": [{"Template": "a"}]}]})",
         "templates refer to each other in a circle"},
        {"bad guid", R"({"Pages": [{"Elements": [{"kind": "text", "LinkId": "{nonsense}"}]}]})", "a GUID in braces expected"},
        {"missing picture", R"({"Pages": [{"Elements": [{"kind": "picture", "PictureFile": "none.png"}]}]})",
         "cannot read the picture"},
        {"too deep", QByteArray(300, '['), "nested deeper than 256"},
    };
    const QString out = path(QStringLiteral("keep.spl8"));
    ASSERT_TRUE(writeAll(out, "old content"));
    for (const Case& c : cases) {
        const auto r = runCli({QStringLiteral("make"), write(QStringLiteral("bad.json"), c.description), out});
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_TRUE(r.err.contains(c.message)) << c.name << ": " << r.err.constData();
        EXPECT_EQ(r.err.count('\n'), 1) << c.name;
        EXPECT_EQ(readAll(out), "old content") << c.name;
    }
    // Arguments: the kind of OUT, and the description file.
    const QString description = write(QStringLiteral("ok.json"), "{}");
    for (const QStringList& args : {QStringList{QStringLiteral("make"), description},
                                    QStringList{QStringLiteral("make"), description, path(QStringLiteral("x.png"))},
                                    QStringList{QStringLiteral("make"), path(QStringLiteral("none.json")), out}}) {
        const auto r = runCli(args);
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1);
    }
}

// Numbers are taken as the type of their field: the shortest text of a float is that float,
// and the strings the dump writes for values that are no numbers read back as such.
TEST_F(MakeTest, NumbersReadBackExactly) {
    const auto doc = make(R"({"Pages": [{"Zoom": 0.1, "ScaleFactor": 0.1, "Origin": [16777217, 1e-45],
        "MagnetLinesH": ["NaN", "Infinity", "-Infinity", -0]}]})");
    const TPage& page = doc->Page(0);
    EXPECT_EQ(page.Zoom, 0.1f);
    EXPECT_EQ(page.ScaleFactor, 0.1);
    EXPECT_EQ(page.Origin.X, 16777216.0f);
    EXPECT_EQ(page.Origin.Y, 1e-45f);
    ASSERT_EQ(page.MagnetLinesH.size(), 4u);
    EXPECT_TRUE(std::isnan(page.MagnetLinesH[0]));
    EXPECT_EQ(page.MagnetLinesH[1], std::numeric_limits<float>::infinity());
    EXPECT_EQ(page.MagnetLinesH[2], -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::signbit(page.MagnetLinesH[3]));
}

// The pixels of a picture come from a file named relative to the description; a colour takes
// all 32 bits, and the file keeps what reading it makes of them.
TEST_F(MakeTest, PictureFilesAndFullColours) {
    QImage pixels(3, 2, QImage::Format_RGB888);
    pixels.fill(QColor(10, 200, 30));
    pixels.setPixelColor(2, 1, QColor(255, 0, 0));
    QDir(dir_.path()).mkpath(QStringLiteral("pictures"));
    ASSERT_TRUE(pixels.save(path(QStringLiteral("pictures/p.png"))));
    const auto doc = make(R"({"Pages": [{"Elements": [
        {"kind": "picture", "PictureFile": "pictures/p.png", "PictureCorners": [[0, 0], [30, 0], [30, 20], [0, 20]]},
        {"kind": "polyline", "Points": [[0, 0], [5, 5]], "Color2": 4294967295, "FillColor": 4294967295}]}]})");
    const auto& picture = dynamic_cast<const TPixelBitmap&>(*doc->Page(0).ElementAt(0));
    EXPECT_EQ(picture.Bitmap.size(), QSize(3, 2));
    EXPECT_EQ(picture.Bitmap.pixelColor(0, 0), QColor(10, 200, 30));
    EXPECT_EQ(picture.Bitmap.pixelColor(2, 1), QColor(255, 0, 0));
    EXPECT_EQ(picture.PictureCorners[2], (TRPoint{30, 20}));
    EXPECT_EQ(doc->Page(0).ElementAt(1)->Color2, -1);
    // What opening the file shows: the reader turns a negative fill colour into black.
    EXPECT_EQ(doc->Page(0).ElementAt(1)->FillColor, 0);
}

TEST(JsonReaderTest, StringsKeepWhatTheDumpWrites) {
    const cli::TJsonParseResult r = cli::ParseJson("\xEF\xBB\xBF{\"a\": \"Relais\\rRelay \\u00e4\\ud800 \xC3\xB6\", \"b\": [true, null]}");
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    EXPECT_EQ(r.Value.Find(QStringLiteral("a"))->Text, QStringLiteral(u"Relais\rRelay \u00e4") + QChar(0xD800) + QStringLiteral(u" \u00f6"));
    EXPECT_EQ(r.Value.Find(QStringLiteral("b"))->Items.size(), 2u);
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"{\"a\": 1, \"a\": 2}", "line 1, column 10: member \"a\" given twice"},
                          Case{"[01]", "',' or ']' expected"}, Case{"\"a\nb\"", "control character in a string"},
                          Case{"{} x", "text after the end of the JSON value"}, Case{"[1.]", "digits expected after '.'"},
                          Case{"", "unexpected end of the text"}}) {
        const cli::TJsonParseResult bad = cli::ParseJson(c.text);
        EXPECT_TRUE(bad.Error.contains(QLatin1String(c.error))) << c.text << ": " << bad.Error.toStdString();
    }
    // Nesting: as deep as the limit reads, one level more is refused.
    const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    EXPECT_TRUE(cli::ParseJson(nested(cli::kMaxJsonDepth)).Ok());
    EXPECT_TRUE(cli::ParseJson(nested(cli::kMaxJsonDepth + 1)).Error.contains("nested deeper than"));
}

} // namespace
} // namespace velto
