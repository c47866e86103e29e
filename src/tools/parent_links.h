#pragma once
// Parent-child links between components: a component with parent status (a relay coil) and its
// children (its contacts drawn elsewhere). Here are the link operations, the families of a
// document, and what the parent and children menus offer.
#include "model/view_context.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace velto {

class TBauteil;
class TTextVariables;

// The identifier a child takes when it is linked: "<PARENT_ID>", or with a contact number n
// "<PARENT_ID>.<PARENT_CONTACT_n>".
QString ChildIdentifier(int contact);

// Links every component of the set that has no parent status to parent (null: only removes
// their links): a child leaves its old parent first; it then joins parent, takes the identifier
// of ChildIdentifier(contact) and loses its automatic numbering and its parts-list flag. A parent
// without parent status, or one that is itself a child, links nothing. Returns the components
// that changed, in set order.
std::vector<TBauteil*> LinkToParent(const std::vector<TBauteil*>& components, TBauteil* parent,
                                    int contact, const TTextVariableResolver& resolve = {});
// Gives parent status to every component that is neither parent nor child; returns them.
std::vector<TBauteil*> SetParentStatus(const std::vector<TBauteil*>& components);
// Takes the parent status away: the children lose their parent (their ParentId stays, so they
// go on naming an identity that is no more), and the former parent gets a new identity.
void RemoveParentStatus(const std::vector<TBauteil*>& parents);

// A parent with its page (-1: on no page) and its children in the order they were linked.
struct TFamily {
    TBauteil* Parent = nullptr;
    int Page = -1;
    std::vector<TBauteil*> Children;
};
// Every parent of the document with children, in page and collection order.
std::vector<TFamily> Families(TTextVariables& variables);

// ---- the parent menu ----
struct TParentChoice {
    TBauteil* Parent = nullptr;
    QString Caption;      // identifier, and " = " and the value when it has one
    QStringList Contacts; // the shown texts of its contacts, in order (empty: none)
    bool Current = false; // the reference component's parent
};
struct TParentPage {
    int Page = 0;
    std::vector<TParentChoice> Parents; // in identifier order of their captions
    bool Current = false;               // holds the reference component's parent
};
// The parents of each page (pages without parents left out); reference is the component whose
// parent gets the check mark (may be null).
std::vector<TParentPage> ParentChoices(TTextVariables& variables, const TBauteil* reference);

// ---- the children menu ----
struct TChildChoice {
    TBauteil* Child = nullptr;
    QString Caption; // identifier, " = " value (when shown), "  -> [page]" on another page
};
// The children of parent in order. A child that lies on no page is first dropped from the
// parent's children. pageName gives the display name of a page.
std::vector<TChildChoice> ChildChoices(TTextVariables& variables, TBauteil& parent,
                                       int currentPage,
                                       const std::function<QString(int)>& pageName);
// "No Children defined", "1 Child" or the count and "Children".
QString ChildrenCaption(size_t count);

} // namespace velto
