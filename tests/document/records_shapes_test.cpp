// Records of the circle and the rectangle.
#include "document/element_stream.h"
#include "document/records_support.h"
#include "model/kreis.h"
#include "model/rechteck.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Pre-60 records store a frame as four floats in the order left, top, right, bottom.
void WriteRect(TByteWriter& out, const TRRect& r) {
    out.WriteFloat(r.Left);
    out.WriteFloat(r.Top);
    out.WriteFloat(r.Right);
    out.WriteFloat(r.Bottom);
}

// The closed-outline tail exists from version 70: a TwoColor flag, Color2 and ClosedLineStyle, 1 +
// 4 + 4 = 9 bytes.
void WriteClosedTail(TByteWriter& out, int version) {
    if (version >= 70) {
        out.WriteBool(true);
        out.WriteInt32(0x123456);
        out.WriteInt32(4);
    }
}

// Version 80 adds two decoration flags and their colours (10 bytes), then hatch width 3 and
// distance 33 (8 bytes).
void WriteDecorationsAndHatch(TByteWriter& out) {
    out.WriteBool(true);
    out.WriteBool(true);
    out.WriteInt32(0x0A0B0C);
    out.WriteInt32(0x0D0E0F);
    out.WriteInt32(3);
    out.WriteInt32(33);
}

// Without the tail, reading must fall back to TwoColor false, Color2 255 and line style 0. Before
// 80, decorations and hatch keep their built-in values.
void ExpectClosedTail(const TElement& e, int version) {
    EXPECT_EQ(e.TwoColor, version >= 70);
    EXPECT_EQ(e.Color2, version >= 70 ? 0x123456 : 255);
    EXPECT_EQ(e.ClosedLineStyle, version >= 70 ? 4 : 0);
    if (version >= 80) {
        EXPECT_TRUE(e.InnerLine);
        EXPECT_TRUE(e.CrossStrokes);
        EXPECT_EQ(e.InnerLineColor, 0x0A0B0C);
        EXPECT_EQ(e.CrossStrokeColor, 0x0D0E0F);
        EXPECT_EQ(e.HatchWidth, 3);
        EXPECT_EQ(e.HatchDistance, 33);
    } else {
        ExpectBuiltInDecorations(e);
        ExpectBuiltInHatch(e);
    }
}

TKreis PieOnRect(const TRRect& frame) {
    TKreis circle(frame);
    SetCommonFields(circle);
    circle.SetAngles(0.5, 2.0);
    circle.ArcMode = arcPie;
    return circle;
}

// An older circle: common record, the frame as of its version, angles 0.5 and 2.0, the tail.
QByteArray OldCircle(int version, const TKreis& shape, const TRRect& rect, bool noFill) {
    // noFill matters only before version 80, where it decides the arc mode that is not stored.
    TCommonFields common;
    common.NoFill = noFill;
    TByteWriter out;
    WriteCommonFields(out, common);
    if (version < 60) {
        WriteRect(out, rect);
    } else {
        // The point count is stored minus one, so 32 frame points are written as 31.
        out.WriteInt32(int32_t(shape.FramePoints.size()) - 1);
        for (TRPoint p : shape.FramePoints)
            out.WritePoint(p);
        out.WritePoint(shape.Centre);
    }
    out.WriteFloat(0.5f);
    out.WriteFloat(2.0f);
    WriteClosedTail(out, version);
    if (version >= 80) {
        out.WriteInt32(arcPie);
        WriteDecorationsAndHatch(out);
    }
    return out.TakeData();
}

} // namespace

TEST(CircleRecordTest, RoundTripKeepsEveryField) {
    TOddPresets presets;
    TKreis circle = PieOnRect({10, 20, 210, 120});
    circle.Rotate({50, 50}, 0.3); // frame points with arbitrary fractions
    circle.TwoColor = true;
    circle.Color2 = 0x123456;
    circle.ClosedLineStyle = 4;
    circle.HatchWidth = 3;
    const auto read = RoundTrip(circle);
    ExpectCommonFields(*read);
    EXPECT_EQ(read->FramePoints, circle.FramePoints);
    EXPECT_EQ(read->Centre, circle.Centre);
    EXPECT_EQ(read->StartAngle, circle.StartAngle);
    EXPECT_EQ(read->EndAngle, circle.EndAngle);
    EXPECT_EQ(read->ArcStart, circle.ArcStart); // derived again from the angles
    EXPECT_EQ(read->ArcEnd, circle.ArcEnd);
    EXPECT_EQ(read->ArcMode, arcPie);
    EXPECT_EQ(read->HatchWidth, 3);
    // Common 23, frame 4 + 32 * 8, centre 8, angles 8, closed outline 9, arc mode 4,
    // decorations 10, hatch 8.
    EXPECT_EQ(StoreRecord(circle).size(), 330);
}

