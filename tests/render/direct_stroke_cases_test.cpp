// The direct strokes against QPainter's own for a table of paths: thin antialiased pens,
// dashes and dots, aliased pens of any width, clips.
#include "raster/direct_stroke.h"
#include "stroke_test_support.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <thread>

namespace velto {
namespace {

using test::DifferentPixels;
using test::DistanceFromPath;
using test::Ellipse;
using test::Ink;
using test::Polyline;
using test::TotalInk;

// Paths span up to about 131 pixels, so 140 leaves a margin on every side.
constexpr int kSize = 140;

// Round caps and joins are what IsDirectRoundPen accepts. setDashPattern also switches the pen to
// a custom dash style, so it is called only when dashes are given.
QPen RoundPen(double width, QList<qreal> dashes = {}, QColor colour = Qt::black) {
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    return pen;
}

using TPaint = std::function<void(QPainter&)>;

// Each call starts from white with the antialiasing hint as asked. Converting to Format_RGB32
// drops alpha, so pixel comparisons see only colour.
QImage Paint(bool antialiased, const TPaint& paint) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    paint(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QPainterPath Curve() {
    QPainterPath path;
    path.moveTo(12, 120);
    path.cubicTo(30, 10, 90, 150, 128, 20);
    return path;
}

// The outline of an ellipse through whole pixels, as the aliased engine samples circles.
QPainterPath SampledEllipse(QPointF centre, double rx, double ry) {
    // Samples about one point per pixel of mean radius, and at least 16. For example, rx = ry = 50
    // gives 50 steps, and 6,6 gives 16. Every point is rounded to a whole pixel, and k == steps
    // comes back to the start.
    const int steps = std::max(16, int((rx + ry) / 2));
    QPainterPath path;
    for (int k = 0; k <= steps; ++k) {
        const double a = 2 * std::acos(-1.0) * k / steps;
        const QPointF p(std::nearbyint(centre.x() + rx * std::cos(a)),
                        std::nearbyint(centre.y() + ry * std::sin(a)));
        k == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

struct TPathCase {
    const char* name;
    QPainterPath path;
};

// Paths between arbitrary points.
std::vector<TPathCase> SmoothPaths() {
    return {
        {"horizontal", Polyline({{10.3, 40.6}, {120.2, 40.6}})},
        {"vertical", Polyline({{50.5, 8.2}, {50.5, 130.7}})},
        {"shallow", Polyline({{8.2, 30.1}, {131.5, 52.7}})},
        {"diagonal", Polyline({{12.1, 15.4}, {124.7, 118.2}})},
        {"steep backwards", Polyline({{90.4, 130.2}, {70.7, 6.3}})},
        {"short", Polyline({{60.2, 60.7}, {62.9, 61.4}})},
        {"wiring", Polyline({{10, 20.5}, {80.25, 20.5}, {80.25, 90}, {30, 90}})},
        {"acute join", Polyline({{10, 120}, {70, 15}, {125, 120}})},
        {"closed", Polyline({{20.5, 20.5}, {115.5, 25.5}, {95.5, 110.5}, {20.5, 70.5}}, true)},
        {"circle", Ellipse({70, 70}, 50, 50)},
        {"curve", Curve()},
        {"two subpaths", Polyline({{10, 10}, {10, 130}}) + Polyline({{30, 40.4}, {130, 70.2}})},
    };
}

// Largest difference of ink between two images, pixel by pixel.
int WorstDifference(const QImage& a, const QImage& b) {
    // The largest absolute Ink difference at any pixel, over the whole kSize square.
    int worst = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            worst = std::max(worst, std::abs(Ink(a, x, y) - Ink(b, x, y)));
    return worst;
}

QImage Reference(bool antialiased, const QPainterPath& path, const QPen& pen) {
    return Paint(antialiased, [&](QPainter& p) { p.strokePath(path, pen); });
}

QImage Direct(bool antialiased, const QPainterPath& path, const QPen& pen) {
    // EXPECT_TRUE requires StrokeDirect to take the path itself rather than decline it.
    return Paint(antialiased, [&](QPainter& p) { EXPECT_TRUE(StrokeDirect(p, pen, path)); });
}

TEST(ThinStroke, OnePixelPensAsQPainterDrawsThem) {
    // The empty list gives a solid pen. {0.001, 2} and {0.001, 4} give near-zero dashes, which the
    // round caps turn into dots.
    const QList<qreal> patterns[] = {{}, {2, 4}, {8, 5}, {2, 4, 8, 4}, {0.001, 2}, {0.001, 4}};
    for (const QList<qreal>& dashes : patterns) {
        for (const TPathCase& c : SmoothPaths()) {
            SCOPED_TRACE(testing::Message() << c.name << " dashes " << dashes.size());
            const QPen pen = RoundPen(1, dashes);
            const QImage reference = Reference(true, c.path, pen);
            const QImage direct = Direct(true, c.path, pen);
            // The same walk: only rounding of the blend differs.
            EXPECT_LE(WorstDifference(direct, reference), 3);
            EXPECT_GT(TotalInk(direct), 0);
        }
    }
}

// Solid antialiased lines along a pixel axis are blended as runs when they keep clear of the
// clip's edges; a clip that comes close (but cuts nothing) takes the step-by-step walk, which
// must give exactly the same pixels.
TEST(ThinStroke, AxisLinesAsTheWalkDrawsThem) {
    const std::vector<TPathCase> lines = {
        {"level", Polyline({{10.3, 40.6}, {120.2, 40.6}})},
        {"level backwards", Polyline({{120.9, 41.1}, {10.05, 41.1}})},
        {"level on whole pixels", Polyline({{10, 40}, {120, 40}})},
        {"upright", Polyline({{50.5, 8.2}, {50.5, 130.7}})},
        {"upright backwards", Polyline({{51.7, 130.3}, {51.7, 8.9}})},
        {"within one pixel", Polyline({{60.2, 60.7}, {60.9, 60.7}})},
        {"wiring", Polyline({{10, 20.5}, {80.25, 20.5}, {80.25, 90}, {30, 90}})},
        {"closed frame", Polyline({{20.5, 20.25}, {115.5, 20.25}, {115.5, 110.75}}, true)},
    };
    for (const TPathCase& c : lines) {
        SCOPED_TRACE(c.name);
        auto paint = [&](bool close) {
            return Paint(true, [&](QPainter& p) {
                // The bounding rectangle grown by 1.5 px reaches past a one-pixel stroke's pixels
                // but cuts none of them. So the clipped paint must match the unclipped one
                // exactly.
                if (close) p.setClipRect(c.path.boundingRect().adjusted(-1.5, -1.5, 1.5, 1.5));
                EXPECT_TRUE(StrokeDirect(p, RoundPen(1), c.path));
            });
        };
        const QImage runs = paint(false);
        EXPECT_EQ(WorstDifference(runs, paint(true)), 0);
        EXPECT_GT(TotalInk(runs), 0);
    }
}

TEST(ThinStroke, KeepsToTheClipAndFollowsTheTranslation) {
    // The path runs to x = -500 and 600, far outside the image and clip, and the translation is
    // fractional in both axes.
    const QPainterPath path = Polyline({{-500, 30.3}, {600, 90.7}, {40, 130}});
    for (const QList<qreal>& dashes : {QList<qreal>{}, QList<qreal>{3, 2}}) {
        auto paint = [&](bool direct) {
            return Paint(true, [&](QPainter& p) {
                p.translate(3.5, -4.25);
                p.setClipRect(QRect(20, 10, 70, 100));
                // The (void) cast gives both branches of the conditional the type void.
                direct ? (void)StrokeDirect(p, RoundPen(1, dashes), path)
                       : p.strokePath(path, RoundPen(1, dashes));
            });
        };
        EXPECT_LE(WorstDifference(paint(true), paint(false)), 3);
    }
}

// A clip only hides pixels: inside it a one-pixel line is exactly what it is unclipped, however
// the clip cuts it (the walk passes over the steps outside the clip without drawing them).
TEST(ThinStroke, ClippedLinesAreTheUnclippedOnesInsideTheClip) {
    // A fan of lines at every slope, some starting outside the image, and a closed curve.
    QPainterPath lines;
    for (int k = 0; k < 24; ++k) {
        // 24 lines half a turn apart by π/12, offset by 0.05 rad so that none lies exactly along
        // an axis. Each starts 90 px before the centre, for example at 70.3 - 90 = -19.7 for the
        // first, so some begin outside the image.
        const double a = k * std::acos(-1.0) / 12 + 0.05;
        lines.moveTo(70.3 - 90 * std::cos(a), 69.6 - 90 * std::sin(a));
        lines.lineTo(70.3 + 55 * std::cos(a), 69.6 + 55 * std::sin(a));
    }
    lines.addEllipse(QPointF(60.4, 75.2), 50, 33);
    // Clips include one-pixel and two-pixel bands, one row at the image's top edge, and one
    // reaching past the image at 90 + 60 = 150 > 140.
    const QRect clips[] = {{0, 40, kSize, 30}, {50, 0, 25, kSize}, {33, 47, 51, 2},
                           {20, 20, 1, 100},   {0, 0, kSize, 1},   {90, 100, 60, 60}};
    const QImage whole = Paint(true, [&](QPainter& p) { StrokeDirect(p, RoundPen(1), lines); });
    for (const QRect& clip : clips) {
        SCOPED_TRACE(testing::Message()
                     << clip.x() << "," << clip.y() << " " << clip.width() << "x" << clip.height());
        const QImage clipped = Paint(true, [&](QPainter& p) {
            p.setClipRect(clip);
            StrokeDirect(p, RoundPen(1), lines);
        });
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Outside the clip the pixel must stay white. Inside, it must be the unclipped
                // stroke's pixel exactly.
                const QRgb expected = clip.contains(x, y) ? whole.pixel(x, y) : qRgb(255, 255, 255);
                wrong += clipped.pixel(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(DashedStroke, WidePensAsQPainterDrawsThem) {
    // Solid pens are absent here: every pattern is dashed or dotted.
    const QList<qreal> patterns[] = {{2, 4}, {8, 5}, {2, 4, 8, 4}, {0.001, 2}, {0.001, 4}};
    for (double width : {1.54, 2.57, 5.14}) {
        for (const QList<qreal>& dashes : patterns) {
            for (const TPathCase& c : SmoothPaths()) {
                SCOPED_TRACE(testing::Message()
                             << c.name << " width " << width << " dashes " << dashes.size());
                const QPen pen = RoundPen(width, dashes);
                const QImage reference = Reference(true, c.path, pen);
                const QImage direct = Direct(true, c.path, pen);
                // Dots are tiny discs: QPainter's flattened ones lose a little ink, the measured
                // ones gain a little.
                const long ink = TotalInk(reference);
                // Total ink may differ by 15% plus 255, about one full pixel.
                EXPECT_NEAR(double(TotalInk(direct)), double(ink), ink * 0.15 + 255);
                // Every dash and dot where QPainter puts it: only the rims differ.
                EXPECT_LE(WorstDifference(direct, reference), 127);
            }
        }
    }
}

TEST(DirectStroke, FinelySampledCurvesKeepTheirCoverage) {
    // A circle of many short segments: every pixel's coverage follows its distance from the
    // centre line, also on the outer side of each slight turn.
    QPainterPath circle;
    // 180 segments of about 1.9 px each, turning by 2° at each node.
    const int steps = 180;
    for (int k = 0; k <= steps; ++k) {
        const double a = 2 * std::acos(-1.0) * k / steps;
        const QPointF p(70.3 + 55 * std::cos(a), 69.8 + 55 * std::sin(a));
        k == 0 ? circle.moveTo(p) : circle.lineTo(p);
    }
    for (double width : {1.54, 2.57, 6.0}) {
        SCOPED_TRACE(width);
        const QImage image = Direct(true, circle, RoundPen(width));
        int worst = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const double d = DistanceFromPath(circle, QPointF(x + 0.5, y + 0.5));
                // Ideal coverage from the distance d of the pixel centre to the centre line. For
                // example, width 2.57 and d = 1.0 give 1.285 + 0.5 - 1.0 = 0.785, that is 200 of
                // 255.
                const int expected = int(std::clamp(width / 2 + 0.5 - d, 0.0, 1.0) * 255 + 0.5);
                worst = std::max(worst, std::abs(Ink(image, x, y) - expected));
            }
        }
        EXPECT_LE(worst, 6);
    }
}

TEST(DashedStroke, DotsAreRoundAndTheirGapsEmpty) {
    // Dots every 2 widths along a horizontal line: round discs 4 px across, centred every 8 px.
    const QImage image = Direct(true, Polyline({{10, 50.5}, {100, 50.5}}), RoundPen(4, {0.001, 2}));
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        const int x = 10 + 8 * k;
        EXPECT_GE(Ink(image, x, 50), 200);
        EXPECT_EQ(Ink(image, x + 4, 50), 0);
        EXPECT_EQ(Ink(image, x, 46), 0);
    }
}

// Paths through whole pixels, as the aliased engine draws.
std::vector<TPathCase> WholePixelPaths() {
    return {
        {"horizontal", Polyline({{10, 40}, {120, 40}})},
        {"vertical", Polyline({{50, 8}, {50, 130}})},
        {"diagonal", Polyline({{12, 15}, {124, 118}})},
        {"shallow", Polyline({{8, 30}, {131, 53}})},
        {"steep", Polyline({{90, 130}, {71, 6}})},
        {"short", Polyline({{60, 60}, {63, 61}})},
        {"wiring", Polyline({{10, 20}, {80, 20}, {80, 90}, {30, 90}})},
        {"acute join", Polyline({{10, 120}, {70, 15}, {125, 120}})},
        {"closed", Polyline({{20, 20}, {115, 25}, {95, 110}, {20, 70}}, true)},
        {"sampled circle", SampledEllipse({70, 70}, 50, 50)},
        {"sampled ellipse", SampledEllipse({70, 70}, 60, 25)},
        {"small circle", SampledEllipse({40, 40}, 6, 6)},
    };
}

TEST(AliasedStroke, PixelCentresWithinTheStroke) {
    // Widths from 2 up, since one-pixel aliased pens are compared exactly in
    // OnePixelPensExactlyAsQPainter.
    for (double width : {2.0, 3.0, 4.0, 5.0, 7.0, 10.0}) {
        for (const TPathCase& c : WholePixelPaths()) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << width);
            const QPen pen = RoundPen(width);
            const QImage reference = Reference(false, c.path, pen);
            const QImage direct = Direct(false, c.path, pen);
            // QPainter offsets the outline in floating point and flattens its round parts: a
            // centre right on the edge may fall either way there, and only there.
            int differences = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    if (direct.pixel(x, y) == reference.pixel(x, y)) continue;
                    ++differences;
                    const double d = DistanceFromPath(c.path, QPointF(x + 0.5, y + 0.5));
                    // A differing pixel's centre must lie within 0.25 px of the stroke's edge at
                    // width/2. At most 8 such pixels are allowed per case.
                    EXPECT_NEAR(d, width / 2, 0.25) << x << ", " << y;
                }
            }
            EXPECT_LE(differences, 8);
        }
    }
}

TEST(AliasedStroke, AxisAlignedStrokesExactly) {
    const TPathCase cases[] = {
        {"horizontal", Polyline({{10, 40}, {120, 40}})},
        {"vertical", Polyline({{50, 8}, {50, 130}})},
        {"wiring", Polyline({{10, 20}, {80, 20}, {80, 90}, {30, 90}, {30, 50}})},
        {"closed rectangle", Polyline({{20, 20}, {95, 20}, {95, 70}, {20, 70}}, true)},
        {"back along itself", Polyline({{20, 30}, {90, 30}, {50, 30}})},
    };
    for (double width : {2.0, 3.0, 4.0, 5.0, 6.0, 9.0}) {
        for (const TPathCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << width);
            const QPen pen = RoundPen(width);
            EXPECT_EQ(DifferentPixels(Direct(false, c.path, pen), Reference(false, c.path, pen)),
                      0);
        }
    }
}

