/*
 * Checks page-format lookup, orientation and unit naming, then the state a new page starts with
 * and how a page orders, selects, queries and copies its elements. Element order is the central
 * rule: form-sheet elements always sit in one block at the front, and normal elements follow.
 * Append, Insert, MoveTo, AppendAll and RestoreFormSheetBlock each have to keep that block whole.
 * SelectedElements and ElementsOfKinds walk the element tree in page order and descend into groups
 * and components only under their own rules.
 */
#include "document/page.h"
#include "document/page_format.h"
#include "test_elements.h"

#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

// Formats match only on exact millimetre sizes, in either orientation, so 211x297 misses A4 by one
// millimetre and counts as user-defined, as do a square page and 0x0.
TEST(PageFormatTest, MatchesInEitherOrientationOnlyExactly) {
    struct Case {
        int width, height;
        QString name;
    };
    const Case cases[] = {
        {210, 297, "A4"},
        {297, 210, "A4"},
        {211, 297, ""},
        {1189, 841, "A0"},
        {216, 279, "Ansi-A (Letter)"},
        {216, 356, "US-Legal"},
        {1016, 711, "Ansi-F"},
        {300, 300, ""},
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        const int index = PageFormatIndex(c.width, c.height);
        EXPECT_EQ(PageFormatName(index), c.name) << c.width << "x" << c.height;
        // The index equals kUserDefinedPageFormat exactly when the expected name is empty, so an
        // unnamed size and the user-defined index always go together.
        EXPECT_EQ(index == kUserDefinedPageFormat, c.name.isEmpty());
    }
    // 19 formats are known, and landscape A4 (297x210) has index 5, the same index the default
    // page reports below.
    EXPECT_EQ(PageFormatCount(), 19);
    EXPECT_EQ(PageFormatIndex(297, 210), 5);
}

TEST(PageFormatTest, OrientationAndSizes) {
    EXPECT_TRUE(IsPortrait(210, 297));
    EXPECT_FALSE(IsPortrait(297, 210));
    EXPECT_FALSE(IsPortrait(300, 300)); // a square page counts as landscape
    // Format 4 is stored as 297x420; asking for landscape swaps the two sides to 420x297.
    const TPageSize portrait = PageFormatSize(4, true);
    EXPECT_EQ(portrait.Width, 297);
    EXPECT_EQ(portrait.Height, 420);
    const TPageSize landscape = PageFormatSize(4, false);
    EXPECT_EQ(landscape.Width, 420);
    EXPECT_EQ(landscape.Height, 297);
    // Index 0 and index 19, which equals the format count, both give a zero width instead of a
    // real size.
    EXPECT_EQ(PageFormatSize(0, true).Width, 0);
    EXPECT_EQ(PageFormatSize(19, true).Width, 0);
}

TEST(PageTest, UnitNames) {
    // Only 1, 10, 1000 and 1000000 have their own names; any other factor, including 100, zero and
    // a negative one, falls back to "mm".
    const std::pair<int32_t, const char*> cases[] = {
        {1, "mm"}, {10, "cm"}, {1000, "m"}, {1000000, "km"}, {100, "mm"}, {0, "mm"}, {-10, "mm"}};
    for (const auto& [unit, name] : cases)
        EXPECT_EQ(LengthUnitName(unit), name) << unit;
}

TEST(PageTest, NewPageDefaults) {
    // A default-constructed page is landscape A4 at zoom 0.2 with a grid step of 10 and
    // millimetres as its unit.
    const TPage page;
    EXPECT_EQ(page.PageName, "New page");
    EXPECT_EQ(TPage("Neues Blatt").PageName, "Neues Blatt");
    EXPECT_EQ(page.PageWidth, 297);
    EXPECT_EQ(page.PageHeight, 210);
    EXPECT_EQ(page.GridStep, 10);
    EXPECT_EQ(page.Zoom, 0.2f);
    EXPECT_EQ(page.ScaleFactor, 1.0);
    EXPECT_EQ(page.LengthUnit, 1);
    EXPECT_FALSE(page.Reserve);
    EXPECT_FALSE(page.ZoneGridShown);
    EXPECT_EQ(page.PageFormatIndex(), 5);
    EXPECT_FALSE(page.IsPortrait());
    // The first 36 bytes of the default print settings are compared as hex, so any change to their
    // default layout makes this test fail.
    const QByteArray print(reinterpret_cast<const char*>(page.PrintSettings.Bytes.data()), 36);
    EXPECT_EQ(print.toHex(), QByteArray("00000000000000000000000064000000000000000100000001000000"
                                        "0000000000000000"));
    // The default zone grid has 10 columns and 8 rows, and both are numbered from 1.
    const TZoneGrid grid = page.ZoneGrid;
    EXPECT_EQ(grid.ZoneWidth, 2800);
    EXPECT_EQ(grid.ZoneHeight, 1900);
    EXPECT_EQ(grid.XOffset, 100);
    EXPECT_EQ(grid.YOffset, 100);
    EXPECT_EQ(grid.ColumnCount, 10);
    EXPECT_EQ(grid.RowCount, 8);
    EXPECT_EQ(grid.FirstColumn, 1);
    EXPECT_EQ(grid.FirstRow, 1);
}

