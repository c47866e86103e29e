/*
 * Checks TPixelBitmap, a picture element that keeps its pixels in Bitmap as RGB888, places them in
 * the four-corner frame PictureCorners, and gives them a PictureId that changes whenever the
 * pixels do. Pictures come in through LoadPictureFile or PastePicture, which fit them into the
 * view given by a TPictureViewport and leave the element untouched on every refusal. Pixel
 * operations (reduce, turn, brighten) and frame operations (normalise, transforms, hits, snapping)
 * are checked apart, and drawing is checked by sampling fractions of the frame. Helpers build
 * quadrant images, encode them in memory and forge PNG and BMP headers.
 */
#include "model/pixel_bitmap.h"
#include "base/colour.h"
#include "model/jpeg_codec.h"
#include "model/view_context.h"
#include "test_support.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <zlib.h>

using namespace velto;

namespace {

// Colours far enough apart that each quadrant is told apart within Near's tolerance, even after
// JPEG.
const QColor kRed(220, 0, 0), kGreen(0, 200, 0), kBlue(0, 0, 210), kYellow(240, 240, 0);

// Top-left red, top-right green, bottom-left blue, bottom-right yellow.
QImage QuadrantImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer halves: in a 100 by 80 image columns 50..99 and rows 40..79 form the right
            // and bottom halves.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            image.setPixelColor(x, y, !bottom ? (right ? kGreen : kRed) : (right ? kYellow : kBlue));
        }
    return image;
}

// Each channel may differ by up to the tolerance, inclusive; 16 leaves room for JPEG loss and
// antialiased edges.
bool Near(QColor a, QColor b, int tolerance = 16) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Encodes with Qt's image writer named by format into a byte array, without touching the disk.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

// A PNG made by hand so that its header can claim any size with a correct checksum.
QByteArray PngClaiming(uint32_t width, uint32_t height) {
    // Chunk layout per the PNG format: big-endian body length, four-letter type, body, then a
    // CRC-32 over type and body.
    auto chunk = [](const char* type, const QByteArray& body) {
        QByteArray out(4, 0);
        qToBigEndian<uint32_t>(uint32_t(body.size()), out.data());
        const QByteArray typed = QByteArray(type, 4) + body;
        QByteArray crc(4, 0);
        qToBigEndian<uint32_t>(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                              uInt(typed.size()))),
                               crc.data());
        return out + typed + crc;
    };
    // The 13-byte IHDR body: width, height, bit depth and colour type; compression, filter and
    // interlace bytes stay zero.
    QByteArray header(13, 0);
    qToBigEndian<uint32_t>(width, header.data());
    qToBigEndian<uint32_t>(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray::fromHex("789c030000000001")) + chunk("IEND", {});
}

// Overwrites the width and height of the BMP info header at byte offsets 18 and 22, little-endian,
// leaving the rest of the file as it was.
QByteArray BmpWithSize(const QByteArray& bmp, int32_t width, int32_t height) {
    QByteArray patched = bmp;
    qToLittleEndian<int32_t>(width, patched.data() + 18);
    qToLittleEndian<int32_t>(height, patched.data() + 22);
    return patched;
}

// 800 x 600 pixels at zoom 0.2 showing the page area (0, 0)-(4000, 3000).
TPictureViewport StandardViewport() {
    return {QSize(800, 600), TRRect{0, 0, 4000, 3000}, 0.2};
}

// Corners run top-left, top-right, bottom-right, bottom-left, so C0-C1 is the top edge and C0-C3
// the left edge, as FramePoint assumes.
TPixelBitmap PictureInFrame(const QImage& image, TRRect frame) {
    TPixelBitmap picture;
    picture.SetPicture(image);
    picture.PictureCorners = {TRPoint{frame.Left, frame.Top}, TRPoint{frame.Right, frame.Top},
                              TRPoint{frame.Right, frame.Bottom}, TRPoint{frame.Left, frame.Bottom}};
    return picture;
}