// Nodes where a stroke goes straight on are merged into one band. Aliased, the stroke still
// sets exactly the pixels whose centres lie within half the width of the path, with or
// without those nodes. Antialiased, the coverage is the same as without them.
TEST(DirectStroke, StraightOnNodesChangeNothing) {
    struct Case {
        const char* name;
        QPainterPath withNodes, without;
    };
    const Case cases[] = {
        {"level and upright", Polyline({{10, 20}, {30, 20}, {60, 20}, {60, 50}, {60, 90}}),
         Polyline({{10, 20}, {60, 20}, {60, 90}})},
        {"slanting", Polyline({{10, 10}, {30, 20}, {70, 40}, {110, 60}}),
         Polyline({{10, 10}, {110, 60}})},
        {"closed", Polyline({{20, 20}, {70, 20}, {120, 20}, {120, 100}, {20, 100}}, true),
         Polyline({{20, 20}, {120, 20}, {120, 100}, {20, 100}}, true)},
        {"fractional", Polyline({{10.3, 40.7}, {50.3, 40.7}, {90.3, 40.7}, {90.3, 120.2}}),
         Polyline({{10.3, 40.7}, {90.3, 40.7}, {90.3, 120.2}})},
        {"a slight turn stays", Polyline({{10, 60}, {60, 64}, {125, 60}}),
         Polyline({{10, 60}, {60, 64}, {125, 60}})},
    };
    for (double width : {2.37, 3.61, 6.83}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << width);
            const QPen pen = RoundPen(width);
            const QImage aliased = Direct(false, c.withNodes, pen);
            EXPECT_EQ(DifferentPixels(aliased, Direct(false, c.without, pen)), 0);
            int wrong = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const bool inside =
                        DistanceFromPath(c.withNodes, QPointF(x + 0.5, y + 0.5)) < width / 2;
                    // A pixel is set exactly when its centre's distance is strictly below width/2.
                    wrong += inside != (aliased.pixel(x, y) != qRgb(255, 255, 255));
                }
            EXPECT_EQ(wrong, 0);
            // Antialiased, removing the nodes may change a pixel by at most one level.
            EXPECT_LE(WorstDifference(Direct(true, c.withNodes, pen), Direct(true, c.without, pen)),
                      1);
        }
    }
}

