/*
 * Tests the editor's clipboard work on a TPage: copy, cut and delete of the selection; paste of
 * element streams, generated elements, text and pictures; duplication; undo of a paste; identity
 * fix-ups after a paste; the start of placing; and copying as a picture. The fixture routes
 * TClipboardEnv to a fake clipboard whose opening can fail a set number of times. It records
 * sleeps and message numbers instead of waiting or showing anything. A counting recorder shows
 * which undo calls each operation makes: element pastes keep a before state, while text and
 * picture pastes record at once. One test goes through the real QClipboard.
 */
#include "document/element_stream.h"
#include "document/page.h"
#include "editor/clipboard.h"
#include "editor/copy_as_picture.h"
#include "editor/paste_fixups.h"
#include "editor/pasted_text.h"
#include "editor/placing_start.h"
#include "editor/undo_history.h"
#include "editor/undo_recorder.h"
#include "model/gruppe.h"
#include "model/pixel_bitmap.h"
#include "model/rechteck.h"
#include "model/text_rect.h"
#include "model/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace velto;

namespace {

// The element stream's MIME format as a QString, the key under which copies are stored and looked
// up.
const QString kVelto = QString::fromLatin1(kVeltoMimeType);

// A clipboard that refuses the first FailuresLeft attempts to open it.
class TFakeClipboard : public TClipboardAccess {
public:
    int FailuresLeft = 0;
    // Counts every call to Open, failed ones included, so the number of attempts can be checked.
    int Opens = 0;
    bool Open() override {
        ++Opens;
        if (FailuresLeft > 0) {
            --FailuresLeft;
            return false;
        }
        return true;
    }
    // Null while nothing has been set, so tests can check with bool(Data) whether the last copy
    // left anything.
    const QMimeData* MimeData() const override { return Data.get(); }
    void SetMimeData(std::unique_ptr<QMimeData> data) override { Data = std::move(data); }
    std::unique_ptr<QMimeData> Data;
};

// Only counts the three undo calls, so tests can tell a step taken at once (Records) from a before
// state kept for later (Saves) or thrown away (Clears).
struct TCountingRecorder : TUndoRecorder {
    int Records = 0, Saves = 0, Clears = 0;
    void RecordUndo() override { ++Records; }
    void SaveBeforeState() override { ++Saves; }
    void ClearBeforeState() override { ++Clears; }
};

// A 100 by 50 rectangle starting at left; the returned pointer stays owned by the page.
TElement* AddRect(TPage& page, float left, bool selected, TColor colour = 0) {
    auto rect = std::make_unique<TRechteck>(TRRect{left, 0, left + 100, 50});
    rect->LineColor = colour;
    rect->Selected = selected;
    return page.Append(std::move(rect));
}

// Reference bytes: the same stream writer the clipboard uses, with an empty second argument, over
// the given elements in their order.
QByteArray Stream(const std::vector<TElement*>& elements) {
    TByteWriter out;
    WriteElementStream(out, std::vector<const TElement*>(elements.begin(), elements.end()), {});
    return out.TakeData();
}

std::unique_ptr<QMimeData> TextData(const QString& text) {
    auto mime = std::make_unique<QMimeData>();
    mime->setText(text);
    return mime;
}

class ClipboardTest : public ::testing::Test {
protected:
    // Sleep and ShowMessage only record their arguments, so retries cost no time and messages can
    // be compared.
    ClipboardTest() {
        Env.Clipboard = &Fake;
        Env.Sleep = [this](int ms) { Sleeps.push_back(ms); };
        Env.ShowMessage = [this](int message) { Messages.push_back(message); };
    }
    TFakeClipboard Fake;
    TClipboardEnv Env;
    std::vector<int> Sleeps;
    std::vector<int> Messages;
    TCountingRecorder Recorder;
};

} // namespace

// ---- Copy ----

TEST_F(ClipboardTest, CopyPutsOnlyTheSelectionStream) {
    // Only the two selected rectangles are copied, in page order, and no other format such as text
    // or image is offered.
    TPage page;
    AddRect(page, 0, false);
    TElement* a = AddRect(page, 200, true, 3);
    TElement* b = AddRect(page, 400, true, 4);
    ASSERT_TRUE(CopySelection(page, Env));
    ASSERT_TRUE(Fake.Data);
    EXPECT_EQ(Fake.Data->formats(), QStringList{kVelto});
    EXPECT_EQ(Fake.Data->data(kVelto), Stream({a, b}));
}

