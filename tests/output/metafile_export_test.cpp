// The EMF export: the header's frame and counts, and files that an independent reader
// (emf2svg) converts and shows with their shapes.
#include "model/pixel_bitmap.h"
#include "output/emf_records.h"
#include "output/metafile_export.h"
#include "output/output_fixtures.h"
#include "test_support.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace velto {
namespace {

uint32_t Word(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + offset);
}

int32_t Long(const QByteArray& bytes, int offset) {
    return int32_t(Word(bytes, offset));
}

// The record types of the file in order.
std::vector<uint32_t> RecordTypes(const QByteArray& bytes) {
    std::vector<uint32_t> types;
    int offset = 0;
    while (offset + 8 <= bytes.size()) {
        types.push_back(Word(bytes, offset));
        const uint32_t size = Word(bytes, offset + 4);
        if (size < 8 || size % 4) break;
        offset += int(size);
    }
    return types;
}

QByteArray ThreeShapes(TPage& page) {
    page.Append(test::Line({200, 200}, {1200, 200}, 6, ColourRef(255, 0, 0)));
    page.Append(test::FilledBox({200, 400, 800, 800}, ColourRef(0, 0, 255)));
    page.Append(test::Label("Motor", {1000, 500}, 80));
    return RenderMetafile(page, MetafileRequestFor(PageExportArea(page)));
}

TEST(MetafileExport, HeaderFollowsTheFormat) {
    TPage page; // A4 landscape: 2970 x 2100 units
    const QByteArray emf = ThreeShapes(page);
    ASSERT_GT(emf.size(), int(kEmfHeaderSize) + 20);
    EXPECT_EQ(Word(emf, 0), emrHeader);
    EXPECT_EQ(Word(emf, 4), kEmfHeaderSize);
    // Frame: the area in hundredths of a millimetre of the reference device (one unit per
    // millimetre), enlarged by a twentieth: 297000 + 14850, 210000 + 10500.
    EXPECT_EQ(Long(emf, 24), 0);
    EXPECT_EQ(Long(emf, 28), 0);
    EXPECT_EQ(Long(emf, 32), 311850);
    EXPECT_EQ(Long(emf, 36), 220500);
    EXPECT_EQ(Word(emf, 40), kEmfSignature);
    EXPECT_EQ(Word(emf, 44), kEmfVersion);
    EXPECT_EQ(Word(emf, 48), uint32_t(emf.size()));
    const std::vector<uint32_t> types = RecordTypes(emf);
    EXPECT_EQ(Word(emf, 52), types.size());
    EXPECT_EQ(types.back(), uint32_t(emrEof));
    EXPECT_GE(Word(emf, 56) & 0xFFFF, 3u); // handles: the reserved one, a pen and a brush
    // The reference device: 96 pixels per inch, its size in pixels, millimetres, micrometres.
    EXPECT_EQ(Long(emf, 72), 1920);
    EXPECT_EQ(Long(emf, 76), 1440);
    EXPECT_EQ(Long(emf, 80), 508);
    EXPECT_EQ(Long(emf, 84), 381);
    EXPECT_EQ(Long(emf, 100), 508000);
    EXPECT_EQ(Long(emf, 104), 381000);
    // Bounds: the area in device pixels at 96 / 25.4 pixels per unit.
    EXPECT_EQ(Long(emf, 16), 11225);
    EXPECT_EQ(Long(emf, 20), 7937);
}

