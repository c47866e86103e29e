// The page editor driven like a user drives it: zoom by commands, wheel and keys, the limits and
// rounding of the zoom, painting only what is visible, and drag previews over the snapshot.
#include "document/page.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"
#include "editor_window.h"
#include "render/counting_element.h"

#include <QCursor>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::TCountingElement;

// A window with a scroll box of 800 x 600 client pixels showing one page editor.
struct TEditorFixture : test::TEditorWindow {
    TEditorFixture() { EXPECT_EQ(box->ClientSize(), QSize(800, 600)); }

    // The drawing point under a pixel of the scroll box's client area.
    TRPoint PointAtClient(QPoint client) const {
        return editor->PixelToDrawing(client - editor->pos());
    }
    TRPoint PointUnderCursor() const {
        return editor->PixelToDrawing(editor->mapFromGlobal(QCursor::pos()));
    }
    void PutCursorOnClient(QPoint client) { QCursor::setPos(box->viewport()->mapToGlobal(client)); }
};

void ExpectNear(TRPoint a, TRPoint b, float tolerance) {
    EXPECT_NEAR(a.X, b.X, tolerance);
    EXPECT_NEAR(a.Y, b.Y, tolerance);
}

TEST(Editor, SetZoomSizesTheControlToThePage) {
    TEditorFixture f;
    QSignalSpy status(f.editor, &TEditor::StatusChanged);
    f.editor->SetZoom(0.2f);
    EXPECT_EQ(f.editor->size(), QSize(594, 420));
    ASSERT_EQ(status.count(), 1);
    const auto s = status.at(0).at(0).value<TEditorStatus>();
    EXPECT_EQ(s.X, QStringLiteral("nc"));
    EXPECT_EQ(s.Pixel, QPoint(-100, -100));
    EXPECT_FLOAT_EQ(s.Zoom, 0.2f);
    f.editor->SetZoom(1.0f);
    EXPECT_EQ(f.editor->size(), QSize(2970, 2100));
}

TEST(Editor, ZoomLimitsAndTheSameHundredthRule) {
    TEditorFixture f;
    f.editor->SetZoom(0.2f);
    QSignalSpy scrolled(f.editor, &TEditor::Scrolled);
    f.editor->ZoomAt({1000, 1000}, false, 0.2049f); // rounds to the same hundredth
    EXPECT_FLOAT_EQ(f.editor->GetZoom(), 0.2f);
    EXPECT_EQ(scrolled.count(), 0);
    f.editor->ZoomAt({1000, 1000}, false, 0.206f);
    EXPECT_FLOAT_EQ(f.editor->GetZoom(), 0.206f);
    EXPECT_EQ(scrolled.count(), 1);
    f.editor->ZoomAt({1000, 1000}, false, 1000.0f);
    EXPECT_FLOAT_EQ(f.editor->GetZoom(), TEditor::kMaxZoom);
    f.editor->ZoomAt({1000, 1000}, false, 0.0001f);
    EXPECT_FLOAT_EQ(f.editor->GetZoom(), TEditor::kMinZoom);
}

TEST(Editor, ZoomAtPutsThePointInTheMiddle) {
    TEditorFixture f;
    f.editor->ZoomAt({1485, 1050}, false, 1.0f);
    ExpectNear(f.PointAtClient({400, 300}), {1485, 1050}, 1.0f);
    f.editor->CenterOn({500, 400});
    ExpectNear(f.PointAtClient({400, 300}), {500, 400}, 1.0f);
    // Near the page corner the view stops at the page edge.
    f.editor->CenterOn({0, 0});
    EXPECT_EQ(f.editor->pos(), QPoint(0, 0));
    // Points far outside any page (damaged elements) stop the view at the page's far edges.
    f.editor->CenterOn({3e38f, 3e38f});
    EXPECT_EQ(f.editor->pos(), QPoint(800 - 2970, 600 - 2100));
    f.editor->CenterOn({-3e38f, -3e38f});
    EXPECT_EQ(f.editor->pos(), QPoint(0, 0));
}

TEST(Editor, WheelZoomKeepsThePointUnderThePointer) {
    TEditorFixture f;
    f.editor->ZoomAt({1485, 1050}, false, 1.0f);
    const QPoint client(250, 180);
    f.PutCursorOnClient(client);
    const TRPoint before = f.PointAtClient(client);
    const QPointF local = f.editor->mapFromGlobal(QCursor::pos());
    QWheelEvent forward(local, QCursor::pos(), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.editor, &forward);
    EXPECT_FLOAT_EQ(f.editor->GetZoom(), 1.2f);
    ExpectNear(f.PointUnderCursor(), before, 1.0f);

    QTest::qWait(1);
    const QPointF again = f.editor->mapFromGlobal(QCursor::pos());
    QWheelEvent backward(again, QCursor::pos(), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.editor, &backward);
    EXPECT_NEAR(f.editor->GetZoom(), 1.0f, 1e-5);
    ExpectNear(f.PointUnderCursor(), before, 1.0f);

    // Not while the left button is held.
    f.editor->LeftDown = true;
    QTest::qWait(1);
    QApplication::sendEvent(f.editor, &forward);
    EXPECT_NEAR(f.editor->GetZoom(), 1.0f, 1e-5);
}

