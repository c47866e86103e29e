#pragma once
// Small helpers of the schematic tools' dialogs: controls named after their control name (tests
// find them by it) and buttons captioned from the translation table.
#include "base/translation_table.h"

#include <QPushButton>
#include <QString>

namespace velto {

template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QPushButton* Button(QWidget* parent, const char* name, int message) {
    return Named(new QPushButton(GetText(message), parent), name);
}

} // namespace velto
