#pragma once
// What the command line means: a drawing to open and two switches.
#include <QString>
#include <QStringList>
#include <optional>

namespace velto {

struct TCommandLine {
    QString FileName;        // parameters that are not switches, joined by one blank
    bool NoDirect2D = false; // "/nod2d" in any letter case: the aliased engine for this run
    bool NoSplash = false;   // " /-T" found in the raw command line
};

// A parameter is a switch when it begins with "/" and holds no further "/": on this platform
// absolute paths begin with "/" too, and they must still open.
bool IsSwitch(const QString& parameter);

// Parses the arguments after the program name.
TCommandLine ParseCommandLine(const QStringList& parameters);

// What "velto --help" (or -h) and "velto --version" print on the terminal, before any window
// or display is needed; nothing when the parameters ask for neither.
std::optional<QString> InfoSwitchAnswer(const QStringList& parameters);

} // namespace velto
