#pragma once
// Helpers of the element-record tests: storing and loading one record, the round trip, the
// truncation check, and the common record written field by field for hand-made fixtures.
#include "base/presets.h"
#include "model/record_context.h"
#include "model/element.h"
#include "model/text_corners.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>

namespace velto::test {

template <typename T> QByteArray StoreRecord(const T& element, const TWriteContext& ctx = {}) {
    TByteWriter out;
    element.Store(out, ctx);
    return out.TakeData();
}

inline TReadContext ReadContextOf(int version, bool undoMode = false) {
    TReadContext ctx;
    ctx.Version = version;
    ctx.UndoMode = undoMode;
    return ctx;
}

// Reads the record into a new element (as the factory makes it) and expects every byte used.
template <typename T> std::unique_ptr<T> LoadRecord(const QByteArray& bytes, TReadContext ctx) {
    auto element = std::make_unique<T>();
    TByteReader in(bytes);
    element->Load(in, ctx);
    EXPECT_TRUE(in.AtEnd()) << "bytes left: " << in.Remaining();
    return element;
}

template <typename T>
std::unique_ptr<T> LoadRecord(const QByteArray& bytes, int version, bool undoMode = false) {
    return LoadRecord<T>(bytes, ReadContextOf(version, undoMode));
}

// Store, load, store again: the second record equals the first byte for byte. Returns the
// element read.
template <typename T>
std::unique_ptr<T> RoundTrip(const T& element, const TWriteContext& ctx = {}) {
    const QByteArray first = StoreRecord(element, ctx);
    auto loaded = LoadRecord<T>(first, 80, ctx.UndoMode);
    const QByteArray second = StoreRecord(*loaded, ctx);
    qsizetype differ = 0;
    while (differ < first.size() && differ < second.size() && first[differ] == second[differ])
        ++differ;
    EXPECT_EQ(second.toHex(), first.toHex()) << "first difference at byte " << differ;
    return loaded;
}

// Every proper prefix of a sound record is damage, never a crash or a success.
template <typename T> void ExpectEveryTruncationFails(const QByteArray& bytes, TReadContext ctx) {
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        auto element = std::make_unique<T>();
        TByteReader in(QByteArrayView(bytes).first(n));
        EXPECT_THROW(element->Load(in, ctx), TFileFormatError) << "cut after " << n << " bytes";
    }
}

template <typename T>
void ExpectEveryTruncationFails(const QByteArray& bytes, int version, bool undoMode = false) {
    ExpectEveryTruncationFails<T>(bytes, ReadContextOf(version, undoMode));
}

// The common record's fields, written by hand for fixtures.
struct TCommonFields {
    bool NoLine = false;
    bool NoFill = false;
    int32_t LineWidth = 3;
    TColor LineColor = 0x112233;
    uint8_t LineStyle = 2;
    TColor FillColor = 0x445566;
    uint8_t FillStyle = 4;
    bool FormSheet = true;
};

inline constexpr qsizetype kCommonRecordBytes = 23;

inline void WriteCommonFields(TByteWriter& out, const TCommonFields& c = {}) {
    out.WriteBool(c.NoLine);
    out.WriteBool(c.NoFill);
    out.WriteInt32(c.LineWidth);
    out.WriteInt32(c.LineColor);
    out.WriteByte(c.LineStyle);
    out.WriteBytes(QByteArrayView("\xAB\xCD\xEF", 3)); // filler bytes mean nothing
    out.WriteInt32(c.FillColor);
    out.WriteByte(c.FillStyle);
    out.WriteBytes(QByteArrayView("\x01\x02\x03", 3));
    out.WriteBool(c.FormSheet);
}

inline void ExpectCommonFields(const TElement& e, const TCommonFields& c = {}) {
    EXPECT_EQ(e.NoLine, c.NoLine);
    EXPECT_EQ(e.NoFill, c.NoFill);
    EXPECT_EQ(e.LineWidth, c.LineWidth);
    EXPECT_EQ(e.LineColor, c.LineColor);
    EXPECT_EQ(e.LineStyle, c.LineStyle);
    EXPECT_EQ(e.FillColor, c.FillColor);
    EXPECT_EQ(e.FillStyle, c.FillStyle);
    EXPECT_EQ(e.FormSheet, c.FormSheet);
}

// The fields of an element base that every kind with a common record writes.
inline void SetCommonFields(TElement& e, const TCommonFields& c = {}) {
    e.NoLine = c.NoLine;
    e.NoFill = c.NoFill;
    e.LineWidth = c.LineWidth;
    e.LineColor = c.LineColor;
    e.LineStyle = c.LineStyle;
    e.FillColor = c.FillColor;
    e.FillStyle = c.FillStyle;
    e.SetFormSheet(c.FormSheet);
}

