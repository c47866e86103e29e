// The element base: Init, the factory, SetColor, screen rectangles and node handles.
#include "base/presets.h"
#include "model/bezier.h"
#include "model/linie.h"
#include "model/polyline.h"
#include "model/element.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace velto {
namespace {

// Maps numeric kind codes to concrete element types. A null type in the table means no object is
// expected.
TEST(CreateElement, KindCodes) {
    struct Case {
        int code;
        const std::type_info* type; // null: no object
        uint8_t kind;
    };
    const Case cases[] = {
        {0, &typeid(TLinie), kindLinie},
        {4, &typeid(TPolyLine), kindPolyLine},
        {5, &typeid(TPolygon), kindPolygon},
        {12, &typeid(TBezier), kindBezier},
        {128 + 4, &typeid(TPolyLine), kindPolyLine}, // the top bit is ignored
        {128 + 12, &typeid(TBezier), kindBezier},
        {128, &typeid(TLinie), kindLinie},
        {13, nullptr, 0},
        {128 + 13, nullptr, 0},
        {15, nullptr, 0},
        {127, nullptr, 0},
        {255, nullptr, 0},
        {-1, nullptr, 0},
        {256 + 4, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const TElementPtr e = CreateElement(c.code);
        if (!c.type) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        // typeid of the dereferenced pointer gives the dynamic type, not TElement.
        EXPECT_EQ(typeid(*e), *c.type);
        EXPECT_EQ(e->Kind, c.kind);
    }
}

// CurrentPresets returns a shared, writable object. It is saved before each test and restored
// after it, so changes made in one test do not reach the others.
class PresetsFixture : public testing::Test {
protected:
    void SetUp() override { saved = CurrentPresets(); }
    void TearDown() override { CurrentPresets() = saved; }
    TPresets saved;
};

using NewElements = PresetsFixture;

// Each constructor reads its own preset group: Line for TPolyLine, Bezier for TBezier and Area for
// TPolygon.
TEST_F(NewElements, DrawnFiguresTakeTheirOwnPresets) {
    CurrentPresets().Line.Breite = 7;
    CurrentPresets().Line.EndStyle = 2;
    CurrentPresets().Bezier.Breite = 9;
    CurrentPresets().Area.Breite = 11;
    CurrentPresets().Area.Penstyle = 4;
    CurrentPresets().Area.FillDistance = 33;
    CurrentPresets().Freehand.Breite = 13;

    TPolyLine line;
    EXPECT_EQ(line.LineWidth, 7);
    EXPECT_EQ(line.EndStyle, 2);
    // ApplyFreehandDefaults replaces the width with the one from the freehand presets.
    line.ApplyFreehandDefaults();
    EXPECT_EQ(line.LineWidth, 13);
    EXPECT_EQ(TBezier().LineWidth, 9);
    TPolygon polygon;
    EXPECT_EQ(polygon.LineWidth, 11);
    EXPECT_EQ(polygon.FillStyle, 4);
    EXPECT_EQ(polygon.HatchDistance, 33);
    // Fields the line presets do not hold stay as Init left them.
    EXPECT_EQ(line.HatchWidth, 0);
    EXPECT_EQ(line.HatchDistance, 0);
    EXPECT_EQ(line.ClosedLineStyle, 0);
}

// ResetDefaults sets fixed values whatever the presets say, and it also undoes values set before
// it was called (ArrowSize 5 goes back to 2, StartStyle 3 to 0).
TEST_F(NewElements, ResetDefaultsIgnoresPresets) {
    CurrentPresets().Area.Breite = 11;
    CurrentPresets().Area.NoFill = false;
    CurrentPresets().Line.C1 = 0x123456;
    TPolygon polygon;
    polygon.ResetDefaults();
    EXPECT_EQ(polygon.LineWidth, 2);
    EXPECT_TRUE(polygon.NoFill);
    EXPECT_FALSE(polygon.NoLine);
    EXPECT_EQ(polygon.FillColor, kWhite);
    EXPECT_EQ(polygon.HatchWidth, 1);
    EXPECT_EQ(polygon.HatchDistance, 20);
    EXPECT_EQ(polygon.Color2, 255);
    EXPECT_EQ(polygon.InnerLineColor, 0x00FFFF);
    EXPECT_EQ(polygon.CrossStrokeColor, 0xFF0000);
    TPolyLine line;
    line.ArrowSize = 5;
    line.StartStyle = 3;
    line.ResetDefaults();
    EXPECT_EQ(line.LineColor, 0);
    EXPECT_EQ(line.ArrowSize, 2);
    EXPECT_EQ(line.StartStyle, 0);
}

// Init clears the flags, the extra colours and the hatch fields, sets Visible and NoFill, width 2
// and a white fill, and leaves Kind unchanged.
TEST(ElementInit, ZeroesFieldsFourteenToTwentyTwo) {
    TPolygon e;
    e.TwoColor = e.InnerLine = e.CrossStrokes = e.Selected = true;
    e.Color2 = e.InnerLineColor = e.CrossStrokeColor = 5;
    e.ClosedLineStyle = e.HatchWidth = e.HatchDistance = 5;
    e.Visible = false;
    e.Init();
    EXPECT_FALSE(e.TwoColor || e.InnerLine || e.CrossStrokes || e.Selected || e.NoLine);
    EXPECT_EQ(e.Color2 | e.InnerLineColor | e.CrossStrokeColor, 0);
    EXPECT_EQ(e.ClosedLineStyle | e.HatchWidth | e.HatchDistance, 0);
    EXPECT_TRUE(e.Visible);
    EXPECT_TRUE(e.NoFill);
    EXPECT_EQ(e.LineWidth, 2);
    EXPECT_EQ(e.FillColor, kWhite);
    EXPECT_EQ(e.Kind, kindPolygon); // left to the caller
}

// SetColor recolours the outline and the fill, except that a part which is exactly white keeps its
// white.
TEST(SetColor, WhiteOutlinesAndFillsStayWhite) {
    struct Case {
        TColor line, fill, expectedLine, expectedFill;
    };
    const TColor c = 0x123456;
    const Case cases[] = {
        {0, kWhite, c, kWhite},
        {kWhite, 0x00FF00, kWhite, c},
        {kWhite, kWhite, kWhite, kWhite},
        {0xFFFFFE, 0, c, c},
    };
    for (const Case& k : cases) {
        TPolygon e;
        e.LineColor = k.line;
        e.FillColor = k.fill;
        e.SetColor(c);
        EXPECT_EQ(e.LineColor, k.expectedLine);
        EXPECT_EQ(e.FillColor, k.expectedFill);
    }
}

TEST(ScreenRect, BoundsThroughTheViewPlusTwoPixels) {
    TViewContext ctx;
    ctx.View = {1, 1, 0, 0};
    TPolyLine line;
    line.LineWidth = 2;
    line.StartStyle = line.EndStyle = 0;
    line.Points = {{10.5f, 10}, {20, 10.2f}};
    // Bounds 9.5 .. 21 by 9 .. 11.2: floor and ceiling, then 2 more pixels each side.
    const QRect r = line.GetScreenRect(ctx);
    EXPECT_EQ(r.left(), 7);
    EXPECT_EQ(r.top(), 7);
    EXPECT_EQ(r.left() + r.width(), 23);
    EXPECT_EQ(r.top() + r.height(), 14);
    // A polyline has no frame, so its frame bounds come back as a null rectangle.
    EXPECT_TRUE(line.GetFrameBounds().isNull());
}

// One handle for each point, holding the element and the point's index.
TEST(NodeHandles, EveryNodeByIndex) {
    TPolygon polygon;
    polygon.Points = {{0, 0}, {10, 0}, {0, 10}};
    TNodeList nodes;
    polygon.AddNodeHandles(nodes);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2].Element, &polygon);
    EXPECT_EQ(nodes[2].Index, 2);
    EXPECT_EQ(polygon.NodePoint(2), &polygon.Points[2]);
    // Indexes past the last point, or below zero, give null instead of a pointer.
    EXPECT_EQ(polygon.NodePoint(3), nullptr);
    EXPECT_EQ(polygon.NodePoint(-1), nullptr);
}

