// Pictures of few colours get a colour table, with the same pixels; PNGs of them read back
// exactly, with or without the table.
#include "output/colour_table.h"
#include "output/picture_writers.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace velto {
namespace {

// A picture of up to `colours` different colours in runs of 1 to 8 pixels.
QImage Picture(int colours, QImage::Format format = QImage::Format_RGB32) {
    QImage image(97, 41, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = (x / (1 + y % 8) + y * 13) % colours;
            image.setPixel(x, y, qRgb(v * 7 % 256, v / 37, 90));
        }
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(5906);
    return image;
}

int ColourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

TEST(ColourTable, KeepsEveryPixelUpTo256Colours) {
    for (int colours : {1, 2, 17, 256}) {
        SCOPED_TRACE(colours);
        const QImage image = Picture(colours);
        ASSERT_EQ(ColourCount(image), colours);
        const std::optional<QImage> indexed = WithColourTable(image);
        ASSERT_TRUE(indexed.has_value());
        EXPECT_EQ(indexed->format(), QImage::Format_Indexed8);
        EXPECT_EQ(indexed->colorCount(), colours);
        EXPECT_EQ(indexed->convertToFormat(QImage::Format_RGB32), image);
        EXPECT_EQ(indexed->dotsPerMeterX(), 11811);
        EXPECT_EQ(indexed->dotsPerMeterY(), 5906);
    }
    // The first colour met takes the first entry.
    EXPECT_EQ(WithColourTable(Picture(5))->color(0), Picture(5).pixel(0, 0));
}

TEST(ColourTable, NothingForTooManyColoursOrOtherFormats) {
    ASSERT_EQ(ColourCount(Picture(257)), 257);
    EXPECT_FALSE(WithColourTable(Picture(257)).has_value());
    EXPECT_FALSE(WithColourTable(Picture(17), 16).has_value());
    EXPECT_TRUE(WithColourTable(Picture(16), 16).has_value());
    EXPECT_FALSE(WithColourTable(Picture(3).convertToFormat(QImage::Format_RGB888)).has_value());
    EXPECT_FALSE(WithColourTable(Picture(3).convertToFormat(QImage::Format_ARGB32_Premultiplied))
                     .has_value());
    EXPECT_FALSE(WithColourTable(QImage()).has_value());
}

TEST(ColourTable, AlphaStaysInTheTable) {
    QImage image = Picture(4).convertToFormat(QImage::Format_ARGB32);
    image.setPixel(3, 3, qRgba(1, 2, 3, 0));
    const std::optional<QImage> indexed = WithColourTable(image);
    ASSERT_TRUE(indexed.has_value());
    EXPECT_EQ(indexed->pixel(3, 3), qRgba(1, 2, 3, 0));
    EXPECT_EQ(indexed->convertToFormat(QImage::Format_ARGB32), image);
}

// The exported PNG reads back as the picture, whichever way it was written.
TEST(ColourTable, PngsReadBackExactly) {
    for (int colours : {3, 256, 600}) {
        SCOPED_TRACE(colours);
        const QImage image = Picture(colours);
        ASSERT_EQ(ColourCount(image) > 256, colours > 256);
        const QImage png = QImage::fromData(EncodeExportPng(image), "PNG");
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), image);
        EXPECT_EQ(png.dotsPerMeterX(), 11811);
    }
}

} // namespace
} // namespace velto
