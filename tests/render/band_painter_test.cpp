// Painting in bands on several threads: the pixels equal those of painting one after another,
// each band draws only what meets it, and repaint requests arrive on the calling thread.
#include "counting_element.h"
#include "document/page.h"
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/kreis.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/text.h"
#include "render/band_painter.h"
#include "render/page_painter.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace velto {
namespace {

using test::TCountingElement;

// A crowded page of every kind that draws differently: texts of several sizes (some selected,
// some filled), wires with line ends and dashes, hatched and filled polygons, circles, curves,
// rectangles, junction points with automatic size on the wires, pictures, dimensions, and
// form-sheet elements. Many of them cross any band edge.
std::unique_ptr<TPage> MixedPage(unsigned seed) {
    auto page = std::make_unique<TPage>();
    std::mt19937 r(seed);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(r);
    };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
    auto somewhere = [&] { return TRPoint{uniform(50, 2900), uniform(50, 2050)}; };
    auto nodes = [&](int count) {
        std::vector<TRPoint> points;
        TRPoint p = somewhere();
        for (int i = 0; i < count; ++i) {
            points.push_back(p);
            if (pick(0, 1))
                p.X += uniform(-400, 400);
            else
                p.Y += uniform(-400, 400);
        }
        return points;
    };
    QImage pictureImage(16, 12, QImage::Format_RGB888);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            pictureImage.setPixel(x, y, qRgb(x * 16, y * 20, (x * y) % 256));
    const QString captions[] = {"R12", "Motor M1", "L1 230V", "X2:14", "Emergency stop", "PE"};

    for (int i = 0; i < 400; ++i) {
        TElementPtr e;
        switch (i % 12) {
        case 0:
        case 6: {
            auto text = std::make_unique<TText>(1);
            text->SetText(captions[pick(0, 5)]);
            text->SetHeight(pick(20, 160));
            text->PlaceAt(somewhere());
            text->TextFill = pick(0, 4) == 0;
            text->TextFillColor = 0xC0FFC0;
            text->Refit();
            if (pick(0, 5) == 0) text->Rotate(text->Anchor(), 0.5);
            e = std::move(text);
            break;
        }
        case 1:
        case 7: {
            auto line = std::make_unique<TPolyLine>();
            line->Points = nodes(pick(2, 5));
            // Some wires run in any direction.
            if (pick(0, 2) == 0) line->Points.push_back(somewhere());
            line->LineWidth = pick(0, 12);
            line->LineStyle = uint8_t(pick(0, 4));
            line->EndStyle = uint8_t(pick(0, 11));
            line->StartStyle = uint8_t(pick(0, 11));
            e = std::move(line);
            break;
        }
        case 2: {
            const TRPoint c = somewhere();
            auto rect = std::make_unique<TRechteck>(
                TRRect{c.X, c.Y, c.X + uniform(30, 600), c.Y + uniform(30, 500)});
            rect->NoFill = pick(0, 1) != 0;
            rect->FillColor = 0xFFE0C0;
            rect->FillStyle = uint8_t(pick(0, 6));
            e = std::move(rect);
            break;
        }
        case 3:
            e = TKreis::FromCentre(somewhere(), uniform(10, 300), uniform(10, 300));
            e->LineWidth = pick(1, 10);
            break;
        case 4: {
            auto polygon = std::make_unique<TPolygon>();
            polygon->Points = nodes(pick(3, 6));
            polygon->NoFill = false;
            polygon->FillColor = 0xE0F0FF;
            polygon->FillStyle = uint8_t(pick(0, 6));
            polygon->HatchWidth = pick(1, 4);
            polygon->HatchDistance = pick(10, 40);
            e = std::move(polygon);
            break;
        }
        case 5: {
            auto curve = std::make_unique<TBezier>();
            curve->Points = nodes(4);
            curve->LineWidth = pick(1, 8);
            e = std::move(curve);
            break;
        }
        case 8: {
            // On the last wire, so that the automatic size has lines to follow.
            const auto* wire = static_cast<const TPolyLine*>(page->Elements().back().get());
            auto dot = std::make_unique<TLoetpunkt>(wire->Points.front());
            dot->SetSizeMode(pick(0, 1) != 0, pick(0, 4));
            e = std::move(dot);
            break;
        }
        case 9: {
            auto picture = std::make_unique<TPixelBitmap>();
            picture->SetPicture(pictureImage);
            picture->SetAxisParallelFrame(somewhere(), uniform(40, 500), uniform(30, 400));
            e = std::move(picture);
            break;
        }
        case 10: {
            auto dimension = TBemassung::NewForTool(0, somewhere());
            dimension->DimPoint2 = {dimension->DimPoint1.X + uniform(100, 900),
                                    dimension->DimPoint1.Y};
            dimension->SetDimLineThrough(
                {dimension->DimPoint1.X, dimension->DimPoint1.Y + uniform(-300, 300)});
            e = std::move(dimension);
            break;
        }
        default: {
            auto line = std::make_unique<TPolyLine>();
            line->Points = nodes(2);
            line->FormSheet = true;
            line->LineWidth = 3;
            e = std::move(line);
            break;
        }
        }
        e->Selected = pick(0, 15) == 0;
        page->Append(std::move(e));
    }
    return page;
}

