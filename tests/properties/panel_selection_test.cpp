// The properties panel of the real main window showing and changing a selection: the categories
// of a rectangle and their captions, a width typed and applied as one undo step and undone,
// the kind list of a mixed selection and its filter, mixed values, Esc, text that is no number,
// and the selection shortcut that must never show stale values or touch freed elements.
#include "panel_fixture.h"

#include "base/translation_table.h"
#include "model/kreis.h"
#include "model/rechteck.h"

#include <QSpinBox>
#include <QTreeWidget>

using namespace velto;
using namespace velto::test;

namespace {

class PanelSelectionTest : public PanelWindowTest {
protected:
    TRechteck* AddRect(float left, float width, float height = 100) const {
        return AddSelected(std::make_unique<TRechteck>(TRRect{left, 1000, left + width, 1000 + height}));
    }
    double Width(const TRechteck& r) const { return Distance(r.Corners[0], r.Corners[1]); }
    QLineEdit* RectWidth() const { return Field<QLineEdit>("E_RectWidth"); }
    TRechteck* OnlyRect() const { return dynamic_cast<TRechteck*>(Page().ElementAt(0)); }
};

TEST_F(PanelSelectionTest, RectangleWidthIsOneUndoStepAlongItsOwnSide) {
    // A 10 x 10 mm rectangle, upright and turned by 90 degrees: the first corner stays and the
    // width grows along the side from the first to the second corner.
    struct TCase {
        const char* Name;
        std::array<TRPoint, 4> Corners;
        TRPoint SecondCorner; // after typing 20
    };
    const TCase cases[] = {
        {"upright", {{{1000, 1000}, {1100, 1000}, {1100, 1100}, {1000, 1100}}}, {1200, 1000}},
        {"turned", {{{1000, 1000}, {1000, 1100}, {900, 1100}, {900, 1000}}}, {1000, 1200}},
    };
    for (const TCase& c : cases) {
        Page().ClearElements();
        Editor().UndoHistory().Clear();
        Panel().ForceRefresh();
        auto rect = std::make_unique<TRechteck>();
        rect->Corners = c.Corners;
        rect->Recalculate();
        AddSelected(std::move(rect));
        SelectionChanged();
        for (TCategoryId id : {TCategoryId::Position, TCategoryId::Umriss, TCategoryId::Fill,
                               TCategoryId::Rect})
            EXPECT_TRUE(Shown(id)) << c.Name << " " << int(id);
        EXPECT_FALSE(Shown(TCategoryId::Kreis));
        EXPECT_FALSE(Shown(TCategoryId::Blatt));
        EXPECT_EQ(Panel().Category(TCategoryId::Rect)->Caption(),
                  GetText(8450) + QStringLiteral("  -  [1]"));
        EXPECT_EQ(Panel().Category(TCategoryId::Umriss)->Caption(),
                  GetText(8400) + QStringLiteral(" - [1]"));
        EXPECT_EQ(RectWidth()->text(), QStringLiteral("10.00")) << c.Name;

        TypeAndLeave(RectWidth(), QStringLiteral("20"));
        const TRechteck& r = *OnlyRect();
        EXPECT_EQ(r.Corners[0], c.Corners[0]) << c.Name;
        EXPECT_NEAR(r.Corners[1].X, c.SecondCorner.X, 0.01) << c.Name;
        EXPECT_NEAR(r.Corners[1].Y, c.SecondCorner.Y, 0.01) << c.Name;
        EXPECT_NEAR(Distance(r.Corners[0], r.Corners[3]), 100, 0.01) << c.Name;
        EXPECT_EQ(Undos(), 1) << c.Name;
        EXPECT_EQ(RectWidth()->text(), QStringLiteral("20.00"));

        // Undo brings the 10 back, in the page and in the panel, which still shows the rectangle.
        Trigger("Undo");
        EXPECT_NEAR(Width(*OnlyRect()), 100, 0.01) << c.Name;
        EXPECT_TRUE(Shown(TCategoryId::Rect)) << c.Name;
        EXPECT_EQ(RectWidth()->text(), QStringLiteral("10.00")) << c.Name;
        Trigger("Redo");
        EXPECT_EQ(RectWidth()->text(), QStringLiteral("20.00")) << c.Name;
    }
}

TEST_F(PanelSelectionTest, KindListFiltersTheCategoriesAndTheChanges) {
    TRechteck* rect = AddRect(1000, 100);
    auto* circle = AddSelected(std::make_unique<TKreis>(TRRect{2000, 1000, 2100, 1100}));
    SelectionChanged();
    auto* list = Field<QTreeWidget>("LB_Multi");
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), GetText(8768));
    EXPECT_EQ(list->topLevelItem(1)->text(1), GetText(8731));
    EXPECT_EQ(list->topLevelItem(2)->text(1), GetText(8732));
    EXPECT_TRUE(Shown(TCategoryId::Umriss));
    EXPECT_TRUE(Shown(TCategoryId::Fill));
    EXPECT_FALSE(Shown(TCategoryId::Rect));
    EXPECT_FALSE(Shown(TCategoryId::Kreis));

    list->setCurrentItem(list->topLevelItem(1)); // "Rectangle"
    EXPECT_TRUE(Shown(TCategoryId::Rect));
    EXPECT_FALSE(Shown(TCategoryId::Kreis));
    EXPECT_EQ(Panel().Category(TCategoryId::Umriss)->Caption(),
              GetText(8400) + QStringLiteral(" - [1]"));
    Type(Field<QSpinBox>("SE_Breite"), QStringLiteral("7"));
    EXPECT_EQ(rect->LineWidth, 7);
    EXPECT_EQ(circle->LineWidth, 2);
    EXPECT_EQ(Undos(), 1);

    // The total row alone clears the filter: the change reaches both kinds again.
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_FALSE(Shown(TCategoryId::Rect));
    Type(Field<QSpinBox>("SE_Breite"), QStringLiteral("9"));
    EXPECT_EQ(rect->LineWidth, 9);
    EXPECT_EQ(circle->LineWidth, 9);
}

