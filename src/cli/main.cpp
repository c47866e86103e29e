// velto-cli: inspects, converts and exports drawings without a window.
#include "cli/cli.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// Scripts rely on one line on stderr per failure: Qt's own diagnostics (a missing runtime
// folder, font fallbacks) are not shown; critical and fatal messages still are.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    std::fprintf(stderr, "velto-cli: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietMessages);
    // Reading texts lays them out with the glyph outlines of their fonts, which needs the GUI
    // application; the batch tool needs no display, so it runs on the offscreen platform unless
    // the caller chose another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return velto::cli::Run(QCoreApplication::arguments());
}
