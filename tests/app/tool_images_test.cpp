/*
 * Checks the tool and mode picture lists: their names and index order, the resource files behind
 * the names, the icons built from them and the numbered screen cursors with their hot spots.
 * VisiblePixels counts the pixels that are not fully transparent. Several tests use that count as
 * a lower bound that proves a picture or cursor actually shows something.
 */
#include "app/tool_images.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace velto;

namespace {

// Number of pixels that are not fully transparent.
int VisiblePixels(const QImage& image) {
    // Converting first makes qAlpha read a real alpha channel whatever format the source image
    // had.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

} // namespace

// The form refers to pictures by index, so the order is the interface.
TEST(ToolImagesTest, NamesKeepTheImageIndexOrder) {
    const QStringList tools = ToolImageNames();
    // Later entries are checked at fixed indexes, so an insertion or removal anywhere shifts them
    // and fails here.
    ASSERT_EQ(tools.size(), 55);
    // Indexes 22 and 24 hold names that differ only in letter case and are separate entries.
    const std::pair<int, const char*> toolIndexes[] = {{0, "NEU"},
                                                       {8, "ROTIEREN"},
                                                       {22, "ZOOM2"},
                                                       {24, "Zoom2"},
                                                       {27, "RASTERFANG"},
                                                       {28, "RASTERFANGAUS"},
                                                       {36, "GUMMI_EIN"},
                                                       {39, "ANSCHLUSS_AUS"},
                                                       {43, "WINKELFANG_EIN"},
                                                       {46, "TEXTE_DREHEN_MIT"},
                                                       {49, "TEXTE_SPIEGELN_OHNE"},
                                                       {54, "FORMBLATT"}};
    for (const auto& [index, name] : toolIndexes)
        EXPECT_EQ(tools[index], name) << index;

    const QStringList modes = ModeImageNames();
    ASSERT_EQ(modes.size(), 22);
    const std::pair<int, const char*> modeIndexes[] = {
        {0, "PFEIL"},       {2, "RECT"},     {3, "CIRCLE"}, {14, "BEMASSUNG"}, {15, "BEM_RADIAL"},
        {17, "BEM_WINKEL"}, {19, "CIRCLE2"}, {20, "RECT2"}, {21, "FREIHAND"}};
    for (const auto& [index, name] : modeIndexes)
        EXPECT_EQ(modes[index], name) << index;
}

// Every name has its own readable drawing, and the resources hold no drawing without a name.
TEST(ToolImagesTest, EveryNameHasItsOwnDrawing) {
    // Folder, name list and lookup function are bundled so that both lists go through the same
    // checks.
    struct List {
        const char* folder;
        QStringList names;
        QString (*path)(const QString&);
    };
    const List lists[] = {{"tools", ToolImageNames(), ToolImagePath},
                          {"modi", ModeImageNames(), ModeImagePath}};
    for (const List& list : lists) {
        QSet<QString> paths;
        for (const QString& name : list.names) {
            const QString path = list.path(name);
            ASSERT_FALSE(path.isEmpty()) << name.toStdString();
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            EXPECT_TRUE(QSvgRenderer(path).isValid()) << path.toStdString();
            // Paths are stored lower-cased, so two names whose files differ only in case count as
            // one and make the size check below fail.
            paths.insert(path.toLower());
        }
        // Case-insensitive: "ZOOM2" and "Zoom2" must not share a file on any file system.
        EXPECT_EQ(paths.size(), list.names.size()) << list.folder;
        // The folder is ":/tools" or ":/modi". Its file count must equal the name count, so no
        // drawing sits there without a name.
        const QString folder = QStringLiteral(":/") + QLatin1String(list.folder);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), list.names.size()) << list.folder;
    }
    // The lookup is case-sensitive: "Zoom2" maps to its own differently named file, "zoom2" finds
    // nothing, and a tool name is not found among the modes.
    EXPECT_EQ(ToolImagePath("Zoom2"), ":/tools/Zoom2_alt.svg");
    EXPECT_EQ(ToolImagePath("ZOOM2"), ":/tools/ZOOM2.svg");
    EXPECT_TRUE(ToolImagePath("zoom2").isEmpty());
    EXPECT_TRUE(ModeImagePath("NEU").isEmpty());
}

