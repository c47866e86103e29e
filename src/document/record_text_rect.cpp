// Record of the text frame (kind 10). Frames of files before version 60 keep an axis-parallel
// rectangle and a direction; fill, wrapping and vertical centring came with version 80.
#include "document/record_fields.h"
#include "model/text_rect.h"

#include <algorithm>

namespace velto {
namespace {

// Every string takes at least its int32 length.
constexpr qsizetype kMinStringBytes = 4;

// The corners of an old frame: those of its rectangle, the order turned once for each j from
// 1 to 3 with direction >= j (the new C0..C3 are the old C3, C0, C1, C2).
TTextCorners OldFrameCorners(const TRRect& rect, int32_t direction) {
    TTextCorners c = RectCorners(rect);
    for (int j = 1; j <= 3; ++j)
        if (direction >= j) c = {c[3], c[0], c[1], c[2]};
    return c;
}

} // namespace

void TTextRect::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    for (const TRPoint& corner : TextCorners)
        out.WritePoint(corner);
    out.WriteByte(Alignment);
    out.WriteCountedShortString(Font.Name);
    out.WriteByte(Font.StyleBits());
    out.WriteInt32(Font.Color);
    out.WriteInt32(TextHeight);
    out.WriteInt32(static_cast<int32_t>(Lines.size()) - 1);
    for (const QString& line : Lines)
        out.WriteWideString(line);
    out.WriteBool(TextFill);
    out.WriteInt32(TextFillColor);
    out.WriteBool(WordWrap);
    out.WriteBool(VCentre);
}

void TTextRect::Load(TByteReader& in, TReadContext& ctx) {
    const int v = ctx.Version;
    LoadCommon(in, ctx);
    if (v >= kVersion60) {
        for (TRPoint& corner : TextCorners)
            corner = in.ReadPoint();
    } else {
        const TRRect rect = ReadRoundedRect(in);
        TextCorners = OldFrameCorners(rect, in.ReadInt32());
    }
    Alignment = in.ReadByte();
    TTextFont font = Font;
    font.Name = ReadFontName(in, v);
    font.SetStyleBits(in.ReadByte());
    font.Color = in.ReadInt32();
    Font = font;
    TextHeight = std::max(1, in.ReadInt32());

    const int64_t count = int64_t(in.ReadCount(-1, INT32_MAX - 1)) + 1;
    if (count > in.Remaining() / kMinStringBytes)
        throw TFileFormatError("line count beyond the data");
    QStringList lines;
    for (int64_t i = 0; i < count; ++i)
        lines << in.ReadString(v);
    Lines = lines;

    if (v >= kVersion80) {
        TextFill = in.ReadBool();
        TextFillColor = in.ReadInt32();
        WordWrap = in.ReadBool();
        VCentre = in.ReadBool();
    } else {
        WordWrap = false; // older frames did not wrap, although new ones do
        VCentre = false;
    }
    RebuildLines();
}

} // namespace velto
