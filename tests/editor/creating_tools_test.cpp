// The creating tools driven by mouse and keys through a real page editor: what each tool puts on
// the page, when it throws a degenerate element away, and the undo steps it leaves.
#include "document/page.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "editor/undo_history.h"
#include "editor_window.h"
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/kreis.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text_rect.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/text.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace velto {
namespace {

// A window with a scroll box of 800 x 600 client pixels showing one page editor at zoom 1
// (one pixel per drawing unit), grid 10 units, scrolled to the page's top-left corner.
struct TToolFixture : test::TEditorWindow {
    // The zoom goes to the window as pixels per drawing unit, so a test that passes 0.2 or 2.0
    // turns each pointer pixel into 5 or 0.5 units.
    explicit TToolFixture(float zoom = 1.0f) : TEditorWindow(zoom) {}

    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {}) {
        // The pressed button is also reported as held, as a real press does, so the editor sees it
        // down from this event on.
        Send(QEvent::MouseButtonPress, p, b, b, k);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {}) {
        // After the release no button is reported as held, so the editor sees the pointer free
        // again.
        Send(QEvent::MouseButtonRelease, p, b, Qt::NoButton, k);
    }
    void MoveTo(QPoint p, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers k = {}) {
        // A move carries no button of its own; held names the buttons that are down, which is how
        // a move becomes part of a drag.
        Send(QEvent::MouseMove, p, Qt::NoButton, held, k);
    }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        // Hovering first puts the editor's snap cursor at p before the press, so the press lands
        // where a user pointing there would press.
        MoveTo(p);
        Press(p, b);
        Release(p, b);
    }
    // The modifiers are held through all five events, so Shift squares the shape from the press to
    // the release. From (100, 100) to (300, 200) the middle move goes to (200, 150).
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers k = {}) {
        MoveTo(from, Qt::NoButton, k);
        Press(from, Qt::LeftButton, k);
        MoveTo((from + to) / 2, Qt::LeftButton, k);
        MoveTo(to, Qt::LeftButton, k);
        Release(to, Qt::LeftButton, k);
    }
    // Returns whether the editor took the key.
    bool Key(int key) {
        // The event is sent synchronously, so isAccepted() is read after every handler of the
        // editor has returned.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor, &event);
        return event.isAccepted();
    }
    // Counts the steps that the editor's own undo history can take back.
    int Undos() const { return editor->UndoHistory().UndoCount(); }
    template <class T> T* Only() {
        // Records a failure unless the page holds exactly one element, and then returns null so
        // that a caller's ASSERT_NE stops the case. The dynamic_cast also gives null when the one
        // element is of another type.
        EXPECT_EQ(page.ElementCount(), 1);
        if (page.ElementCount() != 1) return nullptr;
        return dynamic_cast<T*>(page.ElementAt(0));
    }
    std::vector<TRPoint> NodesOfOnly() {
        auto* figure = Only<TPointFigure>();
        // An empty vector when there is no single point figure, so a comparison with expected
        // nodes fails instead of dereferencing null.
        return figure ? figure->Points : std::vector<TRPoint>{};
    }
};

std::vector<TRPoint> Nodes(std::initializer_list<TRPoint> points) {
    // Turns a braced list into the vector type that NodesOfOnly returns, so EXPECT_EQ can compare
    // the two.
    return points;
}

TRRect BoundsOfCorners(const std::array<TRPoint, 4>& c) {
    // Axis-aligned bounds of the four corners, so an expectation doesn't depend on corner order or
    // on the corner the drag started from.
    return BoundsOfPoints({c.begin(), c.end()});
}

void ExpectRect(const TRRect& r, TRRect expected) {
    // Each edge is checked on its own, so a failure names the edge that is off.
    EXPECT_FLOAT_EQ(r.Left, expected.Left);
    EXPECT_FLOAT_EQ(r.Top, expected.Top);
    EXPECT_FLOAT_EQ(r.Right, expected.Right);
    EXPECT_FLOAT_EQ(r.Bottom, expected.Bottom);
}

// ---- Drag-created elements ----

struct TRectCase {
    const char* Name;
    // Sets the editor's RectZentriert option for the case, so the press point becomes the centre.
    bool Centred;
    // Held during the whole drag; Shift makes the rectangle a square.
    Qt::KeyboardModifiers Keys;
    QPoint From, To;
    // In drawing units, which equal pixels at zoom 1.
    TRRect Expected;
};

TEST(CreatingTools, RectangleDragFollowsTheCentreAndSquareRules) {
    // For the square, from (200, 200) to (100, 250) the offsets are -100 and 50; the side is the
    // larger, 100, laid to the left and down, giving (100, 200, 200, 300). For the centred square,
    // offsets of 50 and -20 give a half side of 50 around the press point.
    const TRectCase cases[] = {
        {"corner to corner", false, {}, {100, 100}, {300, 200}, {100, 100, 300, 200}},
        {"dragged up and left", false, {}, {300, 200}, {100, 100}, {100, 100, 300, 200}},
        // 10 mm right and 5 mm down from the press: 20 x 10 mm around the press point.
        {"centred", true, {}, {200, 200}, {300, 250}, {100, 150, 300, 250}},
        {"square keeps the direction", false, Qt::ShiftModifier, {200, 200}, {100, 250},
         {100, 200, 200, 300}},
        {"centred square", true, Qt::ShiftModifier, {200, 200}, {250, 180}, {150, 150, 250, 250}},
    };
    for (const TRectCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new fixture for each case, so the page and the undo history start empty.
        TToolFixture f;
        // Set in every case, so the result doesn't rest on the editor's default.
        f.editor->Options.RectZentriert = c.Centred;
        f.editor->SetMode(TToolMode::Rectangle);
        f.Drag(c.From, c.To, c.Keys);
        auto* rect = f.Only<TRechteck>();
        ASSERT_NE(rect, nullptr);
        ExpectRect(BoundsOfCorners(rect->Corners), c.Expected);
        // One drag leaves exactly one undo step.
        EXPECT_EQ(f.Undos(), 1);
    }
}

