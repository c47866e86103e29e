// Components on screen: hits of symbol and labels, bounds, snapping, the anchor cross, and a
// small component painted at 0 and 90 degrees.
#include "model/kontakt.h"
#include "model/polyline.h"
#include "model/bauteil.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

namespace velto {
namespace {

const QColor kBackground(255, 255, 255);

// A 100 x 50 box at (100, 100) with a lead to the anchor at (240, 125); identifier "R1" above
// the box, value "4k7" below it, a contact "1" inside it.
std::unique_ptr<TBauteil> Resistor() {
    auto c = std::make_unique<TBauteil>();
    auto box = std::make_unique<TPolygon>();
    box->ResetDefaults();
    box->LineWidth = 4;
    box->Points = {{100, 100}, {200, 100}, {200, 150}, {100, 150}};
    c->Symbol.Add(std::move(box));
    auto lead = std::make_unique<TPolyLine>();
    lead->ResetDefaults();
    lead->LineWidth = 4;
    lead->Points = {{200, 125}, {220, 125}, {240, 125}};
    c->Symbol.Add(std::move(lead));
    auto contact = std::make_unique<TKontakt>();
    contact->SetText("1");
    contact->Refit();
    contact->PlaceAt({140, 115});
    c->Symbol.Add(std::move(contact));
    c->SetIdentifier("R");
    c->SetAutoNumber(true);
    c->SetNumber(1);
    for (TText* label : {&c->IdentifierText, &c->ValueText}) {
        label->Alignment = alignLeft;
        label->SetHeight(40);
    }
    c->ValueText.SetText("4k7");
    c->IdentifierText.Refit();
    c->ValueText.Refit();
    c->IdentifierText.PlaceAt({100, 50});
    c->ValueText.PlaceAt({100, 160});
    c->SetAnchor({240, 125});
    return c;
}

TViewContext UnitView() {
    TViewContext ctx;
    ctx.View = {1, 1, 0, 0};
    return ctx;
}

QImage Paint(const TElement& e, bool preview = false, TViewTransform view = {1, 1, 0, 0}) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    TDrawContext ctx;
    ctx.View = view;
    ctx.Painter = &painter;
    ctx.Switches.PreviewMode = preview;
    e.Draw(ctx);
    painter.end();
    return image;
}

// Pixels that are not background inside a rectangle.
int Inked(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != kBackground) ++count;
    return count;
}

QRect PixelsOf(const TText& text) {
    return UnitView().View.ToPixelRect(text.GetBounds({}));
}

TEST(ComponentHits, SymbolThenVisibleLabels) {
    const TViewContext ctx = UnitView();
    auto c = Resistor();
    const QPoint onBox(150, 100), onIdentifier = PixelsOf(c->IdentifierText).center(),
                                  onValue = PixelsOf(c->ValueText).center(), nowhere(350, 350);
    EXPECT_TRUE(c->HitPoint(ctx, onBox));
    EXPECT_TRUE(c->HitPoint(ctx, onIdentifier));
    EXPECT_TRUE(c->HitPoint(ctx, onValue));
    EXPECT_FALSE(c->HitPoint(ctx, nowhere));

    // Both labels hidden: only the symbol is hit.
    c->IdentifierVisible = false;
    c->ValueVisible = false;
    EXPECT_TRUE(c->HitPoint(ctx, onBox));
    EXPECT_FALSE(c->HitPoint(ctx, onIdentifier));
    EXPECT_FALSE(c->HitPoint(ctx, onValue));
    const QRect aroundIdentifier = PixelsOf(c->IdentifierText).adjusted(-5, -5, 5, 5);
    EXPECT_FALSE(c->HitRect(ctx, aroundIdentifier, true));
    c->IdentifierVisible = true;
    EXPECT_TRUE(c->HitRect(ctx, aroundIdentifier, true));
    EXPECT_TRUE(c->HitRect(ctx, QRect(90, 90, 160, 70), true)); // the symbol alone
}

