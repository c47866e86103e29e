// Solid fills written straight into image pixels: the same picture as QPainter's fillPath,
// antialiased within a few levels at edge pixels, aliased pixel for pixel.
#include "raster/direct_fill.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace velto {
namespace {

// Side of every test image; Compare walks the whole kSize square.
constexpr int kSize = 120;
const QColor kBackground(200, 210, 220);
const QColor kFill(20, 90, 160);

// One painter state under test; both routes in Fill get exactly the same state.
struct TSetup {
    bool Antialiased = true;
    QRect Clip;          // none when empty
    QPointF Translation; // painter translation
    QImage::Format Format = QImage::Format_ARGB32_Premultiplied;
};

// The clip is set before the translation, so it stays in device pixels while the path moves by the
// translation.
QImage Fill(const QPainterPath& path, const TSetup& setup, bool direct) {
    QImage image(kSize, kSize, setup.Format);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, setup.Antialiased);
    if (!setup.Clip.isEmpty()) painter.setClipRect(setup.Clip);
    painter.translate(setup.Translation);
    if (direct) {
        TDirectTarget target;
        EXPECT_TRUE(DirectTargetOf(painter, target));
        // FillPathDirect reports whether it drew; every shape here must be accepted.
        EXPECT_TRUE(FillPathDirect(target, path, kFill.rgb()));
    } else {
        painter.fillPath(path, kFill);
    }
    painter.end();
    // Converting to RGB32 lets images from either format be compared pixel for pixel.
    return image.convertToFormat(QImage::Format_RGB32);
}

int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Whether all neighbours of (x, y) in the image have the colour of (x, y).
bool Interior(const QImage& image, int x, int y) {
    const QRgb centre = image.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()) continue;
            if (image.pixel(nx, ny) != centre) return false;
        }
    return true;
}

struct TComparison {
    int MaxEdgeDifference = 0;
    int InteriorMismatches = 0;
    int Mismatches = 0;
};

// Interior is judged on the expected image, so a mismatch inside a flat area counts as interior.
// MaxEdgeDifference is taken over every differing pixel, interior ones included.
TComparison Compare(const QImage& direct, const QImage& expected) {
    TComparison c;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int d = ChannelDifference(direct.pixel(x, y), expected.pixel(x, y));
            if (d == 0) continue;
            ++c.Mismatches;
            if (Interior(expected, x, y)) ++c.InteriorMismatches;
            c.MaxEdgeDifference = std::max(c.MaxEdgeDifference, d);
        }
    return c;
}

// The closed outline defaults to odd-even filling.
QPainterPath Polygon(std::initializer_list<QPointF> points, Qt::FillRule rule = Qt::OddEvenFill) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    path.setFillRule(rule);
    return path;
}

QPainterPath Ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// Starts at the centre, so arcTo first adds a straight side to the arc start; closing returns to
// the centre.
QPainterPath Pie(QRectF frame, double start, double sweep) {
    QPainterPath path;
    path.moveTo(frame.center());
    path.arcTo(frame, start, sweep);
    path.closeSubpath();
    return path;
}

// Starts on the arc itself, so closing joins the arc's ends with one straight chord.
QPainterPath Chord(QRectF frame, double start, double sweep) {
    QPainterPath path;
    path.arcMoveTo(frame, start);
    path.arcTo(frame, start, sweep);
    path.closeSubpath();
    return path;
}

// QPainterPath fills odd-even by default, so the off-centre inner ellipse, lying inside the outer
// one, is a hole.
QPainterPath Ring() {
    QPainterPath path = Ellipse({60, 60}, 50, 45);
    path.addEllipse(QPointF(58.3, 61.2), 25, 20);
    return path;
}

struct TShapeCase {
    const char* name;
    QPainterPath path;
};

