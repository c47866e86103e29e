// Search and replace: component hits by identifier and value, texts with and without resolving
// variables, the replacement that never touches a variable name, and the identifier replacement
// that renumbers an automatically numbered component.
#include "model/text_rect.h"
#include "tools/search_replace.h"
#include "tools/text_variables.h"
#include "tools/tools_fixture.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::TToolsDrawing;

// Each hit is written as its zero-based page, a colon and its caption; component captions read
// identifier, slash, value.
QStringList Captions(const std::vector<TSearchHit>& hits) {
    QStringList captions;
    for (const TSearchHit& hit : hits) captions << QString::number(hit.Page) + ":" + hit.Caption;
    return captions;
}

TEST(Search, ComponentsMatchEveryFilledField) {
    TToolsDrawing d(2);
    d.Component(0, "R1", false, {}, {1000, 1000}, "10k");
    d.Component(0, "R2", false, {}, {1000, 1000}, "4k7");
    // C1 has value 10k like R1, but it is on page 1 and left out of the parts list, so the page
    // and parts-list filters can each exclude it.
    d.Component(1, "C1", false, {}, {1000, 1000}, "10k")->InPartsList = false;
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    struct Case {
        QString id, value;
        bool partsListOnly, allPages;
        QStringList hits;
    } cases[] = {
        {"R", "10k", false, true, {"0:R1 / 10k"}},
        {"R", "", false, true, {"0:R1 / 10k", "0:R2 / 4k7"}},
        {"", "10K", false, true, {"0:R1 / 10k", "1:C1 / 10k"}},
        {"", "10k", true, true, {"0:R1 / 10k"}},
        {"", "10k", false, false, {"0:R1 / 10k"}},
        {"", "", false, true, {}},
    };
    // Filled fields must all match: R with 10k finds only R1. Values match regardless of case,
    // since 10K finds 10k. With both fields empty there are no hits.
    for (const Case& c : cases) {
        TSearchOptions o;
        o.Identifier = c.id;
        o.Value = c.value;
        o.OnlyPartsList = c.partsListOnly;
        o.AllPages = c.allPages;
        // The third argument is the current page, which is what AllPages = false limits the search
        // to.
        EXPECT_EQ(Captions(Search(variables, o, 0)), c.hits) << c.id.toStdString() << "/" << c.value.toStdString();
    }
}

TEST(Search, TextsCompareShownOrTypedTextsAndListFrameLines) {
    TToolsDrawing d(3);
    d.Text(2, "Sheet <PAGENO>");
    auto frame = std::make_unique<TTextRect>();
    frame->SetLines({"motor 3", "pump", "fan 3"});
    d.Doc.Page(2).Append(std::move(frame));
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    TSearchOptions o;
    o.Components = false;
    // With Resolve left at its default, the shown text Sheet 3 is compared, so <PAGENO> finds
    // nothing.
    o.Text = "<PAGENO>";
    EXPECT_TRUE(Search(variables, o, 0).empty());
    o.Resolve = false;
    // With Resolve off, the typed source text is compared instead.
    EXPECT_EQ(Captions(Search(variables, o, 0)), QStringList({"2:Sheet <PAGENO>"}));
    o.Resolve = true;
    o.Text = "3";
    // The fourth argument becomes the bracketed caption of a text frame hit, and LineIndexes lists
    // the matching lines (0 and 2), skipping pump.
    const auto hits = Search(variables, o, 0, "TextRect");
    EXPECT_EQ(Captions(hits), QStringList({"2:Sheet 3", "2:[TextRect]"}));
    EXPECT_EQ(hits[1].LineIndexes, (std::vector<int>{0, 2}));
}

TEST(ReplaceIn, NeverTouchesVariableNames) {
    // A user variable named R1X makes <r1x> a protected name too, so the masking ignores case.
    TUserVariables user{{"R1X", "value"}};
    const QStringList masked = VariableNames(user);
    struct Case {
        QString text, pattern, replacement;
        bool caseSensitive, mask;
        QString expected;
    } cases[] = {
        {"R1 <PAGENO> 1", "1", "2", false, true, "R2 <PAGENO> 2"},
        {"R1 <PAGENO> 1", "PAGE", "X", false, true, "R1 <PAGENO> 1"},
        {"R1 <PAGENO> 1", "PAGE", "X", false, false, "R1 <XNO> 1"},
        {"<wert> <Bez> <VALEUR> <r1x> <PARENT_CONTACT_12> e", "e", "E", true, true,
         "<wert> <Bez> <VALEUR> <r1x> <PARENT_CONTACT_12> E"},
        // Matches never reach across a variable, and a replacement never builds one.
        {"a<PAGENO>b", "a<PAGENO>b", "x", false, true, "a<PAGENO>b"},
        {"ab", "a", "<", false, true, "<b"},
        {"Aa", "a", "b", true, true, "Ab"},
        {"Aa", "a", "b", false, true, "bb"},
        {"a", "", "b", false, true, "a"},
    };
    // Masked names are skipped whole: digits and letters inside <PAGENO> or <PARENT_CONTACT_12>
    // are left alone, a match may not span a variable, and a replacement that forms < is not read
    // as a new one. Without a mask list, the PAGE inside <PAGENO> is replaced. An empty pattern
    // changes nothing.
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceIn(c.text, c.pattern, c.replacement, c.caseSensitive,
                            c.mask ? masked : QStringList()),
                  c.expected)
            << c.text.toStdString();
}

TEST(ReplaceInElement, IdentifierPrefixTakesTheNextFreeNumber) {
    TToolsDrawing d;
    // X1 to X3 are taken, so the first free X number is 4.
    for (const char* id : {"X1", "X2", "X3"}) d.Component(0, id);
    TBauteil* r5 = d.Component(0, "R5");
    r5->AutoNumber = true;
    r5->SetIdentifier("R");
    r5->SetNumber(5);
    TBauteil* plain = d.Component(0, "R7");
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    TReplaceRequest request;
    request.Field = TReplaceField::Identifier;
    request.Pattern = "R";
    request.Replacement = "X";
    const QStringList masked = VariableNames({});
    // The auto-numbered R5 gets a new prefix and takes the next free number, becoming X4. The
    // plain R7 keeps its number and only has its text replaced, becoming X7.
    EXPECT_TRUE(ReplaceInElement(variables, *r5, 0, request, masked));
    EXPECT_EQ(r5->DisplayedIdentifier(), "X4");
    EXPECT_TRUE(ReplaceInElement(variables, *plain, 0, request, masked));
    EXPECT_EQ(plain->DisplayedIdentifier(), "X7");
    request.Pattern = "Q";
    // A pattern that does not occur returns false.
    EXPECT_FALSE(ReplaceInElement(variables, *plain, 0, request, masked));
}

} // namespace
} // namespace velto
