// The Components menu on the real main window: a component made of the selection and split
// again, each one undo step, the states of both commands, and the menu being shown.
#include "app/main_window.h"
#include "base/presets.h"
#include "base/translation_table.h"
#include "document/page.h"
#include "editor/editor.h"
#include "editor/undo_history.h"
#include "model/bauteil.h"
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/polyline.h"
#include "model/text.h"
#include "test_support.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Builds the real main window per test, with no save-question hook: these tests open no component
// editor.
class ComponentsMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window_->show();
        window_->SplashTimerTimer();
        ASSERT_NE(window_->CurrentEditor(), nullptr);
    }
    void TearDown() override {
        // WillsteNeuHook answers true before destruction, so any question routed to it while the
        // window goes away is answered without input.
        window_->WillsteNeuHook = [] { return true; };
        window_.reset();
    }
    TEditor& Editor() const { return *window_->CurrentEditor(); }
    TPage& Page() const { return Editor().Page(); }
    QAction* Command(const char* name) const { return window_->Command(QString::fromLatin1(name)); }
    // The states as the menu shows them when it opens.
    void OpenMenu() const {
        // The signal is emitted directly, so the handlers that set states and captions run without
        // the menu being shown or an event loop running.
        auto* menu = window_->findChild<QMenu*>("Bauteil1");
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
    }
    // Appends and sets selection without emitting SelectionChanged; the tests read command states
    // only after OpenMenu.
    TElement* Add(TElementPtr element, bool selected) const {
        TElement* raw = Page().Append(std::move(element));
        raw->SetSelected(selected);
        return raw;
    }
    // A horizontal line from x 100 to 300; different y values keep the lines apart.
    static TElementPtr Line(float y) {
        auto line = std::make_unique<TPolyLine>();
        line->Points = {{100, y}, {300, y}};
        return line;
    }

    TemporarySettingsFolder folder_;
    std::unique_ptr<TForm1> window_;
};

TEST_F(ComponentsMenuTest, TheMenuIsShownWithItsCommands) {
    auto* menu = window_->findChild<QMenu*>("Bauteil1");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->menuAction()->isVisible());
    for (const char* name : {"Bauteilauflsen1", "Bauteilerstellen1", "Beschriftung1"}) {
        ASSERT_NE(Command(name), nullptr) << name;
        EXPECT_TRUE(menu->actions().contains(Command(name))) << name;
    }
}

// Page order before the command: line, first, locked, contact, line, with the middle three
// selected. The locked one stays out, so only first and the contact go into the component.
TEST_F(ComponentsMenuTest, SelectionBecomesOneComponentAtTheLastPlaceInOneUndoStep) {
    Add(Line(100), false);
    TElement* first = Add(Line(200), true);
    TElement* locked = Add(Line(300), true);
    locked->Locked = true;
    auto contact = std::make_unique<TKontakt>(1);
    TElement* contactRaw = Add(std::move(contact), true);
    Add(Line(400), false);
    OpenMenu();
    ASSERT_TRUE(Command("Bauteilerstellen1")->isEnabled());
    EXPECT_FALSE(Command("Bauteilauflsen1")->isEnabled());
    Command("Bauteilerstellen1")->trigger();

    // Unselected, locked, component, unselected: the component stands where the contact stood
    // less the one member taken from before it.
    ASSERT_EQ(Page().ElementCount(), 4);
    auto* component = dynamic_cast<TBauteil*>(Page().ElementAt(2));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(Page().ElementAt(1), locked);
    ASSERT_EQ(component->Symbol.Members()->size(), 2u);
    EXPECT_EQ(component->Symbol.Members()->at(0).get(), first);
    EXPECT_EQ(component->Symbol.Members()->at(1).get(), contactRaw);
    EXPECT_TRUE(component->Selected);
    // A component made this way has no anchor offset and empty label sources, takes its identifier
    // height from CurrentPresets, and finds one contact among its members.
    EXPECT_EQ(component->AnchorOffset, (TRPoint{0, 0}));
    EXPECT_TRUE(component->IdentifierText.SourceText.isEmpty());
    EXPECT_TRUE(component->ValueText.SourceText.isEmpty());
    EXPECT_EQ(component->IdentifierText.TextHeight, CurrentPresets().TextBez.Height);
    EXPECT_EQ(component->Contacts().size(), 1u);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);

    // A single component selected: making one is not offered, splitting is.
    locked->SetSelected(false);
    // locked is still selected from earlier; it is cleared so the component is the only selected
    // element.
    component->SetSelected(true);
    OpenMenu();
    EXPECT_FALSE(Command("Bauteilerstellen1")->isEnabled());
    EXPECT_TRUE(Command("Bauteilauflsen1")->isEnabled());
    // The caption for one selected component is GetText(1602); the test for two expects
    // GetText(1603).
    EXPECT_EQ(Command("Bauteilauflsen1")->text(), GetText(1602));

    // Undo restores all five elements, with the contact back at index 3.
    Command("Undo")->trigger();
    ASSERT_EQ(Page().ElementCount(), 5);
    EXPECT_EQ(Page().ElementAt(3)->Kind, kindKontakt);
}

