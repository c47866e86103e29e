#pragma once
// Aliased diagonal hatch lines set exactly the pixels QPainter's aliased line drawing sets:
// its one-pixel lines step along the major axis in fixed point from ends held in 1/64 pixel;
// its wider lines fill the line's rectangle, corners held in 1/64 pixel, row by row between
// edges stepped in 1/65536 pixel. Pixel centres on an edge make this arithmetic matter.
#include "render/direct_target.h"

#include <QPointF>
#include <QRgb>

namespace velto {

// What one-pixel lines drawn one after another remember: the direction of the last line drawn.
// A line that runs against the one before it starts half a pixel early.
struct TAliasedLineRun {
    int LastDirection = 0;
};

// A one-pixel aliased line from a to b (device pixels).
void DrawAliasedThinLine(const TDirectTarget& target, QPointF a, QPointF b, QRgb colour,
                         TAliasedLineRun& run);

// An aliased flat-capped line from a to b (device pixels), width whole pixels wide (at least
// two), that is neither horizontal nor vertical.
void DrawAliasedWideLine(const TDirectTarget& target, QPointF a, QPointF b, double width,
                         QRgb colour);

} // namespace velto
