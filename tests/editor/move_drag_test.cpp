// Moving the selection by drag and by the arrow keys: the snaps, the page edge and the
// stretching of attached lines.
#include "editing_fixtures.h"
#include "editor/move_drag.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::MakeLine;
using test::MakePage;
using test::MakePolygon;
using test::NoSnaps;
using test::TargetOf;

// The press pixel is always (1000, 1000) and the drag acts on the page's current selection. With
// no undo callback given, nothing is recorded.
TMoveDrag StartMove(TPage& page, TEditOptions options, TRecordUndo undo = {}) {
    TMoveDragSetup setup;
    setup.Target = TargetOf(page, options);
    setup.Elements = page.SelectedElements();
    setup.PressPixel = {1000, 1000};
    setup.RecordUndo = std::move(undo);
    return TMoveDrag(std::move(setup));
}

// The dx and dy arguments are the pointer's pixel offset from the press made by StartMove.
QPoint PressPlus(int dx, int dy) {
    return {1000 + dx, 1000 + dy};
}

TEST(MoveDrag, GridSnapRoundsTheDelta) {
    auto page = MakePage();
    auto* box = static_cast<TPolygon*>(
        page->Append(MakePolygon({{103, 103}, {203, 103}, {203, 153}, {103, 153}})));
    box->SetSelected(true);
    TEditOptions options = NoSnaps();
    options.RasterFang = true;
    int undoCalls = 0;
    TMoveDrag drag = StartMove(*page, options, [&] { ++undoCalls; });
    // Update returns true because the delta changed. The pointer offset (27, 14) is rounded to
    // grid steps of 10, giving (30, 10).
    EXPECT_TRUE(drag.Update(PressPlus(27, 14), {}));
    EXPECT_EQ(drag.Delta(), (TRPoint{30, 10}));
    // Update returns false when the rounded delta is the same as before.
    EXPECT_FALSE(drag.Update(PressPlus(31, 12), {})); // still (30, 10)
    // Ctrl switches the grid off.
    EXPECT_TRUE(drag.Update(PressPlus(31, 12), {false, true, false}));
    EXPECT_EQ(drag.Delta(), (TRPoint{31, 12}));
    // Going back to (27, 14) without Ctrl gives (30, 10) again. The corners 103 and 153 then land
    // on 133, 113 and 233, 163, which are off the grid: the delta is rounded, not the nodes.
    drag.Update(PressPlus(27, 14), {});
    EXPECT_TRUE(drag.Finish());
    EXPECT_EQ(box->Points[0], (TRPoint{133, 113}));
    EXPECT_EQ(box->Points[2], (TRPoint{233, 163}));
    // The number of Update calls does not matter: one finished move records one undo step.
    EXPECT_EQ(undoCalls, 1);
}

TEST(MoveDrag, ALineEndSnapsToAConnectionPointWhereTheGridWouldNot) {
    auto page = MakePage();
    auto* moved = static_cast<TPolyLine*>(page->Append(MakeLine({{100, 100}, {200, 100}})));
    page->Append(MakeLine({{305, 203}, {400, 300}}));
    moved->SetSelected(true);
    TMoveDrag drag = StartMove(*page, TEditOptions{});
    // The end (200, 100) plus the offset (103, 98) lands at (303, 198). That is near the other
    // line's start (305, 203), so the delta becomes (105, 103).
    drag.Update(PressPlus(103, 98), {});
    EXPECT_EQ(drag.Delta(), (TRPoint{105, 103}));
    ASSERT_TRUE(drag.ConnectionMarker());
    EXPECT_EQ(*drag.ConnectionMarker(), (TRPoint{305, 203}));
    // ALT switches connection snapping off: the grid decides.
    drag.Update(PressPlus(103, 98), {false, false, true});
    EXPECT_EQ(drag.Delta(), (TRPoint{100, 100}));
    // This Update without Alt restores the connection snap, so Finish puts the end exactly on
    // (305, 203).
    drag.Update(PressPlus(103, 98), {});
    drag.Finish();
    EXPECT_EQ(moved->Points[1], (TRPoint{305, 203}));
}