TEST_F(PanelSelectionTest, MixedWidthsShowTheFirstInSilverAndTypingSetsBoth) {
    TRechteck* first = AddRect(1000, 100);
    TRechteck* second = AddRect(2000, 300);
    SelectionChanged();
    EXPECT_EQ(RectWidth()->text(), QStringLiteral("10.00"));
    EXPECT_EQ(RectWidth()->palette().color(QPalette::Text), QColor(192, 192, 192));
    EXPECT_EQ(Panel().Category(TCategoryId::Rect)->Caption(),
              GetText(8450) + QStringLiteral("  -  [2]"));
    // Leaving the field without typing changes nothing: the widths stay different.
    RectWidth()->setFocus();
    Editor().setFocus();
    EXPECT_NEAR(Width(*second), 300, 0.01);
    EXPECT_EQ(Undos(), 0);

    TypeAndLeave(RectWidth(), QStringLiteral("15"));
    EXPECT_NEAR(Width(*first), 150, 0.01);
    EXPECT_NEAR(Width(*second), 150, 0.01);
    EXPECT_EQ(Undos(), 1);
    EXPECT_NE(RectWidth()->palette().color(QPalette::Text), QColor(192, 192, 192));
}

TEST_F(PanelSelectionTest, EscAndTextThatIsNoNumberRestoreTheFieldAndRecordNothing) {
    TRechteck* rect = AddRect(1000, 100);
    SelectionChanged();
    const QString cases[] = {QStringLiteral("Esc"), QStringLiteral("abc"), QStringLiteral("1,2,3")};
    for (const QString& input : cases) {
        if (input == QLatin1String("Esc")) {
            Type(RectWidth(), QStringLiteral("99"));
            QTest::keyClick(RectWidth(), Qt::Key_Escape);
            EXPECT_EQ(RectWidth()->text(), QStringLiteral("10.00"));
            EXPECT_TRUE(RectWidth()->hasFocus());
            Editor().setFocus();
        } else {
            TypeAndLeave(RectWidth(), input);
        }
        EXPECT_EQ(RectWidth()->text(), QStringLiteral("10.00")) << input.toStdString();
        EXPECT_NEAR(Width(*rect), 100, 0.01) << input.toStdString();
        EXPECT_EQ(Undos(), 0) << input.toStdString();
    }
    // A number after all that applies again, as one step.
    TypeAndLeave(RectWidth(), QStringLiteral("12,5"));
    EXPECT_NEAR(Width(*rect), 125, 0.01);
    EXPECT_EQ(Undos(), 1);
}

