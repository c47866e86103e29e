/*
 * Links components to a parent component (a component with parent status) and lists the families,
 * parent choices and child choices that the menus show. LinkToParent, SetParentStatus and
 * RemoveParentStatus change the IsParent flag, the parent pointer and the identity of the
 * components they are given. Families and ParentChoices read the pages of the document through
 * TTextVariables::WithIndex, page by page in index order. ChildChoices reads a parent's children
 * and, as it goes, drops any child that lies on no page.
 */
#include "tools/parent_links.h"

#include "base/translation_table.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "tools/identifier_order.h"
#include "tools/text_variables.h"

#include <algorithm>

namespace velto {
namespace {

// An empty value gives the identifier alone; for example "K1" with "24V" gives "K1 = 24V".
QString WithValue(const QString& identifier, const QString& value) {
    return value.isEmpty() ? identifier : identifier + QStringLiteral(" = ") + value;
}

} // namespace

QString ChildIdentifier(int contact) {
    // A contact number of zero or below gives the bare parent placeholder; contact 3 gives
    // "<PARENT_ID>.<PARENT_CONTACT_3>".
    if (contact <= 0) return QStringLiteral("<PARENT_ID>");
    return QStringLiteral("<PARENT_ID>.<PARENT_CONTACT_%1>").arg(contact);
}

std::vector<TBauteil*> LinkToParent(const std::vector<TBauteil*>& components, TBauteil* parent,
                                    int contact, const TTextVariableResolver& resolve) {
    std::vector<TBauteil*> changed;
    // A non-null target must hold parent status and have no parent itself, or nothing changes and
    // the result is empty.
    if (parent && (!parent->IsParent || parent->Parent())) return changed;
    for (TBauteil* c : components) {
        // Parents are never made children, so a set that mixes parents and plain components links
        // only the plain ones.
        if (c->IsParent) continue;
        const bool linkTo = parent && parent != c;
        // With a null parent, components that are already free are left out of the result, because
        // they have nothing to undo.
        if (!c->Parent() && !linkTo) continue;
        // The old link is always cut first, even when the target is the same parent, so relinking
        // also resets the identifier.
        c->SetParent(nullptr);
        if (linkTo) {
            c->SetParent(parent);
            c->AutoNumber = false;
            c->InPartsList = false;
            c->SetIdentifier(ChildIdentifier(contact), resolve);
        }
        changed.push_back(c);
    }
    return changed;
}

std::vector<TBauteil*> SetParentStatus(const std::vector<TBauteil*>& components) {
    std::vector<TBauteil*> changed;
    for (TBauteil* c : components) {
        // Components that already have parent status, and components that are children, are left
        // as they are and are not returned.
        if (c->IsParent || c->Parent()) continue;
        c->IsParent = true;
        changed.push_back(c);
    }
    return changed;
}

void RemoveParentStatus(const std::vector<TBauteil*>& parents) {
    for (TBauteil* p : parents) {
        if (!p->IsParent) continue;
        // The children are released while the parent still has its old identity; a new one is
        // given only after that.
        p->ReleaseChildren();
        p->NewComponentId();
        p->IsParent = false;
    }
}

std::vector<TFamily> Families(TTextVariables& variables) {
    return variables.WithIndex([](TDocumentIndex& index) {
        std::vector<TFamily> families;
        const TDocument* document = index.Document();
        if (!document) return families;
        // Parents without children are left out; a parent is reported on each page that the index
        // lists it on.
        for (int page = 0; page < document->PageCount(); ++page)
            for (TBauteil* c : index.ComponentsOn(page))
                if (c->IsParent && !c->Children().empty())
                    families.push_back({c, page, c->Children()});
        return families;
    });
}

std::vector<TParentPage> ParentChoices(TTextVariables& variables, const TBauteil* reference) {
    std::vector<TParentPage> pages;
    // The page count is read once; each page's components are then fetched in a WithIndex call of
    // their own.
    const int count = variables.WithIndex(
        [](TDocumentIndex& index) { return index.Document() ? index.Document()->PageCount() : 0; });
    // With a null reference, current is null, so no choice and no page is marked.
    const TBauteil* current = reference ? reference->Parent() : nullptr;
    for (int page = 0; page < count; ++page) {
        const std::vector<TBauteil*> components =
            variables.WithIndex([page](TDocumentIndex& index) { return index.ComponentsOn(page); });
        TParentPage entry;
        entry.Page = page;
        for (TBauteil* c : components) {
            if (!c->IsParent) continue;
            TParentChoice choice;
            choice.Parent = c;
            choice.Caption = WithValue(variables.IdentifierOf(*c), variables.ValueOf(*c));
            for (const TKontakt* contact : c->Contacts())
                choice.Contacts << variables.ShownText(*contact);
            choice.Current = c == current;
            // A page is marked as soon as any one of its parents is the reference's parent.
            entry.Current = entry.Current || choice.Current;
            entry.Parents.push_back(std::move(choice));
        }
        // Pages that hold no parent are left out entirely, so the Page field, not the position in
        // the vector, gives the page.
        if (entry.Parents.empty()) continue;
        // The sort is stable, so parents with equal captions keep their collection order.
        std::stable_sort(entry.Parents.begin(), entry.Parents.end(),
                         [](const TParentChoice& a, const TParentChoice& b) {
                             return IdentifierLess(a.Caption, b.Caption);
                         });
        pages.push_back(std::move(entry));
    }
    return pages;
}

std::vector<TChildChoice> ChildChoices(TTextVariables& variables, TBauteil& parent,
                                       int currentPage,
                                       const std::function<QString(int)>& pageName) {
    std::vector<TChildChoice> choices;
    // The loop walks this local vector rather than the parent's own list, which dropping a child
    // below changes.
    const std::vector<TBauteil*> children = parent.Children();
    for (TBauteil* child : children) {
        const int page = variables.PageOf(child);
        if (page < 0) {
            // Dropped from the family; it keeps naming the parent it had.
            const int32_t parentId = child->ParentId;
            child->SetParent(nullptr);
            child->ParentId = parentId;
            continue;
        }
        QString caption = variables.IdentifierOf(*child);
        // The value is added only when the child shows it on the drawing.
        if (child->ValueVisible) caption = WithValue(caption, variables.ValueOf(*child));
        // A child on another page gets that page's name appended; without a pageName function, no
        // page is named.
        if (page != currentPage && pageName)
            caption += QStringLiteral("  -> [") + pageName(page) + QLatin1Char(']');
        choices.push_back({child, caption});
    }
    return choices;
}

QString ChildrenCaption(size_t count) {
    if (count == 0) return GetText(5030);
    if (count == 1) return GetText(5031);
    // With more than one, the number comes first; for example 3 gives "3 " followed by the plural
    // text.
    return QString::number(count) + QLatin1Char(' ') + GetText(5032);
}

} // namespace velto
