// Records of the line figures: polyline, Bezier curve, polygon and the legacy line.
#include "document/element_stream.h"
#include "document/records_support.h"
#include "model/bezier.h"
#include "model/linie.h"
#include "model/polyline.h"
#include "model/polygon.h"

#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Nodes with halves, so that rounding half to even shows.
const std::vector<TRPoint> kOddNodes = {{10.5f, 11.5f}, {12.4f, -0.5f}, {3.5f, 2.5f}};
// These are kOddNodes rounded half to even: 10.5 to 10, 11.5 to 12, -0.5 to 0, 3.5 to 4 and 2.5 to
// 2, while 12.4 becomes 12.
const std::vector<TRPoint> kRoundedNodes = {{10, 12}, {12, 0}, {4, 2}};

// Writes the node count minus one, then each node as a point.
void WriteNodes(TByteWriter& out, const std::vector<TRPoint>& nodes) {
    out.WriteInt32(int32_t(nodes.size()) - 1);
    for (TRPoint p : nodes)
        out.WritePoint(p);
}

// This is the version-80 decoration tail: the inner-line and cross-stroke switches, then their two
// colours, 10 bytes in all.
void WriteDecorations(TByteWriter& out) {
    out.WriteBool(true);
    out.WriteBool(true);
    out.WriteInt32(0x0A0B0C);
    out.WriteInt32(0x0D0E0F);
}

void ExpectStoredDecorations(const TElement& e) {
    EXPECT_TRUE(e.InnerLine);
    EXPECT_TRUE(e.CrossStrokes);
    EXPECT_EQ(e.InnerLineColor, 0x0A0B0C);
    EXPECT_EQ(e.CrossStrokeColor, 0x0D0E0F);
}

// Places the nodes on a straight line with fractional coordinates and sets every open-figure field
// away from its default.
template <typename T> void SetOpenFigureFields(T& figure, size_t nodes) {
    SetCommonFields(figure);
    for (size_t i = 0; i < nodes; ++i)
        figure.Points.push_back({1.25f * i, -2.5f * i + 7});
    figure.Color2 = 0x123456;
    figure.TwoColor = true;
    figure.StartStyle = 11;
    figure.EndStyle = 4;
    figure.ArrowSize = 1;
    figure.InnerLine = true;
    figure.CrossStrokes = true;
    figure.InnerLineColor = 0x0A0B0C;
    figure.CrossStrokeColor = 0x0D0E0F;
}

template <typename T> void ExpectOpenFigureFields(const T& read, const T& written) {
    ExpectCommonFields(read);
    EXPECT_EQ(read.Points, written.Points);
    EXPECT_EQ(read.Color2, written.Color2);
    EXPECT_EQ(read.TwoColor, written.TwoColor);
    EXPECT_EQ(read.StartStyle, written.StartStyle);
    EXPECT_EQ(read.EndStyle, written.EndStyle);
    // Arrow size 1 is kept only in version 80; older versions turn it into 2.
    EXPECT_EQ(read.ArrowSize, written.ArrowSize); // 1 stays 1 in version 80
    ExpectStoredDecorations(read);
}

} // namespace

TEST(PolylineRecordTest, RoundTripKeepsEveryField) {
    TOddPresets presets;
    TPolyLine line;
    SetOpenFigureFields(line, 3);
    const auto read = RoundTrip(line);
    ExpectOpenFigureFields(*read, line);
}

// Traced: 48 fixed bytes plus 8 per node, so 0 nodes give 48 and 5 nodes give 88.
TEST(PolylineRecordTest, RecordIs48Plus8nBytes) {
    for (size_t n : {0u, 2u, 5u}) {
        TPolyLine line;
        SetOpenFigureFields(line, n);
        EXPECT_EQ(StoreRecord(line).size(), qsizetype(48 + 8 * n)) << n << " nodes";
    }
}

