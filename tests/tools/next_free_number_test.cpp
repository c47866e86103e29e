// The next free number of a prefix: what counts on a page (automatic and plain identifiers, inside
// groups and components), the gap that is not filled, the largest 32-bit number, and the numbering
// of a component put onto a page.
#include "model/bauteil.h"
#include "model/gruppe.h"
#include "tools/next_free_number.h"

#include <gtest/gtest.h>
#include <limits>

namespace velto {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Builds a free-standing component with the given numbering fields and identifier.
std::unique_ptr<TBauteil> Part(const QString& identifier, bool autoNumber = false, int32_t number = 0) {
    auto part = std::make_unique<TBauteil>();
    part->AutoNumber = autoNumber;
    part->Number = number;
    part->SetIdentifier(identifier);
    return part;
}

TElementList List(std::vector<std::unique_ptr<TBauteil>> parts) {
    TElementList list;
    for (auto& p : parts) list.push_back(std::move(p));
    return list;
}

TEST(NextFreeNumber, CountsTheLargestNumberOfThePrefix) {
    struct Case {
        const char* name;
        std::vector<std::tuple<QString, bool, int32_t>> parts; // identifier, automatic, number
        QString prefix;
        int32_t expected;
    };
    // The gap at 3 is not filled: 1, 2, 4, 5 give 5. A plain "R7" counts its digits, 7, above the
    // automatic 3. "RC" with 8 and "C9" count nothing for "R", and "r5" differs in case. Negative
    // numbers count 0, and twelve digits are held at kMax.
    const Case cases[] = {
        {"empty page", {}, "R", 0},
        {"gap not filled", {{"R", true, 1}, {"R", true, 2}, {"R", true, 4}, {"R", true, 5}}, "R", 5},
        {"plain identifiers count their digits", {{"R7", false, 0}, {"R", true, 3}}, "R", 7},
        {"other prefixes do not count", {{"C9", false, 0}, {"RC", true, 8}, {"R1", false, 0}}, "R", 1},
        {"prefix compared exactly", {{"r5", false, 0}}, "R", 0},
        {"a plain identifier without digits counts 0", {{"R", false, 0}}, "R", 0},
        {"negative numbers never count", {{"R", true, -4}}, "R", 0},
        {"digits too long are held at the largest number", {{"R99999999999", false, 0}}, "R", kMax},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<TBauteil>> parts;
        for (const auto& [identifier, automatic, number] : c.parts)
            parts.push_back(Part(identifier, automatic, number));
        EXPECT_EQ(NextFreeNumber(List(std::move(parts)), c.prefix), c.expected) << c.name;
    }
}

TEST(NextFreeNumber, LooksIntoGroupsAndComponents) {
    TElementList list;
    auto group = std::make_unique<TGruppe>();
    group->Add(Part("K", true, 6));
    list.push_back(std::move(group));
    auto outer = Part("A", true, 1);
    outer->Symbol.Add(Part("K", true, 9));
    list.push_back(std::move(outer));
    // The K numbered 9 sits in A's symbol and still counts, as does the 6 inside the group.
    EXPECT_EQ(NextFreeNumber(list, "K"), 9);
    EXPECT_EQ(NextFreeNumber(list, "A"), 1);
}

// Each case adds one but saturates at kMax, and a negative number restarts at 1.
TEST(NextFreeNumber, TheNumberAfterStopsAtTheLargest) {
    EXPECT_EQ(NumberAfter(0), 1);
    EXPECT_EQ(NumberAfter(5), 6);
    EXPECT_EQ(NumberAfter(kMax - 1), kMax);
    EXPECT_EQ(NumberAfter(kMax), kMax); // no wrap to a negative number
    EXPECT_EQ(NumberAfter(-3), 1);
}

TEST(NextFreeNumber, APlacedComponentDoesNotCountItself) {
    TElementList list = List({});
    list.push_back(Part("R", true, 1));
    auto placed = Part("R", true, 40); // the number it had in the library
    TBauteil* raw = placed.get();
    list.push_back(std::move(placed));
    NumberPlacedComponent(list, *raw);
    // The component's own 40 is ignored: the only other R is 1, so it becomes 2, and its
    // identifier text is rewritten to "R2".
    EXPECT_EQ(raw->Number, 2);
    EXPECT_EQ(raw->IdentifierText.SourceText, QStringLiteral("R2"));
}

TEST(NextFreeNumber, OnlyAutomaticComponentsAreNumberedWhenPlaced) {
    TElementList list;
    list.push_back(Part("R", true, 3));
    auto plain = Part("R1");
    TBauteil* raw = plain.get();
    list.push_back(std::move(plain));
    NumberPlacedComponent(list, *raw);
    // A component without automatic numbering keeps its identifier as it was.
    EXPECT_EQ(raw->IdentifierText.SourceText, QStringLiteral("R1"));
}

TEST(NextFreeNumber, NestedComponentsAreNumberedOneAfterTheOther) {
    TElementList list;
    list.push_back(Part("X", true, 2));
    auto strip = Part("A", true, 0);
    strip->Symbol.Add(Part("X", true, 0));
    strip->Symbol.Add(Part("X", true, 0));
    TBauteil* raw = strip.get();
    list.push_back(std::move(strip));
    NumberPlacedComponent(list, *raw);
    // The strip is the only A, so it gets 1; its nested X members follow the page's 2 one after
    // the other, taking 3 and 4.
    EXPECT_EQ(raw->Number, 1);
    const auto& members = *raw->Symbol.Members();
    EXPECT_EQ(static_cast<TBauteil*>(members[0].get())->Number, 3);
    EXPECT_EQ(static_cast<TBauteil*>(members[1].get())->Number, 4);
}

TEST(NextFreeNumber, AtTheLargestNumberTheNextStaysThere) {
    TElementList list;
    list.push_back(Part("R", true, kMax));
    auto placed = Part("R", true, 0);
    TBauteil* raw = placed.get();
    list.push_back(std::move(placed));
    NumberPlacedComponent(list, *raw);
    // The page already holds kMax, and the next number saturates there instead of wrapping.
    EXPECT_EQ(raw->Number, kMax);
}

} // namespace
} // namespace velto
