// Presets for new elements edited in the panel (Settings > Presets and the tools' presets while
// nothing is selected), and the panel's place: docked with its header buttons, floating, the
// tool button, and its width and visibility kept in the settings file.
#include "panel_fixture.h"

#include "base/ini_file.h"
#include "base/paths.h"
#include "base/presets.h"
#include "base/translation_table.h"
#include "model/polyline.h"

#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QSpinBox>
#include <QToolButton>

using namespace velto;
using namespace velto::test;

namespace {

class PanelPresetsTest : public PanelWindowTest {
protected:
    void SetUp() override {
        saved_ = CurrentPresets();
        PanelWindowTest::SetUp();
    }
    void TearDown() override {
        PanelWindowTest::TearDown();
        CurrentPresets() = saved_;
    }
    QAction* PresetEntry(int tag) const {
        return Window().findChild<QAction*>(QStringLiteral("Vorgabe") + QString::number(tag));
    }
    // Closes the window as the user does; the settings file is written.
    TMemIniFile CloseAndReadSettings() {
        // WillsteNeuHook is made to return true before close() is called, and resetting window_
        // destroys the window, so the settings file is on disk before it is read from the same
        // folder.
        window_->WillsteNeuHook = [] { return true; };
        window_->close();
        window_.reset();
        TMemIniFile ini(folder_.file(kSettingsFileName));
        return ini;
    }
    // The next start of Velto with the same settings folder.
    void Restart() { PanelWindowTest::SetUp(); }
    TPresets saved_;
};

TEST_F(PanelPresetsTest, LinePresetReachesTheNextLineWithoutUndoAndIsSaved) {
    QAction* line = PresetEntry(1);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isEnabled());
    // Preset entry 1 puts the panel into presets mode; the caption is the upper-cased title, a
    // newline, then GetText(1503) between dashes.
    line->trigger();
    ASSERT_TRUE(Panel().Mode().Presets);
    EXPECT_EQ(Field<QLabel>("P_Defaultwerte")->text(),
              GetText(4101).toUpper() + QStringLiteral("\n- ") + GetText(1503) +
                  QStringLiteral(" -"));
    EXPECT_FALSE(Shown(TCategoryId::Position));
    EXPECT_TRUE(Shown(TCategoryId::Umriss));
    EXPECT_TRUE(Shown(TCategoryId::LineStyle));
    // The typed width goes straight into CurrentPresets().Line.Breite: no element is edited, so no
    // undo step is recorded and the document stays unchanged.
    Type(Field<QSpinBox>("SE_Breite"), QStringLiteral("5"));
    EXPECT_EQ(CurrentPresets().Line.Breite, 5);
    EXPECT_EQ(Undos(), 0);
    EXPECT_FALSE(Window().DocumentChanged());

