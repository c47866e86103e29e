// The custom colours of the colour dialog in "VELTO_COLORS.DAT": sixteen lines written and read
// back; missing or bad lines leave a colour as it was.
#include "base/text_file.h"
#include "ui/colour_dialog.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace velto;

TEST(ColourDialogTest, CustomColoursSurviveTheFile) {
    TCustomColours colours;
    // Colour i gets red i * 10, green 255 - i * 10 and blue i, so the sixteen colours differ in
    // every channel.
    for (int i = 0; i < kCustomColourCount; ++i)
        colours[size_t(i)] = QColor(i * 10, 255 - i * 10, i);
    const QStringList lines = WriteCustomColours(colours);
    ASSERT_EQ(lines.size(), kCustomColourCount);
    EXPECT_EQ(lines[0], QStringLiteral("ColorA=00FF00"));  // 0x00BBGGRR
    // Colour 15 is (150, 105, 15), which gives blue 0F, green 69 and red 96 under the sixteenth
    // letter, P.
    EXPECT_EQ(lines[15], QStringLiteral("ColorP=0F6996"));

    test::TemporarySettingsFolder folder;
    const QString file = folder.file(QStringLiteral("VELTO_COLORS.DAT"));
    ASSERT_TRUE(WriteUtf16Lines(file, lines));
    const auto read = ReadTextLines(file);
    ASSERT_TRUE(read.has_value());
    TCustomColours back;
    ReadCustomColours(*read, back);
    EXPECT_EQ(back, colours);
}

TEST(ColourDialogTest, BadLinesLeaveTheirColour) {
    TCustomColours colours;
    colours.fill(QColor(1, 2, 3));
    // Only ColorB sets a colour, at index 1. The five-digit value, the non-hex value and the
    // unknown key are skipped, and with no ColorA line index 0 is never touched.
    ReadCustomColours({QStringLiteral("ColorB=0000FF"), QStringLiteral("ColorC=12345"),
                       QStringLiteral("ColorD=GGGGGG"), QStringLiteral("Unknown=FFFFFF")},
                      colours);
    // 0000FF read as BBGGRR is blue 0, green 0 and red 255.
    EXPECT_EQ(colours[1], QColor(255, 0, 0));
    EXPECT_EQ(colours[0], QColor(1, 2, 3));
    EXPECT_EQ(colours[2], QColor(1, 2, 3));
    EXPECT_EQ(colours[3], QColor(1, 2, 3));
}
