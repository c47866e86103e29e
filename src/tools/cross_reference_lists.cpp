/*
 * Builds the rows of the three cross-reference lists from TTextVariables, which supplies
 * identifiers, shown texts and pages and runs document-index queries through WithIndex. Each
 * builder walks the requested pages in the given order, skips indices outside the document's page
 * count and asks pageName for each caption. The parent-child tree is sorted at every level by
 * identifier order and then flattened into one clipboard line per child or per contact; contact
 * and link rows keep collection order.
 */
#include "tools/cross_reference_lists.h"

#include "document/document.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "tools/identifier_order.h"
#include "tools/text_variables.h"

#include <algorithm>

namespace velto {
namespace {

// The suffix of a child on another page, a fixed text per user-interface language.
QString OtherPageSuffix(int language) {
    // Codes 0 and 2 have their own texts; every other code falls back to the English one.
    switch (language) {
    case 0:
        return QStringLiteral(" | auf Seite ");
    case 2:
        return QStringLiteral(" | en page ");
    default:
        return QStringLiteral(" | on page ");
    }
}

template <class T>
void SortByCaption(std::vector<T>& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const T& a, const T& b) {
        return IdentifierLess(a.Caption, b.Caption);
    });
}

QString ChildCaption(TTextVariables& variables, const TBauteil& child) {
    const QString identifier = variables.IdentifierOf(child);
    const QString value = variables.ValueOf(child);
    // The identifier always opens the caption; the separator needs both parts present and visible,
    // so K1 with a shown value 24V gives "K1 / 24V" and with a hidden value just "K1".
    QString caption = identifier;
    if (!identifier.isEmpty() && child.IdentifierVisible && !value.isEmpty() && child.ValueVisible)
        caption += QStringLiteral(" / ");
    if (child.ValueVisible) caption += value;
    return caption;
}

std::vector<TBauteil*> ComponentsOn(TTextVariables& variables, int page) {
    // The query runs inside WithIndex; the returned list is copied out of the index into the
    // result.
    return variables.WithIndex([page](TDocumentIndex& index) { return index.ComponentsOn(page); });
}

int PageCount(TTextVariables& variables) {
    return variables.WithIndex(
        [](TDocumentIndex& index) { return index.Document() ? index.Document()->PageCount() : 0; });
}

} // namespace

std::vector<TPageNode> ParentChildTree(TTextVariables& variables, const std::vector<int>& pages,
                                       bool showContacts, int language,
                                       const TPageNameFunction& pageName) {
    std::vector<TPageNode> tree;
    const int count = PageCount(variables);
    for (int page : pages) {
        // Indices outside 0 to count-1 are dropped, so pageName and the index are never asked
        // about them.
        if (page < 0 || page >= count) continue;
        TPageNode pageNode;
        pageNode.Caption = pageName(page);
        for (const TBauteil* parent : ComponentsOn(variables, page)) {
            // Components without children give no node, and a page left without parent nodes is
            // dropped below.
            if (parent->Children().empty()) continue;
            TParentNode parentNode;
            parentNode.Caption = variables.IdentifierOf(*parent);
            for (const TBauteil* child : parent->Children()) {
                TChildNode childNode;
                childNode.Caption = ChildCaption(variables, *child);
                const int childPage = variables.PageOf(child);
                // PageOf gives -1 for a child no page holds; such a child gets no suffix, like one
                // on the same page.
                if (childPage != page && childPage >= 0)
                    childNode.Caption += OtherPageSuffix(language) + QLatin1Char('"') +
                                         pageName(childPage) + QLatin1Char('"');
                if (showContacts) {
                    for (const TKontakt* contact : child->Contacts())
                        childNode.Contacts.push_back(variables.ShownText(*contact));
                    // Contacts are sorted by their shown texts, regardless of the child's
                    // contact-list order.
                    std::stable_sort(childNode.Contacts.begin(), childNode.Contacts.end(),
                                     IdentifierLess);
                }
                parentNode.Children.push_back(std::move(childNode));
            }
            SortByCaption(parentNode.Children);
            pageNode.Parents.push_back(std::move(parentNode));
        }
        if (pageNode.Parents.empty()) continue;
        SortByCaption(pageNode.Parents);
        tree.push_back(std::move(pageNode));
    }
    return tree;
}

QString ParentChildClipboardText(const std::vector<TPageNode>& tree) {
    QString text;
    const QString tab(QLatin1Char('\t'));
    const QString end = QStringLiteral("\r\n");
    for (const TPageNode& page : tree)
        for (const TParentNode& parent : page.Parents)
            for (const TChildNode& child : parent.Children) {
                // Page P1, parent K1 and child "K1 / 24V" with contacts 13-14 and 23-24 give two
                // lines, each "P1 TAB K1 TAB K1 / 24V TAB contact"; a child without contacts gives
                // one line of three cells.
                const QString line = page.Caption + tab + parent.Caption + tab + child.Caption;
                if (child.Contacts.empty()) {
                    text += line + end;
                    continue;
                }
                for (const QString& contact : child.Contacts)
                    text += line + tab + contact + end;
            }
    return text;
}

std::vector<TContactRow> ContactListRows(TTextVariables& variables, const std::vector<int>& pages,
                                         const TPageNameFunction& pageName) {
    std::vector<TContactRow> rows;
    const int count = PageCount(variables);
    for (int page : pages) {
        if (page < 0 || page >= count) continue;
        const QString name = pageName(page);
        for (const TBauteil* component : ComponentsOn(variables, page)) {
            const std::vector<TKontakt*> contacts = component->Contacts();
            if (contacts.empty()) continue;
            // The identifier is looked up once per component and repeated on each of its contact
            // rows.
            const QString identifier = variables.IdentifierOf(*component);
            for (const TKontakt* contact : contacts)
                rows.push_back({name, identifier, contact->ContactName,
                                variables.ShownText(*contact)});
        }
    }
    return rows;
}

std::vector<TLinkRow> LinkListRows(TTextVariables& variables, const std::vector<int>& pages,
                                   const TPageNameFunction& pageName) {
    std::vector<TLinkRow> rows;
    const int count = PageCount(variables);
    const QString arrow = QStringLiteral("->");
    const QString missing = QStringLiteral("???");
    for (int page : pages) {
        if (page < 0 || page >= count) continue;
        const QString name = pageName(page);
        // Only the page's own element list is scanned, so texts inside groups or components give
        // no link rows here, unlike the texts LinkTextsOn lists.
        const std::vector<TText*> texts = variables.WithIndex([page](TDocumentIndex& index) {
            std::vector<TText*> direct;
            for (const TElementPtr& element : index.Document()->Page(page).Elements()) {
                if (element->Kind != kindText) continue;
                if (auto* text = dynamic_cast<TText*>(element.get())) direct.push_back(text);
            }
            return direct;
        });
        for (const TText* text : texts) {
            const QString shown = variables.ShownText(*text);
            if (!text->LinkTargetId.isNull()) {
                const TTextOnPage target = variables.WithIndex(
                    [&](TDocumentIndex& index) { return index.FirstTarget(text->LinkTargetId); });
                if (target)
                    rows.push_back({name, shown, arrow, pageName(target.Page),
                                    variables.ShownText(*target.Text)});
                else
                    rows.push_back({name, shown, arrow, missing, missing});
            }
            // The external address is checked separately, so a text with both kinds of link gives
            // two rows, the target row first.
            if (!text->ExternalLink.isEmpty())
                rows.push_back({name, shown, arrow, QStringLiteral("Extern"), text->ExternalLink});
        }
    }
    return rows;
}

} // namespace velto
