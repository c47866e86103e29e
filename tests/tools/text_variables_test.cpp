// Text variables: built-in names, user variables, clock and file, component, parent and link
// variables, component page numbers, and a document whose pages and elements change.
#include "tools/text_variables.h"

#include "tools/parent_links.h"
#include "tools/tools_fixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::TToolsDrawing;

QString Resolved(TTextVariables& variables, const TText& text) {
    return variables.ShownText(text);
}

TEST(TextVariablesTest, BuiltInNamesOnTheThirdOfFivePages) {
    // Texts are placed on page index 2, which shows as page 3 of 5; page names in this fixture
    // read P followed by the page number.
    TToolsDrawing d(5);
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    const struct {
        const char* source;
        const char* shown;
    } cases[] = {
        {"<PAGENO> <PAGECOUNT>", "3 5"},
        {"<pageno>/<PageCount>", "3/5"},
        {"<NEXT_PAGENO>-<PREVIOUS_PAGENO>", "4-2"},
        {"[<PAGENAME>]", "[P3]"},
        {"<VERSION>", "Velto 8.0"},
        {"<PAGENO><PAGENO>", "33"},
        {"<a<PAGENO>>", "<a3>"},
        {"<UNKNOWN> stays", "<UNKNOWN> stays"},
        {"<FILENAME>", "<FILENAME>"}, // no drawing file yet
        {"<BEZ> outside a component", "<BEZ> outside a component"},
        {"a < b", "a < b"},
    };
    // Names match regardless of case and repeat freely. In <a<PAGENO>> only the inner name
    // resolves. Unknown names, BEZ outside a component, FILENAME before a file is set, and a lone
    // < all stay as typed.
    for (const auto& c : cases) {
        const TText* text = d.Text(2, QString::fromUtf8(c.source));
        EXPECT_EQ(Resolved(variables, *text), QString::fromUtf8(c.shown)) << c.source;
    }
    // No bounds: the page before the first is 0.
    EXPECT_EQ(Resolved(variables, *d.Text(0, "<PREVIOUS_PAGENO>")), "0");
}

TEST(TextVariablesTest, UserVariablesIgnoreCaseAndComeBeforeBuiltInNames) {
    TToolsDrawing d(3);
    // The unnamed entry is ignored, so <> stays. The user PAGENO overrides the built-in one, and
    // the value of Here is resolved in turn, giving the page count 3.
    d.Doc.UserVariables = {{"Projekt", "P-42"}, {"PAGENO", "user"}, {"", "unnamed"},
                           {"Here", "<PAGECOUNT>"}};
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    const TText* text = d.Text(1, "<projekt>|<PROJEKT>|<PageNo>|<>|<here>");
    EXPECT_EQ(Resolved(variables, *text), "P-42|P-42|user|<>|3");
    // ReplaceUserVariables substitutes user names only, matching case-insensitively.
    EXPECT_EQ(ReplaceUserVariables("<pRoJeKt> <PAGENO>", d.Doc.UserVariables), "P-42 user");
}

TEST(TextVariablesTest, ClockAndDrawingFile) {
    TToolsDrawing d;
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    const QDateTime when(QDate(2024, 3, 9), QTime(14, 5));
    // The injected clock makes DATE and TIME fixed; both are formatted in the default locale's
    // short format.
    variables.SetClock([when] { return when; });
    const TText* text = d.Text(0, "<DATE>|<TIME>|<FILENAME>|<FILEPATH>");
    const QString date = QLocale().toString(when.date(), QLocale::ShortFormat);
    const QString time = QLocale().toString(when.time(), QLocale::ShortFormat);
    // With no file name set, FILENAME and FILEPATH stay as written.
    EXPECT_EQ(Resolved(variables, *text), date + "|" + time + "|<FILENAME>|<FILEPATH>");

    // A real file is created so that FILEDATE and FILETIME have a modification time to read.
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.spl8");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    variables.SetFileName(path);
    // FILEPATH is the folder with native separators and a trailing separator, without the file
    // name.
    const QString folder = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    EXPECT_EQ(Resolved(variables, *text), date + "|" + time + "|plan.spl8|" + folder);
    const QDateTime changed = QFileInfo(path).lastModified();
    EXPECT_EQ(Resolved(variables, *d.Text(0, "<FILEDATE> <FILETIME>")),
              QLocale().toString(changed.date(), QLocale::ShortFormat) + " " +
                  QLocale().toString(changed.time(), QLocale::ShortFormat));
}

