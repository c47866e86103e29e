#pragma once
// Writing an opaque colour with a coverage into 32-bit pixels the way QPainter's raster engine
// blends a solid colour (source over), so directly written fills and strokes look like its own.
#include "render/direct_target.h"

#include <QImage>
#include <QRgb>
#include <QtGlobal>

namespace velto {

// The four 8-bit channels of x multiplied by a / 255, rounded as QPainter rounds.
inline uint ByteMulChannels(uint x, uint a) {
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// colour (opaque) over *pixel with coverage alpha (0..255).
inline void BlendCoverage(QRgb* pixel, QRgb colour, uint alpha) {
    if (alpha >= 255) {
        *pixel = colour;
    } else if (alpha > 0) {
        *pixel = ByteMulChannels(colour, alpha) + ByteMulChannels(*pixel, 255 - alpha);
    }
}

// count pixels from pixels on, all with coverage alpha.
inline void BlendRun(QRgb* pixels, int count, QRgb colour, uint alpha) {
    if (count <= 0 || alpha == 0) return;
    if (alpha >= 255) {
        for (int i = 0; i < count; ++i)
            pixels[i] = colour;
        return;
    }
    const uint source = ByteMulChannels(colour, alpha);
    const uint rest = 255 - alpha;
    for (int i = 0; i < count; ++i)
        pixels[i] = source + ByteMulChannels(pixels[i], rest);
}

// A premultiplied ARGB32 image laid over the target's pixels with its top-left at the device
// pixel topLeft, cut to the target's clip: QPainter's drawImage at whole pixels, source over.
inline void BlendPremultipliedImage(const TDirectTarget& target, const QImage& image,
                                    QPoint topLeft) {
    const QRect area = QRect(topLeft, image.size()).intersected(target.Clip);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* source =
            reinterpret_cast<const QRgb*>(image.constScanLine(y - topLeft.y())) - topLeft.x();
        QRgb* pixels = reinterpret_cast<QRgb*>(target.Bits + qsizetype(y) * target.Stride);
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb s = source[x];
            const uint alpha = qAlpha(s);
            if (alpha == 255)
                pixels[x] = s;
            else if (alpha != 0)
                pixels[x] = s + ByteMulChannels(pixels[x], 255 - alpha);
        }
    }
}

// Coverage 0..1 as the alpha of a pixel.
inline uint AlphaOf(float coverage) {
    if (!(coverage > 0)) return 0;
    if (coverage >= 1) return 255;
    return uint(coverage * 255.0f + 0.5f);
}

} // namespace velto
