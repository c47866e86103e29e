/*
 * Checks that an SVG drawing loaded through SvgIcon renders at whatever square size is asked for,
 * and that its disabled state is a grey copy no more opaque than the normal picture. It also
 * checks that a truncated or missing file gives a null icon, a null pixmap from that icon and a
 * null pixmap from RenderSvgPixmap.
 */
#include "app/svg_icon_engine.h"
#include "app/tool_images.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velto;

TEST(SvgIconEngineTest, RendersAtTheAskedSizeAndGreysWhenDisabled) {
    const QIcon icon = SvgIcon(ToolImagePath("SAVE_2"));
    ASSERT_FALSE(icon.isNull());
    // Each edge length must come back exactly as asked, including 37, which is neither of the
    // other two sizes.
    for (int size : {20, 32, 37}) {
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
    }
    const QImage normal = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(disabled.size(), normal.size());
    bool colourful = false;
    for (int y = 0; y < normal.height(); ++y) {
        for (int x = 0; x < normal.width(); ++x) {
            const QRgb n = normal.pixel(x, y);
            const QRgb d = disabled.pixel(x, y);
            // This proves the normal picture is not already grey, so the grey check on the
            // disabled picture tests a real change.
            colourful |= qRed(n) != qBlue(n);
            EXPECT_TRUE(qRed(d) == qGreen(d) && qGreen(d) == qBlue(d)) << x << "," << y;
            // The disabled pixel may fade but never gets more opaque than the normal one.
            EXPECT_LE(qAlpha(d), qAlpha(n)) << x << "," << y;
        }
    }
    EXPECT_TRUE(colourful) << "the normal picture keeps its colours";
}

TEST(SvgIconEngineTest, UnreadableFilesGiveNullPictures) {
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.svg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file ends inside an element, so the SVG cannot be parsed even though the file exists.
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"); // cut off
    file.close();
    // A broken file and a path that was never created must both end in null results.
    for (const QString& path : {broken, dir.filePath("missing.svg")}) {
        EXPECT_TRUE(SvgIcon(path).isNull()) << path.toStdString();
        EXPECT_TRUE(SvgIcon(path).pixmap(20, 20).isNull()) << path.toStdString();
        EXPECT_TRUE(RenderSvgPixmap(path, 32).isNull()) << path.toStdString();
    }
}
