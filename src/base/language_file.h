#pragma once
// The language the installer chose: "SPRACHE.INI" beside the program.
#include <QString>

namespace velto {

// Section "Sprache", key "Sprache" of "SPRACHE.INI" in the given folder (0 German, 1 English,
// 2 French). A missing file or key, or a value that is no integer, gives 0.
int ReadLanguageIndex(const QString& programFolder);

} // namespace velto
