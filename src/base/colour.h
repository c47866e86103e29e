#pragma once
// Colour values of the drawing model: Windows colour values 0x00BBGGRR in 32-bit integers.
#include <QColor>
#include <cstdint>

namespace velto {

// Red in the low byte, then green, then blue.
inline QColor ToQColor(int32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Colour value of red, green and blue parts 0..255.
constexpr int32_t ColourRef(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// R + G + B, 0..765: the brightness that picks the hatch colour of a selected fill.
constexpr int ColourBrightness(int32_t colour) {
    return (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF);
}

} // namespace velto
