// Record of the rectangle (kind 2). Files before version 60 keep an axis-parallel rectangle and
// the corner radius; later ones the four corners and the radius handle.
#include "document/record_fields.h"
#include "model/Rechteck.h"

namespace velto {

void TRechteck::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    for (const TRPoint& corner : Corners) out.WritePoint(corner);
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
        for (TRPoint& corner : Corners) corner = in.ReadPoint();
        RadiusHandle = in.ReadPoint();
    }
    ReadClosedOutline(in, v, *this);
    CornerStyle = v >= kVersion80 ? in.ReadInt32() : cornerRounded;
    ReadLineDecorations(in, v, *this);
    ReadHatch(in, v, *this);
    Recalculate();  // the radius follows from the handle
}

} // namespace velto