TEST(TextVariablesTest, BatchClockFollowsSourceDateEpoch) {
    // The previous value is saved and restored at the end so that other tests see the environment
    // unchanged.
    const QByteArray before = qgetenv("SOURCE_DATE_EPOCH");
    // 86400 seconds is one day after the epoch, giving 2 January 1970, 00:00 UTC.
    qputenv("SOURCE_DATE_EPOCH", "86400");
    EXPECT_EQ(BatchClock()(), QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::UTC));
    // An empty value, a word, and digits with trailing letters are all rejected, so the batch
    // clock falls back to the current time, checked to within 60 seconds.
    for (const char* unusable : {"", "soon", "12x"}) {
        qputenv("SOURCE_DATE_EPOCH", unusable);
        EXPECT_LT(std::abs(BatchClock()().secsTo(QDateTime::currentDateTime())), 60) << unusable;
    }
    // qgetenv returns a null array for an unset variable, which separates unsetting from putting
    // back an empty value.
    if (before.isNull())
        qunsetenv("SOURCE_DATE_EPOCH");
    else
        qputenv("SOURCE_DATE_EPOCH", before);
}

// A coil on page 1 with three contacts and two children on pages 2 and 3, the second linked to
// its second contact.
struct TCoilFamily {
    TToolsDrawing d{3};
    TBauteil* coil = nullptr;
    TBauteil* first = nullptr;
    TBauteil* second = nullptr;
    TTextVariables variables;

    TCoilFamily() {
        // The coil is a parent (the true argument) with value 24V; its third contact shows the
        // pages of its children.
        coil = d.Component(0, "K1", true, {"13-14", "23-24", "<CHILD_PAGENO>"}, {1000, 1000},
                           "24V");
        // Parts-list text slot 0 is what PARENT_Z1 and Z1 show.
        coil->PartsListTexts[0] = "Z-one";
        first = d.Component(1, "X", false, {"<CHILDNO>"});
        second = d.Component(2, "Y", false,
                             {"<PARENT_VALUE>/<PARENT_PAGENO>/<CHILDNO>/<CHILDCHAR>/<PARENT_Z1>/"
                              "<PARENT_CONTACT_1>/<PARENT_CONTACT_9>/<PARENT_CONTACT_x>"});
        variables.SetDocument(&d.Doc);
        // Contact index 0 links without a contact, so the first child shows just K1; index 2 links
        // to the second contact, 23-24.
        LinkToParent({first}, coil, 0, variables.Resolver());
        LinkToParent({second}, coil, 2, variables.Resolver());
    }
};

TEST(TextVariablesTest, ChildrenShowTheirParent) {
    TCoilFamily f;
    // Linking rewrites the child's identifier into variable text, which resolves to K1.23-24 and
    // is also stored as its display text.
    EXPECT_EQ(f.second->Identifier, "<PARENT_ID>.<PARENT_CONTACT_2>");
    EXPECT_EQ(f.variables.IdentifierOf(*f.second), "K1.23-24");
    EXPECT_EQ(f.second->IdentifierText.DisplayText, "K1.23-24");
    EXPECT_EQ(f.variables.IdentifierOf(*f.first), "K1");
    // The second child is child 2, letter b, and the parent is on page 1. PARENT_CONTACT_9 names a
    // contact that does not exist and x is no number, so both stay literal.
    EXPECT_EQ(Resolved(f.variables, *f.second->Contacts().front()),
              "24V/1/2/b/Z-one/13-14/<PARENT_CONTACT_9>/<PARENT_CONTACT_x>");
    EXPECT_EQ(Resolved(f.variables, *f.first->Contacts().front()), "1");
    // The children are on page indexes 1 and 2, so the coil lists pages 2 and 3.
    EXPECT_EQ(Resolved(f.variables, *f.coil->Contacts()[2]), "2, 3");
    // A third child on a page already named: each page once, ascending.
    TBauteil* third = f.d.Component(1, "Z");
    // The third child sits on page 2 again, which is not repeated in the list.
    LinkToParent({third}, f.coil, 1);
    EXPECT_EQ(Resolved(f.variables, *f.coil->Contacts()[2]), "2, 3");
    // The parent's own variables need a parent: a parent shows them as written.
    f.coil->Contacts()[0]->SetText("<PARENT_ID> <BEZ>=<WERT>/<value>/<Z1>");
    EXPECT_EQ(Resolved(f.variables, *f.coil->Contacts()[0]), "<PARENT_ID> K1=24V/24V/Z-one");
}

