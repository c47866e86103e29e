#pragma once
// Buttons of the component and contact categories that hand a command to the main window: the
// "..." beside a text field (the extended text dialog for that field) and the component editor's
// button. They show only while the main window runs their command.
#include <QString>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace velto {

class TFieldRegistry;
class TPropertyCategory;

inline const QString kExTextCommand = QStringLiteral("ExText");
inline const QString kComponentEditorCommand = QStringLiteral("ComponentEditor");

// A "..." button beside field: a click asks for the extended text dialog of the field (command
// "ExText" with the field as its source).
QToolButton* ExTextButton(TPropertyCategory& category, const char* name, QLineEdit* field,
                          QWidget* parent);

// A push button that asks for command with itself as the source.
QPushButton* CommandButton(TPropertyCategory& category, const char* name,
                           const QString& command, QWidget* parent);

// Shows the button only when the main window runs its command.
void ShowIfRun(QAbstractButton* button, const TFieldRegistry& fields);

} // namespace velto
