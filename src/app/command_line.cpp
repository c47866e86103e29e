#include "app/command_line.h"

#include <QFileInfo>

namespace velto {
namespace {

// A parameter that looks like a switch of another program version: "/" and no further "/".
bool LooksLikeSwitch(const QString& parameter) {
    return parameter.startsWith(QLatin1Char('/')) && parameter.indexOf(QLatin1Char('/'), 1) < 0;
}

} // namespace

bool IsKnownSwitch(const QString& parameter) {
    return parameter.compare(QLatin1String("/nod2d"), Qt::CaseInsensitive) == 0 ||
           parameter == QLatin1String("/-T");
}

TCommandLine ParseCommandLine(const QStringList& parameters, const TNamesFile& namesFile) {
    const TNamesFile isFile = namesFile ? namesFile : [](const QString& name) {
        return QFileInfo(name).isFile();
    };
    TCommandLine result;
    QStringList all, withoutUnknown;
    for (const QString& p : parameters) {
        if (IsKnownSwitch(p)) {
            if (p.compare(QLatin1String("/nod2d"), Qt::CaseInsensitive) == 0)
                result.NoDirect2D = true;
            continue;
        }
        all.append(p);
        if (!LooksLikeSwitch(p)) withoutUnknown.append(p);
    }
    const QString whole = all.join(QLatin1Char(' '));
    result.FileName = whole.isEmpty() || isFile(whole) ? whole
                                                       : withoutUnknown.join(QLatin1Char(' '));
    // The raw command line is the program name and the parameters separated by blanks.
    const QString raw = QStringLiteral("velto ") + parameters.join(QLatin1Char(' '));
    result.NoSplash = raw.contains(QLatin1String(" /-T"));
    return result;
}

} // namespace velto
