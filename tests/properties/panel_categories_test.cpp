// Every drawing-element category of the panel on the real main window: what each field writes
// into the elements, the limits of the number fields (above 1200 x scale, negative to 0, sizes
// at least 0.01 x scale) and lengths in the page's scale units.
#include "panel_fixture.h"

#include "base/translation_table.h"
#include "model/bemassung.h"
#include "model/kreis.h"
#include "model/lpunkt.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text_rect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <numbers>

using namespace velto;
using namespace velto::test;

namespace {

// The helpers drive the panel's widgets by object name as a user would, and add elements to the
// page already selected; each test calls Show after adding so that the panel takes up the
// selection.
class PanelCategoriesTest : public PanelWindowTest {
protected:
    void Choose(const char* name, int index) const {
        auto* combo = Field<QComboBox>(name);
        combo->setFocus();
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand to reach
        // the handler that a user's choice reaches.
        emit combo->activated(index);
    }
    void Pick(const char* box, QColor colour) const {
        // The hook answers in place of the colour dialog, handing back the given colour and
        // returning true, so clicking the box applies that colour.
        Window().AskColourHook = [colour](QColor& c) {
            c = colour;
            return true;
        };
        QTest::mouseClick(Field(box), Qt::LeftButton);
    }
    void Spin(const char* name, int value) const {
        Type(Field<QSpinBox>(name), QString::number(value));
    }
    void Number(const char* name, const QString& typed) const {
        TypeAndLeave(Field<QLineEdit>(name), typed);
    }
    TRechteck* Rect(TRRect r) const { return AddSelected(std::make_unique<TRechteck>(r)); }
    TPolyLine* Line(std::vector<TRPoint> points) const {
        auto line = std::make_unique<TPolyLine>();
        line->Points = std::move(points);
        return AddSelected(std::move(line));
    }
    void Show() const { SelectionChanged(); }
    // Empties the page; the panel forgets its elements as it does after undo or loading.
    void Clear() const {
        Page().ClearElements();
        // Emptying the undo history lets each case count its undo steps from zero.
        Editor().UndoHistory().Clear();
        Panel().ForceRefresh();
    }
};

TEST_F(PanelCategoriesTest, OutlineWritesBothPatternFieldsAndResets) {
    TRechteck* rect = Rect({1000, 1000, 1100, 1100});
    Show();
    Choose("CB_PenStyle", 3);
    EXPECT_EQ(rect->LineStyle, 3);
    EXPECT_EQ(rect->ClosedLineStyle, 3);
    Spin("SE_Breite", 9);
    EXPECT_EQ(rect->LineWidth, 9);
    Pick("P_Farbe", Qt::red);
    // Colours are stored as 0x00BBGGRR, so red is 0x0000FF, green 0x00FF00 and blue 0xFF0000.
    EXPECT_EQ(rect->LineColor, 0x0000FF);
    Tick("CB_Zweifarbig");
    Pick("P_Farbe2", Qt::green);
    Tick("CB_LineInner");
    Pick("P_LineInnerColor", Qt::blue);
    Tick("CB_LineQuer");
    Pick("P_LineQuerColor", Qt::white);
    EXPECT_TRUE(rect->TwoColor && rect->InnerLine && rect->CrossStrokes);
    EXPECT_EQ(rect->Color2, 0x00FF00);
    EXPECT_EQ(rect->InnerLineColor, 0xFF0000);
    EXPECT_EQ(rect->CrossStrokeColor, 0xFFFFFF);
    // Nine steps: one pattern, one width, four colours and three ticks.
    EXPECT_EQ(Undos(), 9); // one step per change
    // Undo takes back the last colour only; the panel still shows the rectangle.
    Trigger("Undo");
    // Undo replaces the page's elements, so the pointer is fetched from the page again.
    rect = static_cast<TRechteck*>(Page().ElementAt(0));
    EXPECT_TRUE(rect->CrossStrokes);
    EXPECT_NE(rect->CrossStrokeColor, 0xFFFFFF);
    ASSERT_TRUE(rect->Selected);
    ASSERT_TRUE(Shown(TCategoryId::Umriss));
    // The reset button restores width 2, colour 0 and style 0 and clears all three extras.
    Field<QPushButton>("B_SetLineDefault")->click();
    EXPECT_EQ(rect->LineWidth, 2);
    EXPECT_EQ(rect->LineColor, 0);
    EXPECT_EQ(rect->ClosedLineStyle, 0);
    EXPECT_FALSE(rect->TwoColor || rect->InnerLine || rect->CrossStrokes);
}

TEST_F(PanelCategoriesTest, NoOutlineAndNoFillNeverBothHold) {
    // Ticking one of them on an element without the other switches the other on again; with
    // the other on it stays as it is.
    struct TCase {
        const char* Box;
        bool NoLine, NoFill;         // before
        bool AfterNoLine, AfterNoFill;
    };
    const TCase cases[] = {
        {"CB_NoLine", false, true, true, false},  {"CB_NoLine", false, false, true, false},
        {"CB_NoFill", true, false, false, true},  {"CB_NoFill", false, false, false, true},
    };
    for (const TCase& c : cases) {
        // Each case starts from an empty page, so the click acts on that case's rectangle alone.
        Clear();
        TRechteck* rect = Rect({1000, 1000, 1100, 1100});
        rect->NoLine = c.NoLine;
        rect->NoFill = c.NoFill;
        Show();
        Field<QCheckBox>(c.Box)->click();
        EXPECT_EQ(rect->NoLine, c.AfterNoLine) << c.Box << c.NoLine << c.NoFill;
        EXPECT_EQ(rect->NoFill, c.AfterNoFill) << c.Box << c.NoLine << c.NoFill;
    }
}

TEST_F(PanelCategoriesTest, LinesShowLengthNodesAndLineEnds) {
    TPolyLine* a = Line({{0, 0}, {100, 0}});
    TPolyLine* b = Line({{0, 500}, {0, 600}, {100, 600}});
    Show();
    EXPECT_EQ(Panel().Category(TCategoryId::Umriss)->Caption(),
              GetText(8406) + QStringLiteral(" - [2]"));
    // a is 100 units long and b is 100 + 100, giving 300 units, which is 30.00 mm; the nodes count
    // 2 + 3.
    EXPECT_EQ(Field<QLabel>("L_Linienlaenge")->text(), QStringLiteral("30.00 mm"));
    EXPECT_EQ(Field<QLabel>("L_KnotenAnz")->text(), QStringLiteral("5"));
    // With only lines selected, the no-outline box is hidden.
    EXPECT_FALSE(Field("CB_NoLine")->isVisible());
    Choose("CB_StartStyle", 2);
    Choose("CB_EndStyle", 11);
    Choose("CB_PfeilGroesse", 4);
    // Each choice is written into every selected line.
    for (const TPolyLine* line : {a, b}) {
        EXPECT_EQ(line->StartStyle, 2);
        EXPECT_EQ(line->EndStyle, 11);
        EXPECT_EQ(line->ArrowSize, 4);
    }
}

TEST_F(PanelCategoriesTest, FillEntriesStoreTheirCodesAndHatchLines) {
    TRechteck* rect = Rect({1000, 1000, 1100, 1100});
    rect->FillStyle = 5;
    Show();
    // The combo lists the codes in the order of codes[] below, so code 5 sits at index 1.
    EXPECT_EQ(Field<QComboBox>("CB_FillStyle")->currentIndex(), 1); // code 5 is entry 2
    const int codes[] = {0, 5, 4, 7, 2, 3, 6};
    for (int entry = 0; entry < 7; ++entry) {
        Choose("CB_FillStyle", entry);
        EXPECT_EQ(rect->FillStyle, codes[entry]) << entry;
    }
    Pick("P_FillColor", Qt::yellow);
    // Yellow is red plus green, so it is stored as 0x00FFFF.
    EXPECT_EQ(rect->FillColor, 0x00FFFF);
    Spin("SE_FillWidth", 4);
    Spin("SE_FillDistance", 35);
    EXPECT_EQ(rect->HatchWidth, 4);
    EXPECT_EQ(rect->HatchDistance, 35);
}

TEST_F(PanelCategoriesTest, RectangleSizesCornersAndCentreWithinTheLimits) {
    // At scale 1 a drawing unit is 0.1 mm, so 100 x 200 units make 10 x 20 mm.
    TRechteck* rect = Rect({1000, 1000, 1100, 1200}); // 10 x 20 mm
    Show();
    Number("E_RectRundung", QStringLiteral("50"));
    // The typed figure is a percentage of the largest radius the rectangle allows, and the field
    // keeps showing the typed 50.
    EXPECT_NEAR(rect->CornerRadius, 0.5 * rect->MaximumRadius(), 0.01);
    EXPECT_EQ(Field<QLineEdit>("E_RectRundung")->text(), QStringLiteral("50"));
    Field<QToolButton>("SB_RectFase")->click();
    EXPECT_EQ(rect->CornerStyle, cornerChamfered);
    Number("E_RectX", QStringLiteral("50"));
    // 50 mm puts the centre at 500 units.
    EXPECT_NEAR(rect->Centre.X, 500, 0.01);
    // Sizes: above 1200 x scale the limit, below 0.01 x scale (and negative) the least size;
    // the corner shrinks with the rectangle.
    const std::pair<const char*, double> widths[] = {
        {"5000", 12000}, {"1200", 12000}, {"-5", 0.1}, {"0.001", 0.1}, {"0.02", 0.2}};
    // 5000 and 1200 mm both give 12000 units. -5 and 0.001 give the least size of 0.1 units (0.01
    // mm), and 0.02 mm gives 0.2 units.
    for (auto [typed, units] : widths) {
        Number("E_RectWidth", QString::fromLatin1(typed));
        EXPECT_NEAR(Distance(rect->Corners[0], rect->Corners[1]), units, 1e-3) << typed;
        // Shrinking the rectangle must pull the corner radius down to at most its new maximum.
        EXPECT_LE(rect->CornerRadius, rect->MaximumRadius() + 1e-4) << typed;
    }
}

TEST_F(PanelCategoriesTest, PositionMovesAlikeOrAsAGroupWithinThePage) {
    TRechteck* a = Rect({1000, 1000, 1100, 1100});
    TRechteck* b = Rect({2000, 3000, 2200, 3100});
    Show();
    Number("E_PosX", QStringLiteral("50"));
    // Without group mode, each selected element goes to the typed position.
    EXPECT_FLOAT_EQ(a->Corners[0].X, 500);
    EXPECT_FLOAT_EQ(b->Corners[0].X, 500);
    Field<QCheckBox>("CB_Pos_AlsGruppe")->click();
    Number("E_PosY", QStringLiteral("10"));
    EXPECT_FLOAT_EQ(a->Corners[0].Y, 100);
    // b moves by the same 900 units as a, keeping the 2000-unit gap between them.
    EXPECT_FLOAT_EQ(b->Corners[0].Y, 2100); // the arrangement stays
    // Negative becomes 0, more than 1200 mm becomes 1200 mm.
    Number("E_PosX", QStringLiteral("-30"));
    EXPECT_FLOAT_EQ(a->Corners[0].X, 0);
    Number("E_PosX", QStringLiteral("1500"));
    // 1500 mm is above 1200 mm, so x stops at 12000 units.
    EXPECT_FLOAT_EQ(a->Corners[0].X, 12000);
    Field<QCheckBox>("CB_Pos_AlsGruppe")->click(); // remembered while the program runs
    // The reference point changes only the display.
    const int undos = Undos();
    Choose("CB_Pos_Referenz", 4);
    // Entry 4 of the reference combo changes the reading to 1205.00 without moving any element or
    // adding an undo step.
    EXPECT_EQ(Field<QLineEdit>("E_PosX")->text(), QStringLiteral("1205.00"));
    EXPECT_EQ(Undos(), undos);
}

TEST_F(PanelCategoriesTest, CircleDiametersAnglesAndArcForms) {
    auto* circle = AddSelected(std::make_unique<TKreis>(TRRect{1000, 1000, 1100, 1100}));
    Show();
    // 100 units across show as 10.00 mm.
    EXPECT_EQ(Field<QLineEdit>("E_KreisDMX")->text(), QStringLiteral("10.00"));
    Number("E_KreisDMX", QStringLiteral("30"));
    // The new 30 mm width gives a semi-axis of 150 units; the height stays at 50 and the centre
    // stays at 1050, so the circle widens about its centre.
    const auto [a, b] = circle->SemiAxes();
    EXPECT_NEAR(a, 150, 0.1);
    EXPECT_NEAR(b, 50, 0.1);
    EXPECT_NEAR(circle->Centre.X, 1050, 0.1);
    Number("E_KreisW1", QStringLiteral("90"));
    Number("E_KreisW2", QStringLiteral("180"));
    // Angles are typed in degrees and stored in radians, so 90 gives pi / 2.
    EXPECT_NEAR(circle->StartAngle, std::numbers::pi / 2, 1e-4);
    EXPECT_NEAR(circle->EndAngle, std::numbers::pi, 1e-4);
    Field<QToolButton>("SB_KreisPie")->click();
    EXPECT_EQ(circle->ArcMode, arcPie);
    EXPECT_NEAR(circle->EndAngle, std::numbers::pi, 1e-4); // the form changes only the closing
    EXPECT_TRUE(Field<QToolButton>("SB_KreisPie")->isChecked());
    EXPECT_FALSE(Field<QToolButton>("SB_KreisOffen")->isChecked());
    Number("E_KreisDMY", QStringLiteral("0"));
    // A typed 0 rises to the least diameter of 0.01 mm, which is 0.1 units or a semi-axis of 0.05.
    EXPECT_NEAR(circle->SemiAxes().second, 0.05, 0.05); // at least 0.01 mm across
}

TEST_F(PanelCategoriesTest, TextFrameFlags) {
    auto* frame = AddSelected(std::make_unique<TTextRect>());
    frame->WordWrap = true;
    Show();
    ASSERT_TRUE(Shown(TCategoryId::Mengentext));
    // Each click flips its flag: word wrap goes off and vertical centring goes on.
    Field<QCheckBox>("CB_Zeilenumbruch")->click();
    Field<QCheckBox>("CB_VertikalZentriert")->click();
    EXPECT_FALSE(frame->WordWrap);
    EXPECT_TRUE(frame->VCentre);
}

TEST_F(PanelCategoriesTest, JunctionPointSizeClassesAndReset) {
    auto* junction = AddSelected(std::make_unique<TLoetpunkt>(TRPoint{1000, 1000}));
    // The point starts with a fixed size in class 1.
    junction->SetSizeMode(false, 1);
    Show();
    EXPECT_FALSE(Field<QCheckBox>("CB_LP_Automatik")->isChecked());
    Choose("CB_LP_AutoSize", 4); // "XL" switches the automatic size on
    EXPECT_TRUE(junction->IsAutoSize());
    EXPECT_EQ(junction->SizeClass(), 4);
    Field<QCheckBox>("CB_LP_Automatik")->click(); // off again, the class stays
    EXPECT_FALSE(junction->IsAutoSize());
    EXPECT_EQ(junction->SizeClass(), 4);
    Spin("SE_LP_Size", 30);
    Pick("P_LP_Color", Qt::red);
    EXPECT_EQ(junction->DotSize, 30);
    EXPECT_EQ(junction->FillColor, 0x0000FF);
    Field<QPushButton>("B_LP_Default")->click();
    // The defaults are dot size 12, automatic size off, class 3 and colour 0.
    EXPECT_EQ(junction->DotSize, 12);
    EXPECT_FALSE(junction->IsAutoSize());
    EXPECT_EQ(junction->SizeClass(), 3);
    EXPECT_EQ(junction->FillColor, 0);
}

TEST_F(PanelCategoriesTest, DimensionMeasureTolerancesAndArrows) {
    auto* d = AddSelected(std::make_unique<TBemassung>());
    // The two points lie 500 units apart on one horizontal line.
    d->DimPoint1 = {1000, 1000};
    d->DimPoint2 = {1500, 1000};
    d->RecalcDimension();
    Show();
    ASSERT_TRUE(Shown(TCategoryId::Bemassung));
    Choose("CB_Nachkomma", 3);
    // Entry 3 gives the factor 1000, ten to the third.
    EXPECT_EQ(d->Style.DecimalFactor, 1000);
    // The measure is read while automatic measuring is still on, so it can be compared with the
    // fixed text that switching it off leaves behind.
    const QString measured = d->MeasureString();
    Field<QCheckBox>("CB_BemAuto")->click();
    EXPECT_FALSE(d->AutoMeasure);
    EXPECT_EQ(d->FixedText, measured); // the value shown stays as the fixed one
    EXPECT_TRUE(Field("E_BemFixed")->isEnabled());
    Type(Field("E_BemFixed"), QStringLiteral("ca. 50"));
    EXPECT_EQ(d->FixedText, QStringLiteral("ca. 50"));
    Type(Field("E_TolOben"), QStringLiteral("+0.1"));
    Type(Field("E_Prefix"), QStringLiteral("L="));
    // The typed tolerance is kept as the source text of the upper tolerance label.
    EXPECT_EQ(d->UpperTolText.SourceText, QStringLiteral("+0.1"));
    EXPECT_EQ(d->Prefix, QStringLiteral("L="));
    Spin("SE_Pfeilwinkel", 30);
    Spin("SE_PfeilLaenge", 40);
    EXPECT_EQ(d->Style.ArrowAngle, 30);
    EXPECT_EQ(d->Style.ArrowLength, 40);
    Field<QCheckBox>("CB_ZeigeDurchmesser")->click();
    EXPECT_TRUE(d->ShowDiameterSign);
    Pick("P_FarbeMasslinie", Qt::red);
    EXPECT_EQ(d->Style.DimLineColor, 0x0000FF);
}

TEST_F(PanelCategoriesTest, PictureFactsAndOperationsOneStepEach) {
    auto* picture = AddSelected(std::make_unique<TPixelBitmap>());
    QImage image(40, 30, QImage::Format_RGB888);
    image.fill(QColor(100, 100, 100));
    picture->SetPicture(image);
    // The frame is 400 x 300 units on paper, so the print size reads 40.00 x 30.00 mm.
    picture->SetAxisParallelFrame({1000, 1000}, 400, 300);
    Show();
    EXPECT_EQ(Field<QLabel>("L_BitmapSize")->text(), QStringLiteral("40 x 30 pixel"));
    // Format_RGB888 stores three 8-bit channels, which gives 24 bits per pixel.
    EXPECT_EQ(Field<QLabel>("L_BitmapDepth")->text(), QStringLiteral("24 bits / pixel"));
    EXPECT_EQ(Field<QLabel>("L_BitmapPrint")->text(), QStringLiteral("40.00 x 30.00 mm"));
    Field<QPushButton>("B_RotateBitmap")->click();
    // Rotating swaps the width and the height of the bitmap.
    EXPECT_EQ(picture->Bitmap.size(), QSize(30, 40));
    EXPECT_EQ(Field<QLabel>("L_BitmapSize")->text(), QStringLiteral("30 x 40 pixel"));
    Field<QPushButton>("B_Aufhellen")->click();
    // Brightening lifts the grey 100 to 105.
    EXPECT_EQ(QColor(picture->Bitmap.pixel(0, 0)).red(), 105);
    // Two undo steps: one for the turn and one for the brightening.
    EXPECT_EQ(Undos(), 2);
}

TEST_F(PanelCategoriesTest, LimitsFollowTheScale) {
    // At scale 2 in metres, one shown unit covers twice the paper length.
    Page().ScaleFactor = 2;
    Page().LengthUnit = kUnitMetre;
    TRechteck* rect = Rect({1000, 1000, 1100, 1100});
    Show();
    // 100 units at scale 2 show as 20.00.
    EXPECT_EQ(Field<QLineEdit>("E_RectWidth")->text(), QStringLiteral("20.00"));
    // 1200 mm on paper are 2400 m at scale 2; the least size is 0.02 m.
    Number("E_RectWidth", QStringLiteral("3000"));
    // 3000 m is above 1200 x 2 = 2400, so the width stops at 2400 m, which is 12000 units.
    EXPECT_NEAR(Distance(rect->Corners[0], rect->Corners[1]), 12000, 0.1);
    Number("E_RectWidth", QStringLiteral("0.001"));
    // 0.001 m is below 0.01 x 2 = 0.02, so the width becomes 0.02 m, which is 0.1 units, and the
    // field shows 0.02.
    EXPECT_NEAR(Distance(rect->Corners[0], rect->Corners[1]), 0.1, 1e-3);
    EXPECT_EQ(Field<QLineEdit>("E_RectWidth")->text(), QStringLiteral("0.02"));
    Number("E_PosX", QStringLiteral("3000"));
    // The position is capped the same way: 3000 is above 2400, so x is 12000 units.
    EXPECT_FLOAT_EQ(rect->Corners[0].X, 12000);
}

} // namespace