// Append adds a form-sheet element at the end of the form-sheet block and a normal element at the
// end of the page. That is why f1 and f2 come first even though a was appended earlier.
TEST(PageTest, FormSheetElementsStayTogetherAtTheStart) {
    TPage page;
    TElement* a = page.Append(MakeElement());
    TElement* f1 = page.Append(MakeElement(kindBezier, true));
    TElement* b = page.Append(MakeElement());
    TElement* f2 = page.Append(MakeElement(kindBezier, true));
    // Takes a fresh snapshot of the raw pointers on each call, because the page reorders its
    // elements between checks.
    auto order = [&] {
        std::vector<TElement*> out;
        for (const auto& e : page.Elements())
            out.push_back(e.get());
        return out;
    };
    EXPECT_EQ(order(), (std::vector<TElement*>{f1, f2, a, b}));
    // FormSheetBlockEnd is the number of form-sheet elements, which is also the index of the first
    // normal element.
    EXPECT_EQ(page.FormSheetBlockEnd(), 2);

    // Indices outside an element's layer are moved to its edge.
    TElement* c = page.Insert(0, MakeElement());
    // Index 0 for c is clamped up to 2, the start of the normal layer, and index 99 for f3 is
    // clamped down to 2, the end of the form-sheet block.
    TElement* f3 = page.Insert(99, MakeElement(kindBezier, true));
    EXPECT_EQ(order(), (std::vector<TElement*>{f1, f2, f3, c, a, b}));
    EXPECT_TRUE(page.MoveTo(b, 0));   // to the back of the normal layer
    EXPECT_TRUE(page.MoveTo(f1, 10)); // to the front of the form sheet
    // b goes to index 3, the first normal slot, and f1 goes to index 2, the last form-sheet slot,
    // which gives f2, f3, f1, then b, c, a.
    EXPECT_EQ(order(), (std::vector<TElement*>{f2, f3, f1, b, c, a}));

    // Take hands ownership back to the caller and takes the element off the page. After that
    // IndexOf gives -1 and Remove reports false for it.
    TElementPtr taken = page.Take(c);
    EXPECT_EQ(taken.get(), c);
    EXPECT_EQ(page.IndexOf(c), -1);
    EXPECT_FALSE(page.Remove(c));
    EXPECT_TRUE(page.Remove(a));
    // Six elements, minus the one taken and the one removed, leave 4.
    EXPECT_EQ(page.ElementCount(), 4);

    // A flag changed in place: the block is put back together, keeping the order.
    b->FormSheet = true;
    // Changing the flags directly does not reorder anything; the block only becomes whole again
    // through the call below.
    f2->FormSheet = false;
    // The block is rebuilt with the order kept: f3, f1 and b, now the form-sheet elements, move to
    // the front in their old order, and f2 moves behind them.
    page.RestoreFormSheetBlock();
    EXPECT_EQ(order(), (std::vector<TElement*>{f3, f1, b, f2}));
}

// AppendAll sends each element of the list to its own layer, so f1 joins the form-sheet block
// after f0 and n1 goes after n0.
TEST(PageTest, AppendAllPutsEachElementIntoItsLayer) {
    TPage page;
    TElement* f0 = page.Append(MakeElement(kindBezier, true));
    TElement* n0 = page.Append(MakeElement());
    TElementList more;
    more.push_back(MakeElement());
    more.push_back(MakeElement(kindBezier, true));
    TElement* n1 = more[0].get();
    TElement* f1 = more[1].get();
    page.AppendAll(std::move(more));
    std::vector<TElement*> order;
    for (const auto& e : page.Elements()) order.push_back(e.get());
    EXPECT_EQ(order, (std::vector<TElement*>{f0, f1, n0, n1}));
}

