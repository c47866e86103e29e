#pragma once
// The commands of velto-cli. Each command lives in its own source and is listed in the table
// in cli.cpp; it gets its arguments without the program and command names and returns the exit
// code (0 success; on failure one line on stderr).
#include <QString>
#include <QStringList>
#include <cstdio>

namespace velto::cli {

struct TVerb {
    const char* Name;
    const char* Summary; // one line for the overview of velto-cli --help
    int (*Run)(const QStringList& args);
    bool NeedsGui; // draws pages: runs in a GUI application (offscreen without display)
};

int RunExport(const QStringList& args);

// Output helpers shared by the commands.
void Print(FILE* stream, const QString& text);
// "velto-cli <verb>: <message>" on stderr; returns the failure exit code 1.
int Fail(const char* verb, const QString& message);

} // namespace velto::cli
