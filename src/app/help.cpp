// The Help menu: the manual and the About window.
#include "app/main_window.h"

#include "ui/message_box.h"
#include "base/paths.h"
#include "base/translation_table.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

namespace velto {
namespace {

// The manual: a local HTML manual in the program folder.
const QString kHelpFile = QStringLiteral("help/index.html");
const QString kTitlePicture = QStringLiteral("velto80.jpg");

// The About window: the title picture without border; a click or a key closes it.
class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("AboutBox"));
        setModal(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Image_Titel"));
        const QPixmap pixmap(GetProgramFolder() + kTitlePicture);
        if (!pixmap.isNull()) picture->setPixmap(pixmap);
        layout->addWidget(picture);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { accept(); }
    void keyPressEvent(QKeyEvent*) override { accept(); }
};

} // namespace

void TForm1::Inhalt1Click() {
    ShowHelpTopic(0);
}

// Topic 0 is the table of contents; other topics are anchors of the manual.
void TForm1::ShowHelpTopic(int topic) {
    const QString path = GetProgramFolder() + kHelpFile;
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

void TForm1::Info1Click() {
    TAboutBox about(this);
    about.exec();
}

} // namespace velto