TEST(CircleRecordTest, VersionBranches) {
    // The rect has halves and a .4 to prove rounding. It is only written for versions below 60;
    // later versions store the frame points of expectedShape.
    const TRRect stored{10.5f, 20.5f, 210.4f, 119.5f};
    const TKreis expectedShape = PieOnRect({10, 20, 210, 120}); // rounded half to even
    TOddPresets presets;
    for (int version : {49, 50, 59, 60, 63, 69, 70, 79, 80}) {
        SCOPED_TRACE(version);
        const auto read =
            LoadRecord<TKreis>(OldCircle(version, expectedShape, stored, false), version);
        TCommonFields common;
        ExpectCommonFields(*read, common);
        ASSERT_EQ(read->FramePoints.size(), 32u);
        EXPECT_EQ(read->FramePoints, expectedShape.FramePoints);
        EXPECT_EQ(read->Centre, expectedShape.Centre);
        EXPECT_EQ(read->StartAngle, 0.5f);
        EXPECT_EQ(read->EndAngle, 2.0f);
        EXPECT_EQ(read->ArcStart, expectedShape.ArcStart);
        EXPECT_EQ(read->ArcEnd, expectedShape.ArcEnd);
        EXPECT_EQ(read->ArcMode, version >= 80 ? arcPie : arcChord); // filled: chord
        ExpectClosedTail(*read, version);
    }
}

// Before version 80 no arc mode is stored. An unfilled circle reads as arcOpen and a filled one as
// arcChord, whatever the writer had.
TEST(CircleRecordTest, OlderArcsTakeTheirModeFromTheFill) {
    const TKreis shape = PieOnRect({0, 0, 100, 100});
    for (int version : {50, 70, 79}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(
            LoadRecord<TKreis>(OldCircle(version, shape, {0, 0, 100, 100}, true), version)->ArcMode,
            arcOpen);
        EXPECT_EQ(LoadRecord<TKreis>(OldCircle(version, shape, {0, 0, 100, 100}, false), version)
                      ->ArcMode,
                  arcChord);
    }
}

TEST(CircleRecordTest, CircleWithoutFramePointsVanishesFromTheStream) {
    TKreis empty;
    empty.FramePoints.clear();
    TKreis round = PieOnRect({0, 0, 50, 50});
    TByteWriter out;
    // Each record is preceded by its kind byte. Both circles are written, but only the one with
    // frame points may come out.
    out.WriteInt32(1);
    out.WriteByte(kindKreis);
    empty.Store(out, {});
    out.WriteByte(kindKreis);
    round.Store(out, {});
    TByteReader in(out.Data());
    TReadContext ctx;
    TElementList list;
    ReadElementStream(in, ctx, list);
    // The empty circle's bytes are still consumed: the stream ends exactly and only the later
    // circle is listed.
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(static_cast<const TKreis&>(*list[0]).FramePoints, round.FramePoints);
}

TEST(RectangleRecordTest, RoundTripKeepsEveryField) {
    TOddPresets presets;
    TRechteck rect({0, 0, 300, 200}, 40);
    SetCommonFields(rect);
    rect.Rotate({17, 3}, 0.37); // corners and handle with arbitrary fractions
    rect.Shear({5, 5}, 0.2, 0.1);
    rect.CornerStyle = cornerChamfered;
    rect.TwoColor = false;
    rect.Color2 = 0x123456;
    rect.HatchDistance = 44;
    const auto read = RoundTrip(rect);
    ExpectCommonFields(*read);
    EXPECT_EQ(read->Corners, rect.Corners);
    EXPECT_EQ(read->RadiusHandle, rect.RadiusHandle);
    EXPECT_NEAR(read->CornerRadius, rect.CornerRadius, 1e-3);
    EXPECT_EQ(read->CornerStyle, cornerChamfered);
    EXPECT_FALSE(read->TwoColor);
    EXPECT_EQ(read->Color2, 0x123456);
    EXPECT_EQ(read->HatchDistance, 44);
    // Common 23, corners 32, handle 8, closed outline 9, corner style 4, decorations 10,
    // hatch 8.
    EXPECT_EQ(StoreRecord(rect).size(), 94);
}

