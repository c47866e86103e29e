/*
 * Tests for TUndoHistory, which snapshots a whole page into a step before each change, moves steps
 * between the undo and redo lists, and hands back a TUndoResult. Pages are compared as the bytes
 * WritePageContent writes, so any difference in elements, form-sheet elements or magnet lines
 * shows. The tests also cover the 30-step limit, the redo list being cleared by a new step, and
 * the picture cache, which keeps pixels only while a step names their id. They also cover the
 * before-state that a tool stores at its start and turns into the step when it finishes, and the
 * recorder that passes the document's page-number switch into each step.
 */
#include "document/page.h"
#include "document/undo_snapshot.h"
#include "editor/undo_history.h"
#include "editor/undo_recorder.h"
#include "model/gruppe.h"
#include "model/pixel_bitmap.h"
#include "model/rechteck.h"
#include "model/bauteil.h"
#include "model/text.h"

#include <gtest/gtest.h>

using namespace velto;

namespace {

// Serialising the whole page gives one byte array, so equal arrays mean an exactly restored page.
QByteArray Content(const TPage& page) {
    TByteWriter out;
    WritePageContent(out, page);
    return out.TakeData();
}

// The line colour identifies which state of the page a test is looking at.
TElement* AddRect(TPage& page, TColor colour, float left = 0) {
    auto rect = std::make_unique<TRechteck>(TRRect{left, 0, left + 100, 50});
    rect->LineColor = colour;
    return page.Append(std::move(rect));
}

// Filled with one colour, so the pixel at (0, 0) tells which picture came back.
QImage SmallImage(QRgb colour) {
    QImage image(4, 3, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Appends to a loose list rather than the page, so the picture can also go into a group. The list
// owns it; the raw pointer stays valid as long as the element lives.
TPixelBitmap* AddPicture(TElementList& list, QRgb colour) {
    auto picture = std::make_unique<TPixelBitmap>();
    picture->SetPicture(SmallImage(colour));
    picture->SetAxisParallelFrame({50, 50}, 40, 30);
    TPixelBitmap* raw = picture.get();
    list.push_back(std::move(picture));
    return raw;
}

// Depth-first with each element before its members, so a loose picture ahead of a group comes
// first.
std::vector<TPixelBitmap*> Pictures(const TElementList& list) {
    std::vector<TPixelBitmap*> out;
    for (const TElementPtr& e : list) {
        if (auto* p = dynamic_cast<TPixelBitmap*>(e.get())) out.push_back(p);
        if (const TElementList* members = e->Members()) {
            const auto inner = Pictures(*members);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

} // namespace

// Each Record snapshots the colour set just before, from 0 to 30. Only 30 steps are kept, so the
// snapshot of colour 0 is dropped and undoing ends at colour 1.
TEST(UndoHistoryTest, ThirtyOneChangesGiveThirtyUndoSteps) {
    TPage page;
    TElement* rect = AddRect(page, 0);
    TUndoHistory history;
    for (int change = 1; change <= 31; ++change) {
        history.Record(page);
        page.ElementAt(0)->LineColor = change;
    }
    EXPECT_EQ(history.UndoCount(), 30);
    for (int step = 30; step >= 1; --step) {
        ASSERT_TRUE(history.Undo(page).Done);
        EXPECT_EQ(page.ElementAt(0)->LineColor, step);
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(page).Done); // the 31st undo does nothing
    EXPECT_EQ(page.ElementAt(0)->LineColor, 1);
    EXPECT_EQ(history.RedoCount(), 30);
    for (int step = 2; step <= 31; ++step) {
        ASSERT_TRUE(history.Redo(page).Done);
        EXPECT_EQ(page.ElementAt(0)->LineColor, step);
    }
    EXPECT_FALSE(history.Redo(page).Done);
    (void)rect;
}

// Each Record and each Undo notifies once: two records and two undos give 4.
TEST(UndoHistoryTest, NewChangeDiscardsRedo) {
    TPage page;
    AddRect(page, 1);
    TUndoHistory history;
    int notified = 0;
    history.OnChanged = [&] { ++notified; };
    history.Record(page);
    page.ElementAt(0)->LineColor = 2;
    history.Record(page);
    page.ElementAt(0)->LineColor = 3;
    history.Undo(page);
    history.Undo(page);
    EXPECT_EQ(history.RedoCount(), 2);
    EXPECT_EQ(notified, 4);

    // This step snapshots colour 1, the state the two undos left, and empties the redo list.
    history.Record(page);
    page.ElementAt(0)->LineColor = 9;
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(page).Done);
    EXPECT_EQ(page.ElementAt(0)->LineColor, 9);
    ASSERT_TRUE(history.Undo(page).Done);
    EXPECT_EQ(page.ElementAt(0)->LineColor, 1);
}

TEST(UndoHistoryTest, UndoAndRedoRestoreElementsAndMagnetLinesExactly) {
    TPage page;
    AddRect(page, 1, 0);
    AddRect(page, 2, 200);
    auto sheetRect = std::make_unique<TRechteck>(TRRect{10, 10, 20, 20});
    sheetRect->SetFormSheet(true);
    page.Append(std::move(sheetRect));
    page.MagnetLinesH = {100, 250.5f};
    page.MagnetLinesV = {30};
    const QByteArray before = Content(page);

    TUndoHistory history;
    // The second argument comes back as ComponentPageNumbers when the step is undone.
    history.Record(page, true);
    page.Remove(page.ElementAt(1));
    AddRect(page, 7, 500);
    page.MagnetLinesH.clear();
    page.MagnetLinesV = {1, 2, 3};
    const QByteArray after = Content(page);

    const TUndoResult undone = history.Undo(page);
    ASSERT_TRUE(undone.Done);
    EXPECT_TRUE(undone.ComponentPageNumbers); // the status byte of the step
    EXPECT_EQ(Content(page), before);
    EXPECT_EQ(page.MagnetLinesH, (std::vector<float>{100, 250.5f}));
    ASSERT_TRUE(history.Redo(page).Done);
    EXPECT_EQ(Content(page), after);
    ASSERT_TRUE(history.Undo(page).Done);
    EXPECT_EQ(Content(page), before);
}

// One picture is loose and one sits in a group, so the cache must be filled and restored through
// members too.
TEST(UndoHistoryTest, PicturesComeBackFromTheCacheAlsoInsideGroups) {
    TPage page;
    TElementList list;
    TPixelBitmap* loose = AddPicture(list, qRgb(255, 0, 0));
    auto group = std::make_unique<TGruppe>();
    TElementList inner;
    TPixelBitmap* grouped = AddPicture(inner, qRgb(0, 0, 255));
    for (auto& e : inner)
        group->Add(std::move(e));
    list.push_back(std::move(group));
    const int32_t looseId = loose->PictureId, groupedId = grouped->PictureId;
    page.AppendAll(std::move(list));
    const QByteArray before = Content(page);

    TUndoHistory history;
    history.Record(page);
    EXPECT_EQ(history.CachedPictureCount(), 2);
    page.ClearElements();
    ASSERT_TRUE(history.Undo(page).Done);

    EXPECT_EQ(Content(page), before);
    const auto pictures = Pictures(page.Elements());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->PictureId, looseId);
    EXPECT_EQ(pictures[0]->Bitmap.size(), QSize(4, 3));
    EXPECT_EQ(pictures[0]->Bitmap.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(pictures[1]->PictureId, groupedId);
    EXPECT_EQ(pictures[1]->Bitmap.pixel(0, 0), qRgb(0, 0, 255));
    // The redo step (the empty page) refers to no picture, the undo list is empty: purged.
    EXPECT_EQ(history.CachedPictureCount(), 0);
    ASSERT_TRUE(history.Redo(page).Done);
    EXPECT_EQ(page.ElementCount(), 0);
    // Undo moved the emptied page onto the redo list and the restored page onto the undo list.
    // After redo the undo step names both pictures again.
    EXPECT_EQ(history.CachedPictureCount(), 2); // the undo step holds both pictures again
}

TEST(UndoHistoryTest, CacheKeepsOnlyPicturesThatAStepRefersTo) {
    TPage page;
    TElementList list;
    TPixelBitmap* picture = AddPicture(list, qRgb(1, 2, 3));
    const int32_t oldId = picture->PictureId;
    page.AppendAll(std::move(list));
    TUndoHistory history;
    history.Record(page);
    // A picture operation draws a new id: the old pixels stay cached for the step.
    picture->BrightenPicture(10);
    history.Record(page);
    EXPECT_TRUE(history.HasCachedPicture(oldId));
    EXPECT_TRUE(history.HasCachedPicture(picture->PictureId));
    page.ClearElements();
    for (int i = 0; i < TUndoHistory::kMaxUndoSteps; ++i)
        history.Record(page);
    // Both steps that named the pictures fell off the list.
    EXPECT_EQ(history.CachedPictureCount(), 0);
}

TEST(UndoHistoryTest, BeforeStateBecomesTheStep) {
    TPage page;
    AddRect(page, 1);
    TUndoHistory history;
    const QByteArray before = Content(page);
    // A stored before-state takes the place of the current page in the next Record and is then
    // cleared.
    history.StoreBefore(page);
    EXPECT_TRUE(history.HasBefore());
    AddRect(page, 2, 300); // a tool builds its element
    page.ElementAt(0)->LineColor = 5;
    history.Record(page); // finished: the step is the state before the tool started
    EXPECT_FALSE(history.HasBefore());
    const QByteArray finished = Content(page);
    ASSERT_TRUE(history.Undo(page).Done);
    EXPECT_EQ(Content(page), before);
    ASSERT_TRUE(history.Redo(page).Done);
    EXPECT_EQ(Content(page), finished);

    // Without a stored before-state nothing is recorded and false comes back.
    EXPECT_FALSE(history.RecordFromBefore());
    history.StoreBefore(page);
    // After ClearBefore, Record snapshots the current page: undo gives colour 6, not the 5 seen
    // when the state was stored.
    history.ClearBefore(); // the creation was cancelled
    page.ElementAt(0)->LineColor = 6;
    history.Record(page);
    page.ElementAt(0)->LineColor = 7;
    history.Undo(page);
    EXPECT_EQ(page.ElementAt(0)->LineColor, 6);
}

// The picture exists only in the before-state when the step is recorded, yet its pixels are cached
// and come back with undo.
TEST(UndoHistoryTest, BeforeStateKeepsPicturesTheToolRemoves) {
    TPage page;
    TElementList list;
    AddPicture(list, qRgb(9, 9, 9));
    page.AppendAll(std::move(list));
    TUndoHistory history;
    history.StoreBefore(page);
    page.ClearElements();
    ASSERT_TRUE(history.RecordFromBefore());
    EXPECT_EQ(history.CachedPictureCount(), 1);
    ASSERT_TRUE(history.Undo(page).Done);
    const auto pictures = Pictures(page.Elements());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->Bitmap.pixel(0, 0), qRgb(9, 9, 9));
}

TEST(UndoRecorderTest, PageRecorderRecordsWithTheDocumentSwitch) {
    TPage page;
    AddRect(page, 1);
    TUndoHistory history;
    bool pageNumbers = true;
    // The lambda is read when a step is recorded, so the switch's value at that moment goes into
    // the step.
    TPageUndoRecorder recorder(history, page, [&] { return pageNumbers; });
    recorder.SaveBeforeState();
    EXPECT_TRUE(history.HasBefore());
    recorder.ClearBeforeState();
    EXPECT_FALSE(history.HasBefore());
    RecordUndoFunction(recorder)(); // as the editing operations call it
    page.ElementAt(0)->LineColor = 2;
    const TUndoResult result = history.Undo(page);
    EXPECT_TRUE(result.ComponentPageNumbers);
    EXPECT_EQ(page.ElementAt(0)->LineColor, 1);
}

// The Loaded lists point at the elements now on the page, including a text nested in a group, and
// the component keeps its ComponentId.
TEST(UndoHistoryTest, UndoReportsTheComponentsAndTextsItBroughtBack) {
    TPage page;
    TElement* component = page.Append(std::make_unique<TBauteil>());
    auto group = std::make_unique<TGruppe>();
    group->Add(std::make_unique<TText>());
    page.Append(std::move(group));
    const int32_t id = static_cast<TBauteil*>(component)->ComponentId;
    TUndoHistory history;
    history.Record(page);
    page.ClearElements();
    const TUndoResult result = history.Undo(page);
    ASSERT_EQ(result.Loaded.Components.size(), 1u);
    EXPECT_EQ(result.Loaded.Components[0], page.ElementAt(0));
    EXPECT_EQ(static_cast<TBauteil*>(page.ElementAt(0))->ComponentId, id);
    ASSERT_EQ(result.Loaded.Texts.size(), 1u);
    EXPECT_EQ(result.Loaded.Texts[0], page.ElementAt(1)->Members()->front().get());
}
