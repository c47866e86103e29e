/*
 * Checks the form-sheet file, which carries only the elements of one page that are flagged as form
 * sheet. WriteFormSheetFile starts with the version as a negative int32, adds the user variables
 * from version 60 on, then writes the element stream and the zone grid. ReadFormSheetFile puts the
 * read elements, flagged, in front of the page's own elements and takes over the grid and the
 * variables. A file with no leading version reads as version 40, a version past 80 is refused as
 * newer, and a damaged file leaves the page as it was.
 */
#include "document/element_stream.h"
#include "document/file_fixtures.h"
#include "document/formsheet_file.h"
#include "model/bezier.h"
#include "model/lpunkt.h"

#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// Each curve's colour serves as its name, so the order after reading can be checked by colour
// alone.
std::unique_ptr<TBezier> curve(bool formSheet, TColor colour) {
    auto element = std::make_unique<TBezier>();
    element->SetFormSheet(formSheet);
    element->LineColor = colour;
    return element;
}

// An element stream of n junction points, written by the element writer: their record is the
// same in every version, so the stream fits files of any version.
QByteArray stream(int n) {
    TElementList elements;
    for (int i = 0; i < n; ++i)
        elements.push_back(std::make_unique<TLoetpunkt>(TRPoint{float(i), 0}));
    TByteWriter out;
    WriteElementStream(out, elements, TWriteContext{});
    return out.TakeData();
}

// A fresh page's grid never equals this one in the cases below, so comparing with it tells whether
// the file's grid was taken over.
TZoneGrid customGrid() {
    TZoneGrid grid;
    grid.ColumnCount = 4;
    grid.FirstRow = 0;
    return grid;
}

} // namespace

TEST(FormSheetFileTest, WritesOnlyTheFormSheetLayerAndReadsItBackFlagged) {
    TDocument doc;
    doc.UserVariables = {{"Firma", "X"}};
    TPage& page = doc.Page(0);
    page.Append(curve(true, 1));
    page.Append(curve(false, 2));
    page.Append(curve(true, 3));
    page.ZoneGrid = customGrid();
    const QByteArray file = WriteFormSheetFile(doc, page);

    TByteWriter expected;
    // The negative first int32 both marks a versioned file and gives its version, here 80.
    expected.WriteInt32(-80);
    WriteFixtureVariables(expected, {"Firma|X"}, 80);
    TElementList formSheet;
    formSheet.push_back(curve(true, 1));
    formSheet.push_back(curve(true, 3));
    WriteElementStream(expected, formSheet, TWriteContext{});
    customGrid().Write(expected);
    EXPECT_EQ(file.toHex(), expected.Data().toHex());

    TDocument target;
    TPage& into = target.Page(0);
    // One ordinary element is already on the page, to show where the read form sheet lands.
    into.Append(curve(false, 9));
    const TLoadResult result = ReadFormSheetFile(file, target, into);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(result.Version, 80);
    ASSERT_EQ(into.ElementCount(), 3);
    EXPECT_EQ(into.ElementAt(0)->LineColor, 1);
    EXPECT_EQ(into.ElementAt(1)->LineColor, 3);
    EXPECT_TRUE(into.ElementAt(1)->FormSheet);
    EXPECT_EQ(into.ElementAt(2)->LineColor, 9); // the form sheet goes below the drawing
    EXPECT_EQ(into.ZoneGrid, customGrid());
    EXPECT_EQ(target.UserVariables, doc.UserVariables);
}

TEST(FormSheetFileTest, VersionsFromTheFirstInt32) {
    struct Case {
        const char* name;
        QByteArray bytes;
        TLoadStatus status;
        int version;
        int elements;
        bool zoneGrid;
    };
    auto file = [](int32_t first, QStringList variables, int version, QByteArray elements,
                   bool grid) {
        TByteWriter out;
        // A zero means the oldest kind: no version is written and the file opens straight with the
        // element stream.
        if (first != 0) out.WriteInt32(first);
        if (version >= 60) WriteFixtureVariables(out, variables, version);
        out.WriteBytes(elements);
        if (grid) customGrid().Write(out);
        return out.TakeData();
    };
    const Case cases[] = {
        {"oldest kind, empty", QByteArray("\xFF\xFF\xFF\xFF", 4), TLoadStatus::Ok, 40, 0, false},
        {"oldest kind, two elements", stream(2), TLoadStatus::Ok, 40, 2, false},
        {"oldest kind with zone grid", stream(1) + file(0, {}, 40, {}, true), TLoadStatus::Ok, 40,
         1, true},
        {"version 70", file(-70, {"a|b"}, 70, stream(1), true), TLoadStatus::Ok, 70, 1, true},
        {"version 55: no variables", file(-55, {}, 55, stream(1), false), TLoadStatus::Ok, 55, 1,
         false},
        {"version 59: no variables", file(-59, {}, 59, stream(1), false), TLoadStatus::Ok, 59, 1,
         false},
        {"version 60: variables", file(-60, {"a|b"}, 60, stream(1), false), TLoadStatus::Ok, 60,
         1, false},
        {"version 80 without zone grid", file(-80, {}, 80, stream(2), false), TLoadStatus::Ok, 80,
         2, false},
        {"newer", file(-81, {}, 80, stream(1), true), TLoadStatus::Newer, 81, 0, false},
        {"much newer", file(INT32_MIN, {}, 80, stream(1), true), TLoadStatus::Newer, 81, 0, false},
        {"half a zone grid", file(-80, {}, 80, stream(1), false) + QByteArray(16, '\0'),
         TLoadStatus::Damaged, 80, 0, false},
        {"unknown kind", file(-80, {}, 80, QByteArray("\0\0\0\0\x0D", 5), false),
         TLoadStatus::Damaged, 80, 0, false},
        {"empty file", QByteArray(), TLoadStatus::Damaged, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDocument doc;
        TPage& page = doc.Page(0);
        page.Append(curve(false, 7));
        const TLoadResult result = ReadFormSheetFile(c.bytes, doc, page);
        EXPECT_EQ(result.Status, c.status);
        if (c.status != TLoadStatus::Damaged) {
            EXPECT_EQ(result.Version, c.version);
        }
        // Only successful reads append; Newer and Damaged leave the single element the page
        // started with.
        EXPECT_EQ(page.ElementCount(), 1 + c.elements);
        EXPECT_EQ(page.ZoneGrid == customGrid(), c.zoneGrid);
        // The appended elements form the form-sheet block at the start of the page, so its end
        // equals their count.
        EXPECT_EQ(page.FormSheetBlockEnd(), c.elements);
        // Variables are read from version 60 on.
        const bool variables = c.status == TLoadStatus::Ok && c.version >= 60 &&
                               QByteArrayView(c.bytes).indexOf(QByteArrayView("a|b")) >= 0;
        // Only the cases for versions 60 and 70 write the pair a|b, so they alone expect one
        // variable.
        EXPECT_EQ(doc.UserVariables.size(), variables ? 1u : 0u);
    }
}
