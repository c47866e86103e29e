// velto-cli links: the parent-child families, the contacts and the text links of a drawing, as
// JSON or as the tab-separated text the cross-reference list dialogs copy.
#include "cli/drawing_kind.h"
#include "cli/json_writer.h"
#include "cli/page_list.h"
#include "cli/verbs.h"

#include "base/translation_table.h"
#include "document/page_order.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "tools/cross_reference_lists.h"
#include "tools/parent_links.h"
#include "tools/text_variables.h"

#include <QFileInfo>

namespace velto::cli {

extern const char kLinksHelp[] =
    "Usage: velto-cli links FILE [--format json|tsv] [--list all|parent-child|contacts|links]\n"
    "                       [--pages LIST] [--fail-on-dangling]\n"
    "\n"
    "Lists the cross references of a drawing (or page, form-sheet or library file): the\n"
    "parent-child families with their pages and contacts, the contacts of all components, and\n"
    "the text links with their targets. Texts are shown with their variables resolved; <DATE>\n"
    "and <TIME> follow SOURCE_DATE_EPOCH when it is set.\n"
    "\n"
    "Options:\n"
    "  --format F         json (default) or tsv: the tab-separated text, with CR LF line ends,\n"
    "                     that the parent-child, contact and link list dialogs copy (a missing\n"
    "                     link target shows ???); with --list all the three texts follow each\n"
    "                     other, separated by an empty line\n"
    "  --list L           all (default), parent-child, contacts or links\n"
    "  --pages LIST       only these pages, as in 1-3,5 (default: all pages)\n"
    "  --fail-on-dangling exit with 5 when a text link of the listed pages has no target or a\n"
    "                     child there has lost its parent\n"
    "  --help             show this help and exit\n"
    "\n"
    "Exit codes: 0 listed, 1 bad arguments, 2 not a Velto file, 3 made by a newer version,\n"
    "4 damaged, 5 dangling links (with --fail-on-dangling).\n";

namespace {

const char kVerb[] = "links";

enum class TLinksList { All, ParentChild, Contacts, Links };

struct TLinksOptions {
    QString Input;
    bool Tsv = false;
    TLinksList List = TLinksList::All;
    QString Pages;
    bool FailOnDangling = false;
};

std::optional<QString> Parse(const QStringList& args, TLinksOptions& options) {
    for (int i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        std::optional<QString> inlineValue;
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            inlineValue = arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
            arg = arg.left(arg.indexOf(QLatin1Char('=')));
        }
        const auto value = [&]() -> std::optional<QString> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == QLatin1String("--format")) {
            const auto text = value();
            if (text == QLatin1String("json"))
                options.Tsv = false;
            else if (text == QLatin1String("tsv"))
                options.Tsv = true;
            else
                return QStringLiteral("--format must be json or tsv");
        } else if (arg == QLatin1String("--list")) {
            const auto text = value();
            if (text == QLatin1String("all"))
                options.List = TLinksList::All;
            else if (text == QLatin1String("parent-child"))
                options.List = TLinksList::ParentChild;
            else if (text == QLatin1String("contacts"))
                options.List = TLinksList::Contacts;
            else if (text == QLatin1String("links"))
                options.List = TLinksList::Links;
            else
                return QStringLiteral("--list must be all, parent-child, contacts or links");
        } else if (arg == QLatin1String("--pages")) {
            const auto text = value();
            if (!text || text->trimmed().isEmpty())
                return QStringLiteral("--pages needs a page list such as 1-3,5");
            options.Pages = *text;
        } else if (arg == QLatin1String("--fail-on-dangling") && !inlineValue) {
            options.FailOnDangling = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return QStringLiteral("unknown option '%1'").arg(arg);
        } else if (options.Input.isEmpty()) {
            options.Input = args[i];
        } else {
            return QStringLiteral("more than one file given");
        }
    }
    if (options.Input.isEmpty()) return QStringLiteral("no file given");
    return std::nullopt;
}

// What the listed pages hold that points nowhere.
struct TDangling {
    int Links = 0;
    int Children = 0;
};

