// Names of drawing, automatic-save and back-up files, the recent-file display, and the safe
// whole-file write every save goes through.
#include "document/drawing_file.h"
#include "document/file_names.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velto;

namespace {

bool WriteText(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(FileNamesTest, DrawingNamesGetTheCurrentExtension) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"/d/plan.spl8", "/d/plan.spl8"},      {"/d/plan.SPL8", "/d/plan.SPL8"},
        {"/d/plan.spl", "/d/plan.spl8"},       {"/d/plan", "/d/plan.spl8"},
        {"/d/plan.v2.spl", "/d/plan.v2.spl8"}, {"/d.x/plan", "/d.x/plan.spl8"},
        {"/d/plan.bak", "/d/plan.spl8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawingFileName(c.name), QString(c.expected)) << c.name;
}

TEST(FileNamesTest, EnsureDrawingExtensionRenamesTheOlderFile) {
    QTemporaryDir dir;
    const QString old = dir.filePath("plan.spl");
    ASSERT_TRUE(WriteText(old, "old drawing"));
    EXPECT_EQ(EnsureDrawingExtension(old), dir.filePath("plan.spl8"));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_EQ(ReadText(dir.filePath("plan.spl8")), "old drawing");

    // The current extension leaves the file alone; a missing file is no error.
    EXPECT_EQ(EnsureDrawingExtension(dir.filePath("plan.spl8")), dir.filePath("plan.spl8"));
    EXPECT_EQ(EnsureDrawingExtension(dir.filePath("none")), dir.filePath("none.spl8"));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.spl8")));

    // A ".spl8" file already there is not replaced by the rename.
    ASSERT_TRUE(WriteText(dir.filePath("two.spl"), "older"));
    ASSERT_TRUE(WriteText(dir.filePath("two.spl8"), "newer"));
    EXPECT_EQ(EnsureDrawingExtension(dir.filePath("two.spl")), dir.filePath("two.spl8"));
    EXPECT_EQ(ReadText(dir.filePath("two.spl8")), "newer");
}

TEST(FileNamesTest, AutoSaveAndBackupNames) {
    EXPECT_EQ(AutoSaveFileName("/d/plan.spl8"), "/d/plan.bak");
    EXPECT_EQ(AutoSaveFileName("/d/plan"), "/d/plan.bak");
    EXPECT_TRUE(IsAutoSaveFileName("/d/plan.BAK"));
    EXPECT_FALSE(IsAutoSaveFileName("/d/plan.spl8"));
    EXPECT_EQ(BackupCopyName("/d/plan.spl8"), "/d/Backup_of_plan.spl8");
    EXPECT_EQ(BackupCopyName(BackupCopyName("/d/plan.spl8")), "/d/Backup_of_Backup_of_plan.spl8");
}

TEST(FileNamesTest, BackupCopyReplacesAnOlderCopy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.spl8");
    ASSERT_TRUE(WriteText(path, "version 2"));
    ASSERT_TRUE(WriteText(dir.filePath("Backup_of_plan.spl8"), "version 1, longer"));
    EXPECT_TRUE(MakeBackupCopy(path));
    EXPECT_EQ(ReadText(dir.filePath("Backup_of_plan.spl8")), "version 2");
    EXPECT_EQ(ReadText(path), "version 2");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(MakeBackupCopy(dir.filePath("missing.spl8")));
}

TEST(FileNamesTest, RecentFilesAreShortenedToThirtyCharacters) {
    struct Case {
        const char* path;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/anna/plan.spl8", "/home/anna/plan.spl8"},
        {"/home/anna/abcdefghij/1234.spl8", "/home/.../1234.spl8"},
        {"/home/anna/projects/relay/x/control-cabinet.spl8", "/home/.../control-cabinet.spl8"},
        {"/home/anna/projects/relay/x/control-cabinet-left.spl8", ".../control-cabinet-left.spl8"},
        {"/home/anna/a-very-long-drawing-name-indeed.spl8", "...ng-drawing-name-indeed.spl8"},
    };
    for (const Case& c : cases) {
        const QString shown = ShortenedPath(c.path);
        EXPECT_EQ(shown, QString(c.shown)) << c.path;
        EXPECT_LE(shown.size(), 30);
    }
}

TEST(FileNamesTest, MissingRecentFilesAreRemoved) {
    QTemporaryDir dir;
    ASSERT_TRUE(WriteText(dir.filePath("a.spl8"), "a"));
    ASSERT_TRUE(WriteText(dir.filePath("c.spl8"), "c"));
    QStringList list{dir.filePath("a.spl8"), dir.filePath("b.spl8"), dir.filePath("c.spl8"),
                     dir.path()};
    EXPECT_TRUE(RemoveMissingFiles(list));
    EXPECT_EQ(list, (QStringList{dir.filePath("a.spl8"), dir.filePath("c.spl8")}));
    EXPECT_FALSE(RemoveMissingFiles(list));
}

TEST(FileNamesTest, SameFolderIgnoresTrailingSeparators) {
    EXPECT_TRUE(SameFolder("/a/b/", "/a/b"));
    EXPECT_TRUE(SameFolder("/a/./b", "/a/b/"));
    EXPECT_FALSE(SameFolder("/a/b", "/a/c"));
    EXPECT_FALSE(SameFolder("", "/a"));
}

// A save that cannot complete leaves the previous file exactly as it was.
TEST(SafeWriteTest, AFolderInTheWayIsNotReplaced) {
    QTemporaryDir dir;
    const QString blocked = dir.filePath("blocked.spl8");
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    EXPECT_FALSE(WriteFileBytes(blocked, "new contents"));
    EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// A disk that fills up in the middle of a save: the old file stays as it was, whether the new
// bytes are kept in the write buffer until the end (small files) or written straight away
// (large ones), and nothing is left behind. A save that fits is not hindered by the limit.
TEST(SafeWriteTest, AFullDiskKeepsTheOldFile) {
    QTemporaryDir dir;
    const QByteArray old(600, 'o');
    const QString path = dir.filePath("plan.spl8");
    const struct {
        const char* name;
        qsizetype size;
        bool fits;
    } cases[] = {
        {"fits under the limit", 900, true},
        {"just past the limit", 1001, false},
        {"buffered", 5000, false},
        {"written straight", 200000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteText(path, old));
        const QByteArray data(c.size, 'n');
        bool written = false;
        {
            test::FileSizeLimit limit(1000);
            ASSERT_TRUE(limit.active());
            written = WriteFileBytes(path, data);
        }
        EXPECT_EQ(written, c.fits);
        EXPECT_EQ(ReadText(path), c.fits ? data : old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.spl8"});
    }
}

// Permissions are not enforced for root; where they are, a locked folder or a read-only file
// refuses the save and keeps the old file.
TEST(SafeWriteTest, LockedFolderOrFileKeepsTheOldFile) {
    QTemporaryDir dir;
    const QByteArray old("the drawing as it was saved before");
    const QString lockedFolder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(lockedFolder));
    const QString lockedFile = lockedFolder + "/plan.spl8";
    ASSERT_TRUE(WriteText(lockedFile, old));
    const QString readOnly = dir.filePath("readonly.spl8");
    ASSERT_TRUE(WriteText(readOnly, old));
    QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    const bool enforced =
        !QFileInfo(lockedFolder).isWritable() && !QFileInfo(readOnly).isWritable();
    if (enforced) {
        EXPECT_FALSE(WriteFileBytes(lockedFile, "new contents"));
        EXPECT_FALSE(WriteFileBytes(readOnly, "new contents"));
    }
    QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
    // Whoever runs the test, the files are unchanged and the folder holds no leftovers.
    EXPECT_EQ(ReadText(lockedFile), old);
    EXPECT_EQ(ReadText(readOnly), old);
    EXPECT_EQ(QDir(lockedFolder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The back-up copy made on opening: a copy that cannot be completed keeps the older copy.
TEST(SafeWriteTest, AFailedBackupCopyKeepsTheOlderCopy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.spl8");
    ASSERT_TRUE(WriteText(path, QByteArray(5000, 'n')));
    ASSERT_TRUE(WriteText(dir.filePath("Backup_of_plan.spl8"), "older copy"));
    bool copied = true;
    {
        test::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        copied = MakeBackupCopy(path);
    }
    EXPECT_TRUE(copied); // a copy exists, if an older one
    EXPECT_EQ(ReadText(dir.filePath("Backup_of_plan.spl8")), "older copy");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(SafeWriteTest, ReplacingKeepsThePermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.spl8");
    ASSERT_TRUE(WriteText(path, "old"));
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    ASSERT_TRUE(WriteFileBytes(path, "new and longer"));
    EXPECT_EQ(ReadText(path), "new and longer");
    EXPECT_EQ(QFile::permissions(path) & 0x7077, permissions & 0x7077);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
