// Record of the legacy two-point line (kind 0), which only old files hold. The reader replaces
// it by a polyline at once; writing it keeps the full record so that a stream holding one can
// still be read.
#include "document/record_fields.h"
#include "model/linie.h"

namespace velto {

void TLinie::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    out.WritePoint(Start);
    out.WritePoint(End);
}

void TLinie::Load(TByteReader& in, TReadContext& ctx) {
    LoadCommon(in, ctx);
    Start = RoundToUnit(in.ReadPoint());
    End = RoundToUnit(in.ReadPoint());
}

} // namespace velto
