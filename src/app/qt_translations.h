#pragma once
// Qt's own texts (the buttons of standard message boxes and dialogs: Yes, No, Cancel, Open...)
// in the program's language, from the translations installed with Qt.

namespace velto {

// Installs Qt's translation for the language index (German, English, French) in place of the
// one installed before; without an installed translation Qt keeps its English texts.
void InstallQtTranslations(int languageIndex);

} // namespace velto