    // The next line drawn with the line tool is 5 units wide.
    ChooseTool("TB_Polyline");
    // Two left clicks place the points and the right press and release ends the polyline, which
    // gives one element whose width comes from the preset.
    Click({1000, 1000});
    Click({2000, 1000});
    Mouse(QEvent::MouseButtonPress, {2000, 1000}, Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, {2000, 1000}, Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(Page().ElementCount(), 1);
    EXPECT_EQ(Page().ElementAt(0)->LineWidth, 5);

    // The fallback 0 differs from the expected 5, so a missing "LD_Breite" key fails the check.
    const TMemIniFile ini = CloseAndReadSettings();
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Default"), QStringLiteral("LD_Breite"), 0), 5);
}

TEST_F(PanelPresetsTest, ToolsShowTheirPresetWhileNothingIsSelected) {
    struct TCase {
        const char* Tool;
        int Title;
    };
    // Each tool is paired with the text id of its preset title; the rectangle and the circle share
    // 4115. Nothing is selected, so choosing a tool alone switches the panel to presets mode.
    const TCase cases[] = {{"TB_Rect", 4115},   {"TB_Circle", 4115},   {"TB_Polyline", 4101},
                           {"TB_Text", 4109},   {"TB_TextRect", 4110}, {"TB_Loetpunkt", 4102},
                           {"TB_Bezier", 4106}, {"TB_Bemassung", 4108}, {"TB_Freihand", 4120}};
    for (const TCase& c : cases) {
        ChooseTool(c.Tool);
        EXPECT_TRUE(Panel().Mode().Presets) << c.Tool;
        EXPECT_EQ(Panel().Mode().PresetTitle, c.Title) << c.Tool;
    }
    // The standard tool leaves presets mode, and with nothing selected the page category Blatt is
    // shown.
    ChooseTool("TB_Standard");
    EXPECT_FALSE(Panel().Mode().Presets);
    EXPECT_TRUE(Shown(TCategoryId::Blatt));
}

class PanelDockingTest : public PanelPresetsTest {};

TEST_F(PanelDockingTest, HeaderButtonsToolButtonAndFloatingWindow) {
    QWidget* docked = Field("P_Eigenschaften");
    auto* tool = Field<QToolButton>("TB_Eigenschaften");
    ASSERT_TRUE(docked->isVisible()); // shown at the first start
    EXPECT_TRUE(tool->isChecked());

    // The header's X button hides the docked panel and unchecks the tool button; clicking the tool
    // button shows it again.
    Field<QToolButton>("SB_EigenschaftenX")->click();
    EXPECT_FALSE(docked->isVisible());
    EXPECT_FALSE(tool->isChecked());
    tool->click();
    EXPECT_TRUE(docked->isVisible());
    EXPECT_TRUE(Panel().isVisible());

    // After the Free button, the panel's top-level window is EigenschaftenFloat and the docked
    // frame is hidden.
    Field<QToolButton>("SB_EigenschaftenFree")->click();
    QWidget* floating = Field("EigenschaftenFloat");
    EXPECT_FALSE(docked->isVisible());
    EXPECT_TRUE(floating->isVisible());
    EXPECT_EQ(Panel().window(), floating);
    EXPECT_TRUE(Window().PropertiesFloating());
    // The tool button brings the panel back docked and the floating window goes.
    tool->click();
    EXPECT_TRUE(docked->isVisible());
    EXPECT_FALSE(floating->isVisible());
    EXPECT_EQ(Panel().window(), &Window());
}

TEST_F(PanelDockingTest, WidthVisibilityAndFloatingPlaceAreKeptInTheSettings) {
    auto* splitter = Field<QSplitter>("Splitter_Panels");
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(Field("P_Eigenschaften"));
    // The panel is set to 250 and the difference goes to pane 0, so the splitter's total stays the
    // same; for example [600, 400] with index 1 becomes [750, 250].
    sizes[0] += sizes[index] - 250;
    sizes[index] = 250;
    splitter->setSizes(sizes);
    // Processing events lets the layout take the new sizes before the width is read.
    QApplication::processEvents();
    const int width = Field("P_Eigenschaften")->width();
    Field<QToolButton>("SB_EigenschaftenX")->click();
    TMemIniFile ini = CloseAndReadSettings();
    // The fallback 1 differs from the expected 0, so a missing key fails the check.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Panels"), QStringLiteral("Eigenschaften_Visible"), 1),
              0);
    const int stored = ini.ReadInteger(QStringLiteral("Panels"),
                                       QStringLiteral("Eigenschaften_Width"), 0);
    // The tolerance of 2 covers rounding when the width is converted to and from 96 pixels per
    // inch.
    EXPECT_NEAR(stored, width, 2); // stored for 96 pixels per inch

    // The next start keeps the panel hidden; shown again it has the stored width.
    Restart();
    EXPECT_FALSE(Field("P_Eigenschaften")->isVisible());
    Field<QToolButton>("TB_Eigenschaften")->click();
    QApplication::processEvents();
    EXPECT_NEAR(Field("P_Eigenschaften")->width(), width, 2);

    // Floating at the end: it floats again at its place.
    Field<QToolButton>("SB_EigenschaftenFree")->click();
    // The geometry is set just before closing, so the stored width is 300 and the restart gets
    // back the size 300 x 400.
    Field("EigenschaftenFloat")->setGeometry(120, 130, 300, 400);
    ini = CloseAndReadSettings();
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Panels"),
                              QStringLiteral("Eigenschaften_FreeDlg_Visible"), 0),
              1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Panels"), QStringLiteral("Eigenschaften_W"), 0),
              300);
    Restart();
    EXPECT_TRUE(Window().PropertiesFloating());
    EXPECT_EQ(Field("EigenschaftenFloat")->size(), QSize(300, 400));
}

TEST_F(PanelDockingTest, CollapsedCategoriesAreKept) {
    Window().ShowPageProperties();
    // Page properties show the Formblatt category. Collapsing it is stored under
    // "Prop-Panel-Collapsed" as CP_Formblatt, and CP_Blatt is read with the default true so that a
    // missing key would fail.
    Panel().Category(TCategoryId::Formblatt)->SetCollapsed(true);
    const TMemIniFile ini = CloseAndReadSettings();
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Prop-Panel-Collapsed"), QStringLiteral("CP_Formblatt"),
                             false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Prop-Panel-Collapsed"), QStringLiteral("CP_Blatt"),
                              true));
    Restart();
    EXPECT_TRUE(Panel().Category(TCategoryId::Formblatt)->Collapsed());
    EXPECT_FALSE(Panel().Category(TCategoryId::Blatt)->Collapsed());
}

} // namespace