struct TDiscardCase {
    const char* Name;
    TToolMode Mode;
    QPoint From, To;
    // Whether the element stays on the page; each pair of cases puts one dropped and one kept size
    // side by side.
    bool Kept;
};

TEST(CreatingTools, DegenerateDragsLeaveNothingAndNoUndoStep) {
    // Grid snap off: the drag sizes are exactly the pointer offsets (zoom 1).
    const TDiscardCase cases[] = {
        {"rectangle without height", TToolMode::Rectangle, {100, 100}, {200, 100}, false},
        {"rectangle 1 unit high", TToolMode::Rectangle, {100, 100}, {200, 101}, true},
        {"circle radius 1", TToolMode::Circle, {100, 100}, {101, 100}, false},
        {"circle radius 2", TToolMode::Circle, {100, 100}, {102, 100}, true},
        {"text frame 9 high", TToolMode::TextFrame, {100, 100}, {200, 109}, false},
        {"text frame 10 high", TToolMode::TextFrame, {100, 100}, {200, 110}, true},
    };
    for (const TDiscardCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TToolFixture f;
        f.editor->Options.RasterFang = false;
        // Rectangle and text frame then span from the press to the release, so the heights in the
        // case names are the vertical pointer offsets.
        f.editor->Options.RectZentriert = false;
        f.editor->SetMode(c.Mode);
        f.Drag(c.From, c.To);
        // The page and the undo history agree: a kept element brings one step and a discarded one
        // brings none.
        EXPECT_EQ(f.page.ElementCount(), c.Kept ? 1 : 0);
        EXPECT_EQ(f.Undos(), c.Kept ? 1 : 0);
        // A discarded element leaves no kept state for a later step either.
        EXPECT_FALSE(f.editor->UndoHistory().HasBefore());
    }
}

TEST(CreatingTools, CircleFromItsCentreOrInItsFrame) {
    {
        TToolFixture f;
        // The press becomes the centre and the pointer offsets become the semi-axes: 100 across
        // and 50 down.
        f.editor->Options.CircleZentriert = true;
        f.editor->SetMode(TToolMode::Circle);
        f.Drag({300, 300}, {400, 350});
        auto* circle = f.Only<TKreis>();
        ASSERT_NE(circle, nullptr);
        EXPECT_NEAR(circle->Centre.X, 300, 0.5);
        EXPECT_NEAR(circle->Centre.Y, 300, 0.5);
        // Taking max and min keeps the check independent of which of the two values belongs to the
        // horizontal axis.
        const auto [a, b] = circle->SemiAxes();
        EXPECT_NEAR(std::max(a, b), 100, 0.5);
        EXPECT_NEAR(std::min(a, b), 50, 0.5);
    }
    {
        TToolFixture f;
        f.editor->Options.CircleZentriert = false;
        f.editor->SetMode(TToolMode::Circle);
        // Shift makes the frame square with the larger offset, 100, so the frame runs from (300,
        // 300) to (400, 400) and the centre is halfway across it.
        f.Drag({300, 300}, {400, 350}, Qt::ShiftModifier);
        auto* circle = f.Only<TKreis>();
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(circle->IsCircle());
        EXPECT_NEAR(circle->Centre.X, 350, 0.5);
        EXPECT_NEAR(circle->Centre.Y, 350, 0.5);
    }
}

TEST(CreatingTools, TextFrameAsksForItsText) {
    TToolFixture f;
    f.editor->Options.RectZentriert = false;
    f.editor->SetMode(TToolMode::TextFrame);
    // The spy counts every request the editor emits for the frame's text.
    QSignalSpy input(f.editor, &TEditor::TextFrameInputRequested);
    f.Drag({100, 100}, {400, 200});
    auto* frame = f.Only<TTextRect>();
    ASSERT_NE(frame, nullptr);
    // The text corners span exactly the dragged rectangle.
    ExpectRect(BoundsOfCorners(frame->TextCorners), {100, 100, 400, 200});
    EXPECT_EQ(input.count(), 1);
}

