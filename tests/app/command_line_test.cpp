#include "app/command_line.h"

#include <gtest/gtest.h>

using namespace velto;

TEST(CommandLineTest, SplitsFileNameAndSwitches) {
    struct Case {
        const char* name;
        QStringList params;
        QString file;
        bool noD2D;
        bool noSplash;
    };
    const Case cases[] = {
        {"nothing", {}, "", false, false},
        {"unquoted path with blanks", {"My", "Drawing.spl8"}, "My Drawing.spl8", false, false},
        {"absolute path is no switch", {"/home/u/My", "plan.spl8"}, "/home/u/My plan.spl8", false, false},
        {"nod2d in any case", {"/NoD2D", "a.spl8"}, "a.spl8", true, false},
        {"nod2d only as its own parameter", {"/nod2dx"}, "", false, false},
        {"no splash", {"/-T"}, "", false, true},
        {"no splash is case-sensitive", {"/-t"}, "", false, false},
        {"no splash found as text", {"/-Tfoo", "x"}, "x", false, true},
        {"switches never join the name", {"a", "/nod2d", "b"}, "a b", true, false},
    };
    for (const auto& c : cases) {
        const TCommandLine cl = ParseCommandLine(c.params);
        EXPECT_EQ(cl.FileName, c.file) << c.name;
        EXPECT_EQ(cl.NoDirect2D, c.noD2D) << c.name;
        EXPECT_EQ(cl.NoSplash, c.noSplash) << c.name;
    }
}
