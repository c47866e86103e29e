/*
 * Turns outside picture bytes into 24-bit images. DecodePicture picks a decoder from the leading
 * bytes. BMP data must first pass CheckBmpHeader and then goes to Qt, as PNG does, while JPEG goes
 * to DecodeJpeg. Each path refuses a claimed size outside PictureSizeAllowed before pixels are
 * decoded, and each success ends in PictureFormat. ReadPictureFile adds a byte limit while reading
 * and then hands the whole buffer to DecodePicture.
 */
#include "model/picture_io.h"

#include "model/jpeg_codec.h"
#include "model/picture_limits.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <cstdlib>

namespace velto {
namespace {

// Little-endian readers for header fields; the caller must already have made sure that the field
// lies wholly inside data.
uint32_t U32At(QByteArrayView data, qsizetype at) {
    return qFromLittleEndian<uint32_t>(data.data() + at);
}
int32_t I32At(QByteArrayView data, qsizetype at) {
    return qFromLittleEndian<int32_t>(data.data() + at);
}
uint16_t U16At(QByteArrayView data, qsizetype at) {
    return qFromLittleEndian<uint16_t>(data.data() + at);
}

bool StartsWith(QByteArrayView data, QByteArrayView prefix) {
    return data.size() >= prefix.size() && data.first(prefix.size()) == prefix;
}

const QByteArrayView kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Qt's BMP reader accepts a file whose pixel rows are cut off and shows the missing rows
// black, so the header is checked here: the claimed size must be allowed and the pixel data
// must be present in full.
TPictureError CheckBmpHeader(QByteArrayView data) {
    constexpr qsizetype kFileHeader = 14;
    // The 30-byte minimum covers every field the core-header branch reads (up to byte 26). The
    // longer-header branch checks its own length of 54 bytes.
    if (data.size() < kFileHeader + 16 || !StartsWith(data, "BM")) return TPictureError::Damaged;
    const int64_t pixelOffset = U32At(data, 10);
    const uint32_t infoSize = U32At(data, kFileHeader);
    int64_t width = 0, height = 0;
    int bitsPerPixel = 0;
    uint32_t compression = 0, imageSize = 0;
    // Core headers carry unsigned 16-bit sizes and no compression field, so compression stays 0
    // and the pixel data is measured as uncompressed.
    if (infoSize == 12) { // OS/2 core header
        width = U16At(data, 18);
        height = U16At(data, 20);
        bitsPerPixel = U16At(data, 24);
    } else if (infoSize >= 40 && data.size() >= kFileHeader + 40) {
        width = I32At(data, 18);
        // Taking the magnitude in 64 bits keeps even the most negative 32-bit height from
        // overflowing. A negative width is left as it is and is refused by PictureSizeAllowed.
        height = std::llabs(int64_t(I32At(data, 22))); // negative: rows top-down
        bitsPerPixel = U16At(data, 28);
        compression = U32At(data, 30);
        imageSize = U32At(data, 34);
    } else {
        return TPictureError::Damaged;
    }
    if (!PictureSizeAllowed(width, height)) return TPictureError::TooLarge;
    // The pixel data must start after both headers and still inside the data.
    if (pixelOffset < kFileHeader + infoSize || pixelOffset >= data.size())
        return TPictureError::Damaged;
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    int64_t pixelBytes = imageSize; // run-length data: only the header knows its length
    if (uncompressed) {
        if (bitsPerPixel <= 0 || bitsPerPixel > 32) return TPictureError::Damaged;
        // Rows are padded to whole 32-bit words. Example: width 3 at 24 bits gives (72 + 31) / 32
        // * 4 = 12 bytes per row, so a height of 2 needs 24 bytes.
        const int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
        pixelBytes = stride * height;
    }
    // All terms are 64-bit and built from 32-bit fields, so the sum cannot wrap.
    if (pixelOffset + pixelBytes > data.size()) return TPictureError::Damaged;
    return TPictureError::None;
}

// Decodes with Qt after checking the size the header claims.
TPictureError DecodeWithQt(QByteArrayView data, const char* format, QImage& out) {
    // fromRawData does not copy, so the reader works directly on the caller's bytes. They stay
    // alive for the whole call.
    QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    // size() reads only the header, so the limits apply before read() allocates any pixels.
    const QSize claimed = reader.size();
    if (!claimed.isValid()) return TPictureError::Damaged;
    if (!PictureSizeAllowed(claimed)) return TPictureError::TooLarge;
    QImage image = reader.read();
    if (image.isNull()) return TPictureError::Damaged;
    out = PictureFormat(image);
    // A null result here means the format conversion could not get memory, which is reported as
    // TooLarge.
    return out.isNull() ? TPictureError::TooLarge : TPictureError::None;
}

TPictureError DecodeJpegPicture(QByteArrayView data, QImage& out) {
    TJpegError error = TJpegError::None;
    QImage image = DecodeJpeg(data, &error);
    // The size refusal is tested before the null check, so an oversized JPEG is not reported as
    // Damaged.
    if (error == TJpegError::TooLarge) return TPictureError::TooLarge;
    if (image.isNull()) return TPictureError::Damaged;
    out = PictureFormat(image);
    return TPictureError::None;
}

} // namespace

QImage PictureFormat(const QImage& image) {
    // A null image or one already in RGB888 is returned as it is, without conversion.
    if (image.isNull() || image.format() == QImage::Format_RGB888) return image;
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB888);
    // Images with alpha are drawn over a white RGB888 canvas. If that canvas cannot be allocated,
    // the null image is returned.
    QImage flat(image.size(), QImage::Format_RGB888);
    if (flat.isNull()) return flat;
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

TPictureError DecodeBmp(QByteArrayView data, QImage& out) {
    const TPictureError header = CheckBmpHeader(data);
    if (header != TPictureError::None) return header;
    return DecodeWithQt(data, "bmp", out);
}

TPictureError DecodePicture(QByteArrayView data, QImage& out) {
    // Only the leading bytes decide, in this order. Empty or unrecognised data gives
    // UnknownFormat.
    if (StartsWith(data, "BM")) return DecodeBmp(data, out);
    if (StartsWith(data, kPngSignature)) return DecodeWithQt(data, "png", out);
    if (StartsWith(data, "\xFF\xD8\xFF")) return DecodeJpegPicture(data, out);
    return TPictureError::UnknownFormat;
}

TPictureError ReadPictureFile(const QString& fileName, QImage& out) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return TPictureError::CannotOpen;
    // file.size() gives an early refusal. The loop below still enforces the limit for devices
    // whose size is not known in advance.
    if (file.size() > kMaxPictureFileBytes) return TPictureError::TooLarge;
    // Read in pieces: a device that reports no size (a pipe) cannot make us read without end.
    QByteArray data;
    while (!file.atEnd()) {
        // Pieces of 1 MiB keep each single read bounded.
        const QByteArray piece = file.read(1 << 20);
        // An empty piece ends the loop even when atEnd has not turned true.
        if (piece.isEmpty()) break;
        // The limit is tested before appending, so the buffer never grows past
        // kMaxPictureFileBytes.
        if (data.size() + piece.size() > kMaxPictureFileBytes) return TPictureError::TooLarge;
        data += piece;
    }
    // A read error is reported as CannotOpen instead of decoding the partial data.
    if (file.error() != QFileDevice::NoError) return TPictureError::CannotOpen;
    return DecodePicture(data, out);
}

} // namespace velto
