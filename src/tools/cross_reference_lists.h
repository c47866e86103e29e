#pragma once
// The three cross-reference lists: the parent-child list (pages, parents, children and their
// contacts as a tree), the contact list (one row per contact) and the link list (one row per text
// link). Their dialogs show these rows and copy them as tab-separated text; the batch tool writes
// the same text.
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace velto {

class TTextVariables;

// The display name of a page by index (the name the tabs show).
using TPageNameFunction = std::function<QString(int page)>;

struct TChildNode {
    QString Caption;
    std::vector<QString> Contacts; // the shown texts of its contacts (with "Show contacts")
};
struct TParentNode {
    QString Caption;
    std::vector<TChildNode> Children;
};
struct TPageNode {
    QString Caption;
    std::vector<TParentNode> Parents;
};

// The tree of the parent-child list over the given pages (in order): per page its parents with
// children, per parent its children (caption: identifier, " / " and the value as shown, and
// " | on page "name"" in the user-interface language when the child lies on another page), per
// child its contacts when showContacts is set. Every level is sorted in identifier order; pages
// without parents with children are left out.
std::vector<TPageNode> ParentChildTree(TTextVariables& variables, const std::vector<int>& pages,
                                       bool showContacts, int language,
                                       const TPageNameFunction& pageName);
// The clipboard text of the tree: per child "page TAB parent TAB child", with " TAB contact" and
// one line per contact when it has contact nodes; every line ends with CR LF.
QString ParentChildClipboardText(const std::vector<TPageNode>& tree);

// Rows of the contact list: page name, component identifier, contact name, contact text; for
// each given page, each component on it (also inside groups and components), each contact.
using TContactRow = std::array<QString, 4>;
std::vector<TContactRow> ContactListRows(TTextVariables& variables, const std::vector<int>& pages,
                                         const TPageNameFunction& pageName);

// Rows of the link list: page name, text, "->", target page name, target text ("???" twice when
// the target is missing); and page name, text, "->", "Extern", address for external links (after
// the target row of a text that has both). Only texts lying directly in a page's list count.
using TLinkRow = std::array<QString, 5>;
std::vector<TLinkRow> LinkListRows(TTextVariables& variables, const std::vector<int>& pages,
                                   const TPageNameFunction& pageName);

// Rows as the list dialogs copy them: cells joined by tabs, each row ended by CR LF.
template <size_t N>
QString RowsClipboardText(const std::vector<std::array<QString, N>>& rows) {
    QString text;
    for (const auto& row : rows) {
        for (size_t i = 0; i < N; ++i) {
            if (i > 0) text += QLatin1Char('\t');
            text += row[i];
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace velto
