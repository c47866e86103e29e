// What the properties panel makes of a selection: the applicable elements (groups entered,
// components whole, unselected elements left out), the kind list, its filter, and which
// categories the visibility table shows for it.
#include "base/translation_table.h"
#include "model/bauteil.h"
#include "model/gruppe.h"
#include "model/kreis.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text.h"
#include "properties/category_visibility.h"
#include "properties/selection_analysis.h"

#include <gtest/gtest.h>

using namespace velto;

namespace {

// Marks an element selected and hands the same owner back, so a test can build and select an
// element in one expression.
template <class T> std::unique_ptr<T> Selected(std::unique_ptr<T> e) {
    e->SetSelected(true);
    return e;
}

// Builds a selected group of count texts that are not selected themselves, so a test shows whether
// the analysis counts a group's children when only the group carries the selection.
std::unique_ptr<TGruppe> GroupOfTexts(int count) {
    auto group = std::make_unique<TGruppe>();
    for (int i = 0; i < count; ++i)
        group->Add(std::make_unique<TText>());
    group->SetSelected(true);
    return group;
}

} // namespace

TEST(SelectionAnalysisTest, GroupsAreEnteredAndUnselectedElementsLeftOut) {
    auto group = GroupOfTexts(3);
    auto inner = GroupOfTexts(2);
    auto outer = std::make_unique<TGruppe>();
    outer->Add(std::move(inner));
    outer->Add(std::make_unique<TRechteck>(TRRect{0, 0, 10, 10}));
    outer->SetSelected(true);
    auto loose = std::make_unique<TKreis>(TRRect{0, 0, 10, 10}); // not selected
    // Trace: group gives 3 texts; outer gives the 2 texts of inner plus 1 rectangle; the circle is
    // not selected and is skipped. That makes 6 in all, 5 of them texts.
    const TSelectionAnalysis a = AnalyseSelection({group.get(), outer.get(), loose.get()});
    EXPECT_EQ(a.Total(), 6);
    EXPECT_EQ(a.Counts[kindText], 5);
    EXPECT_EQ(a.Counts[kindRechteck], 1);
    EXPECT_EQ(a.Counts[kindKreis], 0);
    // Mask holds one bit for each kind that was counted, so the circle adds none.
    EXPECT_EQ(a.Mask, KindBit(kindText) | KindBit(kindRechteck));

    // Under a filter groups are still entered; only the filtered kinds stay.
    const TSelectionAnalysis filtered =
        AnalyseSelection({group.get(), outer.get()}, KindBit(kindRechteck));
    // With only the rectangle bit as filter, all 5 texts drop out, while the rectangle nested in
    // outer still counts.
    EXPECT_EQ(filtered.Total(), 1);
    EXPECT_EQ(filtered.Mask, KindBit(kindRechteck));
}

TEST(SelectionAnalysisTest, KindListHasATotalRowOnlyForSeveralKinds) {
    auto rect = Selected(std::make_unique<TRechteck>(TRRect{0, 0, 10, 10}));
    auto rect2 = Selected(std::make_unique<TRechteck>(TRRect{0, 0, 10, 10}));
    auto circle = Selected(std::make_unique<TKreis>(TRRect{0, 0, 10, 10}));
    auto text = Selected(std::make_unique<TText>());

    // A selection of one kind yields a single row and no total row.
    const auto one = KindRows(AnalyseSelection({rect.get()}));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Text, GetText(8731)); // singular for one
    // Entry joins the count, the row text and a third field with semicolons, in that order.
    EXPECT_EQ(one[0].Entry(), QStringLiteral("1;") + GetText(8731) + QStringLiteral(";2"));

    // The list's order puts texts first, rectangles before circles; the total leads.
    const auto rows = KindRows(AnalyseSelection({circle.get(), rect.get(), rect2.get(), text.get()}));
    // Four elements of three kinds give one total row plus one row for each kind.
    ASSERT_EQ(rows.size(), 4u);
    // Kind -1 marks the total row, and its count sums all 4 elements.
    EXPECT_EQ(rows[0].Kind, -1);
    EXPECT_EQ(rows[0].Count, 4);
    EXPECT_EQ(rows[0].Text, GetText(8768));
    EXPECT_EQ(rows[1].Kind, int(kindText));
    EXPECT_EQ(rows[2].Kind, int(kindRechteck));
    EXPECT_EQ(rows[2].Text, GetText(8751)); // plural for two
    EXPECT_EQ(rows[3].Kind, int(kindKreis));

    // The total row chooses no kind; the others choose theirs.
    EXPECT_EQ(FilterOfRows(rows, {0}), 0);
    EXPECT_EQ(FilterOfRows(rows, {0, 2}), KindBit(kindRechteck));
    EXPECT_EQ(FilterOfRows(rows, {1, 3}), KindBit(kindText) | KindBit(kindKreis));
}

