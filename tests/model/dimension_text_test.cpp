// The measure text of dimensions: rounding to the decimals, the shortest decimal form, the
// decimal separator and the parts around the measure.
#include "model/dimension_text.h"

#include <gtest/gtest.h>
#include <limits>

namespace velto {
namespace {

TEST(DimensionText, LengthMeasureAndFormat) {
    struct Case {
        double length; // drawing units
        double scale;  // page scale factor
        int decimalFactor;
        QChar separator; // the system's decimal separator
        bool decimalPoint;
        const char* expected;
    };
    const Case cases[] = {
        {1000, 1, 10, '.', true, "100"},
        {1000, 0.5, 10, '.', true, "50"},
        {1005, 1, 10, '.', true, "100.5"},
        {1005, 1, 10, ',', false, "100,5"}, // the system's comma stays
        {1005, 1, 10, ',', true, "100.5"},  // the decimal point replaces it
        {1005, 1, 10, '.', false, "100.5"},
        {1234.567, 1, 1, '.', true, "123"},
        {1234.567, 1, 10, '.', true, "123.5"},
        {1234.567, 1, 100, '.', true, "123.46"},
        {1234.567, 1, 1000, '.', true, "123.457"},
        {1200, 1, 1000, '.', true, "120"}, // no trailing zeros
        {1234.5, 2, 100, '.', true, "246.9"},
        {1005, 1, 1, '.', true, "100"}, // halves round to even
        {1015, 1, 1, '.', true, "102"},
        {1e7, 1000, 10, '.', true, "1000000000"}, // no exponent
        {0, 1, 10, '.', true, "0"},
        {1005, 1, 0, '.', true, "100"}, // a damaged factor counts as 1
        {1005, 1, -10, '.', true, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " x" << c.scale << " /" << c.decimalFactor
                                        << " " << c.expected);
        const double value = LengthMeasure(c.length, c.scale, c.decimalFactor);
        EXPECT_EQ(FormatMeasure(value, c.separator, c.decimalPoint), QString(c.expected));
    }
}

TEST(DimensionText, ValuesThatAreNotNumbersShowNothing) {
    EXPECT_EQ(FormatMeasure(std::numeric_limits<double>::quiet_NaN(), '.', true), QString());
    EXPECT_EQ(FormatMeasure(std::numeric_limits<double>::infinity(), '.', true), QString());
    EXPECT_EQ(FormatMeasure(-0.0, '.', true), QString("0"));
}

TEST(DimensionText, AngleBetweenLegs) {
    const TRPoint vertex{100, 100};
    const TRPoint right{200, 100}, up{100, 0}, upRight{200, 0}, left{0, 100};
    EXPECT_DOUBLE_EQ(AngleBetweenLegs(right, up, vertex), 90);
    EXPECT_DOUBLE_EQ(AngleBetweenLegs(up, right, vertex), 270);
    EXPECT_DOUBLE_EQ(AngleBetweenLegs(right, upRight, vertex), 45);
    EXPECT_DOUBLE_EQ(AngleBetweenLegs(right, left, vertex), 180);
    EXPECT_DOUBLE_EQ(AngleBetweenLegs(right, right, vertex), 0);
    EXPECT_EQ(FormatMeasure(AngleMeasure(AngleBetweenLegs(right, up, vertex), 10), '.', true),
              QString("90"));
    // 1/3 of a turn in the decimals chosen.
    const TRPoint third{float(100 + 100 * -0.5), float(100 - 100 * 0.8660254)};
    const double angle = AngleBetweenLegs(right, third, vertex);
    EXPECT_EQ(FormatMeasure(AngleMeasure(angle, 1), '.', true), QString("120"));
    EXPECT_EQ(FormatMeasure(AngleMeasure(angle, 1000), ',', false), QString("120"));
}

// Angles round like lengths: halves to even, in the decimals chosen.
TEST(DimensionText, AngleMeasureRoundsHalvesToEven) {
    struct Case {
        double degrees;
        int decimalFactor;
        const char* expected;
    };
    const Case cases[] = {
        {22.5, 1, "22"},    {67.5, 1, "68"},    {22.4, 1, "22"},   {22.6, 1, "23"},
        {0.25, 10, "0.2"},  {0.75, 10, "0.8"},  {0.125, 100, "0.12"}, {359.5, 1, "360"},
        {45.5, 1, "46"},    {44.5, 1, "44"},    {12.3456, 1000, "12.346"},
        {22.5, 0, "22"},    {22.5, -10, "22"}, // a damaged factor counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMeasure(AngleMeasure(c.degrees, c.decimalFactor), '.', true),
                  QString(c.expected))
            << c.degrees << " /" << c.decimalFactor;
}

TEST(DimensionText, SignPrefixAndSuffixFrameTheMeasure) {
    EXPECT_EQ(ComposeMeasureText(true, "R", "20", " mm"), QString::fromUtf8("\xC3\x98R20 mm"));
    EXPECT_EQ(ComposeMeasureText(false, "", "90", "\u00B0"), QString::fromUtf8("90\xC2\xB0"));
    EXPECT_EQ(ComposeMeasureText(false, "", "", ""), QString());
}

} // namespace
} // namespace velto
