/*
 * Parses the velto-cli command line. A leading --help or --version is answered here. Otherwise the
 * first argument is looked up by name in the verb table from Commands(), the remaining arguments
 * go to that verb's Run, and its return value becomes the exit code. Print writes the text as
 * UTF-8 bytes to a stream, and both Fail overloads print one error line to stderr and return 1.
 */
#include "cli/cli.h"

#include "base/version.h"
#include "cli/verbs.h"

namespace velto::cli {
namespace {

QString usage() {
    QString text = QStringLiteral(
        "Usage: velto-cli [--help] [--version] <command> [options]\n"
        "\n"
        "Inspects, converts, exports and writes Velto drawings without opening a window.\n"
        "\n"
        "Commands:\n");
    // A field width of -10 left-justifies each name in ten columns, so "info" is followed by six
    // spaces before its summary.
    for (int i = 0; i < CommandCount(); ++i)
        text += QStringLiteral("  %1%2\n").arg(QString::fromLatin1(Commands()[i].Name), -10)
                    .arg(QString::fromLatin1(Commands()[i].Summary));
    text += QStringLiteral(
        "\n"
        "Options:\n"
        "  --help      show this help and exit\n"
        "  --version   show the program version and exit\n"
        "\n"
        "Run 'velto-cli <command> --help' for the options of a command.\n");
    return text;
}

} // namespace

void Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stream);
}

int Fail(const QString& message) {
    Print(stderr, QStringLiteral("velto-cli: ") + message + QLatin1Char('\n'));
    return 1;
}

int Fail(const char* verb, const QString& message) {
    Print(stderr, QStringLiteral("velto-cli %1: %2\n").arg(QString::fromLatin1(verb), message));
    return 1;
}

bool WantsHelp(const QStringList& args) {
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

int Run(const QStringList& arguments) {
    // arguments[0] is the program name; every check below looks only at the arguments after it.
    const QStringList args = arguments.mid(1);
    if (args.isEmpty()) {
        Print(stderr, usage());
        return 1;
    }
    const QString& first = args.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        Print(stdout, usage());
        return 0;
    }
    if (first == QLatin1String("--version")) {
        Print(stdout, QStringLiteral("velto-cli %1 (file format %2)\n").arg(kProgramVersion).arg(kFileFormatVersion));
        return 0;
    }
    for (int i = 0; i < CommandCount(); ++i) {
        const TCommand& command = Commands()[i];
        if (first != QLatin1String(command.Name)) continue;
        const QStringList rest = args.mid(1);
        // A verb with null Help receives --help among its own arguments. WantsHelp searches all of
        // rest, so "dump a.spl8 --help" prints the help as well.
        if (command.Help && WantsHelp(rest)) {
            Print(stdout, QString::fromUtf8(command.Help));
            return 0;
        }
        return command.Run(rest);
    }
    return Fail(QStringLiteral("unknown command '%1'; see velto-cli --help").arg(first));
}

} // namespace velto::cli
