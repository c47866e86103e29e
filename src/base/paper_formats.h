#pragma once
// The paper formats offered for new pages, in list order, portrait sides in millimetres.
#include <array>

namespace velto {

struct TPaperFormat {
    const char* Name;    // shown as written; empty for entry 0
    int Width;           // portrait width in mm (0 for the user size)
    int Height;          // portrait height in mm
    int NameMessage = 0; // message number of the name when it is translated
};

// Entry 0 is the user-defined size, named by message 8488 ("User").
inline constexpr int kUserPaperFormat = 0;
inline constexpr std::array<TPaperFormat, 19> kPaperFormats = {{
    {"", 0, 0, 8488},
    {"A0", 841, 1189},
    {"A1", 594, 841},
    {"A2", 420, 594},
    {"A3", 297, 420},
    {"A4", 210, 297},
    {"A5", 148, 210},
    {"B4", 250, 353},
    {"B5", 176, 250},
    {"C3", 324, 458},
    {"C4", 229, 324},
    {"C5", 162, 229},
    {"US-Legal", 216, 356},
    {"Ansi-A (Letter)", 216, 279},
    {"Ansi-B (Ledger)", 279, 432},
    {"Ansi-C", 432, 559},
    {"Ansi-D", 559, 864},
    {"Ansi-E", 864, 1118},
    {"Ansi-F", 711, 1016},
}};

// The format whose sides equal the smaller and the larger of the two values, in either
// orientation; kUserPaperFormat when none does.
constexpr int FindPaperFormat(int width, int height) {
    const int shorter = width < height ? width : height;
    const int longer = width < height ? height : width;
    for (int i = 1; i < static_cast<int>(kPaperFormats.size()); ++i)
        if (kPaperFormats[i].Width == shorter && kPaperFormats[i].Height == longer) return i;
    return kUserPaperFormat;
}

} // namespace velto
