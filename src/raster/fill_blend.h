#pragma once
// Writing an opaque colour with a coverage into 32-bit pixels the way QPainter's raster engine
// blends a solid colour (source over), so directly written fills and strokes look like its own.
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

// Coverage 0..1 as the alpha of a pixel.
inline uint AlphaOf(float coverage) {
    if (!(coverage > 0)) return 0;
    if (coverage >= 1) return 255;
    return uint(coverage * 255.0f + 0.5f);
}

} // namespace velto
