// The SVG writer and export: number, colour and dash formats, the header, each element kind's
// output, hatch fills, the escaped title, and files that an independent renderer draws like
// the picture export.
#include "model/gruppe.h"
#include "model/pixel_bitmap.h"
#include "model/svg_writer.h"
#include "model/text_rect.h"
#include "output/output_fixtures.h"
#include "output/render_bitmap.h"
#include "output/svg_export.h"
#include "tools/text_variables.h"

#include <QRegularExpression>
#include <bit>
#include <functional>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace velto {
namespace {

// Builds the request for the area, replaces its title, and decodes the UTF-8 bytes the exporter
// returns.
QString Svg(const TPage& page, TExportArea area, const QString& title = "t") {
    TSvgRequest request = SvgRequestFor(area);
    request.Title = title;
    return QString::fromUtf8(ExportSvg(page, request));
}

// The lines written for the elements: between the header's "</defs>" and "</svg>".
QStringList Body(const QString& svg) {
    // Nine is the length of "</defs>\r\n", so the body starts right after the header's last line;
    // lines are split on CRLF and empty pieces are dropped.
    const qsizetype start = svg.indexOf("</defs>\r\n") + 9;
    const qsizetype end = svg.lastIndexOf("</svg>");
    return svg.mid(start, end - start).split("\r\n", Qt::SkipEmptyParts);
}

// Only well-formedness is checked: the reader walks every token and reports whether any error was
// met.
bool ParsesAsXml(const QString& svg) {
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

TEST(SvgWriter, NumbersColoursAndDashes) {
    struct NumberCase {
        long long value;
        int divisor;
        const char* text;
    };
    // The value is divided by the divisor and written with as many decimals as the divisor has
    // zeros, so -5 / 100 keeps its sign as -0.05 and a divisor of 1 gives a whole number.
    for (const NumberCase& c : {NumberCase{5, 100, "0.05"}, {-1234, 100, "-12.34"},
                                {-5, 100, "-0.05"}, {0, 100, "0.00"}, {1234, 1, "1234"},
                                {5, 10, "0.5"}, {5, 1000, "0.005"}, {123456, 1000, "123.456"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TSvgWriter::FormatNumber(c.value, c.divisor), c.text);
    }
    EXPECT_EQ(TSvgWriter::FormatColour(ColourRef(255, 0, 0)), "\"rgb(255,0,0)\"");
    EXPECT_EQ(TSvgWriter::FormatColour(ColourRef(1, 2, 3)), "\"rgb(1,2,3)\"");
    // A negative colour value is written as black.
    EXPECT_EQ(TSvgWriter::FormatColour(-7), "\"rgb(0,0,0)\"");

    struct DashCase {
        int style, width;
        const char* value;
    };
    // Patterns scale with the line width: style 1 is 2,4 per width unit, so width 3 gives 6,12,
    // and a width of 0 is written as 2,4.
    for (const DashCase& c : {DashCase{0, 3, "none"}, {1, 3, "6,12"}, {2, 2, "16,10"},
                              {3, 1, "2,4,8,4"}, {4, 1, "2,4,2,4,8,4"}, {5, 2, "0,4"},
                              {6, 2, "0,8"}, {7, 3, "3,18"}, {1, 0, "2,4"}}) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(TSvgWriter::FormatDash(c.style, c.width),
                  std::string("stroke-dasharray=\"") + c.value + "\"");
    }
}

TEST(SvgExport, HeaderOfAnA4LandscapePageAndTheAreaSizes) {
    TPage page;
    // The golden text pins the exact header, the CRLF line ends, and the style block that rounds
    // caps and joins for the four shape kinds.
    const QString svg = Svg(page, PageExportArea(page), "Plan");
    const QString golden =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<!-- Created with \"Velto\" (https://www.velto.example) -->\r\n"
        "<svg version=\"1.1\" baseProfile=\"full\"\r\n"
        "xmlns=\"http://www.w3.org/2000/svg\"\r\n"
        "width=\"297mm\" height=\"210mm\"\r\n"
        "viewBox=\"0 0 2970 2100\">\r\n"
        "<title>Plan</title>\r\n"
        "<defs>\r\n"
        "<style type=\"text/css\">\r\n"
        "<![CDATA[\r\n"
        "polyline {stroke-linecap:round; stroke-linejoin:round}\r\n"
        "polygon {stroke-linecap:round; stroke-linejoin:round}\r\n"
        "path {stroke-linecap:round; stroke-linejoin:round}\r\n"
        "circle {stroke-linecap:round; stroke-linejoin:round}\r\n"
        "]]>\r\n"
        "</style>\r\n"
        "</defs>\r\n"
        "</svg>\r\n";
    EXPECT_EQ(svg, golden); // an empty page: the header and the closing tag only
    EXPECT_TRUE(ParsesAsXml(svg));

    // 123.4 mm: the width in millimetres is cut to whole ones, the view box keeps the units.
    const QString area = Svg(page, TExportArea{{0, 0}, 123.4, 50});
    // 123.4 mm becomes 123mm in the size, while the view box keeps all 1234 units at ten units per
    // millimetre.
    EXPECT_TRUE(area.contains("width=\"123mm\" height=\"50mm\"")) << area.toStdString();
    EXPECT_TRUE(area.contains("viewBox=\"0 0 1234 500\""));
}

TEST(SvgExport, TitleIsEscaped) {
    TPage page;
    const QString svg = Svg(page, PageExportArea(page), "R&D <\"Plan\"> ü");
    // The ampersand, angle brackets and quotes become entities, while the umlaut stays as UTF-8
    // text.
    EXPECT_TRUE(svg.contains("<title>R&amp;D &lt;&quot;Plan&quot;&gt; ü</title>"));
    EXPECT_TRUE(ParsesAsXml(svg));
}

TEST(SvgExport, PolylinesAtTwoDecimalsShiftedByTheAreaOrigin) {
    TPage page;
    auto* line = static_cast<TPolyLine*>(
        page.Append(test::Line({12.345f, 20}, {112.345f, 20}, 3, ColourRef(255, 0, 0))));
    line->LineStyle = 1;
    const QStringList body = Body(Svg(page, PageExportArea(page)));
    ASSERT_EQ(body.size(), 1);
    // Coordinates get two decimals, so 12.345 is written as 12.35; width 3 with style 1 gives the
    // 6,12 dash.
    EXPECT_EQ(body[0], "<polyline points=\"12.35 20.00 112.35 20.00\" fill=\"none\" "
                       "stroke=\"rgb(255,0,0)\" stroke-width=\"3\" stroke-dasharray=\"6,12\" />");

    // An area elsewhere: the file starts at its origin, and the element stays where it was.
    const QString moved = Svg(page, TExportArea{{10.3f, 15}, 50, 50});
    // The origin is subtracted while writing: 12.345 - 10.3 = 2.045 is written as 2.05, and 20 -
    // 15 gives 5.00.
    EXPECT_TRUE(moved.contains("points=\"2.05 5.00 102.05 5.00\"")) << moved.toStdString();
    // The element's own points are unchanged by the export.
    EXPECT_EQ(line->Points[0], (TRPoint{12.345f, 20}));
    EXPECT_EQ(line->Points[1], (TRPoint{112.345f, 20}));
}

// Texts are written as glyph outlines: a text with page variables writes the very outlines of
// the literal text it resolves to on its page, and without a resolver it would not.
TEST(SvgExport, TextsShowTheirVariablesResolvedOnTheirPage) {
    TDocument doc;
    TPage& second = doc.AddPage();
    doc.AddPage();
    // The label sits on the first added page; the expected literal 2/3 is that page's number and
    // the page count.
    second.Append(test::Label("<PAGENO>/<PAGECOUNT>", {100, 100}));
    TTextVariables variables;
    variables.SetDocument(&doc);
    TSvgRequest request = SvgRequestFor(TExportArea{{0, 0}, 100, 50});
    const auto bodyOf = [&](const TPage& page, const TTextVariableResolver& resolve) {
        TSvgRequest r = request;
        r.ResolveTextVariables = resolve;
        return Body(QString::fromUtf8(ExportSvg(page, r)));
    };
    TPage literal;
    literal.Append(test::Label("2/3", {100, 100}));
    // An empty resolver on a literal label gives the reference outlines.
    const QStringList expected = bodyOf(literal, {});
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(bodyOf(second, variables.Resolver()), expected);
    TPage raw;
    raw.Append(test::Label("<PAGENO>/<PAGECOUNT>", {100, 100}));
    // Without a resolver the tags themselves are outlined, so the result differs from the
    // reference.
    EXPECT_NE(bodyOf(raw, {}), expected);
}

// Moving every element by the origin and back changes coordinates that floats cannot hold
// exactly; the writer takes the origin off instead.
TEST(SvgExport, ExportingLeavesTheDrawingUnchanged) {
    TPage page;
    test::FillSamplePage(page);
    auto* line = static_cast<TPolyLine*>(
        page.Append(test::Line({0.1f, 1e-3f}, {333.3f, 77.7f}, 2, 0)));
    const TRPointArray before = line->Points;
    const auto area = ElementsExportArea(page, false);
    ASSERT_TRUE(area.has_value());
    TExportArea odd = *area;
    // These fractional origin values cannot be held exactly by floats, so moving the points and
    // moving them back would change them.
    odd.Origin = {1000.3f, 977.7f};
    Svg(page, odd);
    ASSERT_EQ(line->Points.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // bit_cast compares the float bits, so even a change in the last bit fails.
        EXPECT_EQ(std::bit_cast<uint32_t>(line->Points[i].X), std::bit_cast<uint32_t>(before[i].X));
        EXPECT_EQ(std::bit_cast<uint32_t>(line->Points[i].Y), std::bit_cast<uint32_t>(before[i].Y));
    }
}

// Inner lines and overlay lines are written narrower than the line: their dashes follow the
// width they are written with.
TEST(SvgExport, StrokesOfALineInOrderWithDashesFromTheirOwnWidth) {
    TPage page;
    auto* line = static_cast<TPolyLine*>(page.Append(test::Line({0, 0}, {100, 0}, 12, 0)));
    line->LineStyle = 2;
    line->TwoColor = true;
    line->Color2 = ColourRef(0, 255, 0);
    line->InnerLine = true;
    line->InnerLineColor = ColourRef(255, 255, 0);
    line->CrossStrokes = true;
    line->CrossStrokeColor = ColourRef(0, 0, 255);
    const QStringList body = Body(Svg(page, PageExportArea(page)));
    // Four strokes come in order: the second colour solid beneath, the main colour dashed, the
    // inner line, then the cross strokes.
    ASSERT_EQ(body.size(), 4);
    EXPECT_TRUE(body[0].contains("stroke=\"rgb(0,255,0)\" stroke-width=\"12\" />")) << body[0].toStdString();
    // Style 2 is 8,5 per width unit, as 16,10 at width 2 showed, so width 12 gives 96,60.
    EXPECT_TRUE(body[1].contains("stroke=\"rgb(0,0,0)\" stroke-width=\"12\" "
                                 "stroke-dasharray=\"96,60\""));
    // The inner line is written at a third of the line's width: 4 of 12.
    EXPECT_TRUE(body[2].contains("stroke=\"rgb(255,255,0)\" stroke-width=\"4\" />"));
    // The cross strokes are 10 wide and their dash is reckoned from 10: one on and six off, the
    // ratio style 7 gives as 3,18 at width 3.
    EXPECT_TRUE(body[3].contains("stroke=\"rgb(0,0,255)\" stroke-width=\"10\" "
                                 "stroke-dasharray=\"10,60\""))
        << body[3].toStdString();

    // A solid line without the extras: one polyline without dash attribute.
    line->LineStyle = 0;
    line->InnerLine = line->CrossStrokes = false;
    const QStringList plain = Body(Svg(page, PageExportArea(page)));
    ASSERT_EQ(plain.size(), 1);
    // A solid polyline leaves the dash attribute out, although FormatDash yields "none" for style
    // 0.
    EXPECT_FALSE(plain[0].contains("dasharray"));
}

TEST(SvgExport, HatchedFillsAreClippedLines) {
    TPage page;
    auto* polygon = static_cast<TPolygon*>(page.Append(std::make_unique<TPolygon>()));
    polygon->ResetDefaults();
    polygon->Points = {{100, 100}, {500, 100}, {500, 300}, {100, 300}};
    polygon->NoFill = false;
    polygon->FillStyle = 2; // horizontal
    polygon->FillColor = ColourRef(0, 0, 255);
    polygon->HatchWidth = 2;
    polygon->HatchDistance = 18; // pitch 20: the lines at 120, 140, ... 280
    const QStringList body = Body(Svg(page, PageExportArea(page)));
    ASSERT_GE(body.size(), 5);
    // The clip path sits in its own defs block inside the body and is made from the polygon's
    // outline in white.
    EXPECT_EQ(body[0], "<defs>");
    EXPECT_EQ(body[1], "<clipPath id=\"Clip_0\">");
    EXPECT_TRUE(body[2].startsWith("<polygon points=\"100 100 500 100 500 300 100 300\" "
                                   "fill=\"rgb(255,255,255)\" stroke=\"rgb(255,255,255)\""));
    EXPECT_EQ(body[3], "</clipPath>");
    const QStringList lines = body.filter("<line ");
    // From 120 to 280 in steps of 20 there are nine lines, each drawn the full width from 100 to
    // 500 and cut by the clip path.
    EXPECT_EQ(lines.size(), 9);
    for (const QString& l : lines) {
        EXPECT_TRUE(l.contains("stroke=\"rgb(0,0,255)\" stroke-width=\"2\" "
                               "clip-path=\"url(#Clip_0)\" />"))
            << l.toStdString();
        EXPECT_TRUE(l.contains("x1=\"100\"") && l.contains("x2=\"500\""));
    }
    // The outline itself follows, unfilled (the hatch is its fill), with a solid dash.
    EXPECT_TRUE(body.last().contains("fill=\"none\" stroke=\"rgb(0,0,0)\" stroke-width=\"2\" "
                                     "stroke-dasharray=\"none\" />"));
    // A second hatched figure gets the next clip id.
    page.Append(polygon->Clone());
    // Clip ids count up per hatched figure, so the clone's hatch refers to Clip_1.
    EXPECT_EQ(Body(Svg(page, PageExportArea(page))).filter("Clip_1\">").size(), 1);
}

TEST(SvgExport, EveryKindWritesItsShapes) {
    struct Case {
        const char* name;
        std::function<TElementPtr()> make;
        std::vector<const char*> expected;
    };
    const std::vector<Case> cases = {
        {"line", [] { return test::Line({0, 0}, {100, 100}, 2, 0); }, {"<polyline "}},
        {"box", [] { return test::FilledBox({0, 0, 100, 50}, ColourRef(0, 0, 255)); },
         {"<path fill=\"rgb(0,0,255)\" stroke=\"rgb(0,0,0)\" stroke-width=\"3\""}},
        {"rounded box",
         [] {
             auto box = test::FilledBox({0, 0, 300, 200}, ColourRef(0, 0, 255));
             // A corner radius turns the box path's corners into cubic curves, found by the " C "
             // command.
             box->SetCornerRadius(50);
             return box;
         },
         {" C "}},
        {"circle",
         [] {
             // Equal radii give a circle element with a two-decimal centre and radius.
             auto c = TKreis::FromCentre({500, 500}, 100, 100);
             c->ResetDefaults();
             return c;
         },
         {"<circle cx=\"500.00\" cy=\"500.00\" r=\"100.00\""}},
        {"ellipse",
         [] {
             // Unequal radii give a closed path of quadratic curves instead.
             auto c = TKreis::FromCentre({500, 500}, 200, 100);
             c->ResetDefaults();
             return c;
         },
         {"<path ", " Q ", " Z\""}},
        {"arc",
         [] {
             auto c = TKreis::FromCentre({500, 500}, 200, 100);
             c->ResetDefaults();
             // An arc from angle 0 to 1.5 is still drawn with quadratic curves.
             c->SetAngles(0, 1.5);
             return c;
         },
         {" Q "}},
        {"junction",
         [] {
             // Junction coordinates are rounded to whole units: 200.4 to 200 and 300.6 to 301.
             auto dot = std::make_unique<TLoetpunkt>(TRPoint{200.4f, 300.6f});
             dot->SetSizeMode(false, 3);
             return dot;
         },
         {"<circle cx=\"200\" cy=\"301\""}},
        {"text", [] { return test::Label("Motor", {100, 100}); },
         {"<path fill=\"rgb(0,0,0)\" stroke=\"rgb(0,0,0)\" stroke-width=\"0\"", " M ", " Z"}},
        {"dimension",
         [] {
             auto d = std::make_unique<TBemassung>();
             d->DimPoint1 = {100, 500};
             d->DimPoint2 = {900, 500};
             d->DimOffset = 100;
             // The dimension writes lines, a polygon and a path; the test checks only that each
             // kind appears.
             d->RecalcDimension();
             return d;
         },
         {"<line ", "<polygon ", "<path "}},
        {"component", [] { return test::Relay({100, 100}); }, {"<polygon ", "<path "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPage page;
        page.Append(c.make());
        const QString svg = Svg(page, PageExportArea(page));
        EXPECT_TRUE(ParsesAsXml(svg));
        const QString body = Body(svg).join('\n');
        for (const char* piece : c.expected)
            EXPECT_TRUE(body.contains(piece)) << piece << "\n" << body.left(600).toStdString();
        // Texts are outlines: the file is plain ASCII.
        for (QChar ch : body)
            ASSERT_LT(ch.unicode(), 128);
    }
    // A picture writes nothing.
    TPage pictures;
    pictures.Append(std::make_unique<TPixelBitmap>());
    EXPECT_TRUE(Body(Svg(pictures, PageExportArea(pictures))).isEmpty());
}

TEST(SvgExport, GroupsWriteTheirMembersAndTheSelectionAlone) {
    TPage page;
    auto group = std::make_unique<TGruppe>();
    group->Add(test::Line({0, 0}, {10, 10}, 1, 0));
    group->Add(test::Line({0, 0}, {20, 20}, 1, 0));
    page.Append(std::move(group));
    auto* lone = page.Append(test::Line({5, 5}, {50, 50}, 1, ColourRef(255, 0, 0)));
    // The group writes one line for each of its two members, and the lone line makes three.
    EXPECT_EQ(Body(Svg(page, PageExportArea(page))).size(), 3);
    lone->SetSelected(true);
    TSvgRequest request = SvgRequestFor(PageExportArea(page));
    request.SelectionOnly = true;
    // With SelectionOnly only the selected red line is written, and the unselected group is left
    // out.
    const QStringList body = Body(QString::fromUtf8(ExportSvg(page, request)));
    ASSERT_EQ(body.size(), 1);
    EXPECT_TRUE(body[0].contains("rgb(255,0,0)"));
}

} // namespace
} // namespace velto
