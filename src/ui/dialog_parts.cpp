/*
 * Creates the common dialog controls as children of the given parent, which owns and deletes them,
 * and sets each one's objectName through one helper. None of them is placed in a layout, so the
 * caller still adds them to one. OkCancelButtons also names its two buttons "OKBtn" and
 * "CancelBtn" and connects the box to the dialog's accept and reject.
 */
#include "ui/dialog_parts.h"

#include "base/translation_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace velto {
namespace {

// Sets the objectName from a Latin-1 name and passes the widget through, so each builder stays one
// expression.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

QSpinBox* NamedSpin(QWidget* parent, const char* name, int minimum, int maximum,
                    const QString& suffix) {
    auto* spin = Named(new QSpinBox(parent), name);
    // A spin box clamps its value into the range, so the value starts at minimum when 0 lies below
    // it.
    spin->setRange(minimum, maximum);
    spin->setSuffix(suffix);
    return spin;
}

QCheckBox* NamedCheck(QWidget* parent, const char* name, const QString& caption) {
    return Named(new QCheckBox(caption, parent), name);
}

QRadioButton* NamedRadio(QWidget* parent, const char* name, const QString& caption) {
    return Named(new QRadioButton(caption, parent), name);
}

QComboBox* NamedCombo(QWidget* parent, const char* name) {
    return Named(new QComboBox(parent), name);
}

QLineEdit* NamedEdit(QWidget* parent, const char* name) {
    return Named(new QLineEdit(parent), name);
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    return Named(new QPushButton(caption, parent), name);
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& caption) {
    return Named(new QLabel(caption, parent), name);
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog, int cancelMessage) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // Only the cancel caption is replaced; the OK button keeps the text the button box gives it.
    cancel->setText(GetText(cancelMessage));
    // Clicking OK or Cancel goes through accept or reject, and so through any override of done in
    // the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace velto
