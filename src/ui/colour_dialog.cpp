#include "ui/colour_dialog.h"

#include "base/colour.h"
#include "base/paths.h"
#include "base/text_file.h"

#include <QColorDialog>
#include <QDir>

namespace velto {

void ReadCustomColours(const QStringList& lines, TCustomColours& colours) {
    const TCustomColourSlots found = ParseCustomColours(lines);
    for (int i = 0; i < kCustomColourCount; ++i)
        if (found[size_t(i)]) colours[size_t(i)] = ToQColor(*found[size_t(i)]);
}

QStringList WriteCustomColours(const TCustomColours& colours) {
    std::array<int32_t, kCustomColourCount> values{};
    for (int i = 0; i < kCustomColourCount; ++i) {
        const QColor& c = colours[size_t(i)];
        values[size_t(i)] = ColourRef(c.red(), c.green(), c.blue());
    }
    return CustomColourLines(values);
}

bool ChooseColour(QWidget* parent, QColor& colour, const QString& settingsFolder) {
    const QString file = QDir(settingsFolder).filePath(kColourFileName);
    TCustomColours colours;
    for (int i = 0; i < kCustomColourCount; ++i)
        colours[size_t(i)] = QColorDialog::customColor(i);
    if (const auto lines = ReadTextLines(file)) ReadCustomColours(*lines, colours);
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(i, colours[size_t(i)]);
    QColorDialog dialog(colour, parent);
    // Qt's own dialog: it shows the custom colours set above on every platform.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    for (int i = 0; i < kCustomColourCount; ++i)
        colours[size_t(i)] = QColorDialog::customColor(i);
    WriteUtf16Lines(file, WriteCustomColours(colours));
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) return false;
    colour = chosen;
    return true;
}

} // namespace velto
