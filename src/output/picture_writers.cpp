#include "output/picture_writers.h"

#include "document/drawing_file.h"
#include "base/colour.h"
#include "model/jpeg_codec.h"
#include "output/colour_table.h"

#include <QBuffer>

namespace velto {
namespace {

// Qt maps a PNG quality q to zlib level (100 - q) / 11: 80 is level 1. On drawings (large white
// areas, thin lines) it encodes about twice as fast as the default and the file is no larger.
constexpr int kPngQuality = 80;
// Pictures with a colour table have a third of the data and no row filters: level 4 packs
// them in about the time level 1 takes, and the file is a sixth smaller than with 24 bits at
// level 1.
constexpr int kIndexedPngQuality = 56;

QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality)) return {};
    return bytes;
}

QImage WithTransparentKey(const QImage& image, int32_t key) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb match = ToQColor(key).rgb() & RGB_MASK;
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] & RGB_MASK) == match) line[x] = match; // alpha 0, colour kept
    }
    return argb;
}

} // namespace

std::optional<TPictureFormat> PictureFormatFromName(const QString& name) {
    const QString n = name.toLower();
    if (n == QLatin1String("bmp")) return TPictureFormat::Bmp;
    if (n == QLatin1String("jpg") || n == QLatin1String("jpeg")) return TPictureFormat::Jpg;
    if (n == QLatin1String("png")) return TPictureFormat::Png;
    return std::nullopt;
}

QByteArray EncodeExportBmp(const QImage& image) {
    // Colour pictures are written with 24 bits per pixel, 1-bit pictures as they are.
    if (image.depth() == 1) return Encode(image, "BMP");
    return Encode(image.convertToFormat(QImage::Format_RGB888), "BMP");
}

QByteArray EncodeExportJpg(const QImage& image) {
    return EncodeJpeg(image, kExportJpegQuality);
}

QByteArray EncodeExportPng(const QImage& image, std::optional<int32_t> transparentKey) {
    QImage keyed;
    if (transparentKey) {
        keyed = WithTransparentKey(image, *transparentKey);
        keyed.setDotsPerMeterX(image.dotsPerMeterX());
        keyed.setDotsPerMeterY(image.dotsPerMeterY());
    }
    const QImage& picture = transparentKey ? keyed : image;
    // A picture of few colours is written with a colour table (the transparent one an entry
    // without alpha): the same pixels, packed in about half the time.
    if (const std::optional<QImage> indexed = WithColourTable(picture))
        return Encode(*indexed, "PNG", kIndexedPngQuality);
    return Encode(picture, "PNG", kPngQuality);
}

bool WritePicture(const QString& path, const QImage& image, TPictureFormat format,
                  std::optional<int32_t> transparentKey) {
    if (image.isNull()) return false;
    QByteArray bytes;
    switch (format) {
    case TPictureFormat::Bmp:
        bytes = EncodeExportBmp(image);
        break;
    case TPictureFormat::Jpg:
        bytes = EncodeExportJpg(image);
        break;
    case TPictureFormat::Png:
        bytes = EncodeExportPng(image, transparentKey);
        break;
    }
    return !bytes.isEmpty() && WriteFileBytes(path, bytes);
}

} // namespace velto
