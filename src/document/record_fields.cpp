#include "document/record_fields.h"

#include "model/glyph_cache.h"

#include <cmath>

namespace velto {
namespace {

constexpr TColor kBuiltInColor2 = 255;
constexpr TColor kBuiltInInnerLineColor = 0x00FFFF;
constexpr TColor kBuiltInCrossStrokeColor = 0xFF0000;
constexpr int32_t kBuiltInHatchWidth = 1;
constexpr int32_t kBuiltInHatchDistance = 20;
constexpr int kOldFontNameLength = 20;
constexpr qsizetype kPointBytes = 8;

} // namespace

void WritePointList(TByteWriter& out, const std::vector<TRPoint>& points) {
    out.WriteInt32(static_cast<int32_t>(points.size()) - 1);
    for (const TRPoint& p : points)
        out.WritePoint(p);
}

std::vector<TRPoint> ReadPointList(TByteReader& in) {
    const int64_t count = int64_t(in.ReadCount(-1, INT32_MAX - 1)) + 1;
    if (count > in.Remaining() / kPointBytes) throw TFileFormatError("point count beyond the data");
    std::vector<TRPoint> points;
    points.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        points.push_back(in.ReadPoint());
    return points;
}

// nearbyint rounds in the current rounding mode, which is to nearest, ties to even.
float RoundToUnit(float value) {
    return float(std::nearbyint(double(value)));
}

TRPoint RoundToUnit(TRPoint p) {
    return {RoundToUnit(p.X), RoundToUnit(p.Y)};
}

void RoundToUnits(std::vector<TRPoint>& points) {
    for (TRPoint& p : points)
        p = RoundToUnit(p);
}

TRRect ReadRoundedRect(TByteReader& in) {
    TRRect r;
    r.Left = RoundToUnit(in.ReadFloat());
    r.Top = RoundToUnit(in.ReadFloat());
    r.Right = RoundToUnit(in.ReadFloat());
    r.Bottom = RoundToUnit(in.ReadFloat());
    return r;
}

std::array<TRPoint, 4> RectCorners(const TRRect& r) {
    return {TRPoint{r.Left, r.Top}, TRPoint{r.Right, r.Top}, TRPoint{r.Right, r.Bottom},
            TRPoint{r.Left, r.Bottom}};
}

void WriteLineDecorations(TByteWriter& out, const TElement& e) {
    out.WriteBool(e.InnerLine);
    out.WriteBool(e.CrossStrokes);
    out.WriteInt32(e.InnerLineColor);
    out.WriteInt32(e.CrossStrokeColor);
}

void ReadLineDecorations(TByteReader& in, int version, TElement& e) {
    if (version < kVersion80) {
        e.InnerLine = false;
        e.CrossStrokes = false;
        e.InnerLineColor = kBuiltInInnerLineColor;
        e.CrossStrokeColor = kBuiltInCrossStrokeColor;
        return;
    }
    e.InnerLine = in.ReadBool();
    e.CrossStrokes = in.ReadBool();
    e.InnerLineColor = in.ReadInt32();
    e.CrossStrokeColor = in.ReadInt32();
}

void WriteHatch(TByteWriter& out, const TElement& e) {
    out.WriteInt32(e.HatchWidth);
    out.WriteInt32(e.HatchDistance);
}

void ReadHatch(TByteReader& in, int version, TElement& e) {
    if (version < kVersion80) {
        e.HatchWidth = kBuiltInHatchWidth;
        e.HatchDistance = kBuiltInHatchDistance;
        return;
    }
    e.HatchWidth = in.ReadInt32();
    e.HatchDistance = in.ReadInt32();
}

void WriteClosedOutline(TByteWriter& out, const TElement& e) {
    out.WriteBool(e.TwoColor);
    out.WriteInt32(e.Color2);
    out.WriteInt32(e.ClosedLineStyle);
}

void ReadClosedOutline(TByteReader& in, int version, TElement& e) {
    if (version < kVersion70) {
        e.TwoColor = false;
        e.Color2 = kBuiltInColor2;
        e.ClosedLineStyle = 0;
        return;
    }
    e.TwoColor = in.ReadBool();
    e.Color2 = in.ReadInt32();
    e.ClosedLineStyle = in.ReadInt32();
}

QString SharedText(QString text, TReadContext& ctx) {
    // Only short texts: long ones seldom repeat. Texts met once (numbered identifiers) only cost
    // a slot; a table that kept every text would grow and hash each of them again.
    constexpr qsizetype kLongest = 32;
    if (!ctx.SharedTexts || text.isEmpty() || text.size() > kLongest) return text;
    const ushort* p = text.utf16();
    uint32_t hash = 2166136261u; // FNV-1a over the code units
    for (qsizetype i = 0; i < text.size(); ++i)
        hash = (hash ^ p[i]) * 16777619u;
    auto& recent = ctx.SharedTexts->Recent;
    QString& slot = recent[hash % recent.size()];
    if (slot == text) return slot;
    slot = text;
    return text;
}

QString ReadFontName(TByteReader& in, int version) {
    const QString stored = version < kVersion60 ? in.ReadFixedShortString(kOldFontNameLength)
                                                : in.ReadCountedShortString();
    const QString name = FontNameOrFallback(stored);
    if (name == stored) return name; // shared with every other text of the font
    // The replacement font itself, written in other letters ("ARIAL"), keeps its spelling, so
    // that a drawing reads back as it was written on a system without that font.
    return name.compare(stored, Qt::CaseInsensitive) == 0 ? stored : name;
}

} // namespace velto
