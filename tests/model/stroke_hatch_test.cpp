// The shared machinery in numbers: dash patterns, pens, hatch pitch and colours, capsules.
#include "base/colour.h"
#include "model/hatch.h"
#include "model/hit_test.h"
#include "model/stroke.h"
#include "raster/direct_stroke.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <thread>

namespace velto {
namespace {

TViewContext AtScale(float scale) {
    TViewContext ctx;
    ctx.View = {scale, scale, 0, 0};
    return ctx;
}

TEST(DashPattern, MultiplesOfTheLineWidthAtLeastOne) {
    EXPECT_TRUE(DashPatternUnits(0, 5).empty());
    EXPECT_EQ(DashPatternUnits(1, 5), (std::vector<double>{10, 20}));
    EXPECT_EQ(DashPatternUnits(2, 3), (std::vector<double>{24, 15}));
    EXPECT_EQ(DashPatternUnits(4, 1), (std::vector<double>{2, 4, 2, 4, 8, 4}));
    EXPECT_EQ(DashPatternUnits(5, 0), (std::vector<double>{0, 2})); // width 0 counts as 1
    EXPECT_EQ(DashPatternUnits(6, 2), (std::vector<double>{0, 8}));
    EXPECT_EQ(DashPatternUnits(7, 4), (std::vector<double>{4, 24}));
    EXPECT_TRUE(DashPatternUnits(8, 4).empty()); // unknown styles draw solid
    EXPECT_TRUE(DashPatternUnits(-1, 4).empty());
}

TEST(LinePen, WidthInPixelsAndPatternInPenWidths) {
    const TViewContext ctx = AtScale(0.5f);
    const QPen pen = LinePen(ctx, TRenderMode::Antialiased, Qt::black, 10, 1, 10);
    EXPECT_DOUBLE_EQ(pen.widthF(), 5);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
    EXPECT_EQ(pen.dashPattern(), (QList<qreal>{2, 4})); // 10 and 20 px in 5-px widths
    const QPen square = LinePen(ctx, TRenderMode::Aliased, Qt::black, 3, 0, 3, true);
    EXPECT_DOUBLE_EQ(square.widthF(), 2); // 1.5 rounds half to even
    EXPECT_EQ(square.capStyle(), Qt::SquareCap);
    EXPECT_EQ(square.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(square.style(), Qt::SolidLine);
    // Thin lines keep one pixel.
    EXPECT_DOUBLE_EQ(PenWidthPixels(AtScale(0.2f), TRenderMode::Antialiased, 2), 1);
    EXPECT_DOUBLE_EQ(PenWidthPixels(AtScale(0.2f), TRenderMode::Aliased, 0), 1);
    // Antialiased widths below 1.5 pixels become whole pixels, from 1.5 on they stay; aliased
    // widths are always whole, halves rounded to even.
    const struct {
        TRenderMode mode;
        double units; // at scale 0.5
        double pixels;
    } cases[] = {
        {TRenderMode::Antialiased, 2.8, 1}, {TRenderMode::Antialiased, 3, 1.5},
        {TRenderMode::Antialiased, 4.8, 2.4}, {TRenderMode::Aliased, 3, 2},
        {TRenderMode::Aliased, 5, 2},         {TRenderMode::Aliased, 7, 4},
        {TRenderMode::Aliased, 4.8, 2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PenWidthPixels(AtScale(0.5f), c.mode, c.units), c.pixels)
            << c.units << (c.mode == TRenderMode::Aliased ? " aliased" : " antialiased");
}

// Pens are kept for reuse: each must still be the one its own inputs make, however the pens
// asked for before it differ (in scale, colour, width, pattern or caps, alone) and however many
// were asked for since.
TEST(LinePen, KeptPensAreThoseTheirInputsMake) {
    struct Case {
        float scale;
        QColor colour;
        double width;
        int style;
        bool square;
    };
    std::vector<Case> cases{{0.5f, Qt::black, 10, 1, false}, {0.25f, Qt::black, 20, 1, false},
                            {0.5f, Qt::red, 10, 1, false},   {0.5f, Qt::black, 12, 1, false},
                            {0.5f, Qt::black, 10, 3, false}, {0.5f, Qt::black, 10, 1, true},
                            {0.5f, Qt::black, 10, 0, false}};
    for (int k = 0; k < 20; ++k) // more than are kept
        cases.push_back({1.0f + k, QColor(k, 0, 0), 2.0 + k, k % 7, k % 2 == 0});
    auto pen = [](const Case& c) {
        // (Widths 10 at 0.5 and 20 at 0.25 make the same pen width, and the pattern's units
        // are the same: only the scale tells their patterns apart.)
        return LinePen(AtScale(c.scale), TRenderMode::Antialiased, c.colour, c.width, c.style, 10,
                       c.square);
    };
    // Each pen as a thread of its own makes it, none kept there yet.
    std::vector<QPen> fresh;
    for (const Case& c : cases)
        std::thread([&] { fresh.push_back(pen(c)); }).join();
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < cases.size(); ++i) {
            const QPen p = pen(cases[i]);
            SCOPED_TRACE(testing::Message() << "case " << i << " round " << round);
            EXPECT_EQ(p.widthF(), fresh[i].widthF());
            EXPECT_EQ(p.color(), fresh[i].color());
            EXPECT_EQ(p.capStyle(), fresh[i].capStyle());
            EXPECT_EQ(p.style(), fresh[i].style());
            EXPECT_EQ(p.dashPattern(), fresh[i].dashPattern());
        }
}

TEST(StrokeColours, SelectionReplacesEachColour) {
    TStrokeStyle s;
    s.LineColor = 0x000011;
    s.Color2 = 0x000022;
    s.InnerLineColor = 0x000033;
    s.CrossStrokeColor = 0x000044;
    const TSelectionColours sel;
    EXPECT_EQ(MainStrokeColour(s, sel), QColor(0x11, 0, 0));
    EXPECT_EQ(CrossStrokeColour(s, sel), QColor(0x44, 0, 0));
    s.Selected = true;
    EXPECT_EQ(MainStrokeColour(s, sel), QColor(240, 40, 240));
    EXPECT_EQ(SecondStrokeColour(s, sel), QColor(254, 180, 254));
    EXPECT_EQ(InnerLineColour(s, sel), QColor(254, 240, 254));
    EXPECT_EQ(CrossStrokeColour(s, sel), QColor(254, 240, 254));
}

TEST(Hatch, PitchWidthAndDistanceRules) {
    struct Case {
        int style, width, distance;
        double scale, pitch;
    };
    const Case cases[] = {
        {fillHorizontal, 1, 20, 1, 21},
        {fillHorizontal, 1, 5, 1, 11}, // distance 5 draws as 10
        {fillHorizontal, 1, 10, 1, 11},
        {fillVertical, 0, -3, 0.5, 5},
        {fillCross, 2, 30, 0.2, 6.4},
        {fillHorizontal, 1, 20, 0.05, 2}, // at least 2 pixels
        {fillDiagonalDown, 1, 20, 1, 21 * 1.414213},
        {fillDiagonalUp, 1, 20, 1, 21 * 1.414213},
        {fillDiagonalCross, 1, 20, 0.05, 2 * 1.414213},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.distance << " " << c.scale);
        const TFillSpec fill{c.style, 0, c.width, c.distance, false};
        EXPECT_NEAR(HatchPitchPixels(fill, c.scale), c.pitch, 1e-9);
    }
    EXPECT_DOUBLE_EQ(HatchPenWidthPixels({fillHorizontal, 0, 0, 20, false}, 5), 1);
    EXPECT_DOUBLE_EQ(HatchPenWidthPixels({fillHorizontal, 0, 3, 20, false}, 2), 6);
}

TEST(Hatch, SelectedColourByBrightness) {
    const TSelectionColours sel{1, 2, 3};
    struct Case {
        TColor fill;
        TColor expected;
    };
    const Case cases[] = {
        {0x000000, 1}, {0x131313, 1}, // 57
        {0x141414, 2},                // 60 is not below 60
        {0xEBEBEB, 2},                // 705 is not above 705
        {0xECEBEB, 3}, {0xFFFFFF, 3}, // 706, 765
        {0x0000FF, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HatchColour({fillCross, c.fill, 1, 20, true}, sel), c.expected) << c.fill;
        EXPECT_EQ(HatchColour({fillCross, c.fill, 1, 20, false}, sel), c.fill);
    }
}

TEST(Hatch, LinesStartOnePitchInsideAndStayBelowTheExtent) {
    const QRectF bounds(0, 0, 100, 35);
    struct Case {
        int style;
        size_t count;
    };
    const Case cases[] = {
        {fillHorizontal, 3},    // 10, 20, 30
        {fillVertical, 9},      // 10 .. 90
        {fillCross, 18},        // both families up to the larger extent
        {fillDiagonalDown, 13}, // 10 .. 130 below 135
        {fillDiagonalUp, 13},   {fillDiagonalCross, 26}, {fillSolid, 0}, {fillNone, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HatchLines(c.style, bounds, 10).size(), c.count) << c.style;
    const auto horizontal = HatchLines(fillHorizontal, bounds, 10);
    EXPECT_EQ(horizontal[0], QLineF(0, 10, 100, 10));
    const auto up = HatchLines(fillDiagonalUp, bounds, 10);
    EXPECT_EQ(up[0], QLineF(10, 0, -25, 35)); // "/"
    const auto down = HatchLines(fillDiagonalDown, bounds, 10);
    EXPECT_EQ(down[0], QLineF(90, 0, 125, 35));                            // "\"
    EXPECT_TRUE(HatchLines(fillCross, QRectF(0, 0, 1e9, 1e9), 2).empty()); // refuses absurd work
}

TEST(Hatch, LinesClippedToTheOutlineEvenOdd) {
    // A U shape: a line through both arms gives two pieces.
    const QPolygonF u{{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 30}, {0, 30}};
    auto pieces = ClipLinesToOutline({QLineF(-5, 10, 40, 10)}, {u});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], QLineF(0, 10, 10, 10));
    EXPECT_EQ(pieces[1], QLineF(20, 10, 30, 10));
    // Through the bottom part: one piece; through a vertex row: counted once.
    EXPECT_EQ(ClipLinesToOutline({QLineF(-5, 25, 40, 25)}, {u}).size(), 1u);
    EXPECT_EQ(ClipLinesToOutline({QLineF(-5, 20, 40, 20)}, {u}).size(), 1u);
    // A square inside a square is a hole.
    const QPolygonF outer{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const QPolygonF inner{{40, 40}, {60, 40}, {60, 60}, {40, 60}};
    pieces = ClipLinesToOutline({QLineF(-10, 50, 110, 50)}, {outer, inner});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1], QLineF(60, 50, 100, 50));
    // Diagonal lines keep their direction.
    pieces = ClipLinesToOutline({QLineF(-10, -10, 110, 110)}, {outer});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].x1(), 0, 1e-9);
    EXPECT_NEAR(pieces[0].y2(), 100, 1e-9);
    EXPECT_TRUE(ClipLinesToOutline({QLineF(-10, 200, 110, 200)}, {outer}).empty());
}

