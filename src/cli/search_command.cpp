// velto-cli search: finds components by identifier and value, or texts by their content.
#include "cli/json_writer.h"
#include "cli/schematic_cli.h"
#include "cli/verbs.h"
#include "model/element.h"
#include "tools/search_replace.h"

#include <cstdio>

namespace velto::cli {

// Help text for this verb. Exit code 1 comes from Fail, and codes 2 to 4 come from
// LoadSchematicFile. A search without hits still exits with 0.
extern const char kSearchHelp[] =
    "Usage: velto-cli search FILE (--identifier T [--value V] | --value V | --text T)\n"
    "                        [--format json|tsv] [--case-sensitive] [--raw]\n"
    "                        [--parts-list-only] [--pages LIST]\n"
    "\n"
    "Finds the components whose identifier contains T and whose value contains V (both when\n"
    "both are given), or the texts and text frames that contain T, as the search panel does.\n"
    "Texts are compared as they are shown, with their variables resolved, unless --raw.\n"
    "\n"
    "Options:\n"
    "  --identifier T      search components by identifier\n"
    "  --value V           search components by value\n"
    "  --text T            search texts and text frames (a frame lists its matching lines)\n"
    "  --format F          json (default) or tsv: page, page name, kind, shown text (and the\n"
    "                      line number of a text frame's line) per hit, CR LF line ends\n"
    "  --case-sensitive    match case (default: ignore case)\n"
    "  --raw               compare the texts as typed, variables unresolved\n"
    "  --parts-list-only   only components marked for the parts list\n"
    "  --pages LIST        only these pages, as in 1-3,5 (default: all pages)\n"
    "  --help              show this help and exit\n"
    "\n"
    "Exit codes: 0 searched (also without hits), 1 bad arguments, 2 not a Velto file, 3 made by\n"
    "a newer version, 4 damaged.\n";

namespace {

const char kVerb[] = "search";

// kindBauteil is reported as "component" and kindTextRect as "textframe". Any other kind falls
// back to "text".
const char* KindName(const TElement* e) {
    switch (e->Kind) {
    case kindBauteil: return "component";
    case kindTextRect: return "textframe";
    default: return "text";
    }
}

} // namespace

int RunSearch(const QStringList& args) {
    TParsedArgs parsed;
    if (const auto error = ParseArgs(
            args,
            {QStringLiteral("--identifier"), QStringLiteral("--value"), QStringLiteral("--text"),
             QStringLiteral("--format"), QStringLiteral("--pages")},
            {QStringLiteral("--case-sensitive"), QStringLiteral("--raw"),
             QStringLiteral("--parts-list-only")},
            parsed))
        return Fail(kVerb, *error);
    if (parsed.Files.size() != 1)
        return Fail(kVerb, parsed.Files.isEmpty() ? QStringLiteral("no file given")
                                                  : QStringLiteral("more than one file given"));
    TSearchOptions options;
    options.Identifier = parsed.Value("--identifier").value_or(QString());
    options.Value = parsed.Value("--value").value_or(QString());
    options.Text = parsed.Value("--text").value_or(QString());
    // Emptiness decides whether an option was given, so an empty --identifier or --value counts as
    // absent.
    const bool byComponent = !options.Identifier.isEmpty() || !options.Value.isEmpty();
    // Exactly one mode must be chosen: component search (identifier and/or value) or text search.
    // "--identifier R --text x" fails, and so does giving none of the three.
    if (byComponent == !options.Text.isEmpty())
        return Fail(kVerb, QStringLiteral("give --identifier and/or --value, or --text"));
    options.Components = byComponent;
    options.CaseSensitive = parsed.Has("--case-sensitive");
    // Texts are resolved by default; --raw turns resolution off.
    options.Resolve = !parsed.Has("--raw");
    options.OnlyPartsList = parsed.Has("--parts-list-only");
    const QString format = parsed.Value("--format").value_or(QStringLiteral("json"));
    // The format is checked before the file is loaded, so a bad format exits with 1 without
    // reading the drawing.
    if (format != QLatin1String("json") && format != QLatin1String("tsv"))
        return Fail(kVerb, QStringLiteral("--format must be json or tsv"));

    TSchematicFile file;
    if (const auto code = LoadSchematicFile(kVerb, parsed.Files.first(), parsed.Value("--pages"), file))
        return *code;
    std::vector<TSearchHit> hits;
    // Search covers the whole document. Its hits are then filtered to the chosen pages, keeping
    // the order Search returned them in.
    for (const TSearchHit& hit : Search(*file.Variables, options, -1, QStringLiteral("TextRect")))
        if (std::find(file.Pages.begin(), file.Pages.end(), hit.Page) != file.Pages.end())
            hits.push_back(hit);

    if (format == QLatin1String("tsv")) {
        QString text;
        for (const TSearchHit& hit : hits) {
            // Page indexes are shown 1-based, so index 0 prints as 1. Each row starts with page,
            // page name and kind, separated by tabs.
            const QString head = QString::number(hit.Page + 1) + QLatin1Char('\t') +
                                 file.PageName(hit.Page) + QLatin1Char('\t') +
                                 QString::fromLatin1(KindName(hit.Element)) + QLatin1Char('\t');
            // A hit without lines gives one row ending in its caption. A text frame gives one row
            // per matching line, with that line's text and its 1-based number. LineIndexes is read
            // in step with Lines.
            if (hit.Lines.isEmpty()) {
                text += head + hit.Caption + QStringLiteral("\r\n");
                continue;
            }
            for (int i = 0; i < hit.Lines.size(); ++i)
                text += head + hit.Lines[i] + QLatin1Char('\t') +
                        QString::number(hit.LineIndexes[size_t(i)] + 1) + QStringLiteral("\r\n");
        }
        // TSV goes through Print, while JSON is written as raw bytes with fwrite below.
        Print(stdout, text);
        return 0;
    }
    TJsonWriter json;
    json.BeginObject();
    json.Key("file");
    // The file name is the path exactly as given on the command line.
    json.String(parsed.Files.first());
    json.Key("hits");
    json.BeginArray();
    for (const TSearchHit& hit : hits) {
        json.BeginObject();
        json.Key("page");
        json.Int(hit.Page + 1);
        json.Key("pageName");
        json.String(file.PageName(hit.Page));
        json.Key("kind");
        json.String(QString::fromLatin1(KindName(hit.Element)));
        json.Key("text");
        json.String(hit.Caption);
        // A "lines" array appears only for hits that carry matching lines. Each entry has its
        // 1-based line number and text.
        if (!hit.Lines.isEmpty()) {
            json.Key("lines");
            json.BeginArray();
            for (int i = 0; i < hit.Lines.size(); ++i) {
                json.BeginObject();
                json.Key("line");
                json.Int(hit.LineIndexes[size_t(i)] + 1);
                json.Key("text");
                json.String(hit.Lines[i]);
                json.EndObject();
            }
            json.EndArray();
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    const QByteArray bytes = json.TakeText();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

} // namespace velto::cli
