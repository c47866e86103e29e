// The value request: text mode hands back the text; number mode takes a comma as the decimal
// point, takes the bounds themselves, and keeps the dialog open with message 8101 for a value
// outside them or text that is no number (never taking it as 0).
#include "app/value_dlg.h"
#include "base/translation_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(ValueDlg, NumberModeTakesOnlyNumbersWithinTheBounds) {
    const struct {
        const char* typed;
        bool accepted;
        double value;
    } cases[] = {
        {"12,5", true, 12.5},     {"12.5", true, 12.5},   {" -360 ", true, -360},
        {"360", true, 360},       {"360.01", false, 0},   {"-360,5", false, 0},
        {"abc", false, 0},        {"", false, 0},         {"1,2,3", false, 0},
        {"nan", false, 0},        {"inf", false, 0},      {"0", true, 0},
    };
    for (const auto& c : cases) {
        TValueDlg dialog(QStringLiteral("Angle"), -360, 360, 1);
        QStringList messages;
        dialog.ShowMessage = [&](const QString& text) { messages << text; };
        dialog.SetValue(90);
        dialog.Edit1->setText(QString::fromUtf8(c.typed));
        dialog.OKBtn->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(dialog.Value(), c.value) << c.typed;
            EXPECT_TRUE(messages.isEmpty()) << c.typed;
        } else {
            EXPECT_DOUBLE_EQ(dialog.Value(), 90) << c.typed; // the preset, not 0
            ASSERT_EQ(messages.size(), 1) << c.typed;
            EXPECT_EQ(messages.front(), GetText(8101) + " -360 ... 360");
        }
    }
}

TEST(ValueDlg, TextModeHandsBackTheText) {
    TValueDlg dialog(GetText(8200), QStringLiteral("4k7"));
    EXPECT_FALSE(dialog.NumberMode());
    EXPECT_EQ(dialog.windowTitle(), GetText(8200));
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("4k7"));
    EXPECT_EQ(dialog.CancelBtn->text(), GetText(8100));
    dialog.Edit1->setText(QStringLiteral("anything, even abc"));
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Text(), QStringLiteral("anything, even abc"));
}

} // namespace
} // namespace velto
