// The library menu on the real main window: language folders take the chosen language on disk,
// SB_Bibo's menu lists a level without regard to letter case with ".." first, the previous and
// next buttons step within the folder, and the panel's page on start.
#include "library_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace velto {
namespace {

using test::Elements;
using test::LibraryPart;
using test::LibraryWindowTest;
using test::WriteLibraryPage;

class LibraryMenuTest : public LibraryWindowTest {
protected:
    void Write(const QString& relative, const QString& name) {
        WriteLibraryPage(InRoot(relative), name, Elements(LibraryPart("R", name)));
    }
    QStringList MenuTexts() const {
        QStringList texts;
        for (QAction* a : Library().Popup_Bibo->actions())
            texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return texts;
    }
    QString Loaded() const { return QFileInfo(Library().CurrentFile()).fileName(); }
};

TEST_F(LibraryMenuTest, LanguageFoldersAreRenamedForTheChosenLanguage) {
    const struct {
        int language;
        QString expected;
    } cases[] = {{0, "Relais"}, {1, "Relays"}, {2, "Relais_1"}};
    for (const auto& c : cases) {
        test::TemporarySettingsFolder settings;
        const QString root = settings.file("BIBO");
        WriteLibraryPage(root + "/Relais_UK=_Relays_FR=_Relais/a.lib", "A", Elements(LibraryPart("K", "coil")));
        if (c.language == 2) QDir().mkpath(root + "/Relais"); // the French name is taken
        TMemIniFile languageFile(settings.file("SPRACHE.INI"));
        languageFile.WriteInteger("Sprache", "Sprache", c.language);
        ASSERT_TRUE(languageFile.UpdateFile());
        TForm1 window(QStringList{"velto", "/-T"});
        window.show();
        window.SplashTimerTimer();
        EXPECT_TRUE(QFileInfo(root + "/" + c.expected + "/a.lib").isFile()) << c.language;
        EXPECT_FALSE(QFileInfo::exists(root + "/Relais_UK=_Relays_FR=_Relais")) << c.language;
        // The page in it is the first of the menu and loaded at start.
        EXPECT_EQ(window.Library()->CurrentFile(), QDir(root + "/" + c.expected + "/a.lib").absolutePath());
        window.WillsteNeuHook = [] { return true; };
    }
}

TEST_F(LibraryMenuTest, ALevelIsSortedWithoutRegardToCaseWithTheParentFirst) {
    Write("Sub/x1.lib", "beta");
    Write("Sub/x2.lib", "Alpha");
    Write("Sub/x3.lib", "gamma");
    Write("Sub/delta/x4.lib", "inner");
    Write("top.lib", "Top");
    Start();
    Library().LoadLibraryPage(InRoot("Sub/x3.lib"));
    Library().FillLevelMenu();
    EXPECT_EQ(MenuTexts(), (QStringList{"..", "|", "Alpha   ", "beta   ", "delta", "gamma   ", "|"}));
    // The page loaded is check-marked.
    for (QAction* a : Library().Popup_Bibo->actions())
        if (!a->isSeparator()) {
            EXPECT_EQ(a->isChecked(), a->text() == "gamma   ") << a->text().toStdString();
        }

    // ".." shows the level above, the root, which has no "..".
    Library().Popup_Bibo->actions().front()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(MenuTexts(), (QStringList{"Sub", "Top   ", "|"}));
    Library().Popup_Bibo->hide();
    EXPECT_TRUE(Library().Popup_Bibo->actions().front()->isChecked()); // Sub holds the page

    // Choosing a page of the menu loads it.
    Library().FillLevelMenu(InRoot("Sub"));
    for (QAction* a : Library().Popup_Bibo->actions())
        if (a->text() == "Alpha   ") a->trigger();
    EXPECT_EQ(Loaded(), QStringLiteral("x2.lib"));
    EXPECT_EQ(Library().SB_Bibo->text(), QStringLiteral("Sub > Alpha"));
}

TEST_F(LibraryMenuTest, PreviousAndNextStepWithinTheFolderWithoutWrapping) {
    Write("Sub/a.lib", "A");
    Write("Sub/b.lib", "B");
    Write("Sub/Inner/c.lib", "C");
    Write("Sub/d.lib", "D");
    Write("z.lib", "Z");
    Start();
    Library().LoadLibraryPage(InRoot("Sub/a.lib"));
    const auto next = [&] { Library().SB_BiboSeiteDown->click(); };
    const auto previous = [&] { Library().SB_BiboSeiteUp->click(); };
    next();
    EXPECT_EQ(Loaded(), "b.lib");
    next();
    EXPECT_EQ(Loaded(), "d.lib"); // the folder Inner is passed over
    next();
    EXPECT_EQ(Loaded(), "d.lib"); // the end: no wrap to a.lib
    previous();
    previous();
    EXPECT_EQ(Loaded(), "a.lib");
    previous();
    EXPECT_EQ(Loaded(), "a.lib");
}

TEST_F(LibraryMenuTest, StartLoadsTheRememberedPageOnlyInsideTheLibrary) {
    Write("a.lib", "A");
    Write("b.lib", "B");
    const QString outside = settings_.file("elsewhere/c.lib");
    WriteLibraryPage(outside, "C", Elements(LibraryPart("R", "r")));
    for (auto [remembered, expected] : {std::pair{InRoot("b.lib"), "b.lib"},
                                        {outside, "a.lib"},
                                        {InRoot("missing.lib"), "a.lib"}}) {
        TMemIniFile ini(settings_.file("VELTO80.INI"));
        ini.WriteString("BIBO", "AktLibFile", remembered);
        ASSERT_TRUE(ini.UpdateFile());
        Start();
        EXPECT_EQ(Loaded(), QString::fromLatin1(expected)) << remembered.toStdString();
        TearDown();
    }
}

TEST_F(LibraryMenuTest, AMissingLibraryFolderIsReported) {
    TMemIniFile ini(settings_.file("VELTO80.INI"));
    ini.WriteString("BIBO", "BiboDir", settings_.file("nowhere/"));
    ASSERT_TRUE(ini.UpdateFile());
    test::MessageBoxWatcher messages;
    Start();
    ASSERT_FALSE(messages.Texts().isEmpty());
    EXPECT_TRUE(messages.Texts().front().contains("The library-folder does not exist."));
    EXPECT_EQ(Library().SB_Bibo->text(), QStringLiteral("---"));
}

} // namespace
} // namespace velto
