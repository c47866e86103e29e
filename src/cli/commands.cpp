// The table of velto-cli verbs. Each verb lives in its own file.
#include "cli/verbs.h"

#include <iterator>

namespace velto::cli {

// These are declared here only so the table can take their addresses; the definitions, such as
// RunDump and kDumpHelp, are in the verb files.
int RunInfo(const QStringList& args);
int RunCheck(const QStringList& args);
int RunConvert(const QStringList& args);
int RunDump(const QStringList& args);
int RunLinks(const QStringList& args);
int RunMake(const QStringList& args);
int RunPartsList(const QStringList& args);
int RunRenumber(const QStringList& args);
int RunSearch(const QStringList& args);

extern const char kInfoHelp[];
extern const char kCheckHelp[];
extern const char kConvertHelp[];
extern const char kDumpHelp[];
extern const char kLinksHelp[];
extern const char kMakeHelp[];
extern const char kPartsListHelp[];
extern const char kRenumberHelp[];
extern const char kSearchHelp[];

namespace {

// The entry order is both the order usage() lists the verbs and the order Run() searches them by
// name. Export has null Help, so its own Run answers --help. The exit codes in the check summary
// match the ones dump returns for foreign, newer and damaged files.
const TCommand kCommands[] = {
    {"info", "kind, version, pages with names, sizes and element counts", kInfoHelp, RunInfo},
    {"check", "whether a file is readable (exit 0), foreign (2), newer (3) or damaged (4)", kCheckHelp, RunCheck},
    {"export", "draws a page of a drawing into a PNG, BMP or JPEG picture", nullptr, RunExport},
    {"convert", "reads any version and writes the same kind of file in version 80", kConvertHelp, RunConvert},
    {"dump", "the whole document as JSON: settings, pages and every stored element field", kDumpHelp, RunDump},
    {"links", "parent-child families, contacts and text links as JSON or tab-separated lists", kLinksHelp, RunLinks},
    {"make", "writes a drawing, page, form-sheet or library file from a JSON description", kMakeHelp, RunMake},
    {"partslist", "the parts list as the export file (CSV), text or JSON", kPartsListHelp, RunPartsList},
    {"renumber", "renumbers automatically numbered components into a new file", kRenumberHelp, RunRenumber},
    {"search", "finds components by identifier and value, or texts, as JSON or TSV", kSearchHelp, RunSearch},
};

} // namespace

const TCommand* Commands() { return kCommands; }
// std::size counts the array at compile time, so adding an entry to kCommands is all a new verb
// needs here.
int CommandCount() { return static_cast<int>(std::size(kCommands)); }

} // namespace velto::cli
