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
    const QByteArray file = WritePageFile(source, 1);

    TByteWriter expectedStart;
    expectedStart.WriteBytes(QByteArray("\x07VELTO80\0\0\0", 11));
    WriteFixtureVariables(expectedStart, {"Ort|Bonn"}, 80);
    expectedStart.WriteInt32(0);
    expectedStart.WriteInt32(0);
    expectedStart.WriteWideString("Zweite");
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
    EXPECT_EQ(WritePageFile(target, 1), file);
}

TEST(PageFileTest, VariablesAreMergedAskingAboutConflicts) {
    TDocument source;
    source.UserVariables = {{"Ort", "Köln"}, {"Neu", "1"}};
    TDocument target;
    target.UserVariables = {{"ORT", "Bonn"}};
    int asked = 0;
    ReadPageFile(WritePageFile(source, 0), target,
                 [&](const QString&, const QString&, const QString&) {
                     ++asked;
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

TEST(PageFileTest, FailuresAppendNothing) {
    TDocument source;
    const QByteArray file = WritePageFile(source, 0);
    for (qsizetype length = 0; length < file.size(); ++length) {
        TDocument doc;
        const TLoadResult result = ReadPageFile(QByteArrayView(file.constData(), length), doc);
        ASSERT_FALSE(result.Succeeded()) << length;
        EXPECT_EQ(doc.PageCount(), 1) << length;
        EXPECT_FALSE(result.CanRepair());
    }
    QByteArray newer = file;
    newer[6] = '9';
    TDocument doc;
    EXPECT_EQ(ReadPageFile(newer, doc).Status, TLoadStatus::Newer);
    EXPECT_EQ(doc.PageCount(), 1);
}
