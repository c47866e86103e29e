// The main window's tool column, status-bar switches, hints, key hints and full-screen view,
// driven through the real window as a user drives it.
#include "app/main_window.h"
#include "app/snap_buttons.h"
#include "app/tool_column.h"
#include "app/tool_images.h"
#include "base/ini_file.h"
#include "base/presets.h"
#include "base/settings.h"
#include "base/translation_table.h"
#include "editor/editor.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using namespace velto;
using namespace velto::test;

namespace {

// A started window with its first page, in a settings folder of its own.
class ChromeTest : public ::testing::Test {
protected:
    // Every test begins with a started window. Tests that need stored settings call Start() again,
    // which replaces it.
    void SetUp() override { Start(); }
    // DimKind lives in CurrentPresets(), outside any one window. The dimension-menu test changes
    // it, so it is set back to 0 for the next test.
    void TearDown() override {
        window_.reset();
        CurrentPresets().DimKind = 0;
    }

    // ini is written into the settings folder before the window starts.
    void Start(const std::function<void(TMemIniFile&)>& ini = {}) {
        // Only one window exists at a time: the old one is destroyed before the file is written
        // and the new one constructed.
        window_.reset();
        if (ini) {
            // The callback edits VELTO80.INI as it stands in folder_. Keys from an earlier Start()
            // in the same test stay unless written again.
            TMemIniFile file(folder_.file("VELTO80.INI"));
            ini(file);
            ASSERT_TRUE(file.UpdateFile());
        }
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window_->show();
        window_->SplashTimerTimer();
        // Every started window must have a page editor, because Editor() dereferences it.
        ASSERT_NE(window_->CurrentEditor(), nullptr);
    }

