#pragma once
// TAnwenderVariablenDlg: the user variables of a drawing, a table of names and texts saved with
// the file; a text shows the value of a variable where it holds its name in angle brackets.
// Names are unique ignoring case; OK is refused while two rows share a name or while an entry
// is longer than the file can hold; Cancel drops the edits.
#include "document/document.h"
#include "document/user_variables_block.h" // kMaxUserVariableEntry: name, "|" and value

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velto {

class TAnwenderVariablenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAnwenderVariablenDlg(QList<int>& recent, QWidget* parent = nullptr);

    // The rows to show (the dialog tidies them when it is shown) and the rows it holds now, in
    // table order, without rows whose name is empty.
    void SetRows(const TUserVariables& rows);
    TUserVariables Rows() const;

    // Trims the names and shows a message for each pair of names that are equal ignoring case;
    // true when there is such a pair.
    bool CheckDuplicates();
    // Shows a message for the first entry the file cannot hold; true when there is one.
    bool CheckLengths();

    void B_AddClick();
    void B_DeleteClick();

    QTableWidget* SG_UserVar = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* B_Add = nullptr;
    QPushButton* B_Delete = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill(const TUserVariables& rows);
    void TrimNames();
    void SortRows();
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    void CommitEditor();

    TUserVariables saved_; // the rows when the dialog was shown, for Cancel
};

} // namespace velto
