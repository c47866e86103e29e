#include "model/glyph_cache.h"

#include "model/glyph_raster.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPainterPath>
#include <QStringList>
#include <cmath>

namespace velto {

namespace {

constexpr int kFlattenSteps = 5;
const QString kFallbackFont = QStringLiteral("Arial");

QPointF CubicAt(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t) {
    const double s = 1.0 - t;
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

// Opens the font at a raw pixel size of 100 without hinting, so outlines and advances are the
// design shapes scaled, the same at every zoom. A family the system lacks is drawn as "Arial".
QRawFont OpenFont(const TGlyphFontKey& key) {
    QFont font(FontNameOrFallback(key.Family));
    font.setBold(key.Bold);
    font.setItalic(key.Italic);
    font.setPixelSize(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) raw = QRawFont::fromFont(QFont(kFallbackFont, -1));
    if (raw.isValid()) raw.setPixelSize(100);
    return raw;
}

} // namespace

std::vector<QPolygonF> FlattenPath(const QPainterPath& path) {
    std::vector<QPolygonF> polygons;
    QPolygonF current;
    auto finish = [&] {
        if (current.size() >= 3) polygons.push_back(std::move(current));
        current = QPolygonF();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            finish();
            current << QPointF(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            current << QPointF(e.x, e.y);
            break;
        case QPainterPath::CurveToElement: {
            if (current.isEmpty() || i + 2 >= path.elementCount()) break;
            const QPointF p0 = current.last();
            const QPointF p1(e.x, e.y);
            const QPointF p2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
            const QPointF p3(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            for (int step = 1; step <= kFlattenSteps; ++step)
                current << CubicAt(p0, p1, p2, p3, double(step) / kFlattenSteps);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break; // consumed with its curve
        }
    }
    finish();
    // A contour that ends where it began needs no closing point twice.
    for (QPolygonF& polygon : polygons)
        if (polygon.size() > 3 && polygon.first() == polygon.last()) polygon.removeLast();
    return polygons;
}

QString FontNameOrFallback(const QString& name) {
    // Drawings name a handful of fonts many thousand times, mostly the same one in a row: each
    // name is looked up in the list of families once, and the last answer is kept at hand.
    // Painting threads ask too, hence the lock.
    static std::mutex mutex;
    static QHash<QString, bool> known;
    static QString lastName, lastAnswer;
    std::lock_guard lock(mutex);
    if (name == lastName && !lastName.isEmpty()) return lastAnswer;
    if (name.trimmed().isEmpty()) return kFallbackFont;
    auto found = known.constFind(name);
    if (found == known.constEnd()) {
        static const QString families = QFontDatabase::families().join(QLatin1Char('\n'));
        found = known.insert(name, families.contains(name, Qt::CaseInsensitive));
    }
    // The name kept in the table: every text of that font shares its characters.
    lastName = found.key();
    lastAnswer = *found ? found.key() : kFallbackFont;
    return lastAnswer;
}

size_t TGlyphCache::TKeyHash::operator()(const TGlyphFontKey& k) const {
    return qHash(k.Family.toCaseFolded()) ^ (size_t(k.Bold) << 1) ^ (size_t(k.Italic) << 2);
}

TGlyphCache& TGlyphCache::Instance() {
    static TGlyphCache cache;
    return cache;
}

long TGlyphCache::FontQueries() const {
    std::lock_guard lock(mutex_);
    return fontQueries_;
}

void TGlyphCache::Clear() {
    ClearGlyphPictures();
    std::lock_guard lock(mutex_);
    ++generation_;
    fonts_.clear();
    lastKey_ = nullptr;
    lastEntry_ = nullptr;
}

TGlyphCache::TFontEntry& TGlyphCache::Font(const TGlyphFontKey& key) {
    if (lastEntry_ && *lastKey_ == key) return *lastEntry_;
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        ++fontQueries_;
        auto entry = std::make_unique<TFontEntry>();
        entry->Raw = OpenFont(key);
        entry->Latin.resize(256);
        if (entry->Raw.isValid()) {
            const double ascent = entry->Raw.ascent();
            const double descent = entry->Raw.descent();
            if (ascent + descent > 0) entry->UnitScale = kMeasureHeight / (ascent + descent);
            const double k = entry->UnitScale;
            entry->Metrics = {ascent * k, descent * k, entry->Raw.underlinePosition() * k,
                              ascent * k * 0.3, std::max(1.0, entry->Raw.lineThickness() * k)};
        } else {
            entry->Metrics = {kMeasureHeight * 0.8, kMeasureHeight * 0.2, 10, 25, 7};
        }
        found = fonts_.emplace(key, std::move(entry)).first;
    }
    lastKey_ = &found->first;
    lastEntry_ = found->second.get();
    return *lastEntry_;
}

const TGlyphFontMetrics& TGlyphCache::Metrics(const TGlyphFontKey& font) {
    std::lock_guard lock(mutex_);
    return Font(font).Metrics;
}

const TGlyph& TGlyphCache::Glyph(const TGlyphFontKey& key, char32_t character) {
    // The glyph itself is never moved or changed once built: it is read after the lock.
    std::lock_guard lock(mutex_);
    TFontEntry& font = Font(key);
    std::unique_ptr<TGlyph>& slot =
        character < 256 ? font.Latin[character] : font.Others[character];
    if (!slot) slot = BuildGlyph(font, character);
    return *slot;
}

std::unique_ptr<TGlyph> TGlyphCache::BuildGlyph(TFontEntry& font, char32_t character) {
    ++fontQueries_;
    auto glyph = std::make_unique<TGlyph>();
    if (!font.Raw.isValid()) {
        glyph->Advance = kMeasureHeight * 0.5;
        return glyph;
    }
    // Tabs and other control characters show nothing and advance like a space.
    const bool control = character < 32;
    const QString text = control
                             ? QStringLiteral(" ")
                             : QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
    const QList<quint32> indexes = font.Raw.glyphIndexesForString(text);
    if (indexes.isEmpty()) return glyph;
    const quint32 index = indexes.first();
    const QList<QPointF> advances = font.Raw.advancesForGlyphIndexes(indexes);
    const double k = font.UnitScale;
    glyph->Advance = advances.isEmpty() ? 0 : advances.first().x() * k;
    if (control) return glyph;

    QPainterPath path = font.Raw.pathForGlyph(index);
    if (path.isEmpty()) return glyph;
    QTransform toMeasure;
    toMeasure.scale(k, k);
    path = toMeasure.map(path);
    glyph->Contours = FlattenPath(path);
    const QRectF ink = path.boundingRect();
    glyph->OverhangLeft = ink.left();
    glyph->OverhangRight = glyph->Advance - ink.right();
    return glyph;
}

} // namespace velto
