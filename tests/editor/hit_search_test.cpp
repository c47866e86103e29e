// Hit search and selection rules: what a press finds, what the rubber band takes, and where Tab
// goes.
#include "editing_fixtures.h"
#include "editor/hit_search.h"
#include "editor/selection.h"
#include "model/gruppe.h"
#include "model/bauteil.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::MakeLine;
using test::MakePage;
using test::TBoxElement;
using test::UnitView;

// TBoxElement's own hit test accepts everything, so only the bounds check in the search decides.
// formSheet puts the box on the form-sheet layer.
TElement* AddBox(TPage& page, TRRect box, bool formSheet = false) {
    auto e = std::make_unique<TBoxElement>(box);
    e->FormSheet = formSheet;
    return page.Append(std::move(e));
}

// Both boxes hold (170, 170), and the one appended later is returned.
TEST(HitElement, TheLaterOfTwoOverlappingElementsIsHit) {
    auto page = MakePage();
    AddBox(*page, {100, 100, 200, 200});
    TElement* upper = AddBox(*page, {150, 150, 250, 250});
    EXPECT_EQ(HitElement(UnitView(), page->Elements(), {170, 170}, false), upper);
}

// The junction point is appended before the line and still wins at its own position.
TEST(HitElement, JunctionPointBeatsTheLineLyingAboveIt) {
    auto page = MakePage();
    TElement* dot = page->Append(std::make_unique<TLoetpunkt>(TRPoint{100, 100}));
    page->Append(MakeLine({{50, 100}, {150, 100}}));
    EXPECT_EQ(HitElement(UnitView(), page->Elements(), {100, 100}, false), dot);
}

// Widened by four pixels, the box is hit from 96 to 203 on each axis, while 95 and 204 fall
// outside.
TEST(HitElement, BoundsAreWidenedByFourPixels) {
    // Pixel bounds of the box: columns and rows 100..199.
    const struct {
        QPoint pixel;
        bool hit;
    } cases[] = {
        {{96, 150}, true}, {{95, 150}, false}, {{203, 150}, true}, {{204, 150}, false},
        {{150, 96}, true}, {{150, 95}, false}, {{150, 203}, true}, {{150, 204}, false},
    };
    auto page = MakePage();
    TElement* box = AddBox(*page, {100, 100, 200, 200});
    for (const auto& c : cases)
        EXPECT_EQ(HitElement(UnitView(), page->Elements(), c.pixel, false) == box, c.hit)
            << c.pixel.x() << "," << c.pixel.y();
}

// The fourth argument picks the layer. The page-sized form sheet is invisible to normal editing,
// and in form-sheet mode it is still found even though a normal box lies later at the same point.
TEST(HitElement, OnlyTheLayerBeingEditedIsHit) {
    auto page = MakePage();
    TElement* sheet = AddBox(*page, {0, 0, 1000, 1000}, true);
    EXPECT_EQ(HitElement(UnitView(), page->Elements(), {500, 500}, false), nullptr);
    EXPECT_EQ(HitElement(UnitView(), page->Elements(), {500, 500}, true), sheet);
    TElement* normal = AddBox(*page, {400, 400, 600, 600});
    EXPECT_EQ(HitElement(UnitView(), page->Elements(), {500, 500}, false), normal);
    EXPECT_EQ(HitElement(UnitView(), page->Elements(), {500, 500}, true), sheet);
}

// Without the last flag the group itself is returned; with it, the member whose bounds hold (350,
// 150).
TEST(HitElement, AltSearchesInsideAGroup) {
    auto page = MakePage();
    auto group = std::make_unique<TGruppe>();
    group->Add(std::make_unique<TBoxElement>(TRRect{100, 100, 200, 200}));
    group->Add(std::make_unique<TBoxElement>(TRRect{300, 100, 400, 200}));
    TElement* member = group->Members()->at(1).get();
    TElement* g = page->Append(std::move(group));
    EXPECT_EQ(HitElement(UnitView(), page->Elements(), {350, 150}, false, false), g);
    EXPECT_EQ(HitElement(UnitView(), page->Elements(), {350, 150}, false, true), member);
}

