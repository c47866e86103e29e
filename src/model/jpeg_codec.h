#pragma once
// JPEG decoding and encoding in memory through libjpeg. Used for JPEG files inserted as
// pictures, JPEG pictures inside older drawing files and the JPEG picture export.
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace velto {

enum class TJpegError {
    None,
    NotJpeg,    // no JPEG start marker, or libjpeg rejected the data
    TooLarge,   // the header claims more pixels than a picture may have (picture_limits.h)
    Truncated,  // the data ends before the image does
    Damaged,    // libjpeg reported an error while decoding
};

// Decodes a JPEG image (baseline or progressive; grey, RGB, YCbCr, CMYK or YCCK) into a
// 24-bit RGB image. On any failure the image is null and `error`, when given, says why.
// Damaged data never ends the program: libjpeg's errors return here.
QImage DecodeJpeg(QByteArrayView data, TJpegError* error = nullptr);

// Encodes an image as a baseline JPEG with the given quality (clamped to 1..100). Alpha is
// dropped. Returns an empty array for a null image or when libjpeg fails.
QByteArray EncodeJpeg(const QImage& image, int quality);

} // namespace velto
