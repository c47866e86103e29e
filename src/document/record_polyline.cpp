// Records of the open line figures: the polyline (kind 4) and the Bezier curve (kind 12) share
// one layout; only the polyline has older branches for its second colour and line ends.
#include "document/record_fields.h"
#include "model/bezier.h"
#include "model/polyline.h"

namespace velto {
namespace {

constexpr TColor kOldColor2 = 255;

void WriteOpenFigure(TByteWriter& out, const TOpenFigure& figure) {
    WritePointList(out, figure.Points);
    out.WriteInt32(figure.Color2);
    out.WriteBool(figure.TwoColor);
    out.WriteByte(figure.StartStyle);
    out.WriteByte(figure.EndStyle);
    out.WriteInt32(figure.ArrowSize);
    WriteLineDecorations(out, figure);
}

// Line-end sizes 1 and 2 of older files were drawn as large as 2 and 4 are now.
int32_t UpgradeArrowSize(int32_t size) {
    if (size == 1) return 2;
    if (size == 2) return 4;
    return size;
}

void ReadColours(TByteReader& in, TOpenFigure& figure) {
    figure.Color2 = in.ReadInt32();
    figure.TwoColor = in.ReadBool();
}

void ReadLineEnds(TByteReader& in, int version, TOpenFigure& figure) {
    figure.StartStyle = in.ReadByte();
    figure.EndStyle = in.ReadByte();
    const int32_t size = in.ReadInt32();
    figure.ArrowSize = version < kVersion80 ? UpgradeArrowSize(size) : size;
}

} // namespace

void TPolyLine::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    WriteOpenFigure(out, *this);
}

void TPolyLine::Load(TByteReader& in, TReadContext& ctx) {
    const int v = ctx.Version;
    LoadCommon(in, ctx);
    Points = ReadPointList(in);
    if (v < kVersion60) RoundToUnits(Points);
    if (v >= kVersion50) {
        ReadColours(in, *this);
    } else {
        Color2 = kOldColor2;
        TwoColor = false;
    }
    if (v >= kVersion60) {
        ReadLineEnds(in, v, *this);
    } else {
        StartStyle = lineEndNone;
        EndStyle = lineEndNone;
        ArrowSize = kDefaultArrowSize;
    }
    ReadLineDecorations(in, v, *this);
}

void TBezier::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    WriteOpenFigure(out, *this);
}

// Bezier curves came with colours and line ends from the start.
void TBezier::Load(TByteReader& in, TReadContext& ctx) {
    LoadCommon(in, ctx);
    Points = ReadPointList(in);
    ReadColours(in, *this);
    ReadLineEnds(in, ctx.Version, *this);
    ReadLineDecorations(in, ctx.Version, *this);
}

} // namespace velto
