/*
 * Works out the cursor and the status hint for the pixel under the pointer in the select mode.
 * HoverAt tests the layers in the same order as a press and stops at the first that answers, with
 * one helper building the feedback for each kind of layer. Along the way it moves the node handle
 * highlight, which is the only state it changes.
 */
#include "editor/hover.h"

#include "base/translation_table.h"
#include "document/page.h"

namespace velto {

THoverFeedback NodeHandleHover(const TNodeHandles& nodes, int handle) {
    THoverFeedback f;
    // An index outside the node handles gives the default feedback: the default cursor and empty
    // texts.
    if (handle < 0 || handle >= nodes.HandleCount()) return f;
    f.Cursor = TEditCursor::Changer;
    if (nodes.IsMidpoint(handle)) {
        f.Caption = GetText(5152);
        f.Text = GetText(5153);
        return f;
    }
    const TElement* owner = nodes.Nodes[size_t(handle)].Element;
    // Circles and rectangles differ only in caption and share one text; any other owner, or none,
    // gets the plain node texts.
    if (owner && owner->Kind == kindKreis) {
        f.Caption = GetText(5145) + QLatin1Char(':');
        f.Text = GetText(5154);
    } else if (owner && owner->Kind == kindRechteck) {
        f.Caption = GetText(5144) + QLatin1Char(':');
        f.Text = GetText(5154);
    } else {
        f.Caption = GetText(5150);
        f.Text = GetText(5151);
    }
    return f;
}

THoverFeedback SelectionHandleHover(THandleStyle style, int handle) {
    THoverFeedback f;
    if (handle < 0 || handle >= kHandleCount) return f;
    f.Text = GetText(5157);
    if (style == THandleStyle::Resize) {
        f.Caption = GetText(5147);
        switch (handle) {
        case 1:
        case 5:
            f.Cursor = TEditCursor::SizeNS;
            break;
        case 3:
        case 7:
            f.Cursor = TEditCursor::SizeWE;
            break;
        case 0:
        case 4:
            f.Cursor = TEditCursor::SizeNWSE;
            break;
        default:
            f.Cursor = TEditCursor::SizeNESW;
            break;
        }
    } else if (handle % 2 == 0) {
        f.Caption = GetText(5148);
        f.Cursor = TEditCursor::Rotate;
    } else {
        f.Caption = GetText(5149);
        f.Cursor = (handle == 1 || handle == 5) ? TEditCursor::ShearH : TEditCursor::ShearV;
    }
    return f;
}

THoverFeedback MagnetLineHover(TMagnetOrientation orientation) {
    THoverFeedback f;
    f.Cursor =
        orientation == TMagnetOrientation::Vertical ? TEditCursor::SplitH : TEditCursor::SplitV;
    return f;
}

namespace {

bool OverSelectedSegment(const THoverInput& in, QPoint pixel) {
    for (const TElement* e : SelectionList(*in.Page))
        if ((e->Kind == kindPolyLine || e->Kind == kindPolygon) &&
            e->SegmentAt(in.View, pixel) >= 0)
            return true;
    return false;
}

} // namespace

THoverResult HoverAt(const THoverInput& in, QPoint pixel) {
    THoverResult r;
    const TViewTransform& view = in.View.View;
    if (in.Nodes) {
        const int handle = in.Nodes->HandleAt(view, pixel, in.Ppi);
        // The old and the new highlight rectangles are united into one repaint area; nothing is
        // invalidated while the pointer stays on the same handle or off all handles.
        if (handle != in.Nodes->Highlighted) {
            if (in.Nodes->Highlighted >= 0)
                r.Invalidate |= in.Nodes->HighlightRect(view, in.Nodes->Highlighted, in.Ppi);
            if (handle >= 0) r.Invalidate |= in.Nodes->HighlightRect(view, handle, in.Ppi);
            in.Nodes->Highlighted = handle;
        }
        if (handle >= 0) {
            r.Feedback = NodeHandleHover(*in.Nodes, handle);
            return r;
        }
    }
    if (in.Selection) {
        const int handle = in.Selection->HandleAt(view, pixel, in.Ppi);
        if (handle >= 0) {
            r.Feedback = SelectionHandleHover(in.Selection->Style, handle);
            return r;
        }
    }
    if (in.Page) {
        if (const auto line = MagnetLineAt(*in.Page, view, pixel, in.Magnets)) {
            r.Feedback = MagnetLineHover(line->Orientation);
            return r;
        }
        // Only the cursor is set here; caption and text stay empty, so the mode's own hints show.
        if (in.Keys.Alt && OverSelectedSegment(in, pixel))
            r.Feedback.Cursor = TEditCursor::SegmentMove;
    }
    return r;
}

} // namespace velto
