/*
 * Tests the clipboard-picture dialog: its captions come from the installed translation table, and
 * Prepare enables the selection choice only when something is selected, while the chosen
 * resolution is kept.
 */
#include "base/translation_table.h"
#include "editor/clipboard_dlg.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace velto;

namespace {

class ClipboardDlgTest : public ::testing::Test {
protected:
    // Installs the table with language 1 for the captions the tests expect. TearDown removes it so
    // that later tests start without one.
    void SetUp() override { SetTranslation(TTranslationTable::Build(), 1); }
    void TearDown() override { SetTranslation(nullptr, 0); }
};

} // namespace

// Besides the captions, the 150 button must be findable by its object name.
TEST_F(ClipboardDlgTest, CaptionsComeFromTheMessages) {
    TClipboardDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Clipboard"));
    EXPECT_EQ(dlg.GB_Resolution->title(), QStringLiteral("Resolution"));
    EXPECT_EQ(dlg.GB_Output->title(), QStringLiteral("Output"));
    EXPECT_EQ(dlg.RB_Alles->text(), QStringLiteral("All"));
    EXPECT_EQ(dlg.RB_Markierung->text(), QStringLiteral("Selection"));
    EXPECT_EQ(dlg.B_Cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dlg.findChild<QRadioButton*>(QStringLiteral("RB_150")), dlg.RB_150);
}

// The resolution starts at 300. Prepare(false) falls back to All but leaves the resolution buttons
// as they were.
TEST_F(ClipboardDlgTest, SelectionChoiceFollowsTheSelectionAndResolutionIsKept) {
    TClipboardDlg dlg;
    EXPECT_EQ(dlg.Resolution(), 300);
    dlg.Prepare(true);
    EXPECT_TRUE(dlg.RB_Markierung->isEnabled());
    EXPECT_TRUE(dlg.SelectionOnly());
    dlg.RB_75->setChecked(true);
    dlg.Prepare(false);
    EXPECT_FALSE(dlg.RB_Markierung->isEnabled());
    EXPECT_TRUE(dlg.RB_Alles->isChecked());
    EXPECT_FALSE(dlg.SelectionOnly());
    EXPECT_EQ(dlg.Resolution(), 75);
    dlg.RB_150->setChecked(true);
    EXPECT_EQ(dlg.Resolution(), 150);
}
