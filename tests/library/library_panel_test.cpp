// The library panel itself on the real main window: the children view on a coil's marker, the
// description band cut to the cell, the column buttons at their limits, an empty page, and the
// panel's settings written at exit and taken at the next start.
#include "library_fixture.h"

#include "library/bibo_children.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace velto {
namespace {

using test::Elements;
using test::LibraryPart;
using test::LibraryWindowTest;
using test::WriteLibraryPage;

// Adds to the window fixture one page writer, shared by the children-view test and the settings
// test.
class LibraryPanelTest : public LibraryWindowTest {
protected:
    // Writes relays.lib with a coil, two contacts and a resistor; each contact's ParentId of 9
    // matches the coil's ComponentId, which ties it to the coil, and the next test expects this
    // page to show just two cells, coil and resistor.
    void WriteRelayPage() {
        auto coil = LibraryPart("K", "Relay");
        coil->IsParent = true;
        coil->ComponentId = 9;
        auto make = LibraryPart("K", "Make contact", false);
        make->ParentId = 9;
        auto brk = LibraryPart("K", "Break contact", false);
        brk->ParentId = 9;
        WriteLibraryPage(InRoot("relays.lib"), "Relays",
                         Elements(std::move(coil), std::move(make), std::move(brk), LibraryPart("R", "Resistor")));
    }
};

TEST_F(LibraryPanelTest, TheChildrenShowBesideTheCellWhileThePointerRestsOnItsMarker) {
    WriteRelayPage();
    Start();
    ASSERT_EQ(Bibo().CellCount(), 2); // the contacts have no cells
    auto* view = window_->findChild<TBiboChildrenView*>("P_BiboChildren");
    ASSERT_NE(view, nullptr);
    const TCellRect coil = Bibo().CellRect(0);
    // A point 4 px in from the coil cell's bottom-right corner; the same spot on the resistor's
    // cell must not count as a marker, since the resistor has no children.
    const QPoint marker(coil.Right - 4, coil.Bottom - 4);
    EXPECT_TRUE(Bibo().OnChildrenMarker(0, marker));
    EXPECT_FALSE(Bibo().OnChildrenMarker(1, Bibo().CellRect(1).ToQRect().bottomRight() - QPoint(4, 4)));
    QTest::mouseMove(&Bibo(), marker);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->Children().size(), 2u);
    // The view spans the coil cell from top to bottom, one pixel more than Height(), and its
    // top-left corner sits on the cell's right edge, so it opens beside the cell.
    EXPECT_EQ(view->height(), coil.Height() + 1);
    EXPECT_EQ(view->mapToGlobal(QPoint(0, 0)), Bibo().mapToGlobal(QPoint(coil.Right, coil.Top)));
    EXPECT_LE(view->ViewScale(), 100.0);
    // The coil is selected by the hover, and its contacts with it.
    EXPECT_EQ(Bibo().SelectedCell(), 0);
    for (const TBauteil* child : Bibo().CellComponent(0)->Children()) EXPECT_TRUE(Bibo().LibrarySelected(child));
    // Elsewhere in the cell the view goes.
    QTest::mouseMove(&Bibo(), coil.ToQRect().center());
    // Leaving the marker while still inside the same cell is enough to hide the view.
    EXPECT_FALSE(view->isVisible());
    // Hovering the resistor selects it: the contacts lose their mark.
    QTest::mouseMove(&Bibo(), Bibo().CellRect(1).ToQRect().center());
    EXPECT_EQ(Bibo().SelectedCell(), 1);
    // The selection follows the pointer to cell 1, and the coil's contacts are no longer marked as
    // selected.
    for (const TBauteil* child : Bibo().CellComponent(0)->Children()) EXPECT_FALSE(Bibo().LibrarySelected(child));
}