TDangling CountDangling(TTextVariables& variables, const std::vector<int>& pages) {
    return variables.WithIndex([&](TDocumentIndex& index) {
        TDangling dangling;
        for (int page : pages) {
            for (const TText* text : index.LinkTextsOn(page))
                if (!text->LinkTargetId.isNull() && !index.FirstTarget(text->LinkTargetId))
                    ++dangling.Links;
            for (const TBauteil* component : index.ComponentsOn(page))
                if (component->ParentId > 0 && !component->Parent()) ++dangling.Children;
        }
        return dangling;
    });
}

class TJsonReport {
public:
    TJsonReport(TTextVariables& variables, const TPageNameFunction& pageName)
        : variables_(variables), pageName_(pageName) {}

    void Page(int page) {
        json_.Key("page");
        json_.Int(page + 1);
        json_.Key("pageName");
        json_.String(pageName_(page));
    }
    void Component(const TBauteil& component) {
        json_.BeginObject();
        json_.Key("identifier");
        json_.String(variables_.IdentifierOf(component));
        json_.Key("value");
        json_.String(variables_.ValueOf(component));
        Page(variables_.PageOf(&component));
        json_.Key("contacts");
        json_.BeginArray();
        for (const TKontakt* contact : component.Contacts()) {
            json_.BeginObject();
            json_.Key("name");
            json_.String(contact->ContactName);
            json_.Key("text");
            json_.String(variables_.ShownText(*contact));
            json_.EndObject();
        }
        json_.EndArray();
        json_.EndObject();
    }

    void Families(const std::vector<int>& pages) {
        json_.Key("families");
        json_.BeginArray();
        for (const TFamily& family : velto::Families(variables_)) {
            if (std::find(pages.begin(), pages.end(), family.Page) == pages.end()) continue;
            json_.BeginObject();
            json_.Key("parent");
            Component(*family.Parent);
            json_.Key("children");
            json_.BeginArray();
            for (const TBauteil* child : family.Children)
                Component(*child);
            json_.EndArray();
            json_.EndObject();
        }
        json_.EndArray();
        json_.Key("orphans");
        json_.BeginArray();
        for (int page : pages) {
            const auto components = variables_.WithIndex(
                [page](TDocumentIndex& index) { return index.ComponentsOn(page); });
            for (const TBauteil* component : components) {
                if (component->ParentId <= 0 || component->Parent()) continue;
                json_.BeginObject();
                json_.Key("identifier");
                json_.String(variables_.IdentifierOf(*component));
                Page(page);
                json_.Key("parentId");
                json_.Int(component->ParentId);
                json_.EndObject();
            }
        }
        json_.EndArray();
    }

    void Contacts(const std::vector<int>& pages) {
        json_.Key("contacts");
        json_.BeginArray();
        for (int page : pages) {
            const auto components = variables_.WithIndex(
                [page](TDocumentIndex& index) { return index.ComponentsOn(page); });
            for (const TBauteil* component : components) {
                for (const TKontakt* contact : component->Contacts()) {
                    json_.BeginObject();
                    Page(page);
                    json_.Key("component");
                    json_.String(variables_.IdentifierOf(*component));
                    json_.Key("name");
                    json_.String(contact->ContactName);
                    json_.Key("text");
                    json_.String(variables_.ShownText(*contact));
                    json_.EndObject();
                }
            }
        }
        json_.EndArray();
    }

    void Links(const std::vector<int>& pages) {
        json_.Key("links");
        json_.BeginArray();
        for (int page : pages) {
            const auto texts = variables_.WithIndex(
                [page](TDocumentIndex& index) { return index.LinkTextsOn(page); });
            for (const TText* text : texts) {
                if (text->LinkTargetId.isNull() && text->ExternalLink.isEmpty()) continue;
                json_.BeginObject();
                Page(page);
                json_.Key("text");
                json_.String(variables_.ShownText(*text));
                if (!text->LinkTargetId.isNull()) {
                    const TTextOnPage target = variables_.WithIndex(
                        [&](TDocumentIndex& index) { return index.FirstTarget(text->LinkTargetId); });
                    json_.Key("target");
                    if (target) {
                        json_.BeginObject();
                        Page(target.Page);
                        json_.Key("text");
                        json_.String(variables_.ShownText(*target.Text));
                        json_.EndObject();
                    } else {
                        json_.Null();
                    }
                }
                if (!text->ExternalLink.isEmpty()) {
                    json_.Key("external");
                    json_.String(text->ExternalLink);
                }
                json_.EndObject();
            }
        }
        json_.EndArray();
    }

