/*
 * Works out the program, data, settings and documents folders from the running executable, two
 * environment variables and QStandardPaths, each ending with a separator via
 * WithTrailingSeparator; GetSettingsFolder also creates its folder.
 */
#include "base/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velto {

QString WithTrailingSeparator(const QString& folder) {
    // Either '/' or the native separator counts, so a Windows path ending in '\' gets nothing
    // added, and an empty text stays empty.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QLatin1Char('/');
}

QString GetProgramFolder() {
    // applicationDirPath needs an application object, so before one exists the working directory
    // is used.
    if (QCoreApplication::instance()) return WithTrailingSeparator(QCoreApplication::applicationDirPath());
    return WithTrailingSeparator(QDir::currentPath());
}

QString GetProgramDataFolder() {
    const QByteArray redirected = qgetenv("VELTO_DATA_DIR");
    if (!redirected.isEmpty()) return WithTrailingSeparator(QString::fromLocal8Bit(redirected));
    const QString program = GetProgramFolder();
    // For a program in "/usr/bin/" this resolves to "/usr/share/velto", which is used only if that
    // folder exists.
    const QString installed = QDir(program + QStringLiteral("../share/velto")).absolutePath();
    if (QDir(program).dirName() == QLatin1String("bin") && QFileInfo(installed).isDir())
        return WithTrailingSeparator(installed);
    return program;
}

QString GetSettingsFolder() {
    QString folder;
    const QByteArray redirected = qgetenv("VELTO_SETTINGS_DIR");
    if (!redirected.isEmpty()) {
        folder = WithTrailingSeparator(QString::fromLocal8Bit(redirected));
    } else {
        const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (!shared.isEmpty()) folder = WithTrailingSeparator(shared) + kSettingsFolderName + QLatin1Char('/');
    }
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = GetProgramFolder() + kSettingsFolderName + QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

QString GetDocumentsFolder() {
    return WithTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace velto
