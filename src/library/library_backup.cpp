/*
 * Writes the library folder into a zip archive through libzip, lists an archive's library files,
 * and restores an archive into the folder. A backup goes to a temporary file beside the target and
 * is renamed over it only after zip_close succeeds. A restore checks every entry's name and type
 * before writing anything, then extracts all entries into a temporary folder beside the target.
 * That folder then either takes the target's place by rename (clearing) or has its files moved
 * into the existing target (merging).
 */
#include "library/library_backup.h"

#include "library/library_entries.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace velto {
namespace {

// The file-type bits of a Unix file mode and the type value of a symbolic link, in octal.
constexpr zip_uint32_t kFileTypeMask = 0170000;
constexpr zip_uint32_t kSymbolicLink = 0120000;

// zip_discard closes without writing, so an archive dropped on an early return is never written
// out.
struct TZipCloser {
    void operator()(zip_t* archive) const {
        if (archive) zip_discard(archive);
    }
};
using TZipPtr = std::unique_ptr<zip_t, TZipCloser>;

struct TZipFileCloser {
    void operator()(zip_file_t* file) const {
        if (file) zip_fclose(file);
    }
};

std::filesystem::path NativePath(const QString& path) {
    // The path goes through UTF-16, so std::filesystem gets its characters without a local 8-bit
    // encoding.
    return std::filesystem::path(path.toStdU16String());
}

bool MovePath(const QString& from, const QString& to) {
    std::error_code error;
    // The error_code overload reports failure instead of throwing; an existing file at the target
    // is replaced.
    std::filesystem::rename(NativePath(from), NativePath(to), error);
    return !error;
}

bool SameFile(const QString& a, const QString& b) {
    // Canonical paths exist only for existing files, so a missing first file never counts as the
    // same.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void CollectLibraryFiles(const QDir& dir, QStringList& files) {
    // Sorted by name; each folder's library files come before its subfolders, and dot names and
    // linked folders are skipped.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& e : entries)
        if (!e.fileName().startsWith(QLatin1Char('.')) && e.isFile() &&
            IsLibraryFileName(e.fileName()))
            files << QDir::toNativeSeparators(e.absoluteFilePath());
    for (const QFileInfo& e : entries)
        if (!e.fileName().startsWith(QLatin1Char('.')) && e.isDir() && !e.isSymLink())
            CollectLibraryFiles(QDir(e.absoluteFilePath()), files);
}

// Whether a folder may be emptied by a restore: never a filesystem root or the home folder.
bool MayClear(const QString& folder) {
    const QFileInfo info(folder);
    // A folder that does not exist yet has nothing to clear.
    if (!info.exists()) return true;
    const QString canonical = info.canonicalFilePath();
    // The canonical path resolves links, so a link to a root or to the home folder is refused as
    // well.
    if (canonical.isEmpty() || QDir(canonical).isRoot()) return false;
    return canonical != QDir::home().canonicalPath();
}

TBackupResult Fail(TBackupStatus status, const QString& detail = {}) {
    return {status, detail};
}

struct TEntry {
    zip_uint64_t Index = 0;
    QString Relative; // "/"-separated, inside the folder
    bool IsFolder = false;
};

// Pass one: every entry is named safely and is no link; nothing is written yet.
TBackupResult CheckEntries(zip_t* archive, std::vector<TEntry>& entries) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return Fail(TBackupStatus::Damaged);
    for (zip_int64_t i = 0; i < count; ++i) {
        // ZIP_FL_ENC_GUESS makes libzip return the name in UTF-8 whatever encoding it was stored
        // in.
        const char* raw = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw) return Fail(TBackupStatus::Damaged);
        const QString name = QString::fromUtf8(raw);
        TEntry entry;
        entry.Index = zip_uint64_t(i);
        if (!SafeEntryName(name, &entry.Relative)) return Fail(TBackupStatus::Unsafe, name);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, entry.Index, 0, &system, &attributes) != 0)
            return Fail(TBackupStatus::Damaged, name);
        // Archives made on Unix keep the file mode in the upper 16 bits of the external
        // attributes; one link entry fails the whole archive.
        if (system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileTypeMask) == kSymbolicLink)
            return Fail(TBackupStatus::Unsafe, name);
        entry.IsFolder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        // Names such as "./" reduce to an empty relative path and are skipped.
        if (entry.Relative.isEmpty()) continue; // the folder itself
        entries.push_back(entry);
    }
    return {};
}