    TJsonWriter& Writer() { return json_; }

private:
    TTextVariables& variables_;
    const TPageNameFunction& pageName_;
    TJsonWriter json_;
};

int LoadFailureCode(const TLoadResult& result) {
    switch (result.Status) {
    case TLoadStatus::Foreign:
        return 2;
    case TLoadStatus::Newer:
        return 3;
    default:
        return 4;
    }
}

QString LoadFailureText(const TLoadResult& result) {
    switch (result.Status) {
    case TLoadStatus::Foreign:
        return QStringLiteral("not a Velto file");
    case TLoadStatus::Newer:
        return QStringLiteral("made by a newer version (%1)").arg(result.Version);
    default:
        return QStringLiteral("damaged file");
    }
}

} // namespace

int RunLinks(const QStringList& args) {
    TLinksOptions options;
    if (const auto error = Parse(args, options)) return Fail(kVerb, *error);
    if (!QFileInfo(options.Input).isFile())
        return Fail(kVerb, QStringLiteral("no such file: %1").arg(options.Input));
    TLoadedFile file = LoadFile(options.Input);
    if (!file.Result.Succeeded()) {
        Fail(kVerb, QStringLiteral("'%1': %2").arg(options.Input, LoadFailureText(file.Result)));
        return LoadFailureCode(file.Result);
    }
    const TDocument& document = *file.Document;

    std::vector<int> pages;
    if (options.Pages.isEmpty()) {
        for (int i = 0; i < document.PageCount(); ++i)
            pages.push_back(i);
    } else if (const auto chosen = ParsePageList(options.Pages, document.PageCount())) {
        pages = *chosen;
    } else {
        return Fail(kVerb, QStringLiteral("--pages '%1' does not name pages 1 to %2")
                               .arg(options.Pages)
                               .arg(document.PageCount()));
    }

    TTextVariables variables;
    variables.SetDocument(&document);
    variables.SetFileName(QFileInfo(options.Input).absoluteFilePath());
    variables.SetClock(BatchClock());
    const TPageNameFunction pageName = [&](int page) {
        return PageDisplayName(document.Page(page), page, document.PageNumbersOnTabs,
                               [&](const QString& text) {
                                   return ReplaceUserVariables(text, document.UserVariables);
                               });
    };
    const bool all = options.List == TLinksList::All;
    const TDangling dangling = CountDangling(variables, pages);

    if (options.Tsv) {
        QStringList texts;
        if (all || options.List == TLinksList::ParentChild)
            texts << ParentChildClipboardText(
                ParentChildTree(variables, pages, false, kLanguageEnglish, pageName));
        if (all || options.List == TLinksList::Contacts)
            texts << RowsClipboardText(ContactListRows(variables, pages, pageName));
        if (all || options.List == TLinksList::Links)
            texts << RowsClipboardText(LinkListRows(variables, pages, pageName));
        Print(stdout, texts.join(QStringLiteral("\r\n")));
    } else {
        TJsonReport report(variables, pageName);
        TJsonWriter& json = report.Writer();
        json.BeginObject();
        json.Key("file");
        json.String(options.Input);
        json.Key("pages");
        json.BeginArray(true);
        for (int page : pages)
            json.Int(page + 1);
        json.EndArray();
        if (all || options.List == TLinksList::ParentChild) report.Families(pages);
        if (all || options.List == TLinksList::Contacts) report.Contacts(pages);
        if (all || options.List == TLinksList::Links) report.Links(pages);
        json.Key("dangling");
        json.BeginObject();
        json.Key("links");
        json.Int(dangling.Links);
        json.Key("children");
        json.Int(dangling.Children);
        json.EndObject();
        json.EndObject();
        const QByteArray text = json.TakeText();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    }
    if (options.FailOnDangling && (dangling.Links > 0 || dangling.Children > 0)) {
        Print(stderr, QStringLiteral("velto-cli links: %1 dangling link(s), %2 child(ren) "
                                     "without parent\n")
                          .arg(dangling.Links)
                          .arg(dangling.Children));
        return 5;
    }
    return 0;
}

} // namespace velto::cli
