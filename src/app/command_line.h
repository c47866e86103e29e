#pragma once
// What the command line means: a drawing to open and two switches.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velto {

struct TCommandLine {
    QString FileName;        // parameters that are not switches, joined by one blank
    bool NoDirect2D = false; // "/nod2d" in any letter case: the aliased engine for this run
    bool NoSplash = false;   // " /-T" found in the raw command line
};

// The switch words the program knows: "/nod2d" in any letter case and "/-T".
bool IsKnownSwitch(const QString& parameter);

// Whether a name is an existing file (the file system's answer; tests give their own).
using TNamesFile = std::function<bool(const QString& name)>;

// Parses the arguments after the program name. Known switch words never join the file name.
// On this platform paths begin with "/" too: the other parameters are joined into the file name
// when that names a file ("/plan.spl8", "/home/u/My" "plan.spl8"); otherwise parameters that
// begin with "/" and hold no further "/" are taken for switches the program does not know and
// left out.
TCommandLine ParseCommandLine(const QStringList& parameters, const TNamesFile& namesFile = {});

// What "velto --help" (or -h) and "velto --version" print on the terminal, before any window
// or display is needed; nothing when the parameters ask for neither.
std::optional<QString> InfoSwitchAnswer(const QStringList& parameters);

} // namespace velto
