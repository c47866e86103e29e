// The contact mirror: the fields of a child on another page with zones in numbers and letters,
// the contact text without blank contacts, a zone grid without zones, and the settings section.
#include "base/ini_file.h"
#include "tools/contact_mirror.h"
#include "tools/parent_links.h"
#include "tools/text_variables.h"
#include "tools/tools_fixture.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::TToolsDrawing;

TEST(ContactMirror, FieldsNamePageZoneAndContacts) {
    TToolsDrawing d(3);
    TBauteil* coil = d.Component(0, "K1", true, {}, {1000, 1000}, "24V");
    TZoneGrid& grid = d.Doc.Page(2).ZoneGrid;
    grid = TZoneGrid{};
    grid.XOffset = 0;
    grid.YOffset = 0;
    grid.ZoneWidth = 1000;
    grid.ZoneHeight = 1000;
    grid.ColumnCount = 10;
    grid.RowCount = 10; // zones of 100 x 100
    // Symbol centre (320, 120) + labels: column 4, row 2.
    TBauteil* child = d.Component(2, "K1.1", false, {"13-14", " ", "23-24", ""}, {300, 120}, "NO");
    LinkToParent({child}, coil, 0);
    TTextVariables variables;
    variables.SetDocument(&d.Doc);
    const auto zone = variables.ZoneOf(*child);
    ASSERT_TRUE(zone);
    TContactMirrorOptions o;
    o.Fields = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto name = [](int page) { return QStringLiteral("P%1").arg(page + 1); };
    const QString c = QString::number(zone->Column), r = ZoneLetters(zone->Row);
    auto rows = ContactMirrorRows(variables, *coil, o, "Page", name);
    ASSERT_EQ(rows.size(), 1u);
    const QString id = variables.IdentifierOf(*child); // a child shows its parent's identifier
    EXPECT_EQ(rows[0], QStringList({id, "13-14,23-24", "NO", "Page 3", "P3", r + " / " + c,
                                    "/3." + c, "/3." + r + c + "-" + id + ":13-14,23-24"}));
    o.Slash = false;
    o.Fields = {mirrorPageColumn};
    o.ColumnFormat = TZoneFormat::Letters;
    EXPECT_EQ(ContactMirrorRows(variables, *coil, o, "Page", name)[0],
              QStringList({"3." + ZoneLetters(zone->Column)}));
    // A grid without columns has no zones: no division by zero, empty zone texts.
    grid.ColumnCount = 0;
    o.Fields = {mirrorRowColumn};
    EXPECT_EQ(ContactMirrorRows(variables, *coil, o, "Page", name)[0], QStringList({" / "}));
}

TEST(ContactMirror, SettingsSectionReadsDefaultsAndKeepsTheOrder) {
    TMemIniFile ini;
    TContactMirrorSettings s = ReadContactMirrorSettings(ini);
    EXPECT_EQ(s.Options.Fields, (std::vector<int>{2, 3, 7, 8}));
    EXPECT_EQ(s.FontSize, 18);
    s.Options.Fields = {8, 1, 5};
    s.Options.ColumnFormat = TZoneFormat::Letters;
    s.Options.RowFormat = TZoneFormat::Number;
    s.Shadow = true;
    WriteContactMirrorSettings(ini, s);
    EXPECT_EQ(ini.ReadInteger("ChildList", "RowCharNum", -1), 1);
    EXPECT_EQ(ini.ReadInteger("ChildList", "ColCharNum", -1), 0);
    const TContactMirrorSettings back = ReadContactMirrorSettings(ini);
    EXPECT_EQ(back.Options.Fields, (std::vector<int>{8, 1, 5}));
    EXPECT_EQ(back.Options.ColumnFormat, TZoneFormat::Letters);
    EXPECT_EQ(back.Options.RowFormat, TZoneFormat::Number);
    EXPECT_TRUE(back.Shadow);
    // Unknown codes are skipped, reading stops at the first missing key.
    ini.WriteInteger("ChildList", "R1", 42);
    ini.WriteInteger("ChildList", "R4", 3);
    EXPECT_EQ(ReadContactMirrorSettings(ini).Options.Fields, (std::vector<int>{8, 5}));
}

} // namespace
} // namespace velto