TEST(Editor, WheelOverAScrollBarScrollsAFifthOfTheView) {
    TEditorFixture f;
    f.editor->SetZoom(1.0f);
    auto wheel = [](QWidget* target, int delta) {
        QWheelEvent event(QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    wheel(f.box->verticalScrollBar(), -120);
    EXPECT_EQ(f.box->ScrollPosition(), QPoint(0, 120));
    wheel(f.box->horizontalScrollBar(), -120);
    EXPECT_EQ(f.box->ScrollPosition(), QPoint(160, 120));
    wheel(f.box->verticalScrollBar(), 120);
    EXPECT_EQ(f.box->ScrollPosition(), QPoint(160, 0));
    EXPECT_FLOAT_EQ(f.editor->GetZoom(), 1.0f);
    EXPECT_EQ(f.editor->pos(), QPoint(-160, 0));
}

TEST(Editor, PlusAndMinusKeysZoomAtTheMouseOnlyOverThePage) {
    TEditorFixture f;
    f.editor->ZoomAt({1485, 1050}, false, 1.0f);
    f.PutCursorOnClient({300, 200});
    const TRPoint under = f.PointUnderCursor();
    QTest::keyClick(f.editor, Qt::Key_Plus);
    EXPECT_FLOAT_EQ(f.editor->GetZoom(), 1.2f);
    ExpectNear(f.PointUnderCursor(), under, 1.0f);
    QTest::keyClick(f.editor, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_NEAR(f.editor->GetZoom(), 1.0f, 1e-5);

    // Creating an element: the keys do nothing.
    f.editor->Creating = true;
    QTest::keyClick(f.editor, Qt::Key_Plus);
    EXPECT_NEAR(f.editor->GetZoom(), 1.0f, 1e-5);
    f.editor->Creating = false;

    // The pointer outside the view: nothing.
    QCursor::setPos(f.window.mapToGlobal(QPoint(-50, -50)));
    QTest::keyClick(f.editor, Qt::Key_Plus);
    EXPECT_NEAR(f.editor->GetZoom(), 1.0f, 1e-5);

    // At the smallest zoom minus stops; just above it, it zooms out as far as the limit.
    for (const auto& [zoom, after] : {std::pair{0.051f, 0.051f}, std::pair{0.06f, 0.05f}}) {
        f.editor->SetZoom(zoom);
        QCursor::setPos(f.editor->mapToGlobal(f.editor->rect().center())); // over the page
        QTest::keyClick(f.editor, Qt::Key_Minus);
        EXPECT_FLOAT_EQ(f.editor->GetZoom(), after) << zoom;
    }
}

TEST(Editor, ZoomPageElementsAndSelectionKeys) {
    TEditorFixture f;
    f.editor->SetZoom(3.0f);
    QTest::keyClick(f.editor, Qt::Key_F5);
    // The page with half a percent to spare fills the limiting side.
    EXPECT_LE(f.editor->width(), 800);
    EXPECT_LE(f.editor->height(), 600);
    EXPECT_NEAR(f.editor->GetZoom(), std::min(800 / (2970 * 1.005), 600 / (2100 * 1.005)), 0.002);
    EXPECT_EQ(f.editor->pos(), QPoint(0, 0));

    const float pageZoom = f.editor->GetZoom();
    QTest::keyClick(f.editor, Qt::Key_F6); // no elements: nothing
    EXPECT_FLOAT_EQ(f.editor->GetZoom(), pageZoom);
    QTest::keyClick(f.editor, Qt::Key_F7);
    EXPECT_FLOAT_EQ(f.editor->GetZoom(), pageZoom);

    auto* box = f.page.Append(std::make_unique<TCountingElement>(TRRect{1000, 1000, 1400, 1100}));
    f.page.Append(std::make_unique<TCountingElement>(TRRect{200, 200, 300, 300}));
    QTest::keyClick(f.editor, Qt::Key_F6);
    // Bounds 200..1400 x 200..1100, widened by 10 % a side: 1440 x 1080 units in 800 x 600.
    EXPECT_NEAR(f.editor->GetZoom(), std::min(800.0 / 1440, 600.0 / 1080), 0.01);
    ExpectNear(f.PointAtClient({400, 300}), {800, 650}, 2.0f);

    box->SetSelected(true);
    QTest::keyClick(f.editor, Qt::Key_F7);
    EXPECT_NEAR(f.editor->GetZoom(), 800.0 / 480, 0.01); // 400 x 100 units, widened: 480 x 120
    ExpectNear(f.PointAtClient({400, 300}), {1200, 1050}, 2.0f);
}

TEST(Editor, OnlyVisibleElementsAreAskedToDraw) {
    TEditorFixture f;
    auto* visible = static_cast<TCountingElement*>(
        f.page.Append(std::make_unique<TCountingElement>(TRRect{1400, 1000, 1500, 1100})));
    auto* far = static_cast<TCountingElement*>(
        f.page.Append(std::make_unique<TCountingElement>(TRRect{100, 100, 200, 200})));
    f.editor->ZoomAt({1450, 1050}, false, 2.0f);
    f.editor->repaint();
    EXPECT_GT(visible->DrawCount, 0);
    EXPECT_EQ(far->DrawCount, 0);
}

// Scrolling moves what is already on the screen: only the strip that comes into view is
// painted, so scrolling a dense page stays fluid at any zoom.
TEST(Editor, ScrollingPaintsOnlyTheStripThatComesIntoView) {
    TEditorFixture f;
    f.editor->SetZoom(1.0f);
    f.box->SetScrollPosition({1000, 1000});
    // At zoom 1 a unit is a pixel: one element in the middle of the view, one just below it.
    auto* middle = static_cast<TCountingElement*>(
        f.page.Append(std::make_unique<TCountingElement>(TRRect{1300, 1250, 1400, 1350})));
    auto* below = static_cast<TCountingElement*>(
        f.page.Append(std::make_unique<TCountingElement>(TRRect{1300, 1620, 1400, 1700})));
    f.editor->repaint();
    QApplication::processEvents();
    ASSERT_GT(middle->DrawCount, 0);
    ASSERT_EQ(below->DrawCount, 0);
    const int middleDraws = middle->DrawCount;
    f.box->SetScrollPosition({1000, 1050});
    QApplication::processEvents();
    EXPECT_GT(below->DrawCount, 0);
    EXPECT_EQ(middle->DrawCount, middleDraws);
}

TEST(Editor, DragPreviewsNeverRepaintThePage) {
    TEditorFixture f;
    f.editor->ZoomPage();
    f.editor->repaint();
    int previews = 0;
    f.editor->DrawOverlayPreview = [&](TDrawContext& ctx) {
        ++previews;
        EXPECT_TRUE(ctx.Switches.PreviewMode);
    };
    f.editor->SaveOverlayBackground();
    EXPECT_TRUE(f.editor->OverlayActive());
    const int pagePaints = f.editor->PagePaintCount();
    for (int i = 0; i < 5; ++i) {
        f.editor->RestoreOverlayBackground();
        f.editor->repaint();
    }
    EXPECT_EQ(f.editor->PagePaintCount(), pagePaints);
    EXPECT_GE(previews, 5);
    // The snapshot shows what the page showed.
    const QImage shown = f.editor->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(255, 255, 250));

    f.editor->EndOverlay();
    f.editor->repaint();
    EXPECT_GT(f.editor->PagePaintCount(), pagePaints);
}

TEST(Editor, FormSheetEditingRepaintsWithoutTheNormalLayer) {
    TEditorFixture f;
    auto* normal = static_cast<TCountingElement*>(
        f.page.Append(std::make_unique<TCountingElement>(TRRect{100, 100, 200, 200})));
    f.editor->ZoomPage();
    f.editor->SetFormSheetEditing(true);
    f.editor->repaint();
    EXPECT_EQ(normal->DrawCount, 0);
    EXPECT_EQ(f.editor->grab().toImage().pixelColor(5, 5), QColor(228, 228, 228));
}

TEST(Editor, PointerMovesReportCoordinatesFromTheOrigin) {
    TEditorFixture f;
    f.editor->SetZoom(1.0f);
    f.page.Origin = {100, 50};
    QSignalSpy status(f.editor, &TEditor::StatusChanged);
    QTest::mouseMove(f.editor, QPoint(250, 150));
    ASSERT_GE(status.count(), 1);
    const auto s = status.last().at(0).value<TEditorStatus>();
    EXPECT_EQ(s.X, QStringLiteral("15.0"));
    EXPECT_EQ(s.Y, QStringLiteral("10.0"));
    EXPECT_EQ(s.DX, QStringLiteral("nc"));
    EXPECT_EQ(s.Pixel, QPoint(250, 150));
}

} // namespace
} // namespace velto

namespace velto {
namespace {

// Moving the pointer from the program (zoom at the pointer, autoscroll) makes the window system
// report a move to that place: it is not the user's and is ignored once. A move elsewhere is
// the user's and counts.
TEST(EditorPointer, TheMoveAfterAProgrammaticPointerMoveIsIgnoredOnce) {
    TEditorFixture f;
    QSignalSpy status(f.editor, &TEditor::StatusChanged);
    const TRPoint p{500, 400};
    f.editor->ZoomAt(p, true, 1.0f);
    QPoint pixel = f.editor->DrawingToPixel(p);
    status.clear();
    f.Send(QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(status.count(), 0);
    f.Send(QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(status.count(), 1);

    f.editor->ZoomAt(p, true, 2.0f);
    pixel = f.editor->DrawingToPixel(p);
    status.clear();
    f.Send(QEvent::MouseMove, pixel + QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(status.count(), 1);
}

} // namespace
} // namespace velto
