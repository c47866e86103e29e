#pragma once
// Reading pictures from outside: BMP and PNG through QImage, JPEG through libjpeg. The data is
// untrusted: sizes are checked against picture_limits.h before pixels are allocated, and
// truncated data is refused instead of being shown half grey.
#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace velto {

enum class TPictureError {
    None,
    CannotOpen,    // the file cannot be opened or read
    TooLarge,      // the file or the picture it claims exceeds the limits
    UnknownFormat, // neither BMP, PNG nor JPEG
    Damaged,       // truncated or undecodable data
};

// Decodes BMP, PNG or JPEG data, recognised by its first bytes (not by a file name), into the
// form pictures are kept in (PictureFormat). On failure `out` is left untouched.
TPictureError DecodePicture(QByteArrayView data, QImage& out);

// The same for data known to be a BMP file image (older drawing files keep pictures so).
TPictureError DecodeBmp(QByteArrayView data, QImage& out);

// Reads and decodes a picture file; files above kMaxPictureFileBytes are not read.
TPictureError ReadPictureFile(const QString& fileName, QImage& out);

// Pictures are kept at 24 bits per pixel. Transparent parts are laid on white, as they look
// on a page.
QImage PictureFormat(const QImage& image);

} // namespace velto
