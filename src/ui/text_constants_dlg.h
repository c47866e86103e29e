#pragma once
// TTextkonstantenDlg: the text constants, ready-made texts offered for quick insertion in texts.
// The list lives in the settings folder ("USERTEXT.DAT", one constant per line); whenever it is
// shown or saved, blank entries are dropped and the rest is sorted ignoring case.
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velto {

// The entries without blank ones (after trimming), sorted ignoring case.
QStringList CleanTextConstants(const QStringList& entries);
// The constants of the file (an empty list when it is missing), cleaned.
QStringList ReadTextConstants(const QString& path);
bool WriteTextConstants(const QString& path, const QStringList& entries);

class TTextkonstantenDlg : public QDialog {
    Q_OBJECT
public:
    // path: the file of the constants; recent: the last used special characters.
    TTextkonstantenDlg(const QString& path, QList<int>& recent, QWidget* parent = nullptr);

    // The constants as the table holds them now.
    QStringList Entries() const;
    // The constants of the last load or OK.
    const QStringList& Constants() const { return constants_; }

    void B_AddClick();
    void B_DeleteClick();

    QTableWidget* SG_Texte = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* B_Add = nullptr;
    QPushButton* B_Delete = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill(const QStringList& entries);
    void OKBtnClick();

    QString path_;
    QStringList constants_;
};

} // namespace velto
