/*
 * Tests for EncodeJpeg and DecodeJpeg: a colour round trip, quality clamping, grey and transparent
 * input, Adobe CMYK decoded to RGB, and damaged input sorted into TJpegError values without ending
 * the process. Helpers build test images, find the frame header for patching, and write a CMYK
 * JPEG through libjpeg directly, because the codec under test is only exercised here as a decoder
 * of such data.
 */
#include "model/jpeg_codec.h"

#include <QColor>
#include <QImage>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>

using namespace velto;

namespace {

// Four coloured quadrants: a decoder that swaps channels or rows shows it at once.
QImage QuadrantImage(int width, int height) {
    // RGB888 is also the format the round trip expects back, so the decoded pixels compare channel
    // by channel.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Quadrants split at half the size: for width 64, columns 32 to 63 are the right half.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            const QColor c = !bottom ? (right ? QColor(0, 200, 0) : QColor(220, 0, 0))
                                     : (right ? QColor(240, 240, 0) : QColor(0, 0, 210));
            image.setPixelColor(x, y, c);
        }
    return image;
}

// The largest per-channel difference, so one badly shifted channel fails the check even if the
// others match.
int ChannelDistance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Offset of the SOF0 marker's height field in a baseline JPEG.
qsizetype FrameHeaderSizeOffset(const QByteArray& jpeg) {
    // For a marker at offset s, the height bytes are at s + 5 and s + 6 and the width bytes at s +
    // 7 and s + 8, both big-endian; -1 means no baseline frame header was found.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    return sof < 0 ? -1 : sof + 5; // marker, length (2), precision (1), then height, width
}

// A 4 x 4 CMYK JPEG written by libjpeg itself, with the Adobe marker (inverted inks).
QByteArray CmykJpeg(const unsigned char stored[4]) {
    // in_color_space is set before jpeg_set_defaults because libjpeg derives the JPEG colour space
    // from it there; quality 100 keeps the single colour close after decoding.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer; it stays valid after jpeg_destroy_compress and is
    // released with std::free once copied into the QByteArray.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 4;
    info.image_height = 4;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One scanline of four pixels with four components each, the same for all four rows.
    unsigned char line[16];
    for (int x = 0; x < 4; ++x) std::copy(stored, stored + 4, line + 4 * x);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = line;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray result(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return result;
}

} // namespace

TEST(JpegCodecTest, RoundTripKeepsSizeAndColours) {
    const QImage original = QuadrantImage(64, 48);
    const QByteArray jpeg = EncodeJpeg(original, 92);
    ASSERT_FALSE(jpeg.isEmpty());
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8\xFF"));

    // The error starts as Damaged so the test sees DecodeJpeg overwrite it with None on success.
    TJpegError error = TJpegError::Damaged;
    const QImage decoded = DecodeJpeg(jpeg, &error);
    EXPECT_EQ(error, TJpegError::None);
    ASSERT_EQ(decoded.size(), original.size());
    EXPECT_EQ(decoded.format(), QImage::Format_RGB888);
    // Sample the middle of each quadrant, away from the colour edges JPEG blurs.
    for (QPoint p : {QPoint(16, 12), QPoint(48, 12), QPoint(16, 36), QPoint(48, 36)})
        EXPECT_LE(ChannelDistance(decoded.pixelColor(p), original.pixelColor(p)), 12) << p.x();
}

TEST(JpegCodecTest, QualityChangesTheSizeAndIsClamped) {
    QImage noise(96, 96, QImage::Format_RGB888);
    // A fixed seed makes the noise, and so the encoded sizes compared below, the same on every
    // run; OR-ing 0xFF000000 makes each pixel opaque.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random.generate() | 0xFF000000);
    const QByteArray low = EncodeJpeg(noise, 10), high = EncodeJpeg(noise, 95);
    EXPECT_LT(low.size(), high.size());
    // Quality is clamped to 1..100: -5 encodes exactly as 1 and 400 exactly as 100.
    EXPECT_EQ(EncodeJpeg(noise, -5), EncodeJpeg(noise, 1));
    EXPECT_EQ(EncodeJpeg(noise, 400), EncodeJpeg(noise, 100));
    EXPECT_TRUE(EncodeJpeg(QImage(), 90).isEmpty());
}

