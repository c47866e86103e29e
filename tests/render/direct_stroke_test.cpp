// Wide round strokes written straight into image pixels: the same picture as QPainter's
// stroke, and QPainter's own stroke whenever the painter state is not the plain case.
#include "raster/direct_stroke.h"
#include "raster/stroke_shape.h"
#include "stroke_test_support.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPicture>
#include <QWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace velto {
namespace {

using test::DistanceFromPath;
using test::Ellipse;
using test::Ink;
using test::Polyline;
using test::TotalInk;

constexpr int kSize = 120;

QPen RoundPen(double width, QColor colour = Qt::black) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

using TPaint = std::function<void(QPainter&)>;

QImage Paint(const TPaint& paint, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(kSize, kSize, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(DirectStroke, DrawsWhatQPainterStrokes) {
    struct Case {
        const char* name;
        QPainterPath path;
    };
    const Case cases[] = {
        {"horizontal", Polyline({{10.3, 40.6}, {100.2, 40.6}})},
        {"vertical", Polyline({{50.5, 8.2}, {50.5, 110.7}})},
        {"diagonal", Polyline({{12.1, 15.4}, {104.7, 98.2}})},
        {"right-angle wiring", Polyline({{10, 20.5}, {80.25, 20.5}, {80.25, 90}, {30, 90}})},
        {"acute join", Polyline({{10, 100}, {60, 15}, {105, 100}})},
        {"closed rectangle", Polyline({{20, 20}, {95, 20}, {95, 70}, {20, 70}}, true)},
        {"circle", Ellipse({60, 60}, 40, 40)},
        {"ellipse", Ellipse({60.4, 55.2}, 45, 18.5)},
        {"all nodes on one point", Polyline({{60.2, 60.7}, {60.2, 60.7}})},
        {"repeated node", Polyline({{20, 60}, {60, 60}, {60, 60}, {60, 100}})},
    };
    for (double width : {1.5, 2.4, 5.1, 12.0, 70.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << width);
            const QImage reference =
                Paint([&](QPainter& p) { p.strokePath(c.path, RoundPen(width)); });
            const QImage direct =
                Paint([&](QPainter& p) { StrokePathFast(p, RoundPen(width), c.path); });
            const long ink = TotalInk(reference);
            EXPECT_EQ(ink == 0, TotalInk(direct) == 0);
            // QPainter's offset curves lose a few per cent of the ink of a tight ellipse.
            EXPECT_NEAR(double(TotalInk(direct)), double(ink), ink * 0.06 + 255);
            int worst = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    worst = std::max(worst, std::abs(Ink(direct, x, y) - Ink(reference, x, y)));
            // Only the antialiased rims differ (QPainter flattens round joins coarsely), by
            // less than half of full ink.
            EXPECT_LE(worst, 127);
        }
    }
}

TEST(DirectStroke, FullInkOnTheLineAndNoneBesideIt) {
    const QImage image = Paint([](QPainter& p) {
        StrokePathFast(p, RoundPen(6, QColor(0, 0, 255)), Polyline({{20, 50}, {100, 50}}));
    });
    EXPECT_EQ(image.pixelColor(60, 49), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(60, 47), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(60, 52), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(60, 44), QColor(Qt::white)); // 6 px wide: rows 47..52
    EXPECT_EQ(image.pixelColor(60, 55), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(16, 50), QColor(Qt::white)); // the round cap ends at x = 17
    EXPECT_EQ(image.pixelColor(18, 50), QColor(0, 0, 255));
}

TEST(DirectStroke, FollowsTheTranslationAndKeepsToTheClip) {
    const QPainterPath line = Polyline({{0, 30}, {200, 30}});
    const QImage image = Paint([&](QPainter& p) {
        p.translate(0, 20);
        p.setClipRect(QRect(30, 0, 40, 100)); // logical: x 30..69
        StrokePathFast(p, RoundPen(4), line);
    });
    EXPECT_EQ(Ink(image, 50, 50), 255);
    EXPECT_EQ(Ink(image, 50, 30), 0);
    EXPECT_EQ(Ink(image, 29, 50), 0);
    EXPECT_EQ(Ink(image, 30, 50), 255);
    EXPECT_EQ(Ink(image, 69, 50), 255);
    EXPECT_EQ(Ink(image, 70, 50), 0);
}

TEST(DirectStroke, OnlyThePlainPainterStateIsWrittenDirectly) {
    struct Case {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> setUp;
        bool direct;
    };
    const Case cases[] = {
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, true},
        {"RGB32", QImage::Format_RGB32, [](QPainter&) {}, true},
        {"translated", QImage::Format_RGB32, [](QPainter& p) { p.translate(5.5, -3); }, true},
        {"one clip rectangle", QImage::Format_RGB32,
         [](QPainter& p) { p.setClipRect(10, 10, 50, 50); }, true},
        {"not premultiplied", QImage::Format_ARGB32, [](QPainter&) {}, false},
        {"16 bit", QImage::Format_RGB16, [](QPainter&) {}, false},
        {"aliased", QImage::Format_RGB32,
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); }, true},
        {"scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }, false},
        {"turned", QImage::Format_RGB32, [](QPainter& p) { p.rotate(30); }, false},
        {"translucent painter", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); },
         false},
        {"other composition", QImage::Format_RGB32,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Xor); }, false},
        {"clip of two rectangles", QImage::Format_RGB32,
         [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(50, 50, 10, 10)); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(40, 40, c.format);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        c.setUp(painter);
        TDirectTarget target;
        EXPECT_EQ(DirectTargetOf(painter, target), c.direct);
        if (c.direct) {
            EXPECT_EQ(target.Antialiased, painter.testRenderHint(QPainter::Antialiasing));
        }
    }
    // A recording has no pixels.
    QPicture picture;
    QPainter recording(&picture);
    recording.setRenderHint(QPainter::Antialiasing);
    TDirectTarget target;
    EXPECT_FALSE(DirectTargetOf(recording, target));
    QPainter inactive;
    EXPECT_FALSE(DirectTargetOf(inactive, target));
}

