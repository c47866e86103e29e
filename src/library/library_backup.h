#pragma once
// Backup and restore of the library folder as a zip archive (Deflate). A backup is written to a
// temporary file that replaces the old archive only when complete. A restore reads and checks the
// whole archive and extracts it into a new temporary folder before anything in the library folder
// changes; an entry that would land outside the folder (an absolute name, a drive letter, a ".."
// part with "/" or "\" as separator) or a symbolic link refuses the whole archive.
#include <QDate>
#include <QString>
#include <QStringList>

namespace velto {

// The library files (".lib" in any letter case) of folder: its own files first, then each
// sub-folder recursively; names beginning with "." are skipped.
QStringList ListLibraryFiles(const QString& folder);

// "Backup_Bibo_(yyyy-mm-dd)" for the date.
QString BackupFileProposal(const QDate& date);

enum class TBackupStatus {
    Ok,
    WriteFailed,   // the archive could not be written; an older one is kept
    Damaged,       // the archive cannot be read
    Unsafe,        // an entry would leave the folder, or is a symbolic link
    FolderRefused, // clearing a filesystem root or the home folder
    ExtractFailed, // writing the extracted files failed
};

struct TBackupResult {
    TBackupStatus Status = TBackupStatus::Ok;
    QString Detail; // the entry or file concerned
    bool Ok() const { return Status == TBackupStatus::Ok; }
};

// Writes every file and folder below folder (symbolic links are not followed and not stored;
// the archive itself is left out when it lies inside) into the archive zipPath.
TBackupResult CreateLibraryBackup(const QString& folder, const QString& zipPath);

// The names of the archive's entries with the extension ".lib"; Damaged when it cannot be read.
TBackupResult ListBackupLibraryFiles(const QString& zipPath, QStringList& names);

// Whether an entry name stays inside the folder it is extracted to; the relative path it takes
// ("/"-separated, "." and empty parts dropped) in relative.
bool SafeEntryName(const QString& name, QString* relative = nullptr);

// Extracts the archive into folder (created when missing). clearFolder: the folder holds only the
// archive's content afterwards (refused for a filesystem root and the home folder). On any error
// the folder is exactly as it was.
TBackupResult RestoreLibraryBackup(const QString& zipPath, const QString& folder,
                                   bool clearFolder);

} // namespace velto
