// velto-cli make: a drawing, page, form-sheet or library file written from a JSON description.
#include "cli/verbs.h"
#include "cli/drawing_kind.h"
#include "cli/json_make.h"
#include "document/drawing_file.h"

#include <QFile>
#include <QFileInfo>

namespace velto::cli {

// The text printed for make --help; every error path in RunMake returns through Fail.
extern const char kMakeHelp[] =
    "Usage: velto-cli make DESCRIPTION.json OUT\n"
    "\n"
    "Writes the drawing (.spl8), page (.blt), form-sheet (.sbk) or library (.lib) file OUT, by\n"
    "its extension, from a JSON description in the format velto-cli dump prints (see\n"
    "docs/dump-format.md). Members left out take the values of a new document, page or\n"
    "element, so a description names only what matters. Besides the members of a dump:\n"
    "\n"
    "  \"kind\": \"polyline\"          element kinds by name as well as by number\n"
    "  \"Templates\": {\"coil\": {...}} named elements (document level); an element with\n"
    "  \"Template\": \"coil\"          takes the template's members, its own ones winning\n"
    "  \"Move\": [dx, dy]            moves the finished element (any kind)\n"
    "  \"At\": [x, y]                a text's anchor instead of its \"TextCorners\"\n"
    "  \"Radius\": r or [rx, ry]     a circle around its \"Centre\" instead of \"FramePoints\"\n"
    "  \"Rect\": [l, t, r, b]        a rectangle or text frame instead of its corners\n"
    "  \"PictureFile\": \"logo.png\"   a picture's pixels, relative to the description\n"
    "\n"
    "DESCRIPTION may be - for standard input. What is written is read back before OUT is\n"
    "replaced, so a description that makes no readable file leaves OUT as it was.\n"
    "\n"
    "Exit code 0: written. 1: bad arguments, a description that cannot be read (the message\n"
    "names its line, column and member), or OUT cannot be written.\n";

namespace {

const char kVerb[] = "make";

// The kind comes only from the last suffix, lowercased first, so "plan.Blt" gives a page file and
// "a.tar.lib" a library; any other suffix, or none, gives nothing.
std::optional<TFileKind> outputKind(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("spl8")) return TFileKind::Drawing;
    if (ext == QLatin1String("blt")) return TFileKind::PageFile;
    if (ext == QLatin1String("sbk")) return TFileKind::FormSheet;
    if (ext == QLatin1String("lib")) return TFileKind::Library;
    return std::nullopt;
}

// "-" opens standard input, anything else the named file; the comma expression sets the file name
// before opening it. An empty file yields an empty array rather than nothing, so it fails later in
// ParseJson, not here.
std::optional<QByteArray> readDescription(const QString& path) {
    QFile file;
    const bool open = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                 : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!open) return std::nullopt;
    return file.readAll();
}

} // namespace

// Exactly two positional arguments and no options. The kind of OUT is checked before the
// description is read, so a bad extension fails without consuming standard input.
int RunMake(const QStringList& args) {
    if (args.size() != 2) return Fail(kVerb, QStringLiteral("make takes a description and OUT; see velto-cli make --help"));
    const QString& input = args.at(0);
    const QString& output = args.at(1);
    const std::optional<TFileKind> kind = outputKind(output);
    if (!kind) return Fail(kVerb, QStringLiteral("cannot tell the kind of file from '%1': use .spl8, .blt, .sbk or .lib").arg(output));
    const std::optional<QByteArray> text = readDescription(input);
    if (!text) return Fail(kVerb, QStringLiteral("cannot read '%1'").arg(input));

    const TJsonParseResult json = ParseJson(*text);
    if (!json.Ok()) return Fail(kVerb, QStringLiteral("%1: %2").arg(input, json.Error));
    TMakeOptions options;
    options.Kind = *kind;
    // PictureFile paths are resolved against this folder; a description from standard input has no
    // folder, so the current directory is used.
    options.BaseFolder = input == QLatin1String("-") ? QStringLiteral(".") : QFileInfo(input).absolutePath();
    const TMadeDocument made = DocumentFromJson(json.Value, options);
    // DocumentFromJson reports failure as an empty Document together with an Error text, which is
    // printed after the input name.
    if (!made.Document) return Fail(kVerb, QStringLiteral("%1: %2").arg(input, made.Error));

    // Written with the project's writer, read back with its reader (which derives what files
    // do not keep) and written again: what lands in OUT is what opening it will show.
    TLoadedFile file{*kind, {}, std::make_unique<TDocument>(std::move(*made.Document))};
    // OUT is not touched until this read-back succeeds, so a description that makes an unreadable
    // file leaves OUT as it was.
    const TLoadedFile check = LoadBytes(*kind, WriteFile(file));
    if (!check.Result.Succeeded())
        return Fail(kVerb, QStringLiteral("%1: the file made cannot be read back (%2)").arg(input, check.Result.Detail));
    // The bytes come from check, the reloaded document, not from file, so OUT holds what the
    // reader derived.
    if (!WriteFileBytes(output, WriteFile(check))) return Fail(kVerb, QStringLiteral("cannot write '%1'").arg(output));
    return 0;
}

} // namespace velto::cli
