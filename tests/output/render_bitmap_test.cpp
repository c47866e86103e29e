// Pictures of a page: sizes and scale from the resolution, the area of the elements, black and
// white, transparency, and the encoders' bit depths.
#include "document/page.h"
#include "model/jpeg_codec.h"
#include "output/picture_writers.h"
#include "output/render_bitmap.h"
#include "render/counting_element.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::TCountingElement;

TEST(RenderBitmap, ScaleAndPixelSizeFromTheResolution) {
    EXPECT_DOUBLE_EQ(ExportScale(150), 0.591);
    EXPECT_DOUBLE_EQ(ExportScale(300), 1.181);
    EXPECT_DOUBLE_EQ(ExportScale(20), 0.079);
    TPage landscape; // A4 landscape
    // A4 landscape is 297 x 210 mm. At 150 dpi that is 297 / 25.4 * 150 = 1753.9 by 1240.2 pixels,
    // rounded to 1754 x 1240; at 300 dpi it is 3507.9 by 2480.3.
    EXPECT_EQ(ExportPixelSize(PageExportArea(landscape), 150), QSize(1754, 1240));
    EXPECT_EQ(ExportPixelSize(PageExportArea(landscape), 300), QSize(3508, 2480));
    // Halves round to even: 2.5 and 3.5 pixels.
    EXPECT_EQ(ExportPixelSize({{}, 0.25, 0.35}, 254), QSize(2, 4));
    // Up to 10^9 pixels a side is a size; beyond it is too large, on either axis.
    EXPECT_EQ(ExportPixelSize({{}, 1e8, 1e8}, 254), QSize(1000000000, 1000000000));
    // At 254 dpi a millimetre is ten pixels, so 1.00000001e8 mm is just over 10^9 pixels; the size
    // (-1, -1) marks it as too large, whichever axis overflows.
    EXPECT_EQ(ExportPixelSize({{}, 1.00000001e8, 1}, 254), QSize(-1, -1));
    EXPECT_EQ(ExportPixelSize({{}, 1, 1.00000001e8}, 254), QSize(-1, -1));
}

TEST(RenderBitmap, ElementsAreaHasFourMillimetresAroundTheBounds) {
    TPage page;
    // A page with no elements has no bounds, so there is no area to export.
    EXPECT_FALSE(ElementsExportArea(page, false).has_value());
    page.Append(std::make_unique<TCountingElement>(TRRect{500, 300, 1500, 800})); // 100 x 50 mm
    const auto area = ElementsExportArea(page, false);
    ASSERT_TRUE(area.has_value());
    EXPECT_DOUBLE_EQ(area->WidthMm, 108.0);
    EXPECT_DOUBLE_EQ(area->HeightMm, 58.0);
    // The bounds span 1000 x 500 units, or 100 x 50 mm at ten units per millimetre. Adding 4 mm
    // (40 units) on each side gives 108 x 58 mm and moves the origin from 500, 300 to 460, 260.
    EXPECT_EQ(area->Origin, (TRPoint{460, 260}));
    // Only the selection: none selected, no area.
    EXPECT_FALSE(ElementsExportArea(page, true).has_value());
}

TEST(RenderBitmap, DrawsEveryElementAtTheAreaOriginUnselected) {
    TPage page;
    auto* box = static_cast<TCountingElement*>(page.Append(
        std::make_unique<TCountingElement>(TRRect{1000, 1000, 1100, 1100}, ColourRef(255, 0, 0))));
    // The box is selected before rendering so the test can see that it is drawn without the mark
    // and that the mark is set back afterwards.
    box->SetSelected(true);
    TBitmapRequest request;
    request.Dpi = 254; // scale 1.0: one pixel per drawing unit
    // With the origin at the box's corner and one pixel per unit, the box fills pixels 0 to 100 on
    // both axes.
    request.AreaOrigin = {1000, 1000};
    request.Size = QSize(200, 150);
    const QImage image = RenderBitmap(page, request);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(200, 150));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 50), QColor(255, 255, 255));
    EXPECT_EQ(box->DrawCount, 1);
    EXPECT_TRUE(box->Selected);               // the mark is back
    EXPECT_EQ(box->GetBounds({}).Left, 1000); // the element was not moved
    EXPECT_FALSE(box->SelectedWhenDrawn);
    // 254 dpi is ten dots per millimetre, so the image records 10000 dots per metre.
    EXPECT_EQ(image.dotsPerMeterX(), 10000);

    // With SelectionOnly set and the box now unselected, nothing is drawn and the pixel inside the
    // box stays white.
    request.SelectionOnly = true;
    box->SetSelected(false);
    const QImage none = RenderBitmap(page, request);
    EXPECT_EQ(none.pixelColor(50, 50), QColor(255, 255, 255));
}

