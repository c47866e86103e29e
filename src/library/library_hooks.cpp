/*
 * Fills TLibraryHooks with real Qt dialogs parented to a window and provides the two shorthands
 * that wrap Ask. When Ask is unset, Tell shows nothing and Confirm returns false.
 */
#include "library/library_hooks.h"

#include "base/translation_table.h"
#include "library/bibo_dlg.h"
#include "ui/message_box.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

namespace velto {
namespace {

// Empty when the folder is unset or no longer exists, leaving the start location to the file
// dialog.
QString ExistingFolder(const QString& folder) {
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

} // namespace

void TLibraryHooks::Tell(const QString& text, QMessageBox::Icon icon) const {
    if (Ask) Ask(text, icon, QMessageBox::Ok);
}

bool TLibraryHooks::Confirm(const QString& text, QMessageBox::Icon icon,
                            QMessageBox::StandardButtons buttons) const {
    if (!Ask) return false;
    const QMessageBox::StandardButton answer = Ask(text, icon, buttons);
    // Only Ok or Yes count as consent; Cancel, No or any other answer gives false.
    return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}

TLibraryHooks DefaultLibraryHooks(QWidget* window) {
    TLibraryHooks hooks;
    hooks.Ask = [window](const QString& text, QMessageBox::Icon icon,
                         QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, QStringLiteral("Velto"), text, buttons, window);
        // Application-modal blocks every window of the program until the box is answered.
        box.setWindowModality(Qt::ApplicationModal);
        // exec returns the clicked standard button as an int, which is cast back here.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    // Cancelling gives no value, which is distinct from accepting an empty name.
    hooks.AskPageName = [window](const QString& preset) -> std::optional<QString> {
        TBiboDlg dialog(preset, window);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Name();
    };
    hooks.ChooseBackupToRestore = [window](const QString& folder) {
        return QFileDialog::getOpenFileName(window, GetText(8929), ExistingFolder(folder),
                                            QStringLiteral("*.zip"));
    };
    hooks.ChooseBackupToWrite = [window](const QString& folder, const QString& proposed) {
        const QString start = ExistingFolder(folder);
        QString name = QFileDialog::getSaveFileName(
            window, GetText(8920), start.isEmpty() ? proposed : QDir(start).filePath(proposed),
            QStringLiteral("*.zip"));
        // A name without an extension gets ".zip", so "Backup" becomes "Backup.zip", while
        // "Backup.old" is kept as typed.
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".zip");
        return name;
    };
    hooks.ChooseFolder = [window](const QString& start) {
        return QFileDialog::getExistingDirectory(window, QString(), ExistingFolder(start));
    };
    hooks.OpenFolder = [](const QString& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    hooks.RunDialog = [](QDialog& dialog) { return dialog.exec(); };
    return hooks;
}

} // namespace velto
