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
#include "model/linie.h"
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

// Parses the text as JSON and returns its top-level object. A parse error is recorded as a test
// failure, with Qt's message, and the empty object that QJsonDocument gives is returned, so the
// caller's lookups fail in turn instead of crashing.
QJsonObject parse(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json.object();
}

// A point as a JSON reader sees it: the double that the shortest text of each float reads as.
double asRead(float v) {
    // Goes through the writer's own shortest text. For example, 0.1f is written as "0.1", and stod
    // reads that as the double 0.1, not as double(0.1f), which is 0.10000000149011612. Expected
    // values built this way match what QJsonDocument parses out of the dump.
    return std::stod(TJsonWriter::FormatFloat(v));
}
// A point is written as a two-number array [x, y], each number as asRead gives it.
QJsonArray point(float x, float y) {
    return QJsonArray{asRead(x), asRead(y)};
}

// ---- A document with one element of each kind ----

std::unique_ptr<TPolyLine> makePolyLine() {
    // The points, colour, end style and arrow size are set so that later tests can find this
    // polyline again by these values, both on the page and inside groups.
    auto line = std::make_unique<TPolyLine>();
    line->Points = {{10, 20}, {30.5f, 40.25f}};
    line->LineColor = 0x123456;
    line->EndStyle = 2;
    line->ArrowSize = 3;
    return line;
}

// The symbol is nested two deep: an outer group holds a polyline and an inner group with a
// junction at (1, 2), followed by a bare contact. PartsListTexts holds an empty third entry, to
// show that empty strings survive as "".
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
    // The variable's value holds quotes, so the dump has to escape them inside a JSON string.
    TDocument doc;
    doc.UserVariables = {{QStringLiteral("Project"), QStringLiteral("Pump \"A\"")}};
    doc.ComponentPageNumbers = true;
    doc.ComponentPageNumberPrefix = QStringLiteral("/");
    doc.PrintSelection = QStringLiteral("1-2");
    // A new document already has page 0, so Page(0) is taken rather than added.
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
    // The four corners span 40 by 30, while the bitmap itself stays 4 by 3 pixels. BitmapWidth and
    // BitmapHeight therefore show the image size, not the corner span.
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
    // The second page stays empty, so the dump must still write it with an empty Elements array.
    doc.AddPage();
    return doc;
}

// These are the fields every element but groups and components writes first, in this order, right
// after "kind".
const QStringList kCommonKeys = {"NoLine",    "NoFill",    "LineWidth", "LineColor",
                                 "LineStyle", "FillColor", "FillStyle", "FormSheet"};
// Text-like kinds write the common keys followed by their text fields. A contact adds ContactName
// after them.
const QStringList kTextKeys =
    kCommonKeys + QStringList{"TextCorners",   "SourceText",         "FontName",
                              "FontStyle",     "FontColor",          "TextHeight",
                              "Alignment",     "LinkTargetReleased", "ExternalLink",
                              "LinkId",        "LinkTargetId",       "TextFill",
                              "TextFillColor", "ReverseDirection",   "DisplayText"};

// The keys of each kind, in the order they are written.
QStringList keysOfKind(int kind) {
    // These are the keys that open figures (polylines and béziers) write after the common ones.
    const QStringList open = {"Points",         "Color2",          "TwoColor",  "StartStyle",
                              "EndStyle",       "ArrowSize",       "InnerLine", "CrossStrokes",
                              "InnerLineColor", "CrossStrokeColor"};
    // This tail ends every closed figure: circles, rectangles and polygons.
    const QStringList closedTail = {"InnerLine",        "CrossStrokes", "InnerLineColor",
                                    "CrossStrokeColor", "HatchWidth",   "HatchDistance"};
    // This head goes between a closed figure's own geometry and its kind-specific style key
    // (ArcMode or CornerStyle). A polygon has no such key, so the head is followed directly by the
    // tail.
    const QStringList closedHead = {"TwoColor", "Color2", "ClosedLineStyle"};
    // Every list starts with "kind", which the dump writes first in every element object.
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
    // A kind without a case here, such as the line kind, yields just {"kind"}. Only kinds that
    // makeDocument puts on the page are checked against this list.
    return keys;
}

