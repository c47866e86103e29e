/*
 * Builds hidden buttons that turn a click into the category's CommandRequested signal, and tags
 * each one with its command name in a dynamic property. ShowIfRun later reads that tag and shows
 * or hides the button according to whether the field registry runs that command. Each connection
 * uses the category as its context, so it ends when the category is destroyed.
 */
#include "properties/command_button.h"

#include "properties/category.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace velto {
namespace {

const char* const kCommandProperty = "veltoCommand";

} // namespace

QToolButton* ExTextButton(TPropertyCategory& category, const char* name, QLineEdit* field,
                          QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setProperty(kCommandProperty, kExTextCommand);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    QObject::connect(button, &QToolButton::clicked, &category, [&category, field] {
        emit category.CommandRequested(kExTextCommand, field);
    });
    return button;
}

QPushButton* CommandButton(TPropertyCategory& category, const char* name,
                           const QString& command, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty(kCommandProperty, command);
    button->hide();
    QObject::connect(button, &QPushButton::clicked, &category, [&category, button, command] {
        emit category.CommandRequested(command, button);
    });
    return button;
}

void ShowIfRun(QAbstractButton* button, const TFieldRegistry& fields) {
    const bool run = fields.RunsCommand(button->property(kCommandProperty).toString());
    // Visibility changes only when it disagrees with run: a hidden button whose command runs is
    // shown, and a shown one whose command does not run is hidden.
    if (button->isHidden() == run) button->setVisible(run);
}

} // namespace velto