TEST(CreatingTools, FreehandAppendsANodeWhenThePointerLeftTheStep) {
    // At zoom 0.2 the step is 25 units: pointer steps of 4 pixels (20 units) add a node every
    // second move, steps of 6 pixels (30 units) every move.
    struct TCase {
        // The pointer distance per move, in pixels at zoom 0.2.
        int StepPixels;
        size_t Nodes;
    } cases[] = {{4, 1 + 5}, {6, 1 + 10}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.StepPixels);
        TToolFixture f(0.2f);
        f.editor->SetMode(TToolMode::Freehand);
        // At zoom 0.2 this start is (505, 515) in drawing units.
        const QPoint start(101, 103); // off the grid: freehand never snaps
        f.MoveTo(start);
        f.Press(start);
        // Each move keeps the left button held, so every move belongs to the same stroke.
        for (int i = 1; i <= 10; ++i) f.MoveTo(start + QPoint(i * c.StepPixels, 0), Qt::LeftButton);
        f.Release(start + QPoint(10 * c.StepPixels, 0));
        const std::vector<TRPoint> nodes = f.NodesOfOnly();
        ASSERT_EQ(nodes.size(), c.Nodes);
        // The first node is the press point divided by the zoom: 101 / 0.2 = 505, with no snapping
        // applied.
        EXPECT_NEAR(nodes[0].X, 101 / 0.2, 0.01);
        EXPECT_NEAR(nodes[0].Y, 103 / 0.2, 0.01);
        // The whole stroke is one undo step, however many nodes it has.
        EXPECT_EQ(f.Undos(), 1);
    }
}

TEST(CreatingTools, FreehandClickWithoutMovingIsDiscarded) {
    TToolFixture f;
    f.editor->SetMode(TToolMode::Freehand);
    // Press and release at the same spot give a stroke with only its start node.
    f.Click({100, 100});
    EXPECT_EQ(f.page.ElementCount(), 0);
    EXPECT_EQ(f.Undos(), 0);
}

// ---- Click-created figures ----

TEST(CreatingTools, LineOfClicksEndedByTheRightButton) {
    TToolFixture f;
    // Angle snap off, so only the grid pulls the pointer in this test.
    f.editor->Options.WinkelFang = false;
    f.editor->SetMode(TToolMode::Line);
    QSignalSpy started(f.editor, &TEditor::CreationStarted);
    QSignalSpy finished(f.editor, &TEditor::ToolFinished);
    // The first click starts the figure and leaves the editor creating.
    f.Click({100, 100});
    EXPECT_TRUE(f.editor->Creating);
    f.Click({200, 100});
    f.MoveTo({203, 198}); // the rubber band follows the snapped pointer
    // With grid 10, (203, 198) snaps to (200, 200), and that snapped point is the figure's last
    // node while the pointer moves.
    EXPECT_EQ(f.NodesOfOnly().back(), (TRPoint{200, 200}));
    f.Click({200, 200});
    f.MoveTo({300, 300});
    // The right press ends the figure; the rubber-band point at (300, 300) is dropped, not added.
    f.Press({300, 300}, Qt::RightButton);
    EXPECT_EQ(f.NodesOfOnly(), Nodes({{100, 100}, {200, 100}, {200, 200}}));
    EXPECT_FALSE(f.editor->Creating);
    // CreationStarted is emitted twice by now: with true when the figure began and with false once
    // it ended.
    ASSERT_EQ(started.count(), 2);
    EXPECT_TRUE(started.at(0).at(0).toBool());
    EXPECT_FALSE(started.at(1).at(0).toBool());
    EXPECT_EQ(f.Undos(), 1);
    // Ending a figure doesn't end the tool; the Line mode stays ready for the next figure.
    EXPECT_EQ(finished.count(), 0);
    // A second right click ends the tool and selects what it drew.
    f.Press({300, 300}, Qt::RightButton);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(f.page.ElementAt(0)->Selected);
    // Undo takes the line away again.
    f.editor->UndoHistory().Undo(f.page);
    EXPECT_EQ(f.page.ElementCount(), 0);
}

TEST(CreatingTools, RightClickWithOnlyTheStartNodeDiscardsTheLine) {
    TToolFixture f;
    f.editor->SetMode(TToolMode::Line);
    f.Click({100, 100});
    f.MoveTo({250, 170});
    // A figure with only its start node is dropped outright.
    f.Press({250, 170}, Qt::RightButton);
    EXPECT_EQ(f.page.ElementCount(), 0);
    EXPECT_EQ(f.Undos(), 0);
    // No stored page state is left behind for a later step to use.
    EXPECT_FALSE(f.editor->UndoHistory().HasBefore());
    EXPECT_FALSE(f.editor->Creating);
}

TEST(CreatingTools, EscEndsTheLineLikeTheRightButton) {
    TToolFixture f;
    f.editor->SetMode(TToolMode::Line);
    f.Click({100, 100});
    f.Click({300, 100});
    // The editor takes the key, and the rubber-band point is dropped as it is on a right press.
    EXPECT_TRUE(f.Key(Qt::Key_Escape));
    EXPECT_EQ(f.NodesOfOnly(), Nodes({{100, 100}, {300, 100}}));
}

TEST(CreatingTools, ZeroLengthClickIsIgnored) {
    TToolFixture f;
    f.editor->SetMode(TToolMode::Line);
    f.Click({100, 100});
    f.Click({100, 100});
    // With grid 10, (102, 99) snaps to (100, 100), the same point as the node before, so it adds
    // nothing either.
    f.Click({102, 99}); // snaps onto the same grid point
    f.Click({200, 100});
    f.Press({200, 100}, Qt::RightButton);
    EXPECT_EQ(f.NodesOfOnly(), Nodes({{100, 100}, {200, 100}}));
}