TEST(ComponentHits, TextAtPicksIdentifierValueThenContacts) {
    const TViewContext ctx = UnitView();
    auto c = Resistor();
    const TKontakt* contact = c->Contacts().at(0);
    EXPECT_EQ(c->TextAt(ctx, PixelsOf(c->IdentifierText).center()), &c->IdentifierText);
    EXPECT_EQ(c->TextAt(ctx, PixelsOf(c->ValueText).center()), &c->ValueText);
    EXPECT_EQ(c->TextAt(ctx, PixelsOf(*contact).center()), contact);
    EXPECT_EQ(c->TextAt(ctx, QPoint(110, 140)), nullptr); // inside the box, on no text
    c->ValueVisible = false;
    EXPECT_EQ(c->TextAt(ctx, PixelsOf(c->ValueText).center()), nullptr);
}

TEST(ComponentBounds, SymbolAndShownLabelsWithText) {
    const TViewContext ctx = UnitView();
    auto c = Resistor();
    const TRRect symbol = c->Symbol.GetBounds(ctx);
    const TRRect identifier = c->IdentifierText.GetBounds(ctx);
    const TRRect value = c->ValueText.GetBounds(ctx);
    EXPECT_EQ(c->GetBounds(ctx), UniteRects(UniteRects(symbol, identifier), value));

    c->ValueVisible = false;
    EXPECT_EQ(c->GetBounds(ctx), UniteRects(symbol, identifier));
    c->IdentifierText.SetText("");
    EXPECT_EQ(c->GetBounds(ctx), symbol);

    TBauteil labelsOnly; // an empty symbol does not pull the bounds to the page origin
    labelsOnly.ValueText.SetText("X");
    labelsOnly.ValueText.Refit();
    labelsOnly.ValueText.PlaceAt({500, 500});
    EXPECT_EQ(labelsOnly.GetBounds(ctx), labelsOnly.ValueText.GetBounds(ctx));
}

TEST(ComponentBounds, ScreenRectGrowsForParentChildDisplayAndCoversTheAnchorCross) {
    TViewContext ctx = UnitView();
    ctx.View = {2, 2, 0, 0};
    auto c = Resistor();
    const QRect plain = c->GetScreenRect(ctx);
    EXPECT_EQ(c->ScreenRect(ctx, true), plain); // neither parent nor child
    c->IsParent = true;
    EXPECT_EQ(c->ScreenRect(ctx, true), plain.adjusted(-10, -10, 10, 10));

    // The anchor at (240, 125) lies on the edge; the selected rectangle reaches beyond it.
    c->SetAnchor({300, 125});
    EXPECT_FALSE(c->GetScreenRect(ctx).contains(QPoint(600, 250)));
    c->SetSelected(true);
    const QRect selected = c->GetScreenRect(ctx);
    const int h = int(TBauteil::AnchorCrossHalfSize(ctx.View));
    EXPECT_TRUE(selected.contains(QRect(600 - h, 250 - h, 2 * h + 1, 2 * h + 1)));
}

TEST(ComponentFlags, WhatReachesSymbolAndLabels) {
    auto c = Resistor();
    const TElement& box = *c->Symbol.Members()->at(0);
    const TKontakt& contact = *c->Contacts().at(0);

    c->SetSelected(true);
    EXPECT_TRUE(box.Selected && contact.Selected && c->IdentifierText.Selected &&
                c->ValueText.Selected);
    EXPECT_FALSE(c->ParentChildHighlight);
    c->SetSelected(true, true);
    EXPECT_TRUE(c->ParentChildHighlight);
    c->SetSelected(false, true);
    EXPECT_FALSE(c->ParentChildHighlight || c->ValueText.Selected || box.Selected);

    c->SetVisible(false); // own flag and symbol only
    EXPECT_FALSE(c->Visible || box.Visible || contact.Visible);
    EXPECT_TRUE(c->IdentifierText.Visible && c->ValueText.Visible);

    c->SetFormSheet(true);
    EXPECT_TRUE(c->FormSheet && box.FormSheet && contact.FormSheet && c->IdentifierText.FormSheet &&
                c->ValueText.FormSheet);

    c->SetColor(0x0000FF);
    EXPECT_EQ(box.LineColor, 0x0000FF);
    EXPECT_EQ(contact.Font.Color, 0x0000FF);
    EXPECT_EQ(c->IdentifierText.Font.Color, 0x0000FF);
    EXPECT_EQ(c->ValueText.Font.Color, 0x0000FF);
}

