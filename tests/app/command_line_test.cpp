/*
 * Checks the command line handling. ParseCommandLine is run on a table of cases for the file name
 * and its two switches. The built program is started with every display variable removed, to show
 * that --help, -h and --version print their answer and exit normally without a window.
 * InfoSwitchAnswer is also checked to give nothing for parameters that are not such switches.
 */
#include "app/command_line.h"

#include <QProcess>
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
    // Parameters that are not switches are joined with single blanks into the file name, even
    // around a switch that stands between them, and an absolute path stays part of the name. "/-T"
    // matches only in that case but also inside a longer parameter such as "/-Tfoo", which then
    // stays out of the name.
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
        // The case name labels each failed expectation.
        EXPECT_EQ(cl.FileName, c.file) << c.name;
        EXPECT_EQ(cl.NoDirect2D, c.noD2D) << c.name;
        EXPECT_EQ(cl.NoSplash, c.noSplash) << c.name;
    }
}

// --help and --version answer on the terminal and end, before a window or a display is needed;
// every other parameter goes to the window as before.
TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplay) {
    struct Case {
        QStringList args;
        const char* begins;
    };
    const Case cases[] = {
        {{"--help"}, "Usage: velto [/nod2d] [/-T] [DRAWING]\n"},
        {{"plan.spl8", "-h"}, "Usage: velto "},
        {{"--version"}, "velto 8.0 (file format 80)\n"},
    };
    for (const Case& c : cases) {
        QProcess velto;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these variables removed the program has no display to use, so a clean exit shows
        // the answer comes before any display is needed.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        velto.setProcessEnvironment(env);
        velto.start(QStringLiteral(VELTO_APP_PATH), c.args);
        // The wait is thirty seconds at most; a hang fails the case.
        ASSERT_TRUE(velto.waitForFinished(30000)) << c.begins;
        EXPECT_EQ(velto.exitStatus(), QProcess::NormalExit) << c.begins;
        EXPECT_EQ(velto.exitCode(), 0) << c.begins;
        EXPECT_TRUE(velto.readAllStandardOutput().startsWith(c.begins)) << c.begins;
        // Standard error must stay empty, so platform warnings fail the case as well.
        EXPECT_TRUE(velto.readAllStandardError().isEmpty()) << c.begins;
    }
    // "--helpful.spl8" only begins with "--help" and is not taken for it, just as a plain drawing
    // name and the other switches are not.
    for (const QStringList& args : {QStringList{}, QStringList{"/nod2d", "plan.spl8"}, QStringList{"/-T", "--helpful.spl8"}})
        EXPECT_FALSE(InfoSwitchAnswer(args).has_value()) << args.join(' ').toStdString();
}
