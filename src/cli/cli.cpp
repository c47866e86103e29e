#include "cli/cli.h"

#include "base/version.h"
#include "cli/verbs.h"

#include <array>
#include <cstdio>

namespace velto::cli {
namespace {

const std::array kVerbs = {
    TVerb{"export", "draws a page of a drawing into a PNG, BMP or JPEG picture", &RunExport, true},
};

const char kUsage[] = "Usage: velto-cli [--help] [--version] <command> [options]\n"
                      "\n"
                      "Inspects, converts and exports Velto drawings without opening a window.\n"
                      "\n"
                      "Options:\n"
                      "  --help      show this help and exit\n"
                      "  --version   show the program version and exit\n";

QString Usage() {
    QString text = QString::fromLatin1(kUsage);
    text += QStringLiteral("\nCommands:\n");
    for (const TVerb& verb : kVerbs)
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(verb.Name), -10)
                    .arg(QString::fromLatin1(verb.Summary));
    text += QStringLiteral("\nRun 'velto-cli <command> --help' for the options of a command.\n");
    return text;
}

} // namespace

void Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stream);
    std::fflush(stream);
}

int Fail(const char* verb, const QString& message) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Print(stderr, QStringLiteral("velto-cli %1: %2\n").arg(QString::fromLatin1(verb), line));
    return 1;
}

bool NeedsGui(int argc, char** argv) {
    if (argc < 2) return false;
    for (const TVerb& verb : kVerbs)
        if (qstrcmp(argv[1], verb.Name) == 0) return verb.NeedsGui;
    return false;
}

int Run(const QStringList& arguments) {
    const QStringList args = arguments.mid(1);
    if (args.isEmpty()) {
        Print(stderr, QStringLiteral("velto-cli: no command given; see velto-cli --help\n"));
        return 1;
    }
    const QString& first = args.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        Print(stdout, Usage());
        return 0;
    }
    if (first == QLatin1String("--version")) {
        Print(stdout, QStringLiteral("velto-cli %1 (file format %2)\n")
                          .arg(kProgramVersion)
                          .arg(kFileFormatVersion));
        return 0;
    }
    for (const TVerb& verb : kVerbs)
        if (first == QLatin1String(verb.Name)) return verb.Run(args.mid(1));
    Print(stderr,
          QStringLiteral("velto-cli: unknown command '%1'; see velto-cli --help\n").arg(first));
    return 1;
}

} // namespace velto::cli
