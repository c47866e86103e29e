#include "app/command_line.h"

namespace velto {

bool IsSwitch(const QString& parameter) {
    return parameter.startsWith(QLatin1Char('/')) && parameter.indexOf(QLatin1Char('/'), 1) < 0;
}

TCommandLine ParseCommandLine(const QStringList& parameters) {
    TCommandLine result;
    QStringList nameParts;
    for (const QString& p : parameters) {
        if (IsSwitch(p)) {
            if (p.toLower() == QLatin1String("/nod2d")) result.NoDirect2D = true;
        } else {
            nameParts.append(p);
        }
    }
    result.FileName = nameParts.join(QLatin1Char(' '));
    // The raw command line is the program name and the parameters separated by blanks.
    const QString raw = QStringLiteral("velto ") + parameters.join(QLatin1Char(' '));
    result.NoSplash = raw.contains(QLatin1String(" /-T"));
    return result;
}

} // namespace velto
