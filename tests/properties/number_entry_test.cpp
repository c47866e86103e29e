// Lengths in scale units and the limits of the panel's number fields.
#include "properties/number_entry.h"

#include <gtest/gtest.h>

using namespace velto;

TEST(NumberEntryTest, LengthsFollowTheScale) {
    // 1 mm on paper is s units: 100 drawing units (10 mm) at scale 2 show 20.
    EXPECT_DOUBLE_EQ(ShownLength(100, 1), 10);
    EXPECT_DOUBLE_EQ(ShownLength(100, 2), 20);
    EXPECT_DOUBLE_EQ(InternalLength(20, 2), 100);
    // Converting there and back at scale 0.1 returns the same 37 units.
    EXPECT_DOUBLE_EQ(InternalLength(ShownLength(37, 0.1), 0.1), 37);
    // FormatLength keeps two decimals even for a whole number.
    EXPECT_EQ(FormatLength(ShownLength(100, 2)), QStringLiteral("20.00"));
    // Equal after rounding to two decimals counts as equal.
    EXPECT_FALSE(LengthsDiffer(10.004, 10.0));
    // 10.006 rounds to 10.01, so it differs from 10.00.
    EXPECT_TRUE(LengthsDiffer(10.006, 10.0));
}

TEST(NumberEntryTest, LimitsOnBothSides) {
    struct TCase {
        double Value;
        TNumberRule Rule;
        double Scale;
        double Expected;
    };
    // Position runs from 0 to 1200 x scale, so 2500 at scale 2 stops at 2400. Size runs from 0.01
    // x scale up to 1200, so 0.03 at scale 5 rises to 0.05 and any negative value becomes the
    // least size. Percent runs from 0 to 100, and Plain is left as typed.
    const TCase cases[] = {
        {-5, TNumberRule::Position, 1, 0},       {1200, TNumberRule::Position, 1, 1200},
        {1200.5, TNumberRule::Position, 1, 1200}, {2500, TNumberRule::Position, 2, 2400},
        {0.001, TNumberRule::Size, 1, 0.01},     {0.01, TNumberRule::Size, 1, 0.01},
        {0.03, TNumberRule::Size, 5, 0.05},      {-3, TNumberRule::Size, 1, 0.01},
        {1300, TNumberRule::Size, 1, 1200},      {5, TNumberRule::Size, 1, 5},
        {150, TNumberRule::Percent, 1, 100},     {-1, TNumberRule::Percent, 1, 0},
        {-720, TNumberRule::Plain, 1, -720},
    };
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(ClampNumber(c.Value, c.Rule, c.Scale), c.Expected)
            << c.Value << " rule " << int(c.Rule) << " scale " << c.Scale;
}

TEST(NumberEntryTest, ReadingAcceptsEitherSeparatorAndRefusesWords) {
    EXPECT_EQ(ReadNumber(QStringLiteral("12.5")), 12.5);
    // Spaces around the text are dropped, and a comma counts as the decimal point.
    EXPECT_EQ(ReadNumber(QStringLiteral(" 1,25 ")), 1.25);
    EXPECT_EQ(ReadNumber(QStringLiteral("-3")), -3);
    EXPECT_FALSE(ReadNumber(QStringLiteral("abc")).has_value());
    EXPECT_FALSE(ReadNumber(QString()).has_value());
    // A word that a float parser could read as infinity is refused like any other word.
    EXPECT_FALSE(ReadNumber(QStringLiteral("inf")).has_value());
}

TEST(NumberEntryTest, DrawingUnitLabelNamesTheFractionOfTheUnit) {
    // The denominator is 10 divided by the first member: 10/1, 10/2, and 10/3 shown with two
    // decimals as 3.33.
    EXPECT_EQ(DrawingUnitLabel({1, QStringLiteral("mm")}), QStringLiteral(" [1/10 mm]"));
    EXPECT_EQ(DrawingUnitLabel({2, QStringLiteral("m")}), QStringLiteral(" [1/5 m]"));
    EXPECT_EQ(DrawingUnitLabel({3, QStringLiteral("cm")}), QStringLiteral(" [1/3.33 cm]"));
}
