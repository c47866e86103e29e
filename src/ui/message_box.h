#pragma once
// Message boxes as every window shows them: caption "Velto", application-modal, one icon.
#include <QMessageBox>
#include <QString>

namespace velto {

// Parts of a message are separated by an empty line.
QString JoinMessage(const QString& first, const QString& second);

void ShowInformation(QWidget* parent, const QString& text);
void ShowWarning(QWidget* parent, const QString& text);
void ShowError(QWidget* parent, const QString& text);
QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons);

} // namespace velto
