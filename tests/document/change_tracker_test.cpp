// The change state of a document: what counts as a change since the last save, and what does not.
#include "document/change_tracker.h"
#include "document/drawing_file.h"
#include "model/bauteil.h"
#include "model/bezier.h"
#include "model/pixel_bitmap.h"
#include "model/text.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace velto;

namespace {

void AddCurve(TDocument& doc, int page, uint32_t colour = 0x42) {
    auto curve = std::make_unique<TBezier>();
    curve->LineColor = colour;
    doc.Page(page).Append(std::move(curve));
}

} // namespace

TEST(ChangeTrackerTest, NothingCountsBeforeTheFirstMarkExceptTheFlag) {
    TDocument doc;
    TChangeTracker tracker;
    AddCurve(doc, 0);
    EXPECT_FALSE(tracker.Changed(doc));
    doc.Modified = true;
    EXPECT_TRUE(tracker.Changed(doc));
}

TEST(ChangeTrackerTest, EditsCountViewChangesDoNot) {
    struct Case {
        const char* what;
        std::function<void(TDocument&)> change;
        bool counts;
    };
    const Case cases[] = {
        {"element added", [](TDocument& d) { AddCurve(d, 1); }, true},
        {"element recoloured", [](TDocument& d) { d.Page(0).ElementAt(0)->LineColor = 7; }, true},
        {"element removed", [](TDocument& d) { d.Page(0).Remove(d.Page(0).ElementAt(0)); }, true},
        {"magnet line", [](TDocument& d) { d.Page(0).MagnetLinesV.push_back(30); }, true},
        {"page renamed", [](TDocument& d) { d.Page(1).PageName = "Power"; }, true},
        {"page size", [](TDocument& d) { d.Page(0).PageWidth = 420; }, true},
        {"page memo", [](TDocument& d) { d.Page(0).Memo = "note"; }, true},
        {"page added", [](TDocument& d) { d.AddPage(); }, true},
        {"page removed", [](TDocument& d) { d.RemovePage(1); }, true},
        {"pages swapped", [](TDocument& d) { d.MovePage(0, 1); }, true},
        {"user variable",
         [](TDocument& d) {
             d.UserVariables.push_back({"A", "1"});
         },
         true},
        {"flag", [](TDocument& d) { d.Modified = true; }, true},
        {"zoom", [](TDocument& d) { d.Page(0).Zoom = 3; }, false},
        {"scroll", [](TDocument& d) { d.Page(1).ScrollX = 300; }, false},
        {"current page", [](TDocument& d) { d.SetCurrentPageIndex(1); }, false},
        {"selection", [](TDocument& d) { d.Page(0).ElementAt(0)->Selected = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDocument doc;
        doc.AddPage();
        AddCurve(doc, 0);
        TChangeTracker tracker;
        tracker.MarkUnchanged(doc);
        EXPECT_FALSE(tracker.Changed(doc));
        c.change(doc);
        EXPECT_EQ(tracker.Changed(doc), c.counts);
        tracker.MarkUnchanged(doc);
        doc.Modified = false;
        EXPECT_FALSE(tracker.Changed(doc));
    }
}

TEST(ChangeTrackerTest, ChangingBackCountsAsUnchanged) {
    TDocument doc;
    AddCurve(doc, 0, 0x42);
    TChangeTracker tracker;
    tracker.MarkUnchanged(doc);
    doc.Page(0).ElementAt(0)->LineColor = 0x99;
    EXPECT_TRUE(tracker.Changed(doc));
    EXPECT_TRUE(tracker.PageChanged(doc, 0));
    doc.Page(0).ElementAt(0)->LineColor = 0x42;
    EXPECT_FALSE(tracker.Changed(doc));
}

TEST(ChangeTrackerTest, PagesTakenFromTheBytesTheyWereReadFromCountAsUnchanged) {
    TDocument doc;
    AddCurve(doc, 0);
    doc.AddPage();
    AddCurve(doc, 1);
    auto picture = std::make_unique<TPixelBitmap>();
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture->SetPicture(image);
    doc.Page(1).Append(std::move(picture)); // its page is written again when marked
    std::vector<TByteRange> written;
    const QByteArray data = WriteDrawing(doc, {}, &written);
    TDocument read;
    const TLoadResult result = ReadDrawing(data, read);
    ASSERT_TRUE(result.Succeeded());
    ASSERT_EQ(result.PageContents.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(result.PageContents[i].Offset, written[i].Offset) << i;
        EXPECT_EQ(result.PageContents[i].Size, written[i].Size) << i;
    }
    // The stored bytes of a page are the bytes writing it again gives.
    const TByteRange first = result.PageContents[0];
    EXPECT_EQ(TChangeTracker::PageFingerprint(read.Page(0),
                                              QByteArrayView(data).sliced(first.Offset, first.Size)),
              TChangeTracker::PageFingerprint(read.Page(0)));

    TChangeTracker tracker;
    tracker.MarkUnchanged(read, {data, result.PageContents});
    EXPECT_FALSE(tracker.Changed(read));
    read.Page(0).ElementAt(0)->LineColor = 7;
    EXPECT_TRUE(tracker.Changed(read));
    read.Page(0).ElementAt(0)->LineColor = 0x42;
    EXPECT_FALSE(tracker.Changed(read));
    read.Page(1).ElementAt(0)->LineColor = 9; // the page with the picture
    EXPECT_TRUE(tracker.Changed(read));

    // Stored bytes that are not what the pages write (a font replaced when reading, another
    // writer's file) are noticed on the first page: every page is written instead, and the
    // drawing counts as unchanged.
    TDocument again;
    ASSERT_TRUE(ReadDrawing(data, again).Succeeded());
    QByteArray altered = data;
    altered[qsizetype(first.Offset + first.Size - 1)] ^= 1;
    TChangeTracker wrong;
    wrong.MarkUnchanged(again, {altered, result.PageContents});
    EXPECT_FALSE(wrong.Changed(again));
    again.Page(0).ElementAt(0)->LineColor = 7;
    EXPECT_TRUE(wrong.Changed(again));
    again.Page(0).ElementAt(0)->LineColor = 0x42;
    TChangeTracker fewer;
    fewer.MarkUnchanged(again, {data, {first}}); // not one range per page: pages written again
    EXPECT_FALSE(fewer.Changed(again));
}

// A first page of plain shapes and a later page whose texts store what they show (a variable,
// a component's label): the later page's stored bytes hold the shown text, which a fingerprint
// leaves out, so it is written again and the drawing still counts as unchanged.
TEST(ChangeTrackerTest, LaterPagesWithShownTextsCountAsUnchangedAfterReading) {
    struct TCase {
        const char* Name;
        std::function<TElementPtr()> Make;
    };
    const TCase cases[] = {
        {"text with a variable",
         [] {
             auto text = std::make_unique<TText>();
             text->SetText(QStringLiteral("Sheet <PAGENO>"));
             return TElementPtr(std::move(text));
         }},
        {"component", [] {
             auto part = std::make_unique<TBauteil>();
             part->Identifier = QStringLiteral("K1");
             part->IdentifierText.SetText(QStringLiteral("K1"));
             return TElementPtr(std::move(part));
         }},
    };
    for (const TCase& c : cases) {
        TDocument doc;
        AddCurve(doc, 0);
        doc.AddPage();
        doc.Page(1).Append(c.Make());
        const QByteArray data = WriteDrawing(doc);
        TDocument read;
        const TLoadResult result = ReadDrawing(data, read);
        ASSERT_TRUE(result.Succeeded()) << c.Name;
        TChangeTracker tracker;
        tracker.MarkUnchanged(read, {data, result.PageContents});
        EXPECT_FALSE(tracker.Changed(read)) << c.Name;
        read.Page(1).ElementAt(0)->Move({10, 0});
        EXPECT_TRUE(tracker.Changed(read)) << c.Name;
    }
}
