#pragma once
// TBiboDlg: the name of a library page (new, copied or renamed), at most 30 characters.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velto {

class TBiboDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxName = 30;
    explicit TBiboDlg(const QString& preset, QWidget* parent = nullptr);
    QString Name() const;

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* E_Name = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace velto
