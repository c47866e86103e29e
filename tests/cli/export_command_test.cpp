// velto-cli export as a user runs it: picture sizes, formats and the one-line errors.
#include "document/drawing_file.h"
#include "model/polyline.h"
#include "model/text.h"
#include "test_support.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::runCli;

// A drawing with an A4 landscape page and an A5 portrait page.
QString WriteTwoPageDrawing(const QTemporaryDir& dir) {
    // TDocument starts with one page, which the 150 dpi test below shows to be 297 x 210 mm; only
    // the added second page gets its size set, to A5 portrait in millimetres.
    TDocument doc;
    TPage& second = doc.AddPage();
    second.PageWidth = 148;
    second.PageHeight = 210;
    // The space in the file name means the path must reach the command line tool as one argument.
    const QString path = dir.filePath("two pages.spl8");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_TRUE(WriteFileBytes(path, WriteDrawing(doc)));
    return path;
}

// Shared rule for every refused export: a nonzero exit, nothing on stdout, and exactly one newline
// in stderr, so the message is a single line starting with the command prefix.
void ExpectOneLineFailure(const test::ProcessResult& r) {
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
    EXPECT_TRUE(r.err.startsWith("velto-cli export: ")) << r.err.constData();
}

// Pixel size is millimetres / 25.4 * dpi, rounded: 297 / 25.4 * 150 = 1753.9 gives 1754 and 210 /
// 25.4 * 150 = 1240.2 gives 1240, so with no page option the first, landscape page is exported.
TEST(CliExport, A4LandscapeAt150DpiIs1754By1240) {
    QTemporaryDir dir;
    const QString drawing = WriteTwoPageDrawing(dir);
    const QString out = dir.filePath("page.png");
    const auto r = runCli({"export", drawing, "-o", out, "--dpi", "150"});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.err.isEmpty());
    const QImage image(out);
    EXPECT_EQ(image.size(), QSize(1754, 1240));
    // The drawing has no elements, so pixel (100, 100) shows the white page background.
    EXPECT_EQ(image.pixelColor(100, 100), QColor(255, 255, 255));
}

// Count of pixels that are not white.
int InkPixels(const QImage& image) {
    // Compares with exact white, so anti-aliased grey edge pixels count as ink too.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++ink;
    return ink;
}

