/*
 * Runs the velto-cli program through runCli and checks its exit codes and output. Help and version
 * succeed; an unknown command fails, writes nothing to standard output, and writes exactly one
 * line to stderr.
 */
#include "test_support.h"

#include <gtest/gtest.h>

using velto::test::runCli;

TEST(CliTest, HelpAndVersionSucceed) {
    const auto help = runCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: velto-cli"));
    const auto version = runCli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.contains("8.0"));
}

TEST(CliTest, UnknownCommandFailsWithOneLineOnStderr) {
    const auto r = runCli({QStringLiteral("frobnicate")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.count('\n'), 1);
}