std::vector<TShapeCase> Shapes() {
    // A five-pointed star drawn in one stroke: odd-even leaves the middle pentagon empty, winding
    // fills it.
    const QPainterPath star = Polygon({{60, 5}, {95, 110}, {8, 40}, {112, 40}, {25, 110}});
    QPainterPath windingStar = star;
    windingStar.setFillRule(Qt::WindingFill);
    // Far outside the image but finite, so it must be accepted; 1e300 is refused in
    // RefusesCoordinatesThatAreNotFinite.
    const double huge = 1e6;
    return {
        {"rectangle", Polygon({{10.3, 12.7}, {100.6, 12.7}, {100.6, 90.2}, {10.3, 90.2}})},
        {"whole-pixel rectangle", Polygon({{10, 12}, {100, 12}, {100, 90}, {10, 90}})},
        {"ellipse", Ellipse({60.4, 55.2}, 45, 28.5)},
        {"concave polygon",
         Polygon(
             {{5.5, 5.2}, {110.3, 8.1}, {60.7, 50.4}, {112, 113.6}, {7.1, 100.9}, {40.2, 55.5}})},
        {"self-crossing odd-even", star},
        {"self-crossing winding", windingStar},
        {"ring with hole", Ring()},
        {"tiny triangle", Polygon({{40.2, 40.3}, {40.9, 40.4}, {40.5, 40.8}})},
        {"thin sliver", Polygon({{5.3, 60.1}, {115.2, 61.4}, {115.2, 61.9}, {5.3, 60.6}})},
        {"huge triangle over the image", Polygon({{-huge, -huge}, {huge, 60.3}, {-huge, huge}})},
        {"offscreen", Polygon({{500, 500}, {900, 520}, {700, 900}})},
        {"partly outside", Polygon({{-30.4, 20.6}, {150.2, 40.1}, {60.3, 150.7}})},
        {"pie", Pie({10.5, 10.5, 100, 90}, 30, 250)},
        {"chord", Chord({15.2, 12.8, 90, 100}, 200, 120)},
        {"two overlapping subpaths",
         [] {
             QPainterPath p = Ellipse({45, 60}, 35, 35);
             p.addRect(QRectF(40.5, 20.5, 70, 50));
             return p;
         }()},
    };
}

TEST(DirectFill, AntialiasedMatchesQPainterWithinAFewLevelsAtEdges) {
    // Premultiplied and RGB32 targets, a clip in device pixels, and a fractional translation.
    const TSetup setups[] = {
        {true, {}, {}, QImage::Format_ARGB32_Premultiplied},
        {true, {}, {}, QImage::Format_RGB32},
        {true, QRect(17, 23, 71, 58), {}, QImage::Format_ARGB32_Premultiplied},
        {true, {}, QPointF(3.25, -2.5), QImage::Format_RGB32},
    };
    for (const TShapeCase& shape : Shapes()) {
        for (const TSetup& setup : setups) {
            SCOPED_TRACE(testing::Message() << shape.name << " clip " << !setup.Clip.isEmpty()
                                            << " moved " << setup.Translation.x());
            const TComparison c =
                Compare(Fill(shape.path, setup, true), Fill(shape.path, setup, false));
            EXPECT_EQ(c.InteriorMismatches, 0);
            // Antialiased edge pixels may differ by up to 8 levels.
            EXPECT_LE(c.MaxEdgeDifference, 8);
        }
    }
}

TEST(DirectFill, AliasedSetsThePixelsQPainterSets) {
    const TSetup setups[] = {
        {false, {}, {}, QImage::Format_ARGB32_Premultiplied},
        {false, QRect(17, 23, 71, 58), {}, QImage::Format_RGB32},
        {false, {}, QPointF(3.25, -2.5), QImage::Format_RGB32},
    };
    for (const TShapeCase& shape : Shapes()) {
        for (const TSetup& setup : setups) {
            SCOPED_TRACE(testing::Message() << shape.name << " clip " << !setup.Clip.isEmpty()
                                            << " moved " << setup.Translation.x());
            const TComparison c =
                Compare(Fill(shape.path, setup, true), Fill(shape.path, setup, false));
            // Aliased output must be identical everywhere.
            EXPECT_EQ(c.Mismatches, 0);
        }
    }
}

TEST(DirectFill, AliasedWholePixelPolygonsMatchQPainterExactly) {
    // Outlines on whole (and half) pixels put many pixel centres exactly on edges; only the
    // same crossing arithmetic as QPainter's gives the same pixels there.
    std::mt19937 random(11);
    // Corners from -10 to 130 go past the image on both sides; every third shape uses half-pixel
    // steps, giving many centres exactly on edges.
    std::uniform_int_distribution<int> coordinate(-10, 130);
    for (int shape = 0; shape < 60; ++shape) {
        QPolygonF polygon;
        // From 3 to 8 corners; the fill rule alternates between odd and even shapes.
        const int corners = 3 + shape % 6;
        const double unit = shape % 3 == 0 ? 0.5 : 1.0;
        for (int i = 0; i < corners; ++i)
            polygon << QPointF(coordinate(random) * unit, coordinate(random) * unit);
        QPainterPath path;
        path.addPolygon(polygon);
        path.closeSubpath();
        path.setFillRule(shape % 2 ? Qt::OddEvenFill : Qt::WindingFill);
        SCOPED_TRACE(testing::Message() << "shape " << shape);
        // The setup leaves the format at its premultiplied default.
        EXPECT_EQ(Compare(Fill(path, {false, {}, {}}, true), Fill(path, {false, {}, {}}, false))
                      .Mismatches,
                  0);
    }
}

