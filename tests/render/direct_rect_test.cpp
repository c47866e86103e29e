// Rectangles along the pixel axes and their rings, filled by the row-by-row shortcut, against
// the general accumulating fill of the same outlines.
#include "raster/direct_fill.h"
#include "raster/direct_rect.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace velto {
namespace {

constexpr int kSize = 80;
const QColor kBackground(200, 210, 220);
const QRgb kColour = qRgb(20, 90, 160);

QPolygonF Corners(const QRectF& r) {
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

// outer less inner through the shortcut (shortcut) or the general fill.
QImage Paint(const QRectF& outer, const QRectF& inner, const QRect& clip, QPointF shift,
             bool shortcut) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // The background differs from kColour in every channel, so any coverage, however slight, shows
    // up in LargestDifference.
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A default QRect is empty, so cases that leave the clip out paint without any clip.
    if (!clip.isEmpty()) painter.setClipRect(clip);
    // The shift is applied before DirectTargetOf, so the target is taken with the translation
    // already set, as in the "shifted by the painter" case.
    painter.translate(shift);
    TDirectTarget target;
    EXPECT_TRUE(DirectTargetOf(painter, target));
    if (shortcut) {
        EXPECT_TRUE(FillAxisRingDirect(target, outer, inner, kColour));
    } else {
        // With Qt::OddEvenFill, the inner corners cut a hole out of the outer ones, giving the
        // ring. An empty inner adds no polygon, matching what the shortcut gets.
        QList<QPolygonF> ring{Corners(outer)};
        if (!inner.isEmpty()) ring.append(Corners(inner));
        EXPECT_TRUE(FillPolygonsDirect(target, ring, Qt::OddEvenFill, kColour));
    }
    // The painter is ended before the image is returned, so all painting is in it when
    // LargestDifference reads it.
    painter.end();
    return image;
}

// Compares only the red, green and blue channels, at the same positions. It walks a's size, which
// matches b's because both come from Paint at kSize.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(AxisRing, CoversWhatTheGeneralFillCovers) {
    struct Case {
        const char* name;
        QRectF outer, inner;
        QRect clip;
        QPointF shift;
    };
    // Worked case "ring, 2.57 px pen": it is the band a 2.57 pen would stroke around the rectangle
    // 11,21,50,30. For example, 11 - 1.285 = 9.715 and 11 + 1.285 = 12.285. In "ring, side columns
    // meet", the hole 11.9–12.1 straddles the border of pixel columns 11 and 12, so each of them
    // takes a side band's coverage less 0.1 of hole. "inside one pixel" covers 0.4 × 0.3 = 0.12 of
    // pixel 30,30 and nothing else.
    const Case cases[] = {
        {"whole pixels", {10, 10, 50, 30}, {}, {}, {}},
        {"fractional sides", {10.3, 12.7, 40.2, 25.45}, {}, {}, {}},
        {"thinner than a pixel", {20.2, 20.1, 0.5, 30}, {}, {}, {}},
        {"inside one pixel", {30.2, 30.3, 0.4, 0.3}, {}, {}, {}},
        {"ring, whole pixels", {10, 10, 50, 40}, {12, 12, 46, 36}, {}, {}},
        {"ring, 2.57 px pen",
         {9.715, 19.715, 52.57, 32.57},
         {12.285, 22.285, 47.43, 27.43},
         {},
         {}},
        {"ring with a sliver of a hole", {10.4, 10.4, 20.2, 20.2}, {14.9, 14.9, 0.3, 0.4}, {}, {}},
        {"ring, side columns meet", {10.2, 10.2, 3.6, 30}, {11.9, 11.9, 0.2, 26.6}, {}, {}},
        {"clipped through the sides", {5.5, 5.5, 60, 60}, {8.5, 8.5, 54, 54}, {20, 3, 30, 40}, {}},
        {"shifted by the painter", {-10.25, -4.5, 50, 40}, {-7.75, -2, 45, 35}, {}, {17.5, 9.25}},
        {"reaching past the image", {-20.5, 60.5, 140, 40}, {-18, 63, 135, 35}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage general = Paint(c.outer, c.inner, c.clip, c.shift, false);
        const QImage shortcut = Paint(c.outer, c.inner, c.clip, c.shift, true);
        // The same areas; float sums against double products may round a level apart.
        EXPECT_LE(LargestDifference(general, shortcut), 1);
    }
}

// Widths of 1e12, NaN and an infinite inner side make the shortcut return false and leave drawing
// to QPainter. Pixel 5,5 lies inside the first rectangle, so it staying background shows that
// nothing was drawn before refusing.
TEST(AxisRing, LeavesHugeOrBrokenCoordinatesToQPainter) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TDirectTarget target;
    // ASSERT rather than EXPECT, since the calls below need a usable target.
    ASSERT_TRUE(DirectTargetOf(painter, target));
    EXPECT_FALSE(FillAxisRingDirect(target, {0, 0, 1e12, 10}, {}, kColour));
    EXPECT_FALSE(FillAxisRingDirect(target, {0, 0, qQNaN(), 10}, {}, kColour));
    EXPECT_FALSE(FillAxisRingDirect(target, {0, 0, 50, 50}, {10, 10, qInf(), 10}, kColour));
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), kBackground.rgb());
}

TEST(AxisRing, KnowsRectanglesAlongTheAxes) {
    struct Case {
        const char* name;
        QPolygonF corners;
        bool rectangle;
        QRectF rect;
    };
    // Either winding and any starting corner give the same normalised rect. Zero area, crossing
    // sides, three corners, or a side off the axes are refused.
    const Case cases[] = {
        {"clockwise from top-left", {{1, 2}, {5, 2}, {5, 7}, {1, 7}}, true, {1, 2, 4, 5}},
        {"counter-clockwise from bottom-right",
         {{5, 7}, {5, 2}, {1, 2}, {1, 7}},
         true,
         {1, 2, 4, 5}},
        {"turned", {{3, 0}, {6, 3}, {3, 6}, {0, 3}}, false, {}},
        {"flat", {{1, 2}, {5, 2}, {5, 2}, {1, 2}}, false, {}},
        {"crossed bow tie", {{1, 2}, {5, 7}, {5, 2}, {1, 7}}, false, {}},
        {"three corners", {{1, 2}, {5, 2}, {5, 7}}, false, {}},
        {"a side slanting", {{1, 2}, {5, 2}, {5, 7}, {1.5, 7}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRectF rect;
        EXPECT_EQ(AxisRectOf(c.corners, rect), c.rectangle);
        if (c.rectangle) {
            // The rect is checked only when the corners were accepted; otherwise its contents are
            // not compared.
            EXPECT_EQ(rect, c.rect);
        }
    }
    QPainterPath added;
    // A path built by addRect is accepted like its four corners.
    added.addRect(QRectF(2, 3, 10, 20));
    QRectF rect;
    EXPECT_TRUE(AxisRectOf(added, rect));
    EXPECT_EQ(rect, QRectF(2, 3, 10, 20));
    QPainterPath curved;
    curved.moveTo(0, 0);
    curved.lineTo(10, 0);
    // The control points lie on the straight side x = 10, yet a cubic element alone makes the path
    // refused.
    curved.cubicTo(10, 5, 10, 5, 10, 10);
    curved.lineTo(0, 10);
    curved.closeSubpath();
    EXPECT_FALSE(AxisRectOf(curved, rect));
}

} // namespace
} // namespace velto
