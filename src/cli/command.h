#pragma once
// One verb of velto-cli: its name, a one-line summary, its help text and what it does.
#include <QString>
#include <QStringList>
#include <cstdio>

namespace velto::cli {

struct TCommand {
    const char* Name;
    const char* Summary;
    const char* Help;  // null: the verb answers --help itself
    int (*Run)(const QStringList& args);  // arguments after the verb; returns the exit code
};

// The verbs, in the order the help lists them.
const TCommand* Commands();
int CommandCount();

void Print(FILE* stream, const QString& text);
// Ends the program at once with the exit code once the output is flushed: what it still holds
// (the document of a large drawing) is left to the system instead of being freed piece by piece.
[[noreturn]] void ExitNow(int exitCode);
// One line on stderr, prefixed with the program name; returns exit code 1.
int Fail(const QString& message);
bool WantsHelp(const QStringList& args);

} // namespace velto::cli