struct TBandCase {
    const char* Name;
    TRenderMode Mode;
    float Zoom;
    QPoint Offset;
    QSize Image;
    int Bands;
    bool LineGrid = false;
};

// The last of `paints` paints by one painter (from the second on, bands are balanced by what
// the elements cost at the paint before).
QImage PaintPage(const TPage& page, const TBandCase& c, int bands,
                 QImage::Format format = QImage::Format_ARGB32_Premultiplied, int paints = 1) {
    QImage image(c.Image, format);
    TPagePainter painter;
    painter.SetBandCount(bands);
    TSurfaceSettings settings;
    settings.Mode = c.Mode;
    settings.Grid.Punktraster = !c.LineGrid;
    settings.Grid.Kontrast = 3;
    for (int i = 0; i < paints; ++i) {
        image.fill(Qt::gray);
        QPainter p(&image);
        TDrawContext ctx;
        ctx.View = {c.Zoom, c.Zoom, c.Offset.x(), c.Offset.y()};
        ctx.Painter = &p;
        painter.Paint(page, ctx, QRect(QPoint(0, 0), c.Image), TPagePaintState{}, settings);
        p.end();
        EXPECT_EQ(painter.LastBandCount(), bands) << c.Name;
    }
    return image;
}

// Paints page at zoom 1 into the whole image in four bands, without a grid; repaint requests
// go to invalidate. The painter is returned for its counts.
TPagePainter PaintInFourBands(const TPage& page, QImage& image,
                              std::function<void(const QRect&)> invalidate = {}) {
    QPainter p(&image);
    TDrawContext ctx;
    ctx.View = {1, 1, 0, 0};
    ctx.Painter = &p;
    ctx.Invalidate = std::move(invalidate);
    TPagePainter painter;
    painter.SetBandCount(4);
    TSurfaceSettings settings;
    settings.Grid.Kontrast = 0;
    painter.Paint(page, ctx, image.rect(), TPagePaintState{}, settings);
    return painter;
}

// The first differing pixel, for a readable failure.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 vs %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16)
                    .toStdString();
    return {};
}

// How two paints differ: pixels and the largest step in any channel.
struct TDifference {
    long Pixels = 0;
    int Largest = 0;
    QPoint Where;
};

TDifference Compare(const QImage& a, const QImage& b) {
    TDifference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q) continue;
            ++d.Pixels;
            const int step = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            if (step > d.Largest) {
                d.Largest = step;
                d.Where = {x, y};
            }
        }
    return d;
}

// Antialiased bands equal the sequential paint except where Qt's thin-line stroker (hatch lines
// and dashes of at most about a pixel) draws a slanted line across a band edge: it starts the
// line at the clip edge, which moves the coverage of that line's pixels by a level (a few where
// such lines cross). A lost or doubled element shows as far more, and far larger, differences.
void ExpectSamePicture(const QImage& sequential, const QImage& banded, TRenderMode mode,
                       const std::string& name) {
    if (mode == TRenderMode::Aliased) {
        EXPECT_EQ(FirstDifference(sequential, banded), "") << name;
        return;
    }
    const TDifference d = Compare(sequential, banded);
    EXPECT_LE(d.Largest, 4) << name << " at " << d.Where.x() << ", " << d.Where.y();
    EXPECT_LE(d.Pixels, sequential.width() * sequential.height() / 1000) << name;
}

