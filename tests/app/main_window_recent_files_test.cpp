// The recent-file list of the File menu, the automatic-save timer and the template folder, on the
// real main window.
#include "app/main_window.h"
#include "base/settings.h"
#include "document/file_names.h"
#include "drawing_fixture.h"
#include "test_support.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// One recent-file entry: the path from the action's data and the possibly shortened caption from
// its text.
struct RecentEntry {
    QString path;
    QString caption;
};

// The recent-file entries of the File menu, top to bottom, and whether they stand directly
// before "Exit".
std::vector<RecentEntry> MenuEntries(TForm1& w, bool* beforeExit = nullptr) {
    std::vector<RecentEntry> entries;
    const QList<QAction*> actions = w.findChild<QMenu*>("Datei1")->actions();
    // Holds the index of the last MRU action; it stays -1 when there is none, and beforeExit is
    // then false.
    int last = -1;
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->objectName().startsWith("MRU")) {
            entries.push_back({actions[i]->data().toString(), actions[i]->text()});
            last = i;
        }
    // The flag is true only when the action right after the last entry is Beenden1.
    if (beforeExit)
        *beforeExit =
            last >= 0 && last + 1 < actions.size() && actions[last + 1]->objectName() == "Beenden1";
    return entries;
}

// Each test gets its own settings folder and document folder. The window member is declared last,
// so it is destroyed first, while both folders still exist.
class RecentFilesTest : public testing::Test {
protected:
    TForm1& Start() {
        window = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window->SplashTimerTimer();
        // Once start-up is done, every question is answered Cancel.
        window->FileHooks.Ask = [](const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Cancel;
        };
        return *window;
    }
    QString Drawing(const QString& name) {
        const QString path = docs.filePath(name);
        // EXPECT and not ASSERT, because an ASSERT cannot return from a function that returns a
        // value.
        EXPECT_TRUE(writeAll(path, ThreePageDrawing()));
        return path;
    }

    TemporarySettingsFolder settings;
    QTemporaryDir docs;
    std::unique_ptr<TForm1> window;
};

TEST_F(RecentFilesTest, NewestFirstAtMostEightShortenedBeforeExit) {
    TForm1& w = Start();
    QStringList opened;
    // Prepending keeps "opened" newest first. The nine opens push the oldest drawing out of the
    // list of eight.
    for (int i = 0; i < 9; ++i) {
        opened.prepend(Drawing(QString("drawing number %1 of the cabinet.spl8").arg(i)));
        ASSERT_TRUE(w.OpenAsCurrentFile(opened.first()));
    }
    EXPECT_EQ(w.Settings().MRU, opened.mid(0, 8));
    bool beforeExit = false;
    const std::vector<RecentEntry> entries = MenuEntries(w, &beforeExit);
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_TRUE(beforeExit);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].path, opened.at(int(i)));
        // Captions are cut to 30 characters at most but keep the end of the file name.
        EXPECT_LE(entries[i].caption.size(), 30);
        EXPECT_TRUE(entries[i].caption.endsWith("cabinet.spl8"))
            << entries[i].caption.toStdString();
    }

    // Opening an entry again moves it to the top.
    const QString third = opened.at(2);
    w.MRUListClick(third);
    EXPECT_EQ(w.CurrentFileName(), third);
    EXPECT_EQ(w.Settings().MRU.first(), third);
    // Opening an entry again moves it to the top without making a second copy, so the count stays
    // 8.
    EXPECT_EQ(w.Settings().MRU.size(), 8);
    EXPECT_EQ(MenuEntries(w).front().path, third);
}

TEST_F(RecentFilesTest, DeletedFilesLeaveTheListWhenTheMenuOpens) {
    TForm1& w = Start();
    const QString a = Drawing("a.spl8");
    const QString b = Drawing("b.spl8");
    ASSERT_TRUE(w.OpenAsCurrentFile(a));
    ASSERT_TRUE(w.OpenAsCurrentFile(b));
    ASSERT_TRUE(QFile::remove(a));
    // The deleted file stays listed until the File menu is opened.
    EXPECT_EQ(MenuEntries(w).size(), 2u);
    // Opening the File menu drops entries whose files no longer exist, from both the settings and
    // the menu.
    w.Datei1Click();
    EXPECT_EQ(w.Settings().MRU, QStringList{b});
    ASSERT_EQ(MenuEntries(w).size(), 1u);
    EXPECT_EQ(MenuEntries(w).front().path, b);

    // A click on an entry whose file went away only removes the entry.
    ASSERT_TRUE(QFile::remove(b));
    w.MRUListClick(b);
    EXPECT_TRUE(w.Settings().MRU.isEmpty());
    EXPECT_TRUE(MenuEntries(w).empty());
}

