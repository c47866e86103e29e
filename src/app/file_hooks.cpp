#include "app/file_hooks.h"

#include "ui/message_box.h"
#include "base/translation_table.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QProcess>
#include <QUrl>
#include <QVBoxLayout>

namespace velto {
namespace {

QString Filter(int message, const QString& patterns) {
    return GetText(message) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

// The start folder when it exists, else the dialog's own choice.
QString ExistingFolder(const QString& folder) {
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

// A plain page chooser: the pages as a list, several can be selected, unselectable entries are
// shown greyed out.
std::optional<std::vector<int>> ChoosePagesDialog(QWidget* parent, const QString& caption,
                                                  const std::vector<TPageChoice>& pages,
                                                  int preselected) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PageChooser"));
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const TPageChoice& page : pages) {
        auto* item = new QListWidgetItem(page.Caption, list);
        if (!page.Selectable)
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }
    if (preselected >= 0 && preselected < list->count() && pages[size_t(preselected)].Selectable)
        list->item(preselected)->setSelected(true);
    for (int i = 0; preselected == kPreselectAll && i < list->count(); ++i)
        list->item(i)->setSelected(pages[size_t(i)].Selectable);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::vector<int> chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) chosen.push_back(i);
    return chosen;
}

} // namespace

QString DrawingOpenFilter() {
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
        box.setWindowModality(Qt::ApplicationModal);
        return box.exec() == QMessageBox::Ok;
    };
    hooks.ChoosePages = [window](const QString& caption, const std::vector<TPageChoice>& pages,
                                 int preselected) {
        return ChoosePagesDialog(window, caption, pages, preselected);
    };
    hooks.StartProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    hooks.ExitProgram = [](int exitCode) { QCoreApplication::exit(exitCode); };
    hooks.OpenFolder = [](const QString& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    return hooks;
}

} // namespace velto