TEST_F(ComponentsMenuTest, SplittingPutsTheSymbolInPlaceAndDropsTheLabels) {
    // Page order: line, parent, component, line. The component's parent is set before both are
    // appended, and Children shows the link.
    Add(Line(100), false);
    auto component = std::make_unique<TBauteil>();
    component->Symbol.Add(Line(200));
    auto group = std::make_unique<TGruppe>();
    group->Add(std::make_unique<TKontakt>(1));
    component->Symbol.Add(std::move(group));
    component->SetIdentifier(QStringLiteral("K7"));
    auto parent = std::make_unique<TBauteil>();
    component->SetParent(parent.get());
    auto* parentRaw = static_cast<TBauteil*>(Add(std::move(parent), false));
    auto* split = static_cast<TBauteil*>(Add(std::move(component), true));
    EXPECT_EQ(parentRaw->Children().size(), 1u);
    Add(Line(500), false);
    // Two components selected: the plural caption, and making a component of them is offered.
    parentRaw->SetSelected(true);
    OpenMenu();
    EXPECT_EQ(Command("Bauteilauflsen1")->text(), GetText(1603));
    EXPECT_TRUE(Command("Bauteilerstellen1")->isEnabled());
    parentRaw->SetSelected(false);
    split->SetSelected(true);
    OpenMenu();
    // The component at index 2 is replaced in place by its two symbol members, both selected,
    // giving five elements with no label elements; the parent's Children list is emptied.
    Command("Bauteilauflsen1")->trigger();

    ASSERT_EQ(Page().ElementCount(), 5);
    EXPECT_EQ(Page().ElementAt(2)->Kind, kindPolyLine);
    EXPECT_EQ(Page().ElementAt(3)->Kind, kindGruppe);
    EXPECT_TRUE(Page().ElementAt(2)->Selected);
    EXPECT_TRUE(Page().ElementAt(3)->Selected);
    EXPECT_EQ(Page().ElementAt(4)->Kind, kindPolyLine);
    EXPECT_TRUE(parentRaw->Children().empty());
    // The contact no longer names a component.
    const auto* contact = static_cast<const TKontakt*>(Page().ElementAt(3)->Members()->at(0).get());
    EXPECT_EQ(contact->OwningComponent, nullptr);
    EXPECT_EQ(Editor().UndoHistory().UndoCount(), 1);

    // Undo restores four elements with the component back at index 2.
    Command("Undo")->trigger();
    ASSERT_EQ(Page().ElementCount(), 4);
    EXPECT_EQ(Page().ElementAt(2)->Kind, kindBauteil);
}

} // namespace
