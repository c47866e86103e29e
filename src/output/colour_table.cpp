#include "output/colour_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velto {

namespace {

// Colours to table indexes: open addressing in a table four times the largest colour count,
// so that probes stay short.
class TColourIndex {
public:
    // The colour's index, added when new; -1 when the table is full.
    int IndexOf(QRgb colour, QList<QRgb>& table, int maxColours) {
        size_t slot = Hash(colour);
        while (true) {
            TSlot& s = slots_[slot];
            if (s.Used && s.Colour == colour) return s.Index;
            if (!s.Used) {
                if (table.size() >= maxColours) return -1;
                s = {colour, int(table.size()), true};
                table.append(colour);
                return s.Index;
            }
            slot = (slot + 1) % slots_.size();
        }
    }

private:
    struct TSlot {
        QRgb Colour = 0;
        int Index = 0;
        bool Used = false;
    };
    static size_t Hash(QRgb colour) {
        return size_t((uint32_t(colour) * 2654435761u) >> 22); // 10 bits
    }
    std::array<TSlot, 1024> slots_{};
};

} // namespace

std::optional<QImage> WithColourTable(const QImage& image, int maxColours) {
    // (A premultiplied picture would need its colours taken apart for the table.)
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) return std::nullopt;
    maxColours = std::clamp(maxColours, 1, 256);
    QImage indexed(image.size(), QImage::Format_Indexed8);
    if (indexed.isNull()) return std::nullopt;
    // The table keeps RGB32 pixels opaque, as the picture shows them.
    const QRgb opaque = format == QImage::Format_RGB32 ? 0xff000000u : 0u;
    QList<QRgb> table;
    TColourIndex index;
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        // Drawings are mostly long runs of one colour: the last pixel's index is kept at hand.
        QRgb last = in[0] | opaque;
        int lastIndex = index.IndexOf(last, table, maxColours);
        if (lastIndex < 0) return std::nullopt;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = in[x] | opaque;
            if (pixel != last) {
                last = pixel;
                lastIndex = index.IndexOf(pixel, table, maxColours);
                if (lastIndex < 0) return std::nullopt;
            }
            out[x] = uchar(lastIndex);
        }
    }
    indexed.setColorTable(table);
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    return indexed;
}

} // namespace velto
