// The parent-child and text-link categories on the real main window: status, grids with the
// pages of children, parents, targets and sources, the buttons shown for one and for several
// elements, the link operations each as one undo step, and the fields written back.
#include "panel_fixture.h"

#include "base/translation_table.h"
#include "document/document.h"
#include "model/bauteil.h"
#include "model/polyline.h"
#include "model/text.h"
#include "properties/category.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

namespace velto {
namespace {

using test::PanelWindowTest;

// Adds what the link tests need on top of the panel fixture: components built in one call, and
// readers for the grids and buttons of the link categories.
class PanelLinksTest : public PanelWindowTest {
protected:
    // Builds a component whose symbol is one polyline from (100,100) to (200,100), with the given
    // identifier; Recalculate runs last, after the symbol and identifier are in place.
    static std::unique_ptr<TBauteil> Part(const QString& identifier) {
        auto part = std::make_unique<TBauteil>();
        auto line = std::make_unique<TPolyLine>();
        line->Points = {{100, 100}, {200, 100}};
        part->Symbol.Add(std::move(line));
        part->SetIdentifier(identifier);
        part->Recalculate();
        return part;
    }
    // Uses isHidden, not isVisible, so it reports the panel's own show/hide choice for the button
    // even when an ancestor of the button is not visible at that moment.
    bool ButtonShown(const char* name) const { return !Field<QPushButton>(name)->isHidden(); }
    // A cell without an item reads as an empty string, so a missing row fails the comparison
    // instead of dereferencing null.
    QString Cell(const char* grid, int row, int column) const {
        QTableWidgetItem* item = Field<QTableWidget>(grid)->item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(PanelLinksTest, AParentListsItsChildrenWithTheirPagesAndAChildItsParent) {
    auto coil = Part(QStringLiteral("K1"));
    coil->IsParent = true;
    // The fresh page is empty, so the appended parent is element 0.
    TBauteil* parent = Page().Append(std::move(coil)) ? static_cast<TBauteil*>(Page().ElementAt(0)) : nullptr;
    // AddPage makes the new page current, so Page() now returns it and the child lands on the page
    // with index 1.
    Window().AddPage();
    TBauteil* child = static_cast<TBauteil*>(Page().Append(Part(QStringLiteral("K1.1"))));
    // The link crosses pages, which is why the grid must show the child's page caption.
    child->SetParent(parent);
    Window().ShowPage(0);
    // The page is switched back first so that the selection and the panel refer to the parent's
    // page.
    parent->SetSelected(true);
    SelectionChanged();
    ASSERT_TRUE(Shown(TCategoryId::ParentChild));
    EXPECT_EQ(Field<QLabel>("P_ParentChildStatus")->text(), GetText(8785));
    EXPECT_FALSE(Field<QTableWidget>("SG_ChildList")->isHidden());
    EXPECT_EQ(Cell("SG_ChildList", 0, 0), QStringLiteral("1"));
    // The tab caption is trimmed before the comparison because the tab may pad it.
    EXPECT_EQ(Cell("SG_ChildList", 0, 1), Window().TabCaption(1).trimmed());
    EXPECT_EQ(Cell("SG_ChildList", 0, 2), QStringLiteral("K1.1"));
    EXPECT_EQ(Field<QTableWidget>("SG_ChildList")->rowCount(), 2); // at least two rows
    EXPECT_TRUE(ButtonShown("B_DeleteParentStatus"));
    EXPECT_TRUE(ButtonShown("B_Kontaktspiegel"));
    EXPECT_FALSE(ButtonShown("B_SetNewParent"));

    // The child: its parent in one row behind "->"; it may get a new parent or lose it.
    Window().ShowPage(1);
    child->SetSelected(true);
    SelectionChanged();
    EXPECT_EQ(Field<QLabel>("P_ParentChildStatus")->text(), GetText(8786));
    EXPECT_EQ(Cell("SG_ChildList", 0, 0), QStringLiteral("->"));
    EXPECT_EQ(Cell("SG_ChildList", 0, 1), Window().TabCaption(0).trimmed());
    EXPECT_TRUE(ButtonShown("B_SetNewParent"));
    EXPECT_TRUE(ButtonShown("B_DeleteParent"));
    EXPECT_FALSE(ButtonShown("B_Kontaktspiegel"));
    // Removing the parent is expected to be one undo step.
    Field<QPushButton>("B_DeleteParent")->click();
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(Undos(), 1);
    Trigger("Undo");
    // After Undo the element is read anew from the page and compared by ids, not through the old
    // child pointer.
    auto* restored = static_cast<TBauteil*>(Page().ElementAt(0));
    EXPECT_EQ(restored->ParentId, parent->ComponentId);
}

// One parent and one plain component: the buttons of both kinds appear, while the status label,
// which describes a single element, is hidden.
TEST_F(PanelLinksTest, SeveralComponentsShowTheButtonsOfWhatAnyOfThemIs) {
    auto coil = Part(QStringLiteral("K1"));
    coil->IsParent = true;
    AddSelected(std::move(coil));
    AddSelected(Part(QStringLiteral("R1")));
    SelectionChanged();
    ASSERT_TRUE(Shown(TCategoryId::ParentChild));
    EXPECT_TRUE(Field<QLabel>("P_ParentChildStatus")->isHidden());
    EXPECT_TRUE(ButtonShown("B_DeleteParentStatus"));
    EXPECT_TRUE(ButtonShown("B_SetParentStatus"));
    EXPECT_TRUE(ButtonShown("B_SetNewParent"));
    EXPECT_FALSE(ButtonShown("B_DeleteParent"));
    EXPECT_FALSE(ButtonShown("B_Kontaktspiegel"));
    Field<QPushButton>("B_SetParentStatus")->click();
    // Setting the parent status reaches the component that was not yet a parent (element 1) and
    // counts as one undo step.
    EXPECT_TRUE(static_cast<TBauteil*>(Page().ElementAt(1))->IsParent);
    EXPECT_EQ(Undos(), 1);
}

TEST_F(PanelLinksTest, RemovingTheParentStatusFreesTheChildrenInOneUndoStep) {
    auto coil = Part(QStringLiteral("K1"));
    coil->IsParent = true;
    auto* parent = static_cast<TBauteil*>(Page().Append(std::move(coil)));
    auto* child = static_cast<TBauteil*>(Page().Append(Part(QStringLiteral("K1.1"))));
    child->SetParent(parent);
    parent->SetSelected(true);
    SelectionChanged();
    ASSERT_TRUE(ButtonShown("B_DeleteParentStatus"));
    // The question first: No keeps the family.
    const auto answer = [](QMessageBox::StandardButton button) {
        // The answer is scheduled before the click because the click does not return until the
        // question box is closed; the timer fires inside that modal loop.
        AnswerModal([button](QWidget* box) {
            EXPECT_EQ(static_cast<QMessageBox*>(box)->text(), GetText(8320));
            static_cast<QMessageBox*>(box)->button(button)->click();
        });
    };
    // With No, nothing changes and no undo step is recorded.
    answer(QMessageBox::No);
    Field<QPushButton>("B_DeleteParentStatus")->click();
    EXPECT_TRUE(parent->IsParent);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_EQ(Undos(), 0);
    // With Yes, the parent status and the child's link go away together in one undo step.
    answer(QMessageBox::Yes);
    Field<QPushButton>("B_DeleteParentStatus")->click();
    EXPECT_FALSE(parent->IsParent);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(Undos(), 1);
}

TEST_F(PanelLinksTest, TextLinkShowsTargetAndSourcesAndWritesItsFields) {
    auto target = std::make_unique<TText>(1);
    target->SetText(QStringLiteral("Sheet 2 entry"));
    target->LinkTargetReleased = true;
    // The id is read before the text is moved into the page, since the unique_ptr is empty
    // afterwards.
    const QUuid targetId = target->LinkId;
    TText* published = static_cast<TText*>(Page().Append(std::move(target)));
    auto link = std::make_unique<TText>(1);
    link->SetText(QStringLiteral("to entry"));
    link->LinkTargetId = targetId;
    TText* source = AddSelected(std::move(link));
    SelectionChanged();
    ASSERT_TRUE(Shown(TCategoryId::Link));
    EXPECT_EQ(Field<QLabel>("P_LinkZielTitel")->text(), GetText(8823));
    // Column 1 of the target grid holds the target's text.
    EXPECT_EQ(Cell("SG_LinkZiel", 0, 1), QStringLiteral("Sheet 2 entry"));
    EXPECT_EQ(Field<QPushButton>("B_SelectLinkZiel")->text(), GetText(8826));
    EXPECT_TRUE(ButtonShown("B_DeleteLinkZiel"));
    EXPECT_TRUE(ButtonShown("B_AlsZielFreigeben"));

    // The published text lists its source.
    source->SetSelected(false);
    // The source is deselected first so that only the published text is selected.
    published->SetSelected(true);
    SelectionChanged();
    EXPECT_EQ(Field<QLabel>("P_LinkZielTitel")->text(), GetText(8824));
    EXPECT_TRUE(Field<QTableWidget>("SG_LinkZiel")->isHidden());
    EXPECT_EQ(Field<QLabel>("P_LinkFromTitel")->text(), GetText(8828));
    // Column 0 numbers each source as "1.", "2.", and so on; column 2 holds its text.
    EXPECT_EQ(Cell("SG_LinkFrom", 0, 0), QStringLiteral("1."));
    EXPECT_EQ(Cell("SG_LinkFrom", 0, 2), QStringLiteral("to entry"));
    EXPECT_TRUE(ButtonShown("B_NichtAlsZielFreigeben"));
    EXPECT_FALSE(ButtonShown("B_AlsZielFreigeben"));

    // The external link and the reversed direction are written; unpublishing is one step.
    TypeAndLeave(Field<QLineEdit>("E_LinkExtern"), QStringLiteral("https://example.org/a"));
    EXPECT_EQ(published->ExternalLink, QStringLiteral("https://example.org/a"));
    // The check box is clicked with the mouse, the way the user does it.
    Tick("CB_TextRichtungUmkehren");
    EXPECT_TRUE(published->ReverseDirection);
    // The count is taken here so that only the unpublish click is measured, whatever undo steps
    // the field edits above may have added.
    const int before = Undos();
    Field<QPushButton>("B_NichtAlsZielFreigeben")->click();
    EXPECT_FALSE(static_cast<TText*>(Page().ElementAt(0))->LinkTargetReleased);
    EXPECT_EQ(Undos(), before + 1);
}

} // namespace
} // namespace velto

namespace velto {
namespace {

TEST_F(PanelLinksTest, SelectTargetOffersThePublishedTextsAndLinksTheSelection) {
    auto unpublished = std::make_unique<TText>(1);
    unpublished->SetText(QStringLiteral("not offered"));
    Page().Append(std::move(unpublished));
    auto link = std::make_unique<TText>(1);
    link->SetText(QStringLiteral("to entry"));
    // The source is itself published but must not appear in its own offer.
    link->LinkTargetReleased = true; // its own text is never offered to it
    TText* source = AddSelected(std::move(link));
    SelectionChanged();
    ASSERT_TRUE(Shown(TCategoryId::Link));

    // Nothing published but the text itself: the message, and no menu.
    QString said;
    // The box is answered from the modal loop: its text is kept and the box is closed.
    AnswerModal([&](QWidget* box) {
        said = static_cast<QMessageBox*>(box)->text();
        box->close();
    });
    Field<QPushButton>("B_SelectLinkZiel")->click();
    EXPECT_EQ(said, GetText(7917));
    // A refused selection records no undo step.
    EXPECT_EQ(Undos(), 0);

    // A published text on the page: the menu offers it under the page's name.
    auto target = std::make_unique<TText>(1);
    target->SetText(QStringLiteral("Sheet 2 entry"));
    target->LinkTargetReleased = true;
    // The id is read before the move, as above.
    const QUuid targetId = target->LinkId;
    Page().Append(std::move(target));
    // click() returns with the menu still open, so it can be looked up by name afterwards.
    Field<QPushButton>("B_SelectLinkZiel")->click();
    auto* menu = Window().findChild<QMenu*>(QStringLiteral("Popup_LinkTarget"));
    ASSERT_NE(menu, nullptr);
    // The top level holds one entry per page, each carrying a submenu of that page's published
    // texts.
    ASSERT_EQ(menu->actions().size(), 1);
    QMenu* pageMenu = menu->actions().front()->menu();
    ASSERT_NE(pageMenu, nullptr);
    ASSERT_EQ(pageMenu->actions().size(), 1);
    EXPECT_EQ(pageMenu->actions().front()->text(), QStringLiteral("Sheet 2 entry"));
    menu->hide();
    // Triggering the entry links the selected source to that target in one undo step.
    pageMenu->actions().front()->trigger();
    EXPECT_EQ(source->LinkTargetId, targetId);
    EXPECT_EQ(Undos(), 1);
}

} // namespace
} // namespace velto
