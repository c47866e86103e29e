#pragma once
// TBiboBackupDlg: the library backup (all of the library folder into a zip archive) and its
// restore (an archive into a folder, optionally in place of the folder's content).
#include "library/library_hooks.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace velto {

class TBiboBackupDlg : public QDialog {
    Q_OBJECT
public:
    enum class TMode { Backup, Restore };

    // folder: the library folder; backupFolder: the last folder backups went to (updated when a
    // backup is written); archive: the archive to restore (restore mode).
    TBiboBackupDlg(TMode mode, const QString& folder, QString& backupFolder,
                   const TLibraryHooks& hooks, const QString& archive = {},
                   QWidget* parent = nullptr);

    TMode Mode() const { return mode_; }
    // Lists the library files of the folder (backup) or the archive's library files (restore);
    // a damaged archive gives message 8931. OK is enabled when the list is not empty.
    void SetFolder(const QString& folder);
    QString Folder() const;
    QStringList Files() const { return files_; }
    // What OK does; true when the backup or restore succeeded (the dialog then closes).
    bool Execute();

    QLineEdit* E_Verz = nullptr;
    QToolButton* SB_Verz = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* L_Files = nullptr;
    QLabel* L_Verz = nullptr;
    QCheckBox* CB_ClearVerz = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void accept() override;

private:
    void Fill();
    void SB_VerzClick();

    TMode mode_;
    QString& backupFolder_;
    const TLibraryHooks& hooks_;
    QString archive_;
    QStringList files_;
};

} // namespace velto
