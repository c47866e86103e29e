// velto-cli info, check and convert.
#include "cli/command.h"
#include "cli/drawing_kind.h"
#include "document/drawing_file.h"

#include <QFileInfo>

namespace velto::cli {

// extern gives these const arrays external linkage; without it, a const at namespace scope would
// be visible only inside this file.
extern const char kInfoHelp[] =
    "Usage: velto-cli info FILE\n"
    "\n"
    "Prints the kind of file, its version and its pages with names, sizes and element counts.\n";

extern const char kCheckHelp[] =
    "Usage: velto-cli check FILE\n"
    "\n"
    "Exit code 0: the file is readable. 2: not a Velto file. 3: made by a newer version.\n"
    "4: damaged; the pages read completely and the page count the file announces are printed.\n";

extern const char kConvertHelp[] =
    "Usage: velto-cli convert IN OUT\n"
    "\n"
    "Reads a drawing, page, form-sheet or library file of any readable version and writes the\n"
    "same kind of file in version 80. The kind follows the extension of IN.\n";

namespace {

// Gives an empty string for Ok. Damaged and DamagedPages give the same message with the page
// counts, and a status outside the switch also gives an empty string.
QString statusProblem(const TLoadResult& r) {
    switch (r.Status) {
    case TLoadStatus::Ok: return {};
    case TLoadStatus::Foreign: return QStringLiteral("not a Velto file");
    case TLoadStatus::Newer: return QStringLiteral("made by a newer version (%1)").arg(r.Version);
    case TLoadStatus::Damaged:
    case TLoadStatus::DamagedPages:
        return QStringLiteral("damaged file (%1 of %2 pages readable)").arg(r.PagesRead).arg(r.PagesAnnounced);
    }
    return {};
}

} // namespace

int RunInfo(const QStringList& args) {
    // Exactly one argument is accepted; anything else fails before the file is loaded.
    if (args.size() != 1) return Fail(QStringLiteral("info takes one file; see velto-cli info --help"));
    const TLoadedFile file = LoadFile(args.first());
    if (!file.Result.Succeeded()) return Fail(args.first() + QStringLiteral(": ") + statusProblem(file.Result));
    const TDocument& doc = *file.Document;
    QString out = QStringLiteral("kind: %1\nversion: %2\npages: %3\n")
                      .arg(QString::fromLatin1(FileKindName(file.Kind)))
                      .arg(file.Result.Version)
                      .arg(doc.PageCount());
    // Pages are numbered from 1 in the output, one tab-separated line per page, matching the count
    // printed above.
    for (int i = 0; i < doc.PageCount(); ++i) {
        const TPage& p = doc.Page(i);
        out += QStringLiteral("%1\t%2\t%3 x %4 mm\t%5 elements\n")
                   .arg(i + 1)
                   .arg(p.PageName)
                   .arg(p.PageWidth)
                   .arg(p.PageHeight)
                   .arg(p.ElementCount());
    }
    Print(stdout, out);
    ExitNow(0); // the drawing read is not freed element by element
}

int RunCheck(const QStringList& args) {
    if (args.size() != 1) return Fail(QStringLiteral("check takes one file; see velto-cli check --help"));
    // A missing path is refused before loading, so it fails through Fail's own exit code rather
    // than code 2.
    if (!QFileInfo(args.first()).isFile()) return Fail(QStringLiteral("no such file: %1").arg(args.first()));
    const TLoadedFile file = LoadFile(args.first());
    const TLoadResult& r = file.Result;
    // The exit codes match the help text; for the failures, Fail only prints the message and its
    // return value is ignored.
    switch (r.Status) {
    case TLoadStatus::Ok:
        Print(stdout, QStringLiteral("readable: %1, version %2\n").arg(QString::fromLatin1(FileKindName(file.Kind))).arg(r.Version));
        return 0;
    case TLoadStatus::Foreign: Fail(args.first() + QStringLiteral(": not a Velto file")); return 2;
    case TLoadStatus::Newer: Fail(args.first() + QStringLiteral(": ") + statusProblem(r)); return 3;
    case TLoadStatus::Damaged:
    case TLoadStatus::DamagedPages:
        // For a damaged file, the two counts go to stdout before the error message.
        Print(stdout, QStringLiteral("complete pages: %1\nannounced pages: %2\n").arg(r.PagesRead).arg(r.PagesAnnounced));
        Fail(args.first() + QStringLiteral(": ") + statusProblem(r));
        return 4;
    }
    // A status outside the switch is treated as damaged.
    return 4;
}

int RunConvert(const QStringList& args) {
    if (args.size() != 2) return Fail(QStringLiteral("convert takes IN and OUT; see velto-cli convert --help"));
    const TLoadedFile file = LoadFile(args.at(0));
    if (!file.Result.Succeeded()) return Fail(args.at(0) + QStringLiteral(": ") + statusProblem(file.Result));
    // WriteFile builds the bytes from the loaded file and its kind, so OUT gets the same kind of
    // file as IN.
    if (!WriteFileBytes(args.at(1), WriteFile(file)))
        return Fail(QStringLiteral("cannot write %1").arg(args.at(1)));
    return 0;
}

} // namespace velto::cli