// Draws the element on white at one pixel per drawing unit.
QImage Render(const TElement& element, TRenderMode mode, bool preview = false) {
    QImage canvas(600, 500, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    TDrawContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    ctx.Painter = &painter;
    ctx.Mode = mode;
    ctx.Switches.PreviewMode = preview;
    element.Draw(ctx);
    painter.end();
    return canvas;
}

// The frame point at fractions u (along C0-C1) and v (along C0-C3).
QPoint FramePoint(const TPixelBitmap& picture, double u, double v) {
    const auto& c = picture.PictureCorners;
    // Only C0, C1 and C3 are used, which is exact for any parallelogram, the shape every transform
    // in the drawing test keeps: for the frame (100, 100)-(400, 300), u 0.25 and v 0.75 give (175,
    // 250).
    const double x = c[0].X + u * (c[1].X - c[0].X) + v * (c[3].X - c[0].X);
    const double y = c[0].Y + u * (c[1].Y - c[0].Y) + v * (c[3].Y - c[0].Y);
    return QPoint(int(std::lround(x)), int(std::lround(y)));
}

// Each quadrant's colour where the frame puts it, and white just outside every edge.
void ExpectPictureFillsFrame(const TPixelBitmap& picture, TRenderMode mode) {
    const QImage canvas = Render(picture, mode);
    struct Sample {
        double u, v;
        QColor colour;
    };
    // Quadrant centres and points 5 per cent in from two corners must show the picture; points 4
    // per cent beyond each edge, 12 or 8 units for a 300 by 200 frame, must stay white.
    const Sample samples[] = {
        {0.25, 0.25, kRed},   {0.75, 0.25, kGreen}, {0.25, 0.75, kBlue}, {0.75, 0.75, kYellow},
        {0.05, 0.05, kRed},   {0.95, 0.95, kYellow}, {-0.04, 0.5, Qt::white},
        {1.04, 0.5, Qt::white}, {0.5, -0.04, Qt::white}, {0.5, 1.04, Qt::white},
    };
    for (const Sample& s : samples) {
        const QPoint p = FramePoint(picture, s.u, s.v);
        EXPECT_TRUE(Near(canvas.pixelColor(p), s.colour))
            << "u " << s.u << " v " << s.v << " at " << p.x() << "," << p.y() << " got "
            << canvas.pixelColor(p).name().toStdString();
    }
}

} // namespace

// Loading picture files

class PictureFileTest : public ::testing::Test {
protected:
    // Each test gets its own temporary directory for the files it writes.
    QTemporaryDir dir;
    QString Write(const QString& name, const QByteArray& data) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test::writeAll(path, data));
        return path;
    }
};

// Every file must load as 100 by 80 RGB888 with a new PictureId and the right quadrant colours;
// lossless formats must match exactly, JPEG at quality 95 within 16.
TEST_F(PictureFileTest, BmpPngAndJpegLoadAt24BitsAndArePlacedInView) {
    const QImage source = QuadrantImage(100, 80);
    const struct {
        const char* name;
        QByteArray data;
        int tolerance;
    } files[] = {
        {"quadrants.bmp", Encoded(source, "BMP"), 0},
        {"QUADRANTS.BMP", Encoded(source.convertToFormat(QImage::Format_RGB32), "BMP"), 0},
        {"quadrants.png", Encoded(source, "PNG"), 0},
        {"quadrants.jpg", EncodeJpeg(source, 95), 16},
        {"png-named.jpg", Encoded(source, "PNG"), 0}, // the content decides, not the name
    };
    for (const auto& f : files) {
        TPixelBitmap picture;
        const int32_t oldId = picture.PictureId;
        EXPECT_EQ(picture.LoadPictureFile(Write(f.name, f.data), StandardViewport()),
                  TPictureError::None)
            << f.name;
        ASSERT_EQ(picture.Bitmap.size(), QSize(100, 80)) << f.name;
        EXPECT_EQ(picture.Bitmap.format(), QImage::Format_RGB888) << f.name;
        EXPECT_NE(picture.PictureId, oldId) << f.name;
        EXPECT_TRUE(Near(picture.Bitmap.pixelColor(20, 20), kRed, f.tolerance)) << f.name;
        EXPECT_TRUE(Near(picture.Bitmap.pixelColor(80, 60), kYellow, f.tolerance)) << f.name;
        // m = min(400 / 100, 300 / 80) = 3.75: 375 x 300 pixels, 1875 x 1500 units, centred.
        EXPECT_EQ(picture.PictureCorners[0], (TRPoint{1062.5f, 750}));
        EXPECT_EQ(picture.PictureCorners[2], (TRPoint{2937.5f, 2250}));
    }
}