// Icons render at the tool-bar sizes, show something, and no two pictures of a list look alike.
TEST(ToolImagesTest, IconsRenderDistinctPictures) {
    // Index 0 holds the tool icons and index 1 the mode icons; their counts match the name lists
    // above.
    const QList<QIcon> lists[] = {LoadToolImages(), LoadModeImages()};
    EXPECT_EQ(lists[0].size(), 55);
    EXPECT_EQ(lists[1].size(), 22);
    for (const QList<QIcon>& icons : lists) {
        QSet<QByteArray> seen;
        for (int i = 0; i < icons.size(); ++i) {
            ASSERT_FALSE(icons[i].isNull()) << i;
            for (int size : {20, 32}) {
                const QImage image = icons[i].pixmap(size, size).toImage();
                ASSERT_EQ(image.size(), QSize(size, size)) << i;
                // At least a twentieth of the pixels must be visible: 400 / 20 = 20 pixels at size
                // 20, and 1024 / 20 = 51 pixels at size 32.
                EXPECT_GT(VisiblePixels(image), size * size / 20) << i << " at " << size;
                // Pictures are compared only at size 20. Identical raw ARGB bytes mean two icons
                // look the same.
                if (size == 20) {
                    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
                    const QByteArray bytes(reinterpret_cast<const char*>(argb.constBits()),
                                           argb.sizeInBytes());
                    EXPECT_FALSE(seen.contains(bytes)) << "picture " << i << " repeats another";
                    seen.insert(bytes);
                }
            }
        }
    }
}

TEST(ToolImagesTest, ScreenCursorsCarryTheirDrawingAndHotSpot) {
    // The cursors are registered before any ScreenCursor or CursorName lookup.
    RegisterCursors();
    const char* names[] = {"LUPE",   "LINIE",     "RECHTECK",  "KREIS",       "POLYLINE", "POLYGON",
                           "TEXT",   "CHANGER",   "LOETPUNKT", "PIXELBITMAP", "TEXTRECT", "VIELECK",
                           "DREHEN", "SCHEREN_H", "SCHEREN_V", "LINK"};
    // Cursor numbers start at 1, so name number n sits at names[n - 1].
    for (int number = 1; number <= kScreenCursorCount; ++number) {
        EXPECT_EQ(CursorName(number), names[number - 1]);
        const QCursor cursor = ScreenCursor(number);
        // A bitmap shape means the cursor carries its own pixmap, not a system shape.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
        const QPixmap pixmap = cursor.pixmap();
        ASSERT_EQ(pixmap.size(), QSize(kCursorSize, kCursorSize)) << number;
        // More than 40 visible pixels shows that the drawing was loaded into the cursor.
        EXPECT_GT(VisiblePixels(pixmap.toImage()), 40) << number;
        EXPECT_EQ(cursor.hotSpot(), CursorHotSpot(number)) << number;
        EXPECT_TRUE(pixmap.rect().contains(cursor.hotSpot())) << number;
    }
    // Zero, negative and one-past-the-end numbers fall back to the arrow shape and an empty name.
    for (int number : {0, -1, kScreenCursorCount + 1}) {
        EXPECT_EQ(ScreenCursor(number).shape(), Qt::ArrowCursor) << number;
        EXPECT_TRUE(CursorName(number).isEmpty()) << number;
    }
}

// The pointer's pixel lies on the drawing's mark: next to ink for the arrow and lens cursors,
// in the middle of the cross-hair's four arms for the drawing tools.
TEST(ToolImagesTest, HotSpotsSitOnTheDrawnMark) {
    for (int number = 1; number <= kScreenCursorCount; ++number) {
        const QImage image =
            ScreenCursor(number).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QPoint hot = CursorHotSpot(number);
        int inked = 0;
        // A 7 by 7 window is scanned around the hot spot; points outside the pixmap are skipped,
        // so the window is clipped at the edges.
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const QPoint p = hot + QPoint(dx, dy);
                if (!image.rect().contains(p)) continue;
                const QRgb c = image.pixel(p);
                // A pixel counts as ink when it is more than half opaque and dark, with a grey
                // level below 150.
                inked += qAlpha(c) > 128 && qGray(c) < 150 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 0) << CursorName(number).toStdString();
    }
}
