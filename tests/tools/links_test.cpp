// Parent-child link operations and the menus they offer; text links: zones, hints, following,
// and the addresses external links open.
#include "base/translation_table.h"
#include "tools/parent_links.h"
#include "tools/text_links.h"
#include "tools/text_variables.h"
#include "tools/tools_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::TToolsDrawing;

TEST(ParentLinksTest, LinkingMovesChildrenAndRefusesParentsAndNonParents) {
    TToolsDrawing d;
    TBauteil* k1 = d.Component(0, "K1", true, {"13-14", "23-24"});
    TBauteil* k2 = d.Component(0, "K2", true);
    TBauteil* child = d.Component(0, "R", false);
    child->AutoNumber = true;
    child->Number = 7;
    TBauteil* other = d.Component(0, "S", false);

    // Only components that got linked come back; k2 is a parent and is left out.
    EXPECT_EQ(LinkToParent({child, k2}, k1, 2), std::vector<TBauteil*>{child});
    // Contact number 2 goes into the identifier as a placeholder; numbering and the parts list are
    // switched off for the child.
    EXPECT_EQ(child->Identifier, "<PARENT_ID>.<PARENT_CONTACT_2>");
    EXPECT_FALSE(child->AutoNumber);
    EXPECT_FALSE(child->InPartsList);
    EXPECT_EQ(child->ParentId, k1->ComponentId);
    EXPECT_EQ(k2->Parent(), nullptr); // a parent never becomes a child

    // A new link moves the child; linking to a component without parent status does nothing.
    LinkToParent({child}, k2, 0);
    // Contact number 0 leaves the contact part out of the identifier.
    EXPECT_EQ(child->Identifier, "<PARENT_ID>");
    EXPECT_TRUE(k1->Children().empty());
    EXPECT_EQ(k2->Children(), std::vector<TBauteil*>{child});
    // Linking to a component that is not a parent changes nothing: the child stays with k2.
    EXPECT_TRUE(LinkToParent({child}, other, 0).empty());
    EXPECT_EQ(child->Parent(), k2);

    // Without a parent the link goes; the identifier keeps naming the parent it had.
    EXPECT_EQ(LinkToParent({child, other}, nullptr, 0), std::vector<TBauteil*>{child});
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->ParentId, 0);
    EXPECT_EQ(child->Identifier, "<PARENT_ID>");
}

TEST(ParentLinksTest, ParentStatusComesAndGoes) {
    TToolsDrawing d;
    TBauteil* coil = d.Component(0, "K1");
    TBauteil* child = d.Component(0, "X");
    EXPECT_EQ(SetParentStatus({coil}), std::vector<TBauteil*>{coil});
    LinkToParent({child}, coil, 0);
    // A child gets no parent status.
    EXPECT_TRUE(SetParentStatus({child, coil}).empty());
    const int32_t identity = coil->ComponentId;
    RemoveParentStatus({coil});
    EXPECT_FALSE(coil->IsParent);
    // Removing the status gives the component a new identity, so ParentId values that named the
    // old one find nothing.
    EXPECT_NE(coil->ComponentId, identity);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->ParentId, identity); // names an identity that is no more
}

