#pragma once
// The pixels of the image a QPainter paints on, for code that writes them directly because
// that costs a fraction of QPainter's general path. Only the plain painter state qualifies.
#include <QRect>

class QImage;
class QPainter;

namespace velto {

// The pixels a painter draws into, when they can be written directly.
struct TDirectTarget {
    uchar* Bits = nullptr;
    qsizetype Stride = 0;
    QRect Clip;    // device pixels that may be written
    QRect Device;  // the whole image
    double Dx = 0; // logical to device translation
    double Dy = 0;
    bool Antialiased = false; // the painter's antialiasing hint

    // Whether pixel (x, y) lies in the clip; inline, as pixel loops ask it on every step
    // (QRect::contains is a library call).
    bool InClip(int x, int y) const {
        return x >= Clip.left() && x <= Clip.right() && y >= Clip.top() && y <= Clip.bottom();
    }
};

// The QImage painter paints on with Qt's raster engine, or null.
QImage* RasterImageOf(QPainter& painter);

// The direct target of painter, or false: the painter is active on a QImage of format RGB32 or
// ARGB32_Premultiplied with the raster engine, opaque SourceOver, with a transform that only
// translates and a clip (system and painter) that is at most one rectangle. Whether it
// antialiases is told in the target.
bool DirectTargetOf(QPainter& painter, TDirectTarget& target);

// The whole of image (RGB32 or ARGB32_Premultiplied, not null) as a target without a painter,
// device pixels as logical ones.
TDirectTarget WholeImageTarget(QImage& image, bool antialiased);

} // namespace velto
