#pragma once
// TValueDlg: the value request. In text mode it asks for any text (the value of a component
// placed from the library); in number mode for a number within a range (the rotate and scale
// commands): a comma counts as the decimal point, and text that is no number or lies outside
// the range keeps the dialog open with message 8101 naming the range.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velto {

class TValueDlg : public QDialog {
    Q_OBJECT
public:
    // Text mode: title and the text to edit.
    TValueDlg(const QString& title, const QString& text, QWidget* parent = nullptr);
    // Number mode: the prompt beside the field and the bounds; the shown value is rounded to
    // decimals.
    TValueDlg(const QString& prompt, double minimum, double maximum, int decimals,
              QWidget* parent = nullptr);

    bool NumberMode() const { return numberMode_; }
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    // Number mode: the value taken on OK (or the one preset).
    double Value() const { return value_; }
    void SetValue(double value);
    QString Text() const;

    // Shows a message of the dialog (number mode refusals). Null: an information box.
    std::function<void(const QString&)> ShowMessage;

    QLabel* L_Prompt = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build(const QString& prompt);

    bool numberMode_ = false;
    double minimum_ = -1000000;
    double maximum_ = 1000000;
    int decimals_ = 1;
    double value_ = 0;
};

// Number mode: shows the dialog with value preset; true and the entered value on OK.
bool AskValue(QWidget* parent, const QString& prompt, double minimum, double maximum, int decimals,
              double& value);
// Text mode: true and the edited text on OK.
bool AskText(QWidget* parent, const QString& title, QString& text);

} // namespace velto
