// velto-cli dump: the JSON of documents built here, its fixed formatting, and the verb run on
// files as a user would.
#include "cli/json_dump.h"
#include "cli/json_writer.h"
#include "document/drawing_file.h"
#include "document/library_file.h"
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text_rect.h"
#include "model/bauteil.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace velto {
namespace {

using cli::DumpDocumentJson;
using cli::TJsonWriter;
using test::runCli;

QJsonObject parse(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json.object();
}

// A point as a JSON reader sees it: the double that the shortest text of each float reads as.
double asRead(float v) {
    return std::stod(TJsonWriter::FormatFloat(v));
}
QJsonArray point(float x, float y) {
    return QJsonArray{asRead(x), asRead(y)};
}

// ---- A document with one element of each kind ----

std::unique_ptr<TPolyLine> makePolyLine() {
    auto line = std::make_unique<TPolyLine>();
    line->Points = {{10, 20}, {30.5f, 40.25f}};
    line->LineColor = 0x123456;
    line->EndStyle = 2;
    line->ArrowSize = 3;
    return line;
}

std::unique_ptr<TBauteil> makeComponent() {
    auto component = std::make_unique<TBauteil>();
    auto inner = std::make_unique<TGruppe>();
    inner->Add(std::make_unique<TLoetpunkt>(TRPoint{1, 2}));
    auto outer = std::make_unique<TGruppe>();
    outer->Add(makePolyLine());
    outer->Add(std::move(inner));
    component->Symbol.Add(std::move(outer));
    component->Symbol.Add(std::make_unique<TKontakt>());
    component->Identifier = QStringLiteral("K");
    component->AutoNumber = true;
    component->Number = 7;
    component->LibraryName = QStringLiteral("Relay");
    component->PartsListTexts = {QStringLiteral("a"), QStringLiteral("b"), QString(),
                                 QStringLiteral("d")};
    component->ComponentId = 4242;
    component->ParentId = 17;
    component->IsParent = true;
    component->AnchorOffset = {2.5f, -1};
    return component;
}

// Page 0 holds one element of every kind, in kind order; page 1 is empty.
TDocument makeDocument() {
    TDocument doc;
    doc.UserVariables = {{QStringLiteral("Project"), QStringLiteral("Pump \"A\"")}};
    doc.ComponentPageNumbers = true;
    doc.ComponentPageNumberPrefix = QStringLiteral("/");
    doc.PrintSelection = QStringLiteral("1-2");
    TPage& page = doc.Page(0);
    page.PageName = QStringLiteral("Main");
    page.Zoom = 0.3f;
    page.Origin = {100, 50};
    page.ScaleFactor = 2.5;
    page.MagnetLinesH = {12.5f};

    page.Append(TKreis::FromCentre({500, 400}, 50, 30));
    page.Append(std::make_unique<TRechteck>(TRRect{0, 0, 100, 50}, 10));
    auto text = std::make_unique<TText>();
    text->SetText(QStringLiteral("Hello"));
    text->Alignment = alignRight;
    page.Append(std::move(text));
    page.Append(makePolyLine());
    auto polygon = std::make_unique<TPolygon>();
    polygon->Points = {{0, 0}, {10, 0}, {5, 8}};
    polygon->HatchDistance = 33;
    page.Append(std::move(polygon));
    auto group = std::make_unique<TGruppe>();
    group->Add(makePolyLine());
    page.Append(std::move(group));
    page.Append(makeComponent());
    auto junction = std::make_unique<TLoetpunkt>(TRPoint{7, 8});
    junction->DotSize = 16;
    junction->LineStyle = 16; // a junction's record keeps its dot size in the line style byte
    page.Append(std::move(junction));
    auto picture = std::make_unique<TPixelBitmap>();
    picture->SetPicture(QImage(4, 3, QImage::Format_RGB888));
    picture->PictureCorners = {TRPoint{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    page.Append(std::move(picture));
    auto frame = std::make_unique<TTextRect>();
    frame->SetLines({QStringLiteral("one"), QStringLiteral("two")});
    page.Append(std::move(frame));
    auto contact = std::make_unique<TKontakt>();
    contact->ContactName = QStringLiteral("13-14");
    page.Append(std::move(contact));
    auto bezier = std::make_unique<TBezier>();
    bezier->Points = {{0, 0}, {10, 10}, {20, 10}, {30, 0}};
    page.Append(std::move(bezier));
    auto dimension = std::make_unique<TBemassung>();
    dimension->DimPoint2 = {100, 0};
    dimension->DimOffset = 0.1;
    dimension->Suffix = QStringLiteral(" mm");
    page.Append(std::move(dimension));
    doc.AddPage();
    return doc;
}

const QStringList kCommonKeys = {"NoLine",    "NoFill",    "LineWidth", "LineColor",
                                 "LineStyle", "FillColor", "FillStyle", "FormSheet"};
const QStringList kTextKeys =
    kCommonKeys + QStringList{"TextCorners",   "SourceText",         "FontName",
                              "FontStyle",     "FontColor",          "TextHeight",
                              "Alignment",     "LinkTargetReleased", "ExternalLink",
                              "LinkId",        "LinkTargetId",       "TextFill",
                              "TextFillColor", "ReverseDirection",   "DisplayText"};

// The keys of each kind, in the order they are written.
QStringList keysOfKind(int kind) {
    const QStringList open = {"Points",         "Color2",          "TwoColor",  "StartStyle",
                              "EndStyle",       "ArrowSize",       "InnerLine", "CrossStrokes",
                              "InnerLineColor", "CrossStrokeColor"};
    const QStringList closedTail = {"InnerLine",        "CrossStrokes", "InnerLineColor",
                                    "CrossStrokeColor", "HatchWidth",   "HatchDistance"};
    const QStringList closedHead = {"TwoColor", "Color2", "ClosedLineStyle"};
    QStringList keys{"kind"};
    switch (kind) {
    case kindKreis:
        return keys + kCommonKeys + QStringList{"FramePoints", "Centre", "StartAngle", "EndAngle"} +
               closedHead + QStringList{"ArcMode"} + closedTail;
    case kindRechteck:
        return keys + kCommonKeys + QStringList{"Corners", "RadiusHandle", "CornerRadius"} +
               closedHead + QStringList{"CornerStyle"} + closedTail;
    case kindText:
        return keys + kTextKeys;
    case kindKontakt:
        return keys + kTextKeys + QStringList{"ContactName"};
    case kindPolyLine:
    case kindBezier:
        return keys + kCommonKeys + open;
    case kindPolygon:
        return keys + kCommonKeys + QStringList{"Points"} + closedHead + closedTail;
    case kindGruppe:
        return keys + QStringList{"Members"};
    case kindBauteil:
        return keys +
               QStringList{"Symbol",      "IdentifierText", "ValueText",         "AutoNumber",
                           "AskOnInsert", "ValueVisible",   "IdentifierVisible", "LibraryName",
                           "Identifier",  "Number",         "AnchorOffset",      "EditorGrid",
                           "InPartsList", "PartsListTexts", "IsParent",          "ComponentId",
                           "ParentId",    "FreeSnap"};
    case kindLoetpunkt:
        return keys + kCommonKeys + QStringList{"Position", "DotSize"};
    case kindPixelBitmap:
        return keys + kCommonKeys +
               QStringList{"PictureCorners", "BitmapWidth", "BitmapHeight", "PictureId"};
    case kindTextRect:
        return keys + kCommonKeys + QStringList{"TextCorners", "Alignment", "FontName",
                                                "FontStyle",   "FontColor", "TextHeight",
                                                "Lines",       "TextFill",  "TextFillColor",
                                                "WordWrap",    "VCentre"};
    case kindBemassung:
        return keys + kCommonKeys +
               QStringList{"MeasureText",  "UpperTolText",     "LowerTolText", "DimKind",
                           "DimPoint1",    "DimPoint2",        "DimPoint3",    "DimLinePoint",
                           "DimOffset",    "ShowDiameterSign", "AutoMeasure",  "Prefix",
                           "FixedText",    "Suffix",           "ArrowAngle",   "ArrowLength",
                           "ExtLineColor", "DimLineColor",     "DecimalPoint", "DecimalFactor"};
    }
    return keys;
}

// The member names of a JSON object in the order the text holds them (QJsonObject sorts them).
QStringList keysInTextOrder(const QByteArray& objectText) {
    QStringList keys;
    int depth = 0;
    bool inString = false;
    QString current;
    for (qsizetype i = 0; i < objectText.size(); ++i) {
        const char c = objectText[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            else
                current += QLatin1Char(c);
            continue;
        }
        if (c == '"') {
            inString = true;
            current.clear();
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ':' && depth == 1) {
            keys << current;
        }
    }
    return keys;
}

TEST(DumpTest, EveryKindHasItsStoredFieldsInRecordOrder) {
    const TDocument doc = makeDocument();
    for (const TElementPtr& element : doc.Page(0).Elements()) {
        TJsonWriter json;
        cli::WriteElementJson(json, *element);
        const QByteArray text = json.TakeText();
        EXPECT_EQ(keysInTextOrder(text), keysOfKind(element->Kind))
            << "kind " << int(element->Kind);
        EXPECT_EQ(parse(text).value("kind").toInt(), element->Kind);
    }
}

TEST(DumpTest, DocumentSettingsPagesAndValues) {
    const TDocument doc = makeDocument();
    const QJsonObject root = parse(DumpDocumentJson(doc, {QStringLiteral("drawing"), 70}));
    EXPECT_EQ(root.value("FileKind").toString(), "drawing");
    EXPECT_EQ(root.value("Version").toInt(), 70);
    EXPECT_EQ(root.value("UserVariables").toArray().at(0).toObject(),
              (QJsonObject{{"Name", "Project"}, {"Value", "Pump \"A\""}}));
    EXPECT_TRUE(root.value("ComponentPageNumbers").toBool());
    EXPECT_TRUE(root.value("PageNumbersOnTabs").toBool());
    EXPECT_EQ(root.value("ComponentPageNumberPrefix").toString(), "/");
    EXPECT_EQ(root.value("PrintSelection").toString(), "1-2");
    EXPECT_EQ(root.value("CurrentPage").toInt(), 0);

    const QJsonArray pages = root.value("Pages").toArray();
    ASSERT_EQ(pages.size(), 2);
    const QJsonObject page = pages.at(0).toObject();
    EXPECT_EQ(page.value("PageName").toString(), "Main");
    EXPECT_EQ(page.value("PageWidth").toInt(), 297);
    EXPECT_EQ(page.value("PageHeight").toInt(), 210);
    EXPECT_EQ(page.value("GridStep").toInt(), 10);
    // The shortest text of the float 0.3f is "0.3", which a JSON reader takes to the same float.
    EXPECT_EQ(float(page.value("Zoom").toDouble()), 0.3f);
    EXPECT_EQ(page.value("Origin").toArray(), point(100, 50));
    EXPECT_EQ(page.value("ScaleFactor").toDouble(), 2.5);
    EXPECT_EQ(page.value("MagnetLinesH").toArray(), QJsonArray{12.5});
    EXPECT_EQ(page.value("MagnetLinesV").toArray(), QJsonArray{});
    EXPECT_EQ(page.value("LengthUnit").toInt(), 1);
    EXPECT_EQ(page.value("PrintSettings").toString(),
              "0000000000000000000000006400000000000000010000000100000000000000"
              "00000000");
    EXPECT_EQ(page.value("ZoneGrid").toObject().value("ColumnCount").toInt(), 10);
    EXPECT_EQ(page.value("ZoneGrid").toObject().value("ZoneWidth").toDouble(), 2800);
    EXPECT_FALSE(page.value("ZoneGridShown").toBool());

    const QJsonArray elements = page.value("Elements").toArray();
    ASSERT_EQ(elements.size(), doc.Page(0).ElementCount());
    QList<int> kinds;
    for (const auto& e : elements)
        kinds << e.toObject().value("kind").toInt();
    EXPECT_EQ(kinds, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));

    const QJsonObject line = elements.at(3).toObject();
    EXPECT_EQ(line.value("Points").toArray(), (QJsonArray{point(10, 20), point(30.5f, 40.25f)}));
    EXPECT_EQ(line.value("LineColor").toInt(), 0x123456);
    EXPECT_EQ(line.value("ArrowSize").toInt(), 3);
    EXPECT_EQ(line.value("EndStyle").toInt(), 2);
    EXPECT_EQ(elements.at(4).toObject().value("HatchDistance").toInt(), 33);
    EXPECT_EQ(elements.at(2).toObject().value("SourceText").toString(), "Hello");
    EXPECT_EQ(elements.at(2).toObject().value("Alignment").toInt(), 2);

    const QJsonObject junction = elements.at(7).toObject();
    EXPECT_EQ(junction.value("Position").toArray(), point(7, 8));
    EXPECT_EQ(junction.value("DotSize").toInt(), 16);
    const QJsonObject picture = elements.at(8).toObject();
    EXPECT_EQ(picture.value("BitmapWidth").toInt(), 4);
    EXPECT_EQ(picture.value("BitmapHeight").toInt(), 3);
    EXPECT_EQ(picture.value("PictureId").toInt(),
              static_cast<const TPixelBitmap&>(*doc.Page(0).ElementAt(8)).PictureId);
    EXPECT_EQ(elements.at(9).toObject().value("Lines").toArray(), (QJsonArray{"one", "two"}));
    EXPECT_EQ(elements.at(10).toObject().value("ContactName").toString(), "13-14");
    const QJsonObject dimension = elements.at(12).toObject();
    EXPECT_EQ(dimension.value("DimPoint2").toArray(), point(100, 0));
    EXPECT_EQ(dimension.value("DimOffset").toDouble(), 0.1);
    EXPECT_EQ(dimension.value("Suffix").toString(), " mm");
    EXPECT_TRUE(dimension.value("MeasureText").toObject().contains("SourceText"));

    EXPECT_EQ(pages.at(1).toObject().value("Elements").toArray(), QJsonArray{});
}

TEST(DumpTest, GroupAndComponentMembersAreNested) {
    const TDocument doc = makeDocument();
    const QJsonObject root = parse(DumpDocumentJson(doc, {}));
    const QJsonArray elements =
        root.value("Pages").toArray().at(0).toObject().value("Elements").toArray();

    const QJsonArray groupMembers = elements.at(5).toObject().value("Members").toArray();
    ASSERT_EQ(groupMembers.size(), 1);
    EXPECT_EQ(groupMembers.at(0).toObject().value("kind").toInt(), kindPolyLine);

    const QJsonObject component = elements.at(6).toObject();
    const QJsonArray symbol = component.value("Symbol").toObject().value("Members").toArray();
    ASSERT_EQ(symbol.size(), 2);
    EXPECT_EQ(symbol.at(1).toObject().value("kind").toInt(), kindKontakt);
    const QJsonObject outer = symbol.at(0).toObject();
    EXPECT_EQ(outer.value("kind").toInt(), kindGruppe);
    const QJsonArray outerMembers = outer.value("Members").toArray();
    ASSERT_EQ(outerMembers.size(), 2);
    const QJsonArray innerMembers = outerMembers.at(1).toObject().value("Members").toArray();
    ASSERT_EQ(innerMembers.size(), 1);
    EXPECT_EQ(innerMembers.at(0).toObject().value("Position").toArray(), point(1, 2));

    EXPECT_EQ(component.value("Identifier").toString(), "K");
    EXPECT_EQ(component.value("Number").toInt(), 7);
    EXPECT_EQ(component.value("ComponentId").toInt(), 4242);
    EXPECT_EQ(component.value("ParentId").toInt(), 17);
    EXPECT_TRUE(component.value("IsParent").toBool());
    EXPECT_EQ(component.value("AnchorOffset").toArray(), point(2.5f, -1));
    EXPECT_EQ(component.value("PartsListTexts").toArray(), (QJsonArray{"a", "b", "", "d"}));
    EXPECT_EQ(component.value("IdentifierText").toObject().value("kind"),
              QJsonValue(QJsonValue::Undefined));
    EXPECT_TRUE(component.value("IdentifierText").toObject().contains("DisplayText"));
}

// What is written and read again dumps the same, for the kinds whose records the readers have.
TEST(DumpTest, WrittenAndReadAgainDumpsTheSame) {
    const TKindSet withRecords =
        KindSet({kindKreis, kindRechteck, kindText, kindPolyLine, kindPolygon, kindLoetpunkt,
                 kindPixelBitmap, kindTextRect, kindKontakt, kindBezier});
    TDocument doc = makeDocument();
    TPage& page = doc.Page(0);
    for (int i = page.ElementCount() - 1; i >= 0; --i)
        if (!withRecords.test(page.ElementAt(i)->Kind)) page.Remove(page.ElementAt(i));
    ASSERT_EQ(page.ElementCount(), 10);
    TDocument read;
    ASSERT_TRUE(ReadDrawing(WriteDrawing(doc), read).Succeeded());
    EXPECT_EQ(DumpDocumentJson(read, {}).toStdString(), DumpDocumentJson(doc, {}).toStdString());
}

TEST(DumpTest, ElementLayoutIsFixed) {
    TLoetpunkt junction(TRPoint{0.1f, -2});
    junction.FillColor = 255;
    junction.LineColor = 3;
    junction.LineStyle = 0;
    junction.DotSize = 12;
    TJsonWriter json;
    json.BeginArray();
    cli::WriteElementJson(json, junction);
    json.EndArray();
    EXPECT_EQ(json.TakeText().toStdString(), "[\n"
                                             "  {\n"
                                             "    \"kind\": 8,\n"
                                             "    \"NoLine\": true,\n"
                                             "    \"NoFill\": false,\n"
                                             "    \"LineWidth\": " +
                                                 std::to_string(junction.LineWidth) +
                                                 ",\n"
                                                 "    \"LineColor\": 3,\n"
                                                 "    \"LineStyle\": 0,\n"
                                                 "    \"FillColor\": 255,\n"
                                                 "    \"FillStyle\": " +
                                                 std::to_string(junction.FillStyle) +
                                                 ",\n"
                                                 "    \"FormSheet\": false,\n"
                                                 "    \"Position\": [0.1, -2],\n"
                                                 "    \"DotSize\": 12\n"
                                                 "  }\n"
                                                 "]\n");
}

TEST(DumpTest, FloatsAreShortestAndReadBackExactly) {
    const std::pair<float, const char*> cases[] = {
        {0.2f, "0.2"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {-0.0f, "-0"},
        {2970.5f, "2970.5"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {16777217.0f, "16777216"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(TJsonWriter::FormatFloat(value), text);
    EXPECT_EQ(TJsonWriter::FormatDouble(0.1), "0.1");
    EXPECT_EQ(TJsonWriter::FormatDouble(double(0.1f)), "0.10000000149011612");

    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 2000; ++i) {
        const float value = std::bit_cast<float>(bits(random));
        if (!std::isfinite(value)) continue;
        const std::string text = TJsonWriter::FormatFloat(value);
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
        // And the JSON reader (which reads doubles) takes it to the same float.
        EXPECT_EQ(float(parse(QByteArray("{\"v\": ") + text.c_str() + "}").value("v").toDouble()),
                  value);
    }
}

TEST(DumpTest, SpecialValuesStayValidJson) {
    TJsonWriter json;
    json.BeginObject();
    json.Key("nan");
    json.Float(std::numeric_limits<float>::quiet_NaN());
    json.Key("inf");
    json.Double(-std::numeric_limits<double>::infinity());
    json.Key("text");
    json.String(QStringLiteral("a\"b\\c\n\x01\u00e9") + QChar(0xD83D) + QChar(0xDE00) +
                QChar(0xDC00));
    json.Key("empty");
    json.BeginArray();
    json.EndArray();
    json.EndObject();
    const QByteArray text = json.TakeText();
    EXPECT_TRUE(text.contains(R"("text": "a\"b\\c\n\u0001é😀\udc00")")) << text.constData();
    const QJsonObject object = parse(text);
    EXPECT_EQ(object.value("nan").toString(), "NaN");
    EXPECT_EQ(object.value("inf").toString(), "-Infinity");
    EXPECT_TRUE(text.contains("\"empty\": []"));
}

TEST(DumpTest, GuidsInBraces) {
    TText text;
    text.LinkId = QUuid(QStringLiteral("{12345678-9abc-def0-1234-56789abcdef0}"));
    TJsonWriter json;
    cli::WriteElementJson(json, text);
    const QJsonObject object = parse(json.TakeText());
    EXPECT_EQ(object.value("LinkId").toString(), "{12345678-9abc-def0-1234-56789abcdef0}");
    EXPECT_EQ(object.value("LinkTargetId").toString(), "{00000000-0000-0000-0000-000000000000}");
}

// ---- The verb ----

class DumpCommandTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& data) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(test::writeAll(path, data));
        return path;
    }
    QTemporaryDir dir_;
};

// Three pages with a junction each (whose record is the same in every state of the readers).
TDocument threePages() {
    TDocument doc;
    for (int i = 0; i < 3; ++i) {
        TPage& page = i == 0 ? doc.Page(0) : doc.AddPage();
        page.PageName = QStringLiteral("P%1").arg(i + 1);
        page.Append(std::make_unique<TLoetpunkt>(TRPoint{float(i), 1}));
    }
    return doc;
}

// A drawing with empty variables, prefix and print selection keeps its current page index at
// byte 25.
QByteArray withCurrentPage(QByteArray drawing, int32_t index) {
    for (int i = 0; i < 4; ++i)
        drawing[25 + i] = char((uint32_t(index) >> (8 * i)) & 0xFF);
    return drawing;
}

TEST_F(DumpCommandTest, DumpsWhatTheReaderReads) {
    const QByteArray file = WriteDrawing(threePages());
    const auto r = runCli({QStringLiteral("dump"), write(QStringLiteral("a.spl8"), file)});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.err.isEmpty());
    TDocument read;
    ASSERT_TRUE(ReadDrawing(file, read).Succeeded());
    EXPECT_EQ(r.out, DumpDocumentJson(read, {QStringLiteral("drawing"), 80}));
    const QJsonArray pages = parse(r.out).value("Pages").toArray();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages.at(2).toObject().value("PageName").toString(), "P3");
}

TEST_F(DumpCommandTest, CurrentPageIsClamped) {
    const QByteArray file = WriteDrawing(threePages());
    const std::pair<int32_t, int> cases[] = {{1, 1}, {99, 2}, {-3, 0}};
    for (const auto& [stored, shown] : cases) {
        const auto r = runCli({QStringLiteral("dump"),
                               write(QStringLiteral("c.spl8"), withCurrentPage(file, stored))});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(parse(r.out).value("CurrentPage").toInt(), shown) << stored;
    }
}

TEST_F(DumpCommandTest, FileKindFollowsTheExtension) {
    TPage page(QStringLiteral("Lib"));
    page.Append(std::make_unique<TLoetpunkt>(TRPoint{3, 4}));
    const auto r =
        runCli({QStringLiteral("dump"), write(QStringLiteral("x.lib"), WriteLibraryFile(page))});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject root = parse(r.out);
    EXPECT_EQ(root.value("FileKind").toString(), "library");
    const QJsonArray pages = root.value("Pages").toArray();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.at(0).toObject().value("PageName").toString(), "Lib");
    EXPECT_EQ(pages.at(0).toObject().value("Elements").toArray().size(), 1);
}

