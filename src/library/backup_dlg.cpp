/*
 * Dialog that either writes the library folder into a backup archive or restores an archive into a
 * folder, chosen by the mode given at construction. The constructor builds the widgets and ends
 * with SetFolder, which lists the files through Fill. OK goes through the accept override to
 * Execute, and the dialog closes only when Execute returns true. The backupFolder reference is
 * shared with the caller and is overwritten once a backup target has been chosen. Folder and
 * target choosing go through the hooks and return early when their hook is unset.
 */
#include "library/backup_dlg.h"

#include "base/translation_table.h"
#include "library/library_backup.h"
#include "ui/message_box.h"

#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velto {

TBiboBackupDlg::TBiboBackupDlg(TMode mode, const QString& folder, QString& backupFolder,
                               const TLibraryHooks& hooks, const QString& archive,
                               QWidget* parent)
    : QDialog(parent), mode_(mode), backupFolder_(backupFolder), hooks_(hooks),
      archive_(archive) {
    setObjectName(QStringLiteral("TBiboBackupDlg"));
    // The mode picks between paired translation texts for the title, the folder label and the OK
    // button. The clear-folder check box is shown only in restore mode.
    const bool backup = mode == TMode::Backup;
    setWindowTitle(GetText(backup ? 8920 : 8921));
    L_Verz = new QLabel(GetText(backup ? 8922 : 8923), this);
    E_Verz = new QLineEdit(this);
    E_Verz->setObjectName(QStringLiteral("E_Verz"));
    E_Verz->setReadOnly(true);
    E_Verz->setMinimumWidth(360);
    SB_Verz = new QToolButton(this);
    SB_Verz->setObjectName(QStringLiteral("SB_Verz"));
    SB_Verz->setText(QStringLiteral("..."));
    connect(SB_Verz, &QToolButton::clicked, this, [this] { SB_VerzClick(); });
    L_Files = new QLabel(this);
    L_Files->setObjectName(QStringLiteral("L_Files"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    CB_ClearVerz = new QCheckBox(GetText(8930), this);
    CB_ClearVerz->setObjectName(QStringLiteral("CB_ClearVerz"));
    CB_ClearVerz->setVisible(!backup);
    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(GetText(backup ? 8926 : 8927), QDialogButtonBox::AcceptRole);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = buttons->addButton(GetText(8928), QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // The accepted signal goes to this class's accept override, so OK runs Execute and may leave
    // the dialog open. Cancel goes straight to QDialog::reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &TBiboBackupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(E_Verz, 1);
    folderRow->addWidget(SB_Verz);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Verz);
    layout->addLayout(folderRow);
    layout->addWidget(L_Files);
    layout->addWidget(Memo1, 1);
    layout->addWidget(CB_ClearVerz);
    layout->addWidget(buttons);
    resize(560, 420);
    // Called last because Fill writes to L_Files, Memo1 and OKBtn, which must exist by then.
    SetFolder(folder);
}

QString TBiboBackupDlg::Folder() const {
    return E_Verz->text();
}

void TBiboBackupDlg::SetFolder(const QString& folder) {
    // The field shows native separators, and Execute converts back with fromNativeSeparators
    // before using the path.
    E_Verz->setText(QDir::toNativeSeparators(folder));
    Fill();
}

void TBiboBackupDlg::Fill() {
    // Cleared first so the list never keeps names from an earlier folder.
    files_.clear();
    if (mode_ == TMode::Backup) {
        files_ = ListLibraryFiles(E_Verz->text());
        L_Files->setText(QString::number(files_.size()) + QLatin1Char(' ') + GetText(8924));
    } else {
        // Restore mode lists archive_, whatever folder is shown. On failure a critical message is
        // shown, and the label and the OK button still follow whatever names ended up in files_.
        if (!ListBackupLibraryFiles(archive_, files_).Ok())
            hooks_.Tell(GetText(8931), QMessageBox::Critical);
        L_Files->setText(QString::number(files_.size()) + QLatin1Char(' ') + GetText(8925));
    }
    Memo1->setPlainText(files_.join(QLatin1Char('\n')));
    // Execute repeats this check, so an empty list never starts a backup or a restore.
    OKBtn->setEnabled(!files_.isEmpty());
}

void TBiboBackupDlg::SB_VerzClick() {
    if (!hooks_.ChooseFolder) return;
    const QString folder = hooks_.ChooseFolder(E_Verz->text());
    // An empty answer means the choice was cancelled; the current folder and its list stay.
    if (!folder.isEmpty()) SetFolder(folder);
}

bool TBiboBackupDlg::Execute() {
    if (files_.isEmpty()) return false;
    const QString folder = QDir::fromNativeSeparators(E_Verz->text());
    if (mode_ == TMode::Backup) {
        if (!hooks_.ChooseBackupToWrite) return false;
        // The last backup folder is offered as the start only while it still exists; otherwise the
        // start is empty.
        const QString start = QDir(backupFolder_).exists() ? backupFolder_ : QString();
        const QString target =
            hooks_.ChooseBackupToWrite(start, BackupFileProposal(QDate::currentDate()));
        if (target.isEmpty()) return false;
        // Updated as soon as a target is chosen, so the shared folder holds the target's directory
        // even when writing the backup then fails.
        backupFolder_ = QFileInfo(target).absolutePath();
        if (!CreateLibraryBackup(folder, target).Ok()) {
            // The failure message joins a translation text with the target path, quoted and in
            // native separators.
            hooks_.Tell(JoinMessage(GetText(5004),
                                    QLatin1Char('"') + QDir::toNativeSeparators(target) +
                                        QLatin1Char('"')));
            return false;
        }
        hooks_.Tell(GetText(8932));
        return true;
    }
    // The check box state is passed along as the choice of clearing the folder's content before
    // the restore.
    if (!RestoreLibraryBackup(archive_, folder, CB_ClearVerz->isChecked()).Ok()) {
        hooks_.Tell(GetText(8931), QMessageBox::Critical);
        return false;
    }
    hooks_.Tell(GetText(8933));
    return true;
}

void TBiboBackupDlg::accept() {
    // Without success QDialog::accept is not called, so a failure or a cancelled target choice
    // keeps the dialog open.
    if (Execute()) QDialog::accept();
}

} // namespace velto
