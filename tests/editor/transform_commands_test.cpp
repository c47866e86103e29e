// The geometric commands on the selection: rotate, scale, mirror (with the text switches),
// align, distribute, align to grid and the stacking order.
#include "editing_fixtures.h"
#include "editor/text_orientation.h"
#include "editor/transform_commands.h"
#include "editor/undo_history.h"
#include "model/gruppe.h"
#include "model/bauteil.h"
#include "model/text.h"

#include <functional>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::MakeLine;
using test::MakePage;
using test::MakePolygon;
using test::NoSnaps;
using test::PageContent;
using test::TargetOf;
using test::UnitView;

void ExpectNear(TRPoint actual, TRPoint expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-3);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3);
}

// Corners run top-left, top-right, bottom-right, bottom-left, so Points[0] is the top-left and
// Points[2] the bottom-right corner; the box starts selected unless told otherwise.
TPolygon* Box(TPage& page, float l, float t, float r, float b, bool selected = true) {
    auto* p = static_cast<TPolygon*>(page.Append(MakePolygon({{l, t}, {r, t}, {r, b}, {l, b}})));
    p->SetSelected(selected);
    return p;
}

TText* Label(TPage& page, TRPoint at) {
    auto text = std::make_unique<TText>();
    text->SetText(QStringLiteral("Label"));
    text->Alignment = alignLeft;
    text->Refit();
    text->PlaceAt(at);
    auto* raw = static_cast<TText*>(page.Append(std::move(text)));
    raw->SetSelected(true);
    return raw;
}

// The line's centre (50, 3) snaps to (50, 0). Turning clockwise on the y-down page maps the offset
// (−50, 3) to (−3, −50), so the first point ends at (47, −50) and the second at (47, 50).
TEST(RotateBy, NinetyDegreesTurnsClockwiseAboutTheGridSnappedCentre) {
    auto page = MakePage();
    auto* line = static_cast<TPolyLine*>(page->Append(MakeLine({{0, 3}, {100, 3}})));
    line->SetSelected(true);
    int undoCalls = 0;
    EXPECT_TRUE(RotateBy(TargetOf(*page), 90, [&] { ++undoCalls; }));
    // Centre (50, 3) on the grid: (50, 0).
    ExpectNear(line->Points[0], {47, -50});
    ExpectNear(line->Points[1], {47, 50});
    EXPECT_EQ(undoCalls, 1);
}

// With nothing selected the command returns false, yet the undo callback is still called once.
TEST(RotateBy, EmptySelectionRecordsUndoButChangesNothing) {
    auto page = MakePage();
    int undoCalls = 0;
    EXPECT_FALSE(RotateBy(TargetOf(*page), 90, [&] { ++undoCalls; }));
    EXPECT_EQ(undoCalls, 1);
}

// Every geometric command takes exactly one undo step, before it changes the page: undo gives
// back the page as it was, redo the changed one. With nothing selected the step is taken too and
// the page stays as it was.
TEST(TransformCommands, EachIsOneUndoStepTakenBeforeTheChange) {
    using TCommand = std::function<bool(TPage&, const TRecordUndo&)>;
    // Each command is wrapped to the same signature so that one loop can check the undo rule for
    // all of them.
    const struct {
        const char* name;
        TCommand run;
    } cases[] = {
        {"rotate", [](TPage& p, const TRecordUndo& u) { return RotateBy(TargetOf(p), 90, u); }},
        {"scale", [](TPage& p, const TRecordUndo& u) { return ScaleSelection(TargetOf(p), 50, u); }},
        {"mirror left-right",
         [](TPage& p, const TRecordUndo& u) { return MirrorHorizontal(TargetOf(p), u); }},
        {"mirror top-bottom",
         [](TPage& p, const TRecordUndo& u) { return MirrorVertical(TargetOf(p), u); }},
        {"align left",
         [](TPage& p, const TRecordUndo& u) { return Align(TargetOf(p), TAlignKind::Left, u); }},
        {"distribute",
         [](TPage& p, const TRecordUndo& u) {
             return Align(TargetOf(p), TAlignKind::DistributeHorizontal, u);
         }},
        {"align to grid", [](TPage& p, const TRecordUndo& u) { return AlignToGrid(TargetOf(p), u); }},
        {"to the front", [](TPage& p, const TRecordUndo& u) { return BringToFront(p, false, u); }},
        {"to the back", [](TPage& p, const TRecordUndo& u) { return SendToBack(p, false, u); }},
    };
    // The third box is never selected, so with selected true three boxes take part. That is enough
    // for distribute: their centres 33, 118 and 418 are not evenly spaced, so the middle one
    // moves.
    for (const auto& c : cases) {
        for (bool selected : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (selected ? "" : ", nothing selected"));
            auto page = MakePage();
            Box(*page, 13, 17, 53, 47, selected);
            Box(*page, 103, 17, 133, 77, selected);
            Box(*page, 203, 117, 263, 157, false);
            Box(*page, 403, 27, 433, 57, selected);
            TUndoHistory history;
            const QByteArray before = PageContent(*page);
            // The callback records the page at the moment the command calls it. Undo giving back
            // exactly before shows the call came ahead of the change, and the return value equals
            // whether anything was selected.
            EXPECT_EQ(c.run(*page, [&] { history.Record(*page); }), selected);
            const QByteArray after = PageContent(*page);
            EXPECT_EQ(after != before, selected);
            ASSERT_EQ(history.UndoCount(), 1);
            ASSERT_TRUE(history.Undo(*page).Done);
            EXPECT_EQ(PageContent(*page), before);
            ASSERT_TRUE(history.Redo(*page).Done);
            EXPECT_EQ(PageContent(*page), after);
        }
    }
}

