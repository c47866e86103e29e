// Undo snapshots: their bytes, laid out here field by field (not by the writers under test), and
// the page they give back.
#include "document/undo_snapshot.h"
#include "model/lpunkt.h"
#include "model/pixel_bitmap.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace velto;

namespace {

// Writes the fields every element shares, in the order the snapshot expects: the two flags, width,
// colour, style, fill colour, fill style and the form-sheet flag. Each of the two style bytes is
// followed by three zero bytes.
void WriteCommon(TByteWriter& out, bool noLine, bool noFill, int32_t width, int32_t colour,
                 uint8_t style, int32_t fillColour, uint8_t fillStyle, bool formSheet) {
    out.WriteBool(noLine);
    out.WriteBool(noFill);
    out.WriteInt32(width);
    out.WriteInt32(colour);
    out.WriteByte(style);
    out.WriteBytes(QByteArrayView("\0\0\0", 3));
    out.WriteInt32(fillColour);
    out.WriteByte(fillStyle);
    out.WriteBytes(QByteArrayView("\0\0\0", 3));
    out.WriteBool(formSheet);
}

// A junction and a picture (whose pixels an undo step leaves out), and one horizontal magnet line.
void FillPage(TPage& page) {
    auto dot = std::make_unique<TLoetpunkt>(TRPoint{12.5f, -3});
    dot->NoLine = true;
    dot->NoFill = false;
    dot->LineWidth = 2;
    dot->LineColor = 1;
    dot->FillColor = 0x0000FF;
    dot->FillStyle = 0;
    dot->DotSize = 20;
    page.Append(std::move(dot));
    auto picture = std::make_unique<TPixelBitmap>();
    // Real pixels, so matching bytes prove that the snapshot leaves them out, not merely that
    // there were none to write.
    picture->SetPicture(QImage(4, 3, QImage::Format_RGB888));
    picture->PictureCorners = {TRPoint{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    picture->NoLine = false;
    picture->NoFill = true;
    picture->LineWidth = 3;
    picture->LineColor = 0x123456;
    picture->LineStyle = 0;
    picture->FillColor = 0xFFFFFF;
    picture->FillStyle = 0;
    picture->PictureId = 4242;
    page.Append(std::move(picture));
    page.MagnetLinesH = {7};
}

// The first byte is the flag passed in, so the two expected snapshots differ only there.
QByteArray ExpectedSnapshot(bool componentPageNumbers) {
    TByteWriter out;
    out.WriteBool(componentPageNumbers);
    // Counts are stored one below the real number: 1 means two elements, 0 means one magnet line
    // and -1 means none.
    out.WriteInt32(1); // two elements
    out.WriteByte(kindLoetpunkt);
    WriteCommon(out, true, false, 2, 1, 20, 0x0000FF, 0, false); // the dot size in the style byte
    out.WritePoint({12.5f, -3});
    out.WriteByte(kindPixelBitmap);
    WriteCommon(out, false, true, 3, 0x123456, 0, 0xFFFFFF, 0, false);
    // The four corners, in the order FillPage sets them.
    for (TRPoint corner : {TRPoint{0, 0}, TRPoint{40, 0}, TRPoint{40, 30}, TRPoint{0, 30}})
        out.WritePoint(corner);
    out.WriteInt32(4242); // the identifier only, no pixels
    out.WriteInt32(0);    // one horizontal magnet line
    out.WriteFloat(7);
    out.WriteInt32(-1); // no vertical ones
    return out.TakeData();
}

} // namespace

// The writer is checked byte for byte against the hand-built layout, compared as hex so that a
// mismatch prints readable bytes. The reader must hand back the flag for both values.
TEST(UndoSnapshotTest, LayoutWithTheSwitchElementsWithoutPixelsAndMagnetLines) {
    TPage page;
    FillPage(page);
    for (bool componentPageNumbers : {false, true}) {
        SCOPED_TRACE(componentPageNumbers);
        EXPECT_EQ(WriteUndoSnapshot(page, componentPageNumbers).toHex(),
                  ExpectedSnapshot(componentPageNumbers).toHex());
        EXPECT_EQ(ReadUndoSnapshot(ExpectedSnapshot(componentPageNumbers)).ComponentPageNumbers,
                  componentPageNumbers);
    }
}

// A page holding three other dots and a vertical magnet line shows that restoring replaces
// everything rather than merging. Writing the restored page again must give the same bytes.
TEST(UndoSnapshotTest, RestoreReplacesElementsAndMagnetLines) {
    TPage changed;
    changed.Append(std::make_unique<TLoetpunkt>(TRPoint{1, 1}));
    changed.Append(std::make_unique<TLoetpunkt>(TRPoint{2, 2}));
    changed.Append(std::make_unique<TLoetpunkt>(TRPoint{3, 3}));
    changed.MagnetLinesV = {1};
    RestoreUndoSnapshot(ReadUndoSnapshot(ExpectedSnapshot(true)), changed);
    ASSERT_EQ(changed.ElementCount(), 2);
    const auto* dot = dynamic_cast<const TLoetpunkt*>(changed.ElementAt(0));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Position, (TRPoint{12.5f, -3}));
    EXPECT_EQ(dot->DotSize, 20);
    EXPECT_EQ(dot->FillColor, 0x0000FF);
    const auto* picture = dynamic_cast<const TPixelBitmap*>(changed.ElementAt(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->PictureId, 4242);
    EXPECT_TRUE(picture->Bitmap.isNull()); // the history puts the pixels back
    EXPECT_EQ(picture->PictureCorners[2], (TRPoint{40, 30}));
    EXPECT_EQ(changed.MagnetLinesH, (std::vector<float>{7}));
    EXPECT_TRUE(changed.MagnetLinesV.empty());
    EXPECT_EQ(WriteUndoSnapshot(changed, true), ExpectedSnapshot(true));
}

// Every proper prefix, from the empty array up to one byte short, must raise TFileFormatError
// rather than return part of a page. The full snapshot itself is not in the loop.
TEST(UndoSnapshotTest, EveryTruncationIsDamage) {
    const QByteArray snapshot = ExpectedSnapshot(false);
    for (qsizetype n = 0; n < snapshot.size(); ++n)
        EXPECT_THROW(ReadUndoSnapshot(snapshot.left(n)), TFileFormatError) << n;
}
