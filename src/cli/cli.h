#pragma once
#include <QStringList>

namespace velto::cli {

// Runs one command line (arguments include the program name) and returns the exit code.
int Run(const QStringList& arguments);

// Whether the command given in argv draws (and so needs a GUI application for its fonts).
bool NeedsGui(int argc, char** argv);

} // namespace velto::cli