TEST(SelectionAnalysisTest, ComponentsCountWholeAndTheirSymbolIsNotEntered) {
    auto component = std::make_unique<TBauteil>();
    component->Symbol.Add(std::make_unique<TRechteck>(TRRect{0, 0, 10, 10}));
    component->SetSelected(true);
    // The rectangle added to Symbol is not counted: the component itself is the one element, of
    // kindBauteil.
    const TSelectionAnalysis a = AnalyseSelection({component.get()});
    EXPECT_EQ(a.Total(), 1);
    EXPECT_EQ(a.Mask, KindBit(kindBauteil));
}

// The visibility table: which categories show for a mask and mode.
TEST(CategoryVisibilityTest, TableOfSelections) {
    // Single-kind masks; the cases OR them together and wrap the result in TKindMask.
    const TKindMask rect = KindBit(kindRechteck), circle = KindBit(kindKreis);
    const TKindMask line = KindBit(kindPolyLine), bezier = KindBit(kindBezier);
    const TKindMask text = KindBit(kindText), frame = KindBit(kindTextRect);
    const TKindMask dimension = KindBit(kindBemassung), polygon = KindBit(kindPolygon);
    using C = TCategoryId;
    struct TCase {
        const char* Name;
        TVisibilityInput In;
        std::vector<C> Shown;
    };
    // Each case lists its shown categories in rising id order. Inputs that give fewer values leave
    // the remaining fields at their defaults.
    const TCase cases[] = {
        {"rectangle", {rect}, {C::Position, C::Umriss, C::Fill, C::Rect}},
        {"rectangle and circle", {TKindMask(rect | circle)}, {C::Position, C::Umriss, C::Fill}},
        {"rectangle and line", {TKindMask(rect | line)}, {C::Position}},
        {"lines and curves", {TKindMask(line | bezier)}, {C::Position, C::Umriss, C::LineStyle}},
        {"polygon", {polygon}, {C::Position, C::Umriss, C::Fill}},
        {"texts", {text}, {C::Position, C::Schriftart, C::Text, C::Link}},
        {"texts on the component page", {text, false, false, true},
         {C::Position, C::Schriftart, C::Text}},
        {"text preset", {text, true}, {C::Schriftart}},
        {"text frame preset", {frame, true}, {C::Schriftart}},
        {"texts and a dimension", {TKindMask(text | dimension)}, {C::Position, C::Schriftart}},
        {"line preset", {line, true}, {C::Umriss, C::LineStyle}},
        {"nothing", {0}, {C::Blatt, C::Massstab, C::Formblatt}},
        {"nothing on the component page", {0, false, false, true}, {C::Massstab}},
        {"one component with contacts",
         {KindBit(kindBauteil), false, false, false, 1, true},
         {C::Position, C::Bauteil, C::BiboName, C::Kontaktliste, C::ParentChild}},
        {"library clips only", {KindBit(kindBauteil), false, true, false, 0, false},
         {C::BiboName}},
    };
    for (const TCase& c : cases) {
        std::vector<C> shown;
        // Checks every id from 0 to kCategoryCount - 1, so Shown must be in ascending order, and
        // any category a case leaves out must be hidden for that input.
        for (int id = 0; id < kCategoryCount; ++id)
            if (CategoryShown(C(id), c.In)) shown.push_back(C(id));
        // Name labels the failing case, since all the cases run inside one test.
        EXPECT_EQ(shown, c.Shown) << c.Name;
    }
}