// Without snapping, a click less than a unit from the last node on both axes adds no node; a
// unit off on either axis does.
TEST(CreatingTools, AClickWithinAUnitOfTheLastNodeAddsNone) {
    // At zoom 2 each pixel is half a unit, so (200, 200) is the node (100, 100).
    TToolFixture f(2.0f); // half a unit per pixel
    // Grid, connection and angle snap are all off, so every node is the pointer's exact position
    // in units.
    f.editor->Options.RasterFang = false;
    f.editor->Options.AnschlussFang = false;
    f.editor->Options.WinkelFang = false;
    f.editor->SetMode(TToolMode::Line);
    f.Click({200, 200});
    f.Click({201, 201}); // half a unit off
    f.Click({202, 201}); // one unit to the right
    f.Click({203, 203}); // half a unit right, one down
    f.Press({203, 203}, Qt::RightButton);
    // (201, 201) is (100.5, 100.5), less than a unit off on both axes, so it is dropped. (202,
    // 201) is (101, 100.5), a whole unit off in X, so it is kept. (203, 203) is (101.5, 101.5),
    // half a unit right but a whole unit down, so it is kept too.
    EXPECT_EQ(f.NodesOfOnly(), Nodes({{100, 100}, {101, 100.5f}, {101.5f, 101.5f}}));
}

TEST(CreatingTools, SpaceCyclesTheAutomaticCorner) {
    struct TCase {
        // How many times Space is pressed before the second click.
        int SpacePresses;
        // The corner mode, taken modulo three, decides whether a corner node goes in and whether
        // the horizontal or the vertical leg comes first.
        std::vector<TRPoint> Expected;
    } cases[] = {
        {0, Nodes({{100, 100}, {300, 200}})},
        {1, Nodes({{100, 100}, {300, 100}, {300, 200}})},
        {2, Nodes({{100, 100}, {100, 200}, {300, 200}})},
        {3, Nodes({{100, 100}, {300, 200}})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.SpacePresses);
        TToolFixture f;
        // Angle snap off, so the diagonal from (100, 100) to (300, 200) stays as it is.
        f.editor->Options.WinkelFang = false;
        f.editor->SetMode(TToolMode::Line);
        f.Click({100, 100});
        f.MoveTo({300, 200});
        for (int i = 0; i < c.SpacePresses; ++i) EXPECT_TRUE(f.Key(Qt::Key_Space));
        EXPECT_EQ(f.editor->Mode(), TToolMode::Line); // no temporary zoom while drawing
        // Three presses wrap the mode back to 0, where no corner is added.
        EXPECT_EQ(f.editor->Interaction.CornerMode, c.SpacePresses % 3);
        // A corner is pending only in modes 1 and 2, while the pointer sits diagonally from the
        // last node.
        EXPECT_EQ(f.editor->Interaction.CornerPending, c.SpacePresses % 3 != 0);
        f.Click({300, 200});
        f.Press({300, 200}, Qt::RightButton);
        EXPECT_EQ(f.NodesOfOnly(), c.Expected);
    }
}

TEST(CreatingTools, CornerIsOnlyPendingWhenBothCoordinatesChange) {
    TToolFixture f;
    f.editor->SetMode(TToolMode::Line);
    f.Click({100, 100});
    f.Key(Qt::Key_Space);
    // Only X changes from (100, 100) to (300, 100), so no corner is pending although Space
    // selected a corner mode.
    f.MoveTo({300, 100});
    EXPECT_FALSE(f.editor->Interaction.CornerPending);
    f.Click({300, 100});
    f.MoveTo({300, 300});
    f.Click({300, 300});
    f.Press({300, 300}, Qt::RightButton);
    // Neither straight segment gains an extra corner node.
    EXPECT_EQ(f.NodesOfOnly(), Nodes({{100, 100}, {300, 100}, {300, 300}}));
}

TEST(CreatingTools, AngleSnapStraightensANearlyHorizontalSegment) {
    TToolFixture f;
    f.editor->Options.WinkelFang = true;
    f.editor->SetMode(TToolMode::Line);
    // The spy keeps every status the editor emits, so the loop below can search them all.
    QSignalSpy status(f.editor, &TEditor::StatusChanged);
    f.Click({100, 100});
    f.MoveTo({400, 112}); // 2.3 degrees off the horizontal
    // The rubber band's end is pulled onto the horizontal through the start, Y = 100.
    EXPECT_FLOAT_EQ(f.NodesOfOnly().back().Y, 100);
    EXPECT_TRUE(f.editor->SnapCursorState.AngleSnapped);
    // The status shows the folded angle and the length in the page's unit.
    bool seen = false;
    for (const auto& args : status) {
        const auto s = args.at(0).value<TEditorStatus>();
        // DX holds the folded angle and DY the length. By the scale in the rectangle test, where
        // 100 units were 10 mm, the 300 units here read as 30.0.
        if (s.DX == QStringLiteral("0.0\u00B0") && s.DY.startsWith(QStringLiteral("30.0"))) seen = true;
    }
    EXPECT_TRUE(seen);
}

struct TNodeCountCase {
    TToolMode Mode;
    int Clicks;
    // The number of nodes the finished figure must have.
    int KeptNodes; // 0: discarded
};

