#pragma once
// Strokes of closed convex outlines with mitre joins (rectangles, chamfered rectangles) written
// straight into the image. Such a stroke is exactly the ring between the outline moved out by
// half the pen width and the outline moved in by as much, with corners where the moved edges
// meet; filling that ring costs a fraction of QPainter's stroker, which builds the same ring.
#include "raster/direct_target.h"

#include <QPainterPath>
#include <QRgb>

namespace velto {

// Strokes path, one closed subpath of straight segments forming a convex outline whose
// corners turn by at most 119 degrees (so the mitres stay within any mitre limit), with a pen
// widthPixels wide in the opaque colour, antialiased or aliased as the target. False, with
// nothing drawn, for any other path or when the inner ring would turn inside out.
bool StrokeConvexMitreDirect(const TDirectTarget& target, const QPainterPath& path,
                             double widthPixels, QRgb colour);

} // namespace velto