// An empty selection still counts as success, but it clears what was there before instead of
// keeping the old text.
TEST_F(ClipboardTest, CopyOfAnEmptySelectionLeavesTheClipboardEmpty) {
    TPage page;
    AddRect(page, 0, false);
    Fake.Data = TextData(QStringLiteral("old"));
    ASSERT_TRUE(CopySelection(page, Env));
    EXPECT_FALSE(Fake.Data);
}

TEST_F(ClipboardTest, BusyClipboardIsRetriedThenReported) {
    TPage page;
    AddRect(page, 0, true);
    struct Case {
        int failures;
        bool copied;
        std::vector<int> sleeps;
        std::vector<int> messages;
    };
    // Each retry waits 100 longer than the last. Four failures cost four waits, and the fifth open
    // succeeds. Five failures use up every attempt and report the busy message.
    const Case cases[] = {
        {0, true, {}, {}},
        {4, true, {100, 200, 300, 400}, {}},
        {5, false, {100, 200, 300, 400}, {kMsgClipboardBusy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failures);
        // Resets the fake so that opens, failures and data from the previous case do not carry
        // over.
        Fake = {};
        Fake.FailuresLeft = c.failures;
        Sleeps.clear();
        Messages.clear();
        EXPECT_EQ(CopySelection(page, Env), c.copied);
        // One open more than the failures, but never more than kOpenAttempts.
        EXPECT_EQ(Fake.Opens, std::min(c.failures + 1, kOpenAttempts));
        EXPECT_EQ(Sleeps, c.sleeps);
        EXPECT_EQ(Messages, c.messages);
        EXPECT_EQ(bool(Fake.Data), c.copied);
    }
}

// A cut must not delete or record anything when the copy fails. Once the clipboard opens, the
// element goes, one undo step is recorded and the clipboard holds the stream.
TEST_F(ClipboardTest, CutWithABusyClipboardDeletesNothing) {
    TPage page;
    AddRect(page, 0, true);
    Fake.FailuresLeft = 5;
    TDeleteOptions options;
    options.RecordUndo = RecordUndoFunction(Recorder);
    EXPECT_FALSE(CutSelection(page, Env, options));
    EXPECT_EQ(page.ElementCount(), 1);
    EXPECT_EQ(Recorder.Records, 0);
    Fake.FailuresLeft = 0;
    EXPECT_TRUE(CutSelection(page, Env, options));
    EXPECT_EQ(page.ElementCount(), 0);
    EXPECT_EQ(Recorder.Records, 1);
    EXPECT_TRUE(Fake.Data && Fake.Data->hasFormat(kVelto));
}

// ---- Delete ----

TEST_F(ClipboardTest, DeleteSparesProtectedElementsAndEmptiesGroups) {
    // The page holds a locked selected rectangle, a free selected one, an unselected one and a
    // group with one selected member.
    TPage page;
    AddRect(page, 0, true)->Locked = true;
    AddRect(page, 200, true);
    TElement* kept = AddRect(page, 400, false);
    auto group = std::make_unique<TGruppe>();
    group->Add(std::make_unique<TRechteck>(TRRect{0, 100, 10, 110}));
    group->Add(std::make_unique<TRechteck>(TRRect{0, 200, 10, 210}));
    (*group->Members())[1]->Selected = true; // selected inside an unselected group
    TElement* groupRaw = page.Append(std::move(group));
    page.MagnetLinesH = {1, 2, 3};
    page.MagnetLinesV = {4};

    // Index 1 of the horizontal lines is highlighted, so the line at 2 is deleted along with the
    // elements.
    TMagnetLineMarks marks;
    marks.SetHighlighted({TMagnetOrientation::Horizontal, 1}, true);
    marks.SetHighlighted({TMagnetOrientation::Vertical, 5}, true); // out of range: ignored
    TDeleteOptions options;
    options.RecordUndo = RecordUndoFunction(Recorder);
    options.MagnetMarks = &marks;
    // Two are deleted: the free rectangle and the selected group member. The locked rectangle
    // stays, and the group stays with one member.
    EXPECT_EQ(DeleteSelection(page, options), 2);
    EXPECT_EQ(Recorder.Records, 1);
    ASSERT_EQ(page.ElementCount(), 3);
    EXPECT_TRUE(page.ElementAt(0)->Locked);
    EXPECT_EQ(page.ElementAt(1), kept);
    EXPECT_EQ(page.ElementAt(2), groupRaw);
    EXPECT_EQ(groupRaw->Members()->size(), 1u);
    EXPECT_EQ(page.MagnetLinesH, (std::vector<float>{1, 3}));
    EXPECT_EQ(page.MagnetLinesV, (std::vector<float>{4}));
    EXPECT_FALSE(marks.Any());

    options.RecordUndo = {}; // placing mode: no undo step
    AddRect(page, 600, true);
    // Without RecordUndo the element is still deleted, but no step is added.
    EXPECT_EQ(DeleteSelection(page, options), 1);
    EXPECT_EQ(Recorder.Records, 1);
}

// ---- Paste of elements ----

TEST_F(ClipboardTest, PasteAppendsSelectedCopiesAroundTheirCentre) {
    TPage page;
    AddRect(page, 0, true, 3);
    ASSERT_TRUE(CopySelection(page, Env));
    const QByteArray copied = Fake.Data->data(kVelto);

    // The copy is appended after the existing element, which loses its selection, and only the
    // copy is selected.
    TPastedContent content = Paste(page, Recorder, Env, {});
    EXPECT_EQ(content.Source, TPasteSource::Elements);
    ASSERT_EQ(content.Elements.size(), 1u);
    ASSERT_EQ(page.ElementCount(), 2);
    EXPECT_FALSE(page.ElementAt(0)->Selected); // the selection was cleared
    EXPECT_EQ(page.ElementAt(1), content.Elements[0]);
    EXPECT_TRUE(content.Elements[0]->Selected);
    // Writing the pasted copy again gives the copied bytes, so nothing in it was changed on the
    // way.
    EXPECT_EQ(Stream(content.Elements), copied);
    // Reference is the centre of Bounds, and the bounds reach at least the rectangle's 0 to 100,
    // with one unit of slack.
    EXPECT_FLOAT_EQ(content.Reference.X, (content.Bounds.Left + content.Bounds.Right) / 2);
    EXPECT_FLOAT_EQ(content.Reference.Y, (content.Bounds.Top + content.Bounds.Bottom) / 2);
    EXPECT_LT(content.Bounds.Left, 1.f);
    EXPECT_GT(content.Bounds.Right, 99.f);
    // Element pastes take their undo step when the content is dropped (from the kept state).
    EXPECT_EQ(Recorder.Saves, 1);
    EXPECT_EQ(Recorder.Records, 0);
    EXPECT_EQ(Recorder.Clears, 0);
}

// Each block is empty, cut off or damaged. None may add an element or leave loaded components or
// texts, and each clears the before state the paste saved.
TEST_F(ClipboardTest, ShortOrDamagedBlocksPasteNothing) {
    TPage page;
    AddRect(page, 0, true);
    const QByteArray good = Stream(page.SelectedElements());
    for (const QByteArray& block :
         {QByteArray(), QByteArray("\xff\xff\xff\xff", 4), QByteArray("\x00\x00\x00\x00\x02", 5),
          good.left(good.size() - 3), QByteArray("\x00\x00\x00\x00\x0d\x00", 6)}) {
        SCOPED_TRACE(block.toHex().toStdString());
        auto mime = std::make_unique<QMimeData>();
        mime->setData(kVelto, block);
        Fake.Data = std::move(mime);
        // Fresh counts for each case, so that Clears is exactly one.
        Recorder = {};
        const TPastedContent content = Paste(page, Recorder, Env, {});
        EXPECT_TRUE(content.IsEmpty());
        EXPECT_TRUE(content.Loaded.Components.empty() && content.Loaded.Texts.empty());
        EXPECT_EQ(page.ElementCount(), 1);
        EXPECT_EQ(Recorder.Clears, 1); // the kept state is not left behind
    }
}

// With FormSheetEditing the copy is marked as form sheet and goes to the end of the form-sheet
// block, at index 1, instead of the end of the page.
TEST_F(ClipboardTest, PasteIntoTheFormSheetLayer) {
    TPage page;
    AddRect(page, 0, false);
    auto sheet = std::make_unique<TRechteck>(TRRect{0, 0, 5, 5});
    sheet->SetFormSheet(true);
    page.Append(std::move(sheet));
    TPage source;
    AddRect(source, 50, true);
    ASSERT_TRUE(CopySelection(source, Env));

    TPasteOptions options;
    options.FormSheetEditing = true;
    const TPastedContent content = Paste(page, Recorder, Env, std::move(options));
    ASSERT_EQ(content.Elements.size(), 1u);
    EXPECT_TRUE(content.Elements[0]->FormSheet);
    EXPECT_EQ(page.FormSheetBlockEnd(), 2);
    EXPECT_EQ(page.ElementAt(1), content.Elements[0]);
}

// An element waiting in PendingGenerated is pasted as the same object. The clipboard is never
// opened, although it holds text.
TEST_F(ClipboardTest, PendingGeneratedElementIsTakenInsteadOfTheClipboard) {
    TPage page;
    Fake.Data = TextData(QStringLiteral("ignored"));
    TPasteOptions options;
    auto table = std::make_unique<TRechteck>(TRRect{0, 0, 10, 10});
    TElement* raw = table.get();
    options.PendingGenerated = std::move(table);
    const TPastedContent content = Paste(page, Recorder, Env, std::move(options));
    EXPECT_EQ(content.Source, TPasteSource::Generated);
    ASSERT_EQ(content.Elements.size(), 1u);
    EXPECT_EQ(content.Elements[0], raw);
    EXPECT_EQ(Fake.Opens, 0);
}

// Duplicate deselects the original, pastes a copy with the original's line colour and leaves the
// stream on the clipboard, so a later Paste adds a third element.
TEST_F(ClipboardTest, DuplicateLeavesTheCopySelectedAndTheClipboardFilled) {
    TPage page;
    TElement* original = AddRect(page, 0, true, 5);
    const TPastedContent content = Duplicate(page, Recorder, Env, {});
    ASSERT_EQ(page.ElementCount(), 2);
    EXPECT_FALSE(original->Selected);
    ASSERT_EQ(content.Elements.size(), 1u);
    EXPECT_EQ(content.Elements[0]->LineColor, 5);
    // Repeat placing pastes the same content again.
    const TPastedContent again = Paste(page, Recorder, Env, {});
    EXPECT_EQ(again.Elements.size(), 1u);
    EXPECT_EQ(page.ElementCount(), 3);
}

// ---- Paste of text and pictures ----

TEST_F(ClipboardTest, OneLineOfTextBecomesAText) {
    // A single line of text becomes a TText at the origin, listed in Loaded.Texts for the later
    // fix-ups.
    TPage page;
    Fake.Data = TextData(QStringLiteral("R1 4k7"));
    const TPastedContent content = Paste(page, Recorder, Env, {});
    EXPECT_EQ(content.Source, TPasteSource::Text);
    ASSERT_EQ(content.Elements.size(), 1u);
    auto* text = dynamic_cast<TText*>(content.Elements[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->SourceText, QStringLiteral("R1 4k7"));
    EXPECT_EQ(text->TextCorners[0], (TRPoint{0, 0}));
    EXPECT_EQ(content.Loaded.Texts, std::vector<TElement*>{text});
    EXPECT_EQ(Recorder.Records, 1); // text pastes take their step at once
}

TEST_F(ClipboardTest, SeveralLinesBecomeATextFrame) {
    struct Case {
        QString text;
        QStringList lines;
    };
    // Lone CR, CR LF and LF all split lines, and a trailing LF gives an empty last line.
    const Case cases[] = {
        {QStringLiteral("a\rb"), {"a", "b"}},
        {QStringLiteral("a\r\nb"), {"a", "b"}},
        {QStringLiteral("a\nb\n"), {"a", "b", ""}},
    };
    for (const Case& c : cases) {
        TPage page;
        TElementPtr element = MakePastedText(c.text, page);
        auto* frame = dynamic_cast<TTextRect*>(element.get());
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->Lines, c.lines);
        EXPECT_EQ(frame->TextCorners[0], (TRPoint{0, 0}));
        // The frame is as wide as its widest line and as tall as its line count times the text
        // height.
        const double width = Distance(frame->TextCorners[0], frame->TextCorners[1]);
        const double widest = std::max(MeasureTextWidth(frame->Font, frame->TextHeight, "a"),
                                       MeasureTextWidth(frame->Font, frame->TextHeight, "b"));
        EXPECT_NEAR(width, widest, 0.01);
        EXPECT_NEAR(Distance(frame->TextCorners[0], frame->TextCorners[3]),
                    c.lines.size() * frame->TextHeight, 0.01);
        EXPECT_EQ(frame->LineTexts().size(), size_t(c.lines.size()));
    }
    // Empty text gives no element.
    EXPECT_FALSE(MakePastedText(QString(), TPage()));
}

TEST_F(ClipboardTest, LongTextFrameIsLimitedToSixTenthsOfThePage) {
    TPage page; // 297 x 210 mm
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("a rather long line of text that goes on and on and on, number %1")
                     .arg(i)
                     .repeated(3);
    // 200 long lines would need far more room than the page offers, so width and height are capped
    // at 0.6 of 2970 and 2100 units, that is 1782 and 1260.
    TElementPtr element = MakePastedText(lines.join('\n'), page);
    auto* frame = dynamic_cast<TTextRect*>(element.get());
    ASSERT_TRUE(frame);
    EXPECT_NEAR(Distance(frame->TextCorners[0], frame->TextCorners[1]), 0.6 * 2970, 0.01);
    EXPECT_NEAR(Distance(frame->TextCorners[0], frame->TextCorners[3]), 0.6 * 2100, 0.01);
}

TEST_F(ClipboardTest, PictureFromTheClipboard) {
    TPage page;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    auto mime = std::make_unique<QMimeData>();
    mime->setImageData(image);
    Fake.Data = std::move(mime);
    TPasteOptions options;
    // The view gives the widget size, the visible page area and a scale; the picture keeps its 30
    // by 20 pixels.
    options.PictureView = {QSize(800, 600), TRRect{0, 0, 4000, 3000}, 0.2};
    const TPastedContent content = Paste(page, Recorder, Env, std::move(options));
    EXPECT_EQ(content.Source, TPasteSource::Picture);
    ASSERT_EQ(content.Elements.size(), 1u);
    auto* picture = dynamic_cast<TPixelBitmap*>(content.Elements[0]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Bitmap.size(), QSize(30, 20));
    // A picture paste records its step at once, and no message is shown.
    EXPECT_EQ(Recorder.Records, 1);
    EXPECT_TRUE(Messages.empty());

    // A picture beyond the limits is refused with message 5460 and leaves nothing behind.
    auto huge = std::make_unique<QMimeData>();
    huge->setImageData(QImage(40000, 40000, QImage::Format_Mono));
    Fake.Data = std::move(huge);
    const TPastedContent refused = Paste(page, Recorder, Env, {});
    EXPECT_TRUE(refused.IsEmpty());
    // The refused paste leaves the earlier picture as the only element.
    EXPECT_EQ(page.ElementCount(), 1);
    EXPECT_EQ(Messages, std::vector<int>{kMsgPictureFailed});
}

// ---- Through the application's clipboard ----

TEST(SystemClipboardTest, CopyAndPasteThroughQClipboard) {
    // The application's real clipboard. ShowMessage fails the test, since nothing here may be
    // reported.
    QClipboard* board = QGuiApplication::clipboard();
    ASSERT_TRUE(board);
    TClipboardEnv env;
    env.ShowMessage = [](int message) { ADD_FAILURE() << "message " << message; };
    TPage source;
    AddRect(source, 0, true, 11);
    AddRect(source, 300, true, 12);
    ASSERT_TRUE(CopySelection(source, env));
    ASSERT_TRUE(board->mimeData());
    EXPECT_EQ(board->mimeData()->formats(), QStringList{kVelto});
    const QByteArray copied = board->mimeData()->data(kVelto);
    EXPECT_EQ(copied, Stream(source.SelectedElements()));

    // Another process sees only the bytes: put them back through a fresh QMimeData.
    auto foreign = new QMimeData;
    foreign->setData(kVelto, QByteArray(copied.constData(), copied.size()));
    board->setMimeData(foreign);
    TPage target;
    TCountingRecorder recorder;
    const TPastedContent content = Paste(target, recorder, env, {});
    // Pasting from the foreign bytes gives both rectangles, the first with colour 11, and writing
    // them again gives the copied bytes.
    ASSERT_EQ(content.Elements.size(), 2u);
    EXPECT_EQ(content.Elements[0]->LineColor, 11);
    EXPECT_EQ(Stream(content.Elements), copied);

    // Text with a lone CR reaches the paste as two lines and so becomes a text frame.
    board->setText(QStringLiteral("x\ry"));
    TPage textPage;
    const TPastedContent text = Paste(textPage, recorder, env, {});
    ASSERT_EQ(text.Elements.size(), 1u);
    EXPECT_EQ(text.Elements[0]->Kind, kindTextRect);
    // Empties the shared clipboard so later tests do not find these contents.
    board->clear();
}

// ---- Undo of a paste ----

TEST_F(ClipboardTest, DroppingPastedContentRecordsThePageBeforeThePaste) {
    // The page is written before the paste. After paste, move and the drop's RecordUndo, one undo
    // must give back exactly those bytes, with the copy gone.
    TPage page;
    AddRect(page, 0, true);
    ASSERT_TRUE(CopySelection(page, Env));
    page.ElementAt(0)->Selected = false;
    TUndoHistory history;
    TPageUndoRecorder recorder(history, page);
    TByteWriter before;
    WriteElementStream(before, page.Elements(), {});
    const TPastedContent content = Paste(page, recorder, Env, {});
    ASSERT_EQ(content.Elements.size(), 1u);
    // Moving the copy before the drop shows that undo returns to the page as it was before the
    // paste, not to the moved state.
    content.Elements[0]->Move({500, 500});
    recorder.RecordUndo(); // the click that drops the content
    ASSERT_TRUE(history.Undo(page).Done);
    TByteWriter after;
    WriteElementStream(after, page.Elements(), {});
    EXPECT_EQ(after.Data(), before.Data());
}

// ---- Fix-ups after a paste ----

TEST(PasteFixUpsTest, PastedTextsGetIdentitiesOfTheirOwn) {
    // The copy of original must get a new LinkId, and the copy of source, which pointed at
    // original, must be made to point at that new id.
    TPage page;
    auto original = std::make_unique<TText>();
    auto source = std::make_unique<TText>();
    source->LinkTargetId = original->LinkId;
    const QUuid originalId = original->LinkId;
    TText* originalRaw = static_cast<TText*>(page.Append(std::move(original)));
    TText* sourceRaw = static_cast<TText*>(page.Append(std::move(source)));
    // Copies of both, as a paste brings them.
    TText* copy = static_cast<TText*>(page.Append(originalRaw->Clone()));
    TText* sourceCopy = static_cast<TText*>(page.Append(sourceRaw->Clone()));
    auto fresh = std::make_unique<TText>();
    const QUuid freshId = fresh->LinkId;
    TText* freshRaw = static_cast<TText*>(page.Append(std::move(fresh)));

    TLoadedElements loaded;
    loaded.Texts = {copy, sourceCopy, freshRaw};
    // The fix-ups consume Loaded.Texts.
    FixUpPastedElements({&page}, loaded, false);
    EXPECT_TRUE(loaded.Texts.empty());
    EXPECT_NE(copy->LinkId, originalId);
    EXPECT_NE(sourceCopy->LinkId, sourceRaw->LinkId);
    EXPECT_EQ(sourceCopy->LinkTargetId, copy->LinkId); // the copied link stays among the copies
    EXPECT_EQ(sourceRaw->LinkTargetId, originalId);    // the originals are untouched
    EXPECT_EQ(freshRaw->LinkId, freshId);              // an unused identity is kept

    // Set so that the renewal can be seen to reset them.
    sourceCopy->LinkTargetReleased = true;
    sourceCopy->ExternalLink = QStringLiteral("x");
    // With the flag true, renewing clears the copy's link target, its released flag and its
    // external link.
    RenewPastedTextLinks({&page}, {sourceCopy}, true);
    EXPECT_TRUE(sourceCopy->LinkTargetId.isNull());
    EXPECT_FALSE(sourceCopy->LinkTargetReleased);
    EXPECT_TRUE(sourceCopy->ExternalLink.isEmpty());
}

// ---- Start of placing ----

TEST(PlacingStartTest, PointerStaysInsideTheDrawingArea) {
    const QRect area(0, 0, 800, 600); // right 799, bottom 599
    const TViewTransform view{0.5f, 0.5f, 10, 20};
    struct Case {
        QPoint pointer;
        QPoint expected;
    };
    const Case cases[] = {
        {{0, 0}, {20, 20}}, // the top-left corner: 20 pixels inwards
        {{5, 300}, {20, 300}},    {{400, 300}, {400, 300}},
        {{900, 700}, {795, 595}}, // outside: onto the confinement, 4 pixels short of the edges
        {{-50, 650}, {20, 595}},
    };
    for (const Case& c : cases) {
        // DragStart is 60, 120, which matches 100 × 0.5 + 10 and 200 × 0.5 + 20.
        const TPlacingStart start = StartPlacing({100, 200}, view, area, c.pointer);
        EXPECT_EQ(start.Pointer, c.expected) << c.pointer.x() << "," << c.pointer.y();
        // The confinement is the area less 4 pixels at the right and bottom, so pointers outside
        // stop at 795 and 595. At the left and top they keep at least 20 pixels.
        EXPECT_EQ(start.Confinement, QRect(0, 0, 796, 596));
        EXPECT_EQ(start.DragStart, QPoint(60, 120));
    }
    // A 10 by 10 area is too small for the 20-pixel inset; the pointer lands at 5, 5.
    EXPECT_EQ(StartPlacing({}, view, QRect(0, 0, 10, 10), {0, 0}).Pointer, QPoint(5, 5));
}

// ---- Copy as picture ----

// "Selection only" leaves out unselected elements even where they lie over the selection; without
// it they are drawn over it as on the page. The selection marks never show.
TEST_F(ClipboardTest, CopyAsPictureSelectionOnlyLeavesOutWhatLiesOverIt) {
    TPage page;
    auto filled = [&](TRRect frame, TColor colour, bool selected) {
        auto rect = std::make_unique<TRechteck>(frame);
        rect->NoFill = false;
        rect->FillColor = colour;
        rect->LineColor = colour;
        rect->Selected = selected;
        page.Append(std::move(rect));
    };
    filled({1000, 1000, 2000, 1500}, 0x0000FF, true);  // red, selected
    filled({1400, 1100, 1600, 1400}, 0xFF0000, false); // blue, over its middle
    // The same page is copied twice, in both modes, without being reset.
    for (bool selectionOnly : {true, false}) {
        SCOPED_TRACE(selectionOnly ? "selection only" : "everything");
        ASSERT_TRUE(CopyAsPicture(page, 150, selectionOnly, Env));
        ASSERT_TRUE(Fake.Data && Fake.Data->hasImage());
        const QImage image = qvariant_cast<QImage>(Fake.Data->imageData());
        const QPoint middle(image.width() / 2, image.height() / 2);
        // The middle lies in the blue rectangle. Left out, it shows the red beneath; drawn, it
        // covers the red. The point halfway between the left edge and the middle is red either
        // way.
        EXPECT_EQ(QColor(image.pixel(middle)), selectionOnly ? QColor(Qt::red) : QColor(Qt::blue));
        EXPECT_EQ(QColor(image.pixel(middle.x() / 2, middle.y())), QColor(Qt::red));
    }
    EXPECT_TRUE(page.ElementAt(0)->Selected); // the mark is back on the page
    EXPECT_FALSE(page.ElementAt(1)->Selected);
}

TEST_F(ClipboardTest, CopyAsPictureRendersTheAreaWithAMargin) {
    TPage page;
    auto rect = std::make_unique<TRechteck>(TRRect{1000, 1000, 2000, 1500});
    rect->NoFill = false;
    rect->FillColor = 0x0000FF; // red
    rect->Selected = true;
    page.Append(std::move(rect));
    AddRect(page, 2500, false); // not in the selection

    ASSERT_TRUE(CopyAsPicture(page, 150, true, Env));
    ASSERT_TRUE(Fake.Data && Fake.Data->hasImage());
    const QImage image = qvariant_cast<QImage>(Fake.Data->imageData());
    // About (1000 + 80) / 254 x 150 by (500 + 80) / 254 x 150 pixels; the outline adds a little.
    EXPECT_NEAR(image.width(), 638, 2);
    EXPECT_NEAR(image.height(), 343, 2);
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white)); // the 4 mm margin

    // Without selection-only, the area also takes in the rectangle at 2500, so even at half the
    // resolution the picture is wider than half of the first one.
    const QImage all = ClipboardPicture(page, 75, false);
    EXPECT_GT(all.width(), image.width() / 2 + 100); // the second rectangle widens the area
    // An empty page gives a null image, and copying it as a picture fails.
    EXPECT_TRUE(ClipboardPicture(*std::make_unique<TPage>(), 300, false).isNull());
    EXPECT_FALSE(CopyAsPicture(*std::make_unique<TPage>(), 300, false, Env));
}
