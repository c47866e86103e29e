// Backup and restore from the library panel's Extras menu on the real main window: a backup
// restored into an empty folder gives the same tree; a damaged archive says 8931 and leaves the
// library as it was; a backup that cannot be written says 5004 and keeps the older archive.
#include "library/backup_dlg.h"

#include "base/translation_table.h"
#include "library_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>

namespace velto {
namespace {

using test::Elements;
using test::LibraryPart;
using test::LibraryWindowTest;
using test::WriteLibraryPage;

// Relative path to bytes, with folders marked "folder" instead of a trailing slash. Hidden entries
// and empty folders count, so two trees compare equal only when they hold the same structure and
// contents.
QMap<QString, QByteArray> Tree(const QString& root) {
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(root).relativeFilePath(path), QFileInfo(path).isDir() ? "folder" : test::readAll(path));
    }
    return tree;
}

class LibraryBackupWindowTest : public LibraryWindowTest {
protected:
    // These pages are written before each test calls Start. They give two library pages, an empty
    // subfolder and a text file that is not a page.
    void SetUp() override {
        WriteLibraryPage(InRoot("a.lib"), "A", Elements(LibraryPart("R", "Resistor")));
        WriteLibraryPage(InRoot("Relays/b.lib"), "B", Elements(LibraryPart("K", "Coil"), LibraryPart("K", "Contact")));
        QDir().mkpath(InRoot("Relays/Empty"));
        ASSERT_TRUE(test::writeAll(InRoot("Relays/readme.txt"), "notes"));
    }
    // UpdatePopupStates runs first so the actions' states are current. Every action with the given
    // object name is then triggered, without checking whether it is enabled.
    void Trigger(const char* name) {
        Library().UpdatePopupStates();
        for (QAction* a : Library().findChildren<QAction*>())
            if (a->objectName() == QLatin1String(name)) a->trigger();
    }
    // The dialog is run by the test: it sees the dialog, then presses OK.
    void RunDialogs(std::function<void(TBiboBackupDlg&)> inspect) {
        // Replaces running the dialog modally. The hook counts each dialog, lets the test inspect
        // it, accepts it, and returns its result, which is Accepted after accept.
        Library().Hooks.RunDialog = [this, inspect](QDialog& dialog) {
            auto& backup = static_cast<TBiboBackupDlg&>(dialog);
            ++dialogs_;
            // inspect may be an empty function, as RunDialogs({}) passes, so it is only called
            // when set.
            if (inspect) inspect(backup);
            backup.accept();
            return backup.result();
        };
    }
    int dialogs_ = 0;
};

TEST_F(LibraryBackupWindowTest, ABackupRestoredIntoAnEmptyFolderGivesTheSameTree) {
    Start();
    const QString zip = settings_.file("backups/library.zip");
    QDir().mkpath(settings_.file("backups"));
    QString proposed;
    // The hook gets a folder and the proposed file name. It records the name and returns the path
    // to write, so no file dialog is shown.
    Library().Hooks.ChooseBackupToWrite = [&](const QString&, const QString& name) {
        proposed = name;
        return zip;
    };
    RunDialogs([](TBiboBackupDlg& d) {
        EXPECT_EQ(d.Mode(), TBiboBackupDlg::TMode::Backup);
        EXPECT_FALSE(d.CB_ClearVerz->isVisibleTo(&d));
        // Only the two library pages are listed; readme.txt is not.
        EXPECT_EQ(d.Files().size(), 2); // the library files, readme.txt not among them
        EXPECT_TRUE(d.OKBtn->isEnabled());
    });
    Trigger("BackupErstellen1");
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(proposed.startsWith("Backup_Bibo_("));
    ASSERT_TRUE(QFileInfo(zip).isFile());
    // asked_ records the messages shown; the last one here is text 8932.
    EXPECT_EQ(asked_.back(), GetText(8932));
    // The folder of the written archive is remembered, and the restore below is offered that
    // folder.
    EXPECT_EQ(Library().BackupFolder, QFileInfo(zip).absolutePath());

    const QString empty = settings_.file("restored");
    QDir().mkpath(empty);
    Library().Hooks.ChooseBackupToRestore = [&](const QString& folder) {
        EXPECT_EQ(folder, QFileInfo(zip).absolutePath()); // the last backup folder
        return zip;
    };
    RunDialogs([&](TBiboBackupDlg& d) {
        EXPECT_TRUE(d.CB_ClearVerz->isVisibleTo(&d));
        EXPECT_EQ(d.Files().size(), 2);
        // SetFolder sends the restore into the empty folder instead of the library root.
        d.SetFolder(empty);
    });
    Trigger("BackupEinspielen1");
    EXPECT_EQ(asked_.back(), GetText(8933));
    // The restored tree must equal the library, including the empty folder and readme.txt.
    EXPECT_EQ(Tree(empty), Tree(Root()));
}

TEST_F(LibraryBackupWindowTest, ADamagedArchiveSays8931AndTheLibraryStaysAsItWas) {
    Start();
    const QString zip = settings_.file("broken.zip");
    ASSERT_TRUE(test::writeAll(zip, "PK\x03\x04 not really a zip archive"));
    const auto before = Tree(Root());
    Library().Hooks.ChooseBackupToRestore = [&](const QString&) { return zip; };
    RunDialogs([](TBiboBackupDlg& d) {
        // The clear box is checked so the test also shows that a damaged archive clears nothing.
        d.CB_ClearVerz->setChecked(true);
        EXPECT_FALSE(d.OKBtn->isEnabled()); // nothing listed
        // Execute returns false even when called directly, bypassing the disabled OK button.
        EXPECT_FALSE(d.Execute());
    });
    Trigger("BackupEinspielen1");
    // Text 8931 must be among the messages shown, not necessarily the last one.
    EXPECT_TRUE(asked_.contains(GetText(8931)));
    EXPECT_EQ(Tree(Root()), before);
}

TEST_F(LibraryBackupWindowTest, ABackupThatCannotBeWrittenSays5004AndKeepsTheOlderOne) {
    // A file too large to pass the limit below, of bytes that do not compress.
    QByteArray noise(200000, Qt::Uninitialized);
    QRandomGenerator random(11);
    for (char& c : noise) c = char(random.bounded(256));
    // The noise is written before Start. The backup takes this file even though it is not a page,
    // and it alone is larger than the 50000-byte limit.
    ASSERT_TRUE(test::writeAll(InRoot("large.dat"), noise));
    Start();
    const QString zip = settings_.file("library.zip");
    ASSERT_TRUE(test::writeAll(zip, "older backup"));
    Library().Hooks.ChooseBackupToWrite = [&](const QString&, const QString&) { return zip; };
    // An empty function: the dialog is accepted without inspection.
    RunDialogs({});
    {
        // The limit holds only while the backup runs, so the older archive can be read back
        // afterwards.
        test::FileSizeLimit limit(50000);
        ASSERT_TRUE(limit.active());
        Trigger("BackupErstellen1");
    }
    EXPECT_EQ(test::readAll(zip), QByteArray("older backup"));
    ASSERT_FALSE(asked_.isEmpty());
    // The message begins with text 5004 and may carry more after it.
    EXPECT_TRUE(asked_.back().startsWith(GetText(5004))) << asked_.back().toStdString();
}

} // namespace
} // namespace velto
