#pragma once
// The commands of velto-cli that live in their own sources.
#include "cli/command.h"

namespace velto::cli {

int RunExport(const QStringList& args);

// "velto-cli <verb>: <message>" on stderr; returns the failure exit code 1.
int Fail(const char* verb, const QString& message);

} // namespace velto::cli
