#pragma once
// Aliased diagonal hatch lines set exactly the pixels QPainter's aliased line drawing sets:
// its one-pixel lines step along the major axis in fixed point from ends held in 1/64 pixel;
// its wider lines fill the line's rectangle, corners held in 1/64 pixel, row by row between
// edges stepped in 1/65536 pixel. Pixel centres on an edge make this arithmetic matter.
#include "raster/direct_target.h"

#include <QPointF>
#include <QRgb>
#include <cstdint>

namespace velto {

// What one-pixel lines drawn one after another remember: the direction of the last line drawn.
// A line that runs against the one before it starts half a pixel early.
struct TAliasedLineRun {
    int LastDirection = 0;
};

// Cuts a one-pixel line from (x1, y1) to (x2, y2) (device pixels) where QPainter cuts it: a
// pixel outside the device's sides; true when nothing is left. Cutting there, not at the clip,
// keeps a line's pixels the same whatever the clip (painting in bands).
bool CutThinLineToDevice(double& x1, double& y1, double& x2, double& y2, const QRect& device);

// Of the steps along a line's major axis (whole pixels from majorFrom, the minor position
// minorFrom and its change per step in 1/65536 pixel), the window that may reach the clip;
// steep tells whether the major axis is y.
void StepWindow(const QRect& clip, bool steep, int majorFrom, int64_t minorFrom, int64_t step,
                int& first, int& last);

// A one-pixel aliased line from a to b (device pixels) on a device of the given size.
void DrawAliasedThinLine(const TDirectTarget& target, const QRect& device, QPointF a, QPointF b,
                         QRgb colour, TAliasedLineRun& run);

// An aliased flat-capped line from a to b (device pixels), width whole pixels wide (at least
// two), that is neither horizontal nor vertical.
void DrawAliasedWideLine(const TDirectTarget& target, QPointF a, QPointF b, double width,
                         QRgb colour);

} // namespace velto