TEST(MoveDrag, MoreThan2000ConnectionPointsMoveWithoutConnectionSnap) {
    // 2000 is the largest node count that still snaps to connections. At 2001 the drag falls back
    // to the grid alone.
    for (int nodes : {2000, 2001}) {
        auto page = MakePage();
        auto line = std::make_unique<TPolyLine>();
        line->LineWidth = 2;
        for (int i = 0; i < nodes; ++i)
            line->Points.push_back({float(i), 100});
        auto* moved = static_cast<TPolyLine*>(page->Append(std::move(line)));
        // The moved line's last node plus the offset (103, 98) lands 2 to 3 units from (2105,
        // 203), close enough to snap when snapping is allowed.
        page->Append(MakeLine({{2105, 203}, {2500, 500}}));
        moved->SetSelected(true);
        TMoveDrag drag = StartMove(*page, TEditOptions{});
        drag.Update(PressPlus(103, 98), {});
        if (nodes == 2001) {
            EXPECT_FALSE(drag.SnapsToConnections());
            EXPECT_EQ(drag.Delta(), (TRPoint{100, 100}));
        } else {
            ASSERT_TRUE(drag.ConnectionMarker());
            EXPECT_EQ(*drag.ConnectionMarker(), (TRPoint{2105, 203}));
        }
    }
}

TEST(MoveDrag, TheRightPageEdgeStopsTheSelectionExactly) {
    for (bool grid : {false, true}) {
        auto page = MakePage(); // 2970 units wide
        auto* box = static_cast<TPolygon*>(
            page->Append(MakePolygon({{2800, 100}, {2900, 100}, {2900, 200}, {2800, 200}})));
        box->SetSelected(true);
        TEditOptions options = NoSnaps();
        options.RasterFang = grid;
        TMoveDrag drag = StartMove(*page, options);
        // An offset of 500 would carry the right side from 2900 to about 3400. With or without the
        // grid, the move is cut so that the bounds end exactly at the page width 2970.
        drag.Update(PressPlus(500, 0), {});
        drag.Finish();
        EXPECT_FLOAT_EQ(box->GetBounds(test::UnitView()).Right, 2970.0f) << grid;
    }
}

TEST(MoveDrag, ShiftKeepsTheMoveHorizontalOrVertical) {
    auto page = MakePage();
    page->Append(MakeLine({{100, 100}, {200, 100}}))->SetSelected(true);
    TMoveDrag drag = StartMove(*page, NoSnaps());
    // With Shift the larger component of the offset is kept and the other is set to 0: (50, 20)
    // gives (50, 0) and (20, 50) gives (0, 50).
    drag.Update(PressPlus(50, 20), {true, false, false});
    EXPECT_EQ(drag.Delta(), (TRPoint{50, 0}));
    drag.Update(PressPlus(20, 50), {true, false, false});
    EXPECT_EQ(drag.Delta(), (TRPoint{0, 50}));
}

TEST(MoveDrag, GummibandStretchesAttachedLinesAndCleansThemUp) {
    auto page = MakePage();
    auto* box = static_cast<TPolygon*>(
        page->Append(MakePolygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}})));
    auto* attached = static_cast<TPolyLine*>(page->Append(MakeLine({{100, 100}, {0, 0}})));
    auto* merging =
        static_cast<TPolyLine*>(page->Append(MakeLine({{200, 100}, {250, 120}, {300, 0}})));
    TElement* vanishing = page->Append(MakeLine({{100, 200}, {150, 220}}));
    auto* dot =
        static_cast<TLoetpunkt*>(page->Append(std::make_unique<TLoetpunkt>(TRPoint{200, 200})));
    auto* loose = static_cast<TPolyLine*>(page->Append(MakeLine({{500, 500}, {600, 600}})));
    box->SetSelected(true);
    TEditOptions options = NoSnaps();
    options.Gummiband = true;
    TMoveDrag drag = StartMove(*page, options);
    // The four owners are the line starting at corner (100, 100), the line starting at (200, 100),
    // the line starting at (100, 200) and the dot at (200, 200). The loose line touches no corner.
    EXPECT_EQ(drag.Stretch().Owners().size(), 4u);
    drag.Update(PressPlus(50, 20), {});
    drag.Finish();
    EXPECT_EQ(attached->Points, (std::vector<TRPoint>{{150, 120}, {0, 0}}));
    // The attached start (200, 100) plus (50, 20) becomes (250, 120), which equals the next node.
    // The duplicate is merged, leaving two nodes.
    EXPECT_EQ(merging->Points, (std::vector<TRPoint>{{250, 120}, {300, 0}}));
    // The start (100, 200) plus (50, 20) becomes (150, 220), the line's other end. The line
    // shrinks to nothing and is removed from the page.
    EXPECT_EQ(page->IndexOf(vanishing), -1);
    // The dot on a corner moves with the box by the full delta.
    EXPECT_EQ(dot->Position, (TRPoint{250, 220}));
    EXPECT_EQ(loose->Points[0], (TRPoint{500, 500}));
}