    TForm1& Window() { return *window_; }
    TEditor& Editor() { return *window_->CurrentEditor(); }
    // Looks up by object name among all descendants. A missing name becomes a failure that names
    // it, and null is returned.
    template <typename T = QWidget> T* Find(const char* name) {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Gives the single checked checkable button in the TB_Modus column, or null when none is
    // checked. A second checked button is reported and the last one found is returned.
    QAbstractButton* Checked() {
        QAbstractButton* checked = nullptr;
        for (QAbstractButton* b : Find<QToolBar>("TB_Modus")->findChildren<QAbstractButton*>())
            if (b->isCheckable() && b->isChecked()) {
                EXPECT_EQ(checked, nullptr) << "two tool buttons down";
                checked = b;
            }
        return checked;
    }

    TemporarySettingsFolder folder_;
    std::unique_ptr<TForm1> window_;
};

// Answers the next input dialog with value (or cancels it when value is empty).
void AnswerNextInput(std::optional<double> value) {
    // The dialog exists only once the triggering action runs its modal loop. So this is called
    // before trigger(), and the timer polls every 10 ms. Ticks without a QInputDialog do nothing.
    // The timer has no parent and deletes itself once it has answered.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, value] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        if (value) {
            dialog->setDoubleValue(*value);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    timer->start();
}

// QIcon has no equality that compares pictures, so icons are compared as 20×20 images.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(QSize(20, 20)).toImage();
}

// ---- tool column ------------------------------------------------------------------------------

TEST(ToolColumn, TagsSelectTheirModes) {
    // Tags 0 and 2 to 15 map to one mode each; 4 is Polygon and 5 is Line. Tags 1, 16 and -1 map
    // to no mode, and every mapped tag must come back unchanged from TagOfMode.
    const struct {
        int tag;
        std::optional<TToolMode> mode;
    } cases[] = {{0, TToolMode::Select},
                 {2, TToolMode::Rectangle},
                 {3, TToolMode::Circle},
                 {5, TToolMode::Line},
                 {4, TToolMode::Polygon},
                 {6, TToolMode::Text},
                 {7, TToolMode::Zoom},
                 {8, TToolMode::Junction},
                 {9, TToolMode::Picture},
                 {10, TToolMode::TextFrame},
                 {11, TToolMode::SpecialShape},
                 {12, TToolMode::Bezier},
                 {13, TToolMode::Dimension},
                 {14, TToolMode::Measure},
                 {15, TToolMode::Freehand},
                 {1, std::nullopt},
                 {16, std::nullopt},
                 {-1, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(ModeOfTag(c.tag), c.mode) << c.tag;
        if (c.mode) {
            EXPECT_EQ(TagOfMode(*c.mode), c.tag) << c.tag;
        }
    }
    // Placing is a mode with no button tag.
    EXPECT_EQ(TagOfMode(TToolMode::Placing), std::nullopt);
    // Every button but the hidden contact button selects a mode, and no two the same.
    std::set<int> modes;
    for (const TModeButtonInfo& b : ModeButtons()) {
        if (QLatin1String(b.Name) == QLatin1String("TB_Kontakt")) continue;
        ASSERT_TRUE(ModeOfTag(b.Tag)) << b.Name;
        // insert() reports false as its second member when the mode is already in the set, that
        // is, when two buttons share a mode.
        EXPECT_TRUE(modes.insert(int(*ModeOfTag(b.Tag))).second) << b.Name;
    }
}

// At 96 ppi on a 32×32 button, (25,24) is in the corner but (24,24) is not. (31,18) is in and
// (2,31) is out, so one large coordinate is not enough. At 192 ppi the region grows: (22,22)
// counts. The drawn triangle's legs grow from 6 px at 96 ppi to 11 px at 192.
TEST(ToolColumn, MenuCornerAndTriangleScaleWithTheScreen) {
    const struct {
        QPoint at;
        double ppi;
        bool corner;
    } cases[] = {{{31, 31}, 96, true},  {{25, 24}, 96, true},  {{24, 24}, 96, false},
                 {{20, 20}, 96, false}, {{22, 22}, 192, true}, {{17, 17}, 192, false},
                 {{2, 31}, 96, false},  {{31, 18}, 96, true}};
    for (const auto& c : cases)
        EXPECT_EQ(InMenuCorner(QSize(32, 32), c.at, c.ppi), c.corner)
            << c.at.x() << "," << c.at.y();
    EXPECT_EQ(MenuTriangle(QRect(0, 0, 32, 32), 96),
              QPolygon({QPoint(24, 30), QPoint(30, 24), QPoint(30, 30)}));
    EXPECT_EQ(MenuTriangle(QRect(0, 0, 32, 32), 192),
              QPolygon({QPoint(19, 30), QPoint(30, 19), QPoint(30, 30)}));
}

// The caption is the button's hot key from the settings. Buttons with a negative Hotkey index show
// "ESC", and a key text starting with '-' shows no caption.
TEST_F(ChromeTest, ButtonsShowHintsHotKeysAndTheContactButtonIsHidden) {
    const THotkeys& keys = Window().Settings().Hotkeys;
    for (const TModeButtonInfo& info : ModeButtons()) {
        auto* b = Find<QToolButton>(info.Name);
        EXPECT_EQ(b->toolTip(), GetText(info.Hint)) << info.Name;
        const QString key = info.Hotkey < 0 ? QStringLiteral("ESC") : keys[size_t(info.Hotkey)];
        EXPECT_EQ(b->text(), key.startsWith('-') ? QString() : key) << info.Name;
    }
    EXPECT_FALSE(Find<QToolButton>("TB_Kontakt")->isVisible());
    EXPECT_TRUE(Find<QToolButton>("TB_Zoom")->isVisible());
    EXPECT_EQ(Checked(), Find<QAbstractButton>("TB_Standard"));
}

// Clicking a mode button sets the shown page's mode and checks that button. It also sets both hint
// labels, the first with a colon appended.
TEST_F(ChromeTest, ToolButtonSetsThePageModeAndToolFinishedReturnsToSelect) {
    Find<QToolButton>("TB_Zoom")->click();
    EXPECT_EQ(Editor().Mode(), TToolMode::Zoom);
    EXPECT_EQ(Checked(), Find<QAbstractButton>("TB_Zoom"));
    EXPECT_EQ(Find<QLabel>("L_Hint2")->text(), GetText(5112));
    EXPECT_EQ(Find<QLabel>("L_Hint1")->text(), GetText(4112) + ":");

    // ToolFinished from the shown editor returns the page to Select and the column to TB_Standard.
    emit Editor().ToolFinished();
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    EXPECT_EQ(Checked(), Find<QAbstractButton>("TB_Standard"));
    EXPECT_EQ(Find<QLabel>("L_Hint2")->text(), GetText(5100));

    // Whatever tool a page makes of a button, the column shows the page's own mode.
    for (const TModeButtonInfo& info : ModeButtons()) {
        auto* b = Find<QToolButton>(info.Name);
        // Each click is followed by ToolFinished, so every button starts from Select.
        if (!b->isVisible() || !b->isEnabled() || info.Tag == 9) continue; // 9 asks for a file
        b->click();
        ASSERT_TRUE(Checked()) << info.Name;
        // The cast relies on every checkable button in the column being a TModeButton.
        EXPECT_EQ(ModeOfTag(static_cast<TModeButton*>(Checked())->Tag()), Editor().Mode())
            << info.Name;
        emit Editor().ToolFinished();
    }
}

TEST_F(ChromeTest, ModeChangedByThePageMovesTheButton) {
    // No click here: the column follows a mode set on the page itself.
    Editor().SetMode(TToolMode::Zoom);
    EXPECT_EQ(Checked(), Find<QAbstractButton>("TB_Zoom"));
    Editor().SetMode(TToolMode::Select);
    EXPECT_EQ(Checked(), Find<QAbstractButton>("TB_Standard"));
}

TEST_F(ChromeTest, HotKeyCharacterPressesItsButton) {
    // Plain Z reaches Zoom through its hot key in a fresh settings folder.
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(Editor().Mode(), TToolMode::Zoom);
    EXPECT_EQ(Checked(), Find<QAbstractButton>("TB_Zoom"));
    emit Editor().ToolFinished();
    // With Ctrl the character is no hot key.
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    // The hidden contact button's "-" is no hot key: minus keeps zooming out.
    QTest::keyClick(&Editor(), Qt::Key_Minus, Qt::NoModifier);
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    // While an element is built the buttons are disabled and hot keys do nothing.
    emit Editor().CreationStarted(true);
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    emit Editor().CreationStarted(false);
}

TEST_F(ChromeTest, OwnHotKeyFromTheSettingsIsCaptionAndKey) {
    // Storing Q as Zoom's hot key both relabels the button and replaces Z, which then selects
    // nothing.
    Start([](TMemIniFile& ini) { ini.WriteString("Hotkeys", "Zoom", "Q"); });
    EXPECT_EQ(Find<QToolButton>("TB_Zoom")->text(), "Q");
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    QTest::keyClick(&Editor(), Qt::Key_Q, Qt::NoModifier);
    EXPECT_EQ(Editor().Mode(), TToolMode::Zoom);
}

TEST_F(ChromeTest, NewPageTakesOverTheModeOfThePageShown) {
    // The new page is shown and takes the Zoom mode of the page shown before, not Select.
    Editor().SetMode(TToolMode::Zoom);
    Window().AddPage();
    ASSERT_EQ(Window().PageCount(), 2);
    EXPECT_EQ(Window().CurrentEditor(), Window().Editor(1));
    EXPECT_EQ(Editor().Mode(), TToolMode::Zoom);
    EXPECT_EQ(Checked(), Find<QAbstractButton>("TB_Zoom"));
    // Showing the other page again shows its mode.
    Editor().SetMode(TToolMode::Select);
    // The first page is still in Zoom, so the column moves back to Zoom, though the second page
    // was set to Select.
    Window().ShowPage(0);
    EXPECT_EQ(Checked(), Find<QAbstractButton>("TB_Zoom"));
}

// With three pages and the third shown, false moves forward and wraps from 2 to 0. true moves
// back: from 0 it wraps to 2, then goes from 2 to 1.
TEST_F(ChromeTest, NextPageRequestWrapsAroundBothWays) {
    Window().AddPage();
    Window().AddPage();
    ASSERT_EQ(Window().CurrentEditor(), Window().Editor(2));
    emit Editor().NextPageRequested(false);
    EXPECT_EQ(Window().CurrentEditor(), Window().Editor(0));
    EXPECT_EQ(Find<QTabBar>("Blatt_Tabs")->currentIndex(), 0);
    emit Editor().NextPageRequested(true);
    EXPECT_EQ(Window().CurrentEditor(), Window().Editor(2));
    emit Editor().NextPageRequested(true);
    EXPECT_EQ(Window().CurrentEditor(), Window().Editor(1));
    // A page not shown asks in vain.
    emit Window().Editor(0)->NextPageRequested(false);
    EXPECT_EQ(Window().CurrentEditor(), Window().Editor(1));
}

TEST_F(ChromeTest, CreationStartedDisablesMenusToolsTabsAndStatusBar) {
    const char* names[] = {"MainMenu1",      "TB_Modus",     "ToolBar1",
                           "ScrollBox_Bibo", "LMDStatusBar", "Blatt_Tabs"};
    emit Editor().CreationStarted(true);
    for (const char* name : names)
        EXPECT_FALSE(Find(name)->isEnabled()) << name;
    // TB_Zoom sits inside TB_Modus, so it reads as disabled while its tool bar is.
    EXPECT_FALSE(Find("TB_Zoom")->isEnabled());
    emit Editor().CreationStarted(false);
    for (const char* name : names)
        EXPECT_TRUE(Find(name)->isEnabled()) << name;
    // Pages that are not shown change nothing.
    Window().AddPage();
    // AddPage shows the new page, so Editor(0) is a page not shown.
    emit Window().Editor(0)->CreationStarted(true);
    EXPECT_TRUE(Find("MainMenu1")->isEnabled());
}

// ---- hints and key hints ----------------------------------------------------------------------

TEST_F(ChromeTest, HintTextsAndEmptyHintRestoresTheModeTexts) {
    // Both labels take the editor's texts as given. An empty pair brings back the texts of the
    // current mode, Select: 4100 with a colon, and 5100.
    emit Editor().HintChanged("Node:", "Click and draw to move");
    EXPECT_EQ(Find<QLabel>("L_Hint1")->text(), "Node:");
    EXPECT_EQ(Find<QLabel>("L_Hint2")->text(), "Click and draw to move");
    emit Editor().HintChanged("", "");
    EXPECT_EQ(Find<QLabel>("L_Hint1")->text(), GetText(4100) + ":");
    EXPECT_EQ(Find<QLabel>("L_Hint2")->text(), GetText(5100));
}

// For Ctrl, values 1 to 3 pick a text; for Shift and Alt, 1 and 2 do. 0 hides a label, and so do
// values past those (4 for Ctrl, 3 for Shift and Alt). Shown texts get a " = " prefix.
TEST_F(ChromeTest, KeyHintTextsAndVisibility) {
    const struct {
        int ctrl, shift, alt;
        int ctrlText, shiftText, altText; // 0: hidden
    } cases[] = {{1, 1, 1, 5170, 5173, 5175},
                 {2, 2, 2, 5171, 5174, 5176},
                 {3, 0, 0, 5172, 0, 0},
                 {0, 0, 0, 0, 0, 0},
                 {4, 3, 3, 0, 0, 0}};
    // Ctrl, Shift and Alt labels, in the same order as the texts in each case.
    QLabel* labels[] = {Find<QLabel>("L_Key_STRG"), Find<QLabel>("L_Key_SHIFT"),
                        Find<QLabel>("L_Key_ALT")};
    for (const auto& c : cases) {
        emit Editor().KeyHintsChanged(c.ctrl, c.shift, c.alt);
        const int texts[] = {c.ctrlText, c.shiftText, c.altText};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(labels[i]->isVisibleTo(&Window()), texts[i] != 0)
                << c.ctrl << c.shift << c.alt;
            if (texts[i]) {
                EXPECT_EQ(labels[i]->text(), " = " + GetText(texts[i]));
            }
        }
    }
    // A hint to switch off a snap that is off is not shown; the switch refreshes the hints.
    emit Editor().KeyHintsChanged(1, 1, 1);
    Find<QToolButton>("SB_Rasterfang")->click();
    EXPECT_FALSE(labels[0]->isVisibleTo(&Window()));
    Find<QToolButton>("SB_Winkelfang")->click();
    EXPECT_FALSE(labels[1]->isVisibleTo(&Window()));
    Find<QToolButton>("SB_AnschlussFang")->click();
    EXPECT_FALSE(labels[2]->isVisibleTo(&Window()));
    Find<QToolButton>("SB_Rasterfang")->click();
    EXPECT_TRUE(labels[0]->isVisibleTo(&Window()));
}

// ---- status-bar switches ----------------------------------------------------------------------

TEST_F(ChromeTest, SwitchesInvertSettingsPicturesAndEveryPagesOptions) {
    // A second page, so the options of a page not shown are checked too.
    Window().AddPage();
    const QList<QIcon> pictures = LoadToolImages();
    // Member pointers let one loop read the same flag in TGeneralSettings and in each page's
    // TEditOptions.
    const struct {
        const char* button;
        bool TGeneralSettings::*setting;
        bool TEditOptions::*option;
        TSwitchPictures picture;
    } cases[] = {
        {"SB_Rasterfang", &TGeneralSettings::RasterFang, &TEditOptions::RasterFang,
         kGridSnapPictures},
        {"SB_Winkelfang", &TGeneralSettings::WinkelFang, &TEditOptions::WinkelFang,
         kAngleSnapPictures},
        {"SB_AnschlussFang", &TGeneralSettings::AnschlussFang, &TEditOptions::AnschlussFang,
         kConnectionSnapPictures},
        {"SB_Gummiband", &TGeneralSettings::Gummiband, &TEditOptions::Gummiband,
         kRubberBandPictures},
        {"SB_TexteDrehen", &TGeneralSettings::TexteDrehen, &TEditOptions::TexteDrehen,
         kTextRotatePictures},
        {"SB_TexteSpiegeln", &TGeneralSettings::TexteSpiegeln, &TEditOptions::TexteSpiegeln,
         kTextMirrorPictures},
    };
    for (const auto& c : cases) {
        auto* button = Find<QToolButton>(c.button);
        const bool before = Window().Settings().General.*c.setting;
        // Two clicks per switch: the first inverts the setting, the second restores it, so each
        // switch is left as found.
        for (bool expected : {!before, before}) {
            button->click();
            EXPECT_EQ(Window().Settings().General.*c.setting, expected) << c.button;
            for (int i = 0; i < Window().PageCount(); ++i)
                EXPECT_EQ(Window().Editor(i)->Options.*c.option, expected) << c.button << i;
            // On and Off are indices into LoadToolImages().
            EXPECT_EQ(Picture(button->icon()),
                      Picture(pictures.at(expected ? c.picture.On : c.picture.Off)))
                << c.button;
        }
    }
    // A page added later gets the options in force.
    Find<QToolButton>("SB_Gummiband")->click();
    Window().AddPage();
    EXPECT_TRUE(Window().CurrentEditor()->Options.Gummiband);
}

TEST_F(ChromeTest, SwitchesStartFromTheStoredSettings) {
    // Stored values override the defaults: grid snap off, rubber band on, rotation snap 0. A
    // rotation snap of 0 shows the "off" caption, text 2300.
    Start([](TMemIniFile& ini) {
        ini.WriteBool("General", "RasterFang", false);
        ini.WriteBool("General", "Gummiband", true);
        ini.WriteInteger("General", "DrehWinkelFang", 0);
    });
    EXPECT_FALSE(Editor().Options.RasterFang);
    EXPECT_TRUE(Editor().Options.Gummiband);
    EXPECT_EQ(Find<QToolButton>("SB_Drehwinkelfang")->text(), GetText(2300));
    const QList<QIcon> pictures = LoadToolImages();
    EXPECT_EQ(Picture(Find<QToolButton>("SB_Rasterfang")->icon()),
              Picture(pictures.at(kGridSnapPictures.Off)));
}

// Values are tenths of a degree: 150 gives "15°", while 0 or below gives text 2300. Degrees become
// tenths: 7.5 gives 75 and 12.34 gives 123. Results are capped at 900, so 120 gives 900; negative
// input and NaN give 0.
TEST(RotationSnap, CaptionsAndAskedValues) {
    EXPECT_EQ(RotationSnapCaption(150), QString("15") + QChar(0x00B0));
    EXPECT_EQ(RotationSnapCaption(0), GetText(2300));
    EXPECT_EQ(RotationSnapCaption(-30), GetText(2300));
    const struct {
        double degrees;
        int tenths;
    } cases[] = {{7.5, 75},  {0, 0},  {90, 900},        {12.34, 123},
                 {120, 900}, {-3, 0}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RotationSnapTenths(c.degrees), c.tenths) << c.degrees;
}

TEST_F(ChromeTest, RotationSnapMenuStoresTenthsAndShowsOff) {
    auto* menu = Find<QMenu>("Popup_Winkel");
    auto* button = Find<QToolButton>("SB_Drehwinkelfang");
    // Menu entries are told apart by their data: -1 asks for a value, the others carry fixed
    // tenths.
    const auto entry = [menu](int tag) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->data().toInt() == tag) return a;
        return nullptr;
    };
    ASSERT_NE(entry(-1), nullptr);
    // The answer is armed before trigger(), which blocks in the input dialog.
    AnswerNextInput(7.5);
    entry(-1)->trigger();
    EXPECT_EQ(Window().Settings().General.DrehWinkelFang, 75);
    EXPECT_EQ(Editor().Options.DrehWinkelFang, 75);
    EXPECT_EQ(button->text(), RotationSnapCaption(75));
    // Emitting aboutToShow runs the handler that sets the check marks, without opening the menu.
    emit menu->aboutToShow();
    EXPECT_TRUE(entry(-1)->isChecked()); // no fixed entry is 7.5
    // Cancelling the question keeps the value.
    AnswerNextInput(std::nullopt);
    entry(-1)->trigger();
    EXPECT_EQ(Window().Settings().General.DrehWinkelFang, 75);

    // Entry 0 switches the snap off; entry 450 is a fixed 45 degrees.
    entry(0)->trigger();
    EXPECT_EQ(Window().Settings().General.DrehWinkelFang, 0);
    EXPECT_EQ(button->text(), GetText(2300));
    EXPECT_EQ(Editor().Options.DrehWinkelFang, 0);
    entry(450)->trigger();
    emit menu->aboutToShow();
    EXPECT_TRUE(entry(450)->isChecked());
    EXPECT_FALSE(entry(-1)->isChecked());
    EXPECT_EQ(Editor().Options.DrehWinkelFang, 450);
}