TEST(PolylineRecordTest, OlderVersionsGetTheirDefaultsAndUpgrades) {
    struct Case {
        int version;
        int32_t storedArrowSize; // written from version 60 on
        int32_t arrowSize;
        bool rounded;
    };
    // Before version 80, a stored arrow size of 1 becomes 2 and 2 becomes 4, while 5 stays 5.
    // Records below version 60 store no size and get 2. Nodes are rounded only below version 60.
    const Case cases[] = {
        {40, 0, 2, true},  {49, 0, 2, true},  {50, 0, 2, true},  {59, 0, 2, true},
        {60, 1, 2, false}, {61, 1, 2, false}, {63, 2, 4, false}, {69, 5, 5, false},
        {70, 5, 5, false}, {79, 2, 4, false}, {80, 1, 1, false}, {80, 2, 2, false},
    };
    TOddPresets presets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TByteWriter out;
        WriteCommonFields(out);
        WriteNodes(out, kOddNodes);
        if (c.version >= 50) {
            out.WriteInt32(0x123456);
            out.WriteBool(true);
        }
        if (c.version >= 60) {
            out.WriteByte(3);
            out.WriteByte(7);
            out.WriteInt32(c.storedArrowSize);
        }
        if (c.version >= 80) WriteDecorations(out);
        const auto read = LoadRecord<TPolyLine>(out.Data(), c.version);
        ExpectCommonFields(*read);
        EXPECT_EQ(read->Points, c.rounded ? kRoundedNodes : kOddNodes);
        // Records before version 50 have no second colour; they get 255 with the two-colour switch
        // off.
        EXPECT_EQ(read->Color2, c.version >= 50 ? 0x123456 : 255);
        EXPECT_EQ(read->TwoColor, c.version >= 50);
        EXPECT_EQ(read->StartStyle, c.version >= 60 ? 3 : 0);
        EXPECT_EQ(read->EndStyle, c.version >= 60 ? 7 : 0);
        EXPECT_EQ(read->ArrowSize, c.arrowSize);
        if (c.version >= 80) {
            ExpectStoredDecorations(*read);
        } else {
            // Records before version 80 get the built-in decoration values instead of stored ones.
            ExpectBuiltInDecorations(*read);
        }
    }
}

TEST(BezierRecordTest, RoundTripKeepsEveryField) {
    TBezier curve;
    SetOpenFigureFields(curve, 7);
    const auto read = RoundTrip(curve);
    ExpectOpenFigureFields(*read, curve);
    // Traced: 48 + 8 x 7 = 104 bytes.
    EXPECT_EQ(StoreRecord(curve).size(), 48 + 8 * 7);
}

TEST(BezierRecordTest, OlderVersionsHaveColoursAndLineEndsButNoRounding) {
    struct Case {
        int version;
        int32_t storedArrowSize;
        int32_t arrowSize;
    };
    // The same arrow-size upgrade holds for curves: 1 becomes 2 and 2 becomes 4 before version 80,
    // 3 stays 3, and version 80 keeps 1.
    const Case cases[] = {{40, 1, 2}, {59, 1, 2}, {60, 2, 4}, {70, 3, 3}, {79, 3, 3}, {80, 1, 1}};
    TOddPresets presets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TByteWriter out;
        WriteCommonFields(out);
        WriteNodes(out, kOddNodes);
        out.WriteInt32(0x123456);
        out.WriteBool(true);
        out.WriteByte(3);
        out.WriteByte(7);
        out.WriteInt32(c.storedArrowSize);
        if (c.version >= 80) WriteDecorations(out);
        const auto read = LoadRecord<TBezier>(out.Data(), c.version);
        // Curve nodes are never rounded, whatever the version.
        EXPECT_EQ(read->Points, kOddNodes);
        EXPECT_EQ(read->Color2, 0x123456);
        EXPECT_TRUE(read->TwoColor);
        EXPECT_EQ(read->StartStyle, 3);
        EXPECT_EQ(read->EndStyle, 7);
        EXPECT_EQ(read->ArrowSize, c.arrowSize);
        if (c.version < 80) ExpectBuiltInDecorations(*read);
    }
}