TEST_F(PanelSelectionTest, SameSelectionKeepsTypedTextButReplacedElementsAreReadAnew) {
    TRechteck* rect = AddRect(1000, 100);
    SelectionChanged();
    // The same elements again: nothing is refilled, the typed (not applied) text stays.
    Type(RectWidth(), QStringLiteral("55"));
    SelectionChanged();
    EXPECT_EQ(RectWidth()->text(), QStringLiteral("55"));
    QTest::keyClick(RectWidth(), Qt::Key_Escape);
    Editor().setFocus();

    // The rectangle is made anew in its own place (as undo and file loading do, where the new
    // element may get the old one's address): after a forced refresh the panel reads it again.
    const TRRect wider{1000, 1000, 1300, 1100};
    rect->~TRechteck();
    new (rect) TRechteck(wider);
    rect->SetSelected(true);
    SelectionChanged();
    EXPECT_EQ(RectWidth()->text(), QStringLiteral("10.00")); // the shortcut: nothing re-read
    Panel().ForceRefresh();
    SelectionChanged();
    EXPECT_EQ(RectWidth()->text(), QStringLiteral("30.00"));
}

TEST_F(PanelSelectionTest, ElementsGoneBehindThePanelAreNeverTouched) {
    TRechteck* rect = AddRect(1000, 100);
    SelectionChanged();
    // The shown rectangle leaves the page without the panel being told; another takes its place
    // (made first, so that it cannot take the freed one's address).
    TRechteck* other = AddRect(2000, 100);
    Page().Remove(rect);
    TypeAndLeave(RectWidth(), QStringLiteral("40"));
    // Nothing was recorded or applied; the panel asked for the selection again and shows it.
    EXPECT_EQ(Undos(), 0);
    EXPECT_NEAR(Width(*other), 100, 0.01);
    EXPECT_EQ(Panel().Analysis().Applicable, std::vector<TElement*>{other});
    EXPECT_EQ(RectWidth()->text(), QStringLiteral("10.00"));
}

TEST_F(PanelSelectionTest, PageSwitchAndUndoLeaveNoElementOfTheOldSelection) {
    TRechteck* rect = AddRect(1000, 100);
    SelectionChanged();
    TypeAndLeave(RectWidth(), QStringLiteral("20"));
    ASSERT_EQ(Panel().Analysis().Applicable, std::vector<TElement*>{rect});
    Trigger("Undo");
    // The restored rectangle is another element: the old one is nowhere in the panel.
    ASSERT_EQ(Panel().Analysis().Applicable.size(), 1u);
    EXPECT_EQ(Panel().Analysis().Applicable.front(), Page().ElementAt(0));

    Window().AddPage();
    EXPECT_TRUE(Panel().Analysis().Applicable.empty());
    EXPECT_TRUE(Shown(TCategoryId::Blatt));
}

} // namespace

TEST_F(PanelSelectionTest, ElementsMovedInThePageShowTheirNewPlace) {
    TRechteck* rect = AddRect(1000, 100);
    SelectionChanged();
    QLineEdit* x = Field<QLineEdit>("E_PosX");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->text(), QStringLiteral("100.00"));
    const auto shownLeft = [&] {
        QCoreApplication::processEvents();
        return QString::number(rect->Corners[0].X / 10, 'f', 2);
    };

    // Dragged with the mouse: the panel follows once the button is released.
    Drag({1000, 1050}, {1200, 1050}); // on its outline
    ASSERT_NE(rect->Corners[0].X, 1000);
    EXPECT_EQ(x->text(), shownLeft());
    // Nudged with a key.
    const QString dragged = x->text();
    QTest::keyClick(&Editor(), Qt::Key_Right);
    EXPECT_NE(shownLeft(), dragged);
    EXPECT_EQ(x->text(), shownLeft());
}
