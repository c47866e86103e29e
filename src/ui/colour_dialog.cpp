#include "ui/colour_dialog.h"

#include "base/colour.h"
#include "base/custom_colours.h"
#include "base/paths.h"
#include "base/text_file.h"

#include <QColorDialog>

namespace velto {
namespace {

int32_t ColourValue(const QColor& c) {
    return ColourRef(c.red(), c.green(), c.blue());
}

void LoadCustomColours(const QString& file) {
    const std::optional<QStringList> lines = ReadTextLines(file);
    if (!lines) return;
    const TCustomColourSlots found = ParseCustomColours(*lines);
    for (int i = 0; i < kCustomColourCount; ++i)
        if (found[size_t(i)]) QColorDialog::setCustomColor(i, ToQColor(*found[size_t(i)]));
}

void SaveCustomColours(const QString& file) {
    std::array<int32_t, kCustomColourCount> colours{};
    for (int i = 0; i < kCustomColourCount; ++i)
        colours[size_t(i)] = ColourValue(QColorDialog::customColor(i));
    WriteUtf16Lines(file, CustomColourLines(colours)); // a failed write only loses the colours
}

} // namespace

std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial,
                                   const QString& colourFile) {
    const QString file =
        colourFile.isEmpty() ? GetSettingsFolder() + kColourFileName : colourFile;
    LoadCustomColours(file);
    QColorDialog dialog(initial, parent);
    // Qt's own dialog: it shows the custom colours set above on every platform.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    SaveCustomColours(file);
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

} // namespace velto
