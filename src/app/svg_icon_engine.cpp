/*
 * Supplies icons that render an SVG file at the exact pixel size a paint asks for, with results
 * kept in the global QPixmapCache. SvgIcon wraps the path in an icon engine; its paint scales the
 * rect by the device pixel ratio and calls pixmap, which renders through RenderSquare and, for the
 * disabled mode, passes the result through DisabledPixmap. RenderSvgPixmap uses the same renderer
 * for one-off square pixmaps.
 */
#include "app/svg_icon_engine.h"

#include <QIconEngine>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace velto {
namespace {

// The SVG is drawn over the whole image; an unreadable file or an empty size gives a null pixmap.
QPixmap RenderSquare(QSvgRenderer& renderer, QSize size) {
    if (!renderer.isValid() || size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image memory starts uninitialised, so it is cleared to transparent before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(const QString& path)
        : path_(path), valid_(QSvgRenderer(path).isValid()) {}

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("velto-svg"); }
    bool isNull() override { return !valid_; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Example: a 20 x 20 rect on a device with ratio 1.5 asks for a 30 x 30 pixmap, which is
        // then drawn back into the 20 x 20 rect.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pixmap = this->pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        pixmap.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pixmap);
    }

    // Rendered pictures are cached by file, size and mode: tool bars ask for them on every paint.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        if (!valid_ || size.isEmpty()) return {};
        const bool disabled = mode == QIcon::Disabled;
        // The state is not part of the key and every mode except Disabled shares one entry, so the
        // same picture is used for them.
        const QString cacheKey = QStringLiteral("velto-svg:%1:%2x%3:%4")
                                     .arg(path_)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(disabled ? 1 : 0);
        QPixmap pixmap;
        if (QPixmapCache::find(cacheKey, &pixmap)) return pixmap;
        QSvgRenderer renderer(path_);
        pixmap = RenderSquare(renderer, size);
        // Greying happens before caching, so the cached disabled entry already holds the faded
        // picture.
        if (disabled) pixmap = DisabledPixmap(pixmap);
        QPixmapCache::insert(cacheKey, pixmap);
        return pixmap;
    }

private:
    QString path_;
    bool valid_;
};

} // namespace

QIcon SvgIcon(const QString& path) {
    return QIcon(new SvgIconEngine(path));
}

QPixmap RenderSvgPixmap(const QString& path, int size) {
    QSvgRenderer renderer(path);
    return RenderSquare(renderer, QSize(size, size));
}

QPixmap DisabledPixmap(const QPixmap& pixmap) {
    if (pixmap.isNull()) return pixmap;
    // Conversion to non-premultiplied ARGB lets qGray and qAlpha read the colour and opacity
    // directly.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Lighter grey, at a bit less than half the opacity.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 45 / 100);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

} // namespace velto