TEST(BandPainter, BandedPagesEqualSequentialPages) {
    const float fit = 0.6f;
    const TBandCase cases[] = {
        {"fit, antialiased, 2 bands", TRenderMode::Antialiased, fit, {3, 5}, {1800, 1280}, 2},
        {"fit, aliased, 2 bands", TRenderMode::Aliased, fit, {3, 5}, {1800, 1280}, 2},
        {"fit, antialiased, 7 bands", TRenderMode::Antialiased, fit, {0, 0}, {1800, 1280}, 7},
        {"fit, aliased, 7 bands", TRenderMode::Aliased, fit, {0, 0}, {1800, 1280}, 7},
        {"400 %, antialiased, 4 bands",
         TRenderMode::Antialiased,
         1.2f,
         {-1200, -900},
         {1000, 700},
         4},
        {"400 %, aliased, 5 bands", TRenderMode::Aliased, 1.2f, {-1200, -900}, {1000, 700}, 5},
        {"close, antialiased, 16 bands",
         TRenderMode::Antialiased,
         3.0f,
         {-4001, -2999},
         {640, 900},
         16},
        {"odd rows, aliased, 3 bands", TRenderMode::Aliased, 0.37f, {17, -11}, {1111, 777}, 3},
        {"line grid, aliased, 6 bands",
         TRenderMode::Aliased,
         2.0f,
         {-301, -450},
         {900, 900},
         6,
         true},
        {"line grid, antialiased, 3 bands",
         TRenderMode::Antialiased,
         0.9f,
         {-5, -7},
         {900, 900},
         3,
         true},
    };
    for (unsigned seed : {1u, 2u}) {
        const std::unique_ptr<TPage> page = MixedPage(seed);
        for (const TBandCase& c : cases) {
            const QImage sequential = PaintPage(*page, c, 1);
            const std::string name = std::string(c.Name) + ", seed " + std::to_string(seed);
            ExpectSamePicture(sequential, PaintPage(*page, c, c.Bands), c.Mode, name);
            // Repaints balance the bands by the costs of the paint before: other edges, the
            // same picture.
            ExpectSamePicture(sequential,
                              PaintPage(*page, c, c.Bands, QImage::Format_ARGB32_Premultiplied, 3),
                              c.Mode, name + ", third paint");
        }
    }
}

