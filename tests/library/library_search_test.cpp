// The library search and tree: entries found by description in any letter case and pages by name,
// nothing for an empty search, pages before sub-folders, and on the real main window the chosen
// result loads its page and selects its cell.
#include "library/bibo_search.h"
#include "library/library_search.h"

#include "library_fixture.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace velto {
namespace {

using test::Elements;
using test::LibraryPart;
using test::LibraryWindowTest;
using test::WriteLibraryPage;

// Every test works on the same tree of pages, written by SetUp: two pages in Control, one in
// Control/Sub, one at the root, and one inside a .git folder.
class LibrarySearchTest : public LibraryWindowTest {
protected:
    void SetUp() override {
        auto child = LibraryPart("K", "Relay contact (child)");
        // ParentId 5 matches the coil's ComponentId, which makes this entry a child; the scan
        // leaves children out of the results.
        child->ParentId = 5;
        auto coil = LibraryPart("K", "Relay coil");
        coil->ComponentId = 5;
        coil->IsParent = true;
        WriteLibraryPage(InRoot("Control/relays.lib"), QStringLiteral("Relais\rRelays\rRelais"),
                         Elements(LibraryPart("S", "Push button"), std::move(coil), std::move(child),
                                  LibraryPart("K", "Make contact")));
        WriteLibraryPage(InRoot("Control/motors.lib"), "Motors",
                         Elements(LibraryPart("M", "Motor"), LibraryPart("F", "Motor RELAY")));
        WriteLibraryPage(InRoot("spare relays.lib"), "Spare relay parts",
                         Elements(LibraryPart("F", "Fuse"), LibraryPart("X", "  ")));
        WriteLibraryPage(InRoot("Control/Sub/deep.lib"), "Deep", Elements(LibraryPart("R", "Resistor")));
        // The page and entry here both contain "relay", yet the search results below never show
        // them, because the folder's name begins with a dot.
        WriteLibraryPage(InRoot(".git/hidden.lib"), "relay hidden", Elements(LibraryPart("R", "relay")));
    }

