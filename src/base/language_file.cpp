#include "base/language_file.h"

#include "base/ini_file.h"
#include "base/paths.h"

namespace velto {

int ReadLanguageIndex(const QString& programFolder) {
    const TMemIniFile ini(WithTrailingSeparator(programFolder) + kLanguageFileName);
    return ini.ReadInteger(QStringLiteral("Sprache"), QStringLiteral("Sprache"), 0);
}

} // namespace velto
