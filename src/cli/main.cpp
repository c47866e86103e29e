// velto-cli: inspects, converts and exports drawings without a window.
#include "cli/cli.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return velto::cli::Run(QCoreApplication::arguments());
}