TEST(MetafileExport, AnIndependentReaderShowsTheShapes) {
    QTemporaryDir dir;
    TPage page;
    // An outline without fill drawn before anything was filled: its inside stays empty.
    auto outline = std::make_unique<TRechteck>(TRRect{1500, 1000, 2500, 1800});
    outline->ResetDefaults();
    page.Append(std::move(outline));
    const QString emf = dir.filePath("three.emf");
    const QByteArray bytes = ThreeShapes(page);
    ASSERT_TRUE(test::writeAll(emf, bytes));
    const QString svgPath = dir.filePath("three.svg");
    const test::ToolResult r =
        test::RunTool("emf2svg-conv", {"-i", emf, "-o", svgPath, "-w", "1200"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.constData();
    const QString svg = QString::fromUtf8(test::readAll(svgPath));
    ASSERT_FALSE(svg.isEmpty());
    // The red line as a stroke, the box filled blue, the text's glyphs filled black.
    EXPECT_TRUE(svg.contains(QRegularExpression("stroke=\"#[Ff][Ff]0000\""))) << svg.left(2000).toStdString();
    EXPECT_TRUE(svg.contains(QRegularExpression("fill=\"#0000[Ff][Ff]\"")));
    EXPECT_TRUE(svg.contains(QRegularExpression("fill=\"#000000\"")));
    // Rendered, the picture has ink where the three shapes are.
    const QString png = dir.filePath("three.png");
    ASSERT_EQ(test::RunTool("rsvg-convert",
                            {"-w", "297", "-h", "210", "-b", "white", "-o", png, svgPath}).ExitCode,
              0);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    const auto ink = [&](int x, int y) { return test::Inked(image.pixel(x, y)); };
    EXPECT_TRUE(ink(70, 20));  // the line at y = 20 mm
    EXPECT_TRUE(ink(50, 60));  // inside the box
    EXPECT_FALSE(ink(150, 190));
    EXPECT_TRUE(ink(150, 100));  // the outline's top edge
    EXPECT_FALSE(ink(200, 140)); // inside it
}

// Pictures go in as device-independent bitmaps, upright where they stand on the page.
TEST(MetafileExport, PicturesAreStretchedBitmaps) {
    QTemporaryDir dir;
    TPage page;
    auto picture = std::make_unique<TPixelBitmap>();
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    picture->SetPicture(red);
    picture->SetAxisParallelFrame({1485, 1050}, 400, 300); // 40 x 30 mm in the page's middle
    page.Append(std::move(picture));
    const QByteArray emf = RenderMetafile(page, MetafileRequestFor(PageExportArea(page)));
    const auto types = RecordTypes(emf);
    ASSERT_EQ(std::count(types.begin(), types.end(), uint32_t(emrStretchDiBits)), 1);
    const QString emfPath = dir.filePath("picture.emf");
    const QString svgPath = dir.filePath("picture.svg");
    const QString png = dir.filePath("picture.png");
    ASSERT_TRUE(test::writeAll(emfPath, emf));
    ASSERT_EQ(test::RunTool("emf2svg-conv", {"-i", emfPath, "-o", svgPath, "-w", "1200"}).ExitCode,
              0);
    ASSERT_EQ(test::RunTool("rsvg-convert",
                            {"-w", "297", "-h", "210", "-b", "white", "-o", png, svgPath})
                  .ExitCode,
              0);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QColor(image.pixel(148, 105)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(120, 105)), QColor(Qt::white)); // 28 mm left of the middle
}

TEST(MetafileExport, ElementsAreaAndSelectionAndTheDrawingUnchanged) {
    TPage page;
    auto* line = static_cast<TPolyLine*>(
        page.Append(test::Line({100.1f, 100.3f}, {1000.7f, 100.3f}, 6, 0)));
    const TRPointArray before = line->Points;
    const auto area = ElementsExportArea(page, false);
    ASSERT_TRUE(area);
    const QByteArray emf = RenderMetafile(page, MetafileRequestFor(*area));
    // The elements' area: (900.6 + 6) x 6 units plus 4 mm around: 98.66 x 8.6 mm.
    EXPECT_EQ(Long(emf, 32), int(std::lround(986.6 * 100 * 1.05)));
    EXPECT_EQ(line->Points, before);
    // Nothing selected: the selection gives no shapes.
    TMetafileRequest selection = MetafileRequestFor(*area);
    selection.SelectionOnly = true;
    const auto types = RecordTypes(RenderMetafile(page, selection));
    EXPECT_EQ(std::count(types.begin(), types.end(), uint32_t(emrPolyline)), 0);
    line->SetSelected(true);
    const auto selected = RecordTypes(RenderMetafile(page, selection));
    EXPECT_EQ(std::count(selected.begin(), selected.end(), uint32_t(emrPolyline)), 1);
    EXPECT_TRUE(line->Selected);
}

} // namespace
} // namespace velto