// A child widget scrolled inside its parent, as the page editor paints: the painter draws
// into the parent's image through an offset and the paint region.
class TStrokeWidget : public QWidget {
public:
    TStrokeWidget(QWidget* parent, bool direct) : QWidget(parent), direct_(direct) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-3, -2);
        const QPainterPath path = Polyline({{10, 10}, {80, 10}, {80, 60}});
        direct_ ? StrokePathFast(p, RoundPen(4), path) : p.strokePath(path, RoundPen(4));
    }

private:
    bool direct_;
};

TEST(DirectStroke, WidgetsInsideTheirParentDrawAtTheirPlace) {
    QImage images[2];
    for (bool direct : {false, true}) {
        QWidget parent;
        parent.resize(200, 150);
        auto* child = new TStrokeWidget(&parent, direct);
        child->setGeometry(50, 40, 120, 100);
        images[direct] = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The corner of the line: (80, 10) - (3, 2) + (50, 40); the line goes down from there.
    EXPECT_EQ(Ink(images[true], 127, 48), 255);
    EXPECT_EQ(Ink(images[true], 127, 80), 255);
    const int background = Ink(images[true], 195, 145);
    EXPECT_EQ(Ink(images[true], 133, 80), background);
    EXPECT_EQ(Ink(images[true], 100, 54), background);
    const long ink = TotalInk(images[false]);
    EXPECT_GT(ink, 0);
    EXPECT_NEAR(double(TotalInk(images[true])), double(ink), ink * 0.04);
}

TEST(AxisLinesAliased, SamePixelsAsTheRoundStroke) {
    struct Case {
        const char* name;
        QPainterPath path;
        QPointF shift;
    };
    const Case cases[] = {
        {"wiring", Polyline({{10, 20}, {80, 20}, {80, 90}, {30, 90}, {30, 50}}), {}},
        {"closed rectangle", Polyline({{20, 20}, {95, 20}, {95, 70}, {20, 70}}, true), {}},
        {"repeated node", Polyline({{20, 60}, {60, 60}, {60, 60}, {60, 100}}), {}},
        {"back along itself", Polyline({{20, 30}, {90, 30}, {50, 30}}), {}},
        {"all nodes on one point", Polyline({{60, 60}, {60, 60}}), {}},
        {"two subpaths", Polyline({{10, 10}, {10, 100}}) + Polyline({{30, 40}, {100, 40}}), {}},
        {"translated", Polyline({{10, 20}, {80, 20}, {80, 90}}), {7, -5}},
    };
    auto paint = [](const Case& c, bool lines) {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(c.shift);
        const QPen pen = RoundPen(2, QColor(0, 0, 200));
        if (lines)
            EXPECT_TRUE(StrokeAxisLinesAliased(p, pen, c.path));
        else
            p.strokePath(c.path, pen);
        return image;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paint(c, true), paint(c, false));
    }
}

