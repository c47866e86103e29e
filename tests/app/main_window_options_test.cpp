// The options dialog on the real main window: what OK applies to the running program and to the
// settings file, Cancel changing nothing, the grid button opening the grid page, the paper
// formats of new pages and the hot-key list.
#include "app/main_window.h"
#include "app/options_dlg.h"
#include "base/ini_file.h"
#include "base/paths.h"
#include "base/translation_table.h"
#include "test_support.h"

#include <QMenu>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Fixture that builds the real main window for each test and records every question the window
// asks; each test opens the options dialog through Open and checks the window, and sometimes the
// settings file written on close.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        // Every question is answered Yes and its text kept, so a test can check which message came
        // up; ScalingAndTheOtherBranchOfOkAreTakenOver looks for text 5315 here.
        window_->FileHooks.Ask = [this](const QString& text, QMessageBox::StandardButtons) {
            questions_ << text;
            return QMessageBox::Yes;
        };
        window_->show();
        window_->SplashTimerTimer();
    }
    void TearDown() override {
        // Gives the hook the same answer ClosedSettings gives before closing; window_ is already
        // null when ClosedSettings has run, hence the check.
        if (window_) window_->WillsteNeuHook = [] { return true; };
        window_.reset();
    }

    // Opens the options through the command (or the given trigger) with the dialog driven by
    // drive, which returns the dialog's result.
    void Open(const std::function<int(TOptionsDlg&)>& drive,
              const std::function<void()>& trigger = {}) {
        int runs = 0;
        // Stands in for the modal run: the test's drive sets the controls and returns the result
        // the window then acts on.
        window_->RunDialogHook = [&](QDialog& dialog) {
            ++runs;
            auto* options = dynamic_cast<TOptionsDlg*>(&dialog);
            EXPECT_NE(options, nullptr);
            // A dialog of another type fails the expectation and is rejected, instead of handing
            // drive a null reference.
            return options ? drive(*options) : int(QDialog::Rejected);
        };
        if (trigger)
            trigger();
        else
            window_->Command(QStringLiteral("Grundeinstellungen1"))->trigger();
        // Cleared before returning, because the lambda holds runs and drive by reference and both
        // go out of scope here.
        window_->RunDialogHook = nullptr;
        // Exactly one dialog per command: zero means the trigger opened nothing, two means
        // something opened it again.
        EXPECT_EQ(runs, 1);
    }

    // Finds the row whose first column equals the translated text of hint and returns -1 if there
    // is none. For example, HotkeyRow(d, 4120) is the freehand row.
    static int HotkeyRow(const TOptionsDlg& dialog, int hint) {
        for (int row = 0; row < dialog.LB_Hotkeys->topLevelItemCount(); ++row)
            if (dialog.LB_Hotkeys->topLevelItem(row)->text(0) == GetText(hint)) return row;
        return -1;
    }

    // Closes the window (which writes the settings) and reads the settings file.
    TMemIniFile ClosedSettings() {
        // Built while window_ still exists; after reset only the path is left to read.
        const QString file = window_->SettingsFolder() + kSettingsFileName;
        window_->WillsteNeuHook = [] { return true; };
        // The settings file is written on close, so TMemIniFile must read it only after the window
        // is gone.
        window_->close();
        window_.reset();
        return TMemIniFile(file);
    }

    // Declared before window_, so it is constructed first and destroyed last, after the window.
    TemporarySettingsFolder folder_;
    std::unique_ptr<TForm1> window_;
    QStringList questions_;
};

