#pragma once
// The names under which drawings are written besides their own: the current extension, the
// automatic-save file, the back-up copy made on opening; and the shortened names the recent-file
// list shows.
#include <QString>
#include <QStringList>

namespace velto {

// The drawing name with the extension ".spl8": unchanged when it already has it (any case),
// else the extension replaced (or appended when there is none).
QString DrawingFileName(const QString& name);

// DrawingFileName(name); when the name changed and a file exists under the old name, that file is
// renamed to the new name first (a failure is ignored: the next save writes the new name anyway).
// So saving a drawing opened from an older ".spl" file leaves only the ".spl8" file.
QString EnsureDrawingExtension(const QString& name);

// The drawing name with its extension replaced by ".bak" (appended when there is none).
QString AutoSaveFileName(const QString& name);
bool IsAutoSaveFileName(const QString& name);

// "Backup_of_" + the file name, in the same folder.
QString BackupCopyName(const QString& path);
// Copies path to BackupCopyName(path), replacing an older copy. The older copy is replaced only
// once the new one is complete. Returns whether the copy exists afterwards.
bool MakeBackupCopy(const QString& path);

// A path as the recent-file list shows it: unchanged up to maxLength characters; else its first
// folder, "..." and the file name; else "..." and the end of the file name.
QString ShortenedPath(const QString& path, int maxLength = 30);

// Removes every entry whose file no longer exists; returns whether the list changed.
bool RemoveMissingFiles(QStringList& paths);

// Whether two folder names denote the same folder (trailing separators and "." parts ignored).
bool SameFolder(const QString& a, const QString& b);

} // namespace velto
