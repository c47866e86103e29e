// Resizing, shearing and rotating with the selection handles.
#include "editing_fixtures.h"
#include "editor/handle_drags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velto {
namespace {

using test::MakePage;
using test::MakePolygon;
using test::NoSnaps;
using test::TargetOf;

// Uses the page's current selection at the unit view, where pixels are drawing units. The bounds
// are fixed to the square that SelectedSquare makes, so that must run first.
THandleDragSetup HandleSetup(TPage& page, TEditOptions options, int handle, QPoint press) {
    THandleDragSetup s;
    s.Target = TargetOf(page, options);
    s.Elements = page.SelectedElements();
    s.Bounds = {0, 0, 100, 100};
    s.Handle = handle;
    s.PressPixel = press;
    return s;
}

// A selected 100 x 100 square at the origin, matching HandleSetup's fixed bounds.
TPolygon* SelectedSquare(TPage& page) {
    auto* p =
        static_cast<TPolygon*>(page.Append(MakePolygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})));
    p->SetSelected(true);
    return p;
}

TEST(ResizeDrag, HandlesScaleAboutTheOppositeHandle) {
    const struct {
        int handle;
        QPoint press, pointer;
        bool alt;
        double fx, fy;
        TRPoint fixed;
    } cases[] = {
        // A corner dragged outwards by (10, 40) scales both axes by the smaller factor.
        {4, {100, 100}, {110, 140}, false, 1.1, 1.1, {0, 0}},
        {0, {0, 0}, {20, 10}, false, 0.8, 0.8, {100, 100}},
        // The dragged handle stays on the page.
        {0, {0, 0}, {-20, -10}, false, 1.0, 1.0, {100, 100}},
        // Side handles keep the other axis.
        {3, {100, 50}, {130, 90}, false, 1.3, 1.0, {0, 50}},
        {1, {50, 0}, {70, 20}, false, 1.0, 0.8, {50, 100}},
        // ALT: about the centre, the delta counts twice.
        {3, {100, 50}, {110, 50}, true, 1.2, 1.0, {50, 50}},
        // No side shrinks below one unit.
        {7, {0, 50}, {400, 50}, false, 0.01, 1.0, {100, 50}},
    };
    for (const auto& c : cases) {
        auto page = MakePage();
        SelectedSquare(*page);
        TResizeDrag drag(HandleSetup(*page, TEditOptions{}, c.handle, c.press));
        drag.Update(c.pointer, {false, false, c.alt});
        EXPECT_NEAR(drag.FactorX(), c.fx, 1e-9) << c.handle;
        EXPECT_NEAR(drag.FactorY(), c.fy, 1e-9) << c.handle;
        EXPECT_EQ(drag.FixedPoint(), c.fixed) << c.handle;
    }
}

TEST(ResizeDrag, ReleaseScalesTheElementsOnce) {
    auto page = MakePage();
    TPolygon* square = SelectedSquare(*page);
    int undoCalls = 0;
    THandleDragSetup s = HandleSetup(*page, TEditOptions{}, 4, {100, 100});
    s.RecordUndo = [&] { ++undoCalls; };
    TResizeDrag drag(std::move(s));
    // Only the last pointer counts: (130, 150) gives 1.3 and 1.5, so 1.3 applies on both axes.
    drag.Update({110, 140}, {});
    drag.Update({130, 150}, {});
    EXPECT_EQ(drag.StatusX(), QStringLiteral("130.00 %"));
    EXPECT_EQ(square->Points[2], (TRPoint{100, 100})); // the preview works on copies
    // Finish scales the real elements and records one undo step for the whole drag.
    EXPECT_TRUE(drag.Finish());
    EXPECT_EQ(square->Points[2], (TRPoint{130, 130}));
    EXPECT_EQ(undoCalls, 1);
}

// A radius of 1000 pixels keeps whole-pixel rounding off the angle, and counter-clockwise on
// screen is a negative angle.
TEST(RotateDrag, AngleFollowsTheRotationSnap) {
    // Pointer swept by 20 degrees counter-clockwise around the centre (50, 50).
    const double a = 20 * std::numbers::pi / 180;
    const QPoint pointer(int(std::lround(50 + 1000 * std::cos(a))),
                         int(std::lround(50 - 1000 * std::sin(a))));
    // Snaps are tenths of a degree: 150 rounds -20 to -15, 450 rounds it to 0 and 100 keeps it. A
    // snap of 0 and a held Ctrl both leave it unsnapped.
    const struct {
        int snap;
        bool ctrl;
        double expected;
    } cases[] = {{150, false, -15.0},
                 {150, true, -20.0},
                 {0, false, -20.0},
                 {450, false, 0.0},
                 {100, false, -20.0}};
    for (const auto& c : cases) {
        auto page = MakePage();
        TPolygon* square = SelectedSquare(*page);
        TEditOptions options;
        options.DrehWinkelFang = c.snap;
        TRotateDrag drag(HandleSetup(*page, options, 0, {1050, 50}));
        drag.Update(pointer, {false, c.ctrl, false});
        EXPECT_NEAR(drag.AngleDegrees(), c.expected, 1e-9) << c.snap << c.ctrl;
        EXPECT_EQ(drag.Centre(), (TRPoint{50, 50}));
        // A zero angle makes Finish report no change.
        const bool rotated = drag.Finish();
        EXPECT_EQ(rotated, c.expected != 0);
        const TRPoint expected = RotatePoint({0, 0}, {50, 50}, c.expected);
        EXPECT_NEAR(square->Points[0].X, expected.X, 1e-3);
        EXPECT_NEAR(square->Points[0].Y, expected.Y, 1e-3);
    }
}

// The difference takes the short way round: 10 and 350 are 20 degrees apart and snap to 15, with
// the sign set by their order. A half turn is 180 either way.
TEST(RotateDrag, AngleIsFoldedIntoTheHalfOpenRange) {
    EXPECT_DOUBLE_EQ(SnappedRotation(10, 350, 15), 15);
    EXPECT_DOUBLE_EQ(SnappedRotation(350, 10, 15), -15);
    EXPECT_DOUBLE_EQ(SnappedRotation(180, 0, 15), 180);
    EXPECT_DOUBLE_EQ(SnappedRotation(0, 180, 15), 180);
}

// Handle 5 moved 50 to the right over a height of 100 shears by 0.5 about the top edge's middle,
// so the top corner stays and (100, 100) goes to (150, 100).
TEST(ShearDrag, BottomHandleShearsAboutTheTopEdge) {
    auto page = MakePage();
    TPolygon* square = SelectedSquare(*page);
    TShearDrag drag(HandleSetup(*page, NoSnaps(), 5, {50, 100}));
    drag.Update({100, 100}, {});
    EXPECT_DOUBLE_EQ(drag.ShearX(), 0.5);
    EXPECT_EQ(drag.Reference(), (TRPoint{50, 0}));
    drag.Finish();
    EXPECT_EQ(square->Points[0], (TRPoint{0, 0}));
    EXPECT_EQ(square->Points[2], (TRPoint{150, 100}));
}

} // namespace
} // namespace velto
