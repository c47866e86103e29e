/*
 * Runs the platform colour dialog with its sixteen custom colours carried through a settings file.
 * ChooseColour starts from the dialog's current custom colours, overlays what ReadCustomColours
 * finds in the file and hands them to the dialog. After the dialog closes, it writes them back
 * with WriteCustomColours, whether or not a colour was chosen.
 */
#include "ui/colour_dialog.h"

#include "base/paths.h"
#include "base/text_file.h"

#include <QColorDialog>
#include <QDir>

namespace velto {
namespace {

// The key of custom colour index, with its "=": 0 gives "ColorA=", 15 gives "ColorP=".
QString KeyOf(int index) {
    return QStringLiteral("Color") + QChar(u'A' + index) + QLatin1Char('=');
}

} // namespace

void ReadCustomColours(const QStringList& lines, TCustomColours& colours) {
    for (const QString& line : lines) {
        for (int i = 0; i < kCustomColourCount; ++i) {
            const QString key = KeyOf(i);
            // The key is matched ignoring case, and a later line with the same key overrides an
            // earlier one.
            if (!line.startsWith(key, Qt::CaseInsensitive)) continue;
            const QString digits = line.mid(key.size()).trimmed();
            bool ok = false;
            const uint value = digits.toUInt(&ok, 16);
            // Only exactly six digits count; the value holds red in its low byte, so "0000FF" is
            // pure red.
            if (ok && digits.size() == 6)
                colours[size_t(i)] = QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
        }
    }
}

QStringList WriteCustomColours(const TCustomColours& colours) {
    QStringList lines;
    for (int i = 0; i < kCustomColourCount; ++i) {
        const QColor& c = colours[size_t(i)];
        const uint value = uint(c.red()) | (uint(c.green()) << 8) | (uint(c.blue()) << 16);
        // Six digits, zero-padded, in upper case: red 255, green 128, blue 0 give the value
        // 0x0080FF and "0080FF". Alpha is not kept.
        lines.append(KeyOf(i) + QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper());
    }
    return lines;
}

bool ChooseColour(QWidget* parent, QColor& colour, const QString& settingsFolder) {
    const QString file = QDir(settingsFolder).filePath(kColourFileName);
    TCustomColours colours;
    for (int i = 0; i < kCustomColourCount; ++i)
        colours[size_t(i)] = QColorDialog::customColor(i);
    if (const auto lines = ReadTextLines(file)) ReadCustomColours(*lines, colours);
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(i, colours[size_t(i)]);
    const QColor chosen = QColorDialog::getColor(colour, parent);
    for (int i = 0; i < kCustomColourCount; ++i)
        colours[size_t(i)] = QColorDialog::customColor(i);
    // Runs before the cancel check, so custom colours edited in a cancelled dialog are saved too;
    // the result of writing is ignored.
    WriteUtf16Lines(file, WriteCustomColours(colours));
    if (!chosen.isValid()) return false;
    colour = chosen;
    return true;
}

} // namespace velto
