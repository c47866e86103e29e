// Texts typed where they stand: the text tool and the text-frame tool end in the panel with the
// focus in its text field, so that typing writes the new element's words as one undo step; a
// double click, Alt+Enter and the popup entry "Properties" go to the panel's text field; the
// font category changes texts, text frames and dimensions.
#include "panel_fixture.h"

#include "base/presets.h"
#include "model/bemassung.h"
#include "model/text.h"
#include "model/text_rect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace velto;
using namespace velto::test;

namespace {

class PanelTextToolsTest : public PanelWindowTest {
protected:
    QWidget* Focused() const { return QApplication::focusWidget(); }
    TText* AddText(const QString& words, TRPoint at) const {
        auto text = std::make_unique<TText>();
        text->SetText(words);
        text->Layout();
        text->PlaceAt(at);
        return AddSelected(std::move(text));
    }
};

TEST_F(PanelTextToolsTest, TextToolClickTypeEnterGivesTheTextAsOneStep) {
    ChooseTool("TB_Text");
    Click({1000, 1000});
    ASSERT_EQ(Page().ElementCount(), 1);
    auto* text = dynamic_cast<TText*>(Page().ElementAt(0));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(Focused(), Field("E_Text"));
    QTest::keyClicks(Focused(), QStringLiteral("Motor M1"));
    QTest::keyClick(Focused(), Qt::Key_Return);
    EXPECT_EQ(text->SourceText, QStringLiteral("Motor M1"));
    EXPECT_EQ(text->DisplayText, QStringLiteral("Motor M1"));
    EXPECT_EQ(Undos(), 1);
    // Enter hands the keyboard back to the page; the tool waits for the next text.
    EXPECT_EQ(Focused(), &Editor());
    EXPECT_EQ(Editor().Mode(), TToolMode::Text);
    Trigger("Undo");
    EXPECT_EQ(Page().ElementCount(), 0);
}

TEST_F(PanelTextToolsTest, TextFrameToolDragTypeTwoLinesGivesOneStep) {
    ChooseTool("TB_TextRect");
    Drag({1000, 1000}, {1600, 1400});
    ASSERT_EQ(Page().ElementCount(), 1);
    auto* frame = dynamic_cast<TTextRect*>(Page().ElementAt(0));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(Focused(), Field("Memo_TextRect"));
    QTest::keyClicks(Focused(), QStringLiteral("Pump P1"));
    QTest::keyClick(Focused(), Qt::Key_Return);
    QTest::keyClicks(Focused(), QStringLiteral("230 V"));
    EXPECT_EQ(frame->Lines, QStringList({QStringLiteral("Pump P1"), QStringLiteral("230 V")}));
    EXPECT_EQ(Undos(), 1);
}

TEST_F(PanelTextToolsTest, PropertiesRequestsPutTheCaretInTheTextField) {
    TText* text = AddText(QStringLiteral("K1"), {1000, 1000});
    text->SetSelected(false);
    SelectionChanged();
    Editor().setFocus();
    const TRRect box = CornerBounds(text->TextCorners);
    DoubleClick({(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
    EXPECT_TRUE(text->Selected);
    EXPECT_EQ(Focused(), Field("E_Text"));
    EXPECT_EQ(Field<QLineEdit>("E_Text")->selectedText(), QStringLiteral("K1"));

    // Alt+Enter and the popup entry do the same.
    Editor().setFocus();
    QTest::keyClick(&Editor(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(Focused(), Field("E_Text"));
    Editor().setFocus();
    Trigger("Eigenschaften1");
    EXPECT_EQ(Focused(), Field("E_Text"));
    QTest::keyClicks(Focused(), QStringLiteral("K2"));
    EXPECT_EQ(text->SourceText, QStringLiteral("K2"));
    EXPECT_EQ(Undos(), 1);
}

TEST_F(PanelTextToolsTest, FontCategoryChangesTextsFramesAndDimensions) {
    TText* text = AddText(QStringLiteral("X"), {1000, 1000});
    auto* frame = AddSelected(std::make_unique<TTextRect>());
    SelectionChanged();
    ASSERT_TRUE(Shown(TCategoryId::Schriftart));
    EXPECT_FALSE(Shown(TCategoryId::Text));

    auto* height = Field<QSpinBox>("SE_mmHoehe");
    Type(height, QStringLiteral("60"));
    EXPECT_EQ(text->TextHeight, 60);
    EXPECT_EQ(frame->TextHeight, 60);
    Field<QCheckBox>("CB_Bold")->click();
    Field<QCheckBox>("CB_Italic")->click();
    EXPECT_TRUE(text->Font.Bold && frame->Font.Bold);
    EXPECT_TRUE(text->Font.Italic && frame->Font.Italic);
    // Centred: texts store entry 1, text frames their own value 2.
    auto* alignment = Field<QComboBox>("CB_Ausrichtung");
    alignment->setCurrentIndex(1);
    emit alignment->activated(1);
    EXPECT_EQ(text->Alignment, alignCentre);
    EXPECT_EQ(frame->Alignment, rectAlignCentre);
    Window().AskColourHook = [](QColor& c) {
        c = QColor(0, 0, 255);
        return true;
    };
    QTest::mouseClick(Field("P_TextColor"), Qt::LeftButton);
    EXPECT_EQ(text->Font.Color, 0xFF0000);
    EXPECT_EQ(frame->Font.Color, 0xFF0000);
    Field<QCheckBox>("CB_TextFill")->click();
    EXPECT_TRUE(text->TextFill && frame->TextFill);
    auto* font = Field<QComboBox>("CB_Font");
    ASSERT_GT(font->count(), 1);
    const int other = font->currentIndex() == 0 ? 1 : 0;
    font->setCurrentIndex(other);
    emit font->activated(other);
    EXPECT_EQ(text->Font.Name, font->itemText(other));
    EXPECT_EQ(frame->Font.Name, font->itemText(other));

    // A dimension takes the height for its measure and half of it for its tolerances.
    Page().ClearElements();
    Panel().ForceRefresh();
    auto* dimension = AddSelected(std::make_unique<TBemassung>());
    dimension->DimPoint2 = {500, 0};
    dimension->RecalcDimension();
    SelectionChanged();
    Type(height, QStringLiteral("45"));
    EXPECT_EQ(dimension->Style.FontHeight, 45);
    EXPECT_EQ(dimension->MeasureText.TextHeight, 45);
    EXPECT_EQ(dimension->UpperTolText.TextHeight, 22); // 22.5 to the even neighbour
    Field<QCheckBox>("CB_Bold")->click();
    EXPECT_TRUE(dimension->Style.Bold);
    EXPECT_TRUE(dimension->LowerTolText.Font.Bold);
}

TEST_F(PanelTextToolsTest, TextPresetsReachTheNextTextOfTheWaitingTool) {
    const TPresets saved = CurrentPresets();
    ChooseTool("TB_Text");
    // Nothing selected: the panel shows the text preset of the tool.
    ASSERT_TRUE(Panel().Mode().Presets);
    ASSERT_TRUE(Shown(TCategoryId::Schriftart));
    EXPECT_FALSE(Shown(TCategoryId::Text));
    Type(Field<QSpinBox>("SE_mmHoehe"), QStringLiteral("70"));
    EXPECT_EQ(CurrentPresets().Text.Height, 70);
    EXPECT_EQ(Undos(), 0);
    Click({1000, 1000});
    auto* text = dynamic_cast<TText*>(Page().ElementAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TextHeight, 70);
    CurrentPresets() = saved;
}

} // namespace
