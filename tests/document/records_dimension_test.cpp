// Record of the dimension.
#include "document/records_support.h"
#include "model/bemassung.h"

#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Builds a diameter dimension through the tool constructor at (100, 100), sets its second point to
// (300, 100), and gives every style field a non-default value. It then recalculates so the measure
// and the text places are current before storing.
std::unique_ptr<TBemassung> Diameter() {
    auto dimension = TBemassung::NewForTool(dimDiameter, {100, 100});
    SetCommonFields(*dimension);
    dimension->DimPoint2 = {300, 100};
    dimension->Prefix = QStringLiteral("M");
    dimension->Suffix = QStringLiteral(" mm");
    dimension->UpperTolText.SetText(QStringLiteral("+0,1"));
    dimension->LowerTolText.SetText(QStringLiteral("-0,2"));
    dimension->Style.ArrowAngle = 20;
    dimension->Style.ArrowLength = 25;
    dimension->Style.ExtLineColor = 0x0000FF;
    dimension->Style.DimLineColor = 0x00FF00;
    dimension->Style.DecimalPoint = false;
    dimension->Style.DecimalFactor = 100;
    dimension->RecalcDimension();
    return dimension;
}

} // namespace

// Apart from the common fields, the points and offset computed by RecalcDimension have to come
// back equal to those of the original.
TEST(DimensionRecordTest, RoundTripKeepsEveryField) {
    const auto dimension = Diameter();
    const auto read = RoundTrip(*dimension);
    ExpectCommonFields(*read);
    EXPECT_EQ(read->DimKind, dimDiameter);
    EXPECT_EQ(read->DimPoint1, dimension->DimPoint1);
    EXPECT_EQ(read->DimPoint2, dimension->DimPoint2);
    EXPECT_EQ(read->DimPoint3, dimension->DimPoint3);
    EXPECT_EQ(read->DimLinePoint, dimension->DimLinePoint);
    EXPECT_EQ(read->DimOffset, dimension->DimOffset);
    EXPECT_TRUE(read->ShowDiameterSign);
    EXPECT_TRUE(read->AutoMeasure);
    EXPECT_EQ(read->Prefix, QStringLiteral("M"));
    EXPECT_EQ(read->Suffix, QStringLiteral(" mm"));
    EXPECT_EQ(read->Style.ArrowAngle, 20);
    EXPECT_EQ(read->Style.ArrowLength, 25);
    EXPECT_EQ(read->Style.ExtLineColor, 0x0000FF);
    EXPECT_EQ(read->Style.DimLineColor, 0x00FF00);
    EXPECT_FALSE(read->Style.DecimalPoint);
    EXPECT_EQ(read->Style.DecimalFactor, 100);
    EXPECT_EQ(read->UpperTolText.SourceText, QStringLiteral("+0,1"));
    EXPECT_EQ(read->LowerTolText.SourceText, QStringLiteral("-0,2"));
    // Recomputed after reading: the measure and the texts' places.
    EXPECT_EQ(read->MeasureString(), QStringLiteral("20"));
    EXPECT_EQ(read->MeasureText.TextCorners, dimension->MeasureText.TextCorners);

    // The three text records have variable length, so their stored sizes are added up instead of
    // counted by hand.
    const qsizetype texts = StoreRecord(dimension->MeasureText).size() +
                            StoreRecord(dimension->UpperTolText).size() +
                            StoreRecord(dimension->LowerTolText).size();
    // Common 23, texts, kind 1, four points 32, offset 8, two switches 2, strings 4 + 2, 4,
    // 4 + 6, four int32 16, decimal point 1, decimal factor 4.
    EXPECT_EQ(StoreRecord(*dimension).size(), 23 + texts + 1 + 32 + 8 + 2 + 6 + 4 + 10 + 16 + 5);
}

// Versions 70 to 79 store the prefix, fixed text and suffix as counted short strings. Three empty
// text records come first, and the measure is 1000 long along the x axis.
TEST(DimensionRecordTest, Versions70To79ReadShortStrings) {
    for (int version : {70, 79}) {
        SCOPED_TRACE(version);
        TByteWriter out;
        WriteCommonFields(out);
        TTextFixture measure;
        measure.Source = QString();
        for (int i = 0; i < 3; ++i)
            out.WriteBytes(TextRecord(version, measure));
        out.WriteByte(dimStandard);
        out.WritePoint({0, 0});
        out.WritePoint({1000, 0});
        out.WritePoint({0, 0});
        out.WritePoint({500, -50});
        // The dimension offset is a double, stored after the four points.
        out.WriteDouble(50);
        out.WriteBool(false);
        out.WriteBool(true);
        out.WriteCountedShortString(QStringLiteral("L="));
        out.WriteCountedShortString(QStringLiteral("fest"));
        out.WriteCountedShortString(QStringLiteral("µm"));
        // These are the arrow angle, the arrow length and the two line colours.
        for (int32_t v : {15, 30, 0x808080, 0x808080})
            out.WriteInt32(v);
        // The decimal-point switch, then decimal factor 10; with it the length of 1000 is expected
        // to read as "100".
        out.WriteBool(true);
        out.WriteInt32(10);
        const auto read = LoadRecord<TBemassung>(out.Data(), version);
        EXPECT_EQ(read->Prefix, QStringLiteral("L="));
        EXPECT_EQ(read->FixedText, QStringLiteral("fest"));
        EXPECT_EQ(read->Suffix, QStringLiteral("µm"));
        EXPECT_EQ(read->DimOffset, 50);
        EXPECT_EQ(read->MeasureString(), QStringLiteral("100"));
        // The measure text is rebuilt as prefix, measure and suffix; the fixed text is read back
        // but is not part of it here.
        EXPECT_EQ(read->MeasureText.SourceText, QStringLiteral("L=100µm"));
    }
}

TEST(DimensionRecordTest, EveryTruncationIsDamage) {
    // Every shortened copy of the version-80 diameter record must fail to load.
    ExpectEveryTruncationFails<TBemassung>(StoreRecord(*Diameter()), 80);
}