TEST(PolygonRecordTest, RoundTripKeepsEveryField) {
    TOddPresets presets;
    TPolygon polygon;
    SetCommonFields(polygon);
    polygon.Points = kOddNodes;
    polygon.TwoColor = true;
    polygon.Color2 = 0x123456;
    polygon.ClosedLineStyle = 4;
    polygon.InnerLine = true;
    polygon.CrossStrokes = true;
    polygon.InnerLineColor = 0x0A0B0C;
    polygon.CrossStrokeColor = 0x0D0E0F;
    polygon.HatchWidth = 3;
    polygon.HatchDistance = 33;
    const auto read = RoundTrip(polygon);
    ExpectCommonFields(*read);
    EXPECT_EQ(read->Points, kOddNodes);
    EXPECT_TRUE(read->TwoColor);
    EXPECT_EQ(read->Color2, 0x123456);
    EXPECT_EQ(read->ClosedLineStyle, 4);
    ExpectStoredDecorations(*read);
    EXPECT_EQ(read->HatchWidth, 3);
    EXPECT_EQ(read->HatchDistance, 33);
}

TEST(PolygonRecordTest, RecordIs54Plus8nBytes) {
    for (size_t n : {0u, 3u, 10u}) {
        TPolygon polygon;
        polygon.Points.assign(n, TRPoint{1, 2});
        // Traced: 54 fixed bytes plus 8 per node, so 3 nodes give 78 and 10 nodes give 134.
        EXPECT_EQ(StoreRecord(polygon).size(), qsizetype(54 + 8 * n)) << n << " nodes";
    }
}

TEST(PolygonRecordTest, OlderVersionsGetTheirDefaults) {
    TOddPresets presets;
    // Polygon nodes are rounded below version 60. The closed-figure fields start at 70, and the
    // decorations and hatch start at 80.
    for (int version : {49, 50, 59, 60, 63, 69, 70, 79, 80}) {
        SCOPED_TRACE(version);
        TByteWriter out;
        WriteCommonFields(out);
        WriteNodes(out, kOddNodes);
        if (version >= 70) {
            out.WriteBool(true); // TwoColor before Color2 in closed figures
            out.WriteInt32(0x123456);
            out.WriteInt32(4);
        }
        if (version >= 80) {
            WriteDecorations(out);
            out.WriteInt32(3);
            out.WriteInt32(33);
        }
        const auto read = LoadRecord<TPolygon>(out.Data(), version);
        ExpectCommonFields(*read);
        EXPECT_EQ(read->Points, version < 60 ? kRoundedNodes : kOddNodes);
        EXPECT_EQ(read->TwoColor, version >= 70);
        EXPECT_EQ(read->Color2, version >= 70 ? 0x123456 : 255);
        EXPECT_EQ(read->ClosedLineStyle, version >= 70 ? 4 : 0);
        if (version >= 80) {
            ExpectStoredDecorations(*read);
            EXPECT_EQ(read->HatchWidth, 3);
            EXPECT_EQ(read->HatchDistance, 33);
        } else {
            ExpectBuiltInDecorations(*read);
            // Records before version 80 also get the built-in hatch values.
            ExpectBuiltInHatch(*read);
        }
    }
}

TEST(CommonRecordTest, InvisibleClosedFiguresGetAThinOutlineAndNegativeColoursBecomeBlack) {
    TCommonFields invisible;
    invisible.NoLine = true;
    invisible.NoFill = true;
    invisible.LineColor = -5;
    invisible.FillColor = -1;
    // Each record ends in a zero-filled version-80 tail. Closed figures take 9 bytes of outline
    // fields, 10 of decorations and 8 of hatch, 27 in all; open figures take 11 of colours and
    // line ends plus 10 of decorations, 21 in all.
    auto record = [&](bool closed) {
        TByteWriter out;
        WriteCommonFields(out, invisible);
        WriteNodes(out, kOddNodes);
        // Version 80 tails: closed outline, decorations and hatch; colours, line ends and
        // decorations.
        out.WriteBytes(QByteArray(closed ? 27 : 21, '\0'));
        return out.TakeData();
    };
    // The invisible polygon gets a thin solid black outline: NoLine is cleared, and width, colour
    // and style are all 0. Its negative fill colour becomes 0 as well.
    const auto polygon = LoadRecord<TPolygon>(record(true), 80);
    EXPECT_FALSE(polygon->NoLine);
    EXPECT_EQ(polygon->LineWidth, 0);
    EXPECT_EQ(polygon->LineColor, 0);
    EXPECT_EQ(polygon->LineStyle, 0);
    EXPECT_EQ(polygon->FillColor, 0);
    EXPECT_TRUE(polygon->FormSheet);

    const auto line = LoadRecord<TPolyLine>(record(false), 80); // open figures stay invisible
    EXPECT_TRUE(line->NoLine);
    // The open line keeps its stored width of 3 and stays without a line, yet its negative colour
    // still becomes 0.
    EXPECT_EQ(line->LineWidth, 3);
    EXPECT_EQ(line->LineColor, 0);
}