// ---- tool menus -------------------------------------------------------------------------------

TEST_F(ChromeTest, RectangleCircleAndDimensionMenusSetSettingsAndPictures) {
    const QList<QIcon> modes = LoadModeImages();
    auto* rect = Find<QToolButton>("TB_Rect");
    // A release in the corner opens the menu and still chooses the tool.
    QTest::mouseClick(rect, Qt::LeftButton, {}, QPoint(rect->width() - 3, rect->height() - 3));
    auto* pop = Find<QMenu>("Pop_Rectangle");
    EXPECT_TRUE(pop->isVisible());
    // The menu is closed by hand, and its actions are then triggered directly.
    pop->hide();
    // Entries ending in 2 belong to the rectangle menu, those ending in 1 to the circle menu.
    Find<QAction>("Mittelpunkt2")->trigger();
    EXPECT_TRUE(Window().Settings().General.RectZentriert);
    EXPECT_EQ(Picture(rect->icon()), Picture(modes.at(kRectCentredPicture)));
    Find<QAction>("Ecke2")->trigger();
    EXPECT_FALSE(Window().Settings().General.RectZentriert);
    EXPECT_EQ(Picture(rect->icon()), Picture(modes.at(kRectPicture)));
    // A release away from the corner opens nothing.
    QTest::mouseClick(rect, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(pop->isVisible());

    Find<QAction>("Ecke1")->trigger();
    EXPECT_FALSE(Window().Settings().General.CircleZentriert);
    emit Find<QMenu>("Pop_Circle")->aboutToShow();
    EXPECT_TRUE(Find<QAction>("Ecke1")->isChecked());
    EXPECT_FALSE(Find<QAction>("Mittelpunkt1")->isChecked());
    EXPECT_EQ(Picture(Find<QToolButton>("TB_Circle")->icon()), Picture(modes.at(kCirclePicture)));

    // BEM_Winkel sets DimKind 3 and mode picture 17; BEM_Radial sets DimKind 1. DimKind is shared
    // beyond the window and reset in TearDown.
    Find<QAction>("BEM_Winkel")->trigger();
    EXPECT_EQ(CurrentPresets().DimKind, 3);
    EXPECT_EQ(Picture(Find<QToolButton>("TB_Bemassung")->icon()), Picture(modes.at(17)));
    Find<QAction>("BEM_Radial")->trigger();
    emit Find<QMenu>("Pop_Bemassung")->aboutToShow();
    EXPECT_TRUE(Find<QAction>("BEM_Radial")->isChecked());
    EXPECT_EQ(CurrentPresets().DimKind, 1);
}

// ---- full screen ------------------------------------------------------------------------------

TEST_F(ChromeTest, FullScreenHidesTheChromeAndRestoresAMaximisedWindow) {
    // With a fresh settings folder the window starts maximised.
    ASSERT_TRUE(Window().isMaximized());
    Window().SetFullScreenView(true);
    EXPECT_TRUE(Window().FullScreenView());
    for (const char* name : {"MainMenu1", "Panel4", "P_Modus", "Bibo_panel", "PB_Horz", "PB_Vert",
                             "Panel_Tabs", "LMDStatusBar"})
        EXPECT_FALSE(Find(name)->isVisible()) << name;
    // Entering the full-screen view also switches the page to Zoom.
    EXPECT_EQ(Editor().Mode(), TToolMode::Zoom);
    // Esc on the page leaves it.
    QTest::keyClick(&Editor(), Qt::Key_Escape);
    EXPECT_FALSE(Window().FullScreenView());
    EXPECT_TRUE(Window().isMaximized());
    for (const char* name :
         {"MainMenu1", "Panel4", "P_Modus", "PB_Horz", "Panel_Tabs", "LMDStatusBar"})
        EXPECT_TRUE(Find(name)->isVisible()) << name;
    EXPECT_EQ(Editor().Mode(), TToolMode::Select);
    // Leaving it sets the page back to Select and the opacity back to 1.0.
    EXPECT_EQ(Window().windowOpacity(), 1.0);
}

TEST_F(ChromeTest, FullScreenRestoresANormalWindowAndKeepsTheTabRowBehindThePageList) {
    // A stored normal window of 1400×800 instead of a maximised one.
    Start([](TMemIniFile& ini) {
        ini.WriteBool("General", "WindowMax", false);
        ini.WriteInteger("General", "WindowW", 1400);
        ini.WriteInteger("General", "WindowH", 800);
    });
    ASSERT_FALSE(Window().isMaximized());
    // The page list is open when the view starts. It is hidden during the view while its button
    // stays checked, and it comes back afterwards.
    Find<QToolButton>("TB_Pages")->click();
    EXPECT_TRUE(Find("P_Pages")->isVisible());
    const QRect before = Window().geometry();
    Window().SetFullScreenView(true);
    EXPECT_FALSE(Find("P_Pages")->isVisible());
    EXPECT_TRUE(Find<QToolButton>("TB_Pages")->isChecked());
    // Ctrl+Z leaves the full-screen view too.
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Window().FullScreenView());
    EXPECT_FALSE(Window().isMaximized());
    // Only the size must come back; the position is not compared.
    EXPECT_EQ(Window().geometry().size(), before.size());
    EXPECT_TRUE(Find("P_Pages")->isVisible());
    // While the page list shows, the tab row stays hidden.
    EXPECT_FALSE(Find("Panel_Tabs")->isVisible());
}