TEST(AxisLinesAliased, LeavesEverythingElseToTheStroker) {
    struct Case {
        const char* name;
        QPainterPath path;
        QPen pen;
        std::function<void(QPainter&)> setUp;
    };
    const QPainterPath wiring = Polyline({{10, 20}, {80, 20}, {80, 90}});
    const auto none = [](QPainter&) {};
    const Case cases[] = {
        {"diagonal", Polyline({{10, 20}, {80, 50}}), RoundPen(2), none},
        {"between pixels", Polyline({{10.5, 20}, {80.5, 20}}), RoundPen(2), none},
        {"curve", Ellipse({60, 60}, 30, 30), RoundPen(2), none},
        {"three pixels", wiring, RoundPen(3), none},
        {"square caps", wiring, QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin),
         none},
        {"antialiased", wiring, RoundPen(2),
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"scaled", wiring, RoundPen(2), [](QPainter& p) { p.scale(2, 2); }},
        {"half-pixel shift", wiring, RoundPen(2), [](QPainter& p) { p.translate(0.5, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        c.setUp(p);
        EXPECT_FALSE(StrokeAxisLinesAliased(p, c.pen, c.path));
        p.end();
        EXPECT_EQ(TotalInk(image), 0); // nothing drawn when refused
    }
}

// The outline of an ellipse sampled in whole pixels, as the aliased engine draws circles.
QPainterPath SampledEllipse(QPointF centre, double rx, double ry, bool closed, double sweep) {
    const int steps = std::max(16, int((rx + ry) / 2));
    QPainterPath path;
    for (int k = 0; k <= steps; ++k) {
        const double a = sweep * k / steps;
        const QPointF p(std::nearbyint(centre.x() + rx * std::cos(a)),
                        std::nearbyint(centre.y() + ry * std::sin(a)));
        k == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    if (closed) path.closeSubpath();
    return path;
}

TEST(GentleCurveAliased, SamePixelsAsRoundJoins) {
    struct Case {
        const char* name;
        QPainterPath path;
        bool taken;
    };
    const double pi = std::acos(-1.0);
    QPainterPath pie = SampledEllipse({60, 60}, 45, 30, false, 1.5 * pi);
    pie.lineTo(60, 60);
    pie.closeSubpath();
    const Case cases[] = {
        {"circle", SampledEllipse({60, 60}, 50, 50, true, 2 * pi), true},
        {"ellipse", SampledEllipse({60, 60}, 55, 30, true, 2 * pi), true},
        {"small circle: rounding turns it sharply", SampledEllipse({30, 30}, 8, 8, true, 2 * pi),
         false},
        {"open arc", SampledEllipse({60, 60}, 40, 25, false, 2.5), true},
        {"pie with its sharp corners", pie, false},
        {"right angle", Polyline({{10, 10}, {80, 10}, {80, 90}}), false},
    };
    for (double width : {2.0, 3.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " width " << width);
            auto paint = [&](bool gentle) {
                QImage image(kSize, kSize, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter p(&image);
                if (gentle)
                    EXPECT_EQ(StrokeGentleCurveAliased(p, RoundPen(width), c.path), c.taken);
                else
                    p.strokePath(c.path, RoundPen(width));
                return image;
            };
            const QImage gentle = paint(true);
            if (c.taken) {
                EXPECT_EQ(gentle, paint(false));
            }
        }
    }
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter smooth(&image);
    smooth.setRenderHint(QPainter::Antialiasing);
    EXPECT_FALSE(StrokeGentleCurveAliased(smooth, RoundPen(2), cases[0].path));
    EXPECT_FALSE(StrokeGentleCurveAliased(smooth, RoundPen(4), cases[0].path));
}

TEST(DirectStroke, FarCoordinatesAndBrokenWidths) {
    const QImage broken = Paint([&](QPainter& p) {
        TDirectTarget target;
        ASSERT_TRUE(DirectTargetOf(p, target));
        TStrokeShape shape;
        BuildStrokeShape(Polyline({{10, 10}, {50, 50}}), target.Dx, target.Dy, QRectF(target.Clip),
                         {}, 0, shape);
        for (double width : {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 0.0, -3.0})
            PaintStrokeShape(target, shape, width / 2, qRgb(0, 0, 0), true);
    });
    EXPECT_EQ(TotalInk(broken), 0);
    // A line from far away through the image: only its visible part, as QPainter draws it.
    const QPainterPath far = Polyline({{-1e9, 60.5}, {1e9, 60.5}});
    const QImage direct = Paint([&](QPainter& p) { StrokePathFast(p, RoundPen(3), far); });
    for (int x : {0, 60, kSize - 1}) {
        EXPECT_EQ(Ink(direct, x, 60), 255);
        EXPECT_EQ(Ink(direct, x, 57), 0);
    }
}

// Dashed pens that QPainter strokes (square caps here). Along a path reaching far beyond the
// view, as only damaged files have, QPainter's dasher never finished (nor does its measure of
// some curves there); such a path is now stroked solid (which QPainter then leaves out, being far
// beyond its range). Ordinary dashed lines keep their gaps. Both render modes.
TEST(DirectStroke, DashedPathsFarBeyondTheViewFinish) {
    QPen wide(Qt::black, 55, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    wide.setDashPattern({1.1, 6.6});
    QPen thin(wide);
    thin.setWidthF(3);
    for (bool antialiased : {true, false}) {
        SCOPED_TRACE(antialiased);
        auto stroke = [&](const QPen& pen, const QPainterPath& path) {
            return Paint([&](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing, antialiased);
                StrokePathFast(p, pen, path);
            });
        };
        // The loop of the damaged file that showed the fault.
        QPainterPath far =
            Polyline({{10.5, 60.5}, {110.5, 60.5}, {-10500, -6.68824e18}, {-12060, -7800}});
        far.closeSubpath();
        stroke(wide, far);
        // A piece of the outline of a damaged ellipse: QPainterPath::length never finishes it.
        QPainterPath curve(QPointF(8.71e23, -1.12e9));
        curve.cubicTo(8.71e23, 2.89e30, 5.23e23, 8.66e30, -6.43e28, 1.44e31);
        stroke(wide, curve);
        const QImage dashed = stroke(thin, Polyline({{10.5, 60.5}, {110.5, 60.5}}));
        int gaps = 0;
        for (int x = 12; x < 108; ++x)
            gaps += Ink(dashed, x, 60) == 0;
        EXPECT_GT(gaps, 40);
    }
}

// Pens far wider than the view and the path together (damaged widths, millions of pixels: a
// dashed ellipse took QPainter minutes) are stroked only as wide as covers it all, which leaves
// the same pixels: everything inked, or nothing where the path lies in a gap of the dashes,
// whose lengths stay as they were.
TEST(DirectStroke, PensWiderThanEverythingInkTheSamePixels) {
    const QPainterPath line = Polyline({{20.5, 40.5}, {90.5, 70.5}});
    QPen square(Qt::black, 1e5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    QPen inGap(square);
    // On for one pen width, off for one, starting one pen width in: the line lies in the gap.
    inGap.setDashPattern({1, 1});
    inGap.setDashOffset(1);
    QPen crosses(Qt::black, 4e6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    crosses.setDashPattern({0.1, 0.6});
    for (const QPen& pen : {square, inGap}) {
        SCOPED_TRACE(pen.dashOffset());
        const QImage direct = Paint([&](QPainter& p) { StrokePathFast(p, pen, line); });
        const QImage stroker = Paint([&](QPainter& p) { p.strokePath(line, pen); });
        EXPECT_EQ(direct, stroker);
        EXPECT_EQ(TotalInk(direct), pen.dashOffset() == 0 ? 255 * kSize * kSize : 0);
    }
    // The outline of an ellipse with dashed cross strokes of a damaged width.
    QPainterPath ellipse;
    ellipse.addEllipse(QPointF(60, 60), 4, 3);
    const QImage ink = Paint([&](QPainter& p) { StrokePathFast(p, crosses, ellipse); });
    EXPECT_EQ(TotalInk(ink), 255 * kSize * kSize);
}

// At joins that turn only slightly the antialiased stroke lengthens the bands on either side
// instead of measuring the node's disc. Away from the discs that remain (a little smaller by
// design) every pixel keeps within a few levels of the exact coverage, radius + 0.5 - distance
// from the centre line: the lengthened bands only reach a hair further out at the joins' outer
// corners.
TEST(DirectStroke, GentleJoinsKeepToTheExactCoverage) {
    int worst = 0, lengthened = 0;
    for (double width : {1.54, 2.57, 5.14, 10.0}) {
        for (double turn = 1; turn <= 40; turn += 1.5) {
            SCOPED_TRACE(testing::Message() << "width " << width << " turn " << turn);
            // A zigzag of 12 px steps, turning by `turn` degrees one way and then the other,
            // at a slant so that the joins fall anywhere between pixel centres.
            QPolygonF points;
            double heading = 0.3, x = 8.3, y = 20.7;
            points << QPointF(x, y);
            for (int k = 0; k < 7; ++k) {
                heading += (k % 2 ? -1 : 1) * turn * M_PI / 180;
                x += 12 * std::cos(heading);
                y += 12 * std::sin(heading);
                points << QPointF(x, y);
            }
            QPainterPath centreLine;
            centreLine.addPolygon(points);
            const double reach = width / 2 + 0.5;
            TStrokeShape shape;
            const QImage image = Paint([&](QPainter& p) {
                TDirectTarget target;
                ASSERT_TRUE(DirectTargetOf(p, target));
                BuildStrokeShape(points, false, target.Dx, target.Dy, QRectF(target.Clip), {},
                                 reach, shape);
                PaintStrokeShape(target, shape, width / 2, qRgb(0, 0, 0), true);
            });
            lengthened += shape.Nodes.size() < size_t(points.size());
            for (int py = 0; py < kSize; ++py) {
                for (int px = 0; px < kSize; ++px) {
                    const double cx = px + 0.5, cy = py + 0.5;
                    const bool nearDisc =
                        std::any_of(shape.Nodes.begin(), shape.Nodes.end(), [&](TStrokeNode n) {
                            return std::hypot(cx - n.X, cy - n.Y) < reach + 1;
                        });
                    if (nearDisc) continue;
                    const double distance = DistanceFromPath(centreLine, QPointF(cx, cy));
                    const int exact = int(std::clamp(reach - distance, 0.0, 1.0) * 255 + 0.5);
                    worst = std::max(worst, std::abs(Ink(image, px, py) - exact));
                }
            }
        }
    }
    EXPECT_LE(worst, 3);
    EXPECT_GT(lengthened, 0); // some joins are lengthened
}

// The coverage a shape must give a pixel: the most of its pieces' coverages, each clamped to
// 0 .. 1. Bands reach radius + 0.5 across from their segment (pixels whose centre lies beside
// it); node discs reach a little less, as PaintStrokeShape measures them.
int ExactCoverage(const TStrokeShape& shape, double radius, double cx, double cy) {
    const double reach = radius + 0.5;
    const double nodeReach = std::sqrt(std::max(radius * radius - 1.0 / 12, 0.0)) + 0.5;
    double best = 0;
    for (const TStrokeBand& b : shape.Bands) {
        const double dx = b.BX - b.AX, dy = b.BY - b.AY, length2 = dx * dx + dy * dy;
        const double along = (cx - b.AX) * dx + (cy - b.AY) * dy;
        if (length2 == 0 || along < 0 || along > length2) continue;
        const double across = std::abs((cx - b.AX) * dy - (cy - b.AY) * dx) / std::sqrt(length2);
        best = std::max(best, reach - across);
    }
    for (const TStrokeNode& n : shape.Nodes)
        best = std::max(best, nodeReach - std::hypot(cx - n.X, cy - n.Y));
    return int(std::clamp(best, 0.0, 1.0) * 255 + 0.5);
}

// Every pixel of strokes whose pieces overlap in every way (acute and gentle joins, crossings,
// segments doubling back, dashes, pieces cut by the image's edge) gets the most of its pieces'
// coverages, blended once.
TEST(DirectStroke, OverlappingPiecesBlendOnceWithTheirGreatestCoverage) {
    const std::vector<QPolygonF> lines = {
        QPolygonF({{8.3, 10.2}, {110.6, 60.7}, {12.1, 100.4}}),                 // acute join
        QPolygonF({{5.5, 60.2}, {60.3, 58.9}, {114.2, 62.6}, {60.1, 64.4}}),    // doubling back
        QPolygonF({{10.7, 10.1}, {100.2, 100.9}, {100.4, 12.3}, {8.8, 102.6}}), // crossing
        QPolygonF({{20.1, 30.3}, {40.6, 33.2}, {60.4, 38.9}, {80.2, 47.1}, {98.7, 58.3}}), // gentle
        QPolygonF({{-20.4, 30.7}, {70.2, 140.1}, {130.6, 50.3}}),            // cut by the edges
        QPolygonF({{30.2, 90.6}, {31.7, 20.4}, {33.1, 91.2}, {90.4, 88.8}}), // steep hairpin
        // Along the pixel axes: doubling back, a cross, upright legs side by side, a box.
        QPolygonF({{40.3, 10.2}, {40.3, 100.7}, {40.3, 50.1}}),
        QPolygonF({{60.2, 5.3}, {60.2, 110.8}, {60.2, 60.4}, {10.1, 60.4}, {115.3, 60.4}}),
        QPolygonF({{30.5, 90.6}, {30.5, 20.4}, {34.5, 20.4}, {34.5, 91.2}}),
        QPolygonF({{20.5, 20.5}, {100.5, 20.5}, {100.5, 90.5}, {20.5, 90.5}, {20.5, 20.5}}),
    };
    int worst = 0;
    for (double width : {1.54, 2.57, 5.14, 9.0}) {
        for (const std::vector<double>& dashes :
             {std::vector<double>{}, std::vector<double>{9, 4}, std::vector<double>{0.001, 5}}) {
            for (const QPolygonF& points : lines) {
                SCOPED_TRACE(testing::Message() << "width " << width << " dashes " << dashes.size()
                                                << " from " << points[0].x());
                TStrokeShape shape;
                const QImage image = Paint([&](QPainter& p) {
                    TDirectTarget target;
                    ASSERT_TRUE(DirectTargetOf(p, target));
                    BuildStrokeShape(points, false, target.Dx, target.Dy, QRectF(target.Clip),
                                     dashes, width / 2 + 0.5, shape);
                    PaintStrokeShape(target, shape, width / 2, qRgb(0, 0, 0), true);
                });
                for (int py = 0; py < kSize; ++py)
                    for (int px = 0; px < kSize; ++px)
                        worst = std::max(
                            worst, std::abs(Ink(image, px, py) -
                                            ExactCoverage(shape, width / 2, px + 0.5, py + 0.5)));
            }
        }
    }
    // The rasteriser measures in single precision from row to row.
    EXPECT_LE(worst, 1);
}

// Pieces with broken coordinates add nothing of their own, in either mode.
TEST(DirectStroke, BrokenPiecesAddNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TStrokeShape sound;
    sound.Bands = {{10.3, 20.6, 90.2, 70.1}, {90.2, 70.1, 30.7, 100.4}};
    sound.Nodes = {{10.3, 20.6}, {90.2, 70.1}, {30.7, 100.4}};
    TStrokeShape broken = sound;
    broken.Bands.push_back({nan, 5, 60, 60});
    broken.Bands.push_back({20, 20, inf, 30});
    broken.Nodes.push_back({nan, 40});
    broken.Nodes.push_back({40, nan});
    broken.Nodes.push_back({-inf, inf});
    for (bool antialiased : {true, false}) {
        for (double radius : {0.7, 2.3}) {
            SCOPED_TRACE(testing::Message()
                         << "antialiased " << antialiased << " radius " << radius);
            auto paint = [&](const TStrokeShape& shape) {
                return Paint([&](QPainter& p) {
                    TDirectTarget target;
                    ASSERT_TRUE(DirectTargetOf(p, target));
                    PaintStrokeShape(target, shape, radius, qRgb(0, 0, 0), antialiased);
                });
            };
            const QImage expected = paint(sound);
            EXPECT_GT(TotalInk(expected), 0);
            EXPECT_EQ(paint(broken), expected);
        }
    }
}

// A damaged width can make a pen far wider than the image, with pieces far outside it: the
// stroke covers the image and keeps to its rows and columns (nothing is measured or kept for
// the millions of rows beyond it).
TEST(DirectStroke, PensWiderThanTheImageCoverIt) {
    TStrokeShape upright, slanted, whole, far;
    upright.Bands = {{60.5, -3e9, 60.5, 3e9}};
    slanted.Bands = {{-2e9, -2e9 + 60, 3e9, 3e9 + 60}};
    slanted.Nodes = {{-2e9, -2e9 + 60}, {3e9, 3e9 + 60}};
    whole.Bands = {{50, 50, 60, 60}}; // between whole pixels, as sampled curves are
    whole.Nodes = {{50, 50}, {60, 60}};
    far.Bands = {{-1.9e10, 40, -1.9e10 + 30, 70}};
    far.Nodes = {{-1.9e10, 40}, {-1.9e10 + 30, 70}};
    for (bool antialiased : {true, false}) {
        for (const TStrokeShape* shape : {&upright, &slanted, &whole}) {
            SCOPED_TRACE(testing::Message()
                         << "antialiased " << antialiased << " upright " << (shape == &upright));
            const QImage image = Paint([&](QPainter& p) {
                TDirectTarget target;
                ASSERT_TRUE(DirectTargetOf(p, target));
                PaintStrokeShape(target, *shape, 1e8, qRgb(0, 0, 0), antialiased);
            });
            EXPECT_EQ(TotalInk(image), 255L * kSize * kSize);
        }
        // Pieces that end short of the image, however wide the pen, reach it with their width.
        const QImage near = Paint([&](QPainter& p) {
            TDirectTarget target;
            ASSERT_TRUE(DirectTargetOf(p, target));
            PaintStrokeShape(target, far, 1.9e10 + 10, qRgb(0, 0, 0), antialiased);
        });
        EXPECT_EQ(Ink(near, 0, 55), 255);
        EXPECT_EQ(Ink(near, kSize - 1, 55), 0);
    }
}

// Strokes of curved paths follow exactly the points QPainterPath::toSubpathPolygons gives them:
// the same bands and discs as the flattened subpaths stroked one after another, for ellipses,
// S-curves, quadratic pieces, several subpaths (a lone point among them), tiny and far-off
// curves, solid and dashed, with and without lengthened joins.
TEST(DirectStroke, CurvesFollowThePointsTheirPathFlattensTo) {
    std::vector<QPainterPath> paths;
    paths.push_back(Ellipse({60.3, 50.2}, 40.7, 22.1));
    QPainterPath s;
    s.moveTo(5.5, 90.1);
    s.cubicTo(40.2, -20.7, 80.9, 160.3, 115.4, 30.8);
    s.lineTo(118.2, 60.6);
    paths.push_back(s);
    QPainterPath several;
    several.moveTo(10, 10);
    several.quadTo(60.5, 80.2, 110.1, 12.3);
    several.moveTo(50, 50); // a lone point
    several.moveTo(20.4, 100.7);
    several.cubicTo(30.1, 60.2, 90.8, 140.5, 100.2, 95.5);
    several.closeSubpath();
    paths.push_back(several);
    QPainterPath tiny;
    tiny.moveTo(30.1, 30.2);
    tiny.cubicTo(30.3, 30.9, 30.8, 30.1, 31.0, 30.6);
    paths.push_back(tiny);
    paths.push_back(Ellipse({2e6, -3e5}, 7e5, 4e5));
    const QRectF visible(-10, -10, 140, 140);
    for (const std::vector<double>& dashes : {std::vector<double>{}, std::vector<double>{7, 3}})
        for (double joinReach : {0.0, 2.2})
            for (size_t k = 0; k < paths.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "path " << k << " dashes " << dashes.size()
                                                << " join reach " << joinReach);
                TStrokeShape fromPath, fromPolygons;
                BuildStrokeShape(paths[k], 0.5, -1.5, visible, dashes, joinReach, fromPath);
                for (const QPolygonF& part : paths[k].toSubpathPolygons())
                    BuildStrokeShape(part, false, 0.5, -1.5, visible, dashes, joinReach,
                                     fromPolygons);
                ASSERT_EQ(fromPath.Bands.size(), fromPolygons.Bands.size());
                ASSERT_EQ(fromPath.Nodes.size(), fromPolygons.Nodes.size());
                for (size_t i = 0; i < fromPath.Bands.size(); ++i) {
                    const TStrokeBand &a = fromPath.Bands[i], &b = fromPolygons.Bands[i];
                    ASSERT_TRUE(a.AX == b.AX && a.AY == b.AY && a.BX == b.BX && a.BY == b.BY) << i;
                }
                for (size_t i = 0; i < fromPath.Nodes.size(); ++i) {
                    const TStrokeNode &a = fromPath.Nodes[i], &b = fromPolygons.Nodes[i];
                    ASSERT_TRUE(a.X == b.X && a.Y == b.Y) << i;
                }
                if (k != 4) {
                    EXPECT_FALSE(fromPath.Empty());
                }
            }
}

} // namespace
} // namespace velto