TEST(CliExport, DrawsTextsAndLinesAndTheElementsArea) {
    QTemporaryDir dir;
    TDocument doc;
    // Element coordinates are in tenths of a millimetre (height 50 is the 5 mm of the comment
    // below), so (1000, 1000) is 100 mm in, about 197 px at 50 dpi.
    auto text = std::make_unique<TText>(1);
    text->SetText(QStringLiteral("Motor M1"));
    text->SetHeight(50);
    text->PlaceAt({1000, 1000});
    doc.Page(0).Append(std::move(text));
    auto line = std::make_unique<TPolyLine>();
    // The line runs from 100 to 200 mm across at 120 mm down, about x 197 to 394 and y 236 at 50
    // dpi; width 5 is half a millimetre, roughly one pixel.
    line->Points = {{1000, 1200}, {2000, 1200}};
    line->LineWidth = 5;
    doc.Page(0).Append(std::move(line));
    const QString drawing = dir.filePath("content.spl8");
    ASSERT_TRUE(WriteFileBytes(drawing, WriteDrawing(doc)));

    const QString page = dir.filePath("page.png");
    const auto r = runCli({"export", drawing, "-o", page, "--dpi", "50"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QImage image(page);
    // The text (about 5 mm high) and the line left ink, on a white page.
    EXPECT_GT(InkPixels(image.copy(190, 190, 150, 20)), 20);
    // The strip 190 to 400 across and 230 to 240 down holds the line at y 236; more than 150 ink
    // pixels means most of its roughly 197 px length was drawn.
    EXPECT_GT(InkPixels(image.copy(190, 230, 210, 10)), 150);

    const QString area = dir.filePath("area.png");
    ASSERT_EQ(runCli({"export", drawing, "-o", area, "--area", "elements", "--dpi", "50"}).exitCode,
              0);
    const QImage cropped(area);
    // With --area elements the picture is cut to the content: the full page at 50 dpi would be 297
    // / 25.4 * 50 = 585 px wide, the elements span only about 200 px.
    EXPECT_LT(cropped.width(), 300);
    EXPECT_GT(InkPixels(cropped), 150);
}

TEST(CliExport, PagesFormatsAndOptions) {
    QTemporaryDir dir;
    const QString drawing = WriteTwoPageDrawing(dir);
    const QString jpg = dir.filePath("second.jpg");
    // --dpi=100 tests the joined option form; --page counts from 1, so 2 is the A5 page, and JPEG
    // follows from the .jpg extension.
    EXPECT_EQ(runCli({"export", drawing, "-o", jpg, "--page", "2", "--dpi=100"}).exitCode, 0);
    QImageReader reader(jpg);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(583, 827)); // 148 x 210 mm at 100 dpi

    // The .picture extension names no format, so --format bmp alone decides the file type;
    // --output is the long form of -o.
    const QString bmp = dir.filePath("bw.picture");
    EXPECT_EQ(runCli({"export", drawing, "--output", bmp, "--format", "bmp", "--bw", "--dpi", "20"})
                  .exitCode,
              0);
    const QByteArray bytes = test::readAll(bmp);
    // The check below reads two bytes at offset 28, so the file needs at least 30.
    ASSERT_GT(bytes.size(), 30);
    EXPECT_TRUE(bytes.startsWith("BM"));
    // In the BMP info header the 16-bit little-endian field at offset 28 is bits per pixel; --bw
    // must give 1.
    EXPECT_EQ(qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData()) + 28),
              1);

    const QString png = dir.filePath("clear.png");
    EXPECT_EQ(runCli({"export", drawing, "-o", png, "--transparent", "--dpi", "20"}).exitCode, 0);
    const QImage clear(png);
    ASSERT_TRUE(clear.hasAlphaChannel());
    // With --transparent the page background stays unpainted, so a blank pixel has alpha 0.
    EXPECT_EQ(qAlpha(clear.pixel(10, 10)), 0);
}

TEST(CliExport, HelpAndErrors) {
    const auto help = runCli({"export", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: velto-cli export FILE -o OUT"));
    // The top-level help must list the export verb.
    EXPECT_TRUE(runCli({"--help"}).out.contains("export"));

    QTemporaryDir dir;
    const QString drawing = WriteTwoPageDrawing(dir);
    const QString out = dir.filePath("x.png");
    const QString notDrawing = dir.filePath("text.spl8");
    ASSERT_TRUE(test::writeAll(notDrawing, "hello, this is no drawing"));
    // Pages 3 and 0 are outside a two-page, 1-based drawing; --dpi 10 is refused although 20 is
    // accepted above; --bw is refused for PNG and --transparent for BMP; two drawing files, an
    // unknown option, a file that is no drawing and a missing folder each fail as well.
    const QList<QStringList> failures = {
        {"export"},
        {"export", drawing},
        {"export", drawing, "-o"},
        {"export", drawing, "-o", out, "--page", "3"},
        {"export", drawing, "-o", out, "--page", "0"},
        {"export", drawing, "-o", out, "--dpi", "10"},
        {"export", drawing, "-o", out, "--dpi", "abc"},
        {"export", drawing, "-o", out, "--format", "gif"},
        {"export", drawing, "-o", dir.filePath("x.tiff")},
        {"export", drawing, "-o", out, "--bw"},
        {"export", drawing, "-o", dir.filePath("x.bmp"), "--transparent"},
        {"export", drawing, "-o", out, "--area", "selection"},
        {"export", drawing, "-o", out, "--area", "elements"}, // the page is empty
        {"export", drawing, "-o", out, "--frobnicate"},
        {"export", drawing, drawing, "-o", out},
        {"export", dir.filePath("missing.spl8"), "-o", out},
        {"export", notDrawing, "-o", out},
        {"export", drawing, "-o", dir.filePath("no/such/folder/x.png")},
    };
    for (const QStringList& args : failures) {
        SCOPED_TRACE(args.join(' ').toStdString());
        ExpectOneLineFailure(runCli(args));
    }
    // No refused run may leave an x.png behind, not even a partial one.
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
} // namespace velto
