// The page, scale and form-sheet categories of the real main window: format, orientation and
// size kept consistent, name, memo, reserve flag, scale and unit (and the lengths the panel then
// shows), "Page properties" from every route, the form-sheet generator with its question and
// its undo step, and the report of elements outside the page.
#include "panel_fixture.h"

#include "base/translation_table.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text.h"
#include "properties/outside_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace velto;
using namespace velto::test;

namespace {

class PanelPageTest : public PanelWindowTest {
protected:
    void SetUp() override {
        PanelWindowTest::SetUp();
        Window().ShowPageProperties();
    }
    QComboBox* Format() const { return Field<QComboBox>("CB_BlattFormat"); }
    void ChooseFormat(int index) const {
        Format()->setCurrentIndex(index);
        emit Format()->activated(index);
    }
    void Side(const char* name, int value) const {
        auto* spin = Field<QSpinBox>(name);
        Type(spin, QString::number(value));
        QTest::keyClick(spin, Qt::Key_Return);
    }
    // The form-sheet generator run from its button with the dialog's defaults; answer is the
    // reply to the question before an existing form sheet is replaced.
    void Generate(QMessageBox::StandardButton answer = QMessageBox::NoButton) const {
        AnswerModal([answer](QWidget* dialog) {
            if (answer != QMessageBox::NoButton)
                AnswerModal([answer](QWidget* box) {
                    static_cast<QMessageBox*>(box)->button(answer)->click();
                });
            dialog->findChild<QPushButton*>(QStringLiteral("B_Erstellen"))->click();
        });
        Field<QPushButton>("B_Formblatt_Create")->click();
    }
    int FormSheetElements() const { return Page().FormSheetBlockEnd(); }
};

TEST_F(PanelPageTest, FormatOrientationAndSizeFollowEachOther) {
    ASSERT_TRUE(Shown(TCategoryId::Blatt));
    ChooseFormat(5); // A4
    Field<QRadioButton>("RB_BlattHoch")->click();
    EXPECT_EQ(Page().PageWidth, 210);
    EXPECT_EQ(Page().PageHeight, 297);
    Field<QRadioButton>("RB_BlattQuer")->click();
    EXPECT_EQ(Page().PageWidth, 297);
    EXPECT_EQ(Page().PageHeight, 210);
    EXPECT_EQ(Format()->currentIndex(), 5);
    // Clicking the orientation it has already swaps nothing.
    Field<QRadioButton>("RB_BlattQuer")->click();
    EXPECT_EQ(Page().PageWidth, 297);

    Side("SE_BlattWidth", 297);
    Side("SE_BlattHeight", 420);
    EXPECT_EQ(Format()->currentIndex(), 4); // A3
    EXPECT_TRUE(Field<QRadioButton>("RB_BlattHoch")->isChecked());
    EXPECT_EQ(Page().PageHeight, 420);
    Side("SE_BlattWidth", 333);
    EXPECT_EQ(Format()->currentIndex(), 0); // user size
    // Below the smallest side the page takes 50 mm.
    Side("SE_BlattWidth", 30);
    EXPECT_EQ(Page().PageWidth, 50);
    EXPECT_EQ(Field<QSpinBox>("SE_BlattWidth")->value(), 50);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(PanelPageTest, NameMemoAndReserveFlag) {
    auto* name = Field<QLineEdit>("E_BlattName");
    Type(name, QStringLiteral("Motors"));
    // The name goes to the page only when the field is left.
    EXPECT_NE(Page().PageName, QStringLiteral("Motors"));
    Editor().setFocus();
    EXPECT_EQ(Page().PageName, QStringLiteral("Motors"));
    EXPECT_TRUE(Window().TabCaption(0).contains(QStringLiteral("Motors")));
    Type(Field("Memo_Blatt"), QStringLiteral("Main drives"));
    EXPECT_EQ(Page().Memo, QStringLiteral("Main drives"));
    Field<QCheckBox>("CB_Reserveblatt")->click();
    EXPECT_TRUE(Page().Reserve);
    EXPECT_EQ(Field("P_Reserveblatt")->palette().color(QPalette::Window), QColor(255, 130, 130));
    EXPECT_TRUE(Window().DocumentChanged());
}

TEST_F(PanelPageTest, ScaleIsRoundedAndLimitedAndLengthsFollowIt) {
    auto* scale = Field<QLineEdit>("E_Massstab");
    const std::pair<const char*, double> cases[] = {{"1,23", 1.2}, {"0", 0.1}, {"5000", 1000},
                                                    {"abc", 1000}, {"2", 2}};
    for (auto [typed, expected] : cases) {
        TypeAndLeave(scale, QString::fromLatin1(typed));
        EXPECT_DOUBLE_EQ(Page().ScaleFactor, expected) << typed;
    }
    TypeAndLeave(scale, QStringLiteral("1.23"));
    EXPECT_EQ(scale->text(), QStringLiteral("1.2"));
    EXPECT_EQ(Field<QLabel>("L_Massstab")->text(), QStringLiteral("1:1.2"));

    // Scale 2 and unit m: a 10 mm rectangle shows 20 m.
    TypeAndLeave(scale, QStringLiteral("2"));
    auto* unit = Field<QComboBox>("CB_Massstab");
    unit->setCurrentIndex(2);
    emit unit->activated(2);
    EXPECT_EQ(Page().LengthUnit, kUnitMetre);
    AddSelected(std::make_unique<TRechteck>(TRRect{1000, 1000, 1100, 1100}));
    SelectionChanged();
    EXPECT_EQ(Field<QLineEdit>("E_RectWidth")->text(), QStringLiteral("20.00"));
    const QList<QLabel*> units = Field("CP_Rect")->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(units.begin(), units.end(),
                            [](const QLabel* l) { return l->text() == QStringLiteral("m"); }));
    // 30 typed at scale 2 is 15 mm on paper.
    TypeAndLeave(Field<QLineEdit>("E_RectWidth"), QStringLiteral("30"));
    EXPECT_NEAR(Distance(static_cast<TRechteck*>(Page().ElementAt(0))->Corners[0],
                         static_cast<TRechteck*>(Page().ElementAt(0))->Corners[1]),
                150, 0.01);

    Window().ShowPageProperties();
    Field<QPushButton>("B_MassstabReset")->click();
    EXPECT_DOUBLE_EQ(Page().ScaleFactor, 1);
    EXPECT_EQ(Page().LengthUnit, kUnitMillimetre);
}

TEST_F(PanelPageTest, PagePropertiesFromEveryRoute) {
    auto* tabMenu = Command("Blatteinrichten2");
    const std::function<void()> routes[] = {
        [this] { Trigger("Blatteinrichten1"); },
        [tabMenu] { tabMenu->trigger(); },
        [this] { Field<QAction>("PL_Properties")->trigger(); },
        [this] { QTest::mouseClick(Field("L_Massstab"), Qt::LeftButton); },
        [this] { QTest::mouseClick(Field("L_Einheit"), Qt::LeftButton); },
    };
    int route = 0;
    for (const auto& open : routes) {
        auto* rect = AddSelected(std::make_unique<TRechteck>(TRRect{1000, 1000, 1100, 1100}));
        SelectionChanged();
        EXPECT_TRUE(Shown(TCategoryId::Rect)) << route;
        Field<QWidget>("P_Eigenschaften")->hide();
        open();
        EXPECT_FALSE(rect->Selected) << route;
        EXPECT_TRUE(Field("P_Eigenschaften")->isVisible()) << route;
        EXPECT_TRUE(Shown(TCategoryId::Blatt)) << route;
        EXPECT_TRUE(Shown(TCategoryId::Massstab)) << route;
        ++route;
    }
}

TEST_F(PanelPageTest, GeneratorDrawsTheFrameAsOneStepAndAsksBeforeReplacingIt) {
    Generate();
    const int frame = FormSheetElements();
    // 2 rectangles, 9 + 7 dividers, 10 + 8 labels, 1 corner.
    EXPECT_EQ(frame, 2 + 9 + 7 + 10 + 8 + 1);
    EXPECT_EQ(Page().ElementCount(), frame);
    EXPECT_EQ(Undos(), 1);

    Generate(QMessageBox::Cancel);
    EXPECT_EQ(FormSheetElements(), frame);
    EXPECT_EQ(Undos(), 1);
    Generate(QMessageBox::No);
    EXPECT_EQ(FormSheetElements(), 2 * frame);
    EXPECT_EQ(Undos(), 2);
    Generate(QMessageBox::Yes);
    EXPECT_EQ(FormSheetElements(), frame);
    EXPECT_EQ(Undos(), 3);
    Trigger("Undo");
    EXPECT_EQ(FormSheetElements(), 2 * frame);
}

TEST_F(PanelPageTest, GeneratorOnAGridWithoutZonesDrawsNothing) {
    // A zone grid as a damaged file may bring it.
    Page().ZoneGrid.ZoneWidth = 0;
    Page().ZoneGrid.ColumnCount = 0;
    Generate();
    EXPECT_EQ(Page().ElementCount(), 0);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(PanelPageTest, ElementsOutsideThePageAreReportedAndShown) {
    auto* outside = static_cast<TRechteck*>(
        Page().Append(std::make_unique<TRechteck>(TRRect{3100, 100, 3200, 200})));
    auto* inside = Page().Append(std::make_unique<TRechteck>(TRRect{100, 100, 200, 200}));
    // A zone grid reaching beyond the page puts the new frame partly outside it too.
    auto* width = Field<QDoubleSpinBox>("SE_Formblatt_Width");
    Type(width, QStringLiteral("300"));
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_FLOAT_EQ(Page().ZoneGrid.ZoneWidth, 3000);
    Generate();
    auto* report = Window().findChild<TElementeAusserhalbDlg*>();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->isVisible());
    ASSERT_EQ(report->RowCount(), 1);
    const int count = report->SG_Seiten->item(0, 1)->text().toInt();
    EXPECT_GE(count, 2); // the rectangle and the outer frame at least
    report->ChooseRow(0);
    EXPECT_TRUE(outside->Selected);
    EXPECT_FALSE(inside->Selected);
    EXPECT_EQ(int(Page().SelectedElements().size()), count);
    EXPECT_FLOAT_EQ(outside->Corners[0].X, 3100); // nothing is moved

    // A page made smaller than its elements reports them too.
    report->hide();
    Page().ClearElements();
    Page().Append(std::make_unique<TRechteck>(TRRect{1500, 100, 1600, 200}));
    Window().ShowPageProperties();
    auto* side = Field<QSpinBox>("SE_BlattWidth");
    Type(side, QStringLiteral("100"));
    QTest::keyClick(side, Qt::Key_Return);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->SG_Seiten->item(0, 1)->text(), QStringLiteral("1"));
}

} // namespace
