/*
 * Decides whether a QPainter's state lets its image pixels be written directly and, if so, records
 * the pixel pointer, row stride, writable device rectangle, translation and antialiasing hint in a
 * TDirectTarget. On false nothing is filled in, and the caller draws with QPainter.
 * WholeImageTarget builds the same record for an image without a painter.
 */
#include "raster/direct_target.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

namespace velto {

QImage* RasterImageOf(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    // Only the raster engine on a QImage device qualifies, which makes the static_cast below
    // sound.
    if (!engine || engine->type() != QPaintEngine::Raster) return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    return static_cast<QImage*>(device);
}

bool DirectTargetOf(QPainter& painter, TDirectTarget& target) {
    if (!painter.isActive()) return false;
    QImage* image = RasterImageOf(painter);
    if (!image) return false;
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform transform = painter.deviceTransform();
    // At most a translation, so Dx and Dy alone map logical points to device pixels.
    if (transform.type() > QTransform::TxTranslate) return false;
    QRect clip = image->rect();
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty()) {
        if (system.rectCount() != 1) return false;
        clip &= system.boundingRect();
    }
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion();
        // An empty clip region has no rectangles and an empty bounding rectangle, so the clip
        // becomes empty and nothing gets written.
        if (region.rectCount() > 1) return false;
        // The clip region is in logical coordinates.
        clip &= transform.mapRect(region.boundingRect());
    }
    // The painter writes into the image's data as it is; so do we (no detach).
    target.Bits = const_cast<uchar*>(image->constBits());
    target.Stride = image->bytesPerLine();
    target.Clip = clip;
    target.Device = image->rect();
    target.Dx = transform.dx();
    target.Dy = transform.dy();
    target.Antialiased = painter.testRenderHint(QPainter::Antialiasing);
    return true;
}

TDirectTarget WholeImageTarget(QImage& image, bool antialiased) {
    TDirectTarget target;
    target.Bits = image.bits();
    target.Stride = image.bytesPerLine();
    target.Clip = target.Device = image.rect();
    // Dx and Dy stay zero: logical coordinates are device pixels.
    target.Antialiased = antialiased;
    return target;
}

} // namespace velto