// Pixels that differ only at the rim of what both images draw: each has a neighbour set in
// both. A dash missing or added would differ inside as well.
bool DifferOnlyAtTheRim(const QImage& a, const QImage& b) {
    const QRgb white = qRgb(255, 255, 255);
    auto both = [&](int x, int y) {
        // Bounds are checked here so that the 3×3 neighbourhood of an edge pixel does not read
        // outside the images.
        return x >= 0 && y >= 0 && x < kSize && y < kSize && a.pixel(x, y) != white &&
               b.pixel(x, y) != white;
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            bool touches = false;
            // The neighbourhood includes the pixel itself. A differing pixel passes only if some
            // pixel in its 3×3 square is inked in both images.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    touches = touches || both(x + dx, y + dy);
            if (!touches) return false;
        }
    }
    return true;
}

TEST(AliasedStroke, DashesAndClip) {
    for (double width : {2.0, 3.0, 5.0}) {
        for (const QList<qreal>& dashes : {QList<qreal>{2, 4}, QList<qreal>{0.001, 2}}) {
            for (const TPathCase& c : WholePixelPaths()) {
                SCOPED_TRACE(testing::Message() << c.name << " width " << width);
                auto paint = [&](bool direct) {
                    return Paint(false, [&](QPainter& p) {
                        p.setClipRect(QRect(15, 5, 100, 120));
                        direct ? (void)StrokeDirect(p, RoundPen(width, dashes), c.path)
                               : p.strokePath(c.path, RoundPen(width, dashes));
                    });
                };
                const QImage direct = paint(true), reference = paint(false);
                // Dash ends fall between pixels: a pixel of a cap here and there.
                EXPECT_LE(DifferentPixels(direct, reference), 4 + TotalInk(reference) / 255 / 8);
                EXPECT_TRUE(DifferOnlyAtTheRim(direct, reference));
            }
        }
    }
}

