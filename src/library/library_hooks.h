#pragma once
// The dialogs and questions of the library commands, as replaceable functions: the program fills
// them with the real dialogs, tests with answers of their own.
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velto {

struct TLibraryHooks {
    // A message box with the icon and buttons (caption "Velto"); returns the answer.
    std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::Icon icon,
                                              QMessageBox::StandardButtons buttons)>
        Ask;
    // The page name dialog TBiboDlg, preset with a name; nothing when cancelled.
    std::function<std::optional<QString>(const QString& preset)> AskPageName;
    // The value request in text mode: the title and the text; nothing when cancelled.
    std::function<std::optional<QString>(const QString& title, const QString& text)> AskValueText;
    // The backup archive to restore (start folder); empty when cancelled.
    std::function<QString(const QString& folder)> ChooseBackupToRestore;
    // Where to write a backup (start folder, proposed name); empty when cancelled.
    std::function<QString(const QString& folder, const QString& proposedName)> ChooseBackupToWrite;
    // Another folder for the backup dialog; empty when cancelled.
    std::function<QString(const QString& start)> ChooseFolder;
    // Shows a folder in the desktop's file manager.
    std::function<void(const QString& folder)> OpenFolder;
    // Runs a dialog modally (the backup dialog); tests press its buttons instead.
    std::function<int(class QDialog& dialog)> RunDialog;

    // Shorthands.
    void Tell(const QString& text, QMessageBox::Icon icon = QMessageBox::Information) const;
    bool Confirm(const QString& text, QMessageBox::Icon icon = QMessageBox::Question,
                 QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel) const;
};

// The hooks with the real dialogs, parented to window.
TLibraryHooks DefaultLibraryHooks(QWidget* window);

} // namespace velto