TEST(MoveDrag, WithoutGummibandAttachedLinesStay) {
    auto page = MakePage();
    page->Append(MakePolygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}}))->SetSelected(true);
    auto* attached = static_cast<TPolyLine*>(page->Append(MakeLine({{100, 100}, {0, 0}})));
    TMoveDrag drag = StartMove(*page, NoSnaps());
    drag.Update(PressPlus(50, 20), {});
    drag.Finish();
    // Without Gummiband the line's start keeps its place, even though the corner it sat on moved.
    EXPECT_EQ(attached->Points[0], (TRPoint{100, 100}));
}

TEST(MoveDrag, MagnetLinesCatchTheSelectionEdges) {
    auto page = MakePage();
    auto* box = static_cast<TPolygon*>(
        page->Append(MakePolygon({{101, 101}, {199, 101}, {199, 199}, {101, 199}})));
    box->SetSelected(true);
    page->MagnetLinesV = {315};
    TMoveDrag drag = StartMove(*page, NoSnaps());
    // The right edge (200) moved by 100 lies 15 pixels left of the line: it lands on it.
    drag.Update(PressPlus(100, 0), {});
    EXPECT_EQ(drag.Delta(), (TRPoint{115, 0}));
    // Ctrl: no magnet snap.
    drag.Update(PressPlus(100, 0), {false, true, false});
    // Ctrl drops the magnet snap. With no other snaps on, the raw offset of 100 stays.
    EXPECT_EQ(drag.Delta(), (TRPoint{100, 0}));
}

TEST(Nudge, MovesByTheGridStepAndStopsAtThePageEdge) {
    auto page = MakePage();
    auto* box = static_cast<TPolygon*>(
        page->Append(MakePolygon({{3, 100}, {50, 100}, {50, 200}, {3, 200}})));
    box->SetSelected(true);
    TEditOptions options = NoSnaps();
    options.RasterFang = true;
    TMagnetLineMarks marks;
    int undoCalls = 0;
    const TRecordUndo undo = [&] { ++undoCalls; };
    // One step right with the grid on moves the box by the grid step 10, from x = 3 to 13.
    EXPECT_TRUE(Nudge(TargetOf(*page, options), 1, 0, marks, undo));
    EXPECT_EQ(box->Points[0], (TRPoint{13, 100}));
    EXPECT_TRUE(Nudge(TargetOf(*page, options), -1, 0, marks, undo));
    // Left edge at 2 (half the line width): one more step would leave the page.
    EXPECT_FALSE(Nudge(TargetOf(*page, options), -1, 0, marks, undo));
    // With Ctrl the nudge is one unit, so the box reaches x = 2 while its edge stays on the page.
    // Three of the four calls succeed, which gives undoCalls 3.
    EXPECT_TRUE(Nudge(TargetOf(*page, options, {false, true, false}), -1, 0, marks, undo));
    EXPECT_EQ(box->Points[0], (TRPoint{2, 100}));
    EXPECT_EQ(undoCalls, 3);
}

TEST(Nudge, WithoutASelectionHighlightedMagnetLinesMove) {
    auto page = MakePage();
    page->MagnetLinesV = {500, 700};
    page->MagnetLinesH = {300};
    TMagnetLineMarks marks;
    marks.SetHighlighted({TMagnetOrientation::Vertical, 1}, true);
    marks.SetHighlighted({TMagnetOrientation::Horizontal, 0}, true);
    EXPECT_TRUE(Nudge(TargetOf(*page, NoSnaps()), 1, 1, marks, {}));
    EXPECT_EQ(page->MagnetLinesV, (std::vector<float>{500, 701}));
    EXPECT_EQ(page->MagnetLinesH, (std::vector<float>{301}));
}

} // namespace
} // namespace velto