// Every line against every edge, the cut at its plainest: what the clip must give exactly.
std::vector<QLineF> CutLineByLine(const std::vector<QLineF>& lines,
                                  const QList<QPolygonF>& outline) {
    std::vector<QLineF> inside;
    for (const QLineF& line : lines) {
        const double length = line.length();
        if (!(length > 0)) continue;
        const QPointF u = (line.p2() - line.p1()) / length, n(-u.y(), u.x());
        std::vector<double> at;
        for (const QPolygonF& polygon : outline) {
            for (qsizetype i = 0; i < polygon.size(); ++i) {
                const QPointF a = polygon[i == 0 ? polygon.size() - 1 : i - 1] - line.p1();
                const QPointF b = polygon[i] - line.p1();
                const double sa = QPointF::dotProduct(a, n), sb = QPointF::dotProduct(b, n);
                if ((sa > 0) != (sb > 0))
                    at.push_back(QPointF::dotProduct(a + (b - a) * (sa / (sa - sb)), u));
            }
        }
        std::sort(at.begin(), at.end());
        for (size_t k = 0; k + 1 < at.size(); k += 2) {
            const double from = std::max(at[k], 0.0), to = std::min(at[k + 1], length);
            if (from < to) inside.emplace_back(line.p1() + u * from, line.p1() + u * to);
        }
    }
    return inside;
}

