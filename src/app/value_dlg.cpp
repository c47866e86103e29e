/*
 * Builds a modal dialog with one line edit that runs in one of two modes. Text mode takes whatever
 * is typed; number mode checks the typed value against a range before the dialog closes. Both
 * constructors share Build for the widgets, and the overridden accept is where number mode parses,
 * checks and stores the value. AskValue and AskText construct, preset, exec and read back, and
 * leave the caller's variable untouched on cancel.
 */
#include "app/value_dlg.h"

#include "base/translation_table.h"
#include "ui/message_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace velto {
namespace {

// Up to 15 significant digits in 'g' form, so 2.5 shows as "2.5" with no trailing zeros.
QString NumberText(double v) {
    return QString::number(v, 'g', 15);
}

} // namespace

TValueDlg::TValueDlg(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent) {
    // An empty prompt hides the label, so text mode shows only the field; numberMode_ keeps its
    // default false.
    Build(QString());
    setWindowTitle(title);
    Edit1->setText(text);
}

TValueDlg::TValueDlg(const QString& prompt, double minimum, double maximum, int decimals,
                     QWidget* parent)
    : QDialog(parent), numberMode_(true), minimum_(minimum), maximum_(maximum),
      decimals_(decimals) {
    Build(prompt);
    setWindowTitle(QStringLiteral("Velto"));
}

void TValueDlg::Build(const QString& prompt) {
    setObjectName(QStringLiteral("TValueDlg"));
    L_Prompt = new QLabel(prompt, this);
    L_Prompt->setVisible(!prompt.isEmpty());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(240);
    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = buttons->addButton(GetText(8100), QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // OK goes through the overridden accept, so number mode can refuse and keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &TValueDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(L_Prompt);
    row->addWidget(Edit1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void TValueDlg::SetValue(double value) {
    value_ = value;
    // Only the shown text is rounded: with decimals 1, 12.345 shows as 12.3, while value_ keeps
    // 12.345 until OK stores the parsed text.
    const double factor = std::pow(10.0, decimals_);
    Edit1->setText(NumberText(std::round(value * factor) / factor));
    Edit1->selectAll();
}

QString TValueDlg::Text() const {
    return Edit1->text();
}

void TValueDlg::accept() {
    if (!numberMode_) {
        QDialog::accept();
        return;
    }
    QString text = Edit1->text().trimmed();
    // The comma is taken as the decimal point, so "1,5" parses as 1.5.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that is no number is refused like a value out of range: it never counts as 0.
    if (!ok || !std::isfinite(value) || value < minimum_ || value > maximum_) {
        // With bounds -360 and 360 the message ends in "-360 ... 360".
        const QString message = GetText(8101) + QLatin1Char(' ') + NumberText(minimum_) +
                                QStringLiteral(" ... ") + NumberText(maximum_);
        if (ShowMessage)
            ShowMessage(message);
        else
            ShowInformation(this, message);
        // Focus and selection return to the field so the next typing replaces the refused text.
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    value_ = value;
    QDialog::accept();
}

void TValueDlg::showEvent(QShowEvent* event) {
    // Focus is set after the base show so the whole preset text is selected and typing replaces
    // it.
    QDialog::showEvent(event);
    Edit1->setFocus();
    Edit1->selectAll();
}

bool AskValue(QWidget* parent, const QString& prompt, double minimum, double maximum, int decimals,
              double& value) {
    TValueDlg dialog(prompt, minimum, maximum, decimals, parent);
    dialog.SetValue(value);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.Value();
    return true;
}

bool AskText(QWidget* parent, const QString& title, QString& text) {
    TValueDlg dialog(title, text, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.Text();
    return true;
}

} // namespace velto
