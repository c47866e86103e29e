/*
 * Builds a modal dialog that asks for one name. A line edit sits inside a group box, preset with
 * the given text and limited to kMaxName characters. It sits above an OK button wired to accept
 * and a cancel button wired to reject. Name reads the edit's text once the dialog has closed.
 * showEvent focuses the edit and selects its text, so typing replaces the preset.
 */
#include "library/bibo_dlg.h"

#include "base/translation_table.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

TBiboDlg::TBiboDlg(const QString& preset, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TBiboDlg"));
    setWindowTitle(GetText(5900));
    GroupBox1 = new QGroupBox(GetText(5902), this);
    E_Name = new QLineEdit(GroupBox1);
    E_Name->setObjectName(QStringLiteral("E_Name"));
    // QLineEdit applies the limit to the preset set below as well, so Name never returns more than
    // kMaxName characters.
    E_Name->setMaxLength(kMaxName);
    E_Name->setMinimumWidth(260);
    E_Name->setText(preset);
    auto* inner = new QVBoxLayout(GroupBox1);
    inner->addWidget(E_Name);
    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = buttons->addButton(GetText(5901), QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(buttons);
}

QString TBiboDlg::Name() const {
    return E_Name->text();
}

void TBiboDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    E_Name->setFocus();
    E_Name->selectAll();
}

} // namespace velto
