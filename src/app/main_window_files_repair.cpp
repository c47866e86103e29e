// The repair of a damaged drawing: the readable pages are written to a recovery file and the
// program starts again with it.
#include "app/main_window.h"

#include "ui/message_box.h"
#include "base/translation_table.h"
#include "document/damaged_file_text.h"
#include "document/drawing_file.h"

#include <QCoreApplication>
#include <QDir>

namespace velto {

void TForm1::OfferRepair(const QString& fileName, const TDocument& readable, int pagesRead,
                         qint64 pagesInFile) {
    const QString question = RepairQuestionText(languageIndex_, QDir::toNativeSeparators(fileName),
                                                pagesRead, pagesInFile);
    // The program ends here without closing its window: the settings are written first, so
    // that the recent files and the panels are there again at the next start.
    if (!FileHooks.ConfirmRepair(question)) {
        WriteSettingsFile();
        FileHooks.ExitProgram(1);
        return;
    }
    // The reader keeps only the pages it read completely, so the recovery file holds them all.
    const std::optional<QString> recovery = WriteRecoveryFile(readable, fileName);
    if (!recovery) {
        ShowInformation(this, JoinMessage(GetText(5004),
                                          QLatin1Char('"') +
                                              QDir::toNativeSeparators(RecoveryFileName(fileName)) +
                                              QLatin1Char('"')));
        WriteSettingsFile();
        FileHooks.ExitProgram(1);
        return;
    }
    WriteSettingsFile();
    // The file goes to the new program as one argument: no shell sees it.
    FileHooks.StartProgram(QCoreApplication::applicationFilePath(), QStringList{*recovery});
    FileHooks.ExitProgram(1);
}

} // namespace velto
