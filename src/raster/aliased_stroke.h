#pragma once
// The whole pixels of a round stroke (see stroke_coverage.h), written straight into the image.
// In the aliased engine every node lies on whole pixels, and which pixels a band or a disc sets
// depends only on where they lie relative to its start: the pattern of each band direction and
// of the disc is measured once and then set wherever it recurs. Sampled circles repeat a few
// directions hundreds of times, and every node has the same disc.
#include "raster/stroke_coverage.h"

namespace velto {

// Sets the pixels whose centres lie within radius of the centre line of shape to the opaque
// colour, with QPainter's choice on the very edge (see PaintStrokeShape).
void PaintStrokeShapeAliased(const TDirectTarget& target, const TStrokeShape& shape, double radius,
                             QRgb colour);

} // namespace velto