TEST(JpegCodecTest, TransparentAndGreyImagesEncode) {
    QImage grey(20, 10, QImage::Format_Grayscale8);
    grey.fill(128);
    const QImage greyBack = DecodeJpeg(EncodeJpeg(grey, 90));
    ASSERT_EQ(greyBack.size(), QSize(20, 10));
    // Mid-grey 128 must come back within 2 on every channel.
    EXPECT_LE(ChannelDistance(greyBack.pixelColor(10, 5), QColor(128, 128, 128)), 2);

    QImage argb(8, 8, QImage::Format_ARGB32);
    argb.fill(QColor(0, 0, 255, 128));
    EXPECT_FALSE(EncodeJpeg(argb, 80).isEmpty());
}

TEST(JpegCodecTest, AdobeCmykBecomesRgb) {
    const unsigned char cyanInverted[4] = {0, 255, 255, 255}; // ink C 255, M 0, Y 0, K 0
    const QImage image = DecodeJpeg(CmykJpeg(cyanInverted));
    ASSERT_EQ(image.size(), QSize(4, 4));
    EXPECT_LE(ChannelDistance(image.pixelColor(1, 1), QColor(0, 255, 255)), 3);
}

TEST(JpegCodecTest, DamagedDataIsRefusedWithoutEndingTheProgram) {
    const QByteArray jpeg = EncodeJpeg(QuadrantImage(64, 64), 90);
    ASSERT_FALSE(jpeg.isEmpty());

    QByteArray absurd = jpeg;
    const qsizetype at = FrameHeaderSizeOffset(absurd);
    ASSERT_GT(at, 0);
    // Both fields get the same two bytes, giving a frame far larger than the decoder accepts.
    absurd[at] = char(0xEA); // height 60000
    absurd[at + 1] = char(0x60);
    absurd[at + 2] = char(0xEA); // width 60000
    absurd[at + 3] = char(0x60);

    QByteArray zeroWidth = jpeg;
    zeroWidth[at + 2] = 0;
    zeroWidth[at + 3] = 0;

    // Random bytes behind a valid start marker, so the data gets past the signature check and
    // fails later.
    QByteArray noise(4000, Qt::Uninitialized);
    QRandomGenerator random(11);
    for (char& c : noise) c = char(random.bounded(256));
    noise.replace(0, 3, QByteArray("\xFF\xD8\xFF", 3));

    // Mostly entropy-coded data, so that the cut falls among the pixels, not the tables.
    QImage busy(128, 128, QImage::Format_RGB888);
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width(); ++x) busy.setPixel(x, y, random.generate() | 0xFF000000);
    const QByteArray busyJpeg = EncodeJpeg(busy, 95);

    QByteArray scrambled = jpeg; // valid headers, garbage entropy-coded data
    // The second half is overwritten with 0xFF while the last two bytes stay as written.
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() - 2; ++i) scrambled[i] = char(0xFF);

    struct Case {
        const char* name;
        QByteArray data;
        TJpegError expected;
    };
    const Case cases[] = {
        {"empty", QByteArray(), TJpegError::NotJpeg},
        {"png signature", QByteArray("\x89PNG\r\n\x1a\n", 8), TJpegError::NotJpeg},
        {"only the start marker", QByteArray("\xFF\xD8\xFF", 3), TJpegError::Damaged},
        {"cut in the header", jpeg.left(100), TJpegError::Damaged},
        {"cut in the pixel data", busyJpeg.left(busyJpeg.size() / 2), TJpegError::Truncated},
        {"absurd size", absurd, TJpegError::TooLarge},
        {"zero width", zeroWidth, TJpegError::Damaged},
        {"random bytes", noise, TJpegError::Damaged},
    };
    for (const Case& c : cases) {
        // Each case starts from None, so a case passes only if DecodeJpeg sets its own error.
        TJpegError error = TJpegError::None;
        EXPECT_TRUE(DecodeJpeg(c.data, &error).isNull()) << c.name;
        EXPECT_EQ(error, c.expected) << c.name;
    }
    // Garbage in the entropy-coded part decodes to something or fails, but never crashes.
    TJpegError error = TJpegError::None;
    const QImage image = DecodeJpeg(scrambled, &error);
    // A null image and a reported error must go together, whichever way the scrambled data turns
    // out.
    EXPECT_EQ(image.isNull(), error != TJpegError::None);
}