TEST(AliasedStroke, OnePixelPensExactlyAsQPainter) {
    std::vector<TPathCase> paths = WholePixelPaths();
    for (const TPathCase& c : SmoothPaths())
        if (std::string(c.name) != "curve" && std::string(c.name) != "circle") paths.push_back(c);
    const QList<qreal> patterns[] = {{}, {2, 4}, {8, 5}, {0.001, 2}};
    for (const QList<qreal>& dashes : patterns) {
        for (const TPathCase& c : paths) {
            SCOPED_TRACE(testing::Message() << c.name << " dashes " << dashes.size());
            auto paint = [&](bool direct) {
                return Paint(false, [&](QPainter& p) {
                    // A whole-pixel translation and a clip cutting the left and bottom edges,
                    // under which the result must still match QPainter pixel for pixel.
                    p.translate(2, 1);
                    p.setClipRect(QRect(5, 0, 125, 130));
                    if (direct)
                        EXPECT_TRUE(StrokeDirect(p, RoundPen(1, dashes), c.path));
                    else
                        p.strokePath(c.path, RoundPen(1, dashes));
                });
            };
            EXPECT_EQ(DifferentPixels(paint(true), paint(false)), 0);
        }
    }
}

// A polyline stroked from its points draws what the path through them draws: open or closed,
// with repeated and broken points, both engines, thin and wide, dashed, moved and clipped.
TEST(ThinStroke, PolylinesAsTheirPaths) {
    std::vector<std::pair<std::string, QPolygonF>> lines;
    // Only single-subpath polylines are kept, so "two subpaths" and the curved paths drop out.
    // Each is taken as its polygon.
    for (const std::vector<TPathCase>& group : {SmoothPaths(), WholePixelPaths()})
        for (const TPathCase& c : group)
            if (c.path.elementCount() > 0 && c.path.toSubpathPolygons().size() == 1 &&
                std::string(c.name) != "curve" && std::string(c.name) != "circle")
                lines.emplace_back(c.name, c.path.toSubpathPolygons().front());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    lines.emplace_back("repeated and broken points",
                       QPolygonF({{10, 10}, {10, 10}, {50, 20}, {nan, 5}, {50, 20}, {90, 100}}));
    lines.emplace_back("one point", QPolygonF({{40, 40}, {40, 40}}));
    const QList<qreal> patterns[] = {{}, {2, 4}, {0.001, 2}};
    for (bool antialiased : {false, true}) {
        for (double width : {1.0, 2.0, 3.5}) {
            for (const QList<qreal>& dashes : patterns) {
                for (const auto& [name, points] : lines) {
                    for (bool closed : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << name << " closed " << closed << " dashes " << dashes.size()
                                     << " aa " << antialiased << " width " << width);
                        auto paint = [&](bool fromPoints) {
                            return Paint(antialiased, [&](QPainter& p) {
                                p.translate(2.5, 1);
                                p.setClipRect(QRect(5, 0, 125, 130));
                                const QPen pen = RoundPen(width, dashes);
                                if (fromPoints)
                                    EXPECT_TRUE(StrokePolylineDirect(p, pen, points, closed));
                                else
                                    EXPECT_TRUE(StrokeDirect(p, pen, PolylinePath(points, closed)));
                            });
                        };
                        // Every combination of engine, width, pattern and closing must give
                        // identical pixels either way.
                        EXPECT_EQ(DifferentPixels(paint(true), paint(false)), 0);
                    }
                }
            }
        }
    }
    // Mitre joins are left to the path.
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter p(&image);
    const QPen mitre(Qt::black, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // A mitre join makes StrokePolylineDirect return false, leaving the drawing to the path.
    EXPECT_FALSE(StrokePolylineDirect(p, mitre, QPolygonF({{1, 1}, {9, 9}}), false));
}

