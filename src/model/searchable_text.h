#pragma once
// Texts in PDF files are written as text in their font, each character at the place the layout
// gives its outline everywhere else: the file can be searched and its texts copied, and it
// holds each glyph's shape once instead of every outline again.
#include "model/glyph_raster.h"

#include <QPainter>
#include <QString>
#include <QTransform>

namespace velto {

// Whether the painter writes a PDF (a PDF file or a printer that prints through one).
bool PaintsPdf(const QPainter& painter);

// Draws text as characters of font in colour at the pen positions of run; boxToPainter maps
// the text box (measuring units, baseline at ascent) to the painter's logical coordinates.
// False, drawing nothing, when the font cannot be opened.
bool DrawGlyphsAsText(QPainter& painter, const QTransform& boxToPainter,
                      const TGlyphFontKey& font, const QString& text, const TGlyphRun& run,
                      double ascent, const QColor& colour);

} // namespace velto
