#pragma once
// Hatch lines written straight into the pixels of the image a QPainter paints on. Hatch lines
// run horizontally, vertically or at 45 degrees, are already clipped to their outline and have
// flat caps: each is a rectangle whose pixels can be computed directly, row by row, at a
// fraction of what QPainter's line drawing costs per line.
//
// Antialiased: lines of one pixel cover what QPainter's one-pixel lines cover (axis lines the
// area of the one-pixel rectangle, diagonals one pixel across the major axis split between two
// pixels); wider lines the area of their rectangle. Aliased axis lines set the pixels whose
// centre lies inside the line's rectangle, right and lower sides included, as QPainter does;
// aliased diagonals follow QPainter's arithmetic (render/direct_hatch_aliased.h).
#include "raster/direct_target.h"

#include <QLineF>
#include <QRect>
#include <QRgb>
#include <vector>

namespace velto {

// Whether DrawHatchLinesDirect draws lines (logical coordinates) on this target: every line is
// horizontal, vertical or at 45 degrees, with finite coordinates.
bool CanDrawHatchLinesDirect(const TDirectTarget& target, const std::vector<QLineF>& lines);

// Draws lines (logical coordinates) widthPixels wide with flat caps in the opaque colour, one
// after the other like QPainter::drawLines. One-pixel lines are cut at the sides of the whole
// image (the target's Device), as QPainter cuts them, whatever the clip. Call only when
// CanDrawHatchLinesDirect is true; lines it would refuse are skipped.
void DrawHatchLinesDirect(const TDirectTarget& target, const std::vector<QLineF>& lines,
                          double widthPixels, QRgb colour);

} // namespace velto