QPolygonF Star(QPointF centre, double outer, double inner, int points, double turn) {
    QPolygonF star;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer, a = turn + i * M_PI / points;
        star << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return star;
}

TEST(Hatch, ClipGivesExactlyTheCrossingsOfEveryLineWithEveryEdge) {
    // Outlines with vertices on hatch lines (whole-pixel squares), many edges, a hole,
    // a subpath of its own and a turned star; every style, pitches fine and coarse.
    QPainterPath ellipse;
    ellipse.addEllipse(QPointF(60.3, 50.7), 45, 31);
    const QPolygonF square{{10, 10}, {90, 10}, {90, 70}, {10, 70}};
    const QPolygonF hole{{30, 30}, {50, 30}, {50, 50}, {30, 50}};
    const QList<QList<QPolygonF>> outlines{
        ellipse.toSubpathPolygons(),
        {square, hole},
        {square, Star({150, 40}, 30, 12, 7, 0.3)},
        {Star({50, 50}, 48, 5, 40, 0.01)},
    };
    for (const QList<QPolygonF>& outline : outlines) {
        QRectF bounds;
        for (const QPolygonF& polygon : outline)
            bounds |= polygon.boundingRect();
        for (int style = fillHorizontal; style <= fillDiagonalCross; ++style) {
            for (double pitch : {2.0, 5.0, 10.0, 7.3}) {
                SCOPED_TRACE(testing::Message() << "style " << style << " pitch " << pitch);
                const std::vector<QLineF> lines = HatchLines(style, bounds, pitch);
                EXPECT_EQ(ClipLinesToOutline(lines, outline), CutLineByLine(lines, outline));
            }
        }
    }
    // Lines of no family (a few, turned every way, one without length) are cut as well.
    const std::vector<QLineF> loose{QLineF(0, 0, 100, 90), QLineF(5, 5, 5, 5),
                                    QLineF(100, 20, -10, 25), QLineF(40, -5, 41, 120)};
    EXPECT_EQ(ClipLinesToOutline(loose, {square, hole}), CutLineByLine(loose, {square, hole}));
}

