// Glyphs drawn into pictures: they land inside the text's corners at every turn, take the
// selection colour, and come from the glyph cache without asking the font again.
#include "model/text_rect.h"
#include "model/glyph_cache.h"
#include "model/text.h"
#include "model/view_context.h"
#include "test_support.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>
#include <numbers>

using namespace velto;

namespace {

constexpr QRgb kWhitePixel = 0xFFFFFFFF;

struct TInk {
    int Count = 0;
    int Outside = 0; // inked pixels farther than 1.5 pixels from the corner polygon
    double AlongMin = 1e9, AlongMax = -1e9; // extent of the ink along the text direction
};

// Counts the ink of a picture and how much of it lies outside the text's corners.
TInk MeasureInk(const QImage& image, const TTextCorners& corners) {
    QPainterPath frame;
    frame.addPolygon(
        QPolygonF{QPointF(corners[0].X, corners[0].Y), QPointF(corners[1].X, corners[1].Y),
                  QPointF(corners[2].X, corners[2].Y), QPointF(corners[3].X, corners[3].Y)});
    frame.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(3);
    const QPainterPath grown = frame.united(stroker.createStroke(frame));
    const QPointF c0(corners[0].X, corners[0].Y);
    QPointF along = QPointF(corners[1].X, corners[1].Y) - c0;
    along /= std::hypot(along.x(), along.y());
    TInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kWhitePixel) continue;
            ++ink.Count;
            const QPointF centre(x + 0.5, y + 0.5);
            if (!grown.contains(centre)) ++ink.Outside;
            const QPointF d = centre - c0;
            const double a = d.x() * along.x() + d.y() * along.y();
            ink.AlongMin = std::min(ink.AlongMin, a);
            ink.AlongMax = std::max(ink.AlongMax, a);
        }
    return ink;
}

QImage Blank() {
    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

TDrawContext ContextFor(QPainter& painter) {
    TDrawContext ctx;
    ctx.Painter = &painter;
    ctx.View.ScaleX = ctx.View.ScaleY = 1;
    return ctx;
}

TText TurnedText(double degrees, bool reverse = false) {
    TText t;
    t.TextHeight = 40;
    t.ReverseDirection = reverse;
    t.SetText(QStringLiteral("Glyphs Wg 123"));
    t.Layout();
    t.PlaceAt({300, 300});
    t.Rotate({300, 300}, degrees * std::numbers::pi / 180);
    return t;
}

// Pictures to look at by eye when VELTO_TEXT_PICTURES names a folder.
void SaveForEye(const QImage& image, const QString& name) {
    const QByteArray dir = qgetenv("VELTO_TEXT_PICTURES");
    if (!dir.isEmpty()) image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

} // namespace

TEST(TextRender, GlyphsLandInsideTheCorners) {
    struct Case {
        double degrees;
        bool reverse;
        TRenderMode mode;
    };
    const Case cases[] = {
        {0, false, TRenderMode::Antialiased},   {90, false, TRenderMode::Antialiased},
        {30, false, TRenderMode::Antialiased},  {30, false, TRenderMode::Aliased},
        {200, false, TRenderMode::Antialiased}, {30, true, TRenderMode::Antialiased}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, reverse " << c.reverse);
        QImage image = Blank();
        QPainter painter(&image);
        TDrawContext ctx = ContextFor(painter);
        ctx.Mode = c.mode;
        const TText t = TurnedText(c.degrees, c.reverse);
        t.Draw(ctx);
        painter.end();
        SaveForEye(image, QStringLiteral("text_%1%2.png").arg(c.degrees).arg(c.reverse ? "r" : ""));

        const TInk ink = MeasureInk(image, t.TextCorners);
        const double width = std::hypot(t.TextCorners[1].X - t.TextCorners[0].X,
                                        t.TextCorners[1].Y - t.TextCorners[0].Y);
        EXPECT_GT(ink.Count, 1500);
        EXPECT_EQ(ink.Outside, 0);
        // The glyphs run along the whole frame, not bunched in a corner.
        EXPECT_LT(ink.AlongMin, 0.1 * width);
        EXPECT_GT(ink.AlongMax, 0.9 * width);
    }
}

TEST(TextRender, ReverseDirectionTurnsTheGlyphsInsideTheFrame) {
    // The foot of an "L" is its widest row: at the bottom upright, at the top turned round.
    auto widestRow = [](bool reverse) {
        TText t;
        t.TextHeight = 100;
        t.ReverseDirection = reverse;
        t.SetText(QStringLiteral("L"));
        t.Layout();
        t.PlaceAt({100, 100});
        QImage image = Blank();
        QPainter painter(&image);
        TDrawContext ctx = ContextFor(painter);
        t.Draw(ctx);
        painter.end();
        int best = -1, bestCount = 0;
        for (int y = 100; y < 200; ++y) {
            int count = 0;
            for (int x = 100; x < 200; ++x)
                count += image.pixel(x, y) != kWhitePixel;
            if (count > bestCount) best = y, bestCount = count;
        }
        return best;
    };
    EXPECT_GT(widestRow(false), 150);
    EXPECT_LT(widestRow(true), 150);
}

TEST(TextRender, SelectedTextUsesSelectionColourOne) {
    QImage image = Blank();
    QPainter painter(&image);
    TDrawContext ctx = ContextFor(painter);
    ctx.Mode = TRenderMode::Aliased;
    ctx.TextAntiAliasing = false;
    TText t = TurnedText(0);
    t.Font.Color = 0x00FF00;
    t.Selected = true;
    t.Draw(ctx);
    painter.end();
    const QRgb expected = qRgb(0xF0, 0x28, 0xF0); // 0xF028F0 is blue F0, green 28, red F0
    int selected = 0, other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == kWhitePixel) continue;
            (p == expected ? selected : other)++;
        }
    EXPECT_GT(selected, 500);
    EXPECT_EQ(other, 0); // aliased: every pixel in the one colour
}

