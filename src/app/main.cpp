// The program: one main window that starts, shows the drawing and saves settings at exit.
#include "app/main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velto"));
    velto::TForm1 window(QApplication::arguments());
    window.show();
    return app.exec();
}
