/*
 * Turns the program's arguments into a TCommandLine and answers the help and version switches.
 * ParseCommandLine sorts each parameter into a switch or a file-name part with IsSwitch.
 * InfoSwitchAnswer is a separate check that needs no window.
 */
#include "app/command_line.h"

#include "base/version.h"

namespace velto {

bool IsSwitch(const QString& parameter) {
    // "/nod2d" and "/-T" are switches; "/home/a.spl8" is not, since a second slash follows.
    return parameter.startsWith(QLatin1Char('/')) && parameter.indexOf(QLatin1Char('/'), 1) < 0;
}

TCommandLine ParseCommandLine(const QStringList& parameters) {
    TCommandLine result;
    QStringList nameParts;
    for (const QString& p : parameters) {
        if (IsSwitch(p)) {
            // Other switches, such as "/-T", are left out of the file name without setting any
            // field here.
            if (p.toLower() == QLatin1String("/nod2d")) result.NoDirect2D = true;
        } else {
            nameParts.append(p);
        }
    }
    // ["my", "plan.spl8"] gives "my plan.spl8"; with no such parameters the name is empty.
    result.FileName = nameParts.join(QLatin1Char(' '));
    // The raw command line is the program name and the parameters separated by blanks.
    const QString raw = QStringLiteral("velto ") + parameters.join(QLatin1Char(' '));
    // The leading blank matches "/-T" only at the start of a parameter, and the search is
    // case-sensitive, so "/-t" does not count.
    result.NoSplash = raw.contains(QLatin1String(" /-T"));
    return result;
}

// Terminal texts in English, like those of velto-cli: the translation table belongs to the
// window, which these switches never open.
std::optional<QString> InfoSwitchAnswer(const QStringList& parameters) {
    // Whole parameters are compared, and help is checked first, so "--version --help" prints the
    // help.
    if (parameters.contains(QLatin1String("--help")) || parameters.contains(QLatin1String("-h")))
        return QStringLiteral(
            "Usage: velto [/nod2d] [/-T] [DRAWING]\n"
            "       velto --help | --version\n"
            "\n"
            "Opens the window of Velto, the editor for electrical and electronic schematic\n"
            "drawings, with DRAWING (.spl8, or .spl of older versions) or a new drawing.\n"
            "Parameters that are not switches are joined by blanks into the file name.\n"
            "\n"
            "  /nod2d      draw without antialiasing in this run\n"
            "  /-T         start without the title picture\n"
            "  -h, --help  show this help and exit\n"
            "  --version   show the version and exit\n"
            "\n"
            "Environment: VELTO_SETTINGS_DIR names the settings folder, VELTO_DATA_DIR the\n"
            "folder of the manual and the examples.\n"
            "The batch tool velto-cli works on drawings without a window; see velto-cli --help.\n"
            "The manual opens with F1 in the window; see also man velto.\n");
    if (parameters.contains(QLatin1String("--version")))
        return QStringLiteral("velto %1 (file format %2)\n").arg(kProgramVersion).arg(kFileFormatVersion);
    return std::nullopt;
}

} // namespace velto