// ---- tool bars, shortcuts, help ---------------------------------------------------------------

TEST_F(ChromeTest, PanelButtonsShowAndHideTheirPanelsAndFollowThem) {
    const std::pair<const char*, const char*> pairs[] = {
        {"TB_Suche", "P_Suchen"}, {"TB_Eigenschaften", "P_Eigenschaften"}, {"TB_Pages", "P_Pages"}};
    for (auto [buttonName, panelName] : pairs) {
        auto* button = Find<QToolButton>(buttonName);
        QWidget* panel = Find(panelName);
        const bool before = panel->isVisible();
        EXPECT_EQ(button->isChecked(), before) << buttonName;
        button->click();
        EXPECT_EQ(panel->isVisible(), !before) << panelName;
        // Setting the panel's visibility directly moves its button's check as well. It also leaves
        // the panel as it was for the next pair.
        panel->setVisible(before);
        EXPECT_EQ(button->isChecked(), before) << buttonName;
    }
}

TEST_F(ChromeTest, ZoomMenuZoomsTheCurrentPage) {
    // Only the direction is checked: from a zoom of 5.0 the page-zoom command must zoom out.
    Editor().SetZoom(5.0f);
    Find<QAction>("ZoomSeite1")->trigger();
    EXPECT_LT(Editor().GetZoom(), 5.0f);
}

