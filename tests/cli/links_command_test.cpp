// velto-cli links as a user runs it: the JSON report, the tab-separated lists, the page choice,
// the exit code for dangling links and the one-line errors.
#include "document/drawing_file.h"
#include "test_support.h"
#include "tools/parent_links.h"
#include "tools/tools_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::runCli;
using test::TToolsDrawing;

// Page 1: coil K1 (contacts 13-14, 23-24) and the text "Go" linking to "Here" on page 2, also
// with an external link; page 2: the child of K1's second contact and "Here"; page 3: "Lost",
// whose target is gone, when withDangling.
QString WriteLinksDrawing(const QTemporaryDir& dir, bool withDangling) {
    // One page per index; page 3 exists only for the dangling text.
    TToolsDrawing d(withDangling ? 3 : 2);
    // Page index 0 holds K1 with the contacts 13-14 and 23-24 and the value 24V, which the JSON
    // test reads back.
    TBauteil* coil = d.Component(0, "K1", true, {"13-14", "23-24"}, {1000, 1000}, "24V");
    TBauteil* child = d.Component(1, "R", false, {"<PARENT_CONTACT_1>"}, {1000, 1000}, "4k7");
    // Links the child to the coil; the expected identifier K1.23-24 shows that 2 selects the
    // coil's second contact.
    LinkToParent({child}, coil, 2);
    TText* here = d.Text(1, "Here");
    here->LinkTargetReleased = true;
    TText* go = d.Text(0, "Go <DATE>");
    // Go points at Here's link id, the one internal link, and also carries an external address,
    // which the TSV list shows as a second row.
    go->LinkTargetId = here->LinkId;
    go->ExternalLink = "https://example.com/doc";
    // A fresh random id matches no text, so Lost's link dangles.
    if (withDangling) d.Text(2, "Lost")->LinkTargetId = QUuid::createUuid();
    // Distinct names let both variants live in one folder, as the dangling test needs.
    const QString path = dir.filePath(withDangling ? "dangling.spl8" : "links.spl8");
    EXPECT_TRUE(WriteFileBytes(path, WriteDrawing(d.Doc)));
    return path;
}

class CliLinks : public ::testing::Test {
protected:
    // SOURCE_DATE_EPOCH is fixed for each test so the <DATE> in Go resolves to a known day;
    // TearDown restores the old value, or unsets the variable when the saved value is null.
    void SetUp() override {
        previous_ = qgetenv("SOURCE_DATE_EPOCH");
        qputenv("SOURCE_DATE_EPOCH", "86400"); // 2 January 1970, UTC
    }
    void TearDown() override {
        if (previous_.isNull())
            qunsetenv("SOURCE_DATE_EPOCH");
        else
            qputenv("SOURCE_DATE_EPOCH", previous_);
    }
    // The expected date in the locale's short format, matching the resolved <DATE> text in the
    // output.
    static QString Date() { return QLocale().toString(QDate(1970, 1, 2), QLocale::ShortFormat); }

    QTemporaryDir dir_;
    QByteArray previous_;
};

TEST_F(CliLinks, JsonListsFamiliesContactsAndLinks) {
    const auto r = runCli({"links", WriteLinksDrawing(dir_, false)});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // Without --format the report is JSON on stdout.
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    // pages lists the 1-based numbers of the pages covered.
    EXPECT_EQ(root.value("pages").toArray(), (QJsonArray{1, 2}));

    const QJsonArray families = root.value("families").toArray();
    ASSERT_EQ(families.size(), 1);
    const QJsonObject parent = families[0].toObject().value("parent").toObject();
    EXPECT_EQ(parent.value("identifier").toString(), "K1");
    EXPECT_EQ(parent.value("value").toString(), "24V");
    EXPECT_EQ(parent.value("page").toInt(), 1);
    // Two contacts on the parent; with the child's one, that makes the 3 contacts counted below.
    EXPECT_EQ(parent.value("contacts").toArray().size(), 2);
    const QJsonArray children = families[0].toObject().value("children").toArray();
    ASSERT_EQ(children.size(), 1);
    const QJsonObject child = children[0].toObject();
    EXPECT_EQ(child.value("identifier").toString(), "K1.23-24");
    EXPECT_EQ(child.value("page").toInt(), 2);
    // pageName joins the page number and name as "2: P2".
    EXPECT_EQ(child.value("pageName").toString(), "2: P2");
    EXPECT_EQ(child.value("contacts").toArray()[0].toObject().value("text").toString(), "13-14");

    EXPECT_EQ(root.value("contacts").toArray().size(), 3);
    const QJsonArray links = root.value("links").toArray();
    ASSERT_EQ(links.size(), 1);
    const QJsonObject link = links[0].toObject();
    // The link text is shown resolved, with <DATE> replaced.
    EXPECT_EQ(link.value("text").toString(), "Go " + Date());
    EXPECT_EQ(link.value("target").toObject().value("text").toString(), "Here");
    EXPECT_EQ(link.value("target").toObject().value("page").toInt(), 2);
    EXPECT_EQ(link.value("external").toString(), "https://example.com/doc");
    // Nothing dangles in this variant, so both counts are 0.
    EXPECT_EQ(root.value("dangling").toObject(),
              (QJsonObject{{"links", 0}, {"children", 0}}));
}