// A hand-made version-60 drawing of the seed corpus: the dump shows the values after the
// reader's upgrades.
TEST_F(DumpCommandTest, OlderVersionsShowUpgradedValues) {
    const auto r =
        runCli({QStringLiteral("dump"), test::dataPath(QStringLiteral("fuzz-corpus/old-60.spl"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject root = parse(r.out);
    EXPECT_EQ(root.value("Version").toInt(), 60);
    EXPECT_EQ(root.value("CurrentPage").toInt(), 1);
    EXPECT_TRUE(root.value("ComponentPageNumbers").toBool()); // read behind the pages
    EXPECT_EQ(root.value("UserVariables").toArray(),
              (QJsonArray{QJsonObject{{"Name", "Project"}, {"Value", "Pump"}}}));
    const QJsonArray elements =
        root.value("Pages").toArray().at(0).toObject().value("Elements").toArray();
    const QJsonObject legacyLine = elements.at(0).toObject(); // replaced by a polyline
    EXPECT_EQ(legacyLine.value("kind").toInt(), kindPolyLine);
    EXPECT_EQ(legacyLine.value("Points").toArray(), (QJsonArray{point(6, 6), point(55, 6)}));
    const QJsonObject line = elements.at(1).toObject();
    EXPECT_EQ(line.value("ArrowSize").toInt(), 2); // stored 1
    EXPECT_EQ(line.value("Points").toArray().at(0).toArray(),
              point(10.4f, 20.6f)); // rounded only below 60
    const QJsonObject junction = elements.at(5).toObject();
    EXPECT_EQ(junction.value("DotSize").toInt(), 12);
    EXPECT_EQ(junction.value("LineColor").toInt(), 3);
}

TEST_F(DumpCommandTest, HelpAndFailures) {
    const auto help = runCli({QStringLiteral("dump"), QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: velto-cli dump FILE"));

    const QByteArray file = WriteDrawing(threePages());
    struct Case {
        const char* name;
        QByteArray data;
        int exitCode;
    };
    const Case cases[] = {
        {"damaged.spl8", file.left(file.size() - 9), 4},
        {"foreign.spl8", QByteArray("hello, this is no drawing"), 2},
        {"newer.spl8", QByteArray(file).replace(6, 2, "81"), 3},
    };
    for (const Case& c : cases) {
        const auto r = runCli({QStringLiteral("dump"), write(QString::fromLatin1(c.name), c.data)});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        EXPECT_EQ(r.err.count('\n'), 1) << c.name;
    }
    for (const QStringList& args :
         {QStringList{QStringLiteral("dump")},
          QStringList{QStringLiteral("dump"), dir_.filePath(QStringLiteral("none.spl8"))}}) {
        const auto r = runCli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.count('\n'), 1);
    }
}

} // namespace
} // namespace velto
