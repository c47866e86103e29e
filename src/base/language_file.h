#pragma once
// The language the installer chose: "SPRACHE.INI" beside the program.
#include <QLocale>
#include <QString>

namespace velto {

// Section "Sprache", key "Sprache" of "SPRACHE.INI" in the given folder (0 German, 1 English,
// 2 French). A missing file or key, or a value that is no integer, gives 0.
int ReadLanguageIndex(const QString& programFolder);

// The language of a locale: German 0, French 2, any other English 1.
int LanguageOfLocale(const QLocale& locale);

// The language of this start. There is no installer to write "SPRACHE.INI" on this platform, so
// the user's own one in the settings folder counts first, then one beside the program's data
// (a packager's or administrator's choice). Without either, on a first start, the language of
// the system locale is taken and written to the settings folder's "SPRACHE.INI", where the user
// changes it as before; a different value there takes effect at the next start.
int StartLanguageIndex(const QString& settingsFolder, const QString& dataFolder, const QLocale& system);

} // namespace velto
