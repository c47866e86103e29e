#pragma once
// Strokes one pixel wide written straight into the image. QPainter draws such pens with its
// line walker, one step per pixel along the major axis of each segment. Antialiased, two pixels
// across share the coverage by the line's distance from their centres, the ends are cut to the
// fraction of the pixel they reach, and caps extend open ends by half a pixel. Aliased, one
// pixel per step, with a pixel left out or put in where segments meet so that the line has no
// doubled pixels and no gaps. Dashes are counted in 64ths of a pixel along the major axis and
// continue from segment to segment. This draws the same pixels with the same coverage, without
// QPainter's per-call set-up.
#include "raster/direct_target.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QRgb>
#include <vector>

namespace velto {

// Strokes path (logical coordinates) one pixel wide in the opaque colour, antialiased or
// aliased as the target. Lines are cut to the whole image (the target's Device) before dashing,
// as QPainter does, so dashes lie the same whatever the clip. dashes: lengths in pixels, dash
// and gap in turn; empty for a solid line. caps: open ends get half a pixel more.
void StrokeThinDirect(const TDirectTarget& target, const QPainterPath& path,
                      const std::vector<double>& dashes, bool caps, QRgb colour);
// The same for the elements of such a path, made without the path.
void StrokeThinDirect(const TDirectTarget& target,
                      const std::vector<QPainterPath::Element>& elements,
                      const std::vector<double>& dashes, bool caps, QRgb colour);

// The same for the path through points (logical coordinates), closed back to the first point when
// asked, without building the path: what StrokeThinDirect draws for moveTo, lineTo ... and
// closeSubpath of these points.
void StrokeThinPolylineDirect(const TDirectTarget& target, const QPolygonF& points, bool closed,
                              const std::vector<double>& dashes, bool caps, QRgb colour);

} // namespace velto