// The 400 by 400 box joins the text in the selection, so the turn is about the box's centre. k[0]
// to k[1] is the text's baseline: horizontal means equal Y and growing X. With the switch on, 180
// degrees is turned on to read left to right again, while 90 degrees stays vertical.
TEST(RotateBy, TextsStayReadableOrKeepTheirDirection) {
    const struct {
        bool textsTurn;
        double degrees;
        bool horizontal; // reading direction left to right afterwards
    } cases[] = {{true, 180, true}, {true, 90, false}, {false, 90, true}, {false, 180, true}};
    for (const auto& c : cases) {
        auto page = MakePage();
        Box(*page, 0, 0, 400, 400);
        TText* text = Label(*page, {300, 100});
        TEditOptions options;
        options.TexteDrehen = c.textsTurn;
        RotateBy(TargetOf(*page, options), c.degrees, {});
        const auto& k = text->TextCorners;
        EXPECT_TRUE(IsReadableFrame(k, false)) << c.textsTurn << " " << c.degrees;
        EXPECT_FALSE(IsMirroredFrame(k));
        EXPECT_EQ(std::abs(k[1].Y - k[0].Y) < 1e-3 && k[1].X > k[0].X, c.horizontal)
            << c.textsTurn << " " << c.degrees;
    }
}

// The text is the only selected element, so it turns about its own centre. With the default
// options it turns with the selection: k[0] and k[1] share X, and k[1] above k[0] means it reads
// upwards.
TEST(RotateBy, ATurnedTextReadsFromTheBottom) {
    auto page = MakePage();
    TText* text = Label(*page, {300, 100});
    RotateBy(TargetOf(*page), 90, {});
    const auto& k = text->TextCorners;
    // Clockwise 90 degrees would read downwards; kept readable it reads upwards.
    EXPECT_NEAR(k[0].X, k[1].X, 1e-3);
    EXPECT_LT(k[1].Y, k[0].Y);
}

// A component's identifier text and a text nested in a group get the same treatment as loose
// texts, both on turning and on mirroring.
TEST(RotateBy, LabelsOfComponentsAndTextsInGroupsStayReadable) {
    auto page = MakePage();
    auto component = std::make_unique<TBauteil>();
    component->Symbol.Add(MakePolygon({{100, 100}, {200, 100}, {200, 150}, {100, 150}}));
    component->IdentifierText.SetText(QStringLiteral("R1"));
    component->IdentifierText.Refit();
    component->IdentifierText.PlaceAt({100, 40});
    auto* c = static_cast<TBauteil*>(page->Append(std::move(component)));
    c->SetSelected(true);
    auto group = std::make_unique<TGruppe>();
    auto text = std::make_unique<TText>();
    text->SetText(QStringLiteral("G"));
    text->Refit();
    text->PlaceAt({300, 300});
    TText* grouped = text.get();
    group->Add(std::move(text));
    page->Append(std::move(group))->SetSelected(true);
    RotateBy(TargetOf(*page), 180, {});
    EXPECT_TRUE(IsReadableFrame(c->IdentifierText.TextCorners, false));
    EXPECT_TRUE(IsReadableFrame(grouped->TextCorners, false));
    MirrorHorizontal(TargetOf(*page), {});
    EXPECT_FALSE(IsMirroredFrame(c->IdentifierText.TextCorners));
    EXPECT_FALSE(IsMirroredFrame(grouped->TextCorners));
}