TEST_F(CliLinks, TsvIsTheClipboardTextOfTheListDialogs) {
    const QString file = WriteLinksDrawing(dir_, true);
    const struct {
        const char* list;
        QString text;
    } cases[] = {
        {"parent-child", "1: P1\tK1\tK1.23-24 / 4k7 | on page \"2: P2\"\r\n"},
        {"contacts",
         "1: P1\tK1\tC1\t13-14\r\n1: P1\tK1\tC2\t23-24\r\n2: P2\tK1.23-24\tC1\t13-14\r\n"},
        {"links", "1: P1\tGo " + Date() +
                      "\t->\t2: P2\tHere\r\n1: P1\tGo " + Date() +
                      "\t->\tExtern\thttps://example.com/doc\r\n3: P3\tLost\t->\t???\t???\r\n"},
    };
    // all joins the three lists in the order above, with one extra CRLF between blocks, which is
    // what the run without --list must print.
    QString all;
    for (const auto& c : cases) {
        const auto r = runCli({"links", file, "--format", "tsv", "--list", c.list});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(QString::fromUtf8(r.out), c.text) << c.list;
        all += (all.isEmpty() ? QString() : QStringLiteral("\r\n")) + c.text;
    }
    // --format=tsv tests the joined option form.
    const auto r = runCli({"links", file, "--format=tsv"});
    EXPECT_EQ(QString::fromUtf8(r.out), all);
    // Only the pages asked for.
    const auto page3 = runCli({"links", file, "--format", "tsv", "--list", "links", "--pages", "3"});
    // Only the row from page 3 remains.
    EXPECT_EQ(QString::fromUtf8(page3.out), "3: P3\tLost\t->\t???\t???\r\n");
}

TEST_F(CliLinks, FailOnDanglingExitsWithFiveOnlyWhenSomethingDangles) {
    const QString dangling = WriteLinksDrawing(dir_, true);
    const QString sound = WriteLinksDrawing(dir_, false);
    // Without --fail-on-dangling the exit code stays 0 even though a link dangles.
    EXPECT_EQ(runCli({"links", dangling}).exitCode, 0);
    const auto r = runCli({"links", dangling, "--fail-on-dangling"});
    // With the flag the JSON report is still printed, and exit code 5 reports the one dangling
    // link.
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_EQ(QJsonDocument::fromJson(r.out).object().value("dangling").toObject(),
              (QJsonObject{{"links", 1}, {"children", 0}}));
    EXPECT_EQ(runCli({"links", sound, "--fail-on-dangling"}).exitCode, 0);
    // Pages without the lost link do not dangle.
    EXPECT_EQ(runCli({"links", dangling, "--fail-on-dangling", "--pages", "1-2"}).exitCode, 0);
    // A child whose parent is gone dangles too.
    TToolsDrawing d;
    // Only this one component exists, so its ParentId 12345 points at nothing in the drawing; the
    // report lists it under orphans and the run exits 5.
    d.Component(0, "<PARENT_ID>")->ParentId = 12345;
    const QString orphan = dir_.filePath("orphan.spl8");
    ASSERT_TRUE(WriteFileBytes(orphan, WriteDrawing(d.Doc)));
    const auto o = runCli({"links", orphan, "--fail-on-dangling"});
    EXPECT_EQ(o.exitCode, 5);
    EXPECT_EQ(QJsonDocument::fromJson(o.out).object().value("orphans").toArray().size(), 1);
}

TEST_F(CliLinks, BadArgumentsAndFilesFailWithOneLine) {
    const QString file = WriteLinksDrawing(dir_, false);
    const QString foreign = dir_.filePath("foreign.spl8");
    ASSERT_TRUE(test::writeAll(foreign, QByteArray("not a drawing at all, just text")));
    // Usage errors and a missing file exit 1, a file that is no drawing exits 2; pages 9, 3-1 and
    // 0 all fail on this two-page drawing.
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{"links"}, 1},
        {{"links", file, "--format", "xml"}, 1},
        {{"links", file, "--list", "everything"}, 1},
        {{"links", file, "--pages", "3-1"}, 1},
        {{"links", file, "--pages", "0"}, 1},
        {{"links", file, "--pages", "9"}, 1},
        {{"links", file, "--bogus"}, 1},
        {{"links", dir_.filePath("missing.spl8")}, 1},
        {{"links", foreign}, 2},
    };
    // Each failure prints nothing on stdout and one stderr line with the links prefix.
    for (const auto& c : cases) {
        const auto r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
        EXPECT_TRUE(r.err.startsWith("velto-cli links: ")) << r.err.constData();
    }
    const auto help = runCli({"links", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The help must name each of the four options.
    for (const char* option : {"--format", "--list", "--pages", "--fail-on-dangling"})
        EXPECT_TRUE(help.out.contains(option)) << option;
}

} // namespace
} // namespace velto