TEST(DirectFill, EdgesThroughPixelCentresFollowQPainter) {
    // Sides on half pixels: the centres on the left and top sides stay out, those on the right
    // and bottom sides are in.
    const QPainterPath half = Polygon({{10.5, 10.5}, {20.5, 10.5}, {20.5, 30.5}, {10.5, 30.5}});
    const QImage direct = Fill(half, {false, {}, {}}, true);
    EXPECT_EQ(direct, Fill(half, {false, {}, {}}, false));
    // Column 10's centre, 10.5, lies on the left side and stays out; column 11 is in.
    EXPECT_EQ(direct.pixelColor(10, 20), kBackground);
    EXPECT_EQ(direct.pixelColor(11, 20), kFill);
    // Pixel (20, 30) has its centre on both the right and the bottom side and is in; column 21 is
    // out.
    EXPECT_EQ(direct.pixelColor(20, 30), kFill);
    EXPECT_EQ(direct.pixelColor(21, 30), kBackground);
}

TEST(DirectFill, RefusesCoordinatesThatAreNotFinite) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(kBackground);
    const QImage before = image;
    QPainter painter(&image);
    TDirectTarget target;
    ASSERT_TRUE(DirectTargetOf(painter, target));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(FillPathDirect(target, Polygon({{10, 10}, {nan, 50}, {50, 90}}), kFill.rgb()));
    EXPECT_FALSE(FillPathDirect(target, Polygon({{10, 10}, {inf, 50}, {50, 90}}), kFill.rgb()));
    // A finite but enormous coordinate is refused like NaN and infinity.
    EXPECT_FALSE(FillPathDirect(target, Polygon({{10, 10}, {1e300, 50}, {50, 90}}), kFill.rgb()));
    // Nothing to fill is no failure.
    EXPECT_TRUE(FillPathDirect(target, QPainterPath(), kFill.rgb()));
    // All three corners lie on y = 10: no area, accepted, nothing drawn.
    EXPECT_TRUE(FillPathDirect(target, Polygon({{10, 10}, {50, 10}, {90, 10}}), kFill.rgb()));
    painter.end();
    // The unchanged image shows that neither the refusals nor the empty fills wrote any pixel.
    EXPECT_EQ(image, before);
}

TEST(DirectFill, PolygonListsFillLikeTheirPath) {
    // The ring yields two closed polygons, outer and inner.
    const QList<QPolygonF> polygons = Ring().toSubpathPolygons();
    for (bool antialiased : {true, false}) {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(kBackground);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        TDirectTarget target;
        ASSERT_TRUE(DirectTargetOf(painter, target));
        EXPECT_TRUE(FillPolygonsDirect(target, polygons, Qt::OddEvenFill, kFill.rgb()));
        painter.end();
        QPainterPath samePolygons;
        for (const QPolygonF& polygon : polygons)
            samePolygons.addPolygon(polygon);
        const TComparison c = Compare(image, Fill(samePolygons, {antialiased, {}, {}}, false));
        EXPECT_EQ(c.InteriorMismatches, 0) << antialiased;
        EXPECT_LE(c.MaxEdgeDifference, antialiased ? 8 : 0) << antialiased;
        // The inner ellipse is centred at (58.3, 61.2); that pixel must stay bare.
        EXPECT_EQ(image.pixelColor(58, 61), kBackground); // the hole
    }
}

TEST(DirectFill, AntialiasedFillsAreTheSameWhenPaintedInBands) {
    for (const TShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const QImage whole = Fill(shape.path, {true, {}, {}}, true);
        QImage banded(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        banded.fill(kBackground);
        // The bands split at row 45 and are painted one after the other onto one image, each under
        // its own clip; the result must match exactly, even antialiased.
        for (const QRect band : {QRect(0, 0, kSize, 45), QRect(0, 45, kSize, kSize - 45)}) {
            QPainter painter(&banded);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRect(band);
            TDirectTarget target;
            ASSERT_TRUE(DirectTargetOf(painter, target));
            EXPECT_TRUE(FillPathDirect(target, shape.path, kFill.rgb()));
        }
        // whole is already RGB32, so banded is converted the same way before comparing.
        EXPECT_EQ(Compare(banded.convertToFormat(QImage::Format_RGB32), whole).Mismatches, 0);
    }
}

} // namespace
} // namespace velto