// The selected 1000 by 1000 box puts the mirror axis at x = 500 or y = 500. So after a left-right
// mirror the new left edge is 1000 minus the old right edge, and the other axis stays where it
// was.
TEST(Mirror, TextsKeptReadableOrMirroredBySwitch) {
    for (bool mirrorTexts : {false, true}) {
        for (bool horizontal : {true, false}) {
            auto page = MakePage();
            Box(*page, 0, 0, 1000, 1000);
            TText* text = Label(*page, {100, 100});
            const TRRect before = text->GetBounds(UnitView());
            TEditOptions options;
            options.TexteSpiegeln = mirrorTexts;
            if (horizontal)
                MirrorHorizontal(TargetOf(*page, options), {});
            else
                MirrorVertical(TargetOf(*page, options), {});
            const auto& k = text->TextCorners;
            EXPECT_EQ(IsMirroredFrame(k), mirrorTexts) << horizontal;
            if (!mirrorTexts) {
                EXPECT_TRUE(IsReadableFrame(k, false));
            }
            // Either way the text sits at the mirrored place (about x = 500 or y = 500).
            const TRRect after = text->GetBounds(UnitView());
            if (horizontal) {
                EXPECT_NEAR(after.Left, 1000 - before.Right, 1e-3);
                EXPECT_NEAR(after.Top, before.Top, 1e-3);
            } else {
                EXPECT_NEAR(after.Top, 1000 - before.Bottom, 1e-3);
                EXPECT_NEAR(after.Left, before.Left, 1e-3);
            }
        }
    }
}

TEST(ScaleSelection, KeepsTheCentreAndStaysOnThePage) {
    auto page = MakePage();
    // Scaling 200 percent about the centre (1050, 1050) doubles the half size 50 to 100, giving
    // corners 950 and 1150.
    TPolygon* box = Box(*page, 1000, 1000, 1100, 1100);
    EXPECT_TRUE(ScaleSelection(TargetOf(*page), 200, {}));
    ExpectNear(box->Points[0], {950, 950});
    ExpectNear(box->Points[2], {1150, 1150});
    // The new box is selected by Box, and the first one is then deselected, so only the corner box
    // grows: at 300 percent about its centre 50 it would span −100..200 and is pushed back to
    // start at 0.
    TPolygon* corner = Box(*page, 0, 0, 100, 100);
    box->SetSelected(false);
    ScaleSelection(TargetOf(*page), 300, {});
    // Grown about its centre it would reach -100: moved back so its bounds start at 0.
    EXPECT_NEAR(corner->GetBounds(UnitView()).Left, 0, 1e-3);
    EXPECT_NEAR(corner->GetBounds(UnitView()).Top, 0, 1e-3);
}

// The reference is the union of the selection's bounds. For horizontal centre that is (99 + 351) /
// 2 = 225: the first box's centre 150 moves +75 and the second's 325 moves −100. For vertical
// centre it is (99 + 261) / 2 = 180, giving +55 and −50.
TEST(Align, MovesEachElementToTheReferenceEdgeOrCentre) {
    // Bounds (half a line width outside the nodes): first 99..201 x 99..151, second
    // 299..351 x 199..261; together 99..351 x 99..261.
    const struct {
        TAlignKind kind;
        TRPoint first, second; // offsets of the two elements
    } cases[] = {
        {TAlignKind::Top, {0, 0}, {0, -100}},
        {TAlignKind::Bottom, {0, 110}, {0, 0}},
        {TAlignKind::Left, {0, 0}, {-200, 0}},
        {TAlignKind::Right, {150, 0}, {0, 0}},
        {TAlignKind::HorizontalCentre, {75, 0}, {-100, 0}},
        {TAlignKind::VerticalCentre, {0, 55}, {0, -50}},
    };
    for (const auto& c : cases) {
        auto page = MakePage();
        TPolygon* a = Box(*page, 100, 100, 200, 150);
        TPolygon* b = Box(*page, 300, 200, 350, 260);
        Align(TargetOf(*page), c.kind, {});
        EXPECT_EQ(a->Points[0], (TRPoint{100 + c.first.X, 100 + c.first.Y})) << int(c.kind);
        EXPECT_EQ(b->Points[0], (TRPoint{300 + c.second.X, 200 + c.second.Y})) << int(c.kind);
    }
}