TEST(ParentLinksTest, MenusOfferParentsByPageAndChildrenWithTheirPages) {
    TToolsDrawing d(2);
    TBauteil* k10 = d.Component(0, "K10", true, {}, {1000, 1000}, "24V");
    TBauteil* k2 = d.Component(0, "K2", true, {"13-14", "<BEZ>:23"});
    TBauteil* onPage2 = d.Component(1, "X", false, {}, {1000, 1000}, "1k");
    TBauteil* here = d.Component(0, "Y", false, {}, {1000, 1000}, "2k");
    here->ValueVisible = false;
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    LinkToParent({onPage2}, k2, 0, variables.Resolver());
    LinkToParent({here}, k2, 0, variables.Resolver());

    // Only pages that hold a parent are offered; Current marks the child's own page and the parent
    // it is linked to.
    const std::vector<TParentPage> pages = ParentChoices(variables, here);
    ASSERT_EQ(pages.size(), 1u); // page 2 holds no parent
    EXPECT_TRUE(pages[0].Current);
    ASSERT_EQ(pages[0].Parents.size(), 2u);
    // The shown order puts K2 before K10, so the numbers count as numbers, not as characters.
    EXPECT_EQ(pages[0].Parents[0].Caption, "K2"); // identifier order: K2 before K10
    // The contact "<BEZ>:23" is offered with the parent's identifier filled in.
    EXPECT_EQ(pages[0].Parents[0].Contacts, (QStringList{"13-14", "K2:23"}));
    EXPECT_TRUE(pages[0].Parents[0].Current);
    EXPECT_EQ(pages[0].Parents[1].Caption, "K10 = 24V");
    EXPECT_FALSE(pages[0].Parents[1].Current);

    const auto name = [](int page) { return QStringLiteral("Page %1").arg(page + 1); };
    std::vector<TChildChoice> children = ChildChoices(variables, *k2, 0, name);
    ASSERT_EQ(children.size(), 2u);
    // A child on another page gets its value and the page name; `here` has its value hidden and is
    // on the parent's page, so only the identifier is left.
    EXPECT_EQ(children[0].Caption, "K2 = 1k  -> [Page 2]");
    EXPECT_EQ(children[1].Caption, "K2"); // value hidden, same page
    // For two children the count leads the caption; one and none each have a text of their own.
    EXPECT_EQ(ChildrenCaption(children.size()), QStringLiteral("2 ") + GetText(5032));
    EXPECT_EQ(ChildrenCaption(1), GetText(5031));
    EXPECT_EQ(ChildrenCaption(0), GetText(5030));

    // A child on no page leaves the family when the menu is built.
    TElementPtr taken = d.Doc.Page(1).Take(onPage2);
    children = ChildChoices(variables, *k2, 0, name);
    EXPECT_EQ(children.size(), 1u);
    EXPECT_EQ(k2->Children(), std::vector<TBauteil*>{here});
    EXPECT_EQ(onPage2->ParentId, k2->ComponentId);
}

TEST(TextLinksTest, ZonesOfALinkedText) {
    TText text;
    text.SetText("Link");
    text.Layout();
    text.PlaceAt({1000, 1000});
    const double h = text.GeometricHeight();
    const float mid = float(1000 + h / 2);
    // The zones are placed from the laid-out text: the notch 0.8 heights left of it, the point 0.4
    // heights right of it, the block just inside its left edge.
    const float left = 1000, right = float(1000 + text.LayoutWidth());
    // Notch left of the text (published), point right of it (linking), block (external).
    const TRPoint notch{float(left - h * 0.8), mid}, point{float(right + h * 0.4), mid},
        block{left + 5, mid};
    EXPECT_EQ(LinkZoneAt(text, notch), TLinkZone::None);
    text.LinkTargetReleased = true;
    // The notch only counts once the text is published as a target, and the point only once it
    // links to one.
    EXPECT_EQ(LinkZoneAt(text, notch), TLinkZone::Sources);
    EXPECT_EQ(LinkZoneAt(text, point), TLinkZone::None);
    text.LinkTargetId = QUuid::createUuid();
    EXPECT_EQ(LinkZoneAt(text, point), TLinkZone::Target);
    EXPECT_EQ(LinkZoneAt(text, notch), TLinkZone::Sources); // both marks, independently
    EXPECT_EQ(LinkZoneAt(text, block), TLinkZone::None);
    text.ExternalLink = "doc.pdf";
    EXPECT_EQ(LinkZoneAt(text, block), TLinkZone::External);
    text.ExternalLink.clear();
    text.SetText("www.example.com");
    text.Layout();
    // With no external link set, text that looks like a web address makes the block external by
    // itself.
    EXPECT_EQ(LinkZoneAt(text, block), TLinkZone::External);
}