TEST(AliasedStroke, OnePixelCurvesStayWithQPainter) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Aliased, a one-pixel pen on a cubic is declined, and TotalInk of 0 shows nothing was drawn.
    EXPECT_FALSE(StrokeDirect(p, RoundPen(1), Curve()));
    p.end();
    EXPECT_EQ(TotalInk(image), 0);
}

TEST(DirectStroke, WhichPensAreDrawnDirectly) {
    struct Case {
        const char* name;
        QPen pen;
        bool direct;
    };
    QPen square = RoundPen(3);
    square.setCapStyle(Qt::SquareCap);
    QPen offset = RoundPen(3, {2, 4});
    offset.setDashOffset(1);
    QPen cosmetic = RoundPen(1);
    cosmetic.setCosmetic(true);
    // Accepted: opaque solid colour, round caps and joins, widths of one pixel or more, and dashes
    // without an offset. Each rejected case changes one of these, or is cosmetic.
    const Case cases[] = {
        {"one pixel", RoundPen(1), true},
        {"dashed", RoundPen(2, {2, 4}), true},
        {"wide", RoundPen(7.5), true},
        {"square caps", square, false},
        {"dash offset", offset, false},
        {"thinner than a pixel", RoundPen(0.6), false},
        {"cosmetic", cosmetic, false},
        {"translucent", RoundPen(2, {}, QColor(0, 0, 0, 100)), false},
        {"mitre joins", QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin), false},
        {"gradient",
         QPen(QBrush(QLinearGradient(0, 0, 10, 10)), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsDirectRoundPen(c.pen), c.direct);
    }
}

