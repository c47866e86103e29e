// The selection handles and node handles: where they are, which one a pixel hits, and the
// hover feedback they give.
#include "base/translation_table.h"
#include "editing_fixtures.h"
#include "editor/hover.h"
#include "editor/selection.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::MakeLine;
using test::MakePolygon;
using test::UnitView;

// Builds handles shown around the frame from (100, 100) to (200, 150) with the given style, the
// setup every handle test below measures against.
TSelectionHandles Handles(THandleStyle style) {
    TSelectionHandles h;
    h.Show({100, 100, 200, 150});
    h.Style = style;
    return h;
}

// Handles run clockwise from the top-left corner: 0 to 2 along the top at y = 92, 3 on the right
// at x = 208, 4 to 6 along the bottom at y = 158, 7 on the left. Each is hit within 4 pixels of
// its centre, so (88, 88) still finds handle 0 while (87, 92) misses; the frame's centre hits
// nothing.
TEST(SelectionHandles, ResizeHandlesSitEightPixelsOutsideTheFrame) {
    // Frame a=100, b=100, d=200, c=150; centre h=150, g=125; l=4, m=8 at 96 ppi.
    const TSelectionHandles h = Handles(THandleStyle::Resize);
    const struct {
        QPoint pixel;
        int handle;
    } cases[] = {{{92, 92}, 0},   {{150, 92}, 1},  {{208, 92}, 2},  {{208, 125}, 3},
                 {{208, 158}, 4}, {{150, 158}, 5}, {{92, 158}, 6},  {{92, 125}, 7},
                 {{88, 88}, 0},   {{87, 92}, -1},  {{150, 125}, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(h.HandleAt(UnitView().View, c.pixel), c.handle)
            << c.pixel.x() << "," << c.pixel.y();
}

// Handle 0 is centred 9 pixels out at 91 and is 16 pixels wide, so its rectangle starts at 91 - 8
// = 83.
TEST(SelectionHandles, HandlesGrowWithTheScreenResolution) {
    const TSelectionHandles h = Handles(THandleStyle::Resize);
    // 192 ppi: l = 8, m = 9.
    EXPECT_EQ(h.HandleRects(UnitView().View, 192)[0], QRect(83, 83, 16, 16));
}

// Rotate and shear handles are 16-by-16 bitmaps, so handle 0 covers 86 to 101; (101, 101) lies on
// its last pixel, while the resize handle 0 spans only 88 to 96.
TEST(SelectionHandles, RotateAndShearHandlesAreSixteenPixelBitmaps) {
    const TSelectionHandles h = Handles(THandleStyle::RotateShear);
    const auto rects = h.HandleRects(UnitView().View);
    EXPECT_EQ(rects[0], QRect(QPoint(86, 86), QSize(16, 16)));
    EXPECT_EQ(rects[1], QRect(QPoint(142, 78), QSize(16, 16)));
    EXPECT_EQ(rects[3], QRect(QPoint(206, 117), QSize(16, 16)));
    EXPECT_EQ(h.HandleAt(UnitView().View, {101, 101}), 0);
    EXPECT_EQ(Handles(THandleStyle::Resize).HandleAt(UnitView().View, {101, 101}), -1);
    // BitmapName gives each handle index the name of its bitmap; only index 3 is checked here.
    EXPECT_STREQ(TSelectionHandles::BitmapName(3), "SZ_SCHER_V");
}

// The dotted frame joins the handle centres, 8 pixels outside the shown frame; a pixel counts as
// on it within 4 pixels either side, so x from 88 to 96 on the left edge.
TEST(SelectionHandles, OnFrameWithinFourPixelsOfTheDottedFrame) {
    const TSelectionHandles h = Handles(THandleStyle::Resize);
    EXPECT_EQ(h.DottedFrame(UnitView().View), QRect(QPoint(92, 92), QPoint(208, 158)));
    EXPECT_TRUE(h.OnFrame(UnitView().View, {92, 125}));
    EXPECT_TRUE(h.OnFrame(UnitView().View, {96, 125}));
    EXPECT_FALSE(h.OnFrame(UnitView().View, {97, 125}));
    EXPECT_TRUE(h.OnFrame(UnitView().View, {88, 125}));
    EXPECT_FALSE(h.OnFrame(UnitView().View, {87, 125}));
    // Hiding a copy leaves h shown; a hidden frame is neither hit nor offers handles.
    TSelectionHandles hidden = h;
    hidden.Hide();
    EXPECT_FALSE(hidden.OnFrame(UnitView().View, {92, 125}));
    EXPECT_EQ(hidden.HandleAt(UnitView().View, {92, 92}), -1);
}

// Handles list the nodes first, then one midpoint per segment: 3 + 2 = 5 on the open line, 3 + 3 =
// 6 on the polygon, whose closing segment from (100, 100) to (0, 0) gives the midpoint (50, 50).
// InsertIndex tells where a node dragged out of a midpoint goes: between its segment's ends, or
// after the last node for the closing segment; a node handle gives -1.
TEST(NodeHandles, MidpointsFollowTheNodes) {
    auto line = MakeLine({{0, 0}, {100, 0}, {100, 100}});
    auto polygon = MakePolygon({{0, 0}, {100, 0}, {100, 100}});
    TNodeHandles onLine, onPolygon;
    ASSERT_TRUE(onLine.Show({line.get()}));
    ASSERT_TRUE(onPolygon.Show({polygon.get()}));
    EXPECT_EQ(onLine.HandleCount(), 5);
    EXPECT_EQ(onPolygon.HandleCount(), 6);
    EXPECT_EQ(onLine.Positions[3], (TRPoint{50, 0}));
    EXPECT_EQ(onLine.Positions[4], (TRPoint{100, 50}));
    EXPECT_EQ(onPolygon.Positions[5], (TRPoint{50, 50}));
    EXPECT_EQ(onLine.InsertIndex(3), 1);
    EXPECT_EQ(onLine.InsertIndex(4), 2);
    EXPECT_EQ(onPolygon.InsertIndex(5), 3);
    EXPECT_EQ(onLine.InsertIndex(1), -1);
}

// Nodes sit at x = 0, 6 and 106, midpoints at 3 and 56. At (3, 0) nodes 0 and 1 and the first
// midpoint are all within reach, and nodes are tested before midpoints; (30, 0) is far from all of
// them.
TEST(NodeHandles, NodesAreTestedBeforeMidpoints) {
    auto line = MakeLine({{0, 0}, {6, 0}, {106, 0}});
    TNodeHandles h;
    h.Show({line.get()});
    EXPECT_EQ(h.HandleAt(UnitView().View, {-3, 0}), 0);
    EXPECT_EQ(h.HandleAt(UnitView().View, {3, 0}), 1);  // both nodes and a midpoint: last node
    EXPECT_EQ(h.HandleAt(UnitView().View, {56, 0}), 4); // midpoint of the second segment
    EXPECT_EQ(h.HandleAt(UnitView().View, {30, 0}), -1);
}

// Node handles need exactly one element; a failed Show leaves them hidden.
TEST(NodeHandles, NotShownForSeveralElementsOrWithoutNodes) {
    auto a = MakeLine({{0, 0}, {10, 0}});
    auto b = MakeLine({{0, 0}, {10, 0}});
    TNodeHandles h;
    EXPECT_FALSE(h.Show({a.get(), b.get()}));
    EXPECT_FALSE(h.Show({}));
    EXPECT_FALSE(h.Shown);
}

// Side handles 1 and 7 get straight resize cursors and corners 4 and 2 diagonal ones; the rotate
// handle and the two shear handles have their own cursors and captions, while the hint text is the
// same in all these cases.
TEST(Hover, CursorsAndHintsOfTheHandles) {
    const struct {
        THandleStyle style;
        int handle;
        TEditCursor cursor;
        int caption;
    } cases[] = {
        {THandleStyle::Resize, 1, TEditCursor::SizeNS, 5147},
        {THandleStyle::Resize, 7, TEditCursor::SizeWE, 5147},
        {THandleStyle::Resize, 4, TEditCursor::SizeNWSE, 5147},
        {THandleStyle::Resize, 2, TEditCursor::SizeNESW, 5147},
        {THandleStyle::RotateShear, 6, TEditCursor::Rotate, 5148},
        {THandleStyle::RotateShear, 5, TEditCursor::ShearH, 5149},
        {THandleStyle::RotateShear, 3, TEditCursor::ShearV, 5149},
    };
    for (const auto& c : cases) {
        const THoverFeedback f = SelectionHandleHover(c.style, c.handle);
        EXPECT_EQ(f.Cursor, c.cursor) << c.handle;
        EXPECT_EQ(f.Caption, GetText(c.caption));
        EXPECT_EQ(f.Text, GetText(5157));
    }
}

// The line's nodes are at (100, 100) and (300, 100), so handle 2 is the midpoint at (200, 100).
TEST(Hover, NodeHandleHighlightFollowsThePointer) {
    auto page = test::MakePage();
    auto* line = page->Append(MakeLine({{100, 100}, {300, 100}}));
    line->SetSelected(true);
    TNodeHandles nodes;
    nodes.Show(page->SelectedElements());
    THoverInput in;
    in.Page = page.get();
    in.View = UnitView();
    in.Nodes = &nodes;
    // The pointer one pixel off node 0 highlights it, and the area to repaint is that highlight's
    // rectangle.
    THoverResult r = HoverAt(in, {101, 101});
    EXPECT_EQ(nodes.Highlighted, 0);
    EXPECT_EQ(r.Feedback.Cursor, TEditCursor::Changer);
    EXPECT_EQ(r.Feedback.Caption, GetText(5150));
    EXPECT_EQ(r.Invalidate, nodes.HighlightRect(in.View.View, 0));
    // Moving onto the midpoint switches the highlight to it, with a caption of its own.
    r = HoverAt(in, {200, 100});
    EXPECT_EQ(nodes.Highlighted, 2);
    EXPECT_EQ(r.Feedback.Caption, GetText(5152));
    // Far from every handle the highlight is cleared and the cursor reverts, yet a non-empty area
    // to repaint is still returned because the highlight changed.
    r = HoverAt(in, {200, 300});
    EXPECT_EQ(nodes.Highlighted, -1);
    EXPECT_EQ(r.Feedback.Cursor, TEditCursor::Default);
    EXPECT_FALSE(r.Invalidate.isEmpty());
}

} // namespace
} // namespace velto
