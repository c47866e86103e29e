/*
 * Builds the file-dialog filters and the real TFileHooks of the main window. Each hook wraps one
 * Qt dialog, message box or process call, parented to the window given to DefaultFileHooks.
 * ChoosePages runs TPageSelectDlg through ChoosePagesDialog and checks the pages it returns.
 */
#include "app/file_hooks.h"

#include "app/page_select_dlg.h"
#include "ui/message_box.h"
#include "base/translation_table.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QUrl>

namespace velto {
namespace {

QString Filter(int message, const QString& patterns) {
    // Yields the translated text followed by the patterns in brackets, such as "(*.sbk)"; several
    // filters are joined with ";;".
    return GetText(message) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

// The start folder when it exists, else the dialog's own choice.
QString ExistingFolder(const QString& folder) {
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

// The page selection dialog: the pages as a list with "Select all", "Deselect all" and the
// count of selected pages; pages that cannot be chosen show the placeholder, so that list
// positions stay page positions.
std::optional<std::vector<int>> ChoosePagesDialog(QWidget* parent, const QString& caption,
                                                  const std::vector<TPageChoice>& pages,
                                                  int preselected) {
    TPageSelectDlg dialog(parent);
    dialog.setWindowTitle(caption);
    QStringList entries;
    for (const TPageChoice& page : pages)
        entries.append(page.Selectable ? page.Caption : TPageSelectDlg::kPlaceholder);
    QList<int> selected;
    // kPreselectAll selects every selectable page. A single index counts only when it is in range
    // and selectable, so -1 or a placeholder page preselects nothing.
    if (preselected == kPreselectAll) {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].Selectable) selected.append(int(i));
    } else if (preselected >= 0 && size_t(preselected) < pages.size() &&
               pages[size_t(preselected)].Selectable) {
        selected.append(preselected);
    }
    dialog.SetPages(entries, selected);
    // Cancelling gives nullopt, while OK with nothing selected gives an empty vector.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::vector<int> chosen;
    for (int page : dialog.SelectedPages())
        if (size_t(page) < pages.size() && pages[size_t(page)].Selectable) chosen.push_back(page);
    return chosen;
}

} // namespace

QString DrawingOpenFilter() {
    // The first filter, "*.spl*", matches both .spl8 and .spl files.
    return Filter(4300, QStringLiteral("*.spl*")) + QStringLiteral(";;") +
           Filter(4301, QStringLiteral("*.spl8")) + QStringLiteral(";;") +
           Filter(4302, QStringLiteral("*.spl"));
}

QString DrawingSaveFilter() {
    return Filter(4303, QStringLiteral("*.spl8 *.spl*"));
}

QString FormSheetFilter() {
    return Filter(4304, QStringLiteral("*.sbk"));
}

QString PageFileFilter() {
    return Filter(4305, QStringLiteral("*.blt"));
}

TFileHooks DefaultFileHooks(QWidget* window) {
    TFileHooks hooks;
    hooks.OpenFileName = [window](const QString& folder, const QString& filter) {
        // The dialog only accepts existing files.
        return QFileDialog::getOpenFileName(window, QString(), ExistingFolder(folder), filter);
    };
    hooks.SaveFileName = [window](const QString& folder, const QString& proposedName,
                                  const QString& filter) {
        const QString start = ExistingFolder(folder);
        // Without an existing start folder, the bare proposed name is passed.
        const QString proposal =
            start.isEmpty() ? proposedName : QDir(start).filePath(proposedName);
        // The dialog asks before an existing file is overwritten.
        return QFileDialog::getSaveFileName(window, QString(), proposal, filter);
    };
    hooks.Ask = [window](const QString& text, QMessageBox::StandardButtons buttons) {
        return AskQuestion(window, text, buttons);
    };
    hooks.ConfirmRepair = [window](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Velto"), text,
                        QMessageBox::Ok | QMessageBox::Cancel, window);
        // The box is application-modal, so every window of the program waits for the answer.
        box.setWindowModality(Qt::ApplicationModal);
        return box.exec() == QMessageBox::Ok;
    };
    hooks.ChoosePages = [window](const QString& caption, const std::vector<TPageChoice>& pages,
                                 int preselected) {
        return ChoosePagesDialog(window, caption, pages, preselected);
    };
    hooks.StartProgram = [](const QString& program, const QStringList& arguments) {
        // The program runs detached from this process; the result tells only whether it started.
        return QProcess::startDetached(program, arguments);
    };
    // Makes the main event loop leave and its exec() return exitCode; this call itself returns
    // first.
    hooks.ExitProgram = [](int exitCode) { QCoreApplication::exit(exitCode); };
    hooks.OpenFolder = [](const QString& folder) {
        // The folder is turned into a local file URL for the desktop's default handler; the result
        // is not used.
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    return hooks;
}

} // namespace velto
