#include "model/glyph_raster.h"

#include "raster/direct_fill.h"
#include "raster/direct_target.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace velto {

namespace {

// Positions are kept to a quarter pixel; the pixel map to 1/4096 pixel per measuring unit.
constexpr int kPhases = 4;
constexpr double kMatrixSteps = 4096.0;
// Glyphs taller or wider than this many pixels are filled as outlines.
constexpr double kMaxPictureSize = 256.0;
// Above this many bytes of pictures the cache starts afresh.
constexpr size_t kMaxCacheBytes = 48u << 20;

struct TPictureKey {
    const TGlyph* Glyph;
    int32_t M11, M12, M21, M22;
    uint8_t PhaseX, PhaseY;
    bool Smooth;
    QRgb Colour;
    friend bool operator==(const TPictureKey&, const TPictureKey&) = default;
};

struct TPictureKeyHash {
    size_t operator()(const TPictureKey& k) const {
        size_t h = std::hash<const void*>()(k.Glyph);
        for (size_t v :
             {size_t(uint32_t(k.M11)), size_t(uint32_t(k.M12)), size_t(uint32_t(k.M21)),
              size_t(uint32_t(k.M22)), size_t(k.PhaseX) << 8 | k.PhaseY | size_t(k.Smooth) << 16,
              size_t(k.Colour)})
            h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};

struct TPicture {
    QImage Image;  // premultiplied; null for glyphs without ink
    QPoint Offset; // top-left of the picture from the glyph's whole-pixel origin
};

// Shared by every thread that draws texts; pictures are handed out as (shared) copies, so that
// starting afresh never pulls a picture from under a thread that draws it.
struct TPictureCache {
    std::mutex Mutex;
    std::unordered_map<TPictureKey, TPicture, TPictureKeyHash> Pictures;
    size_t Bytes = 0;
};

TPictureCache& Cache() {
    static TPictureCache cache;
    return cache;
}

QPainterPath GlyphPath(const TGlyph& glyph) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF& contour : glyph.Contours) {
        path.addPolygon(contour);
        path.closeSubpath();
    }
    return path;
}

// The extent of the glyph's contours in measuring units, as their path would measure it.
QRectF ContourBounds(const TGlyph& glyph) {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const QPolygonF& contour : glyph.Contours)
        for (const QPointF& p : contour) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    return left <= right ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

// An opaque colour is written straight into the picture: a third cheaper than a painter's
// fill, which shows on the first paint at every new zoom, when all pictures are made anew.
bool FillPictureDirect(QImage& image, const TGlyph& glyph, const QTransform& toPicture, bool smooth,
                       QColor colour) {
    if (colour.alpha() != 255) return false;
    thread_local QList<QPolygonF> contours;
    contours.clear();
    for (const QPolygonF& contour : glyph.Contours)
        contours.append(toPicture.map(contour));
    return FillPolygonsDirect(WholeImageTarget(image, smooth), contours, Qt::WindingFill,
                              colour.rgb());
}

TPicture RenderPicture(const TPictureKey& key, const QTransform& linear, QColor colour) {
    const QTransform placed = linear * QTransform::fromTranslate(double(key.PhaseX) / kPhases,
                                                                 double(key.PhaseY) / kPhases);
    const QRectF bounds = placed.mapRect(ContourBounds(*key.Glyph));
    const QRect pixels(
        QPoint(int(std::floor(bounds.left())) - 1, int(std::floor(bounds.top())) - 1),
        QPoint(int(std::ceil(bounds.right())), int(std::ceil(bounds.bottom()))));
    TPicture picture;
    picture.Offset = pixels.topLeft();
    picture.Image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.Image.isNull()) return picture;
    picture.Image.fill(Qt::transparent);
    const QTransform toPicture = placed * QTransform::fromTranslate(-pixels.left(), -pixels.top());
    if (FillPictureDirect(picture.Image, *key.Glyph, toPicture, key.Smooth, colour)) return picture;
    QPainter p(&picture.Image);
    p.setRenderHint(QPainter::Antialiasing, key.Smooth);
    p.setTransform(toPicture);
    p.fillPath(GlyphPath(*key.Glyph), colour);
    return picture;
}

