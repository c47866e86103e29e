#pragma once
// The folders the program works in. Folder names returned here end with a separator, so that
// file names are appended directly ("Velto80/" + "VELTO80.INI").
#include <QString>

namespace velto {

inline const QString kSettingsFolderName = QStringLiteral("Velto80");
inline const QString kSettingsFileName = QStringLiteral("VELTO80.INI");
inline const QString kTranslationFileName = QStringLiteral("Translations.txt");
inline const QString kLanguageFileName = QStringLiteral("SPRACHE.INI");
inline const QString kColourFileName = QStringLiteral("VELTO_COLORS.DAT");

// Appends a separator unless the text already ends with one (or is empty).
QString WithTrailingSeparator(const QString& folder);

// The per-machine settings folder: $VELTO_SETTINGS_DIR when set, else the system's shared data
// folder + "Velto80/". Created with missing parents; when that is impossible, the program
// folder + "Velto80/" is used instead.
QString GetSettingsFolder();

// The user's documents folder.
QString GetDocumentsFolder();

// The folder the program file lives in.
QString GetProgramFolder();

// The folder of the program's own data (title picture, manual, examples, language file):
// $VELTO_DATA_DIR when set; else "<prefix>/share/velto/" when the program is installed in
// "<prefix>/bin/"; else the program folder, as in a build tree.
QString GetProgramDataFolder();

} // namespace velto
