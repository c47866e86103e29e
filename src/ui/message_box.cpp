/*
 * Every message box is a modal QMessageBox with the caption "Velto", built and run by one helper.
 * The four public functions differ only in icon and buttons, and only AskQuestion returns the
 * button that was pressed.
 */
#include "ui/message_box.h"

namespace velto {
namespace {

QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                 QMessageBox::StandardButtons buttons) {
    // Built on the stack: exec blocks until the box closes, and its result is the clicked standard
    // button as an int, cast back here. Application modality blocks input to every window, not
    // only to parent.
    QMessageBox box(icon, QStringLiteral("Velto"), text, buttons, parent);
    box.setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

QString JoinMessage(const QString& first, const QString& second) {
    return first + QStringLiteral("\n\n") + second;
}

void ShowInformation(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Information, text, QMessageBox::Ok);
}
void ShowWarning(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Warning, text, QMessageBox::Ok);
}
void ShowError(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}
QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
    return show(parent, QMessageBox::Question, text, buttons);
}

} // namespace velto
