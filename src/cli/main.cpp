// velto-cli: inspects, converts and exports drawings without a window.
#include "cli/cli.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Qt's own notes (missing runtime folders and the like) would break the rule that a command
// writes nothing to stderr on success and one line on failure.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "velto-cli: %s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    // Drawing texts needs the font database of a GUI application; without a display it runs on
    // the offscreen platform unless the caller chose another.
    std::unique_ptr<QCoreApplication> app;
    if (velto::cli::NeedsGui(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return velto::cli::Run(QCoreApplication::arguments());
}