TEST_F(RecentFilesTest, RecentFilesSurviveTheNextStart) {
    // The drawings are written before the first window exists, so both windows find the same
    // files.
    const QString a = Drawing("a.spl8");
    const QString b = Drawing("b.spl8");
    {
        TForm1& w = Start();
        ASSERT_TRUE(w.OpenAsCurrentFile(a));
        ASSERT_TRUE(w.OpenAsCurrentFile(b));
        // Closing the first window stores the list; the next Start replaces the window and reads
        // it back.
        EXPECT_TRUE(w.close());
    }
    TForm1& w = Start();
    // The stored order is newest first: b, then a.
    EXPECT_EQ(w.Settings().MRU, (QStringList{b, a}));
}

TEST_F(RecentFilesTest, AutomaticSaveTimerFollowsTheSettings) {
    TForm1& w = Start();
    // Timer settings take effect only when ApplyAutoSaveSettings runs after a change.
    w.ApplyAutoSaveSettings();
    EXPECT_FALSE(w.AutoSaveTimerForTest()->isActive()); // off by default
    w.Settings().General.Autospeichern = true;
    w.Settings().General.AutospeichernMin = 120000;
    w.ApplyAutoSaveSettings();
    EXPECT_TRUE(w.AutoSaveTimerForTest()->isActive());
    EXPECT_EQ(w.AutoSaveTimerForTest()->interval(), 120000);
    // A damaged interval is raised to a second: the drawing is not written again and again.
    const std::pair<int, int> intervals[] = {{1001, 1001}, {1000, 1000}, {999, 1000}, {0, 1000},
                                             {-5, 1000}};
    for (const auto& [stored, used] : intervals) {
        w.Settings().General.AutospeichernMin = stored;
        w.ApplyAutoSaveSettings();
        EXPECT_EQ(w.AutoSaveTimerForTest()->interval(), used) << stored;
    }
    w.Settings().General.Autospeichern = false;
    w.ApplyAutoSaveSettings();
    EXPECT_FALSE(w.AutoSaveTimerForTest()->isActive());
}

TEST_F(RecentFilesTest, ExplorerOpensTheTemplateFolderWhenItExists) {
    TForm1& w = Start();
    QStringList shown;
    w.FileHooks.OpenFolder = [&](const QString& folder) { shown.append(folder); };
    // When the template folder does not exist, the hook is never called.
    w.Settings().General.Vorlagen_Verz = docs.filePath("missing/");
    w.Command("Explorer2")->trigger();
    EXPECT_TRUE(shown.isEmpty());
    w.Settings().General.Vorlagen_Verz = docs.path() + "/";
    // When the folder exists, the path is passed on exactly as stored, trailing slash included.
    w.Command("Explorer2")->trigger();
    EXPECT_EQ(shown, QStringList{docs.path() + "/"});
}

TEST_F(RecentFilesTest, FileMenuCommandsAndShortcuts) {
    TForm1& w = Start();
    struct Case {
        const char* name;
        QKeySequence shortcut;
    };
    // An empty QKeySequence means the command has no shortcut.
    const Case cases[] = {
        {"Neu1", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Oeffnen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Speichern", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Speichernunter", QKeySequence()},
        {"AlsVorlageSpeichern1", QKeySequence()},
        {"Explorer2", QKeySequence()},
        {"Bildeinfgen1", QKeySequence()},
        {"Zwischenablage1", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"Vollbild1", QKeySequence(Qt::CTRL | Qt::Key_F11)},
        {"Beenden1", QKeySequence()},
        {"Hintergrundbearbeiten", QKeySequence()},
        {"Hintergrundladen1", QKeySequence()},
        {"Hintergrundspeichern1", QKeySequence()},
        {"Formblattentfernen1", QKeySequence()},
    };
    for (const Case& c : cases) {
        QAction* action = w.Command(c.name);
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->shortcut(), c.shortcut) << c.name;
    }
}

} // namespace
