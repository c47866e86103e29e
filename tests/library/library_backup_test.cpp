// Library backups: a backup restored into an empty folder gives the same tree; an archive with an
// entry that would leave the folder or a link is refused whole; a damaged archive or a refused
// folder leaves the folder as it was; a failed backup keeps the older archive; the archive never
// holds itself.
#include "library/library_backup.h"

#include "test_support.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace velto {
namespace {

using test::readAll;
using test::writeAll;

// Every file and folder below root with its bytes ("folder/" for folders).
QMap<QString, QByteArray> Tree(const QString& root) {
    QMap<QString, QByteArray> tree;
    // Hidden brings in the dot folder and its file, NoDotAndDotDot drops the "." and ".." entries,
    // and Subdirectories walks the whole tree, so empty folders are listed too.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to root, so the trees of two different folders compare equal when
        // their contents match.
        const QString name = base.relativeFilePath(path);
        if (QFileInfo(path).isDir())
            tree.insert(name + QLatin1Char('/'), {});
        else
            tree.insert(name, readAll(path));
    }
    return tree;
}

// An entry to put in a test archive. SymbolicLink makes WriteZip mark the entry as a Unix symbolic
// link.
struct TZipEntry {
    QByteArray Name;
    QByteArray Data;
    bool SymbolicLink = false;
};

// An archive of the entries, written with libzip as any zip program would.
void WriteZip(const QString& path, const std::vector<TZipEntry>& entries) {
    int error = 0;
    // ZIP_TRUNCATE replaces any file already at the path. The unsafe-name test relies on this,
    // because it writes a new archive to the same path in every round.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // An ASSERT in this void helper returns only from WriteZip, not from the calling test.
    ASSERT_NE(archive, nullptr);
    for (const TZipEntry& e : entries) {
        // With freep set to 0, libzip reads the caller's bytes without owning them. The entries
        // must therefore stay alive until zip_close below, and they do, because the vector
        // outlives this function.
        zip_source_t* source = zip_source_buffer(archive, e.Data.constData(), zip_uint64_t(e.Data.size()), 0);
        // ZIP_FL_ENC_RAW stores the name bytes exactly as given, so names with backslashes, drive
        // letters or ".." reach the archive unchanged.
        const zip_int64_t index = zip_file_add(archive, e.Name.constData(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << e.Name.constData();
        // The upper 16 bits of the Unix external attributes hold the file mode. Here that is the
        // symbolic-link type with all permission bits, and the entry's data is taken as the link
        // target.
        if (e.SymbolicLink)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             (0120777u) << 16);
    }
    // The archive is only written here, when the entry buffers are read.
    ASSERT_EQ(zip_close(archive), 0);
}

class LibraryBackupTest : public ::testing::Test {
protected:
    // The library folder holds an empty nested folder, a hidden folder with a page, pages whose
    // extensions differ in case, and a text file that is not a page. Together these check what the
    // listing and the backup each take.
    void SetUp() override {
        library_ = dir_.filePath("BIBO");
        ASSERT_TRUE(QDir().mkpath(library_ + "/Relays/Empty folder"));
        ASSERT_TRUE(QDir().mkpath(library_ + "/.hidden"));
        ASSERT_TRUE(writeAll(library_ + "/a.lib", "page a"));
        // Bytes that do not compress: the archive holds them at full size.
        QByteArray noise(70000, Qt::Uninitialized);
        // A fixed seed gives the same 70000 bytes on every run.
        QRandomGenerator random(7);
        for (char& c : noise) c = char(random.bounded(256));
        ASSERT_TRUE(writeAll(library_ + "/Relays/b.LIB", noise));
        ASSERT_TRUE(writeAll(library_ + "/Relays/notes.txt", "not a page"));
        ASSERT_TRUE(writeAll(library_ + "/.hidden/c.lib", "hidden"));
    }
    // Paths from here lie beside the library inside the temporary folder, not in it.
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir dir_;
    QString library_;
};

TEST_F(LibraryBackupTest, ListsLibraryFilesOwnFilesFirstWithoutDotFolders) {
    ASSERT_TRUE(writeAll(library_ + "/z.lib", "z"));
    // The listing expects the root's own pages first, in name order, then those of subfolders. The
    // extension matches regardless of case (b.LIB), while notes.txt and the page in .hidden are
    // left out.
    const QStringList files = ListLibraryFiles(library_);
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files[0].endsWith("a.lib"));
    EXPECT_TRUE(files[1].endsWith("z.lib"));
    EXPECT_TRUE(files[2].endsWith("b.LIB"));
    // The proposal puts the date in year-month-day order inside the parentheses.
    EXPECT_EQ(BackupFileProposal(QDate(2025, 3, 5)), QStringLiteral("Backup_Bibo_(2025-03-05)"));
}

