#pragma once
// The picture payload of picture records, in the three forms drawing files have used: a zlib
// stream around an int32 length and a BMP file image (version 70 on, and always written); an
// int32 length and a JPEG image (versions 60 to 69); a plain BMP file image (older files).
// The data is untrusted: lengths are checked against the data and the picture limits, and an
// inflated payload grows only as far as real data arrives.
#include "model/record_context.h"
#include "model/picture_limits.h"

#include <QByteArray>
#include <QImage>

namespace velto {

// Largest BMP image a zlib payload may announce.
inline constexpr qsizetype kMaxPicturePayloadBytes = kMaxPictureFileBytes;

// A 24-bit bottom-up BMP file image (BITMAPINFOHEADER, no palette); empty for a null image.
QByteArray EncodePictureRecordBmp(const QImage& image);

// The zlib stream (level 1 when compress is set, level 0 - stored blocks - when not) whose
// content is int32 m and the m bytes of the image's BMP. A null image stores m = 0.
void WriteZlibPicture(TByteWriter& out, const QImage& image, bool compress);
// Inflates the int32 and the m bytes, checks that the stream ends there (Adler-32 trailer
// included) and continues after it. m = 0 gives a null image. Damage of any kind - a broken
// stream, a length beyond the limit or beyond the data, an undecodable image - throws
// TFileFormatError.
QImage ReadZlibPicture(TByteReader& in);

// int32 s, then s bytes of a JPEG image.
QImage ReadJpegPicture(TByteReader& in);

// A BMP file image whose own file header gives its length.
QImage ReadBmpPicture(TByteReader& in);

} // namespace velto
