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

TEST(CommandLineTest, AParameterThatNamesAFileIsNoSwitch) {
    // Files in the root folder begin with "/" like switches do.
    const QStringList files = {"/plan.spl8", "/my plan.spl8", "/nod2d"};
    const TNamesFile namesFile = [&](const QString& name) { return files.contains(name); };
    struct Case {
        const char* name;
        QStringList params;
        QString file;
        bool noD2D;
    };
    const Case cases[] = {
        {"drawing in the root folder", {"/plan.spl8"}, "/plan.spl8", false},
        {"with blanks, split", {"/my", "plan.spl8"}, "/my plan.spl8", false},
        {"known switches stay switches", {"/NOD2D", "/plan.spl8", "/-T"}, "/plan.spl8", true},
        {"a file named like a switch is still the switch", {"/nod2d"}, "", true},
        {"unknown switch that names no file", {"/x", "a.spl8"}, "a.spl8", false},
        {"no such file in the root folder", {"/missing.spl8"}, "", false},
    };
    for (const auto& c : cases) {
        const TCommandLine cl = ParseCommandLine(c.params, namesFile);
        EXPECT_EQ(cl.FileName, c.file) << c.name;
        EXPECT_EQ(cl.NoDirect2D, c.noD2D) << c.name;
    }
}