TEST(TextRender, SecondDrawDoesNotAskTheFontAgain) {
    TGlyphCache& cache = TGlyphCache::Instance();
    TTextFont font;
    font.Name = QStringLiteral("Liberation Mono"); // a font no other test uses
    ASSERT_EQ(test::missingFonts({font.Name}), "");
    auto drawAll = [&] {
        QImage image = Blank();
        QPainter painter(&image);
        TDrawContext ctx = ContextFor(painter);
        for (const QString& s : {QStringLiteral("Cached text"), QStringLiteral("text Cached")}) {
            TText t;
            t.SetFont(font);
            t.SetText(s);
            t.Layout();
            t.PlaceAt({10, 10});
            t.Draw(ctx);
        }
    };
    const long before = cache.FontQueries();
    drawAll();
    const long afterFirst = cache.FontQueries();
    EXPECT_GT(afterFirst, before);
    drawAll();
    EXPECT_EQ(cache.FontQueries(), afterFirst);
}

TEST(TextRender, CachedGlyphPicturesMatchTheFilledOutlines) {
    // The screen draws glyphs from cached pictures, printing fills the outlines: both must agree
    // up to the quarter-pixel placement of the pictures.
    for (double degrees : {0.0, 30.0, 90.0}) {
        SCOPED_TRACE(degrees);
        QImage pictures[2];
        for (int printing = 0; printing < 2; ++printing) {
            pictures[printing] = Blank();
            QPainter painter(&pictures[printing]);
            TDrawContext ctx = ContextFor(painter);
            ctx.Switches.Printing = printing == 1;
            TurnedText(degrees).Draw(ctx);
        }
        long difference = 0, ink = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x) {
                difference +=
                    std::abs(qGray(pictures[0].pixel(x, y)) - qGray(pictures[1].pixel(x, y)));
                ink += 255 - qGray(pictures[1].pixel(x, y));
            }
        EXPECT_GT(ink, 100000);
        EXPECT_LT(double(difference) / ink, 0.12);
    }
    EXPECT_GT(GlyphPictureCount(), 0u);
}

TEST(TextRender, FramesAtSeveralTurnsForTheEye) {
    // Draws text frames at a few turns; the check is that every line stays inside its frame.
    QImage image = Blank();
    QPainter painter(&image);
    TDrawContext ctx = ContextFor(painter);
    int i = 0;
    for (double degrees : {0.0, 45.0, 160.0}) {
        TTextRect r;
        r.TextHeight = 24;
        r.Alignment = rectAlignCentre;
        r.TextCorners = {TRPoint{0, 0}, TRPoint{220, 0}, TRPoint{220, 110}, TRPoint{0, 110}};
        r.SetLines(
            {QStringLiteral("Word wrap splits this line into several"), QStringLiteral("end")});
        const TRPoint at[] = {{40, 40}, {330, 120}, {400, 560}};
        r.Move(at[i]);
        r.Rotate(r.TextCorners[0], degrees * std::numbers::pi / 180);
        r.Draw(ctx);
        for (const TText& line : r.LineTexts()) {
            QImage one = Blank();
            QPainter p(&one);
            TDrawContext c = ContextFor(p);
            line.Draw(c);
            p.end();
            EXPECT_EQ(MeasureInk(one, r.TextCorners).Outside, 0) << degrees;
        }
        ++i;
    }
    painter.end();
    SaveForEye(image, QStringLiteral("text_frames.png"));
}
