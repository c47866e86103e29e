#pragma once
// The dialogs, questions and process calls of the file commands, as replaceable functions: the
// main window fills them with the real dialogs, tests with answers of their own.
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace velto {

// One entry of the page selection: the caption and whether it can be chosen.
// ChoosePages preselects every selectable page when given this instead of a page.
inline constexpr int kPreselectAll = -2;

struct TPageChoice {
    QString Caption;
    bool Selectable = true;
};

struct TFileHooks {
    // A file to open or to write: the start folder, the proposed file name (save only) and the
    // filter in file-dialog form ("Name (*.a *.b);;Other (*.c)"). Empty: cancelled.
    std::function<QString(const QString& folder, const QString& filter)> OpenFileName;
    std::function<QString(const QString& folder, const QString& proposedName,
                          const QString& filter)>
        SaveFileName;
    // A question box (caption "Velto", question icon) with the buttons; returns the answer.
    std::function<QMessageBox::StandardButton(const QString& text,
                                              QMessageBox::StandardButtons buttons)>
        Ask;
    // The damaged-file dialog (OK and Cancel, warning icon): true for OK.
    std::function<bool(const QString& text)> ConfirmRepair;
    // The pages to work on, in page order; nothing when cancelled.
    std::function<std::optional<std::vector<int>>(
        const QString& caption, const std::vector<TPageChoice>& pages, int preselected)>
        ChoosePages;
    // Starts program with the arguments (an argument list, never a shell command line).
    std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;
    // Ends the program at once with the exit code.
    std::function<void(int exitCode)> ExitProgram;
    // Shows a folder in the desktop's file manager.
    std::function<void(const QString& folder)> OpenFolder;
};

// The hooks with the real dialogs, parented to window.
TFileHooks DefaultFileHooks(QWidget* window);

// The file-dialog filters of drawings (open and save), form sheets and pages.
QString DrawingOpenFilter();
QString DrawingSaveFilter();
QString FormSheetFilter();
QString PageFileFilter();

} // namespace velto
