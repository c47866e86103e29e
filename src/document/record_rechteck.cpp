// Record of the rectangle (kind 2). Files before version 60 keep an axis-parallel rectangle and
// the corner radius; later ones the four corners and the radius handle.
#include "document/record_fields.h"
#include "model/rechteck.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

// Within a few float steps of each other, measured against the larger coordinate (a relative
// 1e-5, at least 1e-5 units).
bool NearlyEqual(TRPoint a, TRPoint b) {
    const double scale = std::max({1.0, std::abs(double(a.X)), std::abs(double(a.Y)),
                                   std::abs(double(b.X)), std::abs(double(b.Y))});
    return std::abs(double(a.X) - b.X) <= 1e-5 * scale &&
           std::abs(double(a.Y) - b.Y) <= 1e-5 * scale;
}

} // namespace

void TRechteck::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    for (const TRPoint& corner : Corners)
        out.WritePoint(corner);
    out.WritePoint(RadiusHandle);
    WriteClosedOutline(out, *this);
    out.WriteInt32(CornerStyle);
    WriteLineDecorations(out, *this);
    WriteHatch(out, *this);
}

void TRechteck::Load(TByteReader& in, TReadContext& ctx) {
    const int v = ctx.Version;
    LoadCommon(in, ctx);
    if (v < kVersion60) {
        const TRRect rect = ReadRoundedRect(in);
        SetRect(rect, in.ReadFloat());
    } else {
        for (TRPoint& corner : Corners)
            corner = in.ReadPoint();
        RadiusHandle = in.ReadPoint();
    }
    ReadClosedOutline(in, v, *this);
    CornerStyle = v >= kVersion80 ? in.ReadInt32() : cornerRounded;
    ReadLineDecorations(in, v, *this);
    ReadHatch(in, v, *this);
    const TRPoint storedHandle = RadiusHandle;
    Recalculate(); // the radius follows from the handle, which is put back onto its edge
    // Putting it back moves a handle that already lies on the edge by float noise only; such a
    // handle stays as it was read, so that what was written reads back identically.
    if (NearlyEqual(RadiusHandle, storedHandle)) RadiusHandle = storedHandle;
}

} // namespace velto
