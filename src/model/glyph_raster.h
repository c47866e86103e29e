#pragma once
// Glyphs on raster canvases (the screen, pictures). Filling every glyph's outline anew costs
// several microseconds per glyph; a page of texts shows the same few glyphs at the same size
// and turn over and over. So each glyph is filled once per pixel map, quarter-pixel position
// and colour into a small picture, and later drawn by copying that picture. Printers and
// exports, very large glyphs and canvases with a scaling transform fill the outlines instead.
#include "model/glyph_cache.h"

#include <QColor>
#include <QPainter>
#include <QTransform>
#include <vector>

namespace velto {

// A character of a laid-out text: its glyph and pen position at the measuring height.
struct TGlyphPlacement {
    const TGlyph* Glyph = nullptr;
    double Pen = 0;
};
using TGlyphRun = std::vector<TGlyphPlacement>;

// Draws the glyphs of a run from cached pictures. textToPixels maps the text box (measuring
// units, y down from the top, baseline at ascent) to the painter's logical coordinates. Returns
// false, drawing nothing, when the canvas or the glyph size calls for filling the outlines.
bool DrawGlyphRunCached(QPainter& painter, const TGlyphRun& run, double ascent,
                        const QTransform& textToPixels, QColor colour, bool smooth);

// The outlines of a run as one path (non-zero rule), for filling and for vector output.
QPainterPath GlyphRunPath(const TGlyphRun& run, double ascent);

// Forgets every cached picture (the glyph cache does so when it forgets its glyphs).
void ClearGlyphPictures();
// Number of cached pictures, for tests.
size_t GlyphPictureCount();

} // namespace velto