TEST(Capsule, VertexCountsBySize) {
    struct Case {
        double diameter;
        int vertices;
    };
    const Case cases[] = {{8, 5},    {50, 5},   {50.5, 7}, {100, 7},   {101, 9},  {250, 9},
                          {251, 11}, {500, 11}, {501, 13}, {1000, 13}, {1001, 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(CapsuleHalfCircleVertices(c.diameter), c.vertices) << c.diameter;
        EXPECT_EQ(CapsulePolygon({0, 0}, {10, 0}, c.diameter).size(), 2 * c.vertices);
    }
}

TEST(Capsule, PointsInsideAndOutside) {
    struct Case {
        QPointF p;
        bool inside;
    };
    const Case cases[] = {
        {{50, 3.9}, true}, {{50, 4.1}, false},    {{-3.9, 0}, true}, {{104.1, 0}, false},
        {{-2, -2}, true},  {{-3.5, -3.5}, false}, {{100, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        EXPECT_EQ(PointInCapsule({0, 0}, {100, 0}, 8, c.p), c.inside);
        EXPECT_EQ(PointInPolygon(CapsulePolygon({0, 0}, {100, 0}, 8), c.p), c.inside);
    }
    EXPECT_TRUE(PointInCapsule({5, 5}, {5, 5}, 8, {7, 6})); // a single point is a small disc
}

TEST(PointInPolygon, EvenOdd) {
    // A star drawn in one stroke: its centre is outside under the even-odd rule.
    QPolygonF star;
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        star << QPointF(100 * std::cos(a), 100 * std::sin(a));
    }
    EXPECT_FALSE(PointInPolygon(star, {0, 0}));
    EXPECT_TRUE(PointInPolygon(star, {0, -70}));
    EXPECT_FALSE(PointInPolygon(QPolygonF(), {0, 0}));
}

TEST(HitTolerance, LineWidthAtLeastTwiceTheCatchRadiusSetting) {
    TViewContext ctx = AtScale(0.2f);
    EXPECT_DOUBLE_EQ(HitTolerancePixels(ctx, 2), 8);
    EXPECT_NEAR(HitTolerancePixels(ctx, 100), 20, 1e-5);
    ctx.CatchRadiusSetting = 6;
    EXPECT_DOUBLE_EQ(HitTolerancePixels(ctx, 2), 12);
}

TEST(SegmentsIntersect, CrossTouchAndMiss) {
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {10, 0}, {10, 0}, {10, 5})); // touching end
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {10, 0}, {0, 1}, {10, 1}));
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {10, 0}, {11, 0}, {20, 0})); // collinear apart
}