TEST(CreatingTools, FinishingKeepsEnoughNodesForTheKind) {
    const TNodeCountCase cases[] = {
        {TToolMode::Polygon, 2, 0},  {TToolMode::Polygon, 3, 3}, {TToolMode::Line, 2, 2},
        {TToolMode::Bezier, 3, 0},   {TToolMode::Bezier, 4, 4},  {TToolMode::Bezier, 5, 4},
        {TToolMode::Bezier, 6, 4},   {TToolMode::Bezier, 7, 7},  {TToolMode::Bezier, 9, 7},
    };
    for (const TNodeCountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Mode) << " with " << c.Clicks << " clicks");
        TToolFixture f;
        f.editor->SetMode(c.Mode);
        // Y alternates between 100 and 300 while X steps by 40, so no click lands on the node
        // before it and none is dropped.
        for (int i = 0; i < c.Clicks; ++i) f.Click({100 + 40 * i, i % 2 ? 300 : 100});
        f.MoveTo({700, 500});
        // The right press ends the figure at the pointer's position; that point is not kept as a
        // node.
        f.Press({700, 500}, Qt::RightButton);
        if (c.KeptNodes == 0) {
            EXPECT_EQ(f.page.ElementCount(), 0);
            EXPECT_EQ(f.Undos(), 0);
        } else {
            EXPECT_EQ(f.NodesOfOnly().size(), size_t(c.KeptNodes));
            EXPECT_EQ(f.Undos(), 1);
        }
    }
}

TEST(CreatingTools, BezierKeptNodesRule) {
    // Pairs of node count and kept nodes: 5 and 6 nodes fall back to 4, 12 falls back to 10, and 3
    // keeps nothing.
    const int expected[][2] = {{0, 0}, {3, 0}, {4, 4}, {5, 4}, {6, 4}, {7, 7}, {10, 10}, {12, 10}};
    for (const auto& e : expected) EXPECT_EQ(BezierKeptNodes(e[0]), e[1]) << e[0];
}

// ---- Dimensions ----

TEST(CreatingTools, DimensionStagesByKind) {
    struct TCase {
        int Kind;
        // A standard and an angular dimension need a third click; radial and diameter are done
        // after two.
        int ClicksToFinish;
    } cases[] = {{dimStandard, 3}, {dimRadial, 2}, {dimDiameter, 2}, {dimAngular, 3}};
    const QPoint clicks[] = {{200, 200}, {400, 200}, {300, 100}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        TToolFixture f;
        f.editor->Options.DimensionKind = c.Kind;
        f.editor->SetMode(TToolMode::Dimension);
        for (int i = 0; i < c.ClicksToFinish; ++i) {
            // The editor isn't creating before the first click and is creating after each later
            // one until the last click ends the dimension.
            EXPECT_EQ(f.editor->Creating, i > 0);
            f.Click(clicks[i]);
        }
        EXPECT_FALSE(f.editor->Creating);
        // The stage goes back to 0, so the next click starts a new dimension.
        EXPECT_EQ(f.editor->Interaction.DimensionStage, 0);
        auto* dim = f.Only<TBemassung>();
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->DimKind, c.Kind);
        EXPECT_EQ(f.Undos(), 1);
        if (c.Kind == dimAngular) {
            // The first click is the vertex, the second ends the second leg, the third the first.
            EXPECT_EQ(dim->DimPoint3, (TRPoint{200, 200}));
            EXPECT_EQ(dim->DimPoint2, (TRPoint{400, 200}));
            EXPECT_EQ(dim->DimPoint1, (TRPoint{300, 100}));
            EXPECT_EQ(dim->Suffix, QStringLiteral("\u00B0"));
        } else {
            EXPECT_EQ(dim->DimPoint1, (TRPoint{200, 200}));
            EXPECT_EQ(dim->DimPoint2, (TRPoint{400, 200}));
        }
        if (c.Kind == dimStandard) {
            // The third click, (300, 100), lies 100 units from the measured line at Y = 200. Only
            // the size of the offset is checked, not its sign.
            EXPECT_NEAR(std::fabs(dim->DimOffset), 100, 0.5);
        }
    }
}

TEST(CreatingTools, RightClickDiscardsADimensionUnderConstruction) {
    TToolFixture f;
    f.editor->Options.DimensionKind = dimStandard;
    f.editor->SetMode(TToolMode::Dimension);
    f.Click({200, 200});
    f.Click({400, 200});
    // The right press comes after two of the three clicks of a standard dimension.
    f.Press({300, 100}, Qt::RightButton);
    EXPECT_EQ(f.page.ElementCount(), 0);
    EXPECT_EQ(f.Undos(), 0);
    EXPECT_FALSE(f.editor->Creating);
}

// ---- Point tools ----

