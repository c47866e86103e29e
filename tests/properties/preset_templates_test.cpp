// Presets for new elements as the panel edits them: each group's template carries the presets,
// and what is changed in the template goes back into that group only.
#include "base/presets.h"
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/polyline.h"
#include "model/text.h"
#include "model/text_rect.h"
#include "properties/preset_templates.h"

#include <gtest/gtest.h>

using namespace velto;

namespace {

// The templates are made from the presets in force; each test leaves them as it found them.
class PresetTemplatesTest : public ::testing::Test {
protected:
    // Tests assign to CurrentPresets() directly, so the whole struct is copied before each test
    // and written back after it.
    void SetUp() override { saved_ = CurrentPresets(); }
    void TearDown() override { CurrentPresets() = saved_; }
    TPresets saved_;
};

} // namespace

TEST_F(PresetTemplatesTest, LineGroupsRoundTripIntoTheirOwnSection) {
    struct TCase {
        TPresetGroup Group;
        // A pointer to a member picks the TLinePreset section of each group, so one loop checks
        // all three line groups.
        TLinePreset TPresets::*Section;
    };
    const TCase cases[] = {{TPresetGroup::Line, &TPresets::Line},
                           {TPresetGroup::Bezier, &TPresets::Bezier},
                           {TPresetGroup::Freehand, &TPresets::Freehand}};
    for (const TCase& c : cases) {
        TPresets& presets = CurrentPresets();
        // Each case starts from default presets, so stores made in an earlier case cannot count.
        presets = TPresets{};
        (presets.*c.Section).Breite = 7;
        (presets.*c.Section).EndStyle = 3;
        // The template is built from the section in force and comes selected.
        const TElementPtr templ = MakePresetTemplate(c.Group);
        ASSERT_TRUE(templ->Selected);
        auto* line = dynamic_cast<TOpenFigure*>(templ.get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->LineWidth, 7);
        EXPECT_EQ(line->EndStyle, 3);
        // LineWidth is expected back in Breite and ArrowSize in PfeilGroesse.
        line->LineWidth = 5;
        line->ArrowSize = 4;
        StorePresetTemplate(c.Group, *line, presets);
        EXPECT_EQ((presets.*c.Section).Breite, 5);
        EXPECT_EQ((presets.*c.Section).PfeilGroesse, 4);
        // The other line groups keep their values.
        int others = 0;
        // The widths of the two untouched sections must still add up to the defaults' total of 4.
        for (const TCase& o : cases)
            if (o.Section != c.Section) others += (presets.*o.Section).Breite;
        EXPECT_EQ(others, 4) << int(c.Group);
    }
}

TEST_F(PresetTemplatesTest, AreaTextDimensionAndJunctionGroups) {
    TPresets& presets = CurrentPresets();
    presets = TPresets{};
    presets.Area.FillDistance = 30;
    // The text frame's stored value 2 reads as rectAlignCentre in the template and is stored back
    // as 2.
    presets.TextRect.Ausrichtung = 2; // a text frame's stored value: centred
    presets.TextBez.Height = 33;
    presets.Dimension.NK = 100;
    presets.SolderPoint.PStyle = 20;

    TElementPtr area = MakePresetTemplate(TPresetGroup::Area);
    EXPECT_EQ(area->Kind, kindPolygon);
    EXPECT_EQ(area->HatchDistance, 30);
    // NoFill maps to NoFill and FillStyle to Penstyle.
    area->NoFill = false;
    area->FillStyle = 5;
    StorePresetTemplate(TPresetGroup::Area, *area, presets);
    EXPECT_FALSE(presets.Area.NoFill);
    EXPECT_EQ(presets.Area.Penstyle, 5);

    TElementPtr frame = MakePresetTemplate(TPresetGroup::TextRect);
    EXPECT_EQ(static_cast<TTextRect&>(*frame).Alignment, rectAlignCentre);
    static_cast<TTextRect&>(*frame).TextHeight = 55;
    StorePresetTemplate(TPresetGroup::TextRect, *frame, presets);
    EXPECT_EQ(presets.TextRect.Height, 55);
    EXPECT_EQ(presets.TextRect.Ausrichtung, 2);
    // The text section keeps its default height of 40, because a text frame writes only the
    // TextRect section.
    EXPECT_EQ(presets.Text.Height, 40); // the text section is another one

    // The identifier group reads and writes TextBez, and TextWert is left untouched.
    TElementPtr identifier = MakePresetTemplate(TPresetGroup::Identifier);
    EXPECT_EQ(static_cast<TText&>(*identifier).TextHeight, 33);
    static_cast<TText&>(*identifier).Font.Bold = true;
    StorePresetTemplate(TPresetGroup::Identifier, *identifier, presets);
    EXPECT_TRUE(presets.TextBez.Bold);
    EXPECT_FALSE(presets.TextWert.Bold);

    TElementPtr dimension = MakePresetTemplate(TPresetGroup::Dimension);
    auto& d = static_cast<TBemassung&>(*dimension);
    // NK maps to DecimalFactor and Fonthoehe to FontHeight.
    EXPECT_EQ(d.Style.DecimalFactor, 100);
    d.Style.DecimalFactor = 1000;
    d.Style.FontHeight = 50;
    StorePresetTemplate(TPresetGroup::Dimension, d, presets);
    EXPECT_EQ(presets.Dimension.NK, 1000);
    EXPECT_EQ(presets.Dimension.Fonthoehe, 50);

    TElementPtr junction = MakePresetTemplate(TPresetGroup::SolderPoint);
    auto& j = static_cast<TLoetpunkt&>(*junction);
    EXPECT_EQ(j.DotSize, 20);
    // The 900 does not fit in a byte and is expected as 255. The size mode set with 4 is expected
    // in PCOLOR as kAutoSizeMarker + 4.
    j.DotSize = 900; // the preset keeps the size in a byte
    j.SetSizeMode(true, 4);
    StorePresetTemplate(TPresetGroup::SolderPoint, j, presets);
    EXPECT_EQ(presets.SolderPoint.PStyle, 255);
    EXPECT_EQ(presets.SolderPoint.PCOLOR, TLoetpunkt::kAutoSizeMarker + 4);
}
