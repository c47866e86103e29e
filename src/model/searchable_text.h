#pragma once
// Texts in PDF files are drawn as the outlines of their glyphs, like everywhere else; beneath
// them each text is written once more as real, invisible text in its font, at the same places,
// so that the file can be searched and its texts copied.
#include "model/glyph_raster.h"

#include <QPainter>
#include <QString>
#include <QTransform>

namespace velto {

// Whether the painter writes a PDF (a PDF file or a printer that prints through one).
bool PaintsPdf(const QPainter& painter);

// Draws text as invisible characters of font at the pen positions of run; boxToPainter maps the
// text box (measuring units, baseline at ascent) to the painter's logical coordinates.
void DrawInvisibleText(QPainter& painter, const QTransform& boxToPainter,
                       const TGlyphFontKey& font, const QString& text, const TGlyphRun& run,
                       double ascent);

} // namespace velto
