// Node drags, segment drags and the node commands of lines and polygons.
#include "base/translation_table.h"
#include "editing_fixtures.h"
#include "editor/node_commands.h"
#include "editor/node_drag.h"
#include "editor/snapping.h"
#include "editor/undo_history.h"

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

// The handles are shown for the page's selected elements before their positions are read. The
// press pixel is the chosen handle's position mapped through the target's view, so the drag starts
// exactly on that handle.
TNodeDragSetup NodeSetup(TPage& page, TEditOptions options, int handle, TRecordUndo undo = {}) {
    TNodeDragSetup s;
    s.Target = TargetOf(page, options);
    s.Handles.Show(page.SelectedElements());
    s.Handle = handle;
    s.PressPixel = s.Target.View.View.ToPixel(s.Handles.Positions[size_t(handle)]);
    s.RecordUndo = std::move(undo);
    return s;
}

// The nodes run 0 (100, 100), 1 (200, 100), 2 (200, 200), 3 (100, 200). For the four-node polygon,
// handles 0 to 3 are the nodes and 4 to 7 are the segment midpoints.
TPolygon* SelectedSquare(TPage& page) {
    auto* p = static_cast<TPolygon*>(
        page.Append(MakePolygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}})));
    p->SetSelected(true);
    return p;
}

TEST(NodeDrag, AMidpointHandleInsertsANode) {
    auto page = MakePage();
    TPolygon* square = SelectedSquare(*page);
    int undoCalls = 0;
    // Handle 4: the midpoint of the segment from node 0 to node 1, at (150, 100).
    TNodeDrag drag(NodeSetup(*page, NoSnaps(), 4, [&] { ++undoCalls; }));
    // Dragging handle 4 to (150, 70) inserts a new node between nodes 0 and 1. It is recorded as
    // one undo step.
    EXPECT_TRUE(drag.Update({150, 70}, {}));
    EXPECT_TRUE(drag.Finish());
    EXPECT_EQ(square->Points,
              (std::vector<TRPoint>{{100, 100}, {150, 70}, {200, 100}, {200, 200}, {100, 200}}));
    EXPECT_EQ(undoCalls, 1);
}

TEST(NodeDrag, ClickingAMidpointWithoutMovingLeavesThePolygon) {
    auto page = MakePage();
    TPolygon* square = SelectedSquare(*page);
    const auto before = square->Points;
    int undoCalls = 0;
    TNodeDrag drag(NodeSetup(*page, TEditOptions{}, 7, [&] { ++undoCalls; }));
    // Handle 7 lies on the segment from node 3 (100, 200) to node 0 (100, 100).
    drag.Update({100, 150}, {}); // handle 7: the closing segment's midpoint, not moved
    // Finish returns false and inserts no node when the midpoint never moved, and no undo is
    // recorded.
    EXPECT_FALSE(drag.Finish());
    EXPECT_EQ(square->Points, before);
    EXPECT_EQ(undoCalls, 0);
}

TEST(NodeDrag, AngleSnapAgainstBothNeighbours) {
    auto page = MakePage();
    TPolygon* square = SelectedSquare(*page);
    TEditOptions options = NoSnaps();
    options.WinkelFang = true;
    TNodeDrag drag(NodeSetup(*page, options, 2)); // node (200, 200)
    drag.Update({203, 160}, {});
    // Vertical against (200, 100); against (100, 200) the direction is too far from any snap
    // angle, so only the first acts: x follows the neighbour above.
    EXPECT_TRUE(drag.AngleSnapped());
    // From (200, 100), the pointer (203, 160) is 3 units off vertical over 60 units. The node
    // therefore takes x = 200.
    EXPECT_EQ(square->Points[2], (TRPoint{200, 160}));
    // Vertical against one neighbour and horizontal against the other: the corner.
    drag.Update({196, 196}, {});
    // The pointer (196, 196) lies close to vertical from (200, 100) and close to horizontal from
    // (100, 200). The first snap sets x = 200 and the second sets y = 200.
    EXPECT_EQ(square->Points[2], (TRPoint{200, 200}));
    // Shift switches the angle snap off.
    drag.Update({196, 196}, {true, false, false});
    EXPECT_EQ(square->Points[2], (TRPoint{196, 196}));
    // NodeAngle still has a value while Shift has the angle snap off.
    ASSERT_TRUE(drag.NodeAngle());
    drag.Finish();
}

