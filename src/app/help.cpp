// The Help menu: the manual, the update command and the About window.
#include "app/main_window.h"

#include "app/about_box.h"
#include "base/paths.h"
#include "base/translation_table.h"
#include "ui/message_box.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace velto {
namespace {

// The manual: local HTML pages among the program's data.
const QString kHelpFile = QStringLiteral("help/index.html");

} // namespace

void TForm1::Inhalt1Click() {
    ShowHelpTopic(0);
}

// Topic 0 is the table of contents; other topics are anchors of the manual.
void TForm1::ShowHelpTopic(int topic) {
    const QString path = GetProgramDataFolder() + kHelpFile;
    if (!QFileInfo(path).isFile()) {
        ShowInformation(this, JoinMessage(GetText(5018), QLatin1Char('"') +
                                                             QDir::toNativeSeparators(path) +
                                                             QLatin1Char('"')));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (topic > 0) url.setFragment(QStringLiteral("topic") + QString::number(topic));
    QDesktopServices::openUrl(url);
}

// Velto makes no network connection: on this platform updates come through the system's
// package manager, which the command says instead of doing nothing.
void TForm1::InternetUpdate1Click() {
    ShowInformation(this, GetText(101));
    if (UpdateCheckHook) UpdateCheckHook();
}

void TForm1::Info1Click() {
    TAboutBox about(settingsFolder_, this);
    about.exec();
}

} // namespace velto