TPicture Picture(const TPictureKey& key, const QTransform& linear, QColor colour) {
    TPictureCache& cache = Cache();
    {
        std::lock_guard lock(cache.Mutex);
        auto found = cache.Pictures.find(key);
        if (found != cache.Pictures.end()) return found->second;
    }
    // Filled without the lock; two threads may fill the same glyph once each.
    TPicture picture = RenderPicture(key, linear, colour);
    std::lock_guard lock(cache.Mutex);
    if (cache.Bytes > kMaxCacheBytes) {
        cache.Pictures.clear();
        cache.Bytes = 0;
    }
    const auto [placed, added] = cache.Pictures.emplace(key, picture);
    if (added) cache.Bytes += size_t(picture.Image.sizeInBytes()) + sizeof(TPictureKey) + 64;
    return placed->second;
}

int32_t Quantise(double v) {
    return int32_t(std::lround(v * kMatrixSteps));
}

} // namespace

QPainterPath GlyphRunPath(const TGlyphRun& run, double ascent) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const TGlyphPlacement& placed : run)
        for (const QPolygonF& contour : placed.Glyph->Contours) {
            path.addPolygon(contour.translated(placed.Pen, ascent));
            path.closeSubpath();
        }
    return path;
}

bool DrawGlyphRunCached(QPainter& painter, const TGlyphRun& run, double ascent,
                        const QTransform& textToPixels, QColor colour, bool smooth) {
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster)
        return false;
    // Only whole-pixel shifts between the painter's coordinates and the device pixels.
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx()) ||
        device.dy() != std::floor(device.dy()))
        return false;
    const QTransform toDevice = textToPixels * device;
    // The pixel map of one measuring unit, quantised; the cached pictures are drawn with it.
    const QTransform linear(
        Quantise(toDevice.m11()) / kMatrixSteps, Quantise(toDevice.m12()) / kMatrixSteps,
        Quantise(toDevice.m21()) / kMatrixSteps, Quantise(toDevice.m22()) / kMatrixSteps, 0, 0);
    const QRectF cell = linear.mapRect(QRectF(0, 0, kMeasureHeight, kMeasureHeight));
    if (cell.width() > kMaxPictureSize || cell.height() > kMaxPictureSize) return false;

    TPictureKey key{nullptr,
                    Quantise(toDevice.m11()),
                    Quantise(toDevice.m12()),
                    Quantise(toDevice.m21()),
                    Quantise(toDevice.m22()),
                    0,
                    0,
                    smooth,
                    colour.rgba()};
    const double dx = device.dx(), dy = device.dy();
    // Glyphs wholly outside the device are skipped (a glyph lies within two cells of its origin).
    const QPaintDevice* target = painter.device();
    const double margin = 2 * std::max(cell.width(), cell.height()) + 2;
    const QRectF visible(-margin, -margin, target->width() + 2 * margin,
                         target->height() + 2 * margin);
    for (const TGlyphPlacement& placed : run) {
        if (placed.Glyph->Contours.empty()) continue;
        const QPointF origin = toDevice.map(QPointF(placed.Pen, ascent));
        if (!visible.contains(origin)) continue;
        const double qx = std::round(origin.x() * kPhases), qy = std::round(origin.y() * kPhases);
        const double wholeX = std::floor(qx / kPhases), wholeY = std::floor(qy / kPhases);
        key.Glyph = placed.Glyph;
        key.PhaseX = uint8_t(qx - wholeX * kPhases);
        key.PhaseY = uint8_t(qy - wholeY * kPhases);
        const TPicture picture = Picture(key, linear, colour);
        if (picture.Image.isNull()) continue;
        painter.drawImage(
            QPointF(wholeX + picture.Offset.x() - dx, wholeY + picture.Offset.y() - dy),
            picture.Image);
    }
    return true;
}

void ClearGlyphPictures() {
    std::lock_guard lock(Cache().Mutex);
    Cache().Pictures.clear();
    Cache().Bytes = 0;
}

size_t GlyphPictureCount() {
    std::lock_guard lock(Cache().Mutex);
    return Cache().Pictures.size();
}

} // namespace velto
