// velto-cli renumber: renumbers the automatically numbered components of a drawing and writes
// the result to a new file.
#include "cli/schematic_cli.h"
#include "cli/verbs.h"
#include "document/drawing_file.h"
#include "tools/renumber.h"

#include <QFileInfo>

namespace velto::cli {

// Help text for this verb. Its ranges and defaults must agree with the IntIn bounds and fallbacks
// below (grid 2 to 50, default 5; start 0 to 10000, default 1). Exit code 1 comes from Fail, and
// codes 2 to 4 come from LoadSchematicFile.
extern const char kRenumberHelp[] =
    "Usage: velto-cli renumber FILE -o OUT [--order none|columns|rows] [--grid MM]\n"
    "                          [--prefix P] [--start N] [--pages LIST]\n"
    "\n"
    "Renumbers the components with automatic numbering, per identifier prefix, continuing\n"
    "from page to page, and skips every identifier that a component without automatic\n"
    "numbering already carries. FILE is never changed unless OUT names FILE itself.\n"
    "\n"
    "Options:\n"
    "  -o OUT          the file to write (required)\n"
    "  --order O       none (default): in the order of each page's list; columns: column by\n"
    "                  column, top to bottom; rows: row by row, left to right\n"
    "  --grid MM       the cell size of columns and rows, 2 to 50 mm (default 5)\n"
    "  --prefix P      only components whose identifier prefix is exactly P (default: all)\n"
    "  --start N       the first number, 0 to 10000 (default 1)\n"
    "  --pages LIST    only these pages, as in 1-3,5 (default: all pages but reserve pages)\n"
    "  --help          show this help and exit\n"
    "\n"
    "Prints the number of renumbered components. Exit codes: 0 written, 1 bad arguments or OUT\n"
    "not written, 2 not a Velto file, 3 made by a newer version, 4 damaged.\n";

namespace {

const char kVerb[] = "renumber";

// An absent option gives fallback, which is not range-checked. Text that is present but not a
// number, or outside [low, high], gives nullopt so the caller can fail. For example, "--grid 60"
// gives nullopt, and no --grid at all gives 5.
std::optional<int> IntIn(const std::optional<QString>& text, int low, int high, int fallback) {
    if (!text) return fallback;
    bool ok = false;
    const int value = text->toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

} // namespace

int RunRenumber(const QStringList& args) {
    TParsedArgs parsed;
    // Every option of this verb takes a value and the flag list is empty, so any other dash
    // argument is reported as an unknown option.
    if (const auto error = ParseArgs(args,
                                     {QStringLiteral("-o"), QStringLiteral("--order"),
                                      QStringLiteral("--grid"), QStringLiteral("--prefix"),
                                      QStringLiteral("--start"), QStringLiteral("--pages")},
                                     {}, parsed))
        return Fail(kVerb, *error);
    // Exactly one positional argument is the input drawing. An OUT written without -o counts as a
    // second file and fails here.
    if (parsed.Files.size() != 1)
        return Fail(kVerb, parsed.Files.isEmpty() ? QStringLiteral("no file given")
                                                  : QStringLiteral("more than one file given"));
    const auto out = parsed.Value("-o");
    // An explicitly empty value, as in -o "", is rejected like a missing one.
    if (!out || out->isEmpty()) return Fail(kVerb, QStringLiteral("-o OUT is required"));
    TRenumberOptions options;
    // Only the three lowercase words are accepted, so "Rows" fails. "none" leaves Order as
    // TRenumberOptions sets it.
    const QString order = parsed.Value("--order").value_or(QStringLiteral("none"));
    if (order == QLatin1String("columns"))
        options.Order = TRenumberOrder::Columns;
    else if (order == QLatin1String("rows"))
        options.Order = TRenumberOrder::Rows;
    else if (order != QLatin1String("none"))
        return Fail(kVerb, QStringLiteral("--order must be none, columns or rows"));
    const auto grid = IntIn(parsed.Value("--grid"), 2, 50, 5);
    if (!grid) return Fail(kVerb, QStringLiteral("--grid must be a number from 2 to 50"));
    const auto start = IntIn(parsed.Value("--start"), 0, 10000, 1);
    if (!start) return Fail(kVerb, QStringLiteral("--start must be a number from 0 to 10000"));
    options.GridMm = *grid;
    options.Start = *start;
    // An absent --prefix becomes an empty string, which the help text describes as all prefixes.
    options.Prefix = parsed.Value("--prefix").value_or(QString());

    TSchematicFile file;
    if (const auto code = LoadSchematicFile(kVerb, parsed.Files.first(), parsed.Value("--pages"), file))
        return *code;
    // A single run serves every page, so numbering continues from one page to the next. Creating
    // it inside the loop would restart the numbers on each page.
    TRenumberRun run;
    int numbered = 0;
    const TDocument& document = *file.File.Document;
    for (int page : file.Pages) {
        // Reserve pages are skipped only when no --pages list was given. A reserve page named
        // explicitly in the list is renumbered.
        if (document.Page(page).Reserve && !parsed.Value("--pages")) continue;
        // Each page gets its own resolver whose scope names that page, so page-dependent text
        // variables resolve for the page being renumbered. The page index is captured by value.
        const TTextVariableResolver resolve = file.Variables->Resolver([page] {
            TResolveScope scope;
            scope.Page = page;
            return scope;
        });
        numbered += RenumberPage(document.Page(page), run, options, resolve);
    }
    // The whole document is written to OUT even when no component was renumbered. A write failure
    // exits with 1.
    if (!WriteFileBytes(*out, WriteFile(file.File)))
        return Fail(kVerb, QStringLiteral("cannot write %1").arg(*out));
    Print(stdout, QStringLiteral("renumbered: %1\n").arg(numbered));
    return 0;
}

} // namespace velto::cli
