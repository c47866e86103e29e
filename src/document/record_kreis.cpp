// Record of the circle (kind 1). Files before version 60 keep the axis-parallel rectangle the
// ellipse is inscribed in; later ones its 32 frame points and centre.
#include "document/record_fields.h"
#include "model/kreis.h"

namespace velto {

void TKreis::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    WritePointList(out, FramePoints);
    out.WritePoint(Centre);
    out.WriteFloat(StartAngle);
    out.WriteFloat(EndAngle);
    WriteClosedOutline(out, *this);
    out.WriteInt32(ArcMode);
    WriteLineDecorations(out, *this);
    WriteHatch(out, *this);
}

void TKreis::Load(TByteReader& in, TReadContext& ctx) {
    const int v = ctx.Version;
    LoadCommon(in, ctx);
    if (v < kVersion60) {
        BuildInRect(ReadRoundedRect(in));
    } else {
        FramePoints = ReadPointList(in);
        Centre = in.ReadPoint();
    }
    StartAngle = in.ReadFloat();
    EndAngle = in.ReadFloat();
    ReadClosedOutline(in, v, *this);
    // Older files drew an arc open when unfilled and as a chord when filled.
    ArcMode = v >= kVersion80 ? in.ReadInt32() : (NoFill ? arcOpen : arcChord);
    ReadLineDecorations(in, v, *this);
    ReadHatch(in, v, *this);
    DeriveArcPoints();
}

} // namespace velto