// A component with a box symbol and its identifier label above the box.
std::unique_ptr<TBauteil> Component() {
    auto c = std::make_unique<TBauteil>();
    c->Symbol.Add(test::MakePolygon({{100, 100}, {200, 100}, {200, 150}, {100, 150}}));
    c->Identifier = "R1";
    c->IdentifierText.SetText("R1");
    c->IdentifierText.Alignment = alignLeft;
    c->IdentifierText.Refit();
    // Placed at (100, 40), above the symbol whose top edge is at y 100.
    c->IdentifierText.PlaceAt({100, 40});
    // The value label is hidden, leaving the identifier as the label under test.
    c->ValueVisible = false;
    return c;
}

// The midpoint of text corners 0 and 2, truncated to whole pixels; at the unit view, drawing units
// are pixels.
QPoint LabelPixel(const TBauteil& c) {
    const auto& k = c.IdentifierText.TextCorners;
    return {int((k[0].X + k[2].X) / 2), int((k[0].Y + k[2].Y) / 2)};
}

// With MoveBezWertmitALT off, a press on the label picks it; with it on, only ALT picks it. A
// picked label is selected instead of its component and names that component in PickedFrom, and
// either way the press starts a move.
TEST(PressSelect, PicksTheComponentLabelInsteadOfTheComponent) {
    const struct {
        bool onlyWithAlt;
        bool alt;
        bool picksLabel;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        auto page = MakePage();
        auto* component = static_cast<TBauteil*>(page->Append(Component()));
        TEditOptions options;
        options.MoveBezWertmitALT = c.onlyWithAlt;
        const TPressOutcome out = PressSelect(UnitView(), *page, LabelPixel(*component), false,
                                              {false, false, c.alt}, options);
        EXPECT_EQ(out.Action, TPressAction::Move);
        EXPECT_EQ(out.PickedText != nullptr, c.picksLabel) << c.onlyWithAlt << c.alt;
        if (c.picksLabel) {
            EXPECT_EQ(out.PickedText, &component->IdentifierText);
            EXPECT_EQ(out.PickedFrom, component);
            EXPECT_TRUE(component->IdentifierText.Selected);
            EXPECT_FALSE(component->Selected);
        } else {
            EXPECT_TRUE(component->Selected);
        }
    }
}

// The first press selects the box. Shift on it deselects it, and with nothing selected no move
// starts.
TEST(PressSelect, ShiftOnTheOnlySelectedElementLeavesNothingSelected) {
    auto page = MakePage();
    TElement* box = AddBox(*page, {100, 100, 200, 200});
    PressSelect(UnitView(), *page, {150, 150}, false, {}, {});
    ASSERT_TRUE(box->Selected);
    const TPressOutcome out =
        PressSelect(UnitView(), *page, {150, 150}, false, {true, false, false}, {});
    EXPECT_EQ(out.Action, TPressAction::None);
    EXPECT_TRUE(SelectionList(*page).empty());
}

// Shift with ALT reaches the second member inside the selected group and deselects it. The group
// loses its selection, and only the first member stays selected, on its own.
TEST(PressSelect, DeselectingAMemberUnselectsItsGroup) {
    auto page = MakePage();
    auto group = std::make_unique<TGruppe>();
    group->Add(std::make_unique<TBoxElement>(TRRect{100, 100, 200, 200}));
    group->Add(std::make_unique<TBoxElement>(TRRect{300, 100, 400, 200}));
    TElement* second = group->Members()->at(1).get();
    TElement* g = page->Append(std::move(group));
    g->SetSelected(true);
    PressSelect(UnitView(), *page, {350, 150}, false, {true, false, true}, {});
    EXPECT_FALSE(g->Selected);
    EXPECT_FALSE(second->Selected);
    const auto list = SelectionList(*page);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], g->Members()->at(0).get());
}

