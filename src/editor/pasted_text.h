#pragma once
// Plain text from the clipboard as a drawing element: one line becomes a text, several lines a
// text frame sized to the text (at most 0.6 of the page in each direction).
#include "model/element.h"

#include <QString>

namespace velto {

class TPage;

// Largest share of the page's width and height a pasted text frame takes.
inline constexpr double kPastedFrameShare = 0.6;

// Line breaks of any platform (CR LF, CR, LF) separate lines. Text without a break becomes a
// text with the text presets, anchored at (0, 0). Text with a break becomes a text frame with the
// text-frame presets at (0, 0): width = min(widest line, 0.6 x page width), height =
// min(bottom of the last line at that width, 0.6 x page height). Empty text gives nothing.
TElementPtr MakePastedText(const QString& clipboardText, const TPage& page, int language = 0);

} // namespace velto
