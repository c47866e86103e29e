#pragma once
// The About window: the title picture, the version, the licence, the libraries Velto is built on
// and the folders it works in. A click anywhere or a key closes it, as it did when it showed the
// title picture alone.
#include <QDialog>
#include <QStringList>

namespace velto {

// One line per library: its name, the version in use and its licence.
QStringList BuiltOnLibraries();

class TAboutBox : public QDialog {
public:
    TAboutBox(const QString& settingsFolder, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent*) override { accept(); }
    void keyPressEvent(QKeyEvent*) override { accept(); }
};

} // namespace velto