TEST_F(OptionsTest, OkAppliesAutosaveGridAndHotkeyAndTheyAreSaved) {
    Open([](TOptionsDlg& d) {
        d.ShowPage(5);
        d.RB_AutoSave->setChecked(true);
        EXPECT_TRUE(d.SE_Zyklus->isEnabled());
        d.SE_Zyklus->setValue(2);
        d.RB_LinienRaster->setChecked(true);
        d.ShowPage(7);
        d.SelectHotkeyRow(HotkeyRow(d, 4120)); // freehand line
        QTest::keyClick(d.LB_Hotkeys, Qt::Key_X);
        return int(QDialog::Accepted);
    });
    // SE_Zyklus counts minutes: 2 becomes 2 × 60000 = 120000 ms for the timer, and the same number
    // is stored under AutospeichernMin.
    QTimer* timer = window_->AutoSaveTimerForTest();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 120000);
    auto* freehand = window_->findChild<QAbstractButton*>("TB_Freihand");
    ASSERT_NE(freehand, nullptr);
    EXPECT_EQ(freehand->text(), QStringLiteral("X"));
    // Choosing the line grid radio button leaves the dot grid off.
    EXPECT_FALSE(window_->Settings().General.Punktraster);

    const TMemIniFile ini = ClosedSettings();
    EXPECT_TRUE(ini.ReadBool("General", "Autospeichern", false));
    EXPECT_EQ(ini.ReadInteger("General", "AutospeichernMin", 0), 120000);
    EXPECT_FALSE(ini.ReadBool("General", "Punktraster", true));
    EXPECT_EQ(ini.ReadString("Hotkeys", "Freihand", QString()), QStringLiteral("X"));
}

TEST_F(OptionsTest, CancelChangesNothingNotEvenTheScaling) {
    const TGeneralSettings before = window_->Settings().General;
    Open([](TOptionsDlg& d) {
        // Index 3 is 150 %; even this is dropped on Cancel, and the file keeps automatic scaling
        // at 96 PPI.
        d.CB_UserScaling->setCurrentIndex(3); // 150 %
        d.CB_BitmapScaling->setChecked(false);
        d.RB_AutoSave->setChecked(true);
        d.CB_Kontrast->setCurrentIndex(0);
        d.SelectHotkeyRow(HotkeyRow(d, 4120));
        d.AssignHotkey(QStringLiteral("Q"));
        return int(QDialog::Rejected);
    });
    const TGeneralSettings& g = window_->Settings().General;
    EXPECT_EQ(g.UserScalingAuto, before.UserScalingAuto);
    EXPECT_EQ(g.UserScalingPPI, before.UserScalingPPI);
    EXPECT_EQ(g.BitmapScaling, before.BitmapScaling);
    EXPECT_EQ(g.Autospeichern, before.Autospeichern);
    EXPECT_EQ(g.Kontrast, before.Kontrast);
    EXPECT_FALSE(window_->AutoSaveTimerForTest()->isActive());
    // "H" is the freehand key before any change, so the rejected "Q" was not applied.
    EXPECT_EQ(window_->findChild<QAbstractButton*>("TB_Freihand")->text(), QStringLiteral("H"));

    const TMemIniFile ini = ClosedSettings();
    EXPECT_TRUE(ini.ReadBool("General", "UserScalingAuto", false));
    EXPECT_EQ(ini.ReadInteger("General", "UserScalingPPI", 0), 96);
    EXPECT_TRUE(ini.ReadBool("General", "BitmapScaling", false));
}

TEST_F(OptionsTest, ScalingAndTheOtherBranchOfOkAreTakenOver) {
    Open([](TOptionsDlg& d) {
        d.CB_UserScaling->setCurrentIndex(3);
        d.CB_BitmapScaling->setChecked(false);
        return int(QDialog::Accepted);
    });
    const TGeneralSettings& g = window_->Settings().General;
    EXPECT_FALSE(g.UserScalingAuto);
    // 144 = 96 × 1.5, the PPI for the 150 % entry.
    EXPECT_EQ(g.UserScalingPPI, 144);
    EXPECT_FALSE(g.BitmapScaling);
    // Bitmap scaling away from the running state takes effect at the next start: it says so.
    EXPECT_TRUE(questions_.contains(GetText(5315)));
}

