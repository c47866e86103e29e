// The program: one main window that starts, shows the drawing and saves settings at exit.
#include "app/command_line.h"
#include "app/main_window.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

int main(int argc, char** argv) {
    // --help and --version answer on the terminal, without a display.
    QStringList parameters;
    for (int i = 1; i < argc; ++i)
        parameters << QString::fromLocal8Bit(argv[i]);
    if (const auto answer = velto::InfoSwitchAnswer(parameters)) {
        const QByteArray text = answer->toLocal8Bit();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velto"));
    // The desktop entry and its icon: the window belongs to them on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velto.Velto"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.velto.Velto.svg")));
    velto::TForm1 window(QApplication::arguments());
    window.show();
    return app.exec();
}
