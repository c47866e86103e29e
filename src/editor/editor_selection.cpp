// The page editor's selection display: the selection and node handles, the magnet line marks in
// the paint state, the cursors of the select tool and the key hints.
#include "editor/editor.h"

#include "document/page.h"
#include "editor/hit_search.h"

#include <QPainter>

namespace velto {
namespace {

// Fill of the resize handles' centres and of the node handles that are not midpoints.
const QColor kLime(0, 255, 0);
// Brush of the one node handle the node handles mark as highlighted; it wins over the midpoint and
// lime fills.
const QColor kHighlightedNode(255, 0, 0);

// Three nested fills: a white one-pixel border outside r, then black over r, then lime inset by 3
// at the top-left and 2 at the bottom-right, so a 9 by 9 handle gets a 4 by 4 lime centre.
void PaintResizeHandle(QPainter& painter, const QRect& r) {
    painter.fillRect(r.adjusted(-1, -1, 1, 1), Qt::white);
    painter.fillRect(r, Qt::black);
    painter.fillRect(r.adjusted(3, 3, -2, -2), kLime);
}

// The rotate and shear handles: a ring for rotating, a slanted bar for shearing, both black on
// white so they show on any background.
void PaintRotateShearHandle(QPainter& painter, const QRect& r, int handle) {
    // Saved and restored because antialiasing, pen and brush change here, and PaintHandles goes on
    // to paint further handles in its own settings.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = QRectF(r).adjusted(3, 3, -3, -3);
    // Even indices are the corners and get the rotate ring; odd indices are the side handles and
    // get the shear bar.
    if (handle % 2 == 0) {
        painter.setPen(QPen(Qt::white, 4));
        // Angles count in sixteenths of a degree: the arc starts at 30 degrees and sweeps 300,
        // leaving a 60 degree gap at three o'clock. The 4-pixel white arc under the 2-pixel black
        // one gives the halo.
        painter.drawArc(box, 30 * 16, 300 * 16);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawArc(box, 30 * 16, 300 * 16);
    } else {
        QPolygonF shape;
        // Handles 1 and 5 (top and bottom middle) get a parallelogram whose top edge is shifted 4
        // pixels right of its bottom edge; handles 3 and 7 get one slanted 4 pixels vertically.
        if (handle == 1 || handle == 5)
            shape << box.bottomLeft() << QPointF(box.left() + 4, box.top()) << box.topRight()
                  << QPointF(box.right() - 4, box.bottom());
        else
            shape << box.topLeft() << QPointF(box.right(), box.top() + 4) << box.bottomRight()
                  << QPointF(box.left(), box.bottom() - 4);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawPolygon(shape);
    }
    painter.restore();
}

} // namespace

// Widget pixel to scroll-box client pixel, the inverse of the translated(-pos()) used when asking
// for repaints; toPoint rounds to the nearest pixel.
QPoint TEditor::ClientPixel(QPointF pixel) const {
    return pixel.toPoint() + pos();
}

// The view context with the scroll offsets set to zero; the selection handles are laid out with
// it.
TViewContext TEditor::WidgetContext() const {
    TViewContext ctx = ViewContext();
    ctx.View.OffsetX = 0;
    ctx.View.OffsetY = 0;
    return ctx;
}

// Both handle sets are built from one snapshot of the page's current selection.
void TEditor::ShowSelectionHandles() {
    const std::vector<TElement*> selection = page_.SelectedElements();
    SelectionHandles.ShowFor(WidgetContext(), selection);
    NodeHandles.Show(selection);
    update();
}

void TEditor::HideSelectionHandles() {
    SelectionHandles.Hide();
    NodeHandles.Hide();
    update();
}

// Magnet marks are cleared before SyncMagnetLineLook, so the paint state is left with no
// highlighted lines (-1) and the current magnet switches.
void TEditor::ClearSelectionAndHandles() {
    ClearSelection(page_.Elements());
    MagnetMarks.ClearAll();
    SyncMagnetLineLook();
    HideSelectionHandles();
}

// Only the first highlighted magnet line of each orientation reaches the paint state; -1 stands
// for none. The hidden and fixed switches are copied as well.
void TEditor::SyncMagnetLineLook() {
    TMagnetLineLook& look = state_.MagnetLines;
    const auto v = MagnetMarks.Highlighted(TMagnetOrientation::Vertical);
    const auto h = MagnetMarks.Highlighted(TMagnetOrientation::Horizontal);
    look.HighlightedVertical = v.empty() ? -1 : v.front();
    look.HighlightedHorizontal = h.empty() ? -1 : h.front();
    look.Fixed = MagnetSwitches.Fixed;
    state_.MagnetLinesHidden = MagnetSwitches.Hidden;
    update();
}

// Zero or a negative number restores the widget's default cursor. A positive number goes to
// ScreenCursorHook when one is set; otherwise the switch maps it, and any number it does not list
// gives the crosshair.
void TEditor::SetScreenCursor(int number) {
    if (number <= 0) {
        unsetCursor();
        return;
    }
    if (ScreenCursorHook) {
        setCursor(ScreenCursorHook(number));
        return;
    }
    // Without the program's pictures: the nearest Qt shapes.
    switch (number) {
    case 1:
        setCursor(Qt::CrossCursor);
        break;
    case 8:
        setCursor(Qt::PointingHandCursor);
        break;
    case 13:
        setCursor(Qt::OpenHandCursor);
        break;
    case 14:
        setCursor(Qt::SizeHorCursor);
        break;
    case 15:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        setCursor(Qt::CrossCursor);
        break;
    }
}

// Changer, Rotate, ShearH and ShearV go through screen cursor numbers 8, 13, 14 and 15, so
// ScreenCursorHook can replace them; every other kind uses a Qt shape directly.
void TEditor::SetEditCursor(TEditCursor cursor) {
    switch (cursor) {
    case TEditCursor::Default:
        unsetCursor();
        break;
    case TEditCursor::Changer:
        SetScreenCursor(8);
        break;
    case TEditCursor::SizeNS:
        setCursor(Qt::SizeVerCursor);
        break;
    case TEditCursor::SizeWE:
        setCursor(Qt::SizeHorCursor);
        break;
    case TEditCursor::SizeNWSE:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TEditCursor::SizeNESW:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case TEditCursor::Rotate:
        SetScreenCursor(13);
        break;
    case TEditCursor::ShearH:
        SetScreenCursor(14);
        break;
    case TEditCursor::ShearV:
        SetScreenCursor(15);
        break;
    case TEditCursor::SplitH:
        setCursor(Qt::SplitHCursor);
        break;
    case TEditCursor::SplitV:
        setCursor(Qt::SplitVCursor);
        break;
    case TEditCursor::SegmentMove:
        setCursor(Qt::SizeAllCursor);
        break;
    }
}

// Stored in the order ctrl, shift, alt, and the signal carries the same three values.
void TEditor::SetKeyHints(int ctrl, int shift, int alt) {
    keyHints_[0] = ctrl;
    keyHints_[1] = shift;
    keyHints_[2] = alt;
    emit KeyHintsChanged(ctrl, shift, alt);
}

// Does nothing without a painter. The selection handles draw a dotted frame, then kHandleCount
// handles whose shapes follow their style; the node handles draw one square per handle after them.
void TEditor::PaintHandles(TDrawContext& ctx) {
    if (!ctx.Painter) return;
    QPainter& painter = *ctx.Painter;
    const TViewTransform& view = ctx.View;
    if (SelectionHandles.Shown) {
        painter.save();
        // Antialiasing is off so the one-pixel dotted frame and the handle squares fall on whole
        // pixels.
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen dotted(Qt::black, 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(SelectionHandles.DottedFrame(view, ScreenPpi));
        const auto rects = SelectionHandles.HandleRects(view, ScreenPpi);
        for (int i = 0; i < kHandleCount; ++i) {
            if (SelectionHandles.Style == THandleStyle::Resize)
                PaintResizeHandle(painter, rects[size_t(i)]);
            else
                PaintRotateShearHandle(painter, rects[size_t(i)], i);
        }
        painter.restore();
    }
    if (NodeHandles.Shown) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < NodeHandles.HandleCount(); ++i) {
            const QRect r = NodeHandles.HandleRect(view, i, ScreenPpi);
            const bool midpoint = NodeHandles.IsMidpoint(i);
            painter.setPen(QPen(Qt::black, 1));
            // A midpoint is filled white and shrunk by one pixel on each side (a 7 by 7 rect
            // becomes 5 by 5); the highlighted handle is red in either case.
            if (i == NodeHandles.Highlighted)
                painter.setBrush(kHighlightedNode);
            else
                painter.setBrush(midpoint ? QColor(Qt::white) : kLime);
            painter.drawRect(midpoint ? r.adjusted(1, 1, -1, -1) : r);
        }
        painter.restore();
    }
}

} // namespace velto