// Reading puts the radius handle back onto its edge; for a handle that lies there already that
// must not move it by float noise, or a drawing would change with every save.
TEST(RectangleRecordTest, TurnedAndShearedRectanglesReadBackExactly) {
    // The fixed seed makes every run test the same 3000 rectangles, and the index in the failure
    // message points to the one that differed.
    QRandomGenerator random(7);
    auto any = [&](double range) { return float(random.bounded(range)); };
    for (int i = 0; i < 3000; ++i) {
        TRechteck rect({any(1000), any(1000), any(1000), any(1000)}, any(300));
        rect.Rotate({any(500), 3}, random.bounded(6.0));
        rect.Shear({5, 5}, random.bounded(0.5), random.bounded(0.5));
        const QByteArray bytes = StoreRecord(rect);
        // The hex of a second store must equal the first byte for byte, so any drift of the handle
        // or the corners shows.
        ASSERT_EQ(StoreRecord(*LoadRecord<TRechteck>(bytes, 80)).toHex(), bytes.toHex()) << i;
    }
}

TEST(RectangleRecordTest, VersionBranches) {
    TOddPresets presets;
    const std::array<TRPoint, 4> oldCorners = {TRPoint{0, 2}, TRPoint{300, 2}, TRPoint{300, 200},
                                               TRPoint{0, 200}};
    const std::array<TRPoint, 4> corners = {TRPoint{0, 0}, TRPoint{300, 0}, TRPoint{300, 200},
                                            TRPoint{0, 200}};
    for (int version : {49, 50, 59, 60, 63, 69, 70, 79, 80}) {
        SCOPED_TRACE(version);
        TByteWriter out;
        WriteCommonFields(out);
        if (version < 60) {
            // Pre-60 readers must normalise the rect and round it half to even: 0.5 to 0, 1.5 to
            // 2, 300.5 to 300 and 200.5 to 200.
            WriteRect(out, {300.5f, 200.5f, 0.5f, 1.5f}); // neither normalised nor whole
            out.WriteFloat(40);
        } else {
            for (TRPoint c : corners)
                out.WritePoint(c);
            // The handle sits radius / 2 below the top-left corner: 25 - 0 = 25 gives radius 50.
            out.WritePoint({0, 25}); // the handle gives the radius 50
        }
        WriteClosedTail(out, version);
        if (version >= 80) {
            out.WriteInt32(cornerChamfered);
            WriteDecorationsAndHatch(out);
        }
        const auto read = LoadRecord<TRechteck>(out.Data(), version);
        ExpectCommonFields(*read);
        if (version < 60) {
            EXPECT_EQ(read->Corners, oldCorners);
            EXPECT_FLOAT_EQ(read->CornerRadius, 40);
            // The same rule places the handle for the old form: top 2 + 40 / 2 = 22.
            EXPECT_EQ(read->RadiusHandle, (TRPoint{0, 22}));
        } else {
            EXPECT_EQ(read->Corners, corners);
            EXPECT_FLOAT_EQ(read->CornerRadius, 50);
            EXPECT_EQ(read->RadiusHandle, (TRPoint{0, 25}));
        }
        // Before version 80 no corner style is stored, and rounded corners are assumed.
        EXPECT_EQ(read->CornerStyle, version >= 80 ? cornerChamfered : cornerRounded);
        ExpectClosedTail(*read, version);
    }
}

TEST(ShapeRecordsTest, EveryTruncationIsDamage) {
    const TKreis circle = PieOnRect({0, 0, 80, 40});
    ExpectEveryTruncationFails<TKreis>(StoreRecord(circle), 80);
    // Truncation is checked on the version 50 layout as well as the current one, since its frame
    // is read differently.
    ExpectEveryTruncationFails<TKreis>(OldCircle(50, circle, {0, 0, 80, 40}, true), 50);
    const TRechteck rect({0, 0, 30, 20}, 4);
    ExpectEveryTruncationFails<TRechteck>(StoreRecord(rect), 80);
}
