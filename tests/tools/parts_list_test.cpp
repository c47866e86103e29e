// The parts list: what is collected, the natural order, groups by size or name, summarising,
// and the export file (separator, quoting, line ends, encodings), read back by QTextStream.
#include "tools/parts_list.h"
#include "tools/text_variables.h"
#include "tools/tools_fixture.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::TToolsDrawing;

// BuildPartsList keeps the middle title only when Summarize is set: with default options the
// header becomes Identifier and Value, and with Summarize it keeps all three.
const TPartsListHeader kHeader{"Identifier", "Number", "Value"};

// The variables object is bound to the drawing's document before CollectPartsList reads it, and
// the page arguments are zero-based page indexes.
std::vector<TPartsListEntry> Collect(TToolsDrawing& d, std::vector<int> pages) {
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    return CollectPartsList(variables, pages);
}

// R1, R10 (10k) and a component left out of the list on page 1; R2 (4k7), C1 on page 2; R99
// on a reserve page 3.
TToolsDrawing Drawing() {
    TToolsDrawing d(3);
    d.Component(0, "R1", false, {}, {1000, 1000}, "10k");
    d.Component(0, "R10", false, {}, {1000, 1000}, "10k");
    // X9 stays in the drawing but is marked to be left out of the list, so no entry is collected
    // for it.
    d.Component(0, "X9", false, {}, {1000, 1000}, "out")->InPartsList = false;
    d.Component(1, "R2", false, {}, {1000, 1000}, "4k7");
    d.Component(1, "C1", false, {}, {1000, 1000}, "100n");
    d.Component(2, "R99", false, {}, {1000, 1000}, "1k");
    // Page index 2 is a reserve page, so R99 is never collected, even when that page is asked for.
    d.Doc.Page(2).Reserve = true;
    return d;
}

TEST(PartsList, ListsGroupsInNaturalOrderWithoutHiddenOrReservePages) {
    TToolsDrawing d = Drawing();
    // All three pages are asked for, yet only four entries come back: X9 and R99 are dropped.
    const auto entries = Collect(d, {0, 1, 2});
    ASSERT_EQ(entries.size(), 4u);
    // Empty options mean no summarising and groups ordered by prefix, so C comes before R.
    const TPartsList list = BuildPartsList(entries, {}, kHeader);
    EXPECT_EQ(list.Header, QStringList({"Identifier", "Value"}));
    ASSERT_EQ(list.Groups.size(), 2u);
    EXPECT_EQ(list.Groups[0].Prefix, "C");
    // Natural order compares the number part numerically, so R2 comes before R10, where a plain
    // string comparison would put R10 before R2.
    EXPECT_EQ(list.Groups[1].Lines,
              (std::vector<QStringList>{{"R1", "10k"}, {"R2", "4k7"}, {"R10", "10k"}}));
}

TEST(PartsList, SummarisesEqualValuesAndCountsThem) {
    TToolsDrawing d = Drawing();
    TPartsListOptions options;
    // Summarize merges the entries of a group that share a value into one line and adds the count
    // column.
    options.Summarize = true;
    const TPartsList list = BuildPartsList(Collect(d, {0, 1}), options, kHeader);
    EXPECT_EQ(list.Header, QStringList({"Identifier", "Number", "Value"}));
    // R1 and R10 share 10k, so they become one line with comma-separated identifiers and a count
    // of 2; R2 keeps a line of its own with a count of 1.
    EXPECT_EQ(list.Groups[1].Lines,
              (std::vector<QStringList>{{"R2", "1", "4k7"}, {"R1, R10", "2", "10k"}}));
}

TEST(PartsList, GroupsByQuantityKeepFirstAppearanceOnTies) {
    std::vector<TPartsListEntry> entries;
    // Each entry has an identifier, an empty value, its first letter as prefix, number 0 and no
    // extra texts, so only the group sizes differ: R has 3, K and C have 2 each.
    for (const char* id : {"K1", "C1", "R1", "C2", "R2", "R3", "K2"})
        entries.push_back({id, "", QString(id).left(1), 0, {}});
    TPartsListOptions options;
    // ByQuantity sorts the groups by size, largest first; on the tie of two, K wins because K1
    // appears before C1 in the input.
    options.ByQuantity = true;
    const TPartsList list = BuildPartsList(entries, options, kHeader);
    ASSERT_EQ(list.Groups.size(), 3u);
    EXPECT_EQ(list.Groups[0].Prefix, "R"); // 3
    EXPECT_EQ(list.Groups[1].Prefix, "K"); // 2, found before C
    EXPECT_EQ(list.Groups[2].Prefix, "C");
    options.ByQuantity = false;
    // Without ByQuantity, the groups go back to ordering by prefix name, so C comes first.
    EXPECT_EQ(BuildPartsList(entries, options, kHeader).Groups[0].Prefix, "C");
}

