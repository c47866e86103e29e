#pragma once
// The form-sheet generator's drawing: a labelled border around the zone grid of a page, made of
// polylines and texts on the form-sheet layer. Widget-free; the dialog and the page editor's
// part (the question, the undo step) are in form_sheet_dlg.h.
#include "model/element.h"

#include <QString>

namespace velto {

struct TZoneGrid;

// What a side of the frame shows (the item index of the side boxes).
enum class TZoneLabels { None = 0, Numbers = 1, Letters = 2 };

struct TFormSheetOptions {
    TZoneLabels Top = TZoneLabels::Numbers;
    TZoneLabels Bottom = TZoneLabels::None;
    TZoneLabels Left = TZoneLabels::Letters;
    TZoneLabels Right = TZoneLabels::None;
    QString FontName = QStringLiteral("ARIAL");
    int FontSize = 40; // drawing units
    static constexpr int kMinFontSize = 6;
    static constexpr int kMaxFontSize = 96;
};

// Zone counts a grid read from a file may hold are taken into 1..999 before anything is drawn.
inline constexpr int kMaxZoneCount = 999;

// Spreadsheet letters of n ("A" for 1, "Z" for 26, "AA" for 27, at most three letters); below 1
// the number is written in decimal.
QString ZoneLetters(int n);

// The frame's elements in drawing order: the inner and the outer rectangle, the dividers and
// labels of each labelled side, the corner squares; every one on the form-sheet layer. Nothing
// when a zone would have no width or height (an empty or damaged grid).
TElementList MakeFormSheetFrame(const TZoneGrid& grid, const TFormSheetOptions& options);

} // namespace velto