TEST(ComponentSnap, LineEndsOnlyUnlessFreeSnap) {
    const TViewContext ctx = UnitView();
    auto c = Resistor();
    TRPoint nearMiddle{221, 126}; // the lead's inner node is (220, 125)
    TRPoint nearEnd{238, 124};
    EXPECT_FALSE(c->SnapToElement(ctx, nearMiddle));
    EXPECT_TRUE(c->SnapToElement(ctx, nearEnd));
    EXPECT_EQ(nearEnd, (TRPoint{240, 125}));

    std::vector<TRPoint> points;
    c->CollectSnapPoints(points);
    // A closed box has no line ends and texts snap only while texts are moved: the lead's
    // ends remain.
    EXPECT_EQ(points, (std::vector<TRPoint>{{200, 125}, {240, 125}}));

    c->FreeSnap = true;
    EXPECT_TRUE(c->SnapToElement(ctx, nearMiddle));
    EXPECT_EQ(nearMiddle, (TRPoint{220, 125}));
    points.clear();
    c->CollectSnapPoints(points);
    EXPECT_EQ(points.size(), 7u);
}

TEST(ComponentDraw, AnchorCrossOnlyWhileDraggingWithoutFreeSnap) {
    auto c = Resistor();
    c->SetAnchor({300, 300}); // away from everything else
    const QRect aroundAnchor(295, 295, 11, 11);
    EXPECT_EQ(Inked(Paint(*c, false), aroundAnchor), 0);
    EXPECT_GT(Inked(Paint(*c, true), aroundAnchor), 0);
    c->FreeSnap = true;
    EXPECT_EQ(Inked(Paint(*c, true), aroundAnchor), 0);
    c->FreeSnap = false;
    c->SetVisible(false);
    EXPECT_EQ(Inked(Paint(*c, true), QRect(0, 0, 400, 400)), 0);
}

TEST(ComponentDraw, HiddenLabelsAreNotDrawn) {
    auto c = Resistor();
    const QRect identifier = PixelsOf(c->IdentifierText);
    EXPECT_GT(Inked(Paint(*c), identifier), 0);
    c->IdentifierVisible = false;
    EXPECT_EQ(Inked(Paint(*c), identifier), 0);
}

// The component painted upright and turned by 90 degrees about its middle; the pictures are
// kept under /tmp for a look.
TEST(ComponentDraw, RendersAtZeroAndNinetyDegrees) {
    const TViewTransform view{2, 2, -100, -50};
    for (int degrees : {0, 90}) {
        SCOPED_TRACE(degrees);
        auto c = Resistor();
        if (degrees) c->Rotate({170, 125}, degrees * std::numbers::pi / 180);
        const QImage image = Paint(*c, false, view);
        image.save(QDir::temp().filePath(QString("velto_component_%1.png").arg(degrees)));

        TViewContext ctx;
        ctx.View = view;
        c->IdentifierText.Refit();
        c->ValueText.Refit();
        const QRect identifier = view.ToPixelRect(c->IdentifierText.GetBounds(ctx));
        const QRect value = view.ToPixelRect(c->ValueText.GetBounds(ctx));
        EXPECT_GT(Inked(image, identifier), 50);
        EXPECT_GT(Inked(image, value), 50);
        // The labels turned with the symbol: upright they are wide, turned they are tall.
        EXPECT_EQ(identifier.width() > identifier.height(), degrees == 0);
        // The anchor stays at the lead's end.
        const auto& lead = static_cast<const TPolyLine&>(*c->Symbol.Members()->at(1));
        EXPECT_NEAR(c->Anchor().X, lead.Points.back().X, 1e-3);
        EXPECT_NEAR(c->Anchor().Y, lead.Points.back().Y, 1e-3);
    }
}

} // namespace
} // namespace velto
