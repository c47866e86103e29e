#pragma once
// The texts about a damaged drawing. They are built into the program in the three languages
// (language index 0 German, 1 English, 2 French) and not taken from the translation table.
#include <QString>
#include <cstdint>

namespace velto {

// "*** LOAD ERROR ***", an empty line, "The file "<path>" is corrupt.", an empty line.
QString LoadErrorText(int languageIndex, const QString& path);

// The question of the damaged-file dialog: the load-error text, how many of the file's pages can
// be reconstructed, whether to try the repair and what the repair does.
QString RepairQuestionText(int languageIndex, const QString& path, int pagesRead,
                           int64_t pagesInFile);

} // namespace velto