TEST(TextLinksTest, HintsAndFollowing) {
    TToolsDrawing d(2);
    TText* target = d.Text(1, "Target");
    target->LinkTargetReleased = true;
    TText* source = d.Text(0, "Source");
    source->LinkTargetId = target->LinkId;
    TText* dangling = d.Text(0, "Lost");
    dangling->LinkTargetId = QUuid::createUuid();
    TText* web = d.Text(0, "http://example.com");
    TText* plain = d.Text(0, "Plain");
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    const auto shown = [&](const TText& t) { return variables.ShownText(t); };
    // Page numbers in hints count from 1.
    const QString onPage2 = QStringLiteral(" | ") + GetText(5201) + QStringLiteral(" 2");
    const QString onPage1 = QStringLiteral(" | ") + GetText(5201) + QStringLiteral(" 1");

    variables.WithIndex([&](TDocumentIndex& index) {
        const TLinkState sourceState = LinkStateOf(index, *source);
        // The target zone names the linked text and its page.
        EXPECT_EQ(LinkHint(TLinkZone::Target, sourceState, *source, shown), "Target" + onPage2);
        EXPECT_TRUE(LinkLeadsSomewhere(TLinkZone::Target, sourceState));
        const TLinkState targetState = LinkStateOf(index, *target);
        EXPECT_EQ(LinkHint(TLinkZone::Sources, targetState, *target, shown), "Source" + onPage1);
        const TLinkState lost = LinkStateOf(index, *dangling);
        // A link whose target is not in the document gives a marked message and leads nowhere.
        EXPECT_EQ(LinkHint(TLinkZone::Target, lost, *dangling, shown),
                  "** " + GetText(5025) + " **");
        EXPECT_FALSE(LinkLeadsSomewhere(TLinkZone::Target, lost));
        EXPECT_EQ(LinkHint(TLinkZone::Sources, LinkStateOf(index, *plain), *plain, shown),
                  "** " + GetText(5202) + " **");
        EXPECT_EQ(LinkHint(TLinkZone::External, {}, *web, shown),
                  GetText(5204) + ": \"http://example.com\"");
        return 0;
    });
    TText* second = d.Text(1, "Second");
    second->LinkTargetId = target->LinkId;
    variables.WithIndex([&](TDocumentIndex& index) {
        // With two sources the hint gives their count instead of a name.
        EXPECT_EQ(LinkHint(TLinkZone::Sources, LinkStateOf(index, *target), *target, shown),
                  "** 2 Verlinkungen **");
        // Following: the first selected text that links decides.
        TFollowLink follow = FollowLink(index, {plain, source, dangling});
        EXPECT_EQ(follow.Kind, TFollowLink::TKind::GoTo);
        EXPECT_EQ(follow.Target.Text, target);
        // When the first linking text is dangling the result is NotFound, even though a good link
        // follows.
        EXPECT_EQ(FollowLink(index, {dangling, source}).Kind, TFollowLink::TKind::NotFound);
        // The web text's own wording becomes the address.
        follow = FollowLink(index, {plain, web});
        EXPECT_EQ(follow.Kind, TFollowLink::TKind::External);
        EXPECT_EQ(follow.Address, "http://example.com");
        EXPECT_EQ(FollowLink(index, {plain}).Kind, TFollowLink::TKind::Nothing);
        return 0;
    });
}

TEST(TextLinksTest, ExternalAddressesBecomeUrlsNeverCommands) {
    const QString base = QDir::tempPath();
    const struct {
        const char* address;
        const char* url; // empty: refused
    } cases[] = {
        {"www.example.com/a b", "http://www.example.com/a%20b"},
        {"https://example.com/x?y=1", "https://example.com/x?y=1"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"javascript:alert(1)", ""},
        {"ms-settings:display", ""},
        {"  ", ""},
    };
    for (const auto& c : cases) {
        const auto url = ExternalLinkUrl(QString::fromUtf8(c.address), base);
        // An empty expected URL marks an address that must be refused: scripts, other schemes and
        // blank text.
        if (!*c.url) {
            EXPECT_FALSE(url) << c.address;
            continue;
        }
        ASSERT_TRUE(url) << c.address;
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), c.url) << c.address;
    }
    // Anything else names a file, beside the drawing when it is relative; even text that would
    // mean something to a shell stays a file name.
    const auto file = ExternalLinkUrl("docs/manual.pdf; rm -rf ~", base);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isLocalFile());
    // The relative name is joined to the base folder as it stands, semicolon and all, and handed
    // over as a local file.
    EXPECT_EQ(file->toLocalFile(), QDir(base).filePath("docs/manual.pdf; rm -rf ~"));
    EXPECT_EQ(ExternalLinkTarget(*file),
              QDir::toNativeSeparators(QDir(base).filePath("docs/manual.pdf; rm -rf ~")));
    // An absolute path is kept and ignores the base folder.
    EXPECT_EQ(ExternalLinkUrl("/etc/hosts", base)->toLocalFile(), "/etc/hosts");
}

} // namespace
} // namespace velto
