/*
 * Writes the version-80 page block and reads blocks of older versions, both in one field order:
 * name, height before width, grid step, scroll, zoom and element stream, then, outside libraries,
 * the magnet lines and the later fields. Reading gates each later field by version: a 30-character
 * name and two skipped bytes below 80, origin from 60, scale, unit and memo from 70, and print
 * bytes and zone grid at 80.
 */
#include "document/page_block.h"

#include "base/cp1252.h"
#include "document/element_stream.h"
#include "model/bemassung.h"

#include <string>

namespace velto {
namespace {

constexpr int kOldPageNameLength = 30; // fixed short string of 30 below version 80

// int32 n, then n UTF-16 code units (version 80) or n ANSI bytes (70 to 79); nothing when n <= 0.
void writeMemo(TByteWriter& out, const QString& memo) {
    out.WriteWideString(memo);
}

// A count of zero or less yields an empty memo; for 70 to 79 the count is checked against the
// remaining bytes before reading, so a damaged count raises TFileFormatError instead of reading
// past the data.
QString readMemo(TByteReader& in, int version) {
    const int32_t n = in.ReadInt32();
    if (n <= 0) return {};
    if (version >= 80) return in.ReadUtf16(n);
    if (n > in.Remaining())
        throw TFileFormatError("page memo of impossible length " + std::to_string(n));
    const QByteArrayView bytes = in.ReadBytes(n);
    return DecodeCp1252(bytes.data(), bytes.size());
}

} // namespace

void WritePageBlock(TByteWriter& out, const TPage& page, bool library, const TWriteContext& ctx,
                    TByteRange* content) {
    out.WriteWideString(page.PageName);
    out.WriteInt32(page.PageHeight); // height before width
    out.WriteInt32(page.PageWidth);
    out.WriteInt32(page.GridStep);
    out.WriteInt32(page.ScrollX);
    out.WriteInt32(page.ScrollY);
    out.WriteFloat(page.Zoom);
    // Taken before the elements so the range covers the elements and both magnet lists; a library
    // block returns first and leaves *content as it was.
    const qsizetype contentStart = out.Size();
    WriteElementStream(out, page.Elements(), ctx);
    if (library) return;
    WriteMagnetLines(out, page.MagnetLinesH);
    WriteMagnetLines(out, page.MagnetLinesV);
    if (content) *content = {contentStart, out.Size() - contentStart};
    out.WritePoint(page.Origin);
    out.WriteDouble(page.ScaleFactor);
    out.WriteInt32(page.LengthUnit);
    writeMemo(out, page.Memo);
    out.WriteBytes(QByteArrayView(page.PrintSettings.Bytes.data(), TPrintSettings::kSize));
    out.WriteBool(page.Reserve);
    page.ZoneGrid.Write(out);
    out.WriteBool(page.ZoneGridShown);
}

void ReadPageBlock(TByteReader& in, TReadContext& ctx, TPage& page, bool library,
                   TByteRange* content) {
    const int v = ctx.Version;
    page.PageName = v >= 80 ? in.ReadWideString() : in.ReadFixedShortString(kOldPageNameLength);
    page.PageHeight = in.ReadInt32();
    page.PageWidth = in.ReadInt32();
    if (v < 80) in.Skip(2); // two bytes without meaning
    page.GridStep = in.ReadInt32();
    page.ScrollX = in.ReadInt32();
    page.ScrollY = in.ReadInt32();
    page.Zoom = in.ReadFloat();

    const qsizetype contentStart = in.Position();
    TElementList elements;
    ReadElementStream(in, ctx, elements);
    // The elements read are added after any elements the page already holds.
    page.AppendAll(std::move(elements));
    if (library) return;

    ReadMagnetLines(in, page.MagnetLinesH);
    ReadMagnetLines(in, page.MagnetLinesV);
    if (content) *content = {contentStart, in.Position() - contentStart};
    // Fields an older version lacks are not touched, so the page keeps what it had, such as the
    // constructor's ScaleFactor 1.0 and millimetre unit, and the dimensions then measure with that
    // scale.
    if (v >= 60) page.Origin = in.ReadPoint();
    if (v >= 70) {
        page.ScaleFactor = in.ReadDouble();
        page.LengthUnit = in.ReadInt32();
        page.Memo = readMemo(in, v);
    }
    if (v >= 80) {
        const QByteArrayView bytes = in.ReadBytes(TPrintSettings::kSize);
        std::copy(bytes.begin(), bytes.end(), page.PrintSettings.Bytes.begin());
        page.Reserve = in.ReadBool();
        page.ZoneGrid.Read(in);
        page.ZoneGridShown = in.ReadBool();
    }
    // Dimensions measure with the scale of their page.
    SetDimensionScaleFactor(page.Elements(), page.ScaleFactor);
}

} // namespace velto