TEST(CreatingTools, JunctionSnapsToGridAndConnections) {
    TToolFixture f;
    auto line = std::make_unique<TPolyLine>();
    // The end node (153, 347) lies off the grid, so a junction that lands on it was caught by the
    // connection and not by the grid.
    line->Points = {{153, 347}, {500, 347}};
    f.page.Append(std::move(line));
    f.editor->SetMode(TToolMode::Junction);
    // With grid 10, (103, 98) snaps to (100, 100).
    f.Click({103, 98});  // the grid point
    f.Click({150, 350}); // the line's end node is within reach
    // Element 0 is the line; the junctions follow it in the order of the clicks.
    ASSERT_EQ(f.page.ElementCount(), 3);
    EXPECT_EQ(static_cast<TLoetpunkt*>(f.page.ElementAt(1))->Position, (TRPoint{100, 100}));
    EXPECT_EQ(static_cast<TLoetpunkt*>(f.page.ElementAt(2))->Position, (TRPoint{153, 347}));
    // Appending the line directly made no step, so the two steps are the two junctions.
    EXPECT_EQ(f.Undos(), 2);
    // Alt switches the connection snap off, Ctrl the grid snap.
    f.MoveTo({150, 350}, Qt::NoButton, Qt::AltModifier);
    EXPECT_EQ(f.editor->SnapCursorState.At, (TRPoint{150, 350}));
    EXPECT_FALSE(f.editor->SnapCursorState.OnConnection);
    f.MoveTo({303, 198}, Qt::NoButton, Qt::ControlModifier);
    // With grid snap off the raw pointer position stays, and no line end lies near enough to catch
    // it.
    EXPECT_EQ(f.editor->SnapCursorState.At, (TRPoint{303, 198}));
}

TEST(CreatingTools, TextToolPlacesACopyOfItsTemplate) {
    TToolFixture f;
    f.editor->SetMode(TToolMode::Text);
    QSignalSpy input(f.editor, &TEditor::TextInputRequested);
    // (203, 297) snaps to the grid point (200, 300), which becomes the text's anchor.
    f.MoveTo({203, 297});
    f.Press({203, 297});
    f.Release({203, 297});
    auto* text = f.Only<TText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Anchor(), (TRPoint{200, 300}));
    EXPECT_TRUE(text->Selected);
    // Placing the text asks once for its content, and placing it is one undo step.
    EXPECT_EQ(input.count(), 1);
    EXPECT_EQ(f.Undos(), 1);
}

TEST(CreatingTools, FormSheetEditingMarksNewElements) {
    TToolFixture f;
    // Switched on before the tool is chosen, so the junction is created while form sheet editing
    // is on.
    f.editor->SetFormSheetEditing(true);
    f.editor->SetMode(TToolMode::Junction);
    f.Click({100, 100});
    ASSERT_EQ(f.page.ElementCount(), 1);
    EXPECT_TRUE(f.page.ElementAt(0)->FormSheet);
}

// The key hints of a tool are shown again when a modifier key goes down, so they must be the
// tool's own and not those of the tool before it.
TEST(CreatingTools, ModifierKeysShowTheKeyHintsOfTheCurrentTool) {
    TToolFixture f;
    std::vector<std::array<int, 3>> hints;
    QObject::connect(f.editor, &TEditor::KeyHintsChanged, f.editor,
                     [&](int ctrl, int shift, int alt) { hints.push_back({ctrl, shift, alt}); });
    f.editor->SetMode(TToolMode::Rectangle);
    ASSERT_FALSE(hints.empty());
    // The numbers are compared as the rectangle tool sends them and are not interpreted here.
    EXPECT_EQ(hints.back(), (std::array<int, 3>{1, 2, 1}));
    hints.clear();
    // A Shift press makes the editor send its hints again, and they must still be the rectangle's.
    f.Key(Qt::Key_Shift);
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), (std::array<int, 3>{1, 2, 1}));
}

TEST(CreatingTools, EachCreatedElementIsOneUndoStep) {
    TToolFixture f;
    f.editor->Options.RectZentriert = false;
    f.editor->SetMode(TToolMode::Rectangle);
    f.Drag({100, 100}, {200, 200});
    f.editor->SetMode(TToolMode::Circle);
    f.Drag({400, 400}, {450, 400});
    f.editor->SetMode(TToolMode::Polygon);
    for (QPoint p : {QPoint(500, 100), QPoint(600, 100), QPoint(600, 200)}) f.Click(p);
    f.Press({600, 200}, Qt::RightButton);
    ASSERT_EQ(f.page.ElementCount(), 3);
    EXPECT_EQ(f.Undos(), 3);
    // Undo takes the elements back last first, so the page holds 2, 1 and then 0 elements.
    for (int left = 3; left > 0; --left) {
        f.editor->UndoHistory().Undo(f.page);
        EXPECT_EQ(f.page.ElementCount(), left - 1);
    }
}

// ---- Picture ----

TEST(CreatingTools, PictureToolInsertsTheChosenPictureOrSaysWhyNot) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("red.png"));
    // A 40 x 20 picture that QImage can write as PNG and read back.
    QImage image(40, 20, QImage::Format_RGB888);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(good));
    const QString bad = dir.filePath(QStringLiteral("broken.jpg"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A file whose suffix names a picture format but whose bytes are plain text, so reading it
        // fails.
        file.write("not a picture");
    }
    for (const QString& chosen : {good, bad}) {
        SCOPED_TRACE(chosen.toStdString());
        TToolFixture f;
        QStringList messages;
        // Replaces the file dialog, so the tool gets the chosen path without any user input.
        f.editor->ChoosePictureFile = [&] { return chosen; };
        // Collects every message the tool would show, so the failure case can check what it says.
        f.editor->ShowToolMessage = [&](const QString& text) { messages << text; };
        QSignalSpy asked(f.editor, &TEditor::PictureFileRequested);
        QSignalSpy finished(f.editor, &TEditor::ToolFinished);
        f.editor->SetMode(TToolMode::Picture);
        // Choosing the Picture mode asks for the file at once.
        EXPECT_EQ(asked.count(), 1);
        // ToolFinished is checked only after the pending events have been processed.
        QCoreApplication::processEvents();
        EXPECT_EQ(finished.count(), 1);
        if (chosen == good) {
            auto* picture = f.Only<TPixelBitmap>();
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->Bitmap.size(), QSize(40, 20));
            EXPECT_TRUE(picture->Selected);
            EXPECT_EQ(f.Undos(), 1);
            EXPECT_TRUE(messages.isEmpty());
        } else {
            EXPECT_EQ(f.page.ElementCount(), 0);
            EXPECT_EQ(f.Undos(), 0);
            ASSERT_EQ(messages.size(), 1);
            // The one message names the file that could not be read.
            EXPECT_TRUE(messages[0].contains(chosen));
        }
    }
}

