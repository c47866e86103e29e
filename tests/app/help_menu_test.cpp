// The Help menu of the real window (the manual, the update command, the About window) and the
// language of a first start.
#include "app/about_box.h"
#include "app/main_window.h"
#include "base/ini_file.h"
#include "base/language_file.h"
#include "base/translation_table.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::MessageBoxWatcher;
using test::TemporarySettingsFolder;

// Receives the addresses the window hands to the desktop instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registering a handler for the "file" scheme makes QDesktopServices::openUrl call the open()
    // slot by name instead of starting another program. The destructor removes the handler, so
    // later tests do not reach a catcher that no longer exists.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Every address handed over, in order. The manual test expects exactly one.
    QList<QUrl> Opened;
public slots:
    void open(const QUrl& url) { Opened.append(url); }
};

// Each test starts its own window over a settings folder of its own. settings_ is declared before
// window_, so the window is destroyed before the folder is removed.
class HelpMenuTest : public ::testing::Test {
protected:
    // Passes "/-T" as an argument and shows the window. It then calls the splash timer's handler
    // directly instead of waiting for the timer. A second call replaces and destroys the previous
    // window.
    TForm1& Start() {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window_->show();
        window_->SplashTimerTimer();
        return *window_;
    }
    // Commands are found by object name among the window's descendants; a name no action carries
    // gives null.
    QAction* Command(const char* name) { return window_->findChild<QAction*>(QString::fromLatin1(name)); }

    TemporarySettingsFolder settings_;
    std::unique_ptr<TForm1> window_;
};

// F1 opens the manual the build put beside the program (the test programs live one folder
// further down).
TEST_F(HelpMenuTest, ManualOpensTheBuiltHelp) {
    // Points the window's data folder at the folder of the built program (VELTO_APP_PATH). The
    // guard removes the variable when the test ends, so other tests see the default data folder.
    qputenv("VELTO_DATA_DIR", QFileInfo(QStringLiteral(VELTO_APP_PATH)).absolutePath().toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("VELTO_DATA_DIR"); });
    Start();
    // The catcher is made after Start(), so only addresses opened by the command are recorded.
    UrlCatcher urls;
    // No message box may appear. If one does, its texts are printed with the failure.
    MessageBoxWatcher boxes;
    Command("Inhalt1")->trigger();
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join('\n').toStdString();
    ASSERT_EQ(urls.Opened.size(), 1);
    // toLocalFile turns the file address back into a path, so its name and its existence can be
    // checked.
    const QString page = urls.Opened.first().toLocalFile();
    EXPECT_TRUE(page.endsWith("/help/index.html")) << page.toStdString();
    EXPECT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
}

// Updates come through the package manager: the command says so, from the menu and the tool bar.
TEST_F(HelpMenuTest, UpdateCommandSaysWhereUpdatesComeFrom) {
    TForm1& w = Start();
    int hookCalls = 0;
    // The hook counts each run of the update command. Both the menu action and the tool button
    // must reach it.
    w.UpdateCheckHook = [&hookCalls] { ++hookCalls; };
    MessageBoxWatcher boxes;
    Command("InternetUpdate1")->trigger();
    auto* button = w.findChild<QToolButton*>(QStringLiteral("TB_Update"));
    ASSERT_NE(button, nullptr);
    button->click();
    // Gives events queued by the button's click time to be handled before the boxes are counted.
    QTest::qWait(100);
    // One box per route, menu and tool button. Each must show translation 101, and that text must
    // not be empty in the current language.
    ASSERT_EQ(boxes.Texts().size(), 2);
    for (const QString& text : boxes.Texts()) {
        EXPECT_EQ(text, GetText(101));
        EXPECT_FALSE(text.isEmpty());
    }
    EXPECT_EQ(hookCalls, 2);
}

TEST_F(HelpMenuTest, AboutShowsVersionLicenceLibrariesAndFolders) {
    TForm1& w = Start();
    QStringList shown;
    bool closedByButton = false;
    // The About window is modal, so triggering Info1 below does not return until it closes. This
    // single-shot timer fires inside that modal loop 50 ms later. It reads every label and closes
    // the window with B_OK.
    QTimer::singleShot(50, [&] {
        auto* about = dynamic_cast<TAboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        for (QLabel* label : about->findChildren<QLabel*>())
            shown << label->text();
        auto* close = about->findChild<QPushButton*>(QStringLiteral("B_OK"));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), GetText(116));
        close->click();
        closedByButton = true;
    });
    Command("Info1")->trigger();
    // True only if the timer ran and clicked the button before trigger() returned.
    EXPECT_TRUE(closedByButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QString all = shown.join('\n');
    EXPECT_TRUE(all.contains(GetText(151) + " 8.0")) << all.toStdString();
    EXPECT_TRUE(all.contains(GetText(152))) << all.toStdString();
    // qVersion() is the Qt version at run time, not the one built against.
    EXPECT_TRUE(all.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()))) << all.toStdString();
    // The names are searched exactly as written, trailing space included.
    for (const char* library : {"zlib ", "libjpeg", "libzip "})
        EXPECT_TRUE(all.contains(QLatin1String(library))) << library;
    // The settings folder is shown with the platform's own separators.
    EXPECT_TRUE(all.contains(QDir::toNativeSeparators(w.SettingsFolder()))) << all.toStdString();
    EXPECT_EQ(BuiltOnLibraries().size(), 4);
}

