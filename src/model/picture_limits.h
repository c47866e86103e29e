#pragma once
// Limits for pictures read from outside (inserted files, the clipboard, drawing files). A
// picture that claims more is refused before any pixel memory is allocated, so a damaged or
// hostile file can never make the program allocate without bound.
#include <QSize>
#include <cstdint>

namespace velto {

// Longest side of a picture in pixels.
inline constexpr int kMaxPictureSide = 32767;
// 32 megapixels: 96 MiB at 24 bits per pixel.
inline constexpr int64_t kMaxPicturePixels = int64_t(32) * 1024 * 1024;
// Largest picture file read into memory.
inline constexpr int64_t kMaxPictureFileBytes = int64_t(256) * 1024 * 1024;

inline bool PictureSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

inline bool PictureSizeAllowed(QSize size) {
    return PictureSizeAllowed(size.width(), size.height());
}

} // namespace velto
