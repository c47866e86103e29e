// The form-sheet generator's frame: bands, dividers, labels and corner squares around the zone
// grid, and grids from damaged files (no zones, absurd counts) that must not divide by zero or
// loop for ever.
#include "document/page.h"
#include "model/polyline.h"
#include "model/text.h"
#include "properties/form_sheet_generator.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velto;

namespace {

struct TFrameParts {
    std::vector<const TPolyLine*> Lines;
    std::vector<const TText*> Texts;
    bool AllOnFormSheet = true;
};

TFrameParts Parts(const TElementList& list) {
    TFrameParts parts;
    for (const TElementPtr& e : list) {
        parts.AllOnFormSheet &= e->FormSheet;
        if (const auto* line = dynamic_cast<const TPolyLine*>(e.get())) parts.Lines.push_back(line);
        if (const auto* text = dynamic_cast<const TText*>(e.get())) parts.Texts.push_back(text);
    }
    return parts;
}

// Zone grid 280 x 190 mm at (10, 10) mm with 10 columns and 8 rows, numbered from 1.
TZoneGrid Grid() {
    return TZoneGrid{};
}

QStringList Captions(const TFrameParts& parts) {
    QStringList captions;
    for (const TText* t : parts.Texts)
        captions.append(t->SourceText);
    return captions;
}

} // namespace

TEST(FormSheetGeneratorTest, NumbersOnTopLettersOnTheLeft) {
    TFormSheetOptions o; // top NUM, left CHAR, font size 40
    const TElementList frame = MakeFormSheetFrame(Grid(), o);
    const TFrameParts parts = Parts(frame);
    ASSERT_GE(parts.Lines.size(), 2u);
    EXPECT_TRUE(parts.AllOnFormSheet);
    // The outer frame lies one band (1.2 x 40 = 48 units) above and left of the zone area.
    const TPolyLine& outer = *parts.Lines[1];
    ASSERT_EQ(outer.Points.size(), 5u);
    EXPECT_FLOAT_EQ(outer.Points[0].X, 100 - 48);
    EXPECT_FLOAT_EQ(outer.Points[0].Y, 100 - 48);
    EXPECT_FLOAT_EQ(outer.Points[2].X, 2900); // no band on the right
    EXPECT_FLOAT_EQ(outer.Points[2].Y, 2000); // nor at the bottom
    // Two rectangles, 9 + 7 dividers, one corner square.
    EXPECT_EQ(parts.Lines.size(), 2u + 9u + 7u + 1u);
    EXPECT_EQ(Captions(parts), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "A",
                                            "B", "C", "D", "E", "F", "G", "H"}));
    const TPolyLine& corner = *parts.Lines.back();
    ASSERT_EQ(corner.Points.size(), 3u);
    EXPECT_EQ(corner.Points[0], (TRPoint{52, 100}));
    EXPECT_EQ(corner.Points[1], (TRPoint{100, 100}));
    EXPECT_EQ(corner.Points[2], (TRPoint{100, 52}));
    // Every line: black, solid, 0.2 mm, no line ends; labels centred in their band and column.
    for (const TPolyLine* line : parts.Lines) {
        EXPECT_EQ(line->LineWidth, 2);
        EXPECT_EQ(line->LineColor, 0);
        EXPECT_EQ(line->LineStyle, 0);
        EXPECT_EQ(line->StartStyle + line->EndStyle, 0);
    }
    const TText& first = *parts.Texts.front();
    EXPECT_EQ(first.TextHeight, 40);
    EXPECT_FALSE(first.Font.Bold);
    const TRRect box = CornerBounds(first.TextCorners);
    EXPECT_NEAR((box.Left + box.Right) / 2, 100 + 140, 0.01);  // middle of column 1
    EXPECT_NEAR((box.Top + box.Bottom) / 2, 100 - 24, 0.01);   // middle of the band
}

TEST(FormSheetGeneratorTest, SideBandsWidenForTwoDigitRowNumbers) {
    // m = first row + rows, less 1 when neither first number is 0.
    struct TCase {
        TZoneLabels Left;
        int Rows;
        int FirstColumn;
        float BandWidth;
    };
    const TCase cases[] = {
        {TZoneLabels::Numbers, 12, 1, 72}, // m = 12
        {TZoneLabels::Numbers, 9, 1, 48},  // m = 9: still one band
        {TZoneLabels::Numbers, 9, 0, 72},  // first column 0: m = 10
        {TZoneLabels::Letters, 26, 1, 48}, // m = 26
        {TZoneLabels::Letters, 27, 1, 72}, // m = 27
    };
    for (const TCase& c : cases) {
        TZoneGrid grid;
        grid.RowCount = c.Rows;
        grid.FirstColumn = c.FirstColumn;
        TFormSheetOptions o;
        o.Top = TZoneLabels::None;
        o.Left = c.Left;
        const TElementList frame = MakeFormSheetFrame(grid, o);
        const TFrameParts parts = Parts(frame);
        ASSERT_GE(parts.Lines.size(), 2u);
        EXPECT_FLOAT_EQ(100 - parts.Lines[1]->Points[0].X, c.BandWidth)
            << int(c.Left) << " rows " << c.Rows << " first column " << c.FirstColumn;
    }
}

TEST(FormSheetGeneratorTest, FirstNumberZeroShiftsTheLetters) {
    TZoneGrid grid;
    grid.ColumnCount = 2;
    grid.RowCount = 2;
    grid.FirstColumn = 0;
    TFormSheetOptions o;
    o.Top = TZoneLabels::Letters;
    o.Left = TZoneLabels::Numbers;
    const TElementList frame = MakeFormSheetFrame(grid, o);
    EXPECT_EQ(Captions(Parts(frame)), QStringList({"A", "B", "1", "2"}));
}

TEST(FormSheetGeneratorTest, DamagedGridsAreClampedOrDrawNothing) {
    TFormSheetOptions o;
    o.Left = TZoneLabels::None; // numbers on top only: one label per column
    struct TCase {
        const char* Name;
        int Columns;
        float Width;
        size_t Labels; // 0: nothing drawn at all
    };
    const TCase cases[] = {
        {"no columns", 0, 2800, 1},
        {"negative columns", -4, 2800, 1},
        {"2^31 - 1 columns", std::numeric_limits<int32_t>::max(), 2800, 999},
        {"999 columns", 999, 2800, 999},
        {"no zone width", 10, 0, 0},
        {"negative width", 10, -50, 0},
        {"width not a number", 10, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const TCase& c : cases) {
        TZoneGrid grid;
        grid.ColumnCount = c.Columns;
        grid.ZoneWidth = c.Width;
        const TElementList frame = MakeFormSheetFrame(grid, o);
        EXPECT_EQ(Parts(frame).Texts.size(), c.Labels) << c.Name;
        if (c.Labels == 0) {
            EXPECT_TRUE(frame.empty()) << c.Name;
        }
    }
}

TEST(FormSheetGeneratorTest, ZoneLettersLikeSpreadsheetColumns) {
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"}, {52, "AZ"},
                                                 {702, "ZZ"}, {703, "AAA"}, {0, "0"}, {-2, "-2"}};
    for (auto [n, letters] : cases)
        EXPECT_EQ(ZoneLetters(n), QString::fromLatin1(letters)) << n;
}
