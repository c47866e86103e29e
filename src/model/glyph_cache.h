#pragma once
// Glyph outlines of the text figures. Texts are drawn as filled outlines, not with the
// platform's text output, so that the screen, printers and every export show exactly the same
// shapes. Each glyph is taken from the font once, at the measuring height of 100, flattened and
// kept for the rest of the run; later texts with the same font and character never ask the font
// again. Safe to use from several threads at once (pages are painted in bands on worker
// threads): lookups take a lock; glyphs and metrics stay where they are until Clear, which must
// not run while anything draws.
#include <QPolygonF>
#include <QRawFont>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace velto {

// The measuring height: outlines, advances and overhangs are given for a font whose cell height
// (ascent + descent) is exactly this many units.
inline constexpr double kMeasureHeight = 100.0;

// A font as texts choose it: family name and the two styles that change glyph shapes.
struct TGlyphFontKey {
    QString Family;
    bool Bold = false;
    bool Italic = false;
    friend bool operator==(const TGlyphFontKey&, const TGlyphFontKey&) = default;
};

// One character at the measuring height, origin on the baseline at the pen position, y down.
struct TGlyph {
    std::vector<QPolygonF> Contours; // closed polygons, curve pieces flattened in five steps
    double Advance = 0;              // pen advance to the next character
    double OverhangLeft = 0;         // A width: from the pen position to the ink's left edge
    double OverhangRight = 0;        // C width: from the ink's right edge to the next pen position
};

// Line metrics of a font at the measuring height (ascent + descent = kMeasureHeight).
struct TGlyphFontMetrics {
    double Ascent = 0;
    double Descent = 0;
    double UnderlinePosition = 0; // below the baseline
    double StrikeOutPosition = 0; // above the baseline
    double LineThickness = 1;
};

class TGlyphCache {
public:
    // The cache of this run.
    static TGlyphCache& Instance();

    const TGlyph& Glyph(const TGlyphFontKey& font, char32_t character);
    const TGlyphFontMetrics& Metrics(const TGlyphFontKey& font);

    // How often a font was opened or a glyph taken from a font; tests use it to show that
    // cached glyphs are not asked for again.
    long FontQueries() const;
    // Forgets every font and glyph (and the glyph pictures drawn from them). Texts notice the
    // new generation and lay themselves out again before they draw.
    void Clear();
    unsigned Generation() const { return generation_.load(std::memory_order_acquire); }

private:
    struct TFontEntry {
        QRawFont Raw;
        double UnitScale = 1; // raw pixel units to measuring units
        TGlyphFontMetrics Metrics;
        std::vector<std::unique_ptr<TGlyph>> Latin; // characters below 256, by code
        std::unordered_map<char32_t, std::unique_ptr<TGlyph>> Others;
    };
    struct TKeyHash {
        size_t operator()(const TGlyphFontKey& k) const;
    };

    TFontEntry& Font(const TGlyphFontKey& font); // with mutex_ held
    std::unique_ptr<TGlyph> BuildGlyph(TFontEntry& font, char32_t character);

    std::unordered_map<TGlyphFontKey, std::unique_ptr<TFontEntry>, TKeyHash> fonts_;
    // The last font asked for: texts come in runs of the same font.
    const TGlyphFontKey* lastKey_ = nullptr;
    TFontEntry* lastEntry_ = nullptr;
    long fontQueries_ = 0;
    std::atomic<unsigned> generation_ = 0;
    mutable std::mutex mutex_;
};

// Polygons of a flattened path: every subpath becomes one polygon; each cubic piece is evaluated
// at the parameters 0.2, 0.4, 0.6, 0.8 and 1.0. (Qt hands quadratic TrueType pieces over as
// cubics of the same curve, so the points are those of the quadratic piece.)
std::vector<QPolygonF> FlattenPath(const QPainterPath& path);

// A stored font name that the system does not know becomes "Arial"; the test is a
// case-insensitive substring search in the list of all installed families.
QString FontNameOrFallback(const QString& name);

} // namespace velto