TEST(TextVariablesTest, ChildLettersGoOnWithCapitalsAfterZ) {
    TToolsDrawing d;
    TBauteil* coil = d.Component(0, "K1", true);
    std::vector<TBauteil*> children;
    // 53 children are enough to pass z twice.
    for (int i = 0; i < 53; ++i)
        children.push_back(d.Component(0, "C", false, {"<CHILDCHAR>"}));
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    LinkToParent(children, coil, 0);
    const struct {
        int position;
        const char* letters;
    } cases[] = {{1, "a"}, {26, "z"}, {27, "Aa"}, {52, "Az"}, {53, "Ba"}};
    for (const auto& c : cases)
        EXPECT_EQ(Resolved(variables, *children[size_t(c.position - 1)]->Contacts().front()),
                  c.letters)
            << c.position;
}

TEST(TextVariablesTest, ZoneVariablesCountFromTheGridsFirstNumbers) {
    TToolsDrawing d;
    // Columns 2000 wide, rows 1000 high: the component's centre (x between 1000 and 1500, y about
    // 1010) lies in the first column and the second row.
    TZoneGrid& grid = d.Doc.Page(0).ZoneGrid;
    grid = {4000, 4000, 0, 0, 2, 4, 1, 1};
    TBauteil* c = d.Component(0, "", false, {"<COLNUM>/<ROWNUM>/<COLCHAR>/<ROWCHAR>"});
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    const TText& text = *c->Contacts().front();
    EXPECT_EQ(Resolved(variables, text), "1/2/A/B");
    // A first column numbered 0 shifts the letters of both axes by one.
    grid.FirstColumn = 0;
    EXPECT_EQ(Resolved(variables, text), "0/2/A/C");
    // Numbers below 1 stay numbers; no zones without columns.
    grid.FirstColumn = -5;
    EXPECT_EQ(Resolved(variables, text), "-5/2/-5/B");
    grid.ColumnCount = 0;
    // With no columns, all four zone names stay as typed, including the row ones.
    EXPECT_EQ(Resolved(variables, text), "<COLNUM>/<ROWNUM>/<COLCHAR>/<ROWCHAR>");
}

TEST(TextVariablesTest, ComponentPageNumbersOnlyForTopLevelIdentifiers) {
    TToolsDrawing d(2);
    TBauteil* coil = d.Component(1, "K1", true);
    TBauteil* child = d.Component(1, "X9");
    child->SetParent(coil);
    TBauteil* plain = d.Component(0, "R1");
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    EXPECT_EQ(variables.IdentifierOf(*coil), "K1");
    // With page numbers switched on, top-level identifiers get the prefix plus the 1-based page
    // number: the coil on page index 1 shows -2K1.
    d.Doc.ComponentPageNumbers = true;
    d.Doc.ComponentPageNumberPrefix = "-";
    EXPECT_EQ(variables.IdentifierOf(*coil), "-2K1");
    EXPECT_EQ(variables.IdentifierOf(*plain), "-1R1");
    // The child has a parent, so its identifier gets no page prefix.
    EXPECT_EQ(variables.IdentifierOf(*child), "X9");
    // The value label is no identifier.
    coil->ValueText.SetText("24V");
    EXPECT_EQ(variables.ValueOf(*coil), "24V");
    // The component editor expands identifiers only.
    const TText* page = d.Text(0, "<PAGENO>");
    // With these resolve options, an ordinary text keeps <PAGENO>, while an identifier text still
    // gets its page prefix.
    EXPECT_EQ(variables.Resolve(*page, page->SourceText, {0, true}), "<PAGENO>");
    EXPECT_EQ(variables.Resolve(coil->IdentifierText, "K1", {1, true}), "-2K1");
}

