/*
 * Derives the extra file names a drawing is saved under and manages the files behind them.
 * WithExtension does the extension swap for the drawing and auto-save names. The back-up copy is
 * built under a temporary ".part" name and then renamed into place. ShortenedPath,
 * RemoveMissingFiles and SameFolder serve the recent-file list.
 */
#include "document/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velto {
namespace {

// The name with its extension replaced by extension (which starts with the dot).
QString WithExtension(const QString& name, const QString& extension) {
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    // A dot that belongs to a folder name is no extension.
    const QString base = suffix.isEmpty() ? name : name.chopped(suffix.size() + 1);
    return base + extension;
}

} // namespace

QString DrawingFileName(const QString& name) {
    if (QFileInfo(name).suffix().compare(QLatin1String("spl8"), Qt::CaseInsensitive) == 0)
        return name;
    return WithExtension(name, QStringLiteral(".spl8"));
}

QString EnsureDrawingExtension(const QString& name) {
    const QString result = DrawingFileName(name);
    // Only an existing file is renamed; the rename's result is not checked.
    if (result != name && QFileInfo(name).isFile()) QFile::rename(name, result);
    return result;
}

QString AutoSaveFileName(const QString& name) {
    return WithExtension(name, QStringLiteral(".bak"));
}

bool IsAutoSaveFileName(const QString& name) {
    return QFileInfo(name).suffix().compare(QLatin1String("bak"), Qt::CaseInsensitive) == 0;
}

QString BackupCopyName(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral("Backup_of_") + info.fileName());
}

bool MakeBackupCopy(const QString& path) {
    const QString copy = BackupCopyName(path);
    const QString partial = copy + QStringLiteral(".part");
    // A leftover partial copy is removed first because QFile::copy does not overwrite an existing
    // file.
    QFile::remove(partial);
    // When copying fails, an older back-up, if there is one, still counts as the copy.
    if (!QFile::copy(path, partial)) return QFileInfo(copy).isFile();
    // QFile::rename does not replace an existing file, so the old copy is removed first.
    QFile::remove(copy);
    if (!QFile::rename(partial, copy)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

QString ShortenedPath(const QString& path, int maxLength) {
    if (path.size() <= maxLength) return path;
    const QString ellipsis = QStringLiteral("...");
    const QString fileName = QFileInfo(path).fileName();
    // Searching from index 1 skips a leading '/'. With maxLength 30,
    // "/home/user/drawings/project/plan.spl8" (37 characters) gives firstFolderEnd 5 and becomes
    // "/home/.../plan.spl8".
    const int firstFolderEnd = path.indexOf(QLatin1Char('/'), 1);
    if (firstFolderEnd > 0) {
        const QString shortened =
            path.left(firstFolderEnd + 1) + ellipsis + QLatin1Char('/') + fileName;
        if (shortened.size() <= maxLength) return shortened;
    }
    const QString withFolderMark = ellipsis + QLatin1Char('/') + fileName;
    if (withFolderMark.size() <= maxLength) return withFolderMark;
    // Last resort: "..." and the end of the file name, at most maxLength characters when maxLength
    // is at least 3.
    return ellipsis + fileName.right(std::max(0, maxLength - int(ellipsis.size())));
}

bool RemoveMissingFiles(QStringList& paths) {
    const auto missing = [](const QString& path) { return !QFileInfo(path).isFile(); };
    return paths.removeIf(missing) > 0;
}

bool SameFolder(const QString& a, const QString& b) {
    // Two empty names count as the same folder; one empty name never matches.
    if (a.isEmpty() || b.isEmpty()) return a.isEmpty() && b.isEmpty();
    // Relative names are made absolute against the current directory before the cleaned paths are
    // compared.
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

} // namespace velto