// Inner line, cross strokes and hatch as older files give them, whatever the presets say.
inline void ExpectBuiltInDecorations(const TElement& e) {
    EXPECT_FALSE(e.InnerLine);
    EXPECT_FALSE(e.CrossStrokes);
    EXPECT_EQ(e.InnerLineColor, 0x00FFFF);
    EXPECT_EQ(e.CrossStrokeColor, 0xFF0000);
}

inline void ExpectBuiltInHatch(const TElement& e) {
    EXPECT_EQ(e.HatchWidth, 1);
    EXPECT_EQ(e.HatchDistance, 20);
}

inline const QUuid kLinkId("{01234567-89ab-cdef-0123-456789abcdef}");
inline const QUuid kTargetId("{fedcba98-7654-3210-fedc-ba9876543210}");
inline const TTextCorners kCorners = {TRPoint{10, 20}, TRPoint{90, 20}, TRPoint{90, 60},
                                      TRPoint{10, 60}};

inline void WriteString(TByteWriter& out, const QString& s, int version) {
    if (version >= 80)
        out.WriteWideString(s);
    else
        out.WriteCountedShortString(s);
}

// A hand-made text record: what it holds; the writer below lays it out as of a version.
struct TTextFixture {
    QString Source = QStringLiteral("Hallo");
    QString Display;                // field 18, written from version 62 when not empty
    TRPoint Position{10.5f, 20.5f}; // below version 60
    int32_t Turns = 0;              // below version 60
    QString FontName = QStringLiteral("Arial");
    uint8_t Style = 1 | 4; // bold, underline
    int32_t Height = 40;
    int32_t Alignment = 1;    // version 70 on
    bool RightAligned = true; // versions 50 to 69
    QString OldLink = QStringLiteral("Ziel");
    TCommonFields Common;
};

inline QByteArray TextRecord(int v, const TTextFixture& f) {
    TByteWriter out;
    WriteCommonFields(out, f.Common);
    if (v >= 60) {
        for (TRPoint c : kCorners)
            out.WritePoint(c);
    } else {
        out.WritePoint(f.Position);
    }
    WriteString(out, f.Source, v);
    if (v < 60) out.WriteInt32(f.Turns);
    if (v < 60)
        out.WriteFixedShortString(f.FontName, 20);
    else
        out.WriteCountedShortString(f.FontName);
    out.WriteByte(f.Style);
    out.WriteInt32(0x00AA00);
    out.WriteInt32(f.Height);
    if (v >= 70)
        out.WriteInt32(f.Alignment);
    else if (v >= 50)
        out.WriteBool(f.RightAligned);
    if (v >= 60) out.WriteBool(true); // released as a link target
    if (v >= 60 && v < 80) out.WriteCountedShortString(f.OldLink);
    if (v >= 70) WriteString(out, QStringLiteral("http://example.org"), v);
    if (v >= 80) {
        out.WriteGuid(kLinkId);
        out.WriteGuid(kTargetId);
        out.WriteBool(true);
        out.WriteInt32(0x00FFEE);
        out.WriteBool(true);
    }
    if (v >= 62 && !f.Display.isEmpty()) WriteString(out, f.Display, v);
    return out.TakeData();
}

// Presets unlike the built-in ones while a test runs, so that a reader that takes them where it
// should not is caught; the previous presets come back afterwards.
class TOddPresets {
public:
    TOddPresets() : saved_(CurrentPresets()) {
        TPresets& p = CurrentPresets();
        for (TLinePreset* line : {&p.Line, &p.Bezier}) {
            line->Inner = true;
            line->Quer = true;
            line->InnerColor = 0x010203;
            line->QuerColor = 0x040506;
            line->PfeilGroesse = 5;
            line->C2 = 0x070809;
        }
        p.Area.Inner = true;
        p.Area.Quer = true;
        p.Area.InnerColor = 0x010203;
        p.Area.QuerColor = 0x040506;
        p.Area.FillWidth = 7;
        p.Area.FillDistance = 70;
        p.Area.Zweifarbig = true;
        p.Area.PenColor2 = 0x070809;
        p.Area.Stil = 3;
        p.Text.Ausrichtung = 1;
    }
    ~TOddPresets() { CurrentPresets() = saved_; }
    TOddPresets(const TOddPresets&) = delete;
    TOddPresets& operator=(const TOddPresets&) = delete;

private:
    TPresets saved_;
};

} // namespace velto::test