TBackupResult ExtractEntry(zip_t* archive, const TEntry& entry, const QDir& into) {
    const QString target = into.filePath(entry.Relative);
    if (entry.IsFolder) {
        if (!QDir().mkpath(target)) return Fail(TBackupStatus::ExtractFailed, entry.Relative);
        return {};
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return Fail(TBackupStatus::ExtractFailed, entry.Relative);
    std::unique_ptr<zip_file_t, TZipFileCloser> in(zip_fopen_index(archive, entry.Index, 0));
    if (!in) return Fail(TBackupStatus::Damaged, entry.Relative);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(TBackupStatus::ExtractFailed, entry.Relative);
    // The entry is copied in reads of up to 64 KiB.
    char buffer[65536];
    for (;;) {
        // A damaged entry (checksum, short data) fails here, at the latest on its last read.
        const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
        if (n < 0) return Fail(TBackupStatus::Damaged, entry.Relative);
        if (n == 0) break;
        if (out.write(buffer, n) != n) return Fail(TBackupStatus::ExtractFailed, entry.Relative);
    }
    // Flush and close are checked, because a full disk may show up only when buffered data is
    // written.
    if (!out.flush()) return Fail(TBackupStatus::ExtractFailed, entry.Relative);
    out.close();
    if (out.error() != QFileDevice::NoError)
        return Fail(TBackupStatus::ExtractFailed, entry.Relative);
    return {};
}

// Every file of the extracted tree, relative to it.
QStringList RelativeFiles(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) files << base.relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList RelativeFolders(const QString& root) {
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) folders << base.relativeFilePath(it.next());
    folders.sort();
    return folders;
}

// Whether every extracted file and folder can take its place in folder: no file stands where a
// folder goes, no folder or link where a file goes, and no link where a folder goes.
bool FitsInto(const QString& extracted, const QString& folder) {
    const QDir target(folder);
    for (const QString& sub : RelativeFolders(extracted)) {
        // A link in the folder's tree would carry the files elsewhere.
        const QFileInfo info(target.filePath(sub));
        if ((info.exists() && !info.isDir()) || info.isSymLink()) return false;
    }
    for (const QString& file : RelativeFiles(extracted)) {
        const QFileInfo info(target.filePath(file));
        if (info.exists() && (info.isDir() || info.isSymLink())) return false;
    }
    return true;
}

TBackupResult MergeInto(const QString& extracted, const QString& folder) {
    // The check runs before anything moves, so a conflict leaves the folder unchanged; a failure
    // after it can leave the folder partly merged.
    if (!FitsInto(extracted, folder)) return Fail(TBackupStatus::ExtractFailed, folder);
    const QDir target(folder);
    for (const QString& sub : RelativeFolders(extracted))
        if (!QDir().mkpath(target.filePath(sub))) return Fail(TBackupStatus::ExtractFailed, sub);
    // Each file is renamed into place and replaces a file of the same name; the extracted tree
    // lies beside the folder, so these are renames within one filesystem.
    for (const QString& file : RelativeFiles(extracted))
        if (!MovePath(QDir(extracted).filePath(file), target.filePath(file)))
            return Fail(TBackupStatus::ExtractFailed, file);
    return {};
}

TBackupResult ReplaceWith(QTemporaryDir& extracted, const QString& folder, const QDir& parent) {
    if (!QFileInfo::exists(folder)) {
        // With no folder yet, the extracted tree is renamed into its place; setAutoRemove(false)
        // keeps QTemporaryDir from deleting it afterwards.
        if (!MovePath(extracted.path(), folder)) return Fail(TBackupStatus::ExtractFailed, folder);
        extracted.setAutoRemove(false);
        return {};
    }
    // The old content steps aside under a hidden name, the new takes its place, then the old
    // goes; a failure of the second move puts the old content back.
    QTemporaryDir aside(parent.filePath(QStringLiteral(".velto-old-XXXXXX")));
    if (!aside.isValid()) return Fail(TBackupStatus::ExtractFailed, folder);
    const QString old = aside.path();
    // QTemporaryDir created the folder; it is removed so that the rename can take its unique name.
    if (!QDir().rmdir(old) || !MovePath(folder, old))
        return Fail(TBackupStatus::ExtractFailed, folder);
    if (!MovePath(extracted.path(), folder)) {
        // The old content goes back to the folder's name; the result of this move is not checked.
        MovePath(old, folder);
        return Fail(TBackupStatus::ExtractFailed, folder);
    }
    extracted.setAutoRemove(false);
    QDir(old).removeRecursively(); // aside's own clean-up, should this leave anything
    return {};
}

} // namespace

QStringList ListLibraryFiles(const QString& folder) {
    QStringList files;
    // A missing path, or one that is not a folder, gives an empty list.
    if (QFileInfo(folder).isDir()) CollectLibraryFiles(QDir(folder), files);
    return files;
}

QString BackupFileProposal(const QDate& date) {
    // The yyyy-MM-dd format makes proposals sort by date when sorted by name.
    return QStringLiteral("Backup_Bibo_(") + date.toString(QStringLiteral("yyyy-MM-dd")) +
           QLatin1Char(')');
}

// Accepts a relative name and gives it joined with "/", with empty and "." parts dropped; e.g.
// "a\./b/" gives "a/b". Empty names, a leading separator, a drive letter or any ".." part are
// rejected.
bool SafeEntryName(const QString& name, QString* relative) {
    if (name.isEmpty()) return false;
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))) return false;
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(name).hasMatch()) return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    QStringList kept;
    for (const QString& part : name.split(separators)) {
        if (part == QLatin1String("..")) return false;
        if (part.isEmpty() || part == QLatin1String(".")) continue;
        kept << part;
    }
    if (relative) *relative = kept.join(QLatin1Char('/'));
    return true;
}