TEST_F(LibraryBackupTest, ABackupRestoredIntoAnEmptyFolderGivesTheSameTree) {
    const QString zip = Path("backup.zip");
    ASSERT_TRUE(CreateLibraryBackup(library_, zip).Ok());
    QStringList names;
    ASSERT_TRUE(ListBackupLibraryFiles(zip, names).Ok());
    // The archive lists the page in .hidden as well, unlike ListLibraryFiles, which skips dot
    // folders.
    EXPECT_EQ(names.size(), 3) << names.join(',').toStdString(); // a.lib, b.LIB, .hidden/c.lib
    const QString target = Path("restored");
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(RestoreLibraryBackup(zip, target, false).Ok());
    // The trees must match exactly: the empty folder, the text file, the hidden folder and the
    // noise file all come back with the same bytes.
    EXPECT_EQ(Tree(target), Tree(library_));
}

TEST_F(LibraryBackupTest, RestoringWithClearFolderLeavesOnlyTheArchivesContent) {
    const QString zip = Path("backup.zip");
    ASSERT_TRUE(CreateLibraryBackup(library_, zip).Ok());
    const auto before = Tree(library_);
    ASSERT_TRUE(writeAll(library_ + "/extra.lib", "added after the backup"));
    // With clear set, the file added after the backup goes away and the library is exactly as at
    // backup time.
    ASSERT_TRUE(RestoreLibraryBackup(zip, library_, true).Ok());
    EXPECT_EQ(Tree(library_), before);
    // Nothing is left beside the folder.
    QStringList beside = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    beside.sort();
    // Nothing is left next to the library: no temporary folder or renamed copy remains in the
    // temporary directory.
    EXPECT_EQ(beside, (QStringList{"BIBO", "backup.zip"}));
}

TEST_F(LibraryBackupTest, RestoringWithoutClearingAddsAndReplacesFiles) {
    const QString zip = Path("small.zip");
    WriteZip(zip, {{"a.lib", "new a"}, {"New/d.lib", "d"}});
    // Without clearing, the existing a.lib is overwritten, a new subfolder is created, and files
    // not in the archive stay.
    ASSERT_TRUE(RestoreLibraryBackup(zip, library_, false).Ok());
    EXPECT_EQ(readAll(library_ + "/a.lib"), QByteArray("new a"));
    EXPECT_EQ(readAll(library_ + "/New/d.lib"), QByteArray("d"));
    EXPECT_EQ(readAll(library_ + "/Relays/notes.txt"), QByteArray("not a page"));
}

TEST_F(LibraryBackupTest, AnEntryLeavingTheFolderRefusesTheWholeArchive) {
    // The names cover a leading slash, a leading backslash, drive letters with and without a
    // slash, and ".." segments with either separator, including names that are or end in "..".
    const char* unsafe[] = {"/abs.lib", "\\abs.lib", "C:/x.lib", "c:x.lib", "../up.lib",
                            "a/../../up.lib", "..\\up.lib", "a\\..\\..\\up.lib", "a/..", ".."};
    for (bool clear : {false, true}) {
        for (const char* name : unsafe) {
            const auto before = Tree(library_);
            const QString zip = Path("evil.zip");
            // A harmless entry first: it must not be written either.
            WriteZip(zip, {{"first.lib", "first"}, {name, "evil"}});
            const TBackupResult result = RestoreLibraryBackup(zip, library_, clear);
            EXPECT_EQ(result.Status, TBackupStatus::Unsafe) << name;
            // The tree is unchanged in both modes. No entry is written, and with clear set nothing
            // is deleted, so the check must run before any change to the folder.
            EXPECT_EQ(Tree(library_), before) << name;
            // A name that escaped would land as up.lib in the temporary folder beside the library.
            EXPECT_FALSE(QFileInfo::exists(dir_.filePath("up.lib"))) << name;
        }
    }
}

TEST_F(LibraryBackupTest, NamesThatStayInsideAreTaken) {
    const struct {
        const char* name;
        const char* relative;
    } cases[] = {{"a/./b.lib", "a/b.lib"}, {"a//b.lib", "a/b.lib"}, {"a\\b.lib", "a/b.lib"},
                 {"x..y.lib", "x..y.lib"}, {"..a/b.lib", "..a/b.lib"}, {"./c.lib", "c.lib"}};
    // The pairs expect "." segments and doubled slashes to be dropped and backslashes to be read
    // as separators. Dots are only refused as a whole ".." segment, so "x..y.lib" and "..a" stay
    // as they are.
    for (const auto& c : cases) {
        QString relative;
        EXPECT_TRUE(SafeEntryName(QString::fromUtf8(c.name), &relative)) << c.name;
        EXPECT_EQ(relative, QString::fromUtf8(c.relative)) << c.name;
    }
    const QString zip = Path("ok.zip");
    // A backslash in a stored name becomes a real subfolder on restore.
    WriteZip(zip, {{"Sub\\inner.lib", "inner"}});
    ASSERT_TRUE(RestoreLibraryBackup(zip, library_, false).Ok());
    EXPECT_EQ(readAll(library_ + "/Sub/inner.lib"), QByteArray("inner"));
}

