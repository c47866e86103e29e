// Record of the dimension (kind 14): the common record, its three texts as text records, the
// defining points and the stored part of the dimension style. It has no version branches but
// the string encoding; the font of the style is carried by the texts.
#include "document/record_fields.h"
#include "model/bemassung.h"

namespace velto {

void TBemassung::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    MeasureText.Store(out, ctx);
    UpperTolText.Store(out, ctx);
    LowerTolText.Store(out, ctx);
    out.WriteByte(DimKind);
    out.WritePoint(DimPoint1);
    out.WritePoint(DimPoint2);
    out.WritePoint(DimPoint3);
    out.WritePoint(DimLinePoint);
    out.WriteDouble(DimOffset);
    out.WriteBool(ShowDiameterSign);
    out.WriteBool(AutoMeasure);
    out.WriteWideString(Prefix);
    out.WriteWideString(FixedText);
    out.WriteWideString(Suffix);
    out.WriteInt32(Style.ArrowAngle);
    out.WriteInt32(Style.ArrowLength);
    out.WriteInt32(Style.ExtLineColor);
    out.WriteInt32(Style.DimLineColor);
    out.WriteBool(Style.DecimalPoint);
    out.WriteInt32(Style.DecimalFactor);
}

void TBemassung::Load(TByteReader& in, TReadContext& ctx) {
    const int v = ctx.Version;
    LoadCommon(in, ctx);
    MeasureText.Load(in, ctx);
    UpperTolText.Load(in, ctx);
    LowerTolText.Load(in, ctx);
    DimKind = in.ReadByte();
    DimPoint1 = in.ReadPoint();
    DimPoint2 = in.ReadPoint();
    DimPoint3 = in.ReadPoint();
    DimLinePoint = in.ReadPoint();
    DimOffset = in.ReadDouble();
    ShowDiameterSign = in.ReadBool();
    AutoMeasure = in.ReadBool();
    Prefix = in.ReadString(v);
    FixedText = in.ReadString(v);
    Suffix = in.ReadString(v);
    Style.ArrowAngle = in.ReadInt32();
    Style.ArrowLength = in.ReadInt32();
    Style.ExtLineColor = in.ReadInt32();
    Style.DimLineColor = in.ReadInt32();
    Style.DecimalPoint = in.ReadBool();
    Style.DecimalFactor = in.ReadInt32();
    RecalcDimension(ctx.ResolveTextVariables);
}

} // namespace velto