// A node off the grid dragged along its neighbour's axis with grid snap on moves by whole grid
// steps: it stays as far off the grid as it was.
TEST(NodeDrag, AngleSnapWithGridMovesByStepsFromTheNode) {
    // Node 1 moves by the pointer offset (21, 1). The horizontal snap against (100, 100) sets y =
    // 100. The grid rounds the x offset 21 to 20, so 157 becomes 177 and stays 7 off the grid.
    auto page = MakePage();
    auto* line = static_cast<TPolyLine*>(page->Append(MakeLine({{100, 100}, {157, 103}})));
    line->SetSelected(true);
    TEditOptions options = NoSnaps();
    options.WinkelFang = true;
    options.RasterFang = true;
    TNodeDrag drag(NodeSetup(*page, options, 1));
    drag.Update({157 + 21, 103 + 1}, {});
    EXPECT_TRUE(drag.AngleSnapped());
    EXPECT_EQ(line->Points[1], (TRPoint{177, 100}));
    drag.Finish();
}

TEST(NodeDrag, ANodeSnapsOntoAnotherLinesNode) {
    auto page = MakePage();
    TPolygon* square = SelectedSquare(*page);
    page->Append(MakeLine({{263, 247}, {400, 400}}));
    TNodeDrag drag(NodeSetup(*page, TEditOptions{}, 2));
    // With the default options, the pointer (258, 244) lies within catch range of the other line's
    // node (263, 247). The node lands exactly there rather than on the pointer or the grid.
    drag.Update({258, 244}, {});
    ASSERT_TRUE(drag.ConnectionMarker());
    EXPECT_EQ(square->Points[2], (TRPoint{263, 247}));
    drag.Finish();
}

TEST(NodeDrag, CancelPutsTheNodeBack) {
    auto page = MakePage();
    TPolygon* square = SelectedSquare(*page);
    TNodeDrag drag(NodeSetup(*page, NoSnaps(), 0));
    drag.Update({50, 50}, {});
    EXPECT_EQ(square->Points[0], (TRPoint{50, 50}));
    drag.Cancel();
    // Cancel restores the node from before the drag. During the drag the node was already at the
    // pointer.
    EXPECT_EQ(square->Points[0], (TRPoint{100, 100}));
}

TEST(SegmentDrag, BothEndNodesMove) {
    auto page = MakePage();
    TPolygon* square = SelectedSquare(*page);
    TSegmentDragSetup s;
    s.Target = TargetOf(*page, TEditOptions{});
    s.Element = square;
    // Segment 3 runs from node 3 to node 0, so those two nodes move together.
    s.Segment = 3; // the closing segment (100, 200) - (100, 100)
    s.PressPixel = {100, 150};
    TSegmentDrag drag(std::move(s));
    drag.Update({73, 152}, {});
    // The offset from the press, (-27, 2), is rounded by the grid in the default options to (-30,
    // 0).
    EXPECT_EQ(drag.Delta(), (TRPoint{-30, 0}));
    drag.Finish();
    EXPECT_EQ(square->Points, (std::vector<TRPoint>{{70, 100}, {200, 100}, {200, 200}, {70, 200}}));
}

