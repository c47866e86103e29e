#pragma once
// Encoders of the exported pictures: Windows bitmap (1 bit per pixel for black-and-white
// pictures, else 24 bits), PNG (optionally with one colour made transparent) and JPEG.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace velto {

enum class TPictureFormat { Bmp, Jpg, Png };

// "bmp", "jpg" or "jpeg", "png" (any case); nothing for another name.
std::optional<TPictureFormat> PictureFormatFromName(const QString& name);

inline constexpr int kExportJpegQuality = 90;

QByteArray EncodeExportBmp(const QImage& image);
QByteArray EncodeExportJpg(const QImage& image);
// With transparentKey set, every pixel of exactly that colour (RGB, 0x00BBGGRR) becomes fully
// transparent.
QByteArray EncodeExportPng(const QImage& image, std::optional<int32_t> transparentKey = std::nullopt);

// Encodes and writes the picture; a failed write leaves an existing file unchanged. Returns
// false when encoding or writing failed.
bool WritePicture(const QString& path, const QImage& image, TPictureFormat format,
                  std::optional<int32_t> transparentKey = std::nullopt);

} // namespace velto
