/*
 * Maps page sizes in millimetres to the named formats of the selector and back. The table holds
 * only the named formats, so selector index i stands for table entry i - 1, and index 0 is left to
 * the user-defined size.
 */
#include "document/page_format.h"

#include <algorithm>
#include <array>

namespace velto {
namespace {

constexpr std::array<TPageFormat, 18> kFormats{{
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

} // namespace

int PageFormatCount() {
    return static_cast<int>(kFormats.size()) + 1;
}

const TPageFormat* PageFormatAt(int index) {
    if (index < 1 || index > static_cast<int>(kFormats.size())) return nullptr;
    return &kFormats[index - 1];
}

// The sides are sorted first so that orientation does not matter: 297 x 210 and 210 x 297 both
// become 210/297, match A4 at table position 4 and give index 5.
int PageFormatIndex(int widthMm, int heightMm) {
    const int shortSide = std::min(widthMm, heightMm);
    const int longSide = std::max(widthMm, heightMm);
    for (int i = 0; i < static_cast<int>(kFormats.size()); ++i)
        if (kFormats[i].ShortSide == shortSide && kFormats[i].LongSide == longSide) return i + 1;
    return kUserDefinedPageFormat;
}

QString PageFormatName(int index) {
    const TPageFormat* format = PageFormatAt(index);
    return format ? QString::fromLatin1(format->Name) : QString();
}

TPageSize PageFormatSize(int index, bool portrait) {
    const TPageFormat* format = PageFormatAt(index);
    if (!format) return {};
    // Portrait puts the short side first: A4 gives 210 x 297, landscape gives 297 x 210.
    return portrait ? TPageSize{format->ShortSide, format->LongSide}
                    : TPageSize{format->LongSide, format->ShortSide};
}

} // namespace velto
