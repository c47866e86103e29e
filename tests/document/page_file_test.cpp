/*
 * Checks the page file, which carries one page of a document after the header, the user variables
 * from version 60 on and two zero int32s. ReadPageFile appends the page as the new last page,
 * makes it current, marks the document modified and merges the variables, asking a callback about
 * names already there. For versions 50 to 60 it also reads two switches after the page into the
 * document. Any failure appends nothing.
 */
#include "document/file_fixtures.h"
#include "document/page_file.h"
#include "model/bezier.h"

#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

TEST(PageFileTest, WritesTheChosenPageAndReadsItBackAsANewLastPage) {
    TDocument source;
    source.UserVariables = {{"Ort", "Bonn"}};
    source.AddPage().PageName = "Zweite";
    source.Page(1).Append(std::make_unique<TBezier>());
    // Index 1 writes the second page, the one added just before.
    const QByteArray file = WritePageFile(source, 1);

    TByteWriter expectedStart;
    expectedStart.WriteBytes(QByteArray("\x07VELTO80\0\0\0", 11));
    WriteFixtureVariables(expectedStart, {"Ort|Bonn"}, 80);
    expectedStart.WriteInt32(0);
    expectedStart.WriteInt32(0);
    expectedStart.WriteWideString("Zweite");
    // Only the start is compared byte for byte: header, variables, the two zero int32s and the
    // page name.
    EXPECT_TRUE(file.startsWith(expectedStart.Data()));

    TDocument target;
    target.ComponentPageNumbers = true; // no switches in page files of version 80
    const TLoadResult result = ReadPageFile(file, target);
    ASSERT_TRUE(result.Succeeded());
    ASSERT_EQ(target.PageCount(), 2);
    EXPECT_EQ(target.CurrentPageIndex(), 1);
    EXPECT_EQ(target.Page(1).PageName, "Zweite");
    EXPECT_EQ(target.Page(1).ElementCount(), 1);
    EXPECT_TRUE(target.Modified);
    EXPECT_TRUE(target.ComponentPageNumbers);
    EXPECT_EQ(target.UserVariables, (TUserVariables{{"Ort", "Bonn"}}));
    // The appended page written again gives the same bytes as the source file.
    EXPECT_EQ(WritePageFile(target, 1), file);
}

TEST(PageFileTest, VariablesAreMergedAskingAboutConflicts) {
    TDocument source;
    source.UserVariables = {{"Ort", "Köln"}, {"Neu", "1"}};
    TDocument target;
    // The target's name differs from the file's only in case; the single call to the callback
    // below shows the names count as the same.
    target.UserVariables = {{"ORT", "Bonn"}};
    int asked = 0;
    ReadPageFile(WritePageFile(source, 0), target,
                 [&](const QString&, const QString&, const QString&) {
                     ++asked;
                     // Returning false keeps the target's value, while the name without conflict
                     // is added.
                     return false;
                 });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(target.UserVariables, (TUserVariables{{"ORT", "Bonn"}, {"Neu", "1"}}));
}

TEST(PageFileTest, OldPageFilesKeepTheSwitchesBehindThePage) {
    TByteWriter out;
    out.WriteBytes(HeaderBytes(55));
    out.WriteInt32(0);
    out.WriteInt32(0);
    TFixturePage page;
    page.Name = "Alt";
    WriteFixturePage(out, page, 55);
    // The two switches after the page: component identifiers with page numbers, then page numbers
    // on the tabs.
    out.WriteBool(true);
    out.WriteBool(false);
    TDocument doc;
    const TLoadResult result = ReadPageFile(out.Data(), doc);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(doc.PageCount(), 2); // appended once
    EXPECT_EQ(doc.Page(1).PageName, "Alt");
    EXPECT_TRUE(doc.ComponentPageNumbers);
    EXPECT_FALSE(doc.PageNumbersOnTabs);
}

// The ends of each version range of page files: variables from 60 on, the switches behind the
// page from 50 to 60 only (before and after, the two bytes are left over and change nothing).
TEST(PageFileTest, EachVersionRangeFromItsFirstToItsLastVersion) {
    struct Case {
        int version;
        bool variables, switches;
    };
    const Case cases[] = {
        {49, false, false}, {50, false, true}, {59, false, true}, {60, true, true},
        {61, true, false},  {79, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TByteWriter out;
        out.WriteBytes(HeaderBytes(c.version));
        if (c.version >= 60) WriteFixtureVariables(out, {"Ort|Bonn"}, c.version);
        out.WriteInt32(0);
        out.WriteInt32(0);
        TFixturePage page;
        page.Name = "Alt";
        WriteFixturePage(out, page, c.version);
        out.WriteBool(true); // component identifiers with page numbers
        out.WriteBool(false); // no page numbers on the tabs
        TDocument doc;
        const TLoadResult result = ReadPageFile(out.Data(), doc);
        ASSERT_TRUE(result.Succeeded());
        ASSERT_EQ(doc.PageCount(), 2); // read once, appended once, whatever the switches say
        EXPECT_EQ(doc.Page(1).PageName, "Alt");
        EXPECT_EQ(doc.UserVariables.size(), c.variables ? 1u : 0u);
        EXPECT_EQ(doc.ComponentPageNumbers, c.switches);
        // Where the switches are not read, the fresh document's values show: ComponentPageNumbers
        // false and PageNumbersOnTabs true.
        EXPECT_EQ(doc.PageNumbersOnTabs, !c.switches);
    }
}

TEST(PageFileTest, FailuresAppendNothing) {
    TDocument source;
    const QByteArray file = WritePageFile(source, 0);
    // Every prefix shorter than the whole file must fail and append no page.
    for (qsizetype length = 0; length < file.size(); ++length) {
        TDocument doc;
        const TLoadResult result = ReadPageFile(QByteArrayView(file.constData(), length), doc);
        ASSERT_FALSE(result.Succeeded()) << length;
        EXPECT_EQ(doc.PageCount(), 1) << length;
        EXPECT_FALSE(result.CanRepair());
    }
    QByteArray newer = file;
    // Raising the version digit makes the file newer than the reader.
    newer[6] = '9';
    TDocument doc;
    EXPECT_EQ(ReadPageFile(newer, doc).Status, TLoadStatus::Newer);
    EXPECT_EQ(doc.PageCount(), 1);
}