// Seeded polylines through whole pixels, as the aliased engine places nodes.
std::vector<QPainterPath> RandomPolylines(int count) {
    // The fixed seed gives the same paths on every run. Each path has 4 nodes at whole coordinates
    // from 0 to kSize - 1.
    std::mt19937 random(3);
    std::vector<QPainterPath> paths;
    for (int k = 0; k < count; ++k) {
        QPainterPath path;
        path.moveTo(random() % kSize, random() % kSize);
        for (int i = 0; i < 3; ++i)
            path.lineTo(random() % kSize, random() % kSize);
        paths.push_back(path);
    }
    return paths;
}

TEST(DirectStroke, ClipsCutTheSamePicture) {
    // Painting in bands of a clip gives the same pixels as one paint: dashes do not shift and
    // the rims do not round differently where a band cuts a segment.
    std::vector<QPainterPath> paths = RandomPolylines(80);
    paths.push_back(Polyline({{-30, 20.4}, {150, 60.3}, {20, 130.2}}));
    for (bool antialiased : {true, false}) {
        for (double width : {1.0, 2.0, 2.57, 3.0, 4.0}) {
            for (bool dashed : {false, true}) {
                const QPen pen = dashed ? RoundPen(width, {2, 3}) : RoundPen(width);
                for (const QPainterPath& path : paths) {
                    SCOPED_TRACE(testing::Message()
                                 << "width " << width << " aa " << antialiased << " dashed "
                                 << dashed << " path " << (&path - paths.data()));
                    const QImage whole =
                        Paint(antialiased, [&](QPainter& p) { StrokePathFast(p, pen, path); });
                    const QImage banded = Paint(antialiased, [&](QPainter& p) {
                        // Bands 37 px tall start at 0, 37, 74 and 111, together covering all 140
                        // rows. Each band paints the whole path again under its own clip.
                        for (int top = 0; top < kSize; top += 37) {
                            p.setClipRect(QRect(0, top, kSize, 37));
                            StrokePathFast(p, pen, path);
                        }
                    });
                    // ASSERT stops at the first mismatch instead of reporting every later
                    // combination.
                    ASSERT_EQ(DifferentPixels(whole, banded), 0);
                }
            }
        }
    }
}

TEST(DirectStroke, ThreadsPaintingAtOnceDrawTheSame) {
    // Every kind of direct stroke keeps its scratch per thread.
    auto paintAll = [](bool antialiased) {
        return Paint(antialiased, [&](QPainter& p) {
            for (double width : {1.0, 2.57, 6.0})
                for (const TPathCase& c : SmoothPaths())
                    StrokePathFast(p,
                                   RoundPen(width, width > 2 ? QList<qreal>{2, 3} : QList<qreal>{}),
                                   c.path);
        });
    };
    for (bool antialiased : {true, false}) {
        const QImage alone = paintAll(antialiased);
        // Each thread writes only its own element, and all are joined before any is read.
        QImage results[4];
        std::vector<std::thread> threads;
        for (QImage& result : results)
            threads.emplace_back([&] {
                for (int i = 0; i < 5; ++i)
                    result = paintAll(antialiased);
            });
        for (std::thread& t : threads)
            t.join();
        for (const QImage& result : results)
            EXPECT_EQ(result, alone);
    }
}

} // namespace
} // namespace velto