TEST(CreatingTools, PictureFilterListsTheReadableFormats) {
    // The filter must list these suffixes, since both test files above use two of them.
    const QString filter = PictureFileFilter();
    for (const char* pattern : {"*.bmp", "*.jpg", "*.jpeg", "*.png"})
        EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << pattern;
}

// ---- Placing ----

struct TPlacingFixture : TToolFixture {
    // The selected line that the fixture appends, as a paste would.
    TElement* content = nullptr;
    TPlacingFixture() {
        editor->UndoHistory().StoreBefore(page); // as paste keeps it before it appends
        auto line = std::make_unique<TPolyLine>();
        line->Points = {{100, 100}, {200, 100}};
        // Selected, as pasted content is, before Placing takes it up.
        line->SetSelected(true);
        content = page.Append(std::move(line));
        // The system cursor is moved over (300, 300) in the editor before Placing starts.
        QCursor::setPos(editor->mapToGlobal(QPoint(300, 300)));
        editor->SetMode(TToolMode::Placing);
    }
};

TEST(CreatingTools, PlacingCommitsOnAClick) {
    TPlacingFixture f;
    QSignalSpy finished(f.editor, &TEditor::ToolFinished);
    QSignalSpy inserted(f.editor, &TEditor::ElementsInserted);
    f.MoveTo({400, 300});
    f.Press({400, 300});
    f.Release({400, 300});
    // The click commits the content in place without adding a copy.
    ASSERT_EQ(f.page.ElementCount(), 1);
    // The content's centre (150, 100) went under the pointer.
    EXPECT_EQ(f.NodesOfOnly(), Nodes({{350, 300}, {450, 300}}));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(f.Undos(), 1);
    // The step goes back to the page before the paste.
    f.editor->UndoHistory().Undo(f.page);
    EXPECT_EQ(f.page.ElementCount(), 0);
}

TEST(CreatingTools, RepeatPlacingPastesAgainUntilCancelled) {
    TPlacingFixture f;
    f.editor->Interaction.RepeatPlacing = true;
    QSignalSpy finished(f.editor, &TEditor::ToolFinished);
    f.MoveTo({400, 300});
    f.Press({400, 300});
    f.Release({400, 300});
    EXPECT_EQ(finished.count(), 0);
    // The committed line plus a new floating copy that follows the pointer.
    ASSERT_EQ(f.page.ElementCount(), 2);
    f.MoveTo({400, 500});
    f.Press({400, 500}, Qt::RightButton); // cancels the floating copy only
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(f.page.ElementCount(), 1);
    // The committed copy keeps the place of the click, not that of the right press.
    EXPECT_EQ(static_cast<TPolyLine*>(f.page.ElementAt(0))->Points,
              Nodes({{350, 300}, {450, 300}}));
    EXPECT_FALSE(f.editor->Interaction.RepeatPlacing);
    // The cancelled copy leaves no step of its own.
    EXPECT_EQ(f.Undos(), 1);
}

TEST(CreatingTools, CancelledPlacingRemovesTheContent) {
    TPlacingFixture f;
    QSignalSpy finished(f.editor, &TEditor::ToolFinished);
    f.MoveTo({400, 300});
    // Ends placing without a click, as a cancel.
    f.editor->FinishCreation();
    EXPECT_EQ(f.page.ElementCount(), 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(f.Undos(), 0);
    // The state stored before the paste is dropped along with the content.
    EXPECT_FALSE(f.editor->UndoHistory().HasBefore());
}

// ---- Measure box and geometry rules ----

TEST(CreatingTools, MeasureBoxKeepsItsQuadrantWhileItFits) {
    // The client area of the scroll box, in pixels.
    const QRect visible(0, 0, 800, 600);
    struct TCase {
        QPoint Pointer;
        int Last;
        // The quadrant numbers are passed to ChooseMeasureQuadrant and MeasureBoxRect and checked
        // as they stand, without their meaning being decoded here.
        int Expected;
    } cases[] = {
        {{400, 300}, 0, 0},  {{400, 300}, 2, 2},  // both fit: the last one stays
        {{750, 300}, 0, 1},                        // too near the right edge: left below
        {{750, 580}, 0, 2},                        // bottom right corner: left above
        {{50, 580}, 1, 3},                         // bottom left corner: right above
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pointer.x() << "," << c.Pointer.y());
        const int q = ChooseMeasureQuadrant(c.Pointer, visible, c.Last);
        EXPECT_EQ(q, c.Expected);
        const QRect box = MeasureBoxRect(c.Pointer, q);
        EXPECT_EQ(box.size(), QSize(kMeasureBoxWidth, kMeasureBoxHeight));
        // Whichever quadrant is chosen, the box has its fixed size and lies wholly inside the
        // visible area.
        EXPECT_TRUE(visible.contains(box));
    }
}

