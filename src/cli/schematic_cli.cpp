/*
 * Shared argument parsing and file loading for the schematic verbs. ParseArgs turns the raw
 * arguments into a TParsedArgs. LoadSchematicFile reads the drawing, maps load failures to exit
 * codes 2 to 4, chooses the pages and sets up text variables. PageName gives a page's shown name
 * with user variables replaced. A verb calls ParseArgs, then LoadSchematicFile; Variables, Pages
 * and PageName all depend on the loaded document.
 */
#include "cli/schematic_cli.h"

#include "cli/page_list.h"
#include "cli/verbs.h"
#include "document/page_order.h"

#include <QFileInfo>

namespace velto::cli {

std::optional<QString> ParseArgs(const QStringList& args, const QStringList& valueOptions,
                                 const QStringList& flags, TParsedArgs& out) {
    for (int i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        std::optional<QString> inlineValue;
        // Only long options split on '='. "--grid=10" becomes "--grid" and "10", while "-o=x"
        // stays whole and is reported as unknown.
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            inlineValue = arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
            arg = arg.left(arg.indexOf(QLatin1Char('=')));
        }
        if (valueOptions.contains(arg)) {
            if (!inlineValue && i + 1 >= args.size())
                return QStringLiteral("%1 needs a value").arg(arg);
            // A repeated option overwrites its earlier value, so the last one wins. The next
            // argument is consumed even when it starts with a dash.
            out.Values[arg] = inlineValue ? *inlineValue : args[++i];
        } else if (flags.contains(arg) && !inlineValue) {
            out.Flags << arg;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return QStringLiteral("unknown option '%1'").arg(arg);
        } else {
            out.Files << args[i];
        }
    }
    return std::nullopt;
}

QString TSchematicFile::PageName(int page) const {
    const TDocument& document = *File.Document;
    return PageDisplayName(document.Page(page), page, document.PageNumbersOnTabs,
                           [&](const QString& text) {
                               return ReplaceUserVariables(text, document.UserVariables);
                           });
}

std::optional<int> LoadSchematicFile(const char* verb, const QString& path,
                                     const std::optional<QString>& pageList, TSchematicFile& out) {
    if (!QFileInfo(path).isFile()) return Fail(verb, QStringLiteral("no such file: %1").arg(path));
    out.File = LoadFile(path);
    const TLoadResult& result = out.File.Result;
    // Foreign maps to 2 and Newer to 3. Every other failing status maps to 4.
    if (!result.Succeeded()) {
        switch (result.Status) {
        case TLoadStatus::Foreign:
            Fail(verb, QStringLiteral("'%1': not a Velto file").arg(path));
            return 2;
        case TLoadStatus::Newer:
            Fail(verb, QStringLiteral("'%1': made by a newer version (%2)").arg(path).arg(result.Version));
            return 3;
        default:
            Fail(verb, QStringLiteral("'%1': damaged file").arg(path));
            return 4;
        }
    }
    const TDocument& document = *out.File.Document;
    out.Pages.clear();
    if (!pageList) {
        // With no list, every page is chosen, reserve pages included; callers filter further if
        // they need to.
        for (int i = 0; i < document.PageCount(); ++i) out.Pages.push_back(i);
    } else if (const auto chosen = ParsePageList(*pageList, document.PageCount())) {
        out.Pages = *chosen;
    } else {
        return Fail(verb, QStringLiteral("--pages '%1' does not name pages 1 to %2")
                              .arg(*pageList)
                              .arg(document.PageCount()));
    }
    out.Variables = std::make_unique<TTextVariables>();
    // Variables keeps a raw pointer to the loaded document, so out.File must outlive
    // out.Variables.
    out.Variables->SetDocument(out.File.Document.get());
    out.Variables->SetFileName(QFileInfo(path).absoluteFilePath());
    out.Variables->SetClock(BatchClock());
    return std::nullopt;
}

} // namespace velto::cli