// SelectedElements descends into groups that are not selected, at any depth. A selected group is
// listed as a whole without entering it, and components are never entered.
TEST(PageTest, SelectionListEntersUnselectedGroupsOnly) {
    TPage page;
    page.Append(MakeElement(kindBezier, false, true));
    auto group = MakeElement(kindGruppe);
    TElement* inGroup = group->Add(MakeElement(kindBezier, false, true));
    group->Add(MakeElement(kindBezier));
    auto nested = MakeElement(kindGruppe);
    TElement* deep = nested->Add(MakeElement(kindPolygon, false, true));
    group->Add(std::move(nested));
    page.Append(std::move(group));
    auto selectedGroup = MakeElement(kindGruppe, false, true);
    selectedGroup->Add(MakeElement(kindBezier, false, true));
    TElement* whole = page.Append(std::move(selectedGroup));
    auto component = MakeElement(kindBauteil);
    component->Add(MakeElement(kindBezier, false, true)); // components are not entered
    page.Append(std::move(component));

    // The result follows page order and goes depth first: the top-level curve, then the member of
    // the group, then the polygon inside the nested group, then the selected group.
    const std::vector<TElement*> selected = page.SelectedElements();
    ASSERT_EQ(selected.size(), 4u);
    EXPECT_EQ(selected[0], page.ElementAt(0));
    EXPECT_EQ(selected[1], inGroup);
    EXPECT_EQ(selected[2], deep);
    EXPECT_EQ(selected[3], whole);
}

// A query gives a set of kinds, then three switches in this order: enter groups, enter components,
// keep only selected elements.
TEST(PageTest, ElementsOfChosenKinds) {
    TPage page;
    page.Append(MakeElement(kindBauteil, false, true));
    auto group = MakeElement(kindGruppe, false, true);
    TElement* groupedComponent = group->Add(MakeElement(kindBauteil));
    auto component = MakeElement(kindBauteil);
    TElement* contact = component->Add(MakeElement(kindKontakt));
    TElement* inner = component->Add(MakeElement(kindBauteil, false, true));
    TElement* outer = page.Append(std::move(component));
    page.Append(std::move(group));
    page.Append(MakeElement(kindText));

    struct Case {
        const char* name;
        TElementQuery query;
        size_t count;
    };
    const TKindSet components = KindSet({kindBauteil});
    // Counts traced: the top level holds two components (the first one and outer). Entering groups
    // adds groupedComponent, entering components adds inner, and both together give 4. Keeping
    // only selected ones leaves the first, inner, and groupedComponent, which counts through its
    // selected group.
    const Case cases[] = {
        {"top level", {components}, 2},
        {"into groups", {components, true}, 3},
        {"into components", {components, false, true}, 3},
        {"everywhere", {components, true, true}, 4},
        {"selected everywhere", {components, true, true, true}, 3}, // the grouped one via its group
        {"contacts and texts", {KindSet({kindKontakt, kindText}), true, true}, 2},
        {"nothing", {TKindSet{}, true, true}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page.ElementsOfKinds(c.query).size(), c.count) << c.name;

    // The order is the first component, then outer, then inner because it is a member of outer,
    // then groupedComponent in the group appended after it.
    const auto everywhere = page.ElementsOfKinds({components, true, true});
    EXPECT_EQ(everywhere[1], outer);
    EXPECT_EQ(everywhere[2], inner);
    EXPECT_EQ(everywhere[3], groupedComponent);
    EXPECT_EQ(page.ElementsOfKinds({KindSet({kindKontakt}), false, true})[0], contact);
}

// Clone copies the name, the magnet lines and every element into new objects, and the group's
// member is copied as well.
TEST(PageTest, CloneIsDeep) {
    TPage page("Original");
    page.MagnetLinesV = {5};
    auto group = MakeElement(kindGruppe);
    group->Add(MakeElement());
    page.Append(std::move(group));
    const std::unique_ptr<TPage> copy = page.Clone();
    EXPECT_EQ(copy->PageName, "Original");
    EXPECT_EQ(copy->MagnetLinesV, page.MagnetLinesV);
    ASSERT_EQ(copy->ElementCount(), 1);
    EXPECT_NE(copy->ElementAt(0), page.ElementAt(0));
    EXPECT_EQ(copy->ElementAt(0)->Members()->size(), 1u);
}