TEST(LegacyLineRecordTest, ReadAsARoundedPolylineInTheElementStream) {
    TByteWriter out;
    // A count minus one of 0 announces a single element.
    out.WriteInt32(0); // one element
    out.WriteByte(kindLinie);
    WriteCommonFields(out);
    out.WritePoint({10.5f, 3.5f});
    out.WritePoint({20.4f, 7.5f});
    TByteReader in(out.Data());
    // Version 50 makes the stream read the kind byte as the legacy line, which comes back as a
    // polyline.
    TReadContext ctx = ReadContextOf(50);
    TElementList list;
    ReadElementStream(in, ctx, list);
    // The two points plus the common fields must use up the whole stream.
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(list.size(), 1u);
    const auto* line = dynamic_cast<const TPolyLine*>(list[0].get());
    ASSERT_TRUE(line);
    // Traced: 10.5 rounds to 10, 3.5 to 4, 20.4 to 20 and 7.5 to 8.
    EXPECT_EQ(line->Points, (std::vector<TRPoint>{{10, 4}, {20, 8}}));
    ExpectCommonFields(*line);
    // The legacy line gets the same default arrow size of 2 as polylines below version 60.
    EXPECT_EQ(line->ArrowSize, 2);
    EXPECT_EQ(line->StartStyle, 0);
}

TEST(LineRecordsTest, EveryTruncationIsDamage) {
    TPolyLine line;
    SetOpenFigureFields(line, 3);
    ExpectEveryTruncationFails<TPolyLine>(StoreRecord(line), 80);
    TBezier curve;
    SetOpenFigureFields(curve, 4);
    ExpectEveryTruncationFails<TBezier>(StoreRecord(curve), 80);
    TPolygon polygon;
    polygon.Points = kOddNodes;
    ExpectEveryTruncationFails<TPolygon>(StoreRecord(polygon), 80);
    TLinie legacy;
    // The legacy line record is checked at version 50, where it is still read.
    ExpectEveryTruncationFails<TLinie>(StoreRecord(legacy), 50);

    // An old polyline: no colours, line ends or decorations.
    TByteWriter old;
    WriteCommonFields(old);
    WriteNodes(old, kOddNodes);
    // At version 40 an old polyline is only common fields and nodes, so cutting it anywhere must
    // fail.
    ExpectEveryTruncationFails<TPolyLine>(old.Data(), 40);
}

TEST(LineRecordsTest, NodeCountsBeyondTheDataAreDamage) {
    // A count minus one of -2 means a negative count. The others ask for 4, 1000001 and more
    // nodes, but only the second count and three points follow, so each load must throw
    // TFileFormatError.
    for (int32_t countMinusOne : {-2, 3, 1000000, INT32_MAX}) {
        TByteWriter out;
        WriteCommonFields(out);
        out.WriteInt32(countMinusOne);
        WriteNodes(out, kOddNodes); // far fewer nodes than announced
        TPolygon polygon;
        TByteReader in(out.Data());
        TReadContext ctx;
        EXPECT_THROW(polygon.Load(in, ctx), TFileFormatError) << countMinusOne;
    }
}
