/*
 * Finds the interface language index from the "Sprache" key of SPRACHE.INI, first in the settings
 * folder and then in the data folder. When neither has it, the system locale decides, and that
 * choice is stored in the settings folder.
 */
#include "base/language_file.h"

#include "base/ini_file.h"
#include "base/paths.h"

namespace velto {

namespace {

const QString kSection = QStringLiteral("Sprache");
const QString kKey = QStringLiteral("Sprache");

} // namespace

int ReadLanguageIndex(const QString& programFolder) {
    const TMemIniFile ini(WithTrailingSeparator(programFolder) + kLanguageFileName);
    return ini.ReadInteger(kSection, kKey, 0);
}

int LanguageOfLocale(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::German: return 0;
    case QLocale::French: return 2;
    default: return 1;
    }
}

// ValueExists ends the search even at a stored 0. A stored value that is no integer also returns 0
// rather than trying the next folder.
int StartLanguageIndex(const QString& settingsFolder, const QString& dataFolder, const QLocale& system) {
    for (const QString& folder : {settingsFolder, dataFolder}) {
        const TMemIniFile ini(WithTrailingSeparator(folder) + kLanguageFileName);
        if (ini.ValueExists(kSection, kKey)) return ini.ReadInteger(kSection, kKey, 0);
    }
    const int language = LanguageOfLocale(system);
    TMemIniFile own(WithTrailingSeparator(settingsFolder) + kLanguageFileName);
    own.WriteInteger(kSection, kKey, language);
    own.UpdateFile(); // a read-only settings folder asks again at the next start
    return language;
}

} // namespace velto