// The grid button always opens kGridPage, but the menu command reopens the page last shown, even
// when that dialog was cancelled on page 2.
TEST_F(OptionsTest, GridButtonOpensTheGridPageAndTheMenuCommandTheLastPage) {
    auto* raster = window_->findChild<QToolButton*>("TB_Raster");
    ASSERT_NE(raster, nullptr);
    int shown = -1;
    Open(
        [&](TOptionsDlg& d) {
            shown = d.CurrentPage();
            d.ShowPage(2);
            return int(QDialog::Rejected);
        },
        [raster] { raster->click(); });
    EXPECT_EQ(shown, TOptionsDlg::kGridPage);
    Open([&](TOptionsDlg& d) {
        shown = d.CurrentPage();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(shown, 2);
}

TEST_F(OptionsTest, PaperFormatFollowsTheSidesAndTheOrientation) {
    Open([](TOptionsDlg& d) {
        const struct {
            int Width, Height;
            const char* Format;
            bool Portrait;
        } cases[] = {{210, 297, "A4", true}, {297, 210, "A4", false}, {300, 210, nullptr, false}};
        for (const auto& c : cases) {
            d.SE_BlattWidth->setValue(c.Width);
            d.SE_BlattHeight->setValue(c.Height);
            EXPECT_EQ(d.CB_BlattFormat->currentText(),
                      c.Format ? QString::fromLatin1(c.Format) : GetText(8488))
                << c.Width << " x " << c.Height;
            EXPECT_EQ(d.RB_BlattHoch->isChecked(), c.Portrait);
        }
        // Choosing a format keeps the orientation; switching it swaps the sides.
        d.CB_BlattFormat->setCurrentText(QStringLiteral("A3"));
        // setCurrentText does not emit activated, which Qt sends only on user choice, so it is
        // emitted here to run the handler.
        emit d.CB_BlattFormat->activated(d.CB_BlattFormat->currentIndex());
        // A3 taken while landscape gives 420 × 297; checking portrait then swaps it to 297 × 420,
        // which OK stores as the default page.
        EXPECT_EQ(d.SE_BlattWidth->value(), 420);
        EXPECT_EQ(d.SE_BlattHeight->value(), 297);
        d.RB_BlattHoch->setChecked(true);
        EXPECT_EQ(d.SE_BlattWidth->value(), 297);
        EXPECT_EQ(d.SE_BlattHeight->value(), 420);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(window_->Settings().BlattDefault.Breite, 297);
    EXPECT_EQ(window_->Settings().BlattDefault.Hoehe, 420);
}

TEST_F(OptionsTest, HotkeysAreUniqueAndTheSelectToolKeepsEsc) {
    Open([](TOptionsDlg& d) {
        d.SelectHotkeyRow(0);
        // Row 0 is the select tool, whose key cannot be changed: AssignHotkey returns false.
        EXPECT_FALSE(d.SB_Hotkey->isEnabled());
        EXPECT_FALSE(d.AssignHotkey(QStringLiteral("Q")));
        d.SelectHotkeyRow(HotkeyRow(d, 4120));
        EXPECT_TRUE(d.SB_Hotkey->isEnabled());
        // "L" belongs to the line tool: refused, the old key stays.
        QTest::keyClick(d.LB_Hotkeys, Qt::Key_L);
        EXPECT_EQ(d.SB_Hotkey->text(), QStringLiteral("H"));
        // The menu offers "L" disabled and the free keys enabled.
        emit d.Popup_AZ->aboutToShow();
        for (QAction* a : d.Popup_AZ->actions()) {
            if (a->text() == QLatin1String("L")) {
                EXPECT_FALSE(a->isEnabled());
            }
            if (a->text() == QLatin1String("Q")) {
                EXPECT_TRUE(a->isEnabled());
            }
        }
        // Delete clears the key: the list shows "---", the tool button's text becomes empty and
        // the settings hold "-".
        QTest::keyClick(d.LB_Hotkeys, Qt::Key_Delete);
        EXPECT_EQ(d.SB_Hotkey->text(), QStringLiteral("---"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(window_->findChild<QAbstractButton*>("TB_Freihand")->text(), QString());
    EXPECT_EQ(window_->Settings().Hotkeys[size_t(THotkey::Freihand)], QStringLiteral("-"));
}

} // namespace
