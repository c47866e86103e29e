// Record of the component (kind 7): its symbol as a group record, the identifier and value
// labels as text records, then its own fields. No common record of its own.
#include "document/record_fields.h"
#include "model/bauteil.h"

#include <optional>

namespace velto {
namespace {

// The member whose reference point files before version 60 measured the anchor from: the
// first member's, replaced by a later one whose point lies not further right and higher up.
// Null without members.
std::optional<TRPoint> OldAnchorReference(const TElementList& members) {
    std::optional<TRPoint> chosen;
    for (const TElementPtr& member : members) {
        const TRPoint p = member->GetOrigin();
        if (!chosen || (p.X <= chosen->X && p.Y < chosen->Y)) chosen = p;
    }
    return chosen;
}

// Files before version 60 kept the anchor against another reference point of the symbol.
TRPoint CorrectedOldAnchor(TRPoint stored, TRPoint origin, TRPoint reference) {
    return {RoundToUnit(stored.X) - RoundToUnit(origin.X - reference.X),
            RoundToUnit(stored.Y) - RoundToUnit(origin.Y - reference.Y)};
}

} // namespace

void TBauteil::Store(TByteWriter& out, const TWriteContext& ctx) const {
    Symbol.Store(out, ctx);
    IdentifierText.Store(out, ctx);
    ValueText.Store(out, ctx);
    out.WriteBool(AutoNumber);
    out.WriteBool(AskOnInsert);
    out.WriteBool(ValueVisible);
    out.WriteBool(IdentifierVisible);
    out.WriteWideString(LibraryName);
    out.WriteWideString(Identifier);
    out.WriteInt32(Number);
    out.WritePoint(AnchorOffset);
    out.WriteInt32(EditorGrid);
    out.WriteBool(InPartsList);
    for (const QString& text : PartsListTexts)
        out.WriteWideString(text);
    out.WriteBool(IsParent);
    out.WriteInt32(ComponentId);
    out.WriteInt32(ParentId);
    out.WriteBool(FreeSnap);
}

void TBauteil::Load(TByteReader& in, TReadContext& ctx) {
    const int v = ctx.Version;
    Symbol.Load(in, ctx);
    IdentifierText.Load(in, ctx);
    ValueText.Load(in, ctx);
    AutoNumber = in.ReadBool();
    AskOnInsert = in.ReadBool();
    ValueVisible = in.ReadBool();
    IdentifierVisible = in.ReadBool();
    LibraryName = SharedText(in.ReadString(v), ctx);
    Identifier = SharedText(in.ReadString(v), ctx);
    Number = in.ReadInt32();
    AnchorOffset = in.ReadPoint();
    EditorGrid = in.ReadInt32();
    InPartsList = in.ReadBool();
    if (v < kVersion60) {
        const TRPoint origin = Symbol.GetOrigin();
        const TRPoint reference = OldAnchorReference(*Symbol.Members()).value_or(origin);
        AnchorOffset = CorrectedOldAnchor(AnchorOffset, origin, reference);
    }
    for (QString& text : PartsListTexts)
        text = v >= kVersion50 ? SharedText(in.ReadString(v), ctx) : QString();

    // Older files knew no parents: a fresh identity, no parent data.
    NewComponentId();
    if (v >= kVersion70) {
        IsParent = in.ReadBool();
        ComponentId = in.ReadInt32();
        ParentId = in.ReadInt32();
    } else {
        IsParent = false;
        ParentId = 0;
    }
    if (v >= kVersion80) FreeSnap = in.ReadBool();

    SetNumber(Number, ctx.ResolveTextVariables);
    SetFormSheet(IdentifierText.FormSheet);
}

} // namespace velto