TEST_F(ChromeTest, MenuShortcutsWaitWhileAnEditFieldHasTheFocus) {
    int triggered = 0;
    // A window-wide Ctrl+R action, counted on each trigger.
    auto* command = new QAction(&Window());
    command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QObject::connect(command, &QAction::triggered, [&triggered] { ++triggered; });
    Window().addAction(command);
    auto* field = new QLineEdit(Find("P_Modus"));
    field->show();
    // Shortcuts need the window active, so the test waits for it.
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));

    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    // With the line edit focused, Ctrl+R goes to the field and the action is not triggered. The
    // same key on the page editor triggers it once.
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(triggered, 0);

    Editor().setFocus();
    ASSERT_TRUE(Editor().hasFocus());
    QTest::keyClick(&Editor(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ChromeTest, ManualWithoutHelpFileTellsWhichFileIsMissing) {
    // A data folder without the manual (the build puts one beside the program).
    QTemporaryDir empty;
    // An empty data folder; the guard restores the default when the test ends.
    qputenv("VELTO_DATA_DIR", empty.path().toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("VELTO_DATA_DIR"); });
    MessageBoxWatcher boxes;
    QAction* manual = Find<QAction>("Inhalt1");
    EXPECT_EQ(manual->shortcut(), QKeySequence(Qt::Key_F1));
    manual->trigger();
    ASSERT_EQ(boxes.Texts().size(), 1);
    // The message starts with text 5018 and names the missing index.html.
    EXPECT_TRUE(boxes.Texts().first().startsWith(GetText(5018)));
    EXPECT_TRUE(boxes.Texts().first().contains("index.html"));
}

