// Record of the group (kind 6): its members as an element stream (count - 1, then kind byte and
// record of each), without a common record of its own.
#include "document/element_stream.h"
#include "document/record_fields.h"
#include "model/gruppe.h"

namespace velto {

void TGruppe::Store(TByteWriter& out, const TWriteContext& ctx) const {
    WriteElementStream(out, members_, ctx);
}

// The members are read, recorded and post-processed as the elements of a page. Every member
// read passes its form-sheet flag on to the whole group, so all end with the last one's.
void TGruppe::Load(TByteReader& in, TReadContext& ctx) {
    TElementList members;
    ReadElementStream(in, ctx, members);
    for (TElementPtr& member : members)
        members_.push_back(std::move(member));
    if (!members_.empty()) SetFormSheet(members_.back()->FormSheet);
}

} // namespace velto
