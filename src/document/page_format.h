#pragma once
// The page formats of the page-format selector: index 0 is the user-defined size, indices 1 to 18
// are the named formats. A page matches a format when its sides equal the format's sides exactly,
// in either orientation.
#include <QString>

namespace velto {

struct TPageFormat {
    const char* Name;
    int ShortSide; // millimetres
    int LongSide;  // millimetres
};

inline constexpr int kUserDefinedPageFormat = 0;

// Number of entries of the selector, the user-defined entry included.
int PageFormatCount();

// The format with the given index (1 .. PageFormatCount() - 1); null for 0 and out-of-range
// indices.
const TPageFormat* PageFormatAt(int index);

// The index of the format matching a page of width x height millimetres; 0 when none matches.
int PageFormatIndex(int widthMm, int heightMm);

// The format's name; an empty string for the user-defined entry (its caption is a message text).
QString PageFormatName(int index);

// Portrait is width < height; a square page counts as landscape.
inline bool IsPortrait(int widthMm, int heightMm) {
    return widthMm < heightMm;
}

struct TPageSize {
    int Width = 0;
    int Height = 0;
};

// The page size of a format in the chosen orientation; {0, 0} for the user-defined entry.
TPageSize PageFormatSize(int index, bool portrait);

} // namespace velto
