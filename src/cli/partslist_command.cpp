// velto-cli partslist: the parts list of a drawing as the export file, as text or as JSON.
#include "base/translation_table.h"
#include "cli/json_writer.h"
#include "cli/schematic_cli.h"
#include "cli/verbs.h"
#include "document/drawing_file.h"
#include "tools/parts_list.h"

#include <cstdio>

namespace velto::cli {

extern const char kPartsListHelp[] =
    "Usage: velto-cli partslist FILE [-o OUT] [--pages LIST] [--summarize]\n"
    "                           [--sort alpha|quantity] [--format csv|text|json]\n"
    "                           [--separator semicolon|tab] [--header] [--empty-lines]\n"
    "                           [--encoding utf-16|utf-8] [--lang de|en|fr]\n"
    "\n"
    "Lists the components of a drawing that are marked for the parts list, grouped by\n"
    "identifier prefix and sorted naturally (R2 before R10). Reserve pages are left out. The\n"
    "additional texts 1 to 4 become columns X1 to X4 when some component fills them.\n"
    "\n"
    "Options:\n"
    "  -o OUT               write to OUT instead of standard output\n"
    "  --pages LIST         only these pages, as in 1-3,5 (default: all pages)\n"
    "  --summarize          one line per equal value and texts, with the identifiers and count\n"
    "  --sort S             alpha (default): groups in identifier order; quantity: largest\n"
    "                       group first\n"
    "  --format F           csv (default): the file the export dialog writes; text: the lines\n"
    "                       the parts-list window shows (tab-separated); json\n"
    "  --separator S        semicolon (default) or tab, for csv; a cell holding the separator,\n"
    "                       a double quote or a line break is put in double quotes\n"
    "  --header             csv: the field names as the first row\n"
    "  --empty-lines        csv: an empty row before every group\n"
    "  --encoding E         utf-16 (default: little endian with byte-order mark) or utf-8\n"
    "  --lang L             language of the field names: de, en (default) or fr\n"
    "  --help               show this help and exit\n"
    "\n"
    "Every csv row ends with CR LF. With -o and csv the file equals the one the export dialog\n"
    "of the parts-list window saves with the same options.\n"
    "\n"
    "Exit codes: 0 listed, 1 bad arguments or OUT not written, 2 not a Velto file, 3 made by a\n"
    "newer version, 4 damaged.\n";

namespace {

const char kVerb[] = "partslist";

// Only the exact lowercase codes match; "EN" or any other text gives -1, which RunPartsList
// rejects only after the other options have been checked.
int LanguageOf(const QString& code) {
    if (code == QLatin1String("de")) return kLanguageGerman;
    if (code == QLatin1String("fr")) return kLanguageFrench;
    if (code == QLatin1String("en")) return kLanguageEnglish;
    return -1;
}

// Writes one object: the file name as given, the listed pages, the component count, the header
// cells, then each group with its prefix and its lines. The pages, the header and each line are
// inline arrays, so every line of cells stays on one output line.
QByteArray Json(const QString& input, const std::vector<int>& pages, const TPartsList& list) {
    TJsonWriter json;
    json.BeginObject();
    json.Key("file");
    json.String(input);
    json.Key("pages");
    json.BeginArray(true);
    // Page indexes are written plus one, so index 0 appears as page 1, the numbering --pages uses.
    for (int page : pages) json.Int(page + 1);
    json.EndArray();
    json.Key("components");
    json.Int(list.ComponentCount);
    json.Key("header");
    json.BeginArray(true);
    for (const QString& cell : list.Header) json.String(cell);
    json.EndArray();
    json.Key("groups");
    json.BeginArray();
    for (const TPartsListGroup& group : list.Groups) {
        json.BeginObject();
        json.Key("prefix");
        json.String(group.Prefix);
        json.Key("lines");
        json.BeginArray();
        for (const QStringList& line : group.Lines) {
            json.BeginArray(true);
            for (const QString& cell : line) json.String(cell);
            json.EndArray();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.TakeText();
}

} // namespace

// Parses and checks every option before loading the file, so a bad value never costs a load. It
// then collects the entries, builds the list once and renders it in the chosen format, to -o or to
// standard output.
int RunPartsList(const QStringList& args) {
    TParsedArgs parsed;
    // The first list holds the options that take a value, the second the flags that stand alone,
    // as in the usage text.
    if (const auto error = ParseArgs(
            args,
            {QStringLiteral("-o"), QStringLiteral("--pages"), QStringLiteral("--sort"),
             QStringLiteral("--format"), QStringLiteral("--separator"),
             QStringLiteral("--encoding"), QStringLiteral("--lang")},
            {QStringLiteral("--summarize"), QStringLiteral("--header"),
             QStringLiteral("--empty-lines")},
            parsed))
        return Fail(kVerb, *error);
    // Exactly one file must remain after the options; zero and two or more give different
    // messages.
    if (parsed.Files.size() != 1)
        return Fail(kVerb, parsed.Files.isEmpty() ? QStringLiteral("no file given")
                                                  : QStringLiteral("more than one file given"));
    // An option left out takes its default here, so every value below is a plain string and each
    // check only has to compare it with the allowed words.
    const QString sort = parsed.Value("--sort").value_or(QStringLiteral("alpha"));
    const QString format = parsed.Value("--format").value_or(QStringLiteral("csv"));
    const QString separator = parsed.Value("--separator").value_or(QStringLiteral("semicolon"));
    const QString encoding = parsed.Value("--encoding").value_or(QStringLiteral("utf-16"));
    const int language = LanguageOf(parsed.Value("--lang").value_or(QStringLiteral("en")));
    if (sort != QLatin1String("alpha") && sort != QLatin1String("quantity"))
        return Fail(kVerb, QStringLiteral("--sort must be alpha or quantity"));
    if (format != QLatin1String("csv") && format != QLatin1String("text") &&
        format != QLatin1String("json"))
        return Fail(kVerb, QStringLiteral("--format must be csv, text or json"));
    if (separator != QLatin1String("semicolon") && separator != QLatin1String("tab"))
        return Fail(kVerb, QStringLiteral("--separator must be semicolon or tab"));
    if (encoding != QLatin1String("utf-16") && encoding != QLatin1String("utf-8"))
        return Fail(kVerb, QStringLiteral("--encoding must be utf-16 or utf-8"));
    if (language < 0) return Fail(kVerb, QStringLiteral("--lang must be de, en or fr"));

    TSchematicFile file;
    // A code is returned only on failure and is passed on as the exit code; the --pages text is
    // handed over unparsed, and when it is absent no value is passed.
    if (const auto code = LoadSchematicFile(kVerb, parsed.Files.first(), parsed.Value("--pages"), file))
        return *code;
    const std::vector<TPartsListEntry> entries = CollectPartsList(*file.Variables, file.Pages);
    TPartsListOptions options;
    options.Summarize = parsed.Has("--summarize");
    options.ByQuantity = sort == QLatin1String("quantity");
    // The text columns depend on the entries collected from the listed pages, so the same drawing
    // can give different columns for different --pages.
    options.Texts = UsedTextSlots(entries);
    const auto table = TTranslationTable::Build();
    // The three header texts are looked up in the translation table in the chosen language.
    const TPartsListHeader header{table->Text(7217, language), table->Text(7218, language),
                                  table->Text(7219, language)};
    const TPartsList list = BuildPartsList(entries, options, header);

    QByteArray bytes;
    if (format == QLatin1String("csv")) {
        // Only csv uses the separator, the encoding, --header and --empty-lines; the text and json
        // formats ignore these options.
        bytes = PartsListExportBytes(
            PartsListRows(list, parsed.Has("--header"), parsed.Has("--empty-lines")),
            separator == QLatin1String("tab") ? TFieldSeparator::Tab : TFieldSeparator::Semicolon,
            encoding == QLatin1String("utf-8") ? TTextEncoding::Utf8 : TTextEncoding::Utf16);
    } else if (format == QLatin1String("text")) {
        // The text format is always UTF-8, whatever --encoding says.
        bytes = PartsListText(list).toUtf8();
    } else {
        // The JSON names the file exactly as it was given on the command line, not as an absolute
        // path.
        bytes = Json(parsed.Files.first(), file.Pages, list);
    }
    // With -o nothing goes to standard output; the bytes are written to the file whole or the
    // command fails.
    if (const auto out = parsed.Value("-o")) {
        if (!WriteFileBytes(*out, bytes)) return Fail(kVerb, QStringLiteral("cannot write %1").arg(*out));
        return 0;
    }
    // Written as raw bytes, so a UTF-16 byte-order mark and CR LF line ends reach standard output
    // unchanged.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

} // namespace velto::cli
