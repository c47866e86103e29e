#pragma once
#include <QStringList>

namespace velto::cli {

// Runs one command line (arguments include the program name) and returns the exit code.
int Run(const QStringList& arguments);

} // namespace velto::cli
