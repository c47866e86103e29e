// Painting a page: which elements are asked to draw, layers and grid order, backgrounds, the
// guides drawn over the page.
#include "counting_element.h"
#include "document/page.h"
#include "render/page_painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::TCountingElement;

const QColor kRed(255, 0, 0);
const QColor kPaper(255, 255, 250);

struct TPaintFixture {
    TPage page;
    TPagePainter painter;
    TSurfaceSettings settings;
    TPagePaintState state;
    TPaintHooks hooks;
    QSize imageSize; // empty: just large enough for the area

    TPaintFixture() { settings.Grid.Kontrast = 0; }

    TCountingElement* Add(TRRect box, TColor colour = 0, bool formSheet = false) {
        return static_cast<TCountingElement*>(
            page.Append(std::make_unique<TCountingElement>(box, colour, formSheet)));
    }

    // Paints the area (view pixels) with the page editor scrolled by (scrollX, scrollY) pixels.
    QImage Paint(float zoom, QRect area, int scrollX = 0, int scrollY = 0) {
        QImage image(imageSize.isEmpty() ? QSize(area.right() + 1, area.bottom() + 1) : imageSize,
                     QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter p(&image);
        TDrawContext ctx;
        ctx.View = {zoom, zoom, -scrollX, -scrollY};
        ctx.Painter = &p;
        painter.Paint(page, ctx, area, state, settings, hooks);
        p.end();
        return image;
    }
};

TEST(PagePainter, ElementsOutsideThePaintedAreaAreNeverAskedToDraw) {
    TPaintFixture f;
    TCountingElement* inside = f.Add({100, 100, 200, 200});
    TCountingElement* right = f.Add({2500, 100, 2600, 200});
    TCountingElement* below = f.Add({100, 1800, 200, 1900});
    f.Paint(0.2f, QRect(0, 0, 200, 200)); // 0 .. 1000 drawing units
    EXPECT_EQ(inside->DrawCount, 1);
    EXPECT_EQ(right->DrawCount, 0);
    EXPECT_EQ(below->DrawCount, 0);
    EXPECT_EQ(f.painter.LastDrawnCount(), 1);

    // Scrolled to the right edge of the page: only the right one.
    f.Paint(0.2f, QRect(0, 0, 200, 200), 440, 0);
    EXPECT_EQ(inside->DrawCount, 1);
    EXPECT_EQ(right->DrawCount, 1);
    EXPECT_EQ(below->DrawCount, 0);

    // A small strip that touches none of them.
    f.Paint(0.2f, QRect(150, 150, 10, 10));
    EXPECT_EQ(inside->DrawCount + right->DrawCount + below->DrawCount, 2);
}

TEST(PagePainter, ElementsChangedInPlaceAreFoundAfterInvalidation) {
    TPaintFixture f;
    TCountingElement* moving = f.Add({2500, 100, 2600, 200});
    f.Paint(0.2f, QRect(0, 0, 200, 200));
    EXPECT_EQ(moving->DrawCount, 0);
    moving->Move({-2400, 0});
    f.painter.InvalidateBounds();
    f.Paint(0.2f, QRect(0, 0, 200, 200));
    EXPECT_EQ(moving->DrawCount, 1);
    // An element added or removed is noticed without being told.
    TCountingElement* added = f.Add({10, 10, 20, 20});
    f.Paint(0.2f, QRect(0, 0, 200, 200));
    EXPECT_EQ(added->DrawCount, 1);
}

TEST(PagePainter, ElementsAtTheEdgesOfTheAreaAreDrawnExactlyWhenTheyMeetIt) {
    // Small boxes all around the edges of the area, at a zoom and scroll positions where the
    // cached rectangles round differently from the elements' own: each is asked to draw
    // exactly when its own rectangle meets the area, one band or several.
    const QRect area(40, 30, 120, 150);
    const int scrolls[][2] = {{0, 0}, {3, 7}, {13, 1}, {5, 11}};
    for (int bands : {1, 2}) {
        for (const auto& scroll : scrolls) {
            SCOPED_TRACE(testing::Message()
                         << bands << " bands, scroll " << scroll[0] << ", " << scroll[1]);
            TPaintFixture f;
            f.painter.SetBandCount(bands);
            std::vector<TCountingElement*> boxes;
            for (float x = 0; x < 700; x += 13.7f)
                for (float y = 0; y < 700; y += 13.3f)
                    boxes.push_back(f.Add({x, y, x + 9.1f, y + 8.7f}));
            const float zoom = 0.37f;
            f.Paint(zoom, area, scroll[0], scroll[1]);
            TViewContext view;
            view.View = {zoom, zoom, -scroll[0], -scroll[1]};
            // In bands an element meeting two bands is asked by each of them.
            int wrong = 0;
            for (TCountingElement* box : boxes)
                wrong += (box->DrawCount > 0) != box->GetScreenRect(view).intersects(area);
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(PagePainter, FormSheetEditingShowsOnlyTheFormSheetLayer) {
    TPaintFixture f;
    TCountingElement* form = f.Add({0, 0, 100, 100}, 0, true);
    TCountingElement* normal = f.Add({0, 0, 100, 100});
    f.state.FormSheetEditing = true;
    f.Paint(0.2f, QRect(0, 0, 100, 100));
    EXPECT_EQ(form->DrawCount, 1);
    EXPECT_EQ(normal->DrawCount, 0);
    f.state.FormSheetEditing = false;
    f.Paint(0.2f, QRect(0, 0, 100, 100));
    EXPECT_EQ(form->DrawCount, 2);
    EXPECT_EQ(normal->DrawCount, 1);
}

TEST(PagePainter, TheElementUnderConstructionIsLeftToTheTool) {
    TPaintFixture f;
    TCountingElement* first = f.Add({0, 0, 100, 100});
    TCountingElement* last = f.Add({0, 0, 100, 100});
    f.state.LastElementUnderConstruction = true;
    f.Paint(0.2f, QRect(0, 0, 100, 100));
    EXPECT_EQ(first->DrawCount, 1);
    EXPECT_EQ(last->DrawCount, 0);
}

TEST(PagePainter, LaterElementsPaintOverEarlierOnes) {
    TPaintFixture f;
    f.Add({0, 0, 200, 200}, ColourRef(0, 0, 255));
    f.Add({0, 0, 200, 200}, ColourRef(255, 0, 0));
    EXPECT_EQ(f.Paint(1.0f, QRect(0, 0, 100, 100)).pixelColor(50, 50), kRed);
}

// A line grid of contrast 3 over a red form sheet: which one is on top.
QColor GridPixelOverFormSheet(TRenderMode mode, bool gridOverForm) {
    TPaintFixture f;
    f.Add({0, 0, 1000, 1000}, ColourRef(255, 0, 0), true);
    f.settings.Mode = mode;
    f.settings.Grid.Kontrast = 3;
    f.settings.Grid.Markierung = 0;
    f.settings.Grid.Punktraster = false;
    f.settings.Grid.GridOverBK = gridOverForm;
    return f.Paint(1.0f, QRect(0, 0, 100, 100)).pixelColor(20, 33);
}

TEST(PagePainter, FormSheetLayerAndGridOrder) {
    EXPECT_EQ(GridPixelOverFormSheet(TRenderMode::Aliased, true), QColor(64, 64, 64));
    EXPECT_EQ(GridPixelOverFormSheet(TRenderMode::Aliased, false), QColor(64, 64, 64));
    EXPECT_EQ(GridPixelOverFormSheet(TRenderMode::Antialiased, true), QColor(164, 164, 164));
    EXPECT_EQ(GridPixelOverFormSheet(TRenderMode::Antialiased, false), kRed);
}

// The component editor's light grid is darker than a page's, painted in one band or several.
TEST(PagePainter, TheGridTakesTheComponentEditorsColour) {
    for (int bands : {1, 3})
        for (bool component : {false, true}) {
            SCOPED_TRACE(testing::Message() << bands << " bands" << (component ? ", component" : ""));
            TPaintFixture f;
            f.settings.Mode = TRenderMode::Aliased;
            f.settings.Grid.Kontrast = 1;
            f.settings.Grid.Markierung = 0;
            f.settings.Grid.Punktraster = false;
            f.state.ComponentEditing = component;
            f.painter.SetBandCount(bands);
            const QImage image = f.Paint(1.0f, QRect(0, 0, 100, 300));
            EXPECT_EQ(f.painter.LastBandCount(), bands);
            const int grey = component ? 210 : 230;
            for (int y : {33, 133, 283})
                EXPECT_EQ(image.pixelColor(20, y), QColor(grey, grey, grey)) << y;
            EXPECT_EQ(image.pixelColor(25, 35), component ? QColor(227, 236, 252) : kPaper);
        }
}

TEST(PagePainter, BackgroundByStateAndEngine) {
    const struct {
        bool formSheet, component, white;
        TRenderMode mode;
        QColor colour;
    } cases[] = {
        {false, false, false, TRenderMode::Antialiased, kPaper},
        {false, false, true, TRenderMode::Antialiased, QColor(255, 255, 255)},
        {true, false, false, TRenderMode::Antialiased, QColor(228, 228, 228)},
        {true, false, false, TRenderMode::Aliased, QColor(255, 238, 238)},
        {false, true, false, TRenderMode::Aliased, QColor(227, 236, 252)},
        {true, true, false, TRenderMode::Antialiased, QColor(227, 236, 252)},
    };
    for (const auto& c : cases) {
        TPaintFixture f;
        f.settings.Colours = MakeInterfaceColours(c.white);
        f.settings.Mode = c.mode;
        f.state.FormSheetEditing = c.formSheet;
        f.state.ComponentEditing = c.component;
        EXPECT_EQ(f.Paint(0.2f, QRect(0, 0, 20, 20)).pixelColor(5, 5), c.colour);
    }
}

TEST(PagePainter, HooksRunInTheirPlaces) {
    TPaintFixture f;
    f.Add({0, 0, 100, 100}, ColourRef(255, 0, 0));
    std::vector<std::string> order;
    TPaintHooks hooks;
    hooks.ParentChildColouring = [&](TDrawContext&, const QRect&) { order.push_back("colouring"); };
    hooks.AnchorPoint = [&](TDrawContext&, const QRect&) { order.push_back("anchor"); };
    hooks.Handles = [&](TDrawContext&, const QRect&) { order.push_back("handles"); };
    hooks.MagnetLines = [&](TDrawContext&, const QRect&) { order.push_back("magnet"); };
    QImage image(50, 50, QImage::Format_RGB32);
    QPainter p(&image);
    TDrawContext ctx;
    ctx.View = {0.2f, 0.2f, 0, 0};
    ctx.Painter = &p;
    f.painter.Paint(f.page, ctx, image.rect(), f.state, f.settings, hooks);
    EXPECT_EQ(order, (std::vector<std::string>{"handles", "magnet"}));

    order.clear();
    f.settings.ShowParentChild = true;
    f.state.ComponentEditing = true;
    f.painter.Paint(f.page, ctx, image.rect(), f.state, f.settings, hooks);
    EXPECT_EQ(order, (std::vector<std::string>{"colouring", "anchor", "handles", "magnet"}));

    order.clear();
    f.state.DrawingPreview = true;
    f.state.MagnetLinesHidden = true;
    f.painter.Paint(f.page, ctx, image.rect(), f.state, f.settings, hooks);
    EXPECT_EQ(order, (std::vector<std::string>{"anchor", "handles"}));
}

// In bands the background is cleared by each band, unless the parent/child colouring draws
// on it first: then it is cleared once before the colouring, which the bands must keep.
TEST(PagePainter, BandsClearTheBackgroundButKeepTheColouring) {
    for (const bool colouring : {false, true}) {
        TPaintFixture f;
        f.Add({0, 0, 100, 100}, ColourRef(0, 0, 255));
        f.painter.SetBandCount(3);
        f.settings.ShowParentChild = colouring;
        f.hooks.ParentChildColouring = [](TDrawContext& ctx, const QRect&) {
            ctx.Painter->fillRect(QRect(100, 300, 50, 50), kRed);
        };
        // Only part of the image, as a paint event asks: the rest stays as it was.
        f.imageSize = QSize(400, 500);
        const QImage image = f.Paint(1, QRect(0, 0, 400, 450));
        EXPECT_EQ(f.painter.LastBandCount(), 3);
        EXPECT_EQ(image.pixelColor(50, 50), QColor(0, 0, 255));
        EXPECT_EQ(image.pixelColor(120, 320), colouring ? kRed : kPaper) << colouring;
        for (const int y : {0, 149, 150, 299, 449})
            EXPECT_EQ(image.pixelColor(300, y), kPaper) << y;
        EXPECT_EQ(image.pixelColor(300, 450), QColor(Qt::gray));
    }
}

TEST(PagePainter, MagnetLinesAndZoneGrid) {
    TPaintFixture f;
    f.page.MagnetLinesV = {300}; // x = 60 px at zoom 0.2
    f.page.MagnetLinesH = {250}; // y = 50 px
    QImage image = f.Paint(0.2f, QRect(0, 0, 120, 120));
    int blue = 0, white = 0;
    for (int y = 0; y < 120; ++y) {
        if (y == 50) continue; // where the horizontal line crosses
        const QColor c = image.pixelColor(60, y);
        if (c == QColor(0, 0, 255)) ++blue;
        if (c == QColor(255, 255, 255)) ++white;
    }
    EXPECT_GT(blue, 20);          // dashes
    EXPECT_EQ(blue + white, 119); // with white between them
    EXPECT_EQ(image.pixelColor(61, 7), kPaper);
    f.state.MagnetLinesHidden = true;
    image = f.Paint(0.2f, QRect(0, 0, 120, 120));
    for (int y = 0; y < 120; ++y)
        ASSERT_EQ(image.pixelColor(60, y), kPaper);

    // Zone grid: default area 100..2900 x 100..2000 units, 10 columns of 280 units.
    f.page.ZoneGridShown = true;
    image = f.Paint(0.2f, QRect(0, 0, 120, 120));
    EXPECT_EQ(image.pixelColor(20, 40), QColor(0, 255, 255)); // left edge, x = 100 units
    EXPECT_EQ(image.pixelColor(76, 40), QColor(0, 255, 255)); // first column line, 380 units
    EXPECT_EQ(image.pixelColor(40, 20), QColor(0, 255, 255)); // top edge
    EXPECT_EQ(image.pixelColor(40, 40), kPaper);
    // An area reaching beyond the page is not drawn at all.
    f.page.ZoneGrid.ZoneWidth = 2900;
    image = f.Paint(0.2f, QRect(0, 0, 120, 120));
    EXPECT_EQ(image.pixelColor(20, 40), kPaper);
}

} // namespace
} // namespace velto