TEST(TextVariablesTest, LinkVariablesAndTextsThatShowEachOther) {
    TToolsDrawing d(2);
    TText* target = d.Text(1, "Motor <LINKFROM_PAGENO> <LINKFROM_PAGENAME> <LINKFROM_TEXT>");
    target->LinkTargetReleased = true;
    TText* source = d.Text(0, "to <LINK_PAGENO>:<LINK_PAGENAME>");
    // The source points to the target through the target's LinkId; the target has to be released
    // to count as one.
    source->LinkTargetId = target->LinkId;
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    EXPECT_EQ(Resolved(variables, *source), "to 2:P2");
    // The LINKFROM names on the target describe the source: page 1, name P1, and the source's
    // shown text.
    EXPECT_EQ(Resolved(variables, *target), "Motor 1 P1 to 2:P2");
    // Unpublished, the target is no target; the source still links from it.
    target->LinkTargetReleased = false;
    // The release flag is changed on the text itself, and Invalidate is called before resolving
    // again.
    variables.Invalidate();
    EXPECT_EQ(Resolved(variables, *source), "to <LINK_PAGENO>:<LINK_PAGENAME>");
    // Two texts showing each other's text end after a few rounds.
    TText* a = d.Text(0, "a<LINK_TEXT>");
    TText* b = d.Text(1, "b<LINK_TEXT>");
    a->LinkTargetReleased = b->LinkTargetReleased = true;
    a->LinkTargetId = b->LinkId;
    b->LinkTargetId = a->LinkId;
    variables.Invalidate();
    // The mutual expansion stops after a few rounds, leaving a literal <LINK_TEXT> at the end and
    // under 40 characters in all.
    const QString shown = Resolved(variables, *a);
    EXPECT_TRUE(shown.startsWith("abab")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("<LINK_TEXT>")) << shown.toStdString();
    EXPECT_LT(shown.size(), 40);
}

TEST(TextVariablesTest, PagesAndElementsChangingAreNoticedWithoutBeingTold) {
    TToolsDrawing d(2);
    TText* text = d.Text(1, "<PAGENO>");
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    EXPECT_EQ(Resolved(variables, *text), "2");
    // Inserting a page before index 0 moves the text to page 3; moving that page to the front
    // makes it page 1, all without Invalidate.
    d.Doc.InsertPage(0);
    EXPECT_EQ(Resolved(variables, *text), "3");
    d.Doc.MovePage(2, 0);
    EXPECT_EQ(Resolved(variables, *text), "1");
    // A text taken to another page, and a component freed and replaced.
    TElementPtr taken = d.Doc.Page(0).Take(text);
    d.Doc.Page(2).Append(std::move(taken));
    EXPECT_EQ(Resolved(variables, *text), "3");
    TBauteil* coil = d.Component(0, "K1", true);
    TBauteil* child = d.Component(1, "X", false, {"<PARENT_ID>"});
    child->SetParent(coil);
    EXPECT_EQ(Resolved(variables, *child->Contacts().front()), "K1");
    // Removing the coil clears the child's parent pointer, so PARENT_ID stays unresolved.
    d.Doc.Page(0).Remove(coil);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(Resolved(variables, *child->Contacts().front()), "<PARENT_ID>");
    // PageOf gives the zero-based page index.
    EXPECT_EQ(variables.PageOf(child), 1);
}

TEST(TextVariablesTest, RefitAllLaysOutTextsThatWereNeverShown) {
    TToolsDrawing d(2);
    TText* text = d.Text(1, "<PAGENO>");
    // The width is measured while the text still shows its raw source.
    const double width = text->LayoutWidth();
    ASSERT_EQ(text->DisplayText, "<PAGENO>");
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    // RefitAll resolves every text and lays it out again, including texts that were never shown,
    // so the narrower 2 replaces <PAGENO>.
    variables.RefitAll();
    EXPECT_EQ(text->DisplayText, "2");
    EXPECT_LT(text->LayoutWidth(), width);
}

} // namespace
} // namespace velto
