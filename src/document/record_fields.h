#pragma once
// Pieces the element records of several kinds share: point lists, the rounding of coordinates
// of older files, the switches and colours of the line decorations and hatches, the outline
// fields of closed figures, font names and the rectangles older files keep instead of corners.
#include "model/record_context.h"
#include "model/element.h"

#include <array>
#include <vector>

namespace velto {

// Versions at which the records change.
inline constexpr int kVersion50 = 50;
inline constexpr int kVersion60 = 60;
inline constexpr int kVersion62 = 62;
inline constexpr int kVersion63 = 63;
inline constexpr int kVersion70 = 70;
inline constexpr int kVersion80 = 80;

// int32 count - 1, then the points. A count the remaining data cannot hold is damage.
void WritePointList(TByteWriter& out, const std::vector<TRPoint>& points);
std::vector<TRPoint> ReadPointList(TByteReader& in);

// Coordinates of files below version 60 are rounded to whole drawing units, half to even.
float RoundToUnit(float value);
TRPoint RoundToUnit(TRPoint p);
void RoundToUnits(std::vector<TRPoint>& points);

// Four float32 left, top, right, bottom (files below version 60), rounded to whole units.
TRRect ReadRoundedRect(TByteReader& in);
// The corners of an axis-parallel rectangle: top-left, top-right, bottom-right, bottom-left.
std::array<TRPoint, 4> RectCorners(const TRRect& r);

// Inner line and cross strokes: byte, byte, int32, int32 (version 80). Older files give the
// built-in values (both off, yellow and blue), whatever the presets say.
void WriteLineDecorations(TByteWriter& out, const TElement& e);
void ReadLineDecorations(TByteReader& in, int version, TElement& e);

// Hatch width and distance: int32, int32 (version 80); older files give 1 and 20.
void WriteHatch(TByteWriter& out, const TElement& e);
void ReadHatch(TByteReader& in, int version, TElement& e);

// TwoColor (byte), Color2 (int32), ClosedLineStyle (int32) of closed figures (version 70 on);
// older files give a solid outline in one colour, second colour red.
void WriteClosedOutline(TByteWriter& out, const TElement& e);
void ReadClosedOutline(TByteReader& in, int version, TElement& e);

// Font names: counted short strings, fixed short strings of 20 below version 60. A font the
// system lacks becomes "Arial".
QString ReadFontName(TByteReader& in, int version);

// Short texts that drawings repeat many times (value labels, identifier prefixes, parts-list
// columns, library names) are shared while reading: a text equal to one read lately becomes a
// copy of it, sharing its characters. Returns text or that copy (text itself without a table in
// the context).
QString SharedText(QString text, TReadContext& ctx);

} // namespace velto