    // Flattens the tree depth first, each caption indented two spaces per level; the root's own
    // caption is left out. For example, Control gives "Control" and its page Motors gives "
    // Motors".
    static QStringList Lines(const TSearchNode& node, int depth = 0) {
        QStringList lines;
        for (const TSearchNode& child : node.Children) {
            lines << QString(depth * 2, u' ') + child.Caption;
            lines << Lines(child, depth + 1);
        }
        return lines;
    }
    // Components true adds the entries to the scanned pages; false scans the pages alone, which is
    // what the tree view uses.
    std::vector<TSearchListEntry> Scan(bool components) const {
        TLibraryScanOptions options;
        options.Components = components;
        return ScanLibrary(Root(), options);
    }
};

TEST_F(LibrarySearchTest, FindsEntriesByDescriptionAndPagesByNameInAnyCase) {
    const auto entries = Scan(true);
    // Pages, and described entries without a parent; the blank description and the child are out.
    EXPECT_EQ(entries.size(), 4u + 7u);
    for (const QString& text : {QStringLiteral("relay"), QStringLiteral("RELAY"), QStringLiteral("Relay")}) {
        const TSearchNode tree = BuildSearchTree(entries, Root(), text, false);
        // Spare relay parts is found by its page name alone; Relays is found through its coil, and
        // its child contact and Make contact do not match. Root pages come before the Control
        // folder, and Sub is missing because nothing in it matches.
        EXPECT_EQ(Lines(tree), (QStringList{"Spare relay parts",
                                            "Control",
                                            "  Motors",
                                            "    Motor RELAY",
                                            "  Relays",
                                            "    Relay coil"}))
            << text.toStdString();
    }
    // A page found by its name alone shows no entries; the empty search finds nothing.
    EXPECT_TRUE(BuildSearchTree(entries, Root(), QString(), false).Children.empty());
    const TSearchNode fuse = BuildSearchTree(entries, Root(), "fuse", false);
    EXPECT_EQ(Lines(fuse), (QStringList{"Spare relay parts", "  Fuse"}));
}

TEST_F(LibrarySearchTest, TheTreeListsPagesBeforeSubFolders) {
    // With an empty search and the last argument true, every page is listed, Deep among them; at
    // each level, pages come before sub-folders.
    const TSearchNode tree = BuildSearchTree(Scan(false), Root(), QString(), true);
    EXPECT_EQ(Lines(tree), (QStringList{"Spare relay parts", "Control", "  Motors", "  Relays",
                                        "  Sub", "    Deep"}));
}

TEST_F(LibrarySearchTest, ChoosingAResultLoadsItsPageAndSelectsItsCell) {
    Start();
    Library().LoadLibraryPage(InRoot("Control/motors.lib"));
    Library().ShowSearchWindow();
    TBiboSuchen* search = Library().SearchWindow();
    ASSERT_NE(search, nullptr);
    // Panel3 is shown in the search window and hidden in the tree window (see the last test).
    EXPECT_TRUE(search->Panel3->isVisibleTo(search));
    EXPECT_EQ(search->TV1->topLevelItemCount(), 0); // nothing typed, nothing found
    // Setting the text is enough to fill the tree; the matches are already there on the next line.
    search->Edit1->setText("coil");
    QTreeWidgetItem* coil = nullptr;
    for (QTreeWidgetItemIterator it(search->TV1); *it; ++it)
        if ((*it)->text(0) == "Relay coil") coil = *it;
    ASSERT_NE(coil, nullptr);
    // Finding a result does not load its page; only making it the current item does.
    EXPECT_EQ(Library().CurrentFile(), QDir(InRoot("Control/motors.lib")).absolutePath());
    search->TV1->setCurrentItem(coil);
    EXPECT_EQ(Library().CurrentFile(), QDir(InRoot("Control/relays.lib")).absolutePath());
    ASSERT_GE(Bibo().SelectedCell(), 0);
    EXPECT_EQ(Bibo().CellComponent(Bibo().SelectedCell())->LibraryName, QStringLiteral("Relay coil"));
    // The window keeps what it read: a new page shows only after reloading.
    WriteLibraryPage(InRoot("new.lib"), "New coils", Elements(LibraryPart("K", "Coil, new")));
    search->Edit1->setText("new");
    // new.lib was written after the window read the library folder, so searching for its text
    // finds nothing until SB_BiboNeuEinlesen rescans the folder.
    EXPECT_EQ(search->TV1->topLevelItemCount(), 0);
    search->SB_BiboNeuEinlesen->click();
    // The single top-level item is the new root page, which holds both "New coils" and "Coil,
    // new".
    EXPECT_EQ(search->TV1->topLevelItemCount(), 1);
}

TEST_F(LibrarySearchTest, TheTreeWindowShowsTheLoadedPage) {
    Start();
    Library().LoadLibraryPage(InRoot("Control/Sub/deep.lib"));
    Library().ShowTreeWindow();
    TBiboSuchen* tree = Library().TreeWindow();
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->Panel3->isVisibleTo(tree));
    ASSERT_NE(tree->TV1->currentItem(), nullptr);
    EXPECT_EQ(tree->TV1->currentItem()->text(0), QStringLiteral("Deep"));
    // At the top level, the root page comes before the Control folder.
    EXPECT_EQ(tree->TV1->topLevelItem(0)->text(0), QStringLiteral("Spare relay parts"));
    // Choosing another page loads it.
    QTreeWidgetItem* motors = tree->TV1->topLevelItem(1)->child(0);
    ASSERT_EQ(motors->text(0), QStringLiteral("Motors"));
    tree->TV1->setCurrentItem(motors);
    EXPECT_EQ(Library().CurrentFile(), QDir(InRoot("Control/motors.lib")).absolutePath());
}

} // namespace
} // namespace velto
