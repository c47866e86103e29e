#pragma once
// The colour dialog every window of Velto uses: the platform's dialog with the sixteen custom
// colours kept in "VELTO_COLORS.DAT" in the settings folder ("ColorA=" to "ColorP=" followed by
// six hexadecimal digits of the colour value 0x00BBGGRR, UTF-16 with BOM).
#include <QColor>
#include <QString>
#include <array>

class QWidget;

namespace velto {

inline constexpr int kCustomColourCount = 16;
using TCustomColours = std::array<QColor, kCustomColourCount>;

// Reads the custom colours from the file's lines; missing or bad lines leave that colour as it
// is in colours.
void ReadCustomColours(const QStringList& lines, TCustomColours& colours);
QStringList WriteCustomColours(const TCustomColours& colours);

// The dialog with the colour; the custom colours are loaded from the settings folder before and
// saved there afterwards (errors are ignored). False when cancelled.
bool ChooseColour(QWidget* parent, QColor& colour, const QString& settingsFolder);

} // namespace velto
