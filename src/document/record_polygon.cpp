// Record of the polygon (kind 5). Closed figures store TwoColor before Color2, the open ones
// the other way round.
#include "document/record_fields.h"
#include "model/polygon.h"

namespace velto {

void TPolygon::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    WritePointList(out, Points);
    WriteClosedOutline(out, *this);
    WriteLineDecorations(out, *this);
    WriteHatch(out, *this);
}

void TPolygon::Load(TByteReader& in, TReadContext& ctx) {
    const int v = ctx.Version;
    LoadCommon(in, ctx);
    Points = ReadPointList(in);
    if (v < kVersion60) RoundToUnits(Points);
    ReadClosedOutline(in, v, *this);
    ReadLineDecorations(in, v, *this);
    ReadHatch(in, v, *this);
}

} // namespace velto