TEST(BandPainter, RgbImagesAndTheGenericRoutineMatchToo) {
    const std::unique_ptr<TPage> page = MixedPage(3);
    const TBandCase c{"rgb", TRenderMode::Antialiased, 0.6f, {0, 0}, {1800, 1280}, 3};
    ExpectSamePicture(PaintPage(*page, c, 1, QImage::Format_RGB32),
                      PaintPage(*page, c, 3, QImage::Format_RGB32), c.Mode, "rgb");

    // The plain list routine, with a translated and clipped painter.
    std::vector<const TElement*> elements;
    for (const TElementPtr& e : page->Elements())
        elements.push_back(e.get());
    auto paint = [&](int bands) {
        QImage image(1500, 1100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(-40, -30);
        p.setClipRect(QRect(100, 90, 1300, 900));
        p.setRenderHint(QPainter::Antialiasing);
        TDrawContext ctx;
        ctx.View = {0.55f, 0.55f, 0, 0};
        ctx.Painter = &p;
        ctx.PageElements = &page->Elements();
        EXPECT_EQ(PaintElementsInBands(ctx, elements, bands), int(elements.size()));
        return image;
    };
    ExpectSamePicture(paint(1), paint(4), TRenderMode::Antialiased, "list");
}

// With a background, the list routine clears every row of the image within the clip first (in
// bands, each band its own rows) and leaves what lies outside the clip alone.
TEST(BandPainter, TheListRoutineClearsTheBackgroundWithinTheClip) {
    const std::unique_ptr<TPage> page = MixedPage(4);
    std::vector<const TElement*> elements;
    for (const TElementPtr& e : page->Elements())
        elements.push_back(e.get());
    const QColor paper(250, 250, 240);
    auto paint = [&](const std::vector<const TElement*>& list, int bands) {
        QImage image(1200, 900, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::gray);
        QPainter p(&image);
        p.translate(-40, -30);
        p.setClipRect(QRect(100, 90, 1000, 700)); // device 60, 60 .. 1059, 759
        TDrawContext ctx;
        ctx.View = {0.4f, 0.4f, 0, 0};
        ctx.Painter = &p;
        ctx.Mode = TRenderMode::Aliased;
        ctx.PageElements = &page->Elements();
        EXPECT_EQ(PaintElementsInBands(ctx, list, bands, paper), int(list.size()));
        return image;
    };
    for (const int bands : {1, 3}) {
        SCOPED_TRACE(bands);
        const QImage empty = paint({}, bands);
        for (const QPoint inside : {QPoint(60, 60), QPoint(1059, 759), QPoint(500, 400)})
            EXPECT_EQ(empty.pixelColor(inside), paper);
        for (const QPoint outside : {QPoint(59, 60), QPoint(60, 59), QPoint(1060, 400),
                                     QPoint(500, 760), QPoint(0, 0), QPoint(1199, 899)})
            EXPECT_EQ(empty.pixelColor(outside), QColor(Qt::gray));
    }
    // In bands the same picture as one after another, background and all; a single small
    // element still has every row cleared.
    const TCountingElement small({1000, 1000, 1100, 1050}, 0x0000FF);
    for (const std::vector<const TElement*>& list : {elements, {&small}}) {
        const QImage sequential = paint(list, 1);
        EXPECT_EQ(FirstDifference(sequential, paint(list, 3)), "") << list.size();
        EXPECT_EQ(sequential.pixelColor(0, 0), QColor(Qt::gray));
    }
    EXPECT_EQ(paint({&small}, 3).pixelColor(70, 65), paper);
}

// A test element of a kind that keeps state while drawing (a text): notes whether two threads
// were ever inside its Draw at once.
class TStatefulProbe : public TCountingElement {
public:
    explicit TStatefulProbe(TRRect box) : TCountingElement(box, 0xFF0000) { Kind = kindText; }
    mutable std::atomic<int> Inside = 0;
    mutable std::atomic<bool> Overlapped = false;
    mutable std::atomic<int> Draws = 0;
    void Draw(TDrawContext& ctx) const override {
        if (++Inside > 1) Overlapped = true;
        ++Draws;
        QThread::msleep(5);
        TCountingElement::Draw(ctx);
        --Inside;
    }
};

TEST(BandPainter, EachBandDrawsOnlyWhatMeetsItAndNothingOutsideIsDrawn) {
    TPage page;
    auto add = [&](TRRect box) {
        return static_cast<TCountingElement*>(
            page.Append(std::make_unique<TCountingElement>(box, 0x0000FF)));
    };
    // Kinds drawn one band at a time, so that they count exactly. Zoom 1, 400 rows, 4 bands.
    auto probe = [&](TRRect box) {
        return static_cast<TStatefulProbe*>(page.Append(std::make_unique<TStatefulProbe>(box)));
    };
    TStatefulProbe* top = probe({10, 10, 50, 20});
    TStatefulProbe* third = probe({10, 220, 50, 230});
    TStatefulProbe* across = probe({100, 0, 150, 400}); // meets every band
    TCountingElement* below = add({10, 600, 50, 650});  // below the image
    TCountingElement* right = add({900, 10, 950, 50});  // right of the area
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    const TPagePainter painter = PaintInFourBands(page, image);
    EXPECT_EQ(painter.LastBandCount(), 4);
    // A small element lies in one band, or two when it is on an edge.
    for (const TStatefulProbe* small : {top, third}) {
        EXPECT_GE(small->Draws, 1);
        EXPECT_LE(small->Draws, 2);
    }
    EXPECT_EQ(across->Draws, 4);
    EXPECT_EQ(below->DrawCount, 0);
    EXPECT_EQ(right->DrawCount, 0);
    EXPECT_EQ(painter.LastDrawnCount(), 3);
    // The element across every band is whole.
    for (int y = 0; y < 400; y += 7)
        EXPECT_EQ(image.pixel(120, y), qRgb(0, 0, 255)) << y;
}

TEST(BandPainter, AnElementThatKeepsStateIsDrawnByOneBandAtATime) {
    TPage page;
    auto* probe = static_cast<TStatefulProbe*>(
        page.Append(std::make_unique<TStatefulProbe>(TRRect{10, 10, 300, 790})));
    QImage image(400, 800, QImage::Format_RGB32);
    PaintInFourBands(page, image);
    EXPECT_EQ(probe->Draws, 4);
    EXPECT_FALSE(probe->Overlapped);
    EXPECT_EQ(image.pixel(100, 700), qRgb(0, 0, 255));
}

// A test element that asks for a repaint whenever it is drawn, noting the thread.
class TInvalidatingElement : public TCountingElement {
public:
    using TCountingElement::TCountingElement;
    void Draw(TDrawContext& ctx) const override {
        TCountingElement::Draw(ctx);
        if (ctx.Invalidate) ctx.Invalidate(QRect(1, 2, 3, 4));
    }
};

TEST(BandPainter, RepaintRequestsArriveOnTheCallingThreadAfterTheBands) {
    TPage page;
    for (int i = 0; i < 8; ++i)
        page.Append(std::make_unique<TInvalidatingElement>(
            TRRect{10, float(i * 100 + 10), 60, float(i * 100 + 60)}));
    // An automatic junction point whose size is still to be taken from its wire.
    auto* wire = static_cast<TPolyLine*>(page.Append(std::make_unique<TPolyLine>()));
    wire->Points = {{200, 300}, {380, 300}};
    wire->LineWidth = 8;
    auto* dot =
        static_cast<TLoetpunkt*>(page.Append(std::make_unique<TLoetpunkt>(TRPoint{300, 300})));
    dot->SetSizeMode(true, 2);
    const int sizeBefore = dot->DotSize;

    QImage image(400, 800, QImage::Format_RGB32);
    std::vector<QThread*> threads;
    std::vector<QRect> areas;
    PaintInFourBands(page, image, [&](const QRect& r) {
        threads.push_back(QThread::currentThread());
        areas.push_back(r);
    });
    EXPECT_NE(dot->DotSize, sizeBefore);
    // Every test element asked at least once (once per band it met), the dot once.
    EXPECT_GE(areas.size(), 9u);
    EXPECT_EQ(std::count(areas.begin(), areas.end(), QRect(1, 2, 3, 4)), long(areas.size()) - 1);
    for (QThread* thread : threads)
        EXPECT_EQ(thread, QThread::currentThread());
}

TEST(BandPainter, SmallImagesStayOnOneBandAndLargeOnesOnAtMostTheCap) {
    EXPECT_EQ(AutomaticBandCount(kMinBandRows - 1), 1);
    EXPECT_LE(AutomaticBandCount(100000), kMaxBands);
    EXPECT_GE(AutomaticBandCount(100000), 1);
}

// The bands cover the rows in order without gaps, none is empty, and none holds more than
// its share of the work by more than the heaviest row: where they split the rows is free.
void ExpectCoverAndBalance(const std::vector<QRect>& bands, const QRect& rows, int count,
                           const std::vector<double>& weights, const char* name) {
    ASSERT_EQ(int(bands.size()), std::min(count, rows.height())) << name;
    int next = rows.top();
    double total = 0, heaviestRow = 0;
    for (double w : weights) {
        total += w;
        heaviestRow = std::max(heaviestRow, w);
    }
    for (const QRect& band : bands) {
        EXPECT_EQ(band.top(), next) << name;
        EXPECT_GE(band.height(), 1) << name;
        next = band.bottom() + 1;
        double weight = 0;
        for (int r = band.top(); r <= band.bottom(); ++r)
            weight += weights[size_t(r - rows.top())];
        EXPECT_NEAR(weight, total / double(bands.size()), heaviestRow + 1e-9 * total)
            << name << ": band from " << band.top();
    }
    EXPECT_EQ(next, rows.bottom() + 1) << name;
}

// Balanced bands: no gaps, no empty band, and crowded rows get narrower bands.
TEST(BandPainter, BalancedBandsShareTheElementsEvenly) {
    struct TCase {
        const char* Name;
        QRect Rows;
        int Count;
        std::vector<int> Centres;
    };
    std::vector<int> crowdedTop;
    for (int i = 0; i < 300; ++i)
        crowdedTop.push_back(i % 100); // all in the first 100 of 1000 rows
    const TCase cases[] = {
        {"no elements: even", {0, 0, 10, 1000}, 4, {}},
        {"crowded top", {0, 0, 10, 1000}, 2, crowdedTop},
        {"more bands than rows", {0, 5, 10, 3}, 8, {5, 6, 7}},
        {"centres outside", {0, 100, 10, 400}, 3, {-50, 9000, 200}},
    };
    for (const TCase& c : cases) {
        const std::vector<double> weights = RowWeights(c.Rows, c.Centres);
        ASSERT_EQ(weights.size(), size_t(c.Rows.height())) << c.Name;
        ExpectCoverAndBalance(BalancedBands(c.Rows, c.Count, weights), c.Rows, c.Count, weights,
                              c.Name);
    }
    // Each element weighs the same wherever its centre lies; centres outside count at the edge.
    const QRect rows(0, 100, 10, 400);
    const std::vector<double> outside = RowWeights(rows, {-50, 9000, 200});
    const std::vector<double> none = RowWeights(rows, {});
    EXPECT_NEAR(outside.front() - none.front(), outside[100] - none[100], 1e-9);
    EXPECT_NEAR(outside.back() - none.back(), outside[100] - none[100], 1e-9);
    EXPECT_GT(outside[100], none[100]);
}

// Bands balanced by what drawing cost: each element's cost spread evenly over its rows (rows
// beyond the area count at its edges), plus the background's per row.
TEST(BandPainter, BandsShareTheCostsOfTheLastPaint) {
    const QRect rows(0, 0, 10, 1000);
    struct TCase {
        const char* Name;
        std::vector<TRowSpan> Spans;
        std::vector<double> Costs;
        double Background;
        double TopRow, MiddleRow, BottomRow; // rows 0, 500 and 999
    };
    const TCase cases[] = {
        {"background only", {}, {}, 1, 1, 1, 1},
        {"costly top", {{0, 99}, {100, 999}}, {300, 100}, 0, 3, 100.0 / 900, 100.0 / 900},
        {"costly top, background", {{0, 99}}, {300}, 0.3, 3.3, 0.3, 0.3},
        {"spans beyond the rows count at the edges", {{-50, -10}, {990, 2000}}, {100, 100}, 0, 100,
         0, 10},
        {"spans upside down count too", {{99, 0}, {100, 999}}, {300, 100}, 0, 3, 100.0 / 900,
         100.0 / 900},
    };
    for (const TCase& c : cases) {
        const std::vector<double> weights = RowCostWeights(rows, c.Spans, c.Costs, c.Background);
        ASSERT_EQ(weights.size(), 1000u) << c.Name;
        double total = 0;
        for (double w : weights)
            total += w;
        double expectedTotal = c.Background * 1000;
        for (double cost : c.Costs)
            expectedTotal += cost;
        EXPECT_NEAR(total, expectedTotal, 1e-6 * expectedTotal) << c.Name;
        EXPECT_NEAR(weights[0], c.TopRow, 1e-9) << c.Name;
        EXPECT_NEAR(weights[500], c.MiddleRow, 1e-9) << c.Name;
        EXPECT_NEAR(weights[999], c.BottomRow, 1e-9) << c.Name;
        ExpectCoverAndBalance(BalancedBands(rows, 2, weights), rows, 2, weights, c.Name);
    }
}

// BandsForItems takes the costs only when the background's is known and at least half the items
// know theirs; the others count as the mean.
TEST(BandPainter, BandsForItemsBalanceByCostsOnlyWhenMostAreKnown) {
    QImage image(100, 1000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QRect rows(0, 0, 100, 1000);
    // Ten elements of rows 0 .. 99 that cost 30 each, ten of rows 900 .. 999 that cost 1 each:
    // by count the edge lies in the middle, by cost near the top.
    auto itemsWith = [](int known) {
        std::vector<TBandItem> items;
        for (int i = 0; i < 10; ++i)
            items.push_back({nullptr, QRect(0, 0, 10, 100), i < known ? 30.0f : 0.0f});
        for (int i = 0; i < 10; ++i)
            items.push_back({nullptr, QRect(0, 900, 10, 100), 1.0f});
        return items;
    };
    struct TCase {
        const char* Name;
        int KnownAtTop;
        double Background;
        bool ByCost;
    };
    const TCase cases[] = {
        {"all known", 10, 0.001, true},
        {"some unknown: at the mean of the known", 5, 0.001, true},
        {"background unknown", 10, 0, false},
    };
    for (const TCase& c : cases) {
        const std::vector<TBandItem> items = itemsWith(c.KnownAtTop);
        const std::vector<QRect> bands = BandsForItems(painter, rows, 2, {&items}, c.Background);
        ASSERT_EQ(bands.size(), 2u) << c.Name;
        if (c.ByCost) {
            EXPECT_LT(bands[1].top(), 100) << c.Name;
        } else {
            EXPECT_GT(bands[1].top(), 300) << c.Name;
        }
    }
    // Fewer than half known: by count.
    std::vector<TBandItem> few = itemsWith(10);
    for (int i = 10; i < 20; ++i)
        few[size_t(i)].Cost = 0;
    few.push_back({nullptr, QRect(0, 900, 10, 100), 0.0f});
    EXPECT_GT(BandsForItems(painter, rows, 2, {&few}, 0.001)[1].top(), 300);
}

// Summed heights of the spans an edge above row `edge` cuts: those holding rows edge - 1 and edge.
double CutAt(int edge, const std::vector<TRowSpan>& spans) {
    double cut = 0;
    for (const TRowSpan& span : spans)
        if (span.Top < edge && span.Bottom >= edge) cut += span.Bottom - span.Top + 1;
    return cut;
}

// Edges move off elements, but only within an eighth of the smaller band and a shift of at most
// kNudgeShare of its weight: among those rows the edge goes where it cuts the least, and it stays
// where no row cuts less. The bands keep covering every row.
TEST(BandPainter, BandEdgesMoveToRowsThatCutLittle) {
    const QRect rows(0, 0, 10, 800);
    std::vector<int> crowded; // five elements on each row from 380 to 419
    for (int i = 0; i < 200; ++i)
        crowded.push_back(380 + i % 40);
    struct TCase {
        const char* Name;
        std::vector<TRowSpan> Spans;
        std::vector<int> Centres;
        bool Moves;
    };
    const TCase cases[] = {
        {"nothing to avoid: stays", {}, {}, false},
        {"element over the edge, free row below it", {{395, 405}}, {}, true},
        {"no free row in reach: the least cut", {{300, 500}, {398, 403}}, {}, true},
        {"a free row above", {{397, 460}}, {}, true},
        {"free rows too far off the balance: stays", {{380, 420}}, {}, false},
        {"crowded rows: free rows are too far", {{396, 404}}, crowded, false},
    };
    for (const TCase& c : cases) {
        const std::vector<double> weights = RowWeights(rows, c.Centres);
        const std::vector<QRect> balanced = BalancedBands(rows, 2, weights);
        std::vector<QRect> bands = balanced;
        NudgeBandEdges(bands, c.Spans, weights);
        ASSERT_EQ(bands.size(), 2u) << c.Name;
        EXPECT_EQ(bands[0].top(), 0) << c.Name;
        EXPECT_EQ(bands[0].bottom() + 1, bands[1].top()) << c.Name;
        EXPECT_EQ(bands[1].bottom(), 799) << c.Name;

        // The rows the edge may move to, and the least any of them cuts.
        const int from = balanced[1].top();
        const int window = std::min(balanced[0].height(), balanced[1].height()) / 8;
        double weightAbove = 0, weightBelow = 0;
        for (int r = 0; r < 800; ++r)
            (r < from ? weightAbove : weightBelow) += weights[size_t(r)];
        const double share = kNudgeShare * std::min(weightAbove, weightBelow);
        auto shifted = [&](int edge) {
            double moved = 0;
            for (int r = std::min(edge, from); r < std::max(edge, from); ++r)
                moved += weights[size_t(r)];
            return moved;
        };
        double least = CutAt(from, c.Spans);
        for (int r = from - window; r <= from + window; ++r)
            if (shifted(r) <= share) least = std::min(least, CutAt(r, c.Spans));

        const int edge = bands[1].top();
        EXPECT_LE(std::abs(edge - from), window) << c.Name;
        EXPECT_LE(shifted(edge), share) << c.Name;
        EXPECT_EQ(CutAt(edge, c.Spans), least) << c.Name;
        EXPECT_EQ(edge != from, c.Moves) << c.Name << ": " << from << " to " << edge;
    }
}

} // namespace
} // namespace velto