TEST_F(LibraryBackupTest, ASymbolicLinkRefusesTheWholeArchive) {
    const auto before = Tree(library_);
    const QString zip = Path("link.zip");
    WriteZip(zip, {{"first.lib", "first"}, {"link", "/etc", true}});
    // Even with clear set the tree stays as it was, so the link is refused before anything is
    // cleared or written.
    EXPECT_EQ(RestoreLibraryBackup(zip, library_, true).Status, TBackupStatus::Unsafe);
    EXPECT_EQ(Tree(library_), before);
}

TEST_F(LibraryBackupTest, ADamagedArchiveLeavesTheFolderAsItWas) {
    const QString zip = Path("backup.zip");
    ASSERT_TRUE(CreateLibraryBackup(library_, zip).Ok());
    const QByteArray good = readAll(zip);
    const auto before = Tree(library_);
    // Cut short, and one byte of the compressed data of the large entry changed.
    QByteArray flipped = good;
    // XOR with 0x55 always changes the byte. indexOf finds the first place the name appears in the
    // archive, and the byte 60 past it is the one altered.
    flipped[good.indexOf("b.LIB") + 60] = char(flipped[good.indexOf("b.LIB") + 60] ^ 0x55);
    // The three forms are the first half of a good archive, the archive with one altered byte, and
    // a zip local-header signature followed by junk.
    for (const QByteArray& damaged : {good.left(good.size() / 2), flipped, QByteArray("PK\3\4 nothing")}) {
        ASSERT_TRUE(writeAll(zip, damaged));
        const TBackupResult result = RestoreLibraryBackup(zip, library_, true);
        // Every form fails, and even with clear set the library keeps its tree, so nothing is
        // removed before the whole archive has been checked.
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(Tree(library_), before);
    }
    QStringList names;
    // After the loop the file holds the last damaged form, and listing it reports Damaged rather
    // than an empty list.
    EXPECT_EQ(ListBackupLibraryFiles(zip, names).Status, TBackupStatus::Damaged);
}

TEST_F(LibraryBackupTest, TheHomeFolderAndTheRootAreNeverCleared) {
    const QString zip = Path("backup.zip");
    WriteZip(zip, {{"a.lib", "a"}});
    EXPECT_EQ(RestoreLibraryBackup(zip, QDir::homePath(), true).Status, TBackupStatus::FolderRefused);
    EXPECT_EQ(RestoreLibraryBackup(zip, QStringLiteral("/"), true).Status, TBackupStatus::FolderRefused);
    // The check fails only if home gained an a.lib with this archive's bytes, so an unrelated
    // a.lib already in home does not trip it.
    EXPECT_FALSE(QFileInfo::exists(QDir::home().filePath("a.lib")) && readAll(QDir::home().filePath("a.lib")) == "a");
}

TEST_F(LibraryBackupTest, AFailedBackupKeepsTheOlderArchive) {
    const QString zip = Path("backup.zip");
    ASSERT_TRUE(writeAll(zip, "the older archive"));
    {
        // The limit is scoped to this block, so it is lifted before the archive is read back
        // below. A limit that cannot be set stops the test.
        test::FileSizeLimit limit(4096); // the large entry cannot be written
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(CreateLibraryBackup(library_, zip).Status, TBackupStatus::WriteFailed);
    }
    EXPECT_EQ(readAll(zip), QByteArray("the older archive"));
    // Only the older archive remains in the folder; no partial or temporary file is left next to
    // it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"backup.zip"});
}

TEST_F(LibraryBackupTest, AnArchiveInsideTheFolderDoesNotHoldItself) {
    const QString zip = library_ + "/backup.zip";
    ASSERT_TRUE(writeAll(zip, "older"));
    // The target archive already exists inside the folder being backed up.
    ASSERT_TRUE(CreateLibraryBackup(library_, zip).Ok());
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
        // Neither the older archive at the target path nor anything named with ".velto-backup" may
        // be an entry of the new archive.
        EXPECT_FALSE(name.contains("backup")) << name.toStdString();
        EXPECT_FALSE(name.contains(".velto-backup")) << name.toStdString();
    }
    // zip_discard closes the archive read-only, without writing anything back.
    zip_discard(archive);
}

} // namespace
} // namespace velto
