// The grid: when it shows, where its points and lines fall, major marks and colours.
#include "render/grid.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace velto {
namespace {

const QColor kPaper(255, 255, 250);

QImage PaintGrid(const TGridSettings& settings, float zoom = 1.0f, TRPoint origin = {},
                 TRenderMode mode = TRenderMode::Aliased, int step = 10,
                 bool componentEditing = false) {
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    TViewTransform view{zoom, zoom, 0, 0};
    TGridRequest request;
    request.GridStep = step;
    request.Origin = origin;
    request.Area = image.rect();
    request.Settings = settings;
    request.Mode = mode;
    request.ComponentEditing = componentEditing;
    DrawGrid(painter, view, request);
    painter.end();
    return image;
}

TGridSettings Dots(int contrast, int markierung) {
    TGridSettings s;
    s.Kontrast = contrast;
    s.Markierung = markierung;
    s.Punktraster = true;
    return s;
}

TEST(Grid, ShowsFromEightPixelsSpacing) {
    EXPECT_FALSE(GridVisible(0.79f, 10));
    EXPECT_TRUE(GridVisible(0.8f, 10));
    EXPECT_FALSE(GridVisible(30.0f, 0)); // a damaged step draws nothing
    // Nothing drawn below the limit, whatever the settings.
    const QImage close = PaintGrid(Dots(3, 2), 0.79f);
    for (int y = 0; y < close.height(); ++y)
        for (int x = 0; x < close.width(); ++x)
            ASSERT_EQ(close.pixelColor(x, y), kPaper);
    const QImage open = PaintGrid(Dots(3, 2), 0.8f);
    EXPECT_EQ(open.pixelColor(8, 8), Qt::black);
}

TEST(Grid, MajorIntervalFollowsMarkierung) {
    EXPECT_EQ(MajorInterval(0), 0);
    EXPECT_EQ(MajorInterval(1), 4);
    EXPECT_EQ(MajorInterval(2), 5);
    EXPECT_EQ(MajorInterval(3), 10);
}

TEST(Grid, DotGridPointsAndMajorCrosses) {
    // 10 pixels spacing: plain points are single pixels (10 / 48 = 0), major points are crosses
    // of half-length 2 (10 / 8 = 1, raised to 2 below 16 pixels).
    const QImage image = PaintGrid(Dots(2, 2));
    const QColor grey(128, 128, 128);
    EXPECT_EQ(image.pixelColor(10, 10), grey);
    EXPECT_EQ(image.pixelColor(11, 10), kPaper);
    EXPECT_EQ(image.pixelColor(15, 15), kPaper);
    EXPECT_EQ(image.pixelColor(50, 50), grey);
    EXPECT_EQ(image.pixelColor(52, 50), grey);
    EXPECT_EQ(image.pixelColor(50, 48), grey);
    EXPECT_EQ(image.pixelColor(53, 50), kPaper);
    // A point that is major on one axis only is a plain point.
    EXPECT_EQ(image.pixelColor(52, 10), kPaper);

    const QImage none = PaintGrid(Dots(2, 0));
    EXPECT_EQ(none.pixelColor(50, 50), grey);
    EXPECT_EQ(none.pixelColor(52, 50), kPaper);
}

TEST(Grid, DotColourByContrastAndNothingAtZero) {
    EXPECT_EQ(PaintGrid(Dots(1, 0)).pixelColor(20, 20), QColor(192, 192, 192));
    EXPECT_EQ(PaintGrid(Dots(3, 0)).pixelColor(20, 20), QColor(0, 0, 0));
    EXPECT_EQ(PaintGrid(Dots(0, 0)).pixelColor(20, 20), kPaper);
}

TEST(Grid, RunsThroughTheOriginAndMarksMajorsFromIt) {
    const QImage image = PaintGrid(Dots(2, 2), 1.0f, {3, 7});
    EXPECT_EQ(image.pixelColor(13, 17), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(10, 10), kPaper);
    // Five steps from the origin: major.
    EXPECT_EQ(image.pixelColor(55, 57), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(53, 57), QColor(128, 128, 128));
}

TEST(Grid, LineGridMajorLinesDoubledInTheAliasedEngine) {
    TGridSettings lines = Dots(2, 2);
    lines.Punktraster = false;
    const QImage aliased = PaintGrid(lines);
    const QColor c(192, 192, 192);
    EXPECT_EQ(aliased.pixelColor(10, 33), c);
    EXPECT_EQ(aliased.pixelColor(11, 33), kPaper);
    EXPECT_EQ(aliased.pixelColor(50, 33), c);
    EXPECT_EQ(aliased.pixelColor(51, 33), c); // the second copy
    EXPECT_EQ(aliased.pixelColor(33, 51), c);

    // The antialiased engine draws majors once, darker.
    const QImage smooth = PaintGrid(lines, 1.0f, {}, TRenderMode::Antialiased);
    EXPECT_EQ(smooth.pixelColor(10, 33), QColor(204, 204, 204));
    EXPECT_EQ(smooth.pixelColor(50, 33), QColor(140, 140, 140));
    EXPECT_EQ(smooth.pixelColor(51, 33), kPaper);
}

// The light line grid is darker in the component editor, whose background is tinted; the other
// contrasts and the dot grid look the same there.
TEST(Grid, ComponentEditingDarkensTheLightLineGrid) {
    struct Case {
        TRenderMode mode;
        int contrast;
        bool componentEditing;
        QColor normal, major;
    };
    const Case cases[] = {
        {TRenderMode::Aliased, 1, false, QColor(230, 230, 230), QColor(230, 230, 230)},
        {TRenderMode::Aliased, 1, true, QColor(210, 210, 210), QColor(210, 210, 210)},
        {TRenderMode::Antialiased, 1, false, QColor(234, 234, 234), QColor(204, 204, 204)},
        {TRenderMode::Antialiased, 1, true, QColor(214, 214, 214), QColor(180, 180, 180)},
        {TRenderMode::Aliased, 2, true, QColor(192, 192, 192), QColor(192, 192, 192)},
        {TRenderMode::Antialiased, 2, true, QColor(204, 204, 204), QColor(140, 140, 140)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " contrast " << c.contrast
                                        << (c.componentEditing ? " component" : " page"));
        TGridSettings lines = Dots(c.contrast, 2);
        lines.Punktraster = false;
        const QImage image = PaintGrid(lines, 1.0f, {}, c.mode, 10, c.componentEditing);
        EXPECT_EQ(image.pixelColor(10, 33), c.normal);
        EXPECT_EQ(image.pixelColor(50, 33), c.major);
    }
    for (bool componentEditing : {false, true})
        EXPECT_EQ(PaintGrid(Dots(1, 0), 1.0f, {}, TRenderMode::Aliased, 10, componentEditing)
                      .pixelColor(20, 20),
                  QColor(192, 192, 192));
}

// The grid painted into an image of the given format through a painter moved by shift and
// clipped to clip, over the request's area.
QImage PaintGridOn(QImage::Format format, const TGridSettings& settings, float zoom, TRPoint origin,
                   TRenderMode mode, QPoint shift, QRect clip, QRect area) {
    QImage image(150, 110, format);
    image.fill(kPaper);
    QPainter painter(&image);
    painter.translate(shift);
    painter.setClipRect(clip);
    TGridRequest request;
    request.Origin = origin;
    request.Area = area;
    request.Settings = settings;
    request.Mode = mode;
    DrawGrid(painter, {zoom, zoom, 3, -4}, request);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// An RGB32 image takes the direct path; RGB888 leaves the grid to QPainter. Both must give the
// same pixels: points, crosses of every size, doubled majors, the clip and the area's edges.
TEST(Grid, WrittenStraightIntoTheImageAsQPainterDrawsIt) {
    TGridSettings lines = Dots(3, 1);
    lines.Punktraster = false;
    struct TCase {
        TGridSettings Settings;
        float Zoom;
        TRenderMode Mode;
    };
    const TCase cases[] = {
        {Dots(2, 2), 1.0f, TRenderMode::Aliased},     {Dots(3, 1), 2.0f, TRenderMode::Aliased},
        {Dots(1, 3), 5.0f, TRenderMode::Antialiased}, {Dots(2, 2), 0.9f, TRenderMode::Aliased},
        {lines, 1.3f, TRenderMode::Aliased},          {lines, 1.3f, TRenderMode::Antialiased},
    };
    const QPoint shift(-7, 5);
    const QRect area(2, 1, 131, 97);
    for (const TCase& c : cases) {
        // Clip edges at every place within a step of the 10-pixel grid; the origin off and on.
        for (int i = 0; i < 10; ++i) {
            const QRect clip(-3 + i, -2 + i, 110 + i, 80 + i);
            const TRPoint origin = i % 2 ? TRPoint{3, 7} : TRPoint{0, 0};
            SCOPED_TRACE(testing::Message() << "zoom " << c.Zoom << " clip " << clip.x());
            const QImage direct = PaintGridOn(QImage::Format_RGB32, c.Settings, c.Zoom, origin,
                                              c.Mode, shift, clip, area);
            const QImage reference = PaintGridOn(QImage::Format_RGB888, c.Settings, c.Zoom, origin,
                                                 c.Mode, shift, clip, area);
            EXPECT_NE(direct, PaintGridOn(QImage::Format_RGB32, Dots(0, 0), 1, {}, c.Mode, shift,
                                          clip, area)); // something was drawn
            EXPECT_EQ(direct, reference);
        }
    }
}

// A damaged origin or a view squeezed along one axis draws no grid (and never loops over
// billions of lines); an origin far off still puts the grid where it falls.
TEST(Grid, DamagedOriginsAndViewsDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (TRPoint origin : {TRPoint{nan, 0}, TRPoint{0, nan}, TRPoint{1e30f, 0}}) {
        const QImage image = PaintGrid(Dots(3, 2), 1.0f, origin);
        EXPECT_EQ(image.pixelColor(10, 10), kPaper);
        EXPECT_EQ(image.pixelColor(50, 50), kPaper);
    }
    QImage squeezed(120, 120, QImage::Format_RGB32);
    squeezed.fill(kPaper);
    QPainter painter(&squeezed);
    TGridRequest request;
    request.Area = squeezed.rect();
    request.Settings = Dots(3, 2);
    DrawGrid(painter, {1.0f, 1e-30f, 0, 0}, request);
    painter.end();
    EXPECT_EQ(squeezed.pixelColor(10, 10), kPaper);
    // A damaged step as wide as millions of pixels: the cross at the origin, kept to the view.
    const QImage wide = PaintGrid(Dots(3, 2), 30.0f, {}, TRenderMode::Aliased, 500000000);
    EXPECT_EQ(wide.pixelColor(0, 50), Qt::black);
    EXPECT_EQ(wide.pixelColor(50, 50), kPaper);
    // Far off but finite: the grid points still fall every 10 pixels from it.
    EXPECT_EQ(PaintGrid(Dots(3, 0), 1.0f, {1e6f, 1e6f}).pixelColor(10, 10), Qt::black);
}

TEST(Grid, SnapToGridRoundsToTheNearestPointFromTheOrigin) {
    EXPECT_EQ(SnapToGrid({14, 26}, {0, 0}, 10), (TRPoint{10, 30}));
    EXPECT_EQ(SnapToGrid({14, 26}, {3, 3}, 10), (TRPoint{13, 23}));
    EXPECT_EQ(SnapToGrid({14, 26}, {0, 0}, 0), (TRPoint{14, 26}));
}

} // namespace
} // namespace velto
