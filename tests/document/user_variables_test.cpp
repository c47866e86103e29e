/*
 * Tests the user-variable block. Each entry is one Name|Value string that the reader splits into
 * name and value. The reader rejects entries over 250 characters, more than 30000 entries,
 * negative counts and lengths that run past the data, throwing TFileFormatError. Blocks are
 * written by the fixture writer for a chosen file version and read back with that version set in
 * the read context. A final case checks that the writer itself stays inside these limits.
 */
#include "document/file_fixtures.h"
#include "document/user_variables_block.h"

#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

TUserVariables readBlock(const QByteArray& bytes, int version) {
    TByteReader in(bytes);
    TReadContext ctx;
    ctx.Version = version;
    return ReadUserVariables(in, ctx);
}

// Writes the entries through the fixture writer in the layout of the given version.
QByteArray block(const QStringList& entries, int version) {
    TByteWriter out;
    WriteFixtureVariables(out, entries, version);
    return out.TakeData();
}

} // namespace

// Only the first bar splits, so B|x|y keeps x|y as its value. A bar at either end gives an empty
// name or an empty value. The entry without a bar is dropped, in all three versions.
TEST(UserVariablesTest, EntriesSplitAtTheFirstBarAndThoseWithoutOneAreSkipped) {
    for (int version : {60, 79, 80}) {
        const TUserVariables read =
            readBlock(block({"A|1", "kein Strich", "B|x|y", "|leer", "C|"}, version), version);
        EXPECT_EQ(read, (TUserVariables{{"A", "1"}, {"B", "x|y"}, {"", "leer"}, {"C", ""}}))
            << version;
    }
}

TEST(UserVariablesTest, LimitsOfTheBlock) {
    const QString longest = "N|" + QString(248, u'v');
    struct Case {
        const char* name;
        QByteArray bytes;
        int version;
        bool damaged;
    };
    TByteWriter tooMany;
    tooMany.WriteInt32(30001);
    TByteWriter negative;
    negative.WriteInt32(-1);
    // The count says one entry and the string length says 200, but only two bytes follow.
    TByteWriter lyingLength;
    lyingLength.WriteInt32(1);
    lyingLength.WriteInt32(200); // fewer code units follow
    lyingLength.WriteBytes("ab");
    const Case cases[] = {
        {"250 characters", block({longest}, 80), 80, false},
        {"251 characters", block({longest + "v"}, 80), 80, true},
        {"251 characters, short string", block({longest + "v"}, 70), 70, true},
        {"250 characters, short string", block({longest}, 70), 70, false},
        {"30001 entries", tooMany.TakeData(), 80, true},
        {"negative count", negative.TakeData(), 80, true},
        {"length beyond the data", lyingLength.TakeData(), 80, true},
        {"30000 entries announced, data ends",
         block({}, 80).replace(0, 4, QByteArray("\x30\x75\0\0", 4)), 80, true},
    };
    for (const Case& c : cases) {
        if (c.damaged)
            EXPECT_THROW(readBlock(c.bytes, c.version), TFileFormatError) << c.name;
        else
            EXPECT_NO_THROW(readBlock(c.bytes, c.version)) << c.name;
    }
}

// Of 30007 rows the unnamed one is not written and the writer stops at 30000, so the names run
// Lang, 0 up to 29998. The 300-character value is cut so that Name|Value stays at 250 characters,
// which leaves 245 for Lang.
TEST(UserVariablesTest, WriterStaysWithinWhatReadersAccept) {
    TUserVariables variables{{"", "unnamed rows are not written"}, {"Lang", QString(300, u'w')}};
    for (int i = 0; i < 30005; ++i)
        variables.push_back({QString::number(i), "v"});
    TByteWriter out;
    WriteUserVariables(out, variables);
    const TUserVariables read = readBlock(out.Data(), 80);
    ASSERT_EQ(read.size(), 30000u);
    EXPECT_EQ(read[0].Name, "Lang");
    EXPECT_EQ(read[0].Value, QString(245, u'w')); // "Lang|" + value cut to 250 characters
    EXPECT_EQ(read.back().Name, "29998");
}
