// The parts-list window's RTF: written and read back, other writers' plain RTF, and damaged
// input that never reads past its end.
#include "tools/rtf_text.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(RtfText, WritesAndReadsBackTextTabStopsAndUnicode) {
    TRtfText rtf;
    rtf.Text = "Identifier\tValue\n \nR1\t4k7 \u2502 {x}\\ \u00b5\u4e2d\n";
    rtf.FontSizePoints = 9;
    rtf.TabStops = {40, 95};
    const QByteArray bytes = WriteRtf(rtf);
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    TRtfText back;
    ASSERT_TRUE(ReadRtf(bytes, back));
    EXPECT_EQ(back.Text, rtf.Text);
    EXPECT_EQ(back.FontSizePoints, 9);
    EXPECT_EQ(back.TabStops, rtf.TabStops);
}

TEST(RtfText, ReadsPlainRtfAndSurvivesDamage) {
    TRtfText out;
    ASSERT_TRUE(ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\generator x;}a\\tab b\\'e4\\par c}", out));
    EXPECT_EQ(out.Text, QString("a\tb\u00e4\nc"));
    EXPECT_FALSE(ReadRtf("plain text", out));
    for (const char* damaged : {"{\\rtf1 \\", "{\\rtf1 \\'", "{\\rtf1 \\'4", "{\\rtf1 \\u", "{\\rtf1 }}}}a"})
        EXPECT_TRUE(ReadRtf(damaged, out)) << damaged;
}

} // namespace
} // namespace velto