// DrawFill on an image whose pixels it writes itself (RGB32) and on one where QPainter does all
// the work (straight-alpha ARGB32): the pictures agree.
// (The outline: a path, or the points of a closed polygon.)
template <typename TOutline>
QImage FillImage(const TFillSpec& fill, const TOutline& outline, TRenderMode mode,
                 QImage::Format format, double scale = 1) {
    QImage image(240, 200, format);
    image.fill(QColor(250, 250, 250));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, mode == TRenderMode::Antialiased);
    TDrawContext ctx;
    ctx.View = {float(scale), float(scale), 0, 0};
    ctx.Painter = &painter;
    ctx.Mode = mode;
    DrawFill(ctx, fill, outline);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

int MaxChannelDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

QPainterPath HatchTestOutline(bool curved) {
    QPainterPath path;
    if (curved) {
        path.addEllipse(QPointF(120.3, 98.6), 100.2, 80.7);
    } else {
        path.addPolygon(QPolygonF{{10, 10}, {230, 14}, {120, 100}, {225, 190}, {15, 180}});
        path.closeSubpath();
    }
    return path;
}

TEST(DrawFillDirect, EveryStyleLooksAsQPainterDrawsIt) {
    const int styles[] = {fillSolid,      fillHorizontal, fillVertical,     fillDiagonalDown,
                          fillDiagonalUp, fillCross,      fillDiagonalCross};
    for (int style : styles) {
        for (int width : {1, 3}) {
            for (bool curved : {false, true}) {
                for (TRenderMode mode : {TRenderMode::Antialiased, TRenderMode::Aliased}) {
                    const bool aa = mode == TRenderMode::Antialiased;
                    SCOPED_TRACE(testing::Message() << "style " << style << " width " << width
                                                    << " curved " << curved << " aa " << aa);
                    const TFillSpec fill{style, 0x503010, width, 12, false};
                    const QPainterPath outline = HatchTestOutline(curved);
                    const QImage direct = FillImage(fill, outline, mode, QImage::Format_RGB32, 0.7);
                    const QImage painted =
                        FillImage(fill, outline, mode, QImage::Format_ARGB32, 0.7);
                    // Antialiased edge pixels may differ by a few levels; aliased pixels not.
                    const int tolerance = aa ? 12 : 0;
                    EXPECT_LE(MaxChannelDifference(direct, painted), tolerance);
                }
            }
        }
    }
}

TEST(DrawFillDirect, PolygonsFillAsTheirClosedPaths) {
    const QPolygonF star = Star({120, 100}, 95, 30, 6, 0.2);
    QPolygonF broken = star;
    broken[3] = QPointF(std::nan(""), 40); // a point the path leaves out
    for (const QPolygonF& polygon : {star, broken}) {
        for (int style = fillSolid; style <= fillDiagonalCross; ++style) {
            for (TRenderMode mode : {TRenderMode::Antialiased, TRenderMode::Aliased}) {
                SCOPED_TRACE(testing::Message()
                             << "style " << style << " aa " << (mode == TRenderMode::Antialiased));
                const TFillSpec fill{style, 0x503010, 1, 12, false};
                EXPECT_EQ(
                    FillImage(fill, polygon, mode, QImage::Format_RGB32, 0.7),
                    FillImage(fill, PolylinePath(polygon, true), mode, QImage::Format_RGB32, 0.7));
            }
        }
    }
}