// A locked box is still selected. The first press asks for the handle style to be reset, and a
// second press on the same selection toggles it and still moves. A press on empty page starts a
// rubber band and clears the selection.
TEST(PressSelect, PressOnTheSelectionTogglesTheHandleStyleAndLockedElementsAreSelectable) {
    auto page = MakePage();
    TElement* box = AddBox(*page, {100, 100, 200, 200});
    box->Locked = true;
    TPressOutcome out = PressSelect(UnitView(), *page, {150, 150}, false, {}, {});
    EXPECT_TRUE(box->Selected);
    EXPECT_TRUE(out.ResetHandleStyle);
    out = PressSelect(UnitView(), *page, {150, 150}, false, {}, {});
    EXPECT_TRUE(out.ToggleHandleStyle);
    EXPECT_EQ(out.Action, TPressAction::Move);
    out = PressSelect(UnitView(), *page, {500, 500}, false, {}, {});
    EXPECT_EQ(out.Action, TPressAction::RubberBand);
    EXPECT_FALSE(box->Selected);
}

// The frame covers 400..600 across and 50..150 down. Without Ctrl the long line crossing it is
// taken too; with Ctrl only the short line, wholly inside, is taken. The line at y 500 is never
// taken.
TEST(SelectInFrame, CtrlSelectsOnlyEnclosedElements) {
    const struct {
        bool ctrl;
        bool longLineSelected;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        auto page = MakePage();
        TElement* longLine = page->Append(MakeLine({{0, 100}, {1000, 100}}));
        TElement* shortLine = page->Append(MakeLine({{450, 100}, {550, 100}}));
        TElement* outside = page->Append(MakeLine({{0, 500}, {1000, 500}}));
        // Corners given the wrong way round: the frame is normalised.
        SelectInFrame(UnitView(), page->Elements(), QRect(QPoint(600, 150), QPoint(400, 50)), false,
                      {false, c.ctrl, false});
        EXPECT_EQ(longLine->Selected, c.longLineSelected);
        EXPECT_TRUE(shortLine->Selected);
        EXPECT_FALSE(outside->Selected);
    }
}

// The arguments after the list are the layer and the direction. Trace: with nothing selected it
// steps to a, then b. After clearing, backwards gives c, forwards wraps past the form sheet to a,
// and backwards from a finds nothing and clears the selection.
TEST(StepSelection, TabStepsThroughTheLayerAndWraps) {
    auto page = MakePage();
    TElement* sheet = AddBox(*page, {0, 0, 10, 10}, true);
    TElement* a = AddBox(*page, {0, 0, 10, 10});
    TElement* b = AddBox(*page, {0, 0, 10, 10});
    TElement* c = AddBox(*page, {0, 0, 10, 10});
    const auto& list = page->Elements();
    EXPECT_EQ(StepSelection(list, false, false), a); // no selection: the first of the layer
    EXPECT_EQ(StepSelection(list, false, false), b);
    ClearSelection(list);
    EXPECT_EQ(StepSelection(list, false, true), c);  // Shift+Tab: the last
    EXPECT_EQ(StepSelection(list, false, false), a); // wraps, skipping the form sheet
    EXPECT_TRUE(a->Selected && !b->Selected && !c->Selected);
    // Backwards from the first normal element only form-sheet elements remain: none.
    EXPECT_EQ(StepSelection(list, false, true), nullptr);
    EXPECT_TRUE(SelectionList(*page).empty());
    // In form-sheet mode the sheet is the only candidate.
    EXPECT_EQ(StepSelection(list, true, false), sheet);
}

// The second argument names the layer: false selects the normal elements and leaves the form sheet
// alone.
TEST(SelectAll, MarksOnlyTheCurrentLayer) {
    auto page = MakePage();
    TElement* sheet = AddBox(*page, {0, 0, 10, 10}, true);
    TElement* a = AddBox(*page, {0, 0, 10, 10});
    SelectAll(page->Elements(), false);
    EXPECT_TRUE(a->Selected);
    EXPECT_FALSE(sheet->Selected);
}

} // namespace
} // namespace velto
