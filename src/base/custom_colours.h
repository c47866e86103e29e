#pragma once
// The custom colours of the colour dialog, kept in the settings folder between runs: 16 lines
// "ColorA=" to "ColorP=", each followed by six hexadecimal digits of the colour value
// (0x00BBGGRR, as drawings store colours), in a UTF-16 text file like the other settings files.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace velto {

inline constexpr int kCustomColourCount = 16;

// Per slot the colour value a good line gives; a missing or bad line leaves its slot empty, so
// that the dialog keeps the colour it has there.
using TCustomColourSlots = std::array<std::optional<int32_t>, kCustomColourCount>;

TCustomColourSlots ParseCustomColours(const QStringList& lines);
// The 16 lines for the colour values, in slot order.
QStringList CustomColourLines(const std::array<int32_t, kCustomColourCount>& colours);

} // namespace velto