// The conversion copies the shared geometry and style fields and sets the polyline-only fields to
// fixed defaults.
TEST(Linie, BecomesAPolylineWithTheCommonFields) {
    TLinie old;
    old.Start = {1, 2};
    old.End = {30, 40};
    old.LineWidth = 7;
    old.LineColor = 0x0000FF;
    old.LineStyle = 3;
    old.FillColor = 0x00FF00;
    old.FillStyle = 6;
    old.NoLine = true;
    old.NoFill = false;
    old.FormSheet = true;
    CurrentPresets().Line.Zweifarbig = true; // what the machine prefers must not leak in
    const auto line = old.ToPolyLine();
    // The preset is put back by hand, because this test does not use the fixture.
    CurrentPresets().Line.Zweifarbig = false;
    EXPECT_EQ(line->Kind, kindPolyLine);
    EXPECT_EQ(line->Points, (std::vector<TRPoint>{{1, 2}, {30, 40}}));
    EXPECT_EQ(line->LineWidth, 7);
    EXPECT_EQ(line->LineColor, 0x0000FF);
    EXPECT_EQ(line->LineStyle, 3);
    EXPECT_EQ(line->FillColor, 0x00FF00);
    EXPECT_EQ(line->FillStyle, 6);
    EXPECT_TRUE(line->NoLine);
    EXPECT_FALSE(line->NoFill);
    EXPECT_TRUE(line->FormSheet);
    EXPECT_EQ(line->StartStyle, 0);
    EXPECT_EQ(line->EndStyle, 0);
    EXPECT_EQ(line->ArrowSize, 2);
    EXPECT_FALSE(line->TwoColor);
    EXPECT_EQ(line->Color2, 255);
}

// The clone owns its own copy of the points, so a later change to the original does not show in
// the clone.
TEST(Clone, DeepCopyOfTheNodes) {
    TPolyLine line;
    line.Points = {{0, 0}, {5, 5}};
    line.EndStyle = 4;
    auto copy = line.Clone();
    line.Points[0] = {9, 9};
    auto* clone = dynamic_cast<TPolyLine*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Points[0], (TRPoint{0, 0}));
    EXPECT_EQ(clone->EndStyle, 4);
}

} // namespace
} // namespace velto