TBackupResult CreateLibraryBackup(const QString& folder, const QString& zipPath) {
    const QFileInfo target(zipPath);
    // The temporary file lies beside the target so the final rename stays within one folder.
    QTemporaryFile partial(target.absoluteDir().filePath(QStringLiteral(".velto-backup-XXXXXX")));
    partial.setAutoRemove(true);
    if (!partial.open()) return Fail(TBackupStatus::WriteFailed, zipPath);
    // Only the unique name is needed here; zip_open opens the file again by its path.
    partial.close();
    const QString partialPath = partial.fileName();

    // The entries, in a fixed order; the archive and its partial file are left out.
    QStringList paths;
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System |
                        QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The target archive and the temporary file may lie inside the folder being backed up.
        if (SameFile(path, zipPath) || SameFile(path, partialPath)) continue;
        paths << path;
    }
    paths.sort();

    int error = 0;
    // ZIP_TRUNCATE starts a new archive in the temporary file that already exists.
    TZipPtr archive(zip_open(QFile::encodeName(partialPath).constData(), ZIP_TRUNCATE, &error));
    if (!archive) return Fail(TBackupStatus::WriteFailed, zipPath);
    const QDir base(folder);
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QByteArray name = base.relativeFilePath(path).toUtf8();
        if (info.isDir()) {
            if (zip_dir_add(archive.get(), name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return Fail(TBackupStatus::WriteFailed, path);
            continue;
        }
        // zip_source_file reads the file only when zip_close writes the archive, so read errors
        // show up there.
        zip_source_t* source =
            zip_source_file(archive.get(), QFile::encodeName(path).constData(), 0, 0);
        if (!source) return Fail(TBackupStatus::WriteFailed, path);
        const zip_int64_t index =
            zip_file_add(archive.get(), name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The source is freed here only because zip_file_add failed; once added, the archive
            // owns it.
            zip_source_free(source);
            return Fail(TBackupStatus::WriteFailed, path);
        }
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(archive.get()) != 0) return Fail(TBackupStatus::WriteFailed, zipPath);
    // zip_close has freed the archive; release keeps TZipCloser from discarding it again.
    archive.release(); // closed
    // The rename over the target happens only now, so any earlier failure leaves an existing file
    // of that name untouched.
    if (!QFileInfo(partialPath).isFile() || !MovePath(partialPath, target.absoluteFilePath()))
        return Fail(TBackupStatus::WriteFailed, zipPath);
    partial.setAutoRemove(false); // it is the archive now
    return {};
}

TBackupResult ListBackupLibraryFiles(const QString& zipPath, QStringList& names) {
    names.clear();
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on opening, so a damaged file
    // fails here.
    TZipPtr archive(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS,
                             &error));
    if (!archive) return Fail(TBackupStatus::Damaged, zipPath);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0) return Fail(TBackupStatus::Damaged, zipPath);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw) return Fail(TBackupStatus::Damaged, zipPath);
        const QString name = QString::fromUtf8(raw);
        // Names are kept as stored in the archive, and only those that IsLibraryFileName accepts.
        if (IsLibraryFileName(name)) names << name;
    }
    return {};
}

TBackupResult RestoreLibraryBackup(const QString& zipPath, const QString& folder,
                                   bool clearFolder) {
    int error = 0;
    TZipPtr archive(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS,
                             &error));
    if (!archive) return Fail(TBackupStatus::Damaged, zipPath);
    std::vector<TEntry> entries;
    // Every entry is checked before the folder is touched or anything is extracted.
    if (TBackupResult checked = CheckEntries(archive.get(), entries); !checked.Ok())
        return checked;
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    // Clearing is refused for a filesystem root or the home folder, even through a link.
    if (clearFolder && !MayClear(absolute)) return Fail(TBackupStatus::FolderRefused, folder);

    const QDir parent = QFileInfo(absolute).absoluteDir();
    if (!QDir().mkpath(parent.absolutePath())) return Fail(TBackupStatus::ExtractFailed, folder);
    // Beside the folder, so that the extracted tree can take its place by a rename.
    QTemporaryDir extracted(parent.filePath(QStringLiteral(".velto-restore-XXXXXX")));
    // An early return from here on lets QTemporaryDir delete the extracted tree.
    if (!extracted.isValid()) return Fail(TBackupStatus::ExtractFailed, folder);
    const QDir into(extracted.path());
    for (const TEntry& entry : entries)
        if (TBackupResult done = ExtractEntry(archive.get(), entry, into); !done.Ok())
            return done;
    // The archive is closed once everything has been extracted, before the tree moves.
    archive.reset();

    // Clearing replaces the folder as a whole; merging keeps files that are in the folder but not
    // in the archive.
    if (clearFolder) return ReplaceWith(extracted, absolute, parent);
    if (!QDir().mkpath(absolute)) return Fail(TBackupStatus::ExtractFailed, folder);
    return MergeInto(extracted.path(), absolute);
}

} // namespace velto
