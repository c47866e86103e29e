// Groups: members follow every operation, the origin rule, deep copies, and the factory codes of
// groups and components.
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/polyline.h"
#include "model/bauteil.h"
#include "model/polygon.h"
#include "model/view_context.h"

#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <typeinfo>

namespace velto {
namespace {

// ResetDefaults runs before the points are set, so the nodes survive and the line width is the
// default one; the bounds test below depends on that width.
std::unique_ptr<TPolyLine> Line(std::vector<TRPoint> points) {
    auto line = std::make_unique<TPolyLine>();
    line->ResetDefaults();
    line->Points = std::move(points);
    return line;
}

// Nodes run from the top-left corner to the right, so Points[0] is topLeft and Points[1] lies side
// units to its right; the transform test checks exactly these two.
std::unique_ptr<TPolygon> Square(TRPoint topLeft, float side) {
    auto square = std::make_unique<TPolygon>();
    square->ResetDefaults();
    const float l = topLeft.X, t = topLeft.Y;
    square->Points = {{l, t}, {l + side, t}, {l + side, t + side}, {l, t + side}};
    return square;
}

// Records the switches it was drawn with; draws nothing.
class TDrawProbe : public TPolyLine {
public:
    // Mutable because Draw is const; the switch is recorded during the call so it can be compared
    // with the context after the group's Draw has returned.
    mutable int Draws = 0;
    mutable bool SawCentreMarksSuppressed = false;
    void Draw(TDrawContext& ctx) const override {
        ++Draws;
        SawCentreMarksSuppressed = ctx.Switches.CentreMarksSuppressed;
    }
};

// One pixel per drawing unit: the hit and snap positions below, such as (30, 10) on the line from
// (10, 10) to (50, 10), are drawing coordinates.
TViewContext UnitView() {
    TViewContext ctx;
    ctx.View = {1, 1, 0, 0};
    return ctx;
}

// Codes with 128 added give the same type and kind as the plain codes; groups and components alike
// start with an empty, non-null member list.
TEST(CreateElement, GroupsAndComponents) {
    const struct {
        int code;
        const std::type_info* type;
        uint8_t kind;
    } cases[] = {
        {6, &typeid(TGruppe), kindGruppe},
        {128 + 6, &typeid(TGruppe), kindGruppe},
        {7, &typeid(TBauteil), kindBauteil},
        {128 + 7, &typeid(TBauteil), kindBauteil},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const TElementPtr e = CreateElement(c.code);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(typeid(*e), *c.type);
        EXPECT_EQ(e->Kind, c.kind);
        ASSERT_NE(e->Members(), nullptr);
        EXPECT_TRUE(e->Members()->empty());
    }
}

// Each transform of a group equals the same transform of each member on its own.
TEST(GruppeTransforms, MembersFollowEveryTransform) {
    // Worked values: Scale about (10, 20) by 2 and 0.5 takes the square's (40, 40) to (10 + 2*30,
    // 20 + 0.5*20) = (70, 30); Shear by 0.5 shifts X by half the height below 20, so (40, 40) goes
    // to (50, 40) while the line at Y 20 stays put.
    const struct {
        const char* name;
        std::function<void(TElement&)> apply;
        std::vector<TRPoint> line;   // expected nodes of the line member
        std::vector<TRPoint> nested; // expected first two nodes of the square in a nested group
    } cases[] = {
        {"Move",
         [](TElement& e) {
             e.Move({5, -3});
         },
         {{15, 17}, {35, 17}},
         {{45, 37}, {55, 37}}},
        {"Scale",
         [](TElement& e) {
             e.Scale({10, 20}, 2, 0.5);
         },
         {{10, 20}, {50, 20}},
         {{70, 30}, {90, 30}}},
        {"MirrorH",
         [](TElement& e) {
             e.MirrorH({50, 0});
         },
         {{90, 20}, {70, 20}},
         {{60, 40}, {50, 40}}},
        {"MirrorV",
         [](TElement& e) {
             e.MirrorV({0, 30});
         },
         {{10, 40}, {30, 40}},
         {{40, 20}, {50, 20}}},
        {"Shear",
         [](TElement& e) {
             e.Shear({10, 20}, 0.5, 0);
         },
         {{10, 20}, {30, 20}},
         {{50, 40}, {60, 40}}},
        {"Rotate180",
         [](TElement& e) {
             e.Rotate({20, 20}, std::numbers::pi);
         },
         {{30, 20}, {10, 20}},
         {{0, 0}, {-10, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh group for each case, since apply changes it in place.
        TGruppe group;
        group.Add(Line({{10, 20}, {30, 20}}));
        auto nested = std::make_unique<TGruppe>();
        nested->Add(Square({40, 40}, 10));
        group.Add(std::move(nested));

        c.apply(group);

        // Members keep the order they were added in: the line first, then the nested group holding
        // the square.
        const auto& line = static_cast<const TPolyLine&>(*group.Members()->at(0));
        const auto& square =
            static_cast<const TPolygon&>(*group.Members()->at(1)->Members()->at(0));
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(line.Points[i].X, c.line[i].X, 1e-4) << i;
            EXPECT_NEAR(line.Points[i].Y, c.line[i].Y, 1e-4) << i;
            EXPECT_NEAR(square.Points[i].X, c.nested[i].X, 1e-4) << i;
            EXPECT_NEAR(square.Points[i].Y, c.nested[i].Y, 1e-4) << i;
        }
    }
}

TEST(GruppeOrigin, TopLeftMostInWholeUnitsContactsSkipped) {
    // A later member replaces the origin only if its rounded X is not greater and its rounded Y is
    // smaller: (10.4, 15) replaces (10, 20), while (9, 19.6) does not, because 19.6 rounds to 20;
    // contacts are never candidates, and an empty group gives (0, 0).
    const struct {
        const char* name;
        std::vector<TRPoint> origins; // one polyline member per origin, in list order
        bool contactFirst;            // a contact at (0, 0) before them
        TRPoint expected;
    } cases[] = {
        {"single member", {{10, 20}}, false, {10, 20}},
        {"later member left and above", {{10, 20}, {5, 10}}, false, {5, 10}},
        {"same rounded X and above", {{10, 20}, {10.4f, 15}}, false, {10.4f, 15}},
        {"right of it although above", {{10, 20}, {30, 5}}, false, {10, 20}},
        {"left of it at the same height", {{10, 20}, {5, 20}}, false, {10, 20}},
        {"above by less than half a unit", {{10, 20}, {9, 19.6f}}, false, {10, 20}},
        {"the replacement is compared next", {{10, 20}, {5, 10}, {7, 5}}, false, {5, 10}},
        {"a contact never decides", {{10, 20}}, true, {10, 20}},
        {"only a contact", {}, true, {0, 0}},
        {"empty", {}, false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGruppe group;
        if (c.contactFirst) group.Add(std::make_unique<TKontakt>());
        for (TRPoint p : c.origins)
            group.Add(Line({p, {p.X + 50, p.Y + 50}}));
        // The centre of a group is its origin, as both checks expect the same point.
        EXPECT_EQ(group.GetOrigin(), c.expected);
        EXPECT_EQ(group.GetCentre(), c.expected);
    }
}

TEST(GruppeFlags, PassedOnToEveryMemberAndNestedGroups) {
    TGruppe group;
    group.Add(Line({{0, 0}, {10, 0}}));
    auto nested = std::make_unique<TGruppe>();
    auto square = Square({0, 0}, 10);
    square->FillColor = kWhite;
    square->LineColor = 0x123456;
    nested->Add(std::move(square));
    group.Add(std::move(nested));
    const TElement& line = *group.Members()->at(0);
    const TElement& inner = *group.Members()->at(1)->Members()->at(0);

    // Each setter passes its value down through nested groups to every leaf member.
    group.SetSelected(true);
    group.SetFormSheet(true);
    group.SetVisible(false);
    group.SetColor(0x00FF00);
    for (const TElement* e : {static_cast<const TElement*>(&group), &line, &inner}) {
        EXPECT_TRUE(e->Selected);
        EXPECT_TRUE(e->FormSheet);
        EXPECT_FALSE(e->Visible);
    }
    EXPECT_EQ(line.LineColor, 0x00FF00);
    EXPECT_EQ(inner.LineColor, 0x00FF00);
    EXPECT_EQ(inner.FillColor, kWhite); // white fills stay white

    // Clearing the selection reaches nested members too, not only setting it.
    group.SetSelected(false);
    EXPECT_FALSE(inner.Selected);
}

// The group suppresses centre marks only while its members draw and restores the switch
// afterwards, so the context is false again when Draw returns.
TEST(GruppeDraw, MembersDrawWithCentreMarksSuppressedAndTheSwitchComesBack) {
    TGruppe group;
    group.Add(std::make_unique<TDrawProbe>());
    const auto& probe = static_cast<const TDrawProbe&>(*group.Members()->at(0));
    TDrawContext ctx;
    group.Draw(ctx);
    EXPECT_EQ(probe.Draws, 1);
    EXPECT_TRUE(probe.SawCentreMarksSuppressed);
    EXPECT_FALSE(ctx.Switches.CentreMarksSuppressed);

    group.Visible = false; // a hidden group draws nothing
    group.Draw(ctx);
    EXPECT_EQ(probe.Draws, 1);
}

// An empty group has zero bounds, a null screen rectangle and never hits.
TEST(GruppeHits, AnyMemberHitsAndBoundsAreTheUnion) {
    const TViewContext ctx = UnitView();
    TGruppe empty;
    EXPECT_EQ(empty.GetBounds(ctx), TRRect{});
    EXPECT_TRUE(empty.GetScreenRect(ctx).isNull());
    EXPECT_FALSE(empty.HitPoint(ctx, {0, 0}));
    EXPECT_FALSE(empty.HitRect(ctx, QRect(-100, -100, 200, 200), false));

    TGruppe group;
    group.Add(Line({{10, 10}, {50, 10}}));
    group.Add(Square({100, 100}, 20));
    EXPECT_TRUE(group.HitPoint(ctx, {30, 10}));
    EXPECT_TRUE(group.HitPoint(ctx, {120, 110})); // the square's right edge
    EXPECT_FALSE(group.HitPoint(ctx, {80, 60}));
    // Enclosed-only: the line alone lies in the frame, and one member is enough.
    EXPECT_TRUE(group.HitRect(ctx, QRect(0, 0, 60, 20), true));
    EXPECT_FALSE(group.HitRect(ctx, QRect(200, 200, 10, 10), false));

    // Half the line width (at least 1) around the nodes.
    EXPECT_EQ(group.GetBounds(ctx), (TRRect{9, 9, 121, 121}));
    // The screen rectangle reaches two pixels further out at the top-left and one at the
    // bottom-right than those bounds.
    EXPECT_EQ(group.GetScreenRect(ctx), QRect(QPoint(7, 7), QPoint(122, 122)));
}

TEST(GruppeSnap, MembersGiveTheCatchPoints) {
    const TViewContext ctx = UnitView();
    TGruppe group;
    group.Add(Line({{10, 10}, {50, 10}}));
    group.Add(Line({{200, 200}, {250, 200}}));
    TRPoint p{203, 198};
    // (203, 198) is close enough to the node (200, 200) to be moved onto it; (120, 120) is far
    // from every node and stays unchanged.
    EXPECT_TRUE(group.SnapToElement(ctx, p));
    EXPECT_EQ(p, (TRPoint{200, 200}));
    TRPoint far{120, 120};
    EXPECT_FALSE(group.SnapToElement(ctx, far));
    std::vector<TRPoint> points;
    group.CollectSnapPoints(points);
    // Catch points come from the members in member order.
    EXPECT_EQ(points, (std::vector<TRPoint>{{10, 10}, {50, 10}, {200, 200}, {250, 200}}));
}

TEST(GruppeClone, DeepCopyOfNestedMembers) {
    TGruppe group;
    group.Add(Line({{10, 10}, {50, 10}}));
    auto nested = std::make_unique<TGruppe>();
    nested->Add(Square({0, 0}, 10));
    group.Add(std::move(nested));

    // Clone copies every member, nested ones included, so no pointer is shared with the original.
    const TElementPtr copy = group.Clone();
    ASSERT_EQ(copy->Members()->size(), 2u);
    EXPECT_NE(copy->Members()->at(0).get(), group.Members()->at(0).get());
    EXPECT_NE(copy->Members()->at(1)->Members()->at(0).get(),
              group.Members()->at(1)->Members()->at(0).get());

    copy->Move({100, 100});
    copy->SetSelected(true);
    const auto& line = static_cast<const TPolyLine&>(*group.Members()->at(0));
    const auto& square = static_cast<const TPolygon&>(*group.Members()->at(1)->Members()->at(0));
    EXPECT_EQ(line.Points[0], (TRPoint{10, 10}));
    EXPECT_EQ(square.Points[0], (TRPoint{0, 0}));
    EXPECT_FALSE(square.Selected);
    // The original's origin is the square's (0, 0), left of and above the line's (10, 10); moved
    // by (100, 100), the copy's origin is (100, 100).
    EXPECT_EQ(copy->GetOrigin(), (TRPoint{100, 100}));

    TGruppe assigned;
    // Copy assignment copies the members as deeply as Clone does, so moving the assigned line
    // leaves the original line alone.
    assigned = group;
    assigned.Members()->at(0)->Move({1, 1});
    EXPECT_EQ(line.Points[0], (TRPoint{10, 10}));
}

TEST(GruppeNodes, HandlesNameTheMembers) {
    TGruppe group;
    group.Add(Line({{10, 10}, {50, 10}}));
    TNodeList nodes;
    // Handles refer to the member element and its node index, not to the group.
    group.AddNodeHandles(nodes);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].Element, group.Members()->at(0).get());
    EXPECT_EQ(nodes[1].Index, 1);
}

} // namespace
} // namespace velto
