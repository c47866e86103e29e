/*
 * Size arithmetic and whole-image pixel operations for pictures. Every image result passes through
 * PictureFormat, so callers always get RGB888 back, with any transparency laid on white.
 */
#include "model/picture_ops.h"

#include "model/picture_io.h"

#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace velto {

namespace {

constexpr int kSmallestReducibleSide = 50;
constexpr int kLeastReduction = 10;

} // namespace

std::optional<QSize> ReducedPictureSize(QSize size, double factor) {
    // NaN and infinity fail isfinite; zero and negative factors are refused next.
    if (!std::isfinite(factor) || factor <= 0) return std::nullopt;
    if (size.width() < kSmallestReducibleSide || size.height() < kSmallestReducibleSide)
        return std::nullopt;
    // nearbyint rounds under the default rounding mode, so halves go to the even neighbour.
    const double width = std::nearbyint(size.width() / factor);
    const double height = std::nearbyint(size.height() / factor);
    if (width < 1 || height < 1) return std::nullopt;
    // Example: 100x80 with factor 1.414 gives 70.72 -> 71 and 56.58 -> 57, a 29-pixel gain, so the
    // result is 71x57. 55x55 with factor 1.1 gives 50x50, only 5 smaller on each side, so it is
    // refused.
    const bool smallerEnough = size.width() - width >= kLeastReduction ||
                               size.height() - height >= kLeastReduction;
    if (!smallerEnough) return std::nullopt;
    return QSize(int(width), int(height));
}

QImage ResamplePicture(const QImage& image, QSize newSize) {
    return PictureFormat(
        image.scaled(newSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage RotatePictureClockwise(const QImage& image) {
    return PictureFormat(image.transformed(QTransform().rotate(90)));
}

QImage BrightenedPicture(const QImage& image, int amount) {
    QImage result = PictureFormat(image);
    if (result.isNull()) return result;
    // Example: amount 300 is treated as 255, which turns every channel white.
    const int step = std::clamp(amount, -255, 255); // beyond that every pixel saturates anyway
    std::array<uchar, 256> table{};
    // A lookup table saturates each channel once per value instead of once per byte.
    for (int v = 0; v < 256; ++v) table[v] = uchar(std::clamp(v + step, 0, 255));
    // Only the pixel bytes of each row are touched; the row padding after them is skipped.
    const int bytesPerLine = result.width() * 3; // RGB888: three bytes per pixel, then padding
    for (int y = 0; y < result.height(); ++y) {
        uchar* line = result.scanLine(y);
        for (int i = 0; i < bytesPerLine; ++i) line[i] = table[line[i]];
    }
    return result;
}

} // namespace velto