// The drawing settings reach every page editor: the page's background, the grid's contrast, its
// kind and the drawing engine show in the painted page.
TEST_F(ChromeTest, TheDrawingSettingsShowInThePaintedPage) {
    // Traced from the cases: the default background is (255,255,250), or white with BKWhite.
    // Contrast 2 gives grey 128 points, 0 hides the grid and 3 gives black points. A line grid at
    // contrast 3 is grey 164, or grey 64 with UseD2D off.
    const QColor paper(255, 255, 250), white(255, 255, 255);
    const struct {
        const char* name;
        std::function<void(TMemIniFile&)> ini;
        QColor background; // between the grid's points and lines
        QColor point;      // on a grid point that is not a major one
        QColor line;       // on a grid line between two points
    } cases[] = {
        {"the defaults", {}, paper, QColor(128, 128, 128), paper},
        {"white background", [](TMemIniFile& i) { i.WriteBool("General", "BKWhite", true); },
         white, QColor(128, 128, 128), white},
        {"no grid", [](TMemIniFile& i) { i.WriteInteger("General", "Kontrast", 0); }, paper, paper,
         paper},
        {"dark dots", [](TMemIniFile& i) { i.WriteInteger("General", "Kontrast", 3); }, paper,
         QColor(0, 0, 0), paper},
        {"line grid",
         [](TMemIniFile& i) {
             i.WriteInteger("General", "Kontrast", 3);
             i.WriteBool("General", "Punktraster", false);
         },
         paper, QColor(164, 164, 164), QColor(164, 164, 164)},
        {"line grid, aliased engine",
         [](TMemIniFile& i) {
             i.WriteInteger("General", "Kontrast", 3);
             i.WriteBool("General", "Punktraster", false);
             i.WriteBool("General", "UseD2D", false);
         },
         paper, QColor(64, 64, 64), QColor(64, 64, 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start([&](TMemIniFile& ini) {
            // The settings file stays from case to case: each starts from the defaults.
            ini.WriteBool("General", "BKWhite", false);
            ini.WriteInteger("General", "Kontrast", 2);
            ini.WriteBool("General", "Punktraster", true);
            ini.WriteBool("General", "UseD2D", true);
            if (c.ini) c.ini(ini);
        });
        // A fixed zoom puts the same drawing points on the same pixels in every case.
        Editor().SetZoom(2.0f);
        // Drawing units to the editor's own pixels: the control starts at the page's corner.
        const QRect area(Editor().DrawingToPixel({1000, 1000}), QSize(60, 60));
        const QImage page = Editor().grab(area).toImage();
        auto at = [&](TRPoint p) {
            // A drawing point's pixel minus the area's corner gives its place in the grabbed
            // image.
            return page.pixelColor(Editor().DrawingToPixel(p) - area.topLeft());
        };
        EXPECT_EQ(at({1015, 1015}), c.background);
        EXPECT_EQ(at({1010, 1010}), c.point);
        EXPECT_EQ(at({1015, 1010}), c.line);
    }
}

// The About window is modal and a click or a key closes it. The window is looked for until it
// shows; one that stays open after the click or key is closed by the test after a while, so a
// fault fails the test instead of hanging it.
TEST_F(ChromeTest, AboutWindowIsModalAndClosesOnAClickOrAKey) {
    // Once closed by a mouse click, once by the space key.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "click");
        QString shown;
        bool stayedOpen = false;
        QElapsedTimer since;
        since.start();
        QTimer poll;
        poll.setInterval(20);
        // This runs every 20 ms inside the About window's modal loop. The first tick that finds a
        // modal window records its name and sends the click or key. Later ticks close it only once
        // 2000 ms have passed since then.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (shown.isEmpty()) {
                shown = modal->objectName();
                if (byKey)
                    QTest::keyClick(modal, Qt::Key_Space);
                else
                    QTest::mouseClick(modal, Qt::LeftButton);
                // The 2000 ms are counted from the click or key, not from the start.
                since.restart();
            } else if (since.elapsed() > 2000) {
                stayedOpen = true;
                modal->close();
            }
        });
        poll.start();
        Find<QAction>("Info1")->trigger();
        // Stopped once trigger() returns, so later modal windows are not touched.
        poll.stop();
        EXPECT_EQ(shown, "AboutBox");
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
