// The parent-child, contact and link lists and the text their dialogs copy.
#include "tools/cross_reference_lists.h"

#include "tools/parent_links.h"
#include "tools/text_variables.h"
#include "tools/tools_fixture.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::TToolsDrawing;

// Two pages: parent K1 on page 1 with two contacts, child X on page 2 linked to contact 2, and
// child Y on page 1 linked without a contact. Text Go links to the published text Here and also to
// an external file, and Lost names a link target that no text has.
struct TListsDrawing {
    TToolsDrawing d{2};
    TTextVariables variables;
    TPageNameFunction name = [](int page) { return QStringLiteral("P%1").arg(page + 1); };

    TListsDrawing() {
        variables.SetDocument(&d.Doc);
        TBauteil* k1 = d.Component(0, "K1", true, {"13-14", "23-24"});
        TBauteil* far = d.Component(1, "X", false, {"<PARENT_CONTACT_1>", "  "}, {1000, 1000},
                                    "1k");
        TBauteil* near = d.Component(0, "Y");
        LinkToParent({far}, k1, 2, variables.Resolver());
        LinkToParent({near}, k1, 0, variables.Resolver());
        TText* here = d.Text(1, "Here");
        here->LinkTargetReleased = true;
        TText* go = d.Text(0, "Go");
        go->LinkTargetId = here->LinkId;
        go->ExternalLink = "doc.pdf";
        d.Text(0, "Lost")->LinkTargetId = QUuid::createUuid();
    }
};

TEST(CrossReferenceListsTest, ParentChildListSortedWithChildrenOnOtherPagesNamed) {
    TListsDrawing l;
    // Y shows only the parent's identifier, as it is on the same page; X adds contact 2 ("23-24")
    // and its value, plus the name of its other page.
    const auto tree = ParentChildTree(l.variables, {0, 1}, false, 1, l.name);
    EXPECT_EQ(ParentChildClipboardText(tree),
              "P1\tK1\tK1\r\n"
              "P1\tK1\tK1.23-24 / 1k | on page \"P2\"\r\n");
    // Contacts sorted; a blank contact is a node of its own. German suffix.
    const auto withContacts = ParentChildTree(l.variables, {0, 1}, true, 0, l.name);
    // X's first contact resolves to K1's "13-14", and the blank "  " is kept and sorted before it.
    EXPECT_EQ(ParentChildClipboardText(withContacts),
              "P1\tK1\tK1\r\n"
              "P1\tK1\tK1.23-24 / 1k | auf Seite \"P2\"\t  \r\n"
              "P1\tK1\tK1.23-24 / 1k | auf Seite \"P2\"\t13-14\r\n");
    // Page 2 alone holds no parent.
    EXPECT_TRUE(ParentChildTree(l.variables, {1}, false, 1, l.name).empty());
    EXPECT_EQ(ParentChildClipboardText({}), "");
}

TEST(CrossReferenceListsTest, ContactAndLinkLists) {
    TListsDrawing l;
    // Y has no contacts and gives no rows; X's contacts are numbered C1 and C2, with the
    // placeholder resolved to its parent's text.
    EXPECT_EQ(RowsClipboardText(ContactListRows(l.variables, {0, 1}, l.name)),
              "P1\tK1\tC1\t13-14\r\n"
              "P1\tK1\tC2\t23-24\r\n"
              "P2\tK1.23-24\tC1\t13-14\r\n"
              "P2\tK1.23-24\tC2\t  \r\n");
    EXPECT_EQ(RowsClipboardText(LinkListRows(l.variables, {0, 1}, l.name)),
              "P1\tGo\t->\tP2\tHere\r\n"
              "P1\tGo\t->\tExtern\tdoc.pdf\r\n"
              "P1\tLost\t->\t???\t???\r\n");
    // Page 2 only holds Here, which is a target and links to nothing, so the list is empty.
    EXPECT_TRUE(LinkListRows(l.variables, {1}, l.name).empty());
}

} // namespace
} // namespace velto
