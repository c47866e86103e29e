#include "cli/cli.h"

#include "base/version.h"

#include <QTextStream>
#include <cstdio>

namespace velto::cli {
namespace {

const char kUsage[] =
    "Usage: velto-cli [--help] [--version] <command> [options]\n"
    "\n"
    "Inspects, converts and exports Velto drawings without opening a window.\n"
    "\n"
    "Options:\n"
    "  --help      show this help and exit\n"
    "  --version   show the program version and exit\n"
    "\n"
    "Run 'velto-cli <command> --help' for the options of a command.\n";

void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stream);
}

} // namespace

int Run(const QStringList& arguments) {
    const QStringList args = arguments.mid(1);
    if (args.isEmpty()) {
        print(stderr, QString::fromLatin1(kUsage));
        return 1;
    }
    const QString& first = args.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        print(stdout, QString::fromLatin1(kUsage));
        return 0;
    }
    if (first == QLatin1String("--version")) {
        print(stdout, QStringLiteral("velto-cli %1 (file format %2)\n").arg(kProgramVersion).arg(kFileFormatVersion));
        return 0;
    }
    print(stderr, QStringLiteral("velto-cli: unknown command '%1'; see velto-cli --help\n").arg(first));
    return 1;
}

} // namespace velto::cli