// With one element the union is its own bounds, so every edge already matches.
TEST(Align, ASingleElementStaysInPlace) {
    auto page = MakePage();
    TPolygon* a = Box(*page, 100, 100, 200, 150);
    Align(TargetOf(*page), TAlignKind::Left, {});
    EXPECT_EQ(a->Points[0], (TRPoint{100, 100}));
}

// The boxes are sorted by centre, not by order on the page. The outer centres 100 and 500 stay,
// and the inner ones go to 100 + 400/3 ≈ 233.33 and 100 + 800/3 ≈ 366.67, each box shifted by the
// difference to its old centre.
TEST(Distribute, SpacesTheCentresEvenly) {
    auto page = MakePage();
    TPolygon* right = Box(*page, 480, 0, 520, 10);   // centre x 500
    TPolygon* left = Box(*page, 90, 0, 110, 10);     // centre x 100
    TPolygon* middle = Box(*page, 120, 50, 140, 60); // centre x 130
    TPolygon* fourth = Box(*page, 150, 0, 170, 10);  // centre x 160
    Align(TargetOf(*page), TAlignKind::DistributeHorizontal, {});
    EXPECT_EQ(left->Points[0].X, 90);
    EXPECT_EQ(right->Points[0].X, 480);
    EXPECT_NEAR(middle->Points[0].X, 120 + (100 + 400.0 / 3 - 130), 1e-3);
    EXPECT_NEAR(fourth->Points[0].X, 150 + (100 + 800.0 / 3 - 160), 1e-3);
}

// Two elements have no inner element to move, so Align reports false and nothing changes.
TEST(Distribute, TwoElementsStay) {
    auto page = MakePage();
    TPolygon* a = Box(*page, 0, 0, 10, 10);
    TPolygon* b = Box(*page, 500, 0, 510, 10);
    EXPECT_FALSE(Align(TargetOf(*page), TAlignKind::DistributeHorizontal, {}));
    EXPECT_EQ(a->Points[0].X, 0);
    EXPECT_EQ(b->Points[0].X, 500);
}

// With the page origin at (3, 0), the first point moves from (104, 96) onto (103, 100). The second
// point takes the same shift of (−1, +4), so the line keeps its shape.
TEST(AlignToGrid, PutsTheReferencePointOnTheGrid) {
    auto page = MakePage();
    page->Origin = {3, 0};
    auto* line = static_cast<TPolyLine*>(page->Append(MakeLine({{104, 96}, {200, 96}})));
    line->SetSelected(true);
    AlignToGrid(TargetOf(*page, NoSnaps()), {});
    EXPECT_EQ(line->Points[0], (TRPoint{103, 100}));
    EXPECT_EQ(line->Points[1], (TRPoint{199, 100}));
}

// Stacking order as raw pointers, in the page's element order; elements further back in the list
// are further in front.
std::vector<TElement*> Order(const TPage& page) {
    std::vector<TElement*> out;
    for (const auto& e : page.Elements())
        out.push_back(e.get());
    return out;
}

// Without the flag, the selected elements move to the end of the list (front) or to just after the
// form-sheet block (back), keeping their own order. With the flag, the move happens only inside
// the form-sheet block.
TEST(StackingOrder, FrontAndBackKeepTheFormSheetBlock) {
    auto page = MakePage();
    TElement* f1 = Box(*page, 0, 0, 1, 1, false);
    TElement* f2 = Box(*page, 0, 0, 1, 1, false);
    f1->SetFormSheet(true);
    f2->SetFormSheet(true);
    page->RestoreFormSheetBlock();
    TElement* a = Box(*page, 0, 0, 1, 1);
    TElement* b = Box(*page, 0, 0, 1, 1, false);
    TElement* c = Box(*page, 0, 0, 1, 1);
    ASSERT_EQ(Order(*page), (std::vector<TElement*>{f1, f2, a, b, c}));
    BringToFront(*page, false, {});
    EXPECT_EQ(Order(*page), (std::vector<TElement*>{f1, f2, b, a, c}));
    SendToBack(*page, false, {});
    EXPECT_EQ(Order(*page), (std::vector<TElement*>{f1, f2, a, c, b}));
    a->SetSelected(false);
    c->SetSelected(false);
    f2->SetSelected(true);
    SendToBack(*page, true, {});
    EXPECT_EQ(Order(*page), (std::vector<TElement*>{f2, f1, a, c, b}));
    BringToFront(*page, true, {});
    EXPECT_EQ(Order(*page), (std::vector<TElement*>{f1, f2, a, c, b}));
}

} // namespace
} // namespace velto
