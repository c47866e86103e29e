// Every element kind inside real containers: a drawing file and an undo snapshot.
#include "document/drawing_file.h"
#include "document/file_fixtures.h"
#include "document/records_support.h"
#include "document/undo_snapshot.h"
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text_rect.h"
#include "model/bauteil.h"
#include "model/lpunkt.h"
#include "model/polygon.h"

#include <gtest/gtest.h>

using namespace velto;
using namespace velto::test;

namespace {

// One element of every kind a page can hold, in kind order.
TElementList EveryKind() {
    // Thirteen elements are appended, and kEveryKind below lists their expected kinds in the same
    // order, so the picture is at index 8 in every test that casts it.
    TElementList list;
    auto kreis = std::make_unique<TKreis>(TRRect{0, 0, 100, 60});
    list.push_back(std::move(kreis));
    list.push_back(std::make_unique<TRechteck>(TRRect{10, 10, 90, 50}, 8));
    auto text = std::make_unique<TText>();
    text->SetText(QStringLiteral("Hallo"));
    list.push_back(std::move(text));
    auto line = std::make_unique<TPolyLine>();
    line->Points = {{0, 0}, {50, 50}, {100, 0}};
    list.push_back(std::move(line));
    auto polygon = std::make_unique<TPolygon>();
    polygon->Points = {{0, 0}, {50, 50}, {100, 0}};
    list.push_back(std::move(polygon));
    auto group = std::make_unique<TGruppe>();
    // The group holds one contact, so its record carries a nested member and is not empty.
    group->Add(std::make_unique<TKontakt>());
    list.push_back(std::move(group));
    auto component = std::make_unique<TBauteil>();
    component->SetIdentifier(QStringLiteral("R1"));
    auto leg = std::make_unique<TPolyLine>();
    leg->Points = {{0, 0}, {0, 40}};
    // The component's symbol holds one two-point line, so the component record writes a nested
    // symbol list.
    component->Symbol.Add(std::move(leg));
    list.push_back(std::move(component));
    list.push_back(std::make_unique<TLoetpunkt>(TRPoint{50, 50}));
    auto picture = std::make_unique<TPixelBitmap>();
    QImage image(3, 2, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    picture->SetPicture(image);
    picture->PictureCorners = {TRPoint{0, 0}, TRPoint{30, 0}, TRPoint{30, 20}, TRPoint{0, 20}};
    list.push_back(std::move(picture));
    list.push_back(std::make_unique<TTextRect>());
    list.push_back(std::make_unique<TKontakt>());
    auto curve = std::make_unique<TBezier>();
    curve->Points = {{0, 0}, {10, 20}, {30, 20}, {40, 0}};
    list.push_back(std::move(curve));
    // After the second point moves, RecalcDimension updates the derived values to the new points
    // before the element is stored.
    auto dimension = TBemassung::NewForTool(dimStandard, {0, 0});
    dimension->DimPoint2 = {500, 0};
    dimension->RecalcDimension();
    list.push_back(std::move(dimension));
    return list;
}

// Lists only the page's top-level elements; members of the group and the component add no entries.
std::vector<int> KindsOf(const TPage& page) {
    std::vector<int> kinds;
    for (const TElementPtr& element : page.Elements())
        kinds.push_back(element->Kind);
    return kinds;
}

// Thirteen kinds, one per element of EveryKind in append order; the value 13 does not occur.
const std::vector<int> kEveryKind = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};

} // namespace

// Write, read, write again: both files must match byte for byte, and the load result must count
// the single component and the single text.
TEST(RecordsInFilesTest, DrawingWithEveryKindReadsBackToTheSameBytes) {
    TDocument doc;
    for (TElementPtr& element : EveryKind())
        doc.Page(0).Append(std::move(element));
    const QByteArray file = WriteDrawing(doc);

    TDocument read;
    const TLoadResult result = ReadDrawing(file, read);
    ASSERT_TRUE(result.Succeeded()) << result.Detail.toStdString();
    EXPECT_EQ(KindsOf(read.Page(0)), kEveryKind);
    EXPECT_EQ(result.Loaded.Components.size(), 1u);
    EXPECT_EQ(result.Loaded.Texts.size(), 1u);
    const QByteArray again = WriteDrawing(read);
    // differ stops at the first unequal byte or at the shorter length; on failure the message
    // prints 24 bytes starting eight before it.
    qsizetype differ = 0;
    while (differ < file.size() && differ < again.size() && file[differ] == again[differ])
        ++differ;
    EXPECT_EQ(again.toHex(), file.toHex()) << "first difference at byte " << differ << ": "
                                           << file.mid(differ - 8, 24).toHex().toStdString();
    // Index 8 is the picture; its 3 by 2 pixels must survive the drawing file.
    const auto& picture = static_cast<const TPixelBitmap&>(*read.Page(0).ElementAt(8));
    EXPECT_EQ(picture.Bitmap.size(), QSize(3, 2));
}