// The member names of a JSON object in the order the text holds them (QJsonObject sorts them).
QStringList keysInTextOrder(const QByteArray& objectText) {
    // The scan is a hand-made one because QJsonObject keeps its members sorted, which would hide
    // the order of the text.
    QStringList keys;
    // Depth 1 is inside the outermost object. Keys of nested objects and arrays lie deeper and are
    // not collected. For example, {"a": [1, {"b": 2}], "c": 3} yields ["a", "c"].
    int depth = 0;
    bool inString = false;
    QString current;
    for (qsizetype i = 0; i < objectText.size(); ++i) {
        const char c = objectText[i];
        if (inString) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string. The escaped character is not added to current.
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

// Each element of page 0 is written on its own and its keys are compared, in text order, with
// keysOfKind. This pins both which fields each kind writes and their order.
TEST(DumpTest, EveryKindHasItsStoredFieldsInRecordOrder) {
    const TDocument doc = makeDocument();
    // Page 0 holds one element of each kind, so each case of keysOfKind that makeDocument covers
    // is checked once.
    for (const TElementPtr& element : doc.Page(0).Elements()) {
        TJsonWriter json;
        cli::WriteElementJson(json, *element);
        const QByteArray text = json.TakeText();
        EXPECT_EQ(keysInTextOrder(text), keysOfKind(element->Kind))
            << "kind " << int(element->Kind);
        // The "kind" value must be the element's Kind number.
        EXPECT_EQ(parse(text).value("kind").toInt(), element->Kind);
    }
}

// ---- Every field under its own name ----
// Each field gets a value of its own, unlike its neighbours of the same type, so that a value
// written under a neighbour's name shows.

void setDistinctBase(TElement& e) {
    // Each numeric field gets its own number from 11 to 21, and the booleans are spread over true
    // and false. A value written under a neighbour's name then shows as a mismatch.
    e.NoLine = true;
    e.NoFill = false;
    e.LineWidth = 11;
    e.LineColor = 12;
    e.LineStyle = 13;
    e.FillColor = 14;
    e.FillStyle = 15;
    e.FormSheet = true;
    e.TwoColor = true;
    e.Color2 = 16;
    e.ClosedLineStyle = 17;
    e.InnerLine = false;
    e.CrossStrokes = true;
    e.InnerLineColor = 18;
    e.CrossStrokeColor = 19;
    e.HatchWidth = 20;
    e.HatchDistance = 21;
}

// These are the JSON values setDistinctBase leads to. It holds the union of common, open and
// closed keys, and entries a kind does not write are never looked up, because the test walks only
// the keys that were written.
const QJsonObject kDistinctBase{
    {"NoLine", true},         {"NoFill", false},         {"LineWidth", 11},
    {"LineColor", 12},        {"LineStyle", 13},         {"FillColor", 14},
    {"FillStyle", 15},        {"FormSheet", true},       {"TwoColor", true},
    {"Color2", 16},           {"ClosedLineStyle", 17},   {"InnerLine", false},
    {"CrossStrokes", true},   {"InnerLineColor", 18},    {"CrossStrokeColor", 19},
    {"HatchWidth", 20},       {"HatchDistance", 21},
};

// Turns a list of points into a JSON array of [x, y] arrays, each number as asRead gives it.
QJsonArray points(std::initializer_list<TRPoint> list) {
    QJsonArray out;
    for (TRPoint p : list)
        out.append(point(p.X, p.Y));
    return out;
}

// The text fields; marker tells texts apart where several sit side by side.
void setDistinctText(TText& t, const QString& marker) {
    // The base fields are set first and the text fields on top. TText's own fields then hold
    // values from 31 up, apart from the base range.
    setDistinctBase(t);
    t.TextCorners = {TRPoint{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    t.SourceText = marker + "-source";
    t.Font.Name = marker + "-font";
    t.Font.Bold = true;
    t.Font.Color = 31;
    t.TextHeight = 32;
    t.Alignment = 2;
    t.LinkTargetReleased = true;
    t.ExternalLink = marker + "-link";
    // Two different GUIDs, so that LinkId and LinkTargetId cannot be swapped unnoticed.
    t.LinkId = QUuid(QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    t.LinkTargetId = QUuid(QStringLiteral("{22222222-2222-2222-2222-222222222222}"));
    t.TextFill = true;
    t.TextFillColor = 33;
    t.ReverseDirection = false;
    t.DisplayText = marker + "-display";
}

// Builds the JSON that setDistinctText with the same marker leads to. FontStyle is taken from a
// font with only Bold set, through StyleBits, rather than from a number written here.
QJsonObject distinctText(const QString& marker) {
    QJsonObject o = kDistinctBase;
    TTextFont bold;
    bold.Bold = true;
    o.insert("TextCorners", points({{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
    o.insert("SourceText", marker + "-source");
    o.insert("FontName", marker + "-font");
    o.insert("FontStyle", bold.StyleBits());
    o.insert("FontColor", 31);
    o.insert("TextHeight", 32);
    o.insert("Alignment", 2);
    o.insert("LinkTargetReleased", true);
    o.insert("ExternalLink", marker + "-link");
    o.insert("LinkId", "{11111111-1111-1111-1111-111111111111}");
    o.insert("LinkTargetId", "{22222222-2222-2222-2222-222222222222}");
    o.insert("TextFill", true);
    o.insert("TextFillColor", 33);
    o.insert("ReverseDirection", false);
    o.insert("DisplayText", marker + "-display");
    return o;
}

// Pairs an element with the object that its written keys are checked against.
struct TDistinctCase {
    std::unique_ptr<TElement> Element;
    QJsonObject Expected; // every key of the kind but "kind"
};

// Builds one case per kind, including a line, which makeDocument does not hold. Each case sets
// every field it writes and puts the value that field must show into its expected object.
std::vector<TDistinctCase> distinctElements() {
    std::vector<TDistinctCase> cases;
    // The lambda moves both the element and the expected object into the vector, so each case owns
    // its element.
    auto add = [&](std::unique_ptr<TElement> e, QJsonObject expected) {
        cases.push_back({std::move(e), std::move(expected)});
    };
    {
        auto c = std::make_unique<TKreis>();
        setDistinctBase(*c);
        c->FramePoints = {{1, 1}, {2, 2}};
        c->Centre = {3, 3};
        c->StartAngle = 0.5f;
        c->EndAngle = 1.25f;
        c->ArcMode = 2;
        QJsonObject o = kDistinctBase;
        o.insert("FramePoints", points({{1, 1}, {2, 2}}));
        o.insert("Centre", point(3, 3));
        o.insert("StartAngle", 0.5);
        o.insert("EndAngle", 1.25);
        o.insert("ArcMode", 2);
        add(std::move(c), o);
    }
    {
        auto r = std::make_unique<TRechteck>();
        setDistinctBase(*r);
        r->Corners = {TRPoint{1, 1}, {9, 1}, {9, 5}, {1, 5}};
        r->RadiusHandle = {1, 2};
        r->CornerRadius = 2.5f;
        r->CornerStyle = 1;
        QJsonObject o = kDistinctBase;
        o.insert("Corners", points({{1, 1}, {9, 1}, {9, 5}, {1, 5}}));
        o.insert("RadiusHandle", point(1, 2));
        o.insert("CornerRadius", 2.5);
        o.insert("CornerStyle", 1);
        add(std::move(r), o);
    }
    {
        auto t = std::make_unique<TText>();
        setDistinctText(*t, "t");
        add(std::move(t), distinctText("t"));
    }
    {
        auto k = std::make_unique<TKontakt>();
        setDistinctText(*k, "k");
        k->ContactName = "13-14";
        QJsonObject o = distinctText("k");
        o.insert("ContactName", "13-14");
        add(std::move(k), o);
    }
    // Polylines and béziers share TOpenFigure and write the same keys, so one body serves both.
    // Only the kind of the object that is made differs.
    for (int kind : {kindPolyLine, kindBezier}) {
        std::unique_ptr<TOpenFigure> f;
        if (kind == kindPolyLine)
            f = std::make_unique<TPolyLine>();
        else
            f = std::make_unique<TBezier>();
        // setDistinctBase also sets the closed-figure fields. Open figures write only some of
        // them, and only those are checked.
        setDistinctBase(*f);
        f->Points = {{1, 2}, {3, 4}};
        f->StartStyle = 1;
        f->EndStyle = 2;
        f->ArrowSize = 3;
        QJsonObject o = kDistinctBase;
        o.insert("Points", points({{1, 2}, {3, 4}}));
        o.insert("StartStyle", 1);
        o.insert("EndStyle", 2);
        o.insert("ArrowSize", 3);
        add(std::move(f), o);
    }
    {
        auto p = std::make_unique<TPolygon>();
        setDistinctBase(*p);
        p->Points = {{1, 2}, {3, 4}, {5, 7}};
        QJsonObject o = kDistinctBase;
        o.insert("Points", points({{1, 2}, {3, 4}, {5, 7}}));
        add(std::move(p), o);
    }
    {
        // Components get no setDistinctBase, because a component writes none of the common keys.
        auto b = std::make_unique<TBauteil>();
        b->IdentifierText.SourceText = "identifier";
        b->ValueText.SourceText = "value";
        b->AutoNumber = true;
        b->AskOnInsert = false;
        b->ValueVisible = true;
        b->IdentifierVisible = false;
        b->LibraryName = "library";
        b->Identifier = "K";
        b->Number = 41;
        b->AnchorOffset = {4, 5};
        b->EditorGrid = 42;
        b->InPartsList = false;
        b->PartsListTexts = {"a", "b", "c", "d"};
        b->IsParent = true;
        b->ComponentId = 43;
        b->ParentId = 44;
        b->FreeSnap = false;
        // IdentifierText and ValueText expect only SourceText. expectHolds checks nested objects
        // member by member, so their other text fields are written but not checked here. The
        // symbol is empty, so Members is [].
        const QJsonObject o{
            {"Symbol", QJsonObject{{"Members", QJsonArray{}}}},
            {"IdentifierText", QJsonObject{{"SourceText", "identifier"}}},
            {"ValueText", QJsonObject{{"SourceText", "value"}}},
            {"AutoNumber", true},
            {"AskOnInsert", false},
            {"ValueVisible", true},
            {"IdentifierVisible", false},
            {"LibraryName", "library"},
            {"Identifier", "K"},
            {"Number", 41},
            {"AnchorOffset", point(4, 5)},
            {"EditorGrid", 42},
            {"InPartsList", false},
            {"PartsListTexts", QJsonArray{"a", "b", "c", "d"}},
            {"IsParent", true},
            {"ComponentId", 43},
            {"ParentId", 44},
            {"FreeSnap", false},
        };
        add(std::move(b), o);
    }
    {
        // The junction's position comes in through the constructor, and the base fields are set
        // afterwards.
        auto j = std::make_unique<TLoetpunkt>(TRPoint{6, 7});
        setDistinctBase(*j);
        j->DotSize = 45;
        QJsonObject o = kDistinctBase;
        o.insert("Position", point(6, 7));
        o.insert("DotSize", 45);
        add(std::move(j), o);
    }
    {
        // The bitmap's width and height come from the 4 by 3 image, not from any field set here.
        auto p = std::make_unique<TPixelBitmap>();
        p->SetPicture(QImage(4, 3, QImage::Format_RGB888));
        setDistinctBase(*p);
        p->PictureCorners = {TRPoint{0, 0}, {40, 0}, {40, 30}, {0, 30}};
        p->PictureId = 46;
        QJsonObject o = kDistinctBase;
        o.insert("PictureCorners", points({{0, 0}, {40, 0}, {40, 30}, {0, 30}}));
        o.insert("BitmapWidth", 4);
        o.insert("BitmapHeight", 3);
        o.insert("PictureId", 46);
        add(std::move(p), o);
    }
    {
        // The text frame keeps its own font and text fields, not those of TText, so its values,
        // from 51 up, are set field by field.
        auto f = std::make_unique<TTextRect>();
        setDistinctBase(*f);
        f->TextCorners = {TRPoint{1, 2}, {3, 4}, {5, 6}, {7, 8}};
        f->Alignment = 2;
        f->Font.Name = "frame-font";
        f->Font.Italic = true;
        f->Font.Color = 51;
        f->TextHeight = 52;
        f->Lines = QStringList{"one", "two"};
        f->TextFill = true;
        f->TextFillColor = 53;
        f->WordWrap = false;
        f->VCentre = true;
        QJsonObject o = kDistinctBase;
        o.insert("TextCorners", points({{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
        o.insert("Alignment", 2);
        o.insert("FontName", "frame-font");
        // Italic only, so this FontStyle differs from the text cases, which use bold.
        TTextFont italic;
        italic.Italic = true;
        o.insert("FontStyle", italic.StyleBits());
        o.insert("FontColor", 51);
        o.insert("TextHeight", 52);
        o.insert("Lines", QJsonArray{"one", "two"});
        o.insert("TextFill", true);
        o.insert("TextFillColor", 53);
        o.insert("WordWrap", false);
        o.insert("VCentre", true);
        add(std::move(f), o);
    }
    {
        // The three texts of a dimension are checked by SourceText alone. The style values, from
        // 61 up, sit in the element's Style member but are written as flat keys of the element.
        auto d = std::make_unique<TBemassung>();
        setDistinctBase(*d);
        d->MeasureText.SourceText = "measure";
        d->UpperTolText.SourceText = "upper";
        d->LowerTolText.SourceText = "lower";
        d->DimKind = 2;
        d->DimPoint1 = {1, 1};
        d->DimPoint2 = {2, 2};
        d->DimPoint3 = {3, 3};
        d->DimLinePoint = {4, 4};
        d->DimOffset = 0.75;
        d->ShowDiameterSign = true;
        d->AutoMeasure = false;
        d->Prefix = "pre";
        d->FixedText = "fixed";
        d->Suffix = "suf";
        d->Style.ArrowAngle = 61;
        d->Style.ArrowLength = 62;
        d->Style.ExtLineColor = 63;
        d->Style.DimLineColor = 64;
        d->Style.DecimalPoint = false;
        d->Style.DecimalFactor = 100;
        QJsonObject o = kDistinctBase;
        o.insert("MeasureText", QJsonObject{{"SourceText", "measure"}});
        o.insert("UpperTolText", QJsonObject{{"SourceText", "upper"}});
        o.insert("LowerTolText", QJsonObject{{"SourceText", "lower"}});
        o.insert("DimKind", 2);
        o.insert("DimPoint1", point(1, 1));
        o.insert("DimPoint2", point(2, 2));
        o.insert("DimPoint3", point(3, 3));
        o.insert("DimLinePoint", point(4, 4));
        o.insert("DimOffset", 0.75);
        o.insert("ShowDiameterSign", true);
        o.insert("AutoMeasure", false);
        o.insert("Prefix", "pre");
        o.insert("FixedText", "fixed");
        o.insert("Suffix", "suf");
        o.insert("ArrowAngle", 61);
        o.insert("ArrowLength", 62);
        o.insert("ExtLineColor", 63);
        o.insert("DimLineColor", 64);
        o.insert("DecimalPoint", false);
        o.insert("DecimalFactor", 100);
        add(std::move(d), o);
    }
    {
        // Start and End are distinct points, so swapping them would show.
        auto l = std::make_unique<TLinie>();
        setDistinctBase(*l);
        l->Start = {1, 2};
        l->End = {3, 4};
        QJsonObject o = kDistinctBase;
        o.insert("Start", point(1, 2));
        o.insert("End", point(3, 4));
        add(std::move(l), o);
    }
    // Each case holds its element by unique_ptr, so the returned vector owns all of them.
    return cases;
}

// Whether actual holds expected: objects member by member (an expected object may name only
// some members), everything else equal.
void expectHolds(const QJsonValue& actual, const QJsonValue& expected, const QString& where) {
    // Values that are not objects, including arrays, must be equal in full. Only objects may be
    // partial.
    if (!expected.isObject()) {
        EXPECT_EQ(actual, expected) << where.toStdString();
        return;
    }
    // An ASSERT inside a void helper returns from this call only. The test goes on with the next
    // key.
    ASSERT_TRUE(actual.isObject()) << where.toStdString();
    const QJsonObject object = expected.toObject();
    // Every member named in expected is looked up in actual. A missing member reads as undefined
    // and then fails the equality check further down.
    for (auto it = object.begin(); it != object.end(); ++it)
        expectHolds(actual.toObject().value(it.key()), it.value(), where + "." + it.key());
}

// For every kind, each key the writer emits must appear in the case's expected object and carry
// its value. A newly written field therefore fails here until its case is given a value.
TEST(DumpTest, EveryFieldShowsItsOwnValue) {
    for (const TDistinctCase& c : distinctElements()) {
        const int kind = c.Element->Kind;
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        TJsonWriter json;
        cli::WriteElementJson(json, *c.Element);
        const QByteArray text = json.TakeText();
        const QJsonObject object = parse(text);
        // The keys come from the text, not from the parsed object, so a key that the sorted
        // QJsonObject would merge or hide still counts.
        QStringList keys = keysInTextOrder(text);
        keys.removeFirst(); // "kind"
        // Every written key has its value here: a field added later must be added here too.
        for (const QString& key : keys) {
            // A written key that is absent from the expected object stops this kind's checks at
            // once.
            ASSERT_TRUE(c.Expected.contains(key)) << key.toStdString();
            expectHolds(object.value(key), c.Expected.value(key), key);
        }
    }
}

// The document's and the page's fields, likewise each unlike its neighbours.
TEST(DumpTest, DocumentAndPageFieldsShowTheirOwnValues) {
    // Every document and page field gets its own value: the page numbers from 201 up, and the zone
    // grid from 11 to 18.
    TDocument doc;
    doc.ComponentPageNumbers = false;
    doc.PageNumbersOnTabs = true;
    doc.ComponentPageNumberPrefix = "prefix";
    doc.PrintSelection = "selection";
    TPage& p = doc.Page(0);
    p.PageName = "name";
    p.PageHeight = 201;
    p.PageWidth = 202;
    p.GridStep = 203;
    p.ScrollX = 204;
    p.ScrollY = 205;
    p.Zoom = 0.5f;
    p.MagnetLinesH = {1.5f};
    p.MagnetLinesV = {2.5f, 3.5f};
    p.Origin = {6, 7};
    p.ScaleFactor = 2;
    p.LengthUnit = 3;
    p.Memo = "memo";
    p.Reserve = true;
    p.ZoneGrid = {11, 12, 13, 14, 15, 16, 17, 18};
    p.ZoneGridShown = false;
    // The file kind and version passed in come out unchanged as FileKind and Version. Neither is
    // taken from the document.
    const QJsonObject root = parse(DumpDocumentJson(doc, {QStringLiteral("drawing"), 80}));
    const QJsonObject expectedRoot{
        {"FileKind", "drawing"},         {"Version", 80},
        {"ComponentPageNumbers", false}, {"PageNumbersOnTabs", true},
        {"ComponentPageNumberPrefix", "prefix"}, {"PrintSelection", "selection"},
        {"CurrentPage", 0},
    };
    // Only the listed root keys are compared. Pages is checked separately below.
    for (auto it = expectedRoot.begin(); it != expectedRoot.end(); ++it)
        EXPECT_EQ(root.value(it.key()), it.value()) << it.key().toStdString();
    // A new document has one page, so the page fields are read from Pages[0].
    const QJsonObject page = root.value("Pages").toArray().at(0).toObject();
    const QJsonObject expectedPage{
        {"PageName", "name"},    {"PageHeight", 201},
        {"PageWidth", 202},      {"GridStep", 203},
        {"ScrollX", 204},        {"ScrollY", 205},
        {"Zoom", 0.5},           {"MagnetLinesH", QJsonArray{1.5}},
        {"MagnetLinesV", QJsonArray{2.5, 3.5}}, {"Origin", point(6, 7)},
        {"ScaleFactor", 2},      {"LengthUnit", 3},
        {"Memo", "memo"},        {"Reserve", true},
        {"ZoneGridShown", false},
        {"ZoneGrid", QJsonObject{{"ZoneWidth", 11}, {"ZoneHeight", 12}, {"XOffset", 13},
                                 {"YOffset", 14}, {"ColumnCount", 15}, {"RowCount", 16},
                                 {"FirstColumn", 17}, {"FirstRow", 18}}},
    };
    for (auto it = expectedPage.begin(); it != expectedPage.end(); ++it)
        EXPECT_EQ(page.value(it.key()), it.value()) << it.key().toStdString();
}

// Goes through the whole dump of makeDocument: root settings, then page settings, then chosen
// fields of the elements in page order.
TEST(DumpTest, DocumentSettingsPagesAndValues) {
    const TDocument doc = makeDocument();
    // The version given here, 70, is what Version shows, whatever the document holds.
    const QJsonObject root = parse(DumpDocumentJson(doc, {QStringLiteral("drawing"), 70}));
    EXPECT_EQ(root.value("FileKind").toString(), "drawing");
    EXPECT_EQ(root.value("Version").toInt(), 70);
    EXPECT_EQ(root.value("UserVariables").toArray().at(0).toObject(),
              (QJsonObject{{"Name", "Project"}, {"Value", "Pump \"A\""}}));
    EXPECT_TRUE(root.value("ComponentPageNumbers").toBool());
    // makeDocument does not set PageNumbersOnTabs, so true here is the value a new document has.
    EXPECT_TRUE(root.value("PageNumbersOnTabs").toBool());
    EXPECT_EQ(root.value("ComponentPageNumberPrefix").toString(), "/");
    EXPECT_EQ(root.value("PrintSelection").toString(), "1-2");
    EXPECT_EQ(root.value("CurrentPage").toInt(), 0);

    const QJsonArray pages = root.value("Pages").toArray();
    // Two pages, the second one empty, as makeDocument adds them.
    ASSERT_EQ(pages.size(), 2);
    const QJsonObject page = pages.at(0).toObject();
    EXPECT_EQ(page.value("PageName").toString(), "Main");
    // PageWidth, PageHeight, GridStep, LengthUnit and the zone grid values below are not set by
    // makeDocument, so they show what a new page holds.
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
    // makeDocument does not set print settings. They are compared as the exact text that the page,
    // as constructed, dumps.
    EXPECT_EQ(page.value("PrintSettings").toString(),
              "0000000000000000000000006400000000000000010000000100000000000000"
              "00000000");
    // The zone grid appears as a nested object with named members, and ZoneGridShown appears
    // beside it as a separate key.
    EXPECT_EQ(page.value("ZoneGrid").toObject().value("ColumnCount").toInt(), 10);
    EXPECT_EQ(page.value("ZoneGrid").toObject().value("ZoneWidth").toDouble(), 2800);
    EXPECT_FALSE(page.value("ZoneGridShown").toBool());

    const QJsonArray elements = page.value("Elements").toArray();
    ASSERT_EQ(elements.size(), doc.Page(0).ElementCount());
    QList<int> kinds;
    for (const auto& e : elements)
        kinds << e.toObject().value("kind").toInt();
    // The elements come out in page order, and makeDocument appends them in kind order, so the
    // list is the kind numbers in ascending order. 13 is not among them.
    EXPECT_EQ(kinds, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));

    // Index 3 is the polyline, 4 the polygon and 2 the text, in the order makeDocument appends
    // them.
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
    // makeDocument never sets PictureId, so the dump is compared with whatever value the bitmap
    // element holds.
    EXPECT_EQ(picture.value("PictureId").toInt(),
              static_cast<const TPixelBitmap&>(*doc.Page(0).ElementAt(8)).PictureId);
    EXPECT_EQ(elements.at(9).toObject().value("Lines").toArray(), (QJsonArray{"one", "two"}));
    EXPECT_EQ(elements.at(10).toObject().value("ContactName").toString(), "13-14");
    const QJsonObject dimension = elements.at(12).toObject();
    EXPECT_EQ(dimension.value("DimPoint2").toArray(), point(100, 0));
    EXPECT_EQ(dimension.value("DimOffset").toDouble(), 0.1);
    EXPECT_EQ(dimension.value("Suffix").toString(), " mm");
    EXPECT_TRUE(dimension.value("MeasureText").toObject().contains("SourceText"));

    // An empty page still writes Elements, as an empty array.
    EXPECT_EQ(pages.at(1).toObject().value("Elements").toArray(), QJsonArray{});
}

TEST(DumpTest, GroupAndComponentMembersAreNested) {
    const TDocument doc = makeDocument();
    // Empty dump information is passed, because only the element structure is looked at here.
    const QJsonObject root = parse(DumpDocumentJson(doc, {}));
    const QJsonArray elements =
        root.value("Pages").toArray().at(0).toObject().value("Elements").toArray();

    // Index 5 is the group. Its single member is the polyline from makePolyLine.
    const QJsonArray groupMembers = elements.at(5).toObject().value("Members").toArray();
    ASSERT_EQ(groupMembers.size(), 1);
    EXPECT_EQ(groupMembers.at(0).toObject().value("kind").toInt(), kindPolyLine);

    // Index 6 is the component. Its Symbol is an object holding Members, with the outer group
    // first and the contact second.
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
    // The component's own texts are written as nested objects without a "kind" key, yet they still
    // carry text fields such as DisplayText.
    EXPECT_EQ(component.value("IdentifierText").toObject().value("kind"),
              QJsonValue(QJsonValue::Undefined));
    EXPECT_TRUE(component.value("IdentifierText").toObject().contains("DisplayText"));
}

// What is written and read again dumps the same, for the kinds whose records the readers have.
TEST(DumpTest, WrittenAndReadAgainDumpsTheSame) {
    // Groups, components and dimensions are not in the set, so they are removed before the round
    // trip.
    const TKindSet withRecords =
        KindSet({kindKreis, kindRechteck, kindText, kindPolyLine, kindPolygon, kindLoetpunkt,
                 kindPixelBitmap, kindTextRect, kindKontakt, kindBezier});
    TDocument doc = makeDocument();
    TPage& page = doc.Page(0);
    // The loop walks backwards so that removing an element does not shift the indices still to be
    // visited.
    for (int i = page.ElementCount() - 1; i >= 0; --i)
        if (!withRecords.test(page.ElementAt(i)->Kind)) page.Remove(page.ElementAt(i));
    // 13 elements on page 0, minus the group, the component and the dimension, leave 10.
    ASSERT_EQ(page.ElementCount(), 10);
    TDocument read;
    // WriteDrawing and ReadDrawing make the round trip in memory, without a file.
    ASSERT_TRUE(ReadDrawing(WriteDrawing(doc), read).Succeeded());
    // Both dumps are taken with empty information, so they can differ only in what the document
    // holds after reading.
    EXPECT_EQ(DumpDocumentJson(read, {}).toStdString(), DumpDocumentJson(doc, {}).toStdString());
}

TEST(DumpTest, ElementLayoutIsFixed) {
    // The position 0.1f must show as 0.1, which checks the shortest float text inside an element.
    TLoetpunkt junction(TRPoint{0.1f, -2});
    junction.FillColor = 255;
    junction.LineColor = 3;
    junction.LineStyle = 0;
    junction.DotSize = 12;
    TJsonWriter json;
    json.BeginArray();
    cli::WriteElementJson(json, junction);
    json.EndArray();
    // The expected text pins the layout: two spaces of indent per level, a colon and a space after
    // each key, commas at line ends, a point on a single line, and a newline after the closing
    // bracket. LineWidth and FillStyle are not set on this junction, so their values come from the
    // element itself.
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
    // Each pair is a float and the text FormatFloat must give for it: the shortest decimal that
    // reads back as the same float.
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
    // Widened to a double, 0.1f is no longer the double 0.1. FormatDouble therefore needs 17
    // digits, where FormatFloat would write "0.1".
    EXPECT_EQ(TJsonWriter::FormatDouble(double(0.1f)), "0.10000000149011612");

    // The fixed seed makes the same 2000 bit patterns come up on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 2000; ++i) {
        // Random bit patterns cover subnormals, both signs and every exponent. NaNs and infinities
        // are skipped, because they are not written as numbers.
        const float value = std::bit_cast<float>(bits(random));
        if (!std::isfinite(value)) continue;
        const std::string text = TJsonWriter::FormatFloat(value);
        float back = 0;
        // from_chars reads a float directly, so the bit comparison checks the round trip without
        // any double in between.
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
        // And the JSON reader (which reads doubles) takes it to the same float.
        EXPECT_EQ(float(parse(QByteArray("{\"v\": ") + text.c_str() + "}").value("v").toDouble()),
                  value);
    }
}

// Values that JSON numbers cannot hold, and strings with every kind of escape, must still give
// text that QJsonDocument parses.
TEST(DumpTest, SpecialValuesStayValidJson) {
    TJsonWriter json;
    json.BeginObject();
    json.Key("nan");
    // A NaN float and a negative infinite double are written as the strings "NaN" and "-Infinity",
    // which is what the checks below read back.
    json.Float(std::numeric_limits<float>::quiet_NaN());
    json.Key("inf");
    json.Double(-std::numeric_limits<double>::infinity());
    json.Key("text");
    // The string holds a quote, a backslash, a newline, the control character 1, é, a valid
    // surrogate pair and a lone low surrogate at the end.
    json.String(QStringLiteral("a\"b\\c\n\x01\u00e9") + QChar(0xD83D) + QChar(0xDE00) +
                QChar(0xDC00));
    json.Key("empty");
    json.BeginArray();
    json.EndArray();
    json.EndObject();
    const QByteArray text = json.TakeText();
    EXPECT_TRUE(text.contains(R"("text": "a\"b\\c\n\u0001é😀\udc00")")) << text.constData();
    const QJsonObject object = parse(text);
    // Special values come back as strings, not numbers.
    EXPECT_EQ(object.value("nan").toString(), "NaN");
    EXPECT_EQ(object.value("inf").toString(), "-Infinity");
    EXPECT_TRUE(text.contains("\"empty\": []"));
}

// GUIDs are written lower-case in braces with dashes.
TEST(DumpTest, GuidsInBraces) {
    TText text;
    text.LinkId = QUuid(QStringLiteral("{12345678-9abc-def0-1234-56789abcdef0}"));
    TJsonWriter json;
    cli::WriteElementJson(json, text);
    const QJsonObject object = parse(json.TakeText());
    EXPECT_EQ(object.value("LinkId").toString(), "{12345678-9abc-def0-1234-56789abcdef0}");
    // LinkTargetId is never set, so it shows as the null GUID, still in braces.
    EXPECT_EQ(object.value("LinkTargetId").toString(), "{00000000-0000-0000-0000-000000000000}");
}

// ---- The verb ----

class DumpCommandTest : public ::testing::Test {
protected:
    // Writes data to name inside the temporary directory and returns the path. A failed write is
    // recorded as a test failure, but the path is returned anyway.
    QString write(const QString& name, const QByteArray& data) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(test::writeAll(path, data));
        return path;
    }
    // Each test gets its own directory, which QTemporaryDir removes together with its files when
    // the fixture is destroyed.
    QTemporaryDir dir_;
};

// Three pages with a junction each (whose record is the same in every state of the readers).
TDocument threePages() {
    // Page i is named P(i+1) and holds one junction at (i, 1), so the pages can be told apart in
    // the dump.
    TDocument doc;
    for (int i = 0; i < 3; ++i) {
        // Page 0 exists in a new document. Pages 1 and 2 come from AddPage.
        TPage& page = i == 0 ? doc.Page(0) : doc.AddPage();
        page.PageName = QStringLiteral("P%1").arg(i + 1);
        page.Append(std::make_unique<TLoetpunkt>(TRPoint{float(i), 1}));
    }
    return doc;
}

// A drawing with empty variables, prefix and print selection keeps its current page index at
// byte 25.
QByteArray withCurrentPage(QByteArray drawing, int32_t index) {
    // The index goes into the four bytes from offset 25 in little-endian order. For example, 99
    // becomes 63 00 00 00 in hex, and -3, cast to unsigned, becomes FD FF FF FF.
    for (int i = 0; i < 4; ++i)
        drawing[25 + i] = char((uint32_t(index) >> (8 * i)) & 0xFF);
    return drawing;
}

// The verb's output must be byte for byte what DumpDocumentJson makes of the document the reader
// reads. A .spl8 file dumps with FileKind "drawing" and Version 80, and stderr stays empty.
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

// The stored index is clamped to the pages that exist. With three pages, 1 stays 1, 99 becomes the
// last page, 2, and -3 becomes 0.
TEST_F(DumpCommandTest, CurrentPageIsClamped) {
    const QByteArray file = WriteDrawing(threePages());
    // Each case reuses the name c.spl8, so each write replaces the file of the case before.
    const std::pair<int32_t, int> cases[] = {{1, 1}, {99, 2}, {-3, 0}};
    for (const auto& [stored, shown] : cases) {
        const auto r = runCli({QStringLiteral("dump"),
                               write(QStringLiteral("c.spl8"), withCurrentPage(file, stored))});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(parse(r.out).value("CurrentPage").toInt(), shown) << stored;
    }
}

// A .lib file is read as a library of one page. FileKind says "library", and that page keeps the
// name and the single element it was written with.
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
    // The file comes from the test data directory, not from the temporary one.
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

// --help prints usage to stdout and exits with 0. Each failing case prints nothing to stdout and
// exactly one line to stderr, with an exit code that depends on the failure.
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
    // A drawing with its last 9 bytes cut off exits with 4, text that is no drawing at all exits
    // with 2, and a drawing whose two bytes at offset 6 are replaced by "81" exits with 3.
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
    // A missing file argument and a file that does not exist both exit with 1.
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