TEST(PartsList, AdditionalTextsBecomeColumnsWhenTicked) {
    // Only the third of the four extra text slots is filled.
    std::vector<TPartsListEntry> entries{{"R1", "1k", "R", 1, {"", "", "Shop 7", ""}}};
    // UsedTextSlots flags each slot that at least one entry fills.
    EXPECT_EQ(UsedTextSlots(entries), (std::array<bool, 4>{false, false, true, false}));
    TPartsListOptions options;
    options.Texts = UsedTextSlots(entries);
    const TPartsList list = BuildPartsList(entries, options, kHeader);
    // A ticked slot becomes a column titled X followed by its 1-based slot number, so slot index 2
    // gives X3.
    EXPECT_EQ(list.Header, QStringList({"Identifier", "Value", "X3"}));
    EXPECT_EQ(list.Groups[0].Lines[0], QStringList({"R1", "1k", "Shop 7"}));
}

// UTF-16 export must start with the little-endian byte order mark FF FE; only the bytes after it
// are decoded and compared.
QString Utf16(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    auto decode = QStringDecoder(QStringDecoder::Utf16LE);
    return decode(bytes.mid(2));
}

TEST(PartsList, ExportQuotesSeparatorsAndEndsEveryRowWithCrLf) {
    TPartsList list;
    list.Header = {"Identifier", "Value"};
    // The values hold a semicolon and double quotes, so the quoting rules can be tested against
    // both separators.
    list.Groups.push_back({"R", {{"R1", "4k7;1%"}, {"R2", "say \"hi\""}}});
    list.Groups.push_back({"C", {{"C1", "10\u00b5"}}});
    struct Case {
        bool header, empty;
        TFieldSeparator sep;
        QString text;
    } cases[] = {
        {true, false, TFieldSeparator::Semicolon,
         "Identifier;Value\r\nR1;\"4k7;1%\"\r\nR2;\"say \"\"hi\"\"\"\r\nC1;10\u00b5\r\n"},
        {false, true, TFieldSeparator::Semicolon,
         ";\r\nR1;\"4k7;1%\"\r\nR2;\"say \"\"hi\"\"\"\r\n;\r\nC1;10\u00b5\r\n"},
        {false, false, TFieldSeparator::Tab,
         "R1\t4k7;1%\r\nR2\t\"say \"\"hi\"\"\"\r\nC1\t10\u00b5\r\n"},
    };
    // A field is quoted when it contains the separator or a quote, and inner quotes are doubled:
    // 4k7;1% is quoted under semicolons but not under tabs. The blank row has one empty field per
    // column and comes before every group, including the first.
    for (const Case& c : cases) {
        const QByteArray bytes =
            PartsListExportBytes(PartsListRows(list, c.header, c.empty), c.sep, TTextEncoding::Utf16);
        EXPECT_EQ(Utf16(bytes), c.text);
    }
    // UTF-8 export writes no byte order mark: ä becomes the two bytes C3 A4, and the row still
    // ends in CR LF.
    EXPECT_EQ(PartsListExportBytes({{"a\u00e4"}}, TFieldSeparator::Tab, TTextEncoding::Utf8),
              QByteArray("a\xc3\xa4\r\n"));
}

TEST(PartsList, NoComponentsGiveOnlyTheHeader) {
    // With no entries there are no groups, but the header is still built and reduced to two
    // titles.
    const TPartsList list = BuildPartsList({}, {}, kHeader);
    EXPECT_TRUE(list.Groups.empty());
    // With the header on, the header is the only row; the blank-row flag adds nothing when there
    // are no groups.
    EXPECT_EQ(PartsListRows(list, true, true), (std::vector<QStringList>{{"Identifier", "Value"}}));
    EXPECT_TRUE(PartsListRows(list, false, true).empty());
}

} // namespace
} // namespace velto
