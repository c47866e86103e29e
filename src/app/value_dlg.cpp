#include "app/value_dlg.h"

#include "base/translation_table.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

TValueDlg::TValueDlg(const QString& prompt, double minimum, double maximum, int decimals,
                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TValueDlg"));
    setWindowTitle(QStringLiteral("Velto"));
    L_Prompt = new QLabel(prompt, this);
    SE_Value = new QDoubleSpinBox(this);
    SE_Value->setObjectName(QStringLiteral("SE_Value"));
    SE_Value->setDecimals(decimals);
    SE_Value->setRange(minimum, maximum);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(L_Prompt);
    row->addWidget(SE_Value);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

double TValueDlg::Value() const {
    return SE_Value->value();
}

void TValueDlg::SetValue(double value) {
    SE_Value->setValue(value);
    SE_Value->selectAll();
}

bool AskValue(QWidget* parent, const QString& prompt, double minimum, double maximum, int decimals,
              double& value) {
    TValueDlg dialog(prompt, minimum, maximum, decimals, parent);
    dialog.SetValue(value);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.Value();
    return true;
}

} // namespace velto
