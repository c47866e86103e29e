// Aliased round strokes between whole pixels set the pattern measured once per direction and
// radius: the same pixels as the bands and discs measured where they lie.
#include "raster/aliased_stroke.h"
#include "raster/direct_target.h"
#include "stroke_test_support.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace velto {
namespace {

using test::DifferentPixels;

constexpr int kSize = 90;

QImage Paint(const TStrokeShape& shape, double radius) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDirectTarget target;
    EXPECT_TRUE(DirectTargetOf(painter, target));
    PaintStrokeShapeAliased(target, shape, radius, 0xff000000u);
    return image;
}

// Polylines through whole pixels with the short steps of sampled curves and some longer ones.
std::vector<std::vector<QPoint>> Polylines() {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> step(-5, 5), start(10, 80), far(-30, 30);
    std::vector<std::vector<QPoint>> lines;
    for (int i = 0; i < 12; ++i) {
        std::vector<QPoint> nodes{{start(random), start(random)}};
        for (int k = 0; k < 8; ++k) {
            const QPoint d =
                i % 4 == 0 ? QPoint(far(random), far(random)) : QPoint(step(random), step(random));
            nodes.push_back(nodes.back() + d);
        }
        lines.push_back(nodes);
    }
    // Wiring: long upright and level lines.
    lines.push_back({{5, 3}, {5, 80}, {60, 80}, {60, 20}, {61, 20}, {61, 70}});
    lines.push_back({{85, 88}, {85, 2}, {30, 2}});
    return lines;
}

// Whether the centre of pixel (x, y) lies within radius of the segment from a to b. A centre
// right on the edge belongs to the stroke when a point a hair to its left (and a smaller hair
// above) lies inside, as QPainter's scan lines decide.
bool InBand(QPoint a, QPoint b, double radius, int x, int y) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double rx = x + 0.5 - a.x(), ry = y + 0.5 - a.y();
    const double along = rx * dx + ry * dy, length2 = dx * dx + dy * dy;
    if (along < 0 || along > length2) return false;
    const double cross = rx * dy - ry * dx, limit = radius * radius * length2;
    const double drift = dy != 0 ? -dy : dx;
    return cross * cross < limit || (cross * cross == limit && cross * drift < 0);
}

// The same for the disc around n: on the rim, the right and lower side belong to it.
bool InDisc(QPoint n, double radius, int x, int y) {
    const double dx = x + 0.5 - n.x(), dy = y + 0.5 - n.y();
    const double d2 = dx * dx + dy * dy, r2 = radius * radius;
    return d2 < r2 || (d2 == r2 && (dx > 0 || (dx == 0 && dy > 0)));
}

// Every pixel against the bands and discs of the polyline, one by one.
TEST(AliasedStroke, RecurringPiecesCoverThePixelCentresWithinTheRadius) {
    // Radii alternate, as pens of several widths take turns on a page.
    for (double radius : {1.0, 1.5, 2.0, 2.5, 3.5, 1.0, 1.5}) {
        for (const std::vector<QPoint>& nodes : Polylines()) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " from " << nodes[0].x()
                                            << ", " << nodes[0].y());
            TStrokeShape shape;
            for (size_t i = 0; i < nodes.size(); ++i) {
                shape.Nodes.push_back({double(nodes[i].x()), double(nodes[i].y())});
                if (i > 0)
                    shape.Bands.push_back({double(nodes[i - 1].x()), double(nodes[i - 1].y()),
                                           double(nodes[i].x()), double(nodes[i].y())});
            }
            const QImage image = Paint(shape, radius);
            int wrong = 0, inked = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    bool inside = false;
                    for (size_t i = 0; i < nodes.size() && !inside; ++i)
                        inside = InDisc(nodes[i], radius, x, y) ||
                                 (i > 0 && InBand(nodes[i - 1], nodes[i], radius, x, y));
                    const bool set = image.pixel(x, y) != QColor(Qt::white).rgb();
                    wrong += set != inside;
                    inked += set;
                }
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(inked, 0);
        }
    }
}

} // namespace
} // namespace velto
