/*
 * Copies the bundled starter library into the library folder. InstallStarterLibrary returns 0
 * early when there is no source folder, no target path, or a target that already holds visible
 * content. Otherwise it recreates each file's folder path, copies the file and counts only
 * successful copies.
 */
#include "library/starter_library.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace velto {
namespace {

bool HoldsAnything(const QString& folder) {
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // Names beginning with a dot do not count, so a folder holding only such entries is treated as
    // empty.
    return std::any_of(names.begin(), names.end(),
                       [](const QString& n) { return !n.startsWith(QLatin1Char('.')); });
}

} // namespace

int InstallStarterLibrary(const QString& dataFolder, const QString& libraryFolder) {
    const QString source = QDir(dataFolder).filePath(kStarterLibraryFolder);
    if (!QFileInfo(source).isDir() || libraryFolder.isEmpty()) return 0;
    if (QFileInfo(libraryFolder).exists() && HoldsAnything(libraryFolder)) return 0;
    const QDir from(source);
    const QDir to(libraryFolder);
    if (!QDir().mkpath(to.absolutePath())) return 0;
    int copied = 0;
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to.filePath(from.relativeFilePath(file));
        // Made per file, because the iterator yields files only; a source folder without files is
        // not recreated.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QFile::copy(file, target)) {
            // Each copy gets owner write permission, whatever the source file had.
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
            ++copied;
        }
    }
    return copied;
}

} // namespace velto