TEST_F(LibraryPanelTest, ColumnButtonsStopAtOneAndTenAndWidenThePanel) {
    WriteLibraryPage(InRoot("a.lib"), "A", Elements(LibraryPart("R", "r")));
    Start();
    QToolButton* plus = Library().SB_BiboSpaltenPlus;
    QToolButton* minus = Library().SB_BiboSpaltenMinus;
    // Twelve clicks are more than the nine steps between 10 and 1, so the count ends at the lower
    // limit whatever it started at; the same holds for the plus clicks below.
    for (int i = 0; i < 12; ++i) minus->click();
    EXPECT_EQ(Library().Columns(), 1);
    EXPECT_FALSE(minus->isEnabled());
    const int width = Library().width();
    plus->click();
    EXPECT_EQ(Library().Columns(), 2);
    // Each added column widens the whole library panel rather than narrowing its cells.
    EXPECT_GT(Library().width(), width);
    for (int i = 0; i < 12; ++i) plus->click();
    EXPECT_EQ(Library().Columns(), 10);
    EXPECT_FALSE(plus->isEnabled());
}

TEST_F(LibraryPanelTest, AnEmptyPageShowsNoCellsAndNoScrollBar) {
    WriteLibraryPage(InRoot("empty.lib"), "Empty", {});
    Start();
    EXPECT_EQ(Bibo().CellCount(), 0);
    // With no cells the cell area is one pixel taller than the scroll box's viewport, yet the
    // vertical scroll bar stays disabled.
    EXPECT_EQ(Bibo().height(), Library().ScrollBox_Bibo->viewport()->height() + 1);
    EXPECT_FALSE(Library().ScrollBox_Bibo->verticalScrollBar()->isEnabled());
    // Many entries: the scroll bar comes.
    std::vector<std::unique_ptr<TElement>> many;
    // Sixty cells are more than the viewport holds, so loading this page must enable the scroll
    // bar.
    for (int i = 0; i < 60; ++i) many.push_back(LibraryPart("R", "r"));
    WriteLibraryPage(InRoot("full.lib"), "Full", std::move(many));
    Library().LoadLibraryPage(InRoot("full.lib"));
    EXPECT_TRUE(Library().ScrollBox_Bibo->verticalScrollBar()->isEnabled());
}

TEST_F(LibraryPanelTest, TheSettingsAreWrittenAtExitAndTakenAtTheNextStart) {
    WriteRelayPage();
    WriteLibraryPage(InRoot("z.lib"), "Z", Elements(LibraryPart("R", "r")));
    Start();
    Library().SB_BiboSpaltenPlus->click();
    const int columns = Library().Columns();
    // SB_Hint flips whether descriptions are shown, so this is the state expected after the click.
    const bool descriptions = !Library().ShowDescriptions();
    Library().SB_Hint->click();
    Library().LoadLibraryPage(InRoot("z.lib"));
    window_->WillsteNeuHook = [] { return true; };
    window_->close();
    // Destroying the window after close() makes sure everything written at exit is on disk before
    // the INI file is read.
    window_.reset();
    TMemIniFile ini(settings_.file("VELTO80.INI"));
    EXPECT_EQ(ini.ReadInteger("BIBO", "BiboSpalten", 0), columns);
    // The default is the opposite of the expected value and the column default 0 lies outside 1 to
    // 10, so a missing key fails the check instead of passing by accident.
    EXPECT_EQ(ini.ReadBool("BIBO", "BiboText", !descriptions), descriptions);
    // Only the file name is compared, so the stored path may be relative or absolute.
    EXPECT_EQ(QFileInfo(ini.ReadString("BIBO", "AktLibFile", {})).fileName(), QStringLiteral("z.lib"));
    Start();
    EXPECT_EQ(Library().Columns(), columns);
    EXPECT_EQ(Library().ShowDescriptions(), descriptions);
    EXPECT_EQ(QFileInfo(Library().CurrentFile()).fileName(), QStringLiteral("z.lib"));
}

} // namespace
} // namespace velto