// A first start takes the language of the system and keeps it in the settings folder, where
// the user changes it for the next start.
TEST_F(HelpMenuTest, FirstStartTakesTheSystemLanguageAndKeepsIt) {
    {
        // The block scopes only the reference. The window stays alive until the next Start()
        // replaces it.
        TForm1& w = Start();
        EXPECT_EQ(w.LanguageIndex(), LanguageOfLocale(QLocale::system()));
    }
    // The language chosen on this first start is already in SPRACHE.INI. The default -1 makes a
    // missing key fail the comparison.
    const TMemIniFile written(settings_.file("SPRACHE.INI"));
    EXPECT_EQ(written.ReadInteger("Sprache", "Sprache", -1), LanguageOfLocale(QLocale::system()));

    // Index 2 is French (see the cases below), stored as the user's own choice. UpdateFile must
    // succeed before the next start reads it.
    TMemIniFile french(settings_.file("SPRACHE.INI"));
    french.WriteInteger("Sprache", "Sprache", 2);
    ASSERT_TRUE(french.UpdateFile());
    TForm1& w = Start();
    EXPECT_EQ(w.LanguageIndex(), 2);
    EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("Datei1"))->title(), "&Fichier");
}

// Order traced from the cases: a key in the settings folder's SPRACHE.INI wins, then a key in the
// data folder's, then the locale. Only a value taken from the locale is written back to the
// settings folder. A data-folder choice leaves the settings folder without a file.
TEST(LanguageTest, StartLanguageComesFromTheSettingsThenTheDataThenTheLocale) {
    struct Case {
        const char* name;
        const char* settingsFile; // null: no file
        const char* dataFile;
        QLocale::Language system;
        int expected;
        // Read back with default -1, so both "no file" and "no key" show as -1.
        int written; // left in the settings folder afterwards (-1: no file)
    };
    // Locale mapping in these cases: German 0, French 2, English 1. Any other language, the C
    // locale included, also gives 1.
    const Case cases[] = {
        {"the user's own wins", "[Sprache]\nSprache=2\n", "[Sprache]\nSprache=0\n", QLocale::German, 2, 2},
        {"a packager's choice", nullptr, "[Sprache]\nSprache=0\n", QLocale::French, 0, -1},
        {"first start, German", nullptr, nullptr, QLocale::German, 0, 0},
        {"first start, French", nullptr, nullptr, QLocale::French, 2, 2},
        {"first start, English", nullptr, nullptr, QLocale::English, 1, 1},
        {"first start, any other", nullptr, nullptr, QLocale::Japanese, 1, 1},
        {"first start, C locale", nullptr, nullptr, QLocale::C, 1, 1},
        {"a file without the key", "[Sprache]\n", nullptr, QLocale::French, 2, 2},
    };
    for (const Case& c : cases) {
        // Fresh folders per case, so no file from one case is seen by the next.
        QTemporaryDir settings, data;
        if (c.settingsFile) {
            ASSERT_TRUE(test::writeAll(settings.filePath("SPRACHE.INI"), c.settingsFile));
        }
        if (c.dataFile) {
            ASSERT_TRUE(test::writeAll(data.filePath("SPRACHE.INI"), c.dataFile));
        }
        EXPECT_EQ(StartLanguageIndex(settings.path(), data.path(), QLocale(c.system)), c.expected) << c.name;
        // A file that was never written reads as empty here, so its key gives the default -1.
        const TMemIniFile left(settings.filePath("SPRACHE.INI"));
        EXPECT_EQ(left.ReadInteger("Sprache", "Sprache", -1), c.written) << c.name;
    }
    // A folder that cannot be written still gives the system's language.
    EXPECT_EQ(StartLanguageIndex(QStringLiteral("/proc/no-such-folder"), QStringLiteral("/proc/none"),
                                 QLocale(QLocale::French)),
              2);
    // Regional variants count as their language.
    EXPECT_EQ(LanguageOfLocale(QLocale(QLocale::German, QLocale::Austria)), 0);
    // Only the language counts, not the country.
    EXPECT_EQ(LanguageOfLocale(QLocale(QLocale::French, QLocale::Canada)), 2);
}

} // namespace
} // namespace velto

#include "help_menu_test.moc"
