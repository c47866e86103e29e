#pragma once
// TValueDlg: asks for one number within a range (the rotate and scale commands), with the prompt
// beside the field and the caption "Velto".
#include <QDialog>

class QDoubleSpinBox;
class QLabel;

namespace velto {

class TValueDlg : public QDialog {
    Q_OBJECT
public:
    TValueDlg(const QString& prompt, double minimum, double maximum, int decimals,
              QWidget* parent = nullptr);
    double Value() const;
    void SetValue(double value);

    QLabel* L_Prompt;
    QDoubleSpinBox* SE_Value;
};

// Shows the dialog with value preset (limited to the range); true and the entered value on OK.
bool AskValue(QWidget* parent, const QString& prompt, double minimum, double maximum, int decimals,
              double& value);

} // namespace velto
