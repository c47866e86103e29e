#pragma once
// The colour dialog every window of the program opens: its custom colours come from the colour
// file in the settings folder (when it exists) and go back there when the dialog is confirmed.
#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace velto {

// The colour chosen, or nothing when the dialog was cancelled. colourFile: the custom-colour
// file (empty: the one in the settings folder).
std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial,
                                   const QString& colourFile = QString());

} // namespace velto