TEST(NodeCommands, RemoveNodeKeepsTheMinimum) {
    auto line = MakeLine({{0, 0}, {10, 0}});
    auto polygon = MakePolygon({{0, 0}, {10, 0}, {10, 10}});
    auto quad = MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    int undoCalls = 0;
    const TRecordUndo undo = [&] { ++undoCalls; };
    // A line with two nodes cannot lose one.
    EXPECT_FALSE(RemoveNode(*line, 0, undo));
    // A polygon with three nodes cannot lose one.
    EXPECT_FALSE(RemoveNode(*polygon, 1, undo));
    // Index 4 is past the last node of a four-node polygon.
    EXPECT_FALSE(RemoveNode(*quad, 4, undo));
    // No refused removal records undo.
    EXPECT_EQ(undoCalls, 0);
    EXPECT_TRUE(RemoveNode(*quad, 1, undo));
    EXPECT_EQ(quad->Points, (std::vector<TRPoint>{{0, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(undoCalls, 1);
    // NodeMenuState tells the menu in advance whether removal would succeed, so it agrees with
    // RemoveNode on the triangle.
    EXPECT_FALSE(NodeMenuState(*polygon, 0).CanRemove);
    EXPECT_TRUE(NodeMenuState(*quad, 0).Applies);
}

TEST(NodeCommands, NodesToGridOnlyWithGridSnap) {
    auto line = MakeLine({{3, 4}, {17, 26}});
    // A grid with step 10.
    const TGrid grid{10, {}};
    // With grid snap off, NodeToGrid refuses and changes nothing.
    EXPECT_FALSE(NodeToGrid(*line, 0, grid, false, {}));
    EXPECT_TRUE(NodeToGrid(*line, 0, grid, true, {}));
    // (3, 4) is rounded to the nearest grid point (0, 0).
    EXPECT_EQ(line->Points[0], (TRPoint{0, 0}));
    EXPECT_TRUE(AllNodesToGrid(*line, grid, true, {}));
    // (17, 26) is rounded to (20, 30).
    EXPECT_EQ(line->Points[1], (TRPoint{20, 30}));
    // When every node is on the grid already, AllNodesToGrid returns false.
    EXPECT_FALSE(AllNodesToGrid(*line, grid, true, {}));
}

TEST(NodeCommands, SplitAtAnInnerNode) {
    auto page = MakePage();
    auto* line =
        static_cast<TPolyLine*>(page->Append(MakeLine({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 7)));
    // Splitting at the first or last node returns nullptr and leaves the line whole.
    EXPECT_EQ(SplitLine(*page, *line, 0, {}), nullptr);
    EXPECT_EQ(SplitLine(*page, *line, 3, {}), nullptr);
    TPolyLine* second = SplitLine(*page, *line, 2, {});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(line->Points, (std::vector<TRPoint>{{0, 0}, {10, 0}, {20, 0}}));
    // Both parts hold the split node (20, 0), so they still meet there.
    EXPECT_EQ(second->Points, (std::vector<TRPoint>{{20, 0}, {30, 0}}));
    EXPECT_EQ(second->LineWidth, 7);
    // The new part is inserted directly after the original in page order, and it copies the line
    // width 7.
    EXPECT_EQ(page->IndexOf(second), page->IndexOf(line) + 1);
}

TEST(NodeCommands, JoinLinesMeetingAtAnEnd) {
    auto page = MakePage();
    auto* line = static_cast<TPolyLine*>(page->Append(MakeLine({{0, 0}, {10, 0}})));
    auto* other = static_cast<TPolyLine*>(page->Append(MakeLine({{30, 5}, {10.5f, 0.5f}})));
    other->StartStyle = 3;
    // The other line's end (10.5, 0.5) is close to, not on, the line's end (10, 0). The join uses
    // the other line reversed and drops the meeting node, so only (30, 5) is appended.
    const TJoinResult joined = JoinLines(*page, *line, 1, {});
    EXPECT_TRUE(joined.Joined);
    EXPECT_EQ(line->Points, (std::vector<TRPoint>{{0, 0}, {10, 0}, {30, 5}}));
    // Because the other line is reversed, its StartStyle becomes the joined line's EndStyle.
    EXPECT_EQ(line->EndStyle, 3);
    // The joined line is removed, so only one element is left on the page.
    EXPECT_EQ(page->ElementCount(), 1);
    const TJoinResult none = JoinLines(*page, *line, 0, {});
    EXPECT_FALSE(none.Joined);
    // Where nothing meets end 0, the result holds text 2505 as its message.
    EXPECT_EQ(none.Message, GetText(2505));
}

TEST(NodeCommands, MakeStraightGivesAxisParallelSegments) {
    auto line = MakeLine({{0.4f, 0.2f}, {50, 3}, {48, 80}, {120, 77}});
    // Each node takes the previous node's coordinate along the axis its segment runs closest to,
    // as the expected values show. For example, (50, 3) takes y = 0 from the first node and (48,
    // 80) takes x = 50 from the second. The first node comes out as (0, 0).
    EXPECT_TRUE(MakeStraight(*line, {}));
    EXPECT_EQ(line->Points, (std::vector<TRPoint>{{0, 0}, {50, 0}, {50, 80}, {120, 80}}));
}

// Every node command that changes the page records exactly one undo step, taken before the
// change: undo gives back the page as it was, redo the changed one. A command that changes
// nothing records no step.
TEST(NodeCommands, EachChangeIsOneUndoStepTakenBeforeIt) {
    // A grid with step 10. The test line below has its off-grid node at index 0 and its on-grid
    // node (120, 80) at index 3.
    const TGrid grid{10, {}};
    struct Case {
        const char* name;
        std::function<bool(TPage&, TPolyLine&, const TRecordUndo&)> run;
        bool changes;
    };
    const Case cases[] = {
        {"remove node", [](TPage&, TPolyLine& l, const TRecordUndo& u) { return RemoveNode(l, 1, u); },
         true},
        {"node to grid",
         [&](TPage&, TPolyLine& l, const TRecordUndo& u) { return NodeToGrid(l, 0, grid, true, u); },
         true},
        {"node to grid, snap off",
         [&](TPage&, TPolyLine& l, const TRecordUndo& u) { return NodeToGrid(l, 0, grid, false, u); },
         false},
        {"node on the grid already",
         [&](TPage&, TPolyLine& l, const TRecordUndo& u) { return NodeToGrid(l, 3, grid, true, u); },
         false},
        {"all nodes to grid",
         [&](TPage&, TPolyLine& l, const TRecordUndo& u) { return AllNodesToGrid(l, grid, true, u); },
         true},
        {"all nodes to grid, snap off",
         [&](TPage&, TPolyLine& l, const TRecordUndo& u) {
             return AllNodesToGrid(l, grid, false, u);
         },
         false},
        {"split", [](TPage& p, TPolyLine& l, const TRecordUndo& u) { return SplitLine(p, l, 1, u) != nullptr; },
         true},
        {"split at an end",
         [](TPage& p, TPolyLine& l, const TRecordUndo& u) { return SplitLine(p, l, 0, u) != nullptr; },
         false},
        {"join", [](TPage& p, TPolyLine& l, const TRecordUndo& u) { return JoinLines(p, l, 3, u).Joined; },
         true},
        {"join with nothing there",
         [](TPage& p, TPolyLine& l, const TRecordUndo& u) { return JoinLines(p, l, 0, u).Joined; },
         false},
        {"straighten", [](TPage&, TPolyLine& l, const TRecordUndo& u) { return MakeStraight(l, u); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = MakePage();
        auto* line = static_cast<TPolyLine*>(
            page->Append(MakeLine({{3, 4}, {52, 9}, {48, 81}, {120, 80}})));
        // Only end 3 of the test line meets another line, so joining at 3 succeeds and joining at
        // 0 has nothing to join.
        page->Append(MakeLine({{120, 80}, {200, 80}})); // meets the line's last node
        TUndoHistory history;
        const QByteArray before = PageContent(*page);
        // The undo callback saves the whole page into the history. Each command decides itself
        // whether to call it and when.
        EXPECT_EQ(c.run(*page, *line, [&] { history.Record(*page); }), c.changes);
        const QByteArray after = PageContent(*page);
        // The page content must change exactly when the command reports a change.
        EXPECT_EQ(after != before, c.changes);
        ASSERT_EQ(history.UndoCount(), c.changes ? 1 : 0);
        if (!c.changes) continue;
        ASSERT_TRUE(history.Undo(*page).Done);
        // Undo giving back the content from before shows that the step was saved before the
        // change, not after it.
        EXPECT_EQ(PageContent(*page), before);
        ASSERT_TRUE(history.Redo(*page).Done);
        // Redo must restore the changed page exactly.
        EXPECT_EQ(PageContent(*page), after);
    }
}

} // namespace
} // namespace velto
