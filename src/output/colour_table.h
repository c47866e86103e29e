#pragma once
// Pictures of few colours as 8-bit pictures with a colour table. Drawings exported without
// smoothing have only the colours of their elements: written with a table, a PNG holds a third
// of the data, is packed in about half the time and is smaller.
#include <QImage>
#include <optional>

namespace velto {

// The 32-bit picture (RGB32 or ARGB32) as Format_Indexed8 with the
// same pixels, when it has at most maxColours different ones (at most 256); else nothing. The
// table lists the colours in the order they first appear, rows top to bottom; the resolution is
// kept.
std::optional<QImage> WithColourTable(const QImage& image, int maxColours = 256);

} // namespace velto
