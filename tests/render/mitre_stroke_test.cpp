// Mitre-joined strokes of closed convex outlines written directly, against QPainter's own.
#include "raster/direct_stroke.h"
#include "raster/mitre_stroke.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <gtest/gtest.h>

namespace velto {
namespace {

constexpr int kSize = 120;

QPen MitrePen(double width) {
    return QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

QImage Paint(bool antialiased, bool direct, const QPainterPath& path, double width) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    if (direct)
        StrokePathFast(painter, MitrePen(width), path);
    else
        painter.strokePath(path, MitrePen(width));
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QPainterPath Closed(const QPolygonF& corners) {
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

QPolygonF Turned(const QPolygonF& corners, double degrees) {
    return QTransform().translate(60, 60).rotate(degrees).translate(-60, -60).map(corners);
}

struct TDifference {
    int Largest = 0;
    int Pixels = 0; // pixels that differ by more than the tolerance
};

TDifference Compare(const QImage& a, const QImage& b, int tolerance) {
    TDifference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int step = std::abs(qRed(a.pixel(x, y)) - qRed(b.pixel(x, y)));
            d.Largest = std::max(d.Largest, step);
            d.Pixels += step > tolerance;
        }
    return d;
}

const QPolygonF kRect{{20, 30}, {100, 30}, {100, 90}, {20, 90}};
const QPolygonF kHalfRect{{20.5, 30.5}, {99.5, 30.5}, {99.5, 89.5}, {20.5, 89.5}};
const QPolygonF kChamfered{{30, 20}, {90, 20}, {100, 30}, {100, 90}, {90, 100},
                           {30, 100}, {20, 90}, {20, 30}};

TEST(MitreStroke, LooksLikeQPainterStrokes) {
    struct Case {
        const char* name;
        QPolygonF corners;
        double width;
        bool turned = false;
    };
    const Case cases[] = {
        {"whole-pixel rectangle, 2 px", kRect, 2},
        {"whole-pixel rectangle, 3 px", kRect, 3},
        {"half-pixel rectangle, 2 px", kHalfRect, 2},
        {"rectangle, 5.14 px", kRect, 5.14},
        {"turned rectangle", Turned(kRect, 30), 2.57, true},
        {"chamfered rectangle", kChamfered, 4},
        {"reversed corners", QPolygonF(kRect.rbegin(), kRect.rend()), 3},
        {"with a corner going straight on", QPolygonF{{20, 30}, {60, 30}, {100, 30}, {100, 90},
                                                      {20, 90}},
         3},
    };
    for (const Case& c : cases) {
        for (bool antialiased : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (antialiased ? " antialiased" : " aliased"));
            const double width = antialiased ? c.width : std::nearbyint(c.width);
            const QImage direct = Paint(antialiased, true, Closed(c.corners), width);
            const QImage qt = Paint(antialiased, false, Closed(c.corners), width);
            const TDifference d = Compare(direct, qt, antialiased ? 8 : 0);
            if (antialiased) {
                // QPainter's ring overlaps itself inside each right-angled corner and inks that
                // corner pixel fully; the exact ring leaves the quarter of it that lies in the
                // hole. Everywhere else the two agree within rounding.
                EXPECT_LE(d.Largest, 64);
                EXPECT_LE(d.Pixels, 4);
            } else {
                // Whole pixels agree; on a turned edge a pixel centre within rounding of the
                // edge may fall either way.
                EXPECT_LE(d.Pixels, c.turned ? 2 : 0);
            }
        }
    }
}

QPainterPath TwoSubpaths() {
    QPainterPath path = Closed(kRect);
    path.addPath(Closed(Turned(kRect, 45)));
    return path;
}

TEST(MitreStroke, RefusesWhatItWouldDrawWrongly) {
    struct Case {
        const char* name;
        QPainterPath path;
        double width;
    };
    QPainterPath open;
    open.addPolygon(kRect);
    QPainterPath curved = Closed(kRect);
    curved.cubicTo(10, 10, 30, 30, 20, 30);
    const Case cases[] = {
        {"open outline", open, 3},
        {"curve", curved, 3},
        {"concave outline", Closed({{20, 20}, {100, 20}, {60, 50}, {100, 100}, {20, 100}}), 3},
        {"sharp corner", Closed({{20, 100}, {100, 100}, {30, 70}}), 3},
        {"pen wider than the outline", Closed({{20, 50}, {100, 50}, {100, 54}, {20, 54}}), 6},
        {"two subpaths", TwoSubpaths(), 3},
        {"flat", Closed({{20, 50}, {100, 50}, {60, 50}}), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        TDirectTarget target;
        ASSERT_TRUE(DirectTargetOf(painter, target));
        EXPECT_FALSE(StrokeConvexMitreDirect(target, c.path, c.width, qRgb(0, 0, 0)));
        painter.end();
        // Refused outlines still come out as QPainter draws them.
        EXPECT_EQ(Paint(true, true, c.path, c.width), Paint(true, false, c.path, c.width));
    }
}

// QPainter walks one-pixel pens without joins and with the same half-pixel caps, square or
// round: the direct walk draws square-capped ones too.
TEST(MitreStroke, OnePixelSquarePensLookLikeQPainters) {
    // The aliased engine places nodes on whole pixels.
    QPainterPath open;
    open.moveTo(20, 31);
    open.lineTo(90, 50);
    open.lineTo(45, 100);
    const QPainterPath paths[] = {Closed(kRect), Closed(kHalfRect), open};
    for (const QPainterPath& path : paths) {
        for (bool antialiased : {true, false}) {
            SCOPED_TRACE(std::string(antialiased ? "antialiased " : "aliased ") +
                         std::to_string(&path - paths));
            const TDifference d = Compare(Paint(antialiased, true, path, 1),
                                          Paint(antialiased, false, path, 1), 3);
            EXPECT_EQ(d.Pixels, 0);
        }
    }
}

} // namespace
} // namespace velto