TEST(RenderBitmap, BlackAndWhiteIsOneBitAndImpossibleSizesGiveNothing) {
    TPage page;
    page.Append(std::make_unique<TCountingElement>(TRRect{0, 0, 100, 100}, ColourRef(0, 0, 200)));
    page.Append(
        std::make_unique<TCountingElement>(TRRect{100, 0, 200, 100}, ColourRef(250, 250, 120)));
    TBitmapRequest request;
    request.Dpi = 254;
    request.Size = QSize(300, 100);
    request.BlackAndWhite = true;
    request.Background = ColourRef(1, 2, 3); // ignored: black-and-white is white behind
    const QImage mono = RenderBitmap(page, request);
    ASSERT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_EQ(mono.pixelColor(50, 50), QColor(0, 0, 0));
    // The dark blue box becomes black, while the light yellow box and the empty third stripe
    // become white despite the background colour set above.
    EXPECT_EQ(mono.pixelColor(150, 50), QColor(255, 255, 255)); // light colours go white
    EXPECT_EQ(mono.pixelColor(250, 50), QColor(255, 255, 255));

    request.Size = QSize(0, 100);
    EXPECT_TRUE(RenderBitmap(page, request).isNull());
    // A zero width and a picture of 10^10 pixels both give a null image instead of a drawing.
    request.Size = QSize(100000, 100000);
    EXPECT_TRUE(RenderBitmap(page, request).isNull());
}

// Reads the 16-bit little-endian bits-per-pixel field of the BMP info header, which lies 28 bytes
// into the file.
int BmpBitsPerPixel(const QByteArray& bmp) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bmp.constData()) + 28);
}

TEST(PictureWriters, BitmapDepthsPngTransparencyAndJpeg) {
    QImage colour(40, 30, QImage::Format_RGB32);
    colour.fill(QColor(1, 2, 3));
    colour.setPixelColor(5, 5, QColor(200, 10, 10));
    EXPECT_EQ(BmpBitsPerPixel(EncodeExportBmp(colour)), 24);
    EXPECT_EQ(BmpBitsPerPixel(EncodeExportBmp(colour.convertToFormat(QImage::Format_Mono))), 1);

    // With kTransparentKey the background pixel at (0, 0) comes back fully transparent, while the
    // red pixel stays opaque and keeps its colour.
    QImage png = QImage::fromData(EncodeExportPng(colour, kTransparentKey), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_TRUE(png.hasAlphaChannel());
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(png.pixel(5, 5)), 255);
    EXPECT_EQ(QColor(png.pixel(5, 5)), QColor(200, 10, 10));
    const QImage opaque = QImage::fromData(EncodeExportPng(colour), "PNG");
    EXPECT_EQ(qAlpha(opaque.pixel(0, 0)), 255);

    const QImage jpeg = DecodeJpeg(EncodeExportJpg(colour));
    EXPECT_EQ(jpeg.size(), colour.size());

    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    EXPECT_TRUE(WritePicture(path, colour, TPictureFormat::Png));
    EXPECT_EQ(QImageReader(path).size(), QSize(40, 30));
    EXPECT_FALSE(WritePicture(dir.filePath("missing/picture.png"), colour, TPictureFormat::Png));
    EXPECT_FALSE(WritePicture(path, QImage(), TPictureFormat::Png));
    // The name JPEG maps to the Jpg format, and an unknown name such as gif gives no format.
    EXPECT_EQ(PictureFormatFromName("JPEG"), TPictureFormat::Jpg);
    EXPECT_FALSE(PictureFormatFromName("gif").has_value());
}

} // namespace
} // namespace velto