TEST(DrawFillDirect, AntialiasedHatchKeepsItsPitchAndColour) {
    // Pitch 21 pixels at scale 1: lines of one pixel every 21 pixels.
    QPainterPath square;
    square.addRect(QRectF(10, 10, 200, 170));
    const TFillSpec fill{fillHorizontal, 0x0000FF, 1, 20, false};
    const QImage image = FillImage(fill, square, TRenderMode::Antialiased, QImage::Format_RGB32);
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(100, y) != QColor(250, 250, 250).rgb()) rows.push_back(y);
    // Lines at 31, 52, ... 178 (below 180), each split over the two rows it lies between.
    ASSERT_EQ(rows.size(), 16u);
    for (size_t i = 0; i + 1 < rows.size(); i += 2) {
        EXPECT_EQ(rows[i + 1], rows[i] + 1);
        if (i + 2 < rows.size()) {
            EXPECT_EQ(rows[i + 2] - rows[i], 21);
        }
    }
    // Lines on 31.0 etc.: each row holds half the colour over the background.
    EXPECT_NEAR(qRed(image.pixel(100, rows[0])), (255 + 250) / 2, 2);
    EXPECT_NEAR(qBlue(image.pixel(100, rows[0])), 250 / 2, 2);
    // Diagonal lines start 21 * 1.414213 pixels apart along the top: so they cross each row.
    const TFillSpec diagonal{fillDiagonalDown, 0x0000FF, 1, 20, false};
    const QImage slanted =
        FillImage(diagonal, square, TRenderMode::Antialiased, QImage::Format_RGB32);
    // Centres of the runs of ink along row 100, weighted by the ink.
    std::vector<double> columns;
    double weight = 0, moment = 0;
    for (int x = 11; x < 210; ++x) {
        const int ink = 250 - qBlue(slanted.pixel(x, 100));
        if (ink > 0) {
            weight += ink;
            moment += ink * x;
        } else if (weight > 0) {
            columns.push_back(moment / weight);
            weight = moment = 0;
        }
    }
    ASSERT_GE(columns.size(), 3u);
    for (size_t i = 1; i < columns.size(); ++i)
        EXPECT_NEAR(columns[i] - columns[i - 1], 21 * 1.414213, 0.1);
}

// Aliased hatch lines are whole pixels wide, halves rounded to even, at least one.
TEST(DrawFillDirect, AliasedHatchLinesAreWholePixelsWide) {
    QPainterPath square;
    square.addRect(QRectF(10, 10, 180, 150));
    const struct {
        double scale;
        int rows;
    } cases[] = {{1.0, 2}, {1.25, 2}, {1.75, 4}, {0.2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const TFillSpec fill{fillHorizontal, 0x0000FF, 2, 20, false};
        const QImage image = FillImage(fill, square.translated(0, 0), TRenderMode::Aliased,
                                       QImage::Format_RGB32, c.scale);
        // The runs of ink down column 60, leaving out any cut by the outline's edges.
        std::vector<int> runs;
        int run = 0;
        const int top = int(10 * c.scale) + 2, bottom = int(160 * c.scale) - 2;
        for (int y = top; y <= bottom; ++y) {
            if (image.pixel(int(60 * c.scale), y) != QColor(250, 250, 250).rgb()) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        ASSERT_GE(runs.size(), 2u);
        for (size_t i = 1; i < runs.size(); ++i)
            EXPECT_EQ(runs[i], c.rows) << i;
    }
}

TEST(DrawFillDirect, PaintersWithOpacityOrComplexClipsKeepQPainter) {
    QPainterPath outline;
    outline.addEllipse(QPointF(60.5, 50.2), 40, 30);
    const TFillSpec solid{fillSolid, 0x2040C0, 1, 20, false};
    const TFillSpec hatch{fillDiagonalCross, 0x2040C0, 2, 10, false};
    QRegion twoRects = QRegion(0, 0, 60, 100) + QRegion(70, 20, 50, 50);
    auto paint = [&](const TFillSpec& fill, bool viaDrawFill, bool opacity, bool clip) {
        QImage image(120, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (opacity) painter.setOpacity(0.5);
        if (clip) painter.setClipRegion(twoRects);
        if (viaDrawFill) {
            TDrawContext ctx;
            ctx.View = {1, 1, 0, 0};
            ctx.Painter = &painter;
            DrawFill(ctx, fill, outline);
        } else if (fill.FillStyle == fillSolid) {
            painter.fillPath(outline, ToQColor(fill.FillColor));
        } else {
            const auto lines = ClipLinesToOutline(
                HatchLines(fill.FillStyle, outline.boundingRect(), HatchPitchPixels(fill, 1)),
                outline.toSubpathPolygons());
            painter.setPen(QPen(ToQColor(fill.FillColor), HatchPenWidthPixels(fill, 1),
                                Qt::SolidLine, Qt::FlatCap));
            painter.drawLines(lines.data(), int(lines.size()));
        }
        painter.end();
        return image;
    };
    for (const TFillSpec& fill : {solid, hatch}) {
        for (auto [opacity, clip] : {std::pair{true, false}, std::pair{false, true}}) {
            SCOPED_TRACE(testing::Message() << fill.FillStyle << " " << opacity << clip);
            EXPECT_EQ(paint(fill, true, opacity, clip), paint(fill, false, opacity, clip));
        }
    }
}

} // namespace
} // namespace velto
