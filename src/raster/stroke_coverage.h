#pragma once
// The pixels of a stroke with round caps and joins, measured straight into the image. Such a
// stroke is the union of capsules, and a capsule is a straight band beside its segment plus two
// discs at its ends: a pixel's distance from the stroke is the least of its distance across the
// bands it lies beside and its distance from the discs' centres. Bands need no square root;
// every node's disc is measured once, however many segments meet there.
#include "raster/direct_target.h"

#include <QRgb>
#include <vector>

namespace velto {

// A straight piece of a stroke's centre line, device pixels.
struct TStrokeBand {
    double AX, AY, BX, BY;
};

// A node or end of a stroke's centre line, device pixels.
struct TStrokeNode {
    double X, Y;
};

// The pieces of one round stroke.
struct TStrokeShape {
    std::vector<TStrokeBand> Bands;
    std::vector<TStrokeNode> Nodes;
    void Clear() {
        Bands.clear();
        Nodes.clear();
    }
    bool Empty() const { return Bands.empty() && Nodes.empty(); }
};

// Writes the stroke of shape, radius pixels to either side of its centre line, in the opaque
// colour. Antialiased: a pixel's coverage is clamp(radius + 0.5 - distance, 0, 1). Aliased: a
// pixel is set when its centre lies within the stroke (QPainter's rule, with its choice on the
// very edge: right and bottom edges belong to the stroke, left and top ones do not).
void PaintStrokeShape(const TDirectTarget& target, const TStrokeShape& shape, double radius,
                      QRgb colour, bool antialiased);

} // namespace velto