TEST(RecordsInFilesTest, UndoSnapshotLeavesPicturesWithoutPixels) {
    TPage page;
    for (TElementPtr& element : EveryKind())
        page.Append(std::move(element));
    // The snapshot still holds all 13 elements, but the picture comes back without pixels and
    // keeps only the original's PictureId.
    const QByteArray snapshot = WriteUndoSnapshot(page, false);
    TUndoSnapshot read = ReadUndoSnapshot(snapshot);
    ASSERT_EQ(read.Elements.size(), kEveryKind.size());
    const auto& picture = static_cast<const TPixelBitmap&>(*read.Elements[8]);
    EXPECT_TRUE(picture.Bitmap.isNull());
    EXPECT_EQ(picture.PictureId, static_cast<const TPixelBitmap&>(*page.ElementAt(8)).PictureId);
}

TEST(RecordsInFilesTest, DamagedRecordInAPageIsReportedNotRead) {
    TDocument doc;
    for (TElementPtr& element : EveryKind())
        doc.Page(0).Append(std::move(element));
    // With a second page the file holds two pages, yet PagesRead must be 0: damage inside page one
    // stops reading before any page completes.
    doc.AddPage();
    const QByteArray file = WriteDrawing(doc);
    // Cut inside the element records of the first page: no page is read completely.
    for (qsizetype at : {qsizetype(100), file.size() / 3}) {
        // Both cuts, at byte 100 and at a third of the file, must give DamagedPages with no page
        // read, not a partial success.
        TDocument read;
        const TLoadResult result = ReadDrawing(file.first(at), read);
        EXPECT_EQ(result.Status, TLoadStatus::DamagedPages) << at;
        EXPECT_EQ(result.PagesRead, 0);
    }
}

// Version 70 links are names; after reading, each name that matches becomes a GUID link, and every
// old name is cleared.
TEST(RecordsInFilesTest, OldLinkNamesBecomeLinksAfterReading) {
    // Version 70: a text naming its target "Ziel", a group holding that target, and a text
    // naming a target that does not exist.
    auto text = [](const char* source, const char* oldLink) {
        TTextFixture f;
        f.Source = QString::fromUtf8(source);
        f.OldLink = QString::fromUtf8(oldLink);
        return TextRecord(70, f);
    };
    TByteWriter elements;
    // Counts are written as count minus one: 2 gives the three top-level elements asserted below,
    // and the group's 0 gives its single member.
    elements.WriteInt32(2);
    elements.WriteByte(kindText);
    elements.WriteBytes(text("Quelle", "Ziel"));
    elements.WriteByte(kindGruppe);
    elements.WriteInt32(0);
    elements.WriteByte(kindText);
    elements.WriteBytes(text("Ziel", ""));
    elements.WriteByte(kindText);
    elements.WriteBytes(text("Waise", "Nirgends"));
    TFixtureDrawing drawing;
    drawing.Pages[0].Elements = elements.Data();

    TDocument doc;
    // The drawing is laid out for version 70, so the reader takes an OldLink field from each text
    // record.
    const TLoadResult result = ReadDrawing(FixtureDrawing(drawing, 70), doc);
    ASSERT_TRUE(result.Succeeded()) << result.Detail.toStdString();
    const TPage& page = doc.Page(0);
    ASSERT_EQ(page.ElementCount(), 3);
    const auto& source = static_cast<const TText&>(*page.ElementAt(0));
    // The target is inside the group, so resolution must search group members as well as the top
    // level; its source text "Ziel" matches the old link name.
    const auto& target = static_cast<const TText&>(*page.ElementAt(1)->Members()->front());
    const auto& orphan = static_cast<const TText&>(*page.ElementAt(2));
    EXPECT_EQ(source.LinkTargetId, target.LinkId);
    EXPECT_TRUE(orphan.LinkTargetId.isNull());
    for (const TText* t : {&source, &target, &orphan})
        EXPECT_TRUE(t->OldLinkName.isEmpty());
}