TEST(CreatingTools, MeasureToolLeavesThePageAlone) {
    TToolFixture f;
    f.editor->SetMode(TToolMode::Measure);
    // The drag only measures: no element and no undo step.
    f.Drag({100, 100}, {400, 500});
    EXPECT_EQ(f.page.ElementCount(), 0);
    EXPECT_EQ(f.Undos(), 0);
}

TEST(CreatingTools, FoldedAngleAndFreehandStep) {
    // Opposite directions fold onto the same angle, so -10, 0 gives 0 and -10, -10 gives 45.
    EXPECT_DOUBLE_EQ(FoldedSegmentAngle({0, 0}, {10, 0}), 0);
    EXPECT_DOUBLE_EQ(FoldedSegmentAngle({0, 0}, {-10, 0}), 0);
    EXPECT_NEAR(FoldedSegmentAngle({0, 0}, {-10, -10}), 45, 1e-9);
    EXPECT_NEAR(FoldedSegmentAngle({0, 0}, {0, 10}), 90, 1e-9);
    // At zoom 0.2 the step is 25 units, which is 5 pixels. At zoom 10 it is 2 units, which is 20
    // pixels.
    EXPECT_DOUBLE_EQ(FreehandStep(0.2), 25);
    EXPECT_DOUBLE_EQ(FreehandStep(10), 2);
}

} // namespace
} // namespace velto

namespace velto {
namespace {

// Whether two pictures differ anywhere in the rectangle.
bool ChangedIn(const QImage& a, const QImage& b, const QRect& rect) {
    // Clipped to a's rectangle, so pixel() is read only inside a. An empty intersection gives
    // false.
    const QRect r = rect.intersected(a.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return true;
    return false;
}

QRect Around(QPoint p, int reach) {
    // QRect with two corners includes both, so a reach of 3 gives a 7 x 7 pixel square centred on
    // p.
    return QRect(p - QPoint(reach, reach), p + QPoint(reach, reach));
}

// The previews of every tool are painted while it works, where it works: the snap cursor at the
// pointer, the element under construction (the text template, the Bezier control polygon, the
// measure line) along the drag, and the connection marker where the pointer is caught by a line
// end. Far from all of it the page stays as it was.
TEST(CreatingTools, PreviewsArePaintedWhereTheToolWorks) {
    // The middle of the drag is (310, 265); lineEnd is the first node of the line appended in each
    // case.
    const QPoint from(200, 200), to(420, 330), middle = (from + to) / 2;
    const QPoint lineEnd(600, 500);
    const struct {
        TToolMode mode;
        // A point that the tool's preview covers while the left button is held at to.
        QPoint work; // a place the preview covers while dragging
    } cases[] = {
        {TToolMode::Line, middle},       {TToolMode::Bezier, from},
        {TToolMode::Text, to},           {TToolMode::Measure, middle},
        {TToolMode::Rectangle, {from.x(), middle.y()}}, {TToolMode::Dimension, middle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        TToolFixture f;
        auto line = std::make_unique<TPolyLine>();
        // Appended before the mode is chosen, so the line is already in the image taken before the
        // drag, and its end can catch the pointer.
        line->Points = {{600, 500}, {700, 500}};
        f.page.Append(std::move(line));
        f.editor->SetMode(c.mode);
        // Grabbed before any pointer event, so no cursor or preview is painted yet.
        const QImage before = f.editor->grab().toImage();
        f.MoveTo(from);
        f.Press(from);
        f.MoveTo(to, Qt::LeftButton);
        const QImage during = f.editor->grab().toImage();
        // The snap cursor is drawn at the pointer.
        EXPECT_TRUE(ChangedIn(before, during, Around(to, 3)));
        EXPECT_TRUE(ChangedIn(before, during, Around(c.work, 3)));
        // The top right corner lies far from the drag, so nothing there may change.
        EXPECT_FALSE(ChangedIn(before, during, QRect(650, 0, 150, 150))); // far from the work
        // The pointer is far from the line's end, so no connection marker is shown yet.
        EXPECT_FALSE(ChangedIn(before, during, Around(lineEnd, 12)));

        // One pixel off the end, close enough for the connection snap to catch it.
        f.MoveTo({601, 499}, Qt::LeftButton); // onto the line's end: the marker shows
        EXPECT_TRUE(f.editor->SnapCursorState.OnConnection);
        EXPECT_TRUE(f.editor->SnapCursorState.Shown);
        const QImage marker = f.editor->grab().toImage();
        EXPECT_TRUE(ChangedIn(during, marker, Around(lineEnd, 12)));
        // The red ring around the caught end, off the crosshair's arms and the line.
        const QColor ring = marker.pixelColor(lineEnd + QPoint(4, -4));
        EXPECT_GT(ring.red(), ring.green() + 60) << ring.name().toStdString();
        EXPECT_FALSE(ChangedIn(during, marker, QRect(650, 0, 150, 150)));
        // Releases the button so the drag ends before the next case.
        f.Release({601, 499});
    }
}

} // namespace
} // namespace velto
