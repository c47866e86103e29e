/*
 * Reads and writes the print layout at fixed offsets of the settings bytes: ints at 0, 12, 20, 24,
 * 28 and 32, floats at 4 and 8, and one byte at 16. They are copied with memcpy in the machine's
 * byte order. Read clamps after decoding, while Write clamps a copy, so the object written is left
 * as it is.
 */
#include "output/page_print.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velto {
namespace {

// Bytes must reach offset + 4; memcpy reads a value that may be unaligned.
int32_t IntAt(const TPrintSettings& r, int offset) {
    int32_t v;
    std::memcpy(&v, &r.Bytes[size_t(offset)], 4);
    return v;
}

float FloatAt(const TPrintSettings& r, int offset) {
    float v;
    std::memcpy(&v, &r.Bytes[size_t(offset)], 4);
    return v;
}

void PutInt(TPrintSettings& r, int offset, int32_t v) {
    std::memcpy(&r.Bytes[size_t(offset)], &v, 4);
}

void PutFloat(TPrintSettings& r, int offset, float v) {
    std::memcpy(&r.Bytes[size_t(offset)], &v, 4);
}

double ClampOffset(double v) {
    // NaN or infinity gives 0; 2500 gives 2000 and -2500 gives -2000.
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, -TPagePrint::kMaxOffset, TPagePrint::kMaxOffset);
}

} // namespace

TPagePrint TPagePrint::Read(const TPrintSettings& record) {
    TPagePrint p;
    const int32_t orientation = IntAt(record, 0);
    // An unknown value such as 7 or -1 falls back to Landscape.
    p.Orientation = orientation >= 0 && orientation <= 2 ? TPrintOrientation(orientation)
                                                         : TPrintOrientation::Landscape;
    p.OffsetX = FloatAt(record, 4);
    p.OffsetY = FloatAt(record, 8);
    p.Scale = IntAt(record, 12);
    // Only the byte 1 means 1:1, while Skip takes any nonzero int.
    p.OneToOne = record.Bytes[16] == 1;
    p.BannerColumns = IntAt(record, 20);
    p.BannerRows = IntAt(record, 24);
    p.Overlap = IntAt(record, 28);
    p.Skip = IntAt(record, 32) != 0;
    p.Clamp();
    return p;
}

void TPagePrint::Clamp() {
    OffsetX = ClampOffset(OffsetX);
    OffsetY = ClampOffset(OffsetY);
    // A Scale of 5 becomes 10 and one of 1000 becomes 800; 0 banner sheets become 1.
    Scale = std::clamp(Scale, kMinScale, kMaxScale);
    BannerColumns = std::clamp(BannerColumns, 1, kMaxBanner);
    BannerRows = std::clamp(BannerRows, 1, kMaxBanner);
    Overlap = std::clamp(Overlap, 0, kMaxOverlap);
}

TPrintSettings TPagePrint::Write() const {
    TPagePrint p = *this;
    p.Clamp();
    TPrintSettings r;
    PutInt(r, 0, int32_t(p.Orientation));
    PutFloat(r, 4, float(p.OffsetX));
    PutFloat(r, 8, float(p.OffsetY));
    PutInt(r, 12, p.Scale);
    r.Bytes[16] = p.OneToOne ? 1 : 0;
    PutInt(r, 20, p.BannerColumns);
    PutInt(r, 24, p.BannerRows);
    PutInt(r, 28, p.Overlap);
    PutInt(r, 32, p.Skip ? 1 : 0);
    return r;
}

bool TPagePrint::LandscapeFor(const TPage& page) const {
    switch (Orientation) {
    case TPrintOrientation::Portrait: return false;
    // A square page is not wider than high, so it gets portrait paper.
    case TPrintOrientation::Automatic: return page.PageWidth > page.PageHeight;
    default: return true;
    }
}

} // namespace velto
