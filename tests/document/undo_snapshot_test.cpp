#include "document/element_stream.h"
#include "document/undo_snapshot.h"
#include "model/bezier.h"

#include <gtest/gtest.h>

using namespace velto;

TEST(UndoSnapshotTest, LayoutAndRestore) {
    TPage page;
    auto curve = std::make_unique<TBezier>();
    curve->LineColor = 0x42;
    page.Append(std::move(curve));
    page.MagnetLinesH = {7};
    const QByteArray snapshot = WriteUndoSnapshot(page, true);

    TByteWriter expected;
    expected.WriteByte(1);
    TWriteContext undo;
    undo.UndoMode = true;
    WriteElementStream(expected, page.Elements(), undo);
    WriteMagnetLines(expected, {7});
    WriteMagnetLines(expected, {});
    EXPECT_EQ(snapshot.toHex(), expected.Data().toHex());

    TPage changed;
    changed.Append(std::make_unique<TBezier>());
    changed.Append(std::make_unique<TBezier>());
    changed.MagnetLinesV = {1};
    TUndoSnapshot read = ReadUndoSnapshot(snapshot);
    EXPECT_TRUE(read.ComponentPageNumbers);
    RestoreUndoSnapshot(std::move(read), changed);
    ASSERT_EQ(changed.ElementCount(), 1);
    EXPECT_EQ(changed.ElementAt(0)->LineColor, 0x42);
    EXPECT_EQ(changed.MagnetLinesH, (std::vector<float>{7}));
    EXPECT_TRUE(changed.MagnetLinesV.empty());
    EXPECT_EQ(WriteUndoSnapshot(changed, true), snapshot);

    EXPECT_THROW(ReadUndoSnapshot(snapshot.left(snapshot.size() - 2)), TFileFormatError);
}
