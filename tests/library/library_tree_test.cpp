// The library folder as the menu shows it: language folders renamed on disk (and left alone when
// that is impossible), levels sorted without regard to letter case, which files are pages, and
// stepping through the pages of a folder.
#include "library/library_tree.h"

#include "library_fixture.h"

#include <QTemporaryDir>

namespace velto {
namespace {

using test::Elements;
using test::LibraryPart;
using test::WriteLibraryPage;

// Each test gets its own empty temporary folder; Scan runs ScanLibraryTree on it with the chosen
// language index and an optional rename function.
class LibraryTreeTest : public ::testing::Test {
protected:
    QString Path(const QString& relative) const { return dir_.filePath(relative); }
    void Page(const QString& relative, const QString& name) {
        WriteLibraryPage(Path(relative), name, Elements(LibraryPart("R", name)));
    }
    // The failure test passes a rename function that counts its calls and returns false; the other
    // tests leave it empty.
    TLibraryItem Scan(int language, std::function<bool(const QString&, const QString&)> rename = {}) {
        TLibraryTreeOptions options;
        options.Language = language;
        options.RenameFolder = std::move(rename);
        return ScanLibraryTree(dir_.path(), options);
    }
    // Returns the captions of one level only, without descending into sub-folders.
    static QStringList Captions(const TLibraryItem& level) {
        QStringList captions;
        for (const TLibraryItem& item : level.Children) captions << item.Caption;
        return captions;
    }
    QTemporaryDir dir_;
};

TEST(LanguageFolderName, TakesTheVariantOfTheLanguage) {
    const QString name = QStringLiteral("Relais_UK=_Relays_FR=_Relais FR");
    // A name has the form German_UK=_English_FR=_French, and language 0, 1 or 2 picks one part of
    // it.
    EXPECT_EQ(LanguageFolderName(name, 0), QStringLiteral("Relais"));
    EXPECT_EQ(LanguageFolderName(name, 1), QStringLiteral("Relays"));
    EXPECT_EQ(LanguageFolderName(name, 2), QStringLiteral("Relais FR"));
    // A 300-character English part comes back cut to 255 characters.
    EXPECT_EQ(LanguageFolderName(QStringLiteral("x_UK=_") + QString(300, u'e') + "_FR=_y", 1).size(), 255);
}

TEST(LanguageFolderName, LeavesUnusableVariantsAlone) {
    const struct {
        const char* name;
        int language;
    } cases[] = {
        {"Relais", 1},                 // no markers
        {"Relais_UK=_Relays", 1},      // one marker only
        {"_UK=_Relays_FR=_Relais", 0}, // German empty
        {"a_UK=_.._FR=_c", 1},         // English ".."
        {"a_UK=_._FR=_c", 1},          // English "."
        {"a_UK=_x/y_FR=_c", 1},        // a separator
        {"a_UK=_b_FR=_x\\y", 2},      // the other separator
        {"a_FR=_c_UK=_b", 1},          // markers the wrong way round
    };
    for (const auto& c : cases)
        EXPECT_TRUE(LanguageFolderName(QString::fromUtf8(c.name), c.language).isEmpty()) << c.name;
    // An empty German part does not prevent the English one from being used.
    EXPECT_EQ(LanguageFolderName(QStringLiteral("_UK=_Relays_FR=_Relais"), 1), QStringLiteral("Relays"));
}

TEST_F(LibraryTreeTest, LanguageFoldersAreRenamedOnDiskAndTakeAFreeName) {
    Page("Relais_UK=_Relays_FR=_Relais/a.lib", "A");
    QDir().mkpath(Path("Relais"));
    const TLibraryItem tree = Scan(2);
    // French "Relais" is taken: the folder becomes Relais_1.
    EXPECT_TRUE(QFileInfo(Path("Relais_1/a.lib")).isFile());
    EXPECT_FALSE(QFileInfo::exists(Path("Relais_UK=_Relays_FR=_Relais")));
    // The existing empty folder Relais still appears, and the renamed folder is captioned with its
    // new name.
    EXPECT_EQ(Captions(tree), (QStringList{"Relais", "Relais_1"}));
    EXPECT_EQ(tree.Children[1].Path, QDir(Path("Relais_1")).absolutePath());
}

TEST_F(LibraryTreeTest, AFailedRenameKeepsTheRealNameAndPath) {
    Page("Relais_UK=_Relays_FR=_Relais/a.lib", "A");
    Page("Bad_UK=_.._FR=_x/b.lib", "B");
    int attempts = 0;
    const TLibraryItem tree = Scan(1, [&](const QString&, const QString&) {
        ++attempts;
        return false;
    });
    // Only the usable folder is offered for renaming, and the rename fails; the "..", which
    // LanguageFolderName rejects, never reaches the rename function.
    EXPECT_EQ(attempts, 1); // the ".." variant is not even tried
    ASSERT_EQ(tree.Children.size(), 2u);
    for (const TLibraryItem& folder : tree.Children) {
        EXPECT_TRUE(QFileInfo(folder.Path).isDir()) << folder.Path.toStdString();
        EXPECT_EQ(folder.Caption, QFileInfo(folder.Path).fileName());
        ASSERT_EQ(folder.Children.size(), 1u);
        EXPECT_TRUE(QFileInfo(folder.Children[0].Path).isFile());
    }
}

// Under a folder named "duvrel kopie", the marker folder keeps its name on disk.
TEST_F(LibraryTreeTest, AMasterCopyOfTheLibraryKeepsItsMarkerNames) {
    Page("duvrel kopie/Relais_UK=_Relays_FR=_Relais/a.lib", "A");
    Scan(1);
    EXPECT_TRUE(QFileInfo::exists(Path("duvrel kopie/Relais_UK=_Relays_FR=_Relais/a.lib")));
}

TEST_F(LibraryTreeTest, LevelsAreSortedWithoutRegardToCaseFoldersAndPagesMixed) {
    Page("x1.lib", "beta");
    Page("x2.LIB", "Alpha");
    Page("x3.Lib", "gamma");
    Page("Delta/y.lib", "inner");
    Page("x4.libx", "not a page");
    Page(".hidden/z.lib", "hidden");
    Page(".dot.lib", "hidden page");
    const TLibraryItem tree = Scan(1);
    // Page captions are the page names (not the file names) followed by three spaces, while folder
    // captions have none. The extension .lib matches in any letter case, .libx does not, and files
    // and folders whose names begin with a dot are skipped.
    EXPECT_EQ(Captions(tree), (QStringList{"Alpha   ", "beta   ", "Delta", "gamma   "}));
    // x2.LIB, whose page is named Alpha, sorts first, so it is the first file.
    EXPECT_EQ(FirstLibraryFile(tree), QDir(Path("x2.LIB")).absolutePath());
}

TEST_F(LibraryTreeTest, StepsStayInTheFolderWithoutWrappingAround) {
    Page("Sub/a.lib", "A");
    Page("Sub/b.lib", "B");
    Page("Sub/Inner/c.lib", "C");
    Page("Sub/d.lib", "D");
    Page("other.lib", "E");
    const TLibraryItem tree = Scan(1);
    const QString a = QDir(Path("Sub/a.lib")).absolutePath();
    const QString b = QDir(Path("Sub/b.lib")).absolutePath();
    const QString d = QDir(Path("Sub/d.lib")).absolutePath();
    EXPECT_EQ(StepLibraryFile(tree, a, true), b);
    // Stepping moves only between the pages of the same folder and returns an empty string past
    // either end, rather than wrapping around.
    EXPECT_EQ(StepLibraryFile(tree, b, true), d); // the folder Inner is passed over
    EXPECT_EQ(StepLibraryFile(tree, d, true), QString());
    EXPECT_EQ(StepLibraryFile(tree, a, false), QString());
    EXPECT_EQ(StepLibraryFile(tree, d, false), b);
    // other.lib, captioned "E   ", sorts before the folder Sub at the top level.
    EXPECT_EQ(FirstLibraryFile(tree), QDir(Path("other.lib")).absolutePath());
    // Lists the pages of Sub alone, in sorted order, without the page in Inner.
    EXPECT_EQ(LibraryFilesOfLevel(tree, Path("Sub")), (QStringList{a, b, d}));
}

TEST_F(LibraryTreeTest, APageNameShowsItsLanguageOrThePlaceholder) {
    Page("a.lib", QStringLiteral("Relais\rRelays\rRelais FR"));
    ASSERT_TRUE(test::writeAll(Path("broken.lib"), "not a library"));
    const TLibraryItem tree = Scan(1);
    // A file that cannot be read as a library is captioned with the placeholder, and '*' sorts it
    // before "Relays   ", the language 1 part of the other page's name.
    EXPECT_EQ(Captions(tree), (QStringList{"* Corrupted *   ", "Relays   "}));
}

} // namespace
} // namespace velto
