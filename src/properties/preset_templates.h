#pragma once
// Presets for new elements as the properties panel edits them: one template element per preset
// group, made from the current presets when the panel shows it, and written back into the
// presets after every change (so the next element a tool makes takes it).
#include "model/element.h"

namespace velto {

struct TPresets;

// The preset groups; the first nine are the entries of Settings > Presets (by their tags).
enum class TPresetGroup {
    Line = 1,
    Area = 2,
    Dimension = 3,
    Text = 4,
    TextRect = 5,
    Identifier = 6,
    Value = 7,
    Contact = 8,
    SolderPoint = 9,
    Bezier = 10,
    Freehand = 11,
};

// The tool name of the group for the banner (4101 "Line" ... 4120 "Freehand line").
int PresetTitleMessage(TPresetGroup group);

// A template element of the group with the values of the current presets, selected.
TElementPtr MakePresetTemplate(TPresetGroup group);
// Writes the template's values into the group's presets.
void StorePresetTemplate(TPresetGroup group, const TElement& element, TPresets& presets);

} // namespace velto
