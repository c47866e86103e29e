#pragma once
// Pixel operations on pictures (kept at 24 bits per pixel). They return new images and leave
// the frame and the picture's identity to TPixelBitmap.
#include <QImage>
#include <QSize>
#include <optional>

namespace velto {

// Size after reducing by factor: round(width / f) x round(height / f), halves to even. None
// when refused: a side of 49 pixels or less, a new size not at least 10 pixels smaller on one
// axis, or a factor that is not a positive number.
std::optional<QSize> ReducedPictureSize(QSize size, double factor);

// The image resampled smoothly (area averaging when shrinking) to the new size.
QImage ResamplePicture(const QImage& image, QSize newSize);

// The image turned 90 degrees clockwise.
QImage RotatePictureClockwise(const QImage& image);

// Red, green and blue of every pixel plus amount, limited to 0..255.
QImage BrightenedPicture(const QImage& image, int amount);

} // namespace velto
