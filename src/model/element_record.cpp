// The record part every element kind except groups and components begins with.
#include "model/record_context.h"
#include "model/element.h"

namespace velto {

void TElement::StoreCommon(TByteWriter& out, const TWriteContext&) const {
    out.WriteBool(NoLine);
    out.WriteBool(NoFill);
    out.WriteInt32(LineWidth);
    out.WriteInt32(LineColor);
    out.WriteByte(LineStyle);
    out.WriteBytes(QByteArrayView("\0\0\0", 3));
    out.WriteInt32(FillColor);
    out.WriteByte(FillStyle);
    out.WriteBytes(QByteArrayView("\0\0\0", 3));
    out.WriteBool(FormSheet);
}

void TElement::LoadCommon(TByteReader& in, TReadContext&) {
    NoLine = in.ReadBool();
    NoFill = in.ReadBool();
    LineWidth = in.ReadInt32();
    LineColor = in.ReadInt32();
    LineStyle = in.ReadByte();
    in.Skip(3);
    FillColor = in.ReadInt32();
    FillStyle = in.ReadByte();
    in.Skip(3);
    SetFormSheet(in.ReadBool());
    if (LineColor < 0) LineColor = 0;
    if (FillColor < 0) FillColor = 0;
    // An invisible closed figure would be lost on the page: it comes back as a thin black outline.
    const bool closedFigure = Kind == kindKreis || Kind == kindRechteck || Kind == kindPolygon;
    if (closedFigure && NoLine && NoFill) {
        NoLine = false;
        LineWidth = 0;
        LineColor = 0;
        LineStyle = 0;
    }
}

void TElement::Store(TByteWriter& out, const TWriteContext& ctx) const { StoreCommon(out, ctx); }

void TElement::Load(TByteReader& in, TReadContext& ctx) { LoadCommon(in, ctx); }

} // namespace velto
