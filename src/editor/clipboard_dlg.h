#pragma once
// TClipboardDlg: asks how "Copy as picture" renders the page: the resolution (75, 150 or 300 dpi)
// and whether all elements or only the selection are copied.
#include <QDialog>

class QDialogButtonBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velto {

class TClipboardDlg : public QDialog {
    Q_OBJECT
public:
    explicit TClipboardDlg(QWidget* parent = nullptr);

    // Before every showing: the selection choice is enabled only when something is selected, and
    // is then preselected; otherwise "All" is chosen. The resolution keeps the last choice.
    void Prepare(bool hasSelection);
    // 75, 150 or 300.
    int Resolution() const;
    bool SelectionOnly() const;
    void ApplyLanguage();

    QGroupBox* GB_Resolution;
    QRadioButton* RB_75;
    QRadioButton* RB_150;
    QRadioButton* RB_300;
    QGroupBox* GB_Output;
    QRadioButton* RB_Alles;
    QRadioButton* RB_Markierung;
    QDialogButtonBox* Buttons;
    QPushButton* B_OK;
    QPushButton* B_Cancel;
};

} // namespace velto
