// velto-cli dump: the whole document as JSON on stdout.
#include "cli/command.h"
#include "cli/drawing_kind.h"
#include "cli/json_dump.h"

#include <QFileInfo>

namespace velto::cli {

extern const char kDumpHelp[] =
    "Usage: velto-cli dump FILE\n"
    "\n"
    "Prints the whole document as JSON: the document settings, the user variables, the current\n"
    "page and every page with its fields and its elements in list order, each element with its\n"
    "numeric \"kind\" and its stored fields (members of groups and components nested). The keys\n"
    "are described in docs/dump-format.md. The kind of file follows the extension of FILE.\n"
    "\n"
    "Exit code 0: dumped. 1: bad arguments or no such file. 2: not a Velto file.\n"
    "3: made by a newer version. 4: damaged (nothing is dumped).\n";

int RunDump(const QStringList& args) {
    // Exactly one argument is accepted; with none, or with two files, the verb stops with exit
    // code 1.
    if (args.size() != 1)
        return Fail(QStringLiteral("dump takes one file; see velto-cli dump --help"));
    const QString& path = args.first();
    // isFile also rejects directories, giving exit code 1 before any reading starts.
    if (!QFileInfo(path).isFile()) return Fail(QStringLiteral("no such file: %1").arg(path));
    const TLoadedFile file = LoadFile(path);
    const TLoadResult& r = file.Result;
    switch (r.Status) {
    case TLoadStatus::Ok:
        break;
    case TLoadStatus::Foreign:
        // Fail always returns 1, so its result is dropped and the status code promised by the help
        // text is returned instead.
        Fail(path + QStringLiteral(": not a Velto file"));
        return 2;
    case TLoadStatus::Newer:
        Fail(path + QStringLiteral(": made by a newer version (%1)").arg(r.Version));
        return 3;
    case TLoadStatus::Damaged:
    // A file whose pages fail partway also counts as damaged: nothing is dumped rather than a
    // partial document.
    case TLoadStatus::DamagedPages:
        Fail(path + QStringLiteral(": damaged file (%1 of %2 pages readable)")
                        .arg(r.PagesRead)
                        .arg(r.PagesAnnounced));
        return 4;
    }
    const QByteArray text =
        DumpDocumentJson(*file.Document, {QString::fromLatin1(FileKindName(file.Kind)), r.Version});
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    // Flushing here turns a write error, such as a closed pipe, into exit code 1 with a message.
    return std::fflush(stdout) == 0 ? 0 : Fail(QStringLiteral("cannot write the dump"));
}

} // namespace velto::cli
