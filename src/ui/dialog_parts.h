#pragma once
// Small builders of the controls every dialog uses: each control carries its name as its
// objectName, so that tests and the help find it.
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace velto {

QSpinBox* NamedSpin(QWidget* parent, const char* name, int minimum, int maximum,
                    const QString& suffix = QString());
QCheckBox* NamedCheck(QWidget* parent, const char* name, const QString& caption);
QRadioButton* NamedRadio(QWidget* parent, const char* name, const QString& caption);
QComboBox* NamedCombo(QWidget* parent, const char* name);
QLineEdit* NamedEdit(QWidget* parent, const char* name);
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& caption = QString());
// OK ("OK") and cancel (caption of cancelMessage) buttons wired to accept and reject.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, int cancelMessage);

} // namespace velto
