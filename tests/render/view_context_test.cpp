// The view transform: drawing units to pixels and back.
#include "model/view_context.h"

#include <climits>
#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(ViewTransform, RoundsHalfToEven) {
    TViewTransform view{1, 1, 0, 0};
    struct Case {
        float x;
        int expected;
    };
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.51f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(view.ToPixelX(c.x), c.expected) << c.x;
    view = {0.5f, 0.5f, 10, -4};
    EXPECT_EQ(view.ToPixel({5, 3}), QPoint(12, -2)); // 12.5 -> 12; -2.5 -> -2
}

TEST(ViewTransform, OutOfRangeIsClampedNotUndefined) {
    TViewTransform view{1, 1, 0, 0};
    EXPECT_EQ(view.ToPixelX(1e30f), kPixelLimit);
    EXPECT_EQ(view.ToPixelY(-1e30f), -kPixelLimit);
    // A rectangle of such pixels can still be widened and measured within the int range.
    const QRect r = view.ToPixelRect({-1e30f, -1e30f, 1e30f, 1e30f}).adjusted(-8, -8, 8, 8);
    EXPECT_EQ(r.left(), -kPixelLimit - 8);
    EXPECT_GT(r.width(), 2 * kPixelLimit);
}

TEST(ViewTransform, RectFloorAndCeiling) {
    TViewTransform view{1, 1, 5, 0};
    const QRect r = view.ToPixelRect({0.1f, 0.9f, 10.1f, 10.9f});
    EXPECT_EQ(r.left(), 5);
    EXPECT_EQ(r.top(), 0);
    EXPECT_EQ(r.left() + r.width(), 16); // exclusive right edge: ceil(15.1)
    EXPECT_EQ(r.top() + r.height(), 11);
}

TEST(ViewTransform, ToDrawingAndLengths) {
    TViewTransform view{0.2f, 0.2f, 100, 50};
    const TRPoint p = view.ToDrawing(QPointF(120, 60));
    EXPECT_FLOAT_EQ(p.X, 100);
    EXPECT_FLOAT_EQ(p.Y, 50);
    view.ScaleY = 0.4f;
    EXPECT_NEAR(view.LengthToPixels(10), 3, 1e-6); // mean of both scales
}

} // namespace
} // namespace velto
