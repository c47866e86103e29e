// Record of the junction point (kind 8): the common record, whose fields carry the junction's
// own meanings (size class in LineColor, dot size in the LineStyle byte), then the position.
#include "document/record_fields.h"
#include "model/lpunkt.h"

#include <algorithm>

namespace velto {
namespace {

constexpr int32_t kOldSizeClass = 3;

} // namespace

void TLoetpunkt::Store(TByteWriter& out, const TWriteContext& ctx) const {
    // The dot size travels in the LineStyle byte, so it is stored within 1..255.
    TLoetpunkt stored(*this);
    stored.LineStyle = uint8_t(std::clamp(DotSize, 1, 255));
    stored.StoreCommon(out, ctx);
    out.WritePoint(Position);
}

void TLoetpunkt::Load(TByteReader& in, TReadContext& ctx) {
    LoadCommon(in, ctx);
    Position = in.ReadPoint();
    if (ctx.Version >= kVersion80) {
        DotSize = LineStyle != 0 ? LineStyle : kDefaultDotSize;
    } else {
        // Older files knew neither size classes nor automatic size.
        DotSize = kDefaultDotSize;
        LineColor = kOldSizeClass;
    }
}

} // namespace velto