// Fully transparent red must load as white while the single opaque blue pixel keeps its colour.
TEST_F(PictureFileTest, TransparentPartsBecomeWhite) {
    QImage argb(10, 10, QImage::Format_ARGB32);
    argb.fill(QColor(255, 0, 0, 0));
    argb.setPixelColor(5, 5, QColor(0, 0, 255, 255));
    TPixelBitmap picture;
    ASSERT_EQ(picture.LoadPictureFile(Write("alpha.png", Encoded(argb, "PNG")), StandardViewport()),
              TPictureError::None);
    EXPECT_EQ(picture.Bitmap.format(), QImage::Format_RGB888);
    EXPECT_EQ(picture.Bitmap.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(picture.Bitmap.pixelColor(5, 5), QColor(Qt::blue));
}

// Each refused file must name its error and leave the id, the corners and the 64 by 64 bitmap
// exactly as they were.
TEST_F(PictureFileTest, UnreadableFilesAreRefusedAndLeaveThePictureAlone) {
    const QImage source = QuadrantImage(64, 64);
    const QByteArray bmp = Encoded(source, "BMP");
    const QByteArray png = Encoded(source, "PNG");
    const QByteArray jpeg = EncodeJpeg(QuadrantImage(200, 200), 90);
    QByteArray random(5000, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run.
    QRandomGenerator generator(3);
    for (char& c : random) c = char(generator.bounded(256));
    QByteArray badOffset = bmp;
    // Points the BMP file header's pixel-data offset, bytes 10 to 13, 100 bytes past the end of
    // the file.
    qToLittleEndian<uint32_t>(uint32_t(bmp.size() + 100), badOffset.data() + 10);

    // An unrecognised start gives UnknownFormat, a recognised but cut or inconsistent file
    // Damaged, and an oversized, zero-width or INT32_MIN-height header TooLarge.
    const struct {
        const char* name;
        QByteArray data;
        TPictureError expected;
    } files[] = {
        {"empty.bmp", QByteArray(), TPictureError::UnknownFormat},
        {"random.jpg", random, TPictureError::UnknownFormat},
        {"text.png", QByteArray("not a picture at all"), TPictureError::UnknownFormat},
        {"cut-rows.bmp", bmp.left(bmp.size() - 200), TPictureError::Damaged},
        {"cut-header.bmp", bmp.left(20), TPictureError::Damaged},
        {"offset-beyond-end.bmp", badOffset, TPictureError::Damaged},
        {"huge.bmp", BmpWithSize(bmp, 100000, 100000), TPictureError::TooLarge},
        {"many-pixels.bmp", BmpWithSize(bmp, 30000, 30000), TPictureError::TooLarge},
        {"lowest-height.bmp", BmpWithSize(bmp, 64, INT32_MIN), TPictureError::TooLarge},
        {"zero-width.bmp", BmpWithSize(bmp, 0, 64), TPictureError::TooLarge},
        {"cut.png", png.left(png.size() / 2), TPictureError::Damaged},
        {"huge.png", PngClaiming(60000, 60000), TPictureError::TooLarge},
        {"many-pixels.png", PngClaiming(20000, 20000), TPictureError::TooLarge},
        {"cut.jpg", jpeg.left(jpeg.size() / 2), TPictureError::Damaged},
        {"random-after-marker.jpg", QByteArray("\xFF\xD8\xFF", 3) + random, TPictureError::Damaged},
    };
    // A 64 by 64 picture in the frame (10, 20)-(110, 120) whose state every refusal must keep.
    TPixelBitmap picture = PictureInFrame(source, TRRect{10, 20, 110, 120});
    const int32_t id = picture.PictureId;
    const auto corners = picture.PictureCorners;
    for (const auto& f : files) {
        EXPECT_EQ(picture.LoadPictureFile(Write(f.name, f.data), StandardViewport()), f.expected)
            << f.name;
        EXPECT_EQ(picture.PictureId, id) << f.name;
        EXPECT_EQ(picture.PictureCorners, corners) << f.name;
        EXPECT_EQ(picture.Bitmap.size(), QSize(64, 64)) << f.name;
    }
    // A missing path and a directory both give CannotOpen.
    EXPECT_EQ(picture.LoadPictureFile(dir.filePath("missing.bmp"), StandardViewport()),
              TPictureError::CannotOpen);
    EXPECT_EQ(picture.LoadPictureFile(dir.path(), StandardViewport()), TPictureError::CannotOpen);
}

// A null image is refused as UnknownFormat and leaves the bitmap null; a real one is converted to
// RGB888 and placed like a loaded file.
TEST(PixelBitmapTest, PasteFramesAndPlacesTheClipboardImage) {
    TPixelBitmap picture;
    EXPECT_EQ(picture.PastePicture(QImage(), StandardViewport()), TPictureError::UnknownFormat);
    EXPECT_TRUE(picture.Bitmap.isNull());

    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    EXPECT_EQ(picture.PastePicture(image, StandardViewport()), TPictureError::None);
    EXPECT_EQ(picture.Bitmap.format(), QImage::Format_RGB888);
    // m = min(400 / 200, 300 / 100) = 2: 400 x 200 pixels, 2000 x 1000 units.
    EXPECT_EQ(picture.PictureCorners[0], (TRPoint{1000, 1000}));
    EXPECT_EQ(picture.PictureCorners[2], (TRPoint{3000, 2000}));

    // Without a known view the frame takes one unit per pixel.
    picture.PastePicture(image, TPictureViewport{QSize(), TRRect{0, 0, 1000, 1000}, 0.2});
    // 200 by 100 units centred on the page area's centre (500, 500) span (400, 450) to (600, 550).
    EXPECT_EQ(picture.PictureCorners[0], (TRPoint{400, 450}));
    EXPECT_EQ(picture.PictureCorners[2], (TRPoint{600, 550}));
}

// Picture operations

TEST(PixelBitmapTest, ReduceResolutionSizesAndRefusals) {
    // Each side is divided by the factor and rounded: 100 / 1.414 = 70.7 gives 71, 80 / 1.414 =
    // 56.6 gives 57, 110 / 1.1 = 100 and 55 / 1.1 = 50. Refused are sides of 49 or less, results
    // shrinking neither side by 10 pixels, factors not above 1 or NaN, and results with nothing
    // left.
    const struct {
        QSize size;
        double factor;
        std::optional<QSize> expected;
    } cases[] = {
        {{100, 80}, 1.414, QSize(71, 57)},
        {{60, 45}, 1.414, std::nullopt},   // height 49 or less
        {{49, 300}, 2.0, std::nullopt},    // width 49 or less
        {{50, 50}, 1.414, QSize(35, 35)},  // the smallest reducible picture
        {{55, 55}, 1.1, std::nullopt},     // 5 pixels smaller: hardly a change
        {{100, 55}, 1.1, std::nullopt},    // 9 and 5 pixels smaller
        {{110, 55}, 1.1, QSize(100, 50)},  // 10 pixels smaller on one axis suffices
        {{100, 80}, 0.5, std::nullopt},    // growing is no reduction
        {{100, 80}, 0, std::nullopt},
        {{100, 80}, -2, std::nullopt},
        {{100, 80}, std::nan(""), std::nullopt},
        {{100, 80}, 1000, std::nullopt},   // nothing would be left
    };
    for (const auto& c : cases) {
        TPixelBitmap picture = PictureInFrame(QuadrantImage(c.size.width(), c.size.height()),
                                              TRRect{0, 0, 100, 80});
        const int32_t id = picture.PictureId;
        // The first argument picks between asking and doing; both calls must give the same answer.
        EXPECT_EQ(picture.ReduceResolution(false, c.factor), c.expected.has_value())
            << c.size.width() << "x" << c.size.height() << " / " << c.factor;
        EXPECT_EQ(picture.Bitmap.size(), c.size); // only asked
        EXPECT_EQ(picture.PictureId, id);
        EXPECT_EQ(picture.ReduceResolution(true, c.factor), c.expected.has_value());
        EXPECT_EQ(picture.Bitmap.size(), c.expected.value_or(c.size));
        EXPECT_EQ(picture.PictureId != id, c.expected.has_value());
        EXPECT_EQ(picture.Bitmap.format(), QImage::Format_RGB888);
        EXPECT_EQ(picture.PictureCorners[2], (TRPoint{100, 80})); // the frame stays
    }
}

// A 300 by 200 picture turned clockwise becomes 200 by 300, and its frame (100, 50)-(400, 250)
// turns about its centre (250, 150) into (150, 0)-(350, 300).
TEST(PixelBitmapTest, RotatePicture90TurnsPixelsAndFrameAroundTheCentre) {
    TPixelBitmap picture = PictureInFrame(QuadrantImage(300, 200), TRRect{100, 50, 400, 250});
    const int32_t id = picture.PictureId;
    picture.RotatePicture90();
    EXPECT_EQ(picture.Bitmap.size(), QSize(200, 300));
    EXPECT_NE(picture.PictureId, id);
    // Clockwise: the red top-left quadrant goes to the top right, blue (bottom left) to the top left.
    EXPECT_EQ(picture.Bitmap.pixelColor(190, 10), kRed);
    EXPECT_EQ(picture.Bitmap.pixelColor(10, 10), kBlue);
    EXPECT_EQ(picture.Bitmap.pixelColor(10, 290), kYellow);
    const std::array<TRPoint, 4> frame = {TRPoint{150, 0}, TRPoint{350, 0}, TRPoint{350, 300},
                                          TRPoint{150, 300}};
    EXPECT_EQ(picture.PictureCorners, frame);
}

// A frame already turned 30 degrees still ends axis-parallel, with the same corners as the
// unturned case above.
TEST(PixelBitmapTest, RotatePicture90OfATurnedFrameBecomesAxisParallel) {
    TPixelBitmap picture = PictureInFrame(QuadrantImage(300, 200), TRRect{100, 50, 400, 250});
    picture.Rotate({250, 150}, std::numbers::pi / 6);
    picture.RotatePicture90();
    EXPECT_NEAR(picture.PictureCorners[0].X, 150, 1e-3);
    EXPECT_NEAR(picture.PictureCorners[0].Y, 0, 1e-3);
    EXPECT_NEAR(picture.PictureCorners[2].X, 350, 1e-3);
    EXPECT_NEAR(picture.PictureCorners[2].Y, 300, 1e-3);
}

TEST(PixelBitmapTest, NormalizePictureKeepsTheShorterEdgeAndTheAspectRatio) {
    // Top edge 300, left edge 400, turned: the top edge stays, the height follows.
    TPixelBitmap picture = PictureInFrame(QuadrantImage(200, 100), TRRect{50, -50, 350, 350});
    picture.Rotate({200, 150}, std::numbers::pi / 6);
    const int32_t id = picture.PictureId;
    // The picture's ratio of 200 to 100 makes the height 300 / 2 = 150; the centre (200, 150)
    // already lies on the page and stays.
    picture.NormalizePicture(TRRect{0, 0, 4000, 3000});
    EXPECT_NEAR(picture.FrameWidth(), 300, 1e-3);
    EXPECT_NEAR(picture.FrameHeight(), 150, 1e-3);
    EXPECT_NEAR(picture.FrameCentre().X, 200, 1e-3);
    EXPECT_NEAR(picture.FrameCentre().Y, 150, 1e-3);
    EXPECT_EQ(picture.PictureCorners[0].Y, picture.PictureCorners[1].Y);
    EXPECT_EQ(picture.PictureCorners[0].X, picture.PictureCorners[3].X);
    EXPECT_EQ(picture.PictureId, id); // the pixels did not change

    // Left edge shorter: it stays, the width follows; the centre is pulled onto the page.
    TPixelBitmap outside = PictureInFrame(QuadrantImage(200, 100), TRRect{-500, 10, -100, 110});
    outside.NormalizePicture(TRRect{0, 0, 4000, 3000});
    EXPECT_NEAR(outside.FrameHeight(), 100, 1e-3);
    EXPECT_NEAR(outside.FrameWidth(), 200, 1e-3);
    EXPECT_NEAR(outside.FrameCentre().X, 0, 1e-3);
    EXPECT_NEAR(outside.FrameCentre().Y, 60, 1e-3);
}

// Each channel gets the amount added and is clamped to 0..255: 250 + 5 gives 255, 10 - 20 gives 0,
// and INT32_MAX and INT32_MIN must saturate to white and black.
TEST(PixelBitmapTest, BrightenPictureClampsEveryChannel) {
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixelColor(0, 0, QColor(250, 10, 100));
    image.setPixelColor(1, 0, QColor(0, 128, 255));
    const struct {
        int amount;
        QColor first, second;
    } cases[] = {
        {5, QColor(255, 15, 105), QColor(5, 133, 255)},
        {-20, QColor(230, 0, 80), QColor(0, 108, 235)},
        {INT32_MAX, QColor(255, 255, 255), QColor(255, 255, 255)},
        {INT32_MIN, QColor(0, 0, 0), QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        TPixelBitmap picture;
        picture.SetPicture(image);
        const int32_t id = picture.PictureId;
        picture.BrightenPicture(c.amount);
        EXPECT_EQ(picture.Bitmap.pixelColor(0, 0), c.first) << c.amount;
        EXPECT_EQ(picture.Bitmap.pixelColor(1, 0), c.second) << c.amount;
        EXPECT_EQ(picture.Bitmap.format(), QImage::Format_RGB888);
        EXPECT_NE(picture.PictureId, id); // new pixels, new id: undo must not mix them up
    }
}

TEST(PixelBitmapTest, PictureIdsStayInRange) {
    // A thousand fresh ids must all lie within 0 to 999999998.
    for (int i = 0; i < 1000; ++i) {
        const int32_t id = TPixelBitmap::NewPictureId();
        EXPECT_GE(id, 0);
        EXPECT_LE(id, 999999998);
    }
}

// Drawing

TEST(PixelBitmapTest, PictureFillsItsFrameUnderEveryTransform) {
    // Every transform works about the frame centre (250, 200) except the scale about (100, 100),
    // which makes the frame (100, 100)-(250, 400) and keeps it on the 600 by 500 canvas.
    const struct {
        const char* name;
        std::function<void(TPixelBitmap&)> transform;
    } cases[] = {
        {"axis-parallel", [](TPixelBitmap&) {}},
        {"rotated 30 degrees", [](TPixelBitmap& p) { p.Rotate({250, 200}, std::numbers::pi / 6); }},
        {"rotated 90 degrees", [](TPixelBitmap& p) { p.Rotate({250, 200}, std::numbers::pi / 2); }},
        {"rotated 180 degrees", [](TPixelBitmap& p) { p.Rotate({250, 200}, std::numbers::pi); }},
        {"mirrored left-right", [](TPixelBitmap& p) { p.MirrorH({250, 200}); }},
        {"mirrored top-bottom", [](TPixelBitmap& p) { p.MirrorV({250, 200}); }},
        {"sheared", [](TPixelBitmap& p) { p.Shear({250, 200}, 0.3, 0); }},
        {"scaled", [](TPixelBitmap& p) { p.Scale({100, 100}, 0.5, 1.5); }},
    };
    for (const auto& c : cases) {
        for (TRenderMode mode : {TRenderMode::Antialiased, TRenderMode::Aliased}) {
            SCOPED_TRACE(std::string(c.name) +
                         (mode == TRenderMode::Aliased ? " aliased" : " antialiased"));
            TPixelBitmap picture = PictureInFrame(QuadrantImage(300, 200), TRRect{100, 100, 400, 300});
            c.transform(picture);
            ExpectPictureFillsFrame(picture, mode);
        }
    }
}

// In preview only a dotted frame is drawn; selecting adds a solid outline in the selection colour
// over the pixels; an invisible picture draws nothing.
TEST(PixelBitmapTest, PreviewDrawsOnlyTheFrameAndSelectionAddsAnOutline) {
    TPixelBitmap picture = PictureInFrame(QuadrantImage(300, 200), TRRect{100, 100, 400, 300});
    const QColor selection = ToQColor(TSelectionColours().Colour1);
    // Pixels of the selection colour on the left frame edge (x 99..101) between y0 and y1.
    auto edgePixels = [&](const QImage& canvas, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 99; x <= 101; ++x) count += canvas.pixelColor(x, y) == selection;
        return count;
    };
    const QImage preview = Render(picture, TRenderMode::Aliased, true);
    EXPECT_EQ(preview.pixelColor(175, 150), QColor(Qt::white)); // no pixels
    const int dots = edgePixels(preview, 150, 250);
    // The counted strip is 3 columns by 100 rows, 300 pixels: a dotted line lands between 20 and
    // 90, a solid two-pixel line at least 200.
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 90); // dotted, not solid

    picture.SetSelected(true);
    const QImage selected = Render(picture, TRenderMode::Aliased);
    EXPECT_GE(edgePixels(selected, 150, 250), 200); // solid, two pixels wide
    EXPECT_TRUE(Near(selected.pixelColor(175, 150), kRed));

    picture.SetVisible(false);
    EXPECT_EQ(Render(picture, TRenderMode::Aliased).pixelColor(175, 150), QColor(Qt::white));
}

// Geometry operations

TEST(PixelBitmapTest, HitBoundsAndScreenRectFollowTheTurnedFrame) {
    // The 200 by 100 frame turned 45 degrees about (100, 50): (140, 90) lies 56.6 units along the
    // long axis, within its half-length 100, while (10, 90) lies 91.9 and (160, 10) 70.7 units off
    // it, beyond the half-width 50.
    TPixelBitmap picture = PictureInFrame(QuadrantImage(30, 20), TRRect{0, 0, 200, 100});
    picture.Rotate({100, 50}, std::numbers::pi / 4);
    TViewContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    EXPECT_TRUE(picture.HitPoint(ctx, QPoint(100, 50)));
    EXPECT_TRUE(picture.HitPoint(ctx, QPoint(140, 90)));   // along the turned long side
    EXPECT_FALSE(picture.HitPoint(ctx, QPoint(10, 90)));   // inside the old frame only
    EXPECT_FALSE(picture.HitPoint(ctx, QPoint(160, 10)));

    const TRRect bounds = picture.GetBounds(ctx);
    const double half = (200 + 100) / 2 / std::numbers::sqrt2; // 106.07
    EXPECT_NEAR(bounds.Left, 100 - half, 1e-3);
    EXPECT_NEAR(bounds.Right, 100 + half, 1e-3);
    EXPECT_NEAR(bounds.Top, 50 - half, 1e-3);
    EXPECT_NEAR(bounds.Bottom, 50 + half, 1e-3);
    // The screen rectangle is the pixel rectangle of the bounds grown by 4 pixels on every side.
    EXPECT_EQ(picture.GetScreenRect(ctx), ctx.View.ToPixelRect(bounds).adjusted(-4, -4, 4, 4));
    EXPECT_EQ(picture.GetOrigin(), picture.PictureCorners[0]);

    // With containment required, (-20, -70)-(230, 180) holds the turned bounds of about -6..206 by
    // -56..156.
    EXPECT_TRUE(picture.HitRect(ctx, QRect(-20, -70, 250, 250), true));
    EXPECT_FALSE(picture.HitRect(ctx, QRect(90, 40, 20, 20), false)); // inside, crossing nothing
    EXPECT_TRUE(picture.HitRect(ctx, QRect(0, 40, 40, 20), false));  // crosses the left corner
    EXPECT_FALSE(picture.HitRect(ctx, QRect(0, 40, 40, 20), true));

    const auto before = picture.PictureCorners;
    // Move shifts all four corners by the same offset.
    picture.Move({5, -7});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(picture.PictureCorners[i], (TRPoint{before[i].X + 5, before[i].Y - 7}));
}

// The snap radius is 10 units turned into pixels and kept between 8 and 50 pixels; each point lies
// right of corner C2 at (2000, 1000).
TEST(PixelBitmapTest, SnapsToTheNearestCornerWithinTenUnitsKeptBetween8And50Pixels) {
    const TPixelBitmap picture = PictureInFrame(QuadrantImage(30, 20), TRRect{0, 0, 2000, 1000});
    const struct {
        float zoom;
        float distance;
        bool snaps;
    } cases[] = {
        {0.2f, 39, true},   // 10 units are 2 pixels: raised to 8 pixels = 40 units
        {0.2f, 41, false},
        {1.0f, 9.5f, true}, // 10 pixels
        {1.0f, 10.5f, false},
        {10.0f, 4.9f, true}, // 100 pixels: limited to 50 pixels = 5 units
        {10.0f, 5.1f, false},
    };
    for (const auto& c : cases) {
        TViewContext ctx;
        ctx.View.ScaleX = ctx.View.ScaleY = c.zoom;
        TRPoint point{2000 + c.distance, 1000};
        EXPECT_EQ(picture.SnapToElement(ctx, point), c.snaps) << c.zoom << " " << c.distance;
        if (c.snaps) { EXPECT_EQ(point, (TRPoint{2000, 1000})); }
    }
    TViewContext textsOnly;
    textsOnly.Switches.OnlyTextsMoving = true;
    TRPoint point{1, 1};
    EXPECT_FALSE(picture.SnapToElement(textsOnly, point));

    std::vector<TRPoint> points;
    // Snap points are the four corners in frame order.
    picture.CollectSnapPoints(points);
    EXPECT_EQ(points, std::vector<TRPoint>(picture.PictureCorners.begin(),
                                           picture.PictureCorners.end()));
}

// The 0x80 bit of the requested kind does not appear in the element's Kind. The copy keeps its red
// after the original is brightened, and the ids differ because brightening gave the original a new
// one.
TEST(PixelBitmapTest, FactoryAndCloneGiveIndependentPictures) {
    TElementPtr created = CreateElement(kindPixelBitmap | 0x80);
    ASSERT_NE(created, nullptr);
    auto* picture = dynamic_cast<TPixelBitmap*>(created.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Kind, kindPixelBitmap);
    EXPECT_TRUE(picture->Bitmap.isNull());

    picture->SetPicture(QuadrantImage(40, 40));
    const TElementPtr copy = picture->Clone();
    picture->BrightenPicture(50);
    const auto& copied = dynamic_cast<const TPixelBitmap&>(*copy);
    EXPECT_EQ(copied.Bitmap.pixelColor(5, 5), kRed);
    EXPECT_NE(copied.PictureId, picture->PictureId);
}
