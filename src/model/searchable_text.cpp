/*
 * Draws a text's characters as real font glyphs, each at the pen position the layout gave its
 * outline, so a PDF painter records searchable text. RawFontFor opens a QRawFont at a fixed pixel
 * size, once per family and style and per thread, and works out the factor from its units to
 * measuring units. DrawGlyphsAsText looks up one glyph per character, divides the pen positions by
 * that factor and draws a single QGlyphRun under a world transform that multiplies by it again.
 * PaintsPdf tells callers whether the painter's engine is the PDF one.
 */
#include "model/searchable_text.h"

#include <QFont>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QRawFont>
#include <unordered_map>

namespace velto {
namespace {

// The drawn size does not depend on this value: UnitScale and the world transform cancel it out.
constexpr int kRawPixelSize = 100;

struct TRawFont {
    QRawFont Raw;
    // Stays 1 when the font cannot be opened or has no height.
    double UnitScale = 1; // raw units to measuring units
};

// The font as the glyph cache opens it: the same family fallback, size and styles. Each thread
// keeps its own (pages are drawn into PDF files on several threads at once).
const TRawFont& RawFontFor(const TGlyphFontKey& key) {
    thread_local std::unordered_map<QString, TRawFont> fonts;
    // The size is fixed, so the key is only the case-folded family plus the bold and italic flags:
    // a bold, upright family "Arial" gives "arialb-".
    const QString id = key.Family.toCaseFolded() + QLatin1Char(key.Bold ? 'b' : '-') +
                       QLatin1Char(key.Italic ? 'i' : '-');
    auto found = fonts.find(id);
    if (found != fonts.end()) return found->second;
    QFont font(FontNameOrFallback(key.Family));
    font.setBold(key.Bold);
    font.setItalic(key.Italic);
    font.setPixelSize(kRawPixelSize);
    // Unhinted outlines are not snapped to a pixel grid at the raw size, which would distort them
    // once scaled.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
    TRawFont entry;
    entry.Raw = QRawFont::fromFont(font);
    if (entry.Raw.isValid()) {
        entry.Raw.setPixelSize(kRawPixelSize);
        const double height = entry.Raw.ascent() + entry.Raw.descent();
        // With an ascent of 90 and a descent of 20 at the raw size, and a measuring height of 220,
        // the factor is 2.
        if (height > 0) entry.UnitScale = kMeasureHeight / height;
    }
    // Entries are never erased, and unordered_map references survive rehashing, so the returned
    // reference stays valid for the thread's lifetime.
    return fonts.emplace(id, entry).first->second;
}

} // namespace

bool PaintsPdf(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

bool DrawGlyphsAsText(QPainter& painter, const QTransform& boxToPainter,
                      const TGlyphFontKey& key, const QString& text, const TGlyphRun& run,
                      double ascent, const QColor& colour) {
    const TRawFont& font = RawFontFor(key);
    if (!font.Raw.isValid()) return false;
    if (run.empty()) return true;
    const QList<uint> characters = text.toUcs4();
    QList<quint32> indexes;
    QList<QPointF> positions;
    const double k = font.UnitScale;
    // Character i is paired with run entry i, and the loop stops at the shorter of the two.
    for (qsizetype i = 0; i < characters.size() && size_t(i) < run.size(); ++i) {
        // Control characters become spaces, so they still take their own run entry.
        const char32_t ch = characters[i] < 32 ? U' ' : char32_t(characters[i]);
        const QList<quint32> glyph =
            font.Raw.glyphIndexesForString(QString::fromUcs4(&ch, 1));
        // A character without a glyph is dropped together with its position; the characters after
        // it keep their own positions.
        if (glyph.isEmpty()) continue;
        indexes.append(glyph.first());
        // Dividing by k undoes the scale in the world transform: a pen position of 50 with k of 2
        // is stored as 25 and drawn at 50 again.
        positions.append(QPointF(run[size_t(i)].Pen / k, ascent / k));
    }
    if (indexes.isEmpty()) return true;
    QGlyphRun glyphs;
    glyphs.setRawFont(font.Raw);
    glyphs.setGlyphIndexes(indexes);
    glyphs.setPositions(positions);
    painter.save();
    // The scale is applied first, in raw units, and boxToPainter after it.
    painter.setWorldTransform(QTransform::fromScale(k, k) * boxToPainter);
    painter.setPen(colour);
    painter.drawGlyphRun(QPointF(0, 0), glyphs);
    // Restoring the painter gives the caller back its transform and pen.
    painter.restore();
    return true;
}

} // namespace velto
