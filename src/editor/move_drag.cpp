/*
 * Moves selected elements by drag or by arrow key. The TMoveDrag constructor gathers everything a
 * drag needs once: the selection bounds, the connection points to snap, the lines to stretch, the
 * press in drawing units and the snap index. Update turns each pointer position into a delta that
 * is limited to the page, snapped, and recorded for undo. SetDragState hides the real elements,
 * and DrawPreview shows them shifted by the delta from a cached picture. Finish applies the delta
 * to the elements and the stretched lines. Nudge moves the selection, or the marked magnet lines,
 * by one step.
 */
#include "editor/move_drag.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "editor/selection.h"
#include "model/lpunkt.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velto {

namespace {

// Turns the moved elements into a set for snapper_.Build; a duplicate pointer appears only once.
TElementSet TopLevel(const std::vector<TElement*>& elements) {
    return TElementSet(elements.begin(), elements.end());
}

} // namespace

// While placing, the undo holder gets an empty callback and no stretch set is collected. bounds_
// comes first, since both LimitToPage and the magnet edges read it.
TMoveDrag::TMoveDrag(TMoveDragSetup setup)
    : setup_(std::move(setup)), undo_(setup_.Placing ? TRecordUndo{} : setup_.RecordUndo) {
    const TEditTarget& t = setup_.Target;
    bounds_ = SelectionBounds(t.View, setup_.Elements);
    const std::vector<TRPoint> points = ConnectionPointsOf(setup_.Elements);
    if (t.Options.Gummiband && !setup_.Placing)
        stretch_.Collect(t.Page->Elements(), t.FormSheetEditing, points, setup_.Elements);
    // More than kMaxMovingPoints points leaves movingPoints_ empty, which turns off connection
    // snapping for this drag (SnapsToConnections).
    if (points.size() <= kMaxMovingPoints) movingPoints_ = points;
    const TViewTransform& view = t.View.View;
    // The press is stored in drawing units by dividing by the scale, with no offset; e.g. pixel x
    // 300 at ScaleX 2 gives 150. FollowView keeps the offset fixed so that this stays valid.
    pressX_ = setup_.PressPixel.x() / double(view.ScaleX);
    pressY_ = setup_.PressPixel.y() / double(view.ScaleY);
    BuildSnapper();

    // The edges magnet lines catch: a single junction point's centre, else the bounds.
    if (setup_.Elements.size() == 1 && setup_.Elements[0]->Kind == kindLoetpunkt) {
        const TRPoint p = static_cast<TLoetpunkt*>(setup_.Elements[0])->Position;
        xEdges_ = {p.X};
        yEdges_ = {p.Y};
    } else {
        xEdges_ = {bounds_.Left, bounds_.Right};
        yEdges_ = {bounds_.Top, bounds_.Bottom};
    }
}

// Builds the index on a copy of the view context, so OnlyTextsMoving is set for the snapper alone
// and not in the target's view.
void TMoveDrag::BuildSnapper() {
    const TEditTarget& t = setup_.Target;
    TViewContext snapContext = t.View;
    snapContext.Switches.OnlyTextsMoving = OnlyTexts(setup_.Elements);
    snapper_.Build(t.Page->Elements(), snapContext, t.FormSheetEditing, TopLevel(setup_.Elements));
}

void TMoveDrag::FollowView(const TViewContext& view) {
    const TViewTransform& old = setup_.Target.View.View;
    if (view.View.ScaleX == old.ScaleX && view.View.ScaleY == old.ScaleY) return;
    // The pixels the press is counted in keep their origin at the page's corner.
    TViewContext follow = view;
    follow.View.OffsetX = old.OffsetX;
    follow.View.OffsetY = old.OffsetY;
    // Update reads this stored view, so the pointer is converted at the new zoom from the next
    // call on.
    setup_.Target.View = follow;
    // Catch radii are pixels: the index is built anew for the new zoom.
    BuildSnapper();
}

// Clamps each delta component so the moved bounds stay within 0..PageWidth*10 (and PageHeight*10).
// E.g. Left 50, Right 150 and width 2000 allow X from -50 to 1850. When the bounds are wider than
// the page, low exceeds high and low wins.
TRPoint TMoveDrag::LimitToPage(TRPoint d) const {
    const TPage& page = *setup_.Target.Page;
    const float width = float(page.PageWidth) * 10, height = float(page.PageHeight) * 10;
    auto limit = [](float v, float low, float high) { return std::max(low, std::min(high, v)); };
    return {limit(d.X, -bounds_.Left, width - bounds_.Right),
            limit(d.Y, -bounds_.Top, height - bounds_.Bottom)};
}

bool TMoveDrag::InsidePage(TRPoint d) const {
    const TRPoint limited = LimitToPage(d);
    return limited == d;
}

// After Finish or Cancel this always returns false. Shift locks to the axis that moved more; on a
// tie x is reset, so the move is vertical. E.g. 10 right and 4 down keeps y at the press, giving a
// horizontal move.
bool TMoveDrag::Update(QPoint pointer, TKeyModifiers keys) {
    if (finished_) return false;
    const TEditTarget& t = setup_.Target;
    QPoint p = pointer;
    const TViewTransform& view = t.View.View;
    // The press pixel at the current zoom (the view may have been zoomed since the press).
    const QPoint press(RoundToPixel(pressX_ * view.ScaleX), RoundToPixel(pressY_ * view.ScaleY));
    if (keys.Shift && !setup_.Placing) {
        if (std::abs(p.y() - press.y()) >= std::abs(p.x() - press.x()))
            p.setX(press.x());
        else
            p.setY(press.y());
    }
    // Raw delta is the pointer in drawing units minus the press point; it is limited before
    // snapping so that snaps start from a delta already on the page.
    TRPoint raw{float(p.x() / double(view.ScaleX) - pressX_),
                float(p.y() / double(view.ScaleY) - pressY_)};
    const TRPoint limited = LimitToPage(raw);

    TDeltaSnapInput in;
    // A null snapper turns connection snapping off for this update.
    in.Snapper = ConnectionSnapOn(t.Options, keys) ? &snapper_ : nullptr;
    in.MovingPoints = movingPoints_;
    in.Grid = TGrid::Of(*t.Page);
    in.GridSnap = GridSnapOn(t.Options, keys);
    in.MagnetSnap = MagnetSnapOn(*t.Page, setup_.Magnets, keys);
    in.VerticalLines = &t.Page->MagnetLinesV;
    in.HorizontalLines = &t.Page->MagnetLinesH;
    in.XEdges = xEdges_;
    in.YEdges = yEdges_;
    in.Zoom = view.MeanScale();
    TDeltaSnapResult snapped = SnapMoveDelta(limited, in);
    // A snap never takes the selection off the page: the page edge wins.
    if (!InsidePage(snapped.Delta)) snapped = {limited, std::nullopt};

    // The marker is stored even when the delta is unchanged, so it always reflects the latest
    // snap.
    marker_ = snapped.Connection;
    if (snapped.Delta == delta_) return false;
    delta_ = snapped.Delta;
    // Called on every change of the delta; the TUndoOnce holder is the one the setup describes as
    // taking its record at the first change.
    undo_.Record();
    return true;
}

// Hides on true and shows on false, and does nothing when the state is unchanged, so repeated
// calls never toggle visibility twice.
void TMoveDrag::SetDragState(bool dragging) {
    if (dragging == dragState_) return;
    dragState_ = dragging;
    SetElementsVisible(setup_.Elements, !dragging);
    SetElementsVisible(stretch_.Owners(), !dragging);
}

namespace {

// Room around the bounds for antialiased edges.
constexpr int kPicturePadding = 4;
// Larger pictures are not worth their memory: the elements are drawn directly then.
constexpr double kMaxPicturePixels = 4096.0 * 4096.0;

} // namespace

// The picture is cached per zoom and render mode; an unchanged view returns the earlier verdict
// without drawing again.
bool TMoveDrag::EnsurePreviewPicture(const TDrawContext& ctx) {
    TPreviewPicture& pic = picture_;
    const TViewTransform& view = ctx.View;
    if (pic.ScaleX == view.ScaleX && pic.ScaleY == view.ScaleY && pic.Mode == ctx.Mode)
        return !pic.TooLarge;
    pic = TPreviewPicture{};
    pic.ScaleX = view.ScaleX;
    pic.ScaleY = view.ScaleY;
    pic.Mode = ctx.Mode;
    // The picture covers the bounds in pixels plus 4 pixels of padding on each side. E.g. 100
    // units at ScaleX 2 gives 208, and the image is 209 wide after ceil and +1.
    const double width = (double(bounds_.Right) - bounds_.Left) * view.ScaleX + 2 * kPicturePadding;
    const double height =
        (double(bounds_.Bottom) - bounds_.Top) * view.ScaleY + 2 * kPicturePadding;
    // The negated comparison also rejects NaN sizes, not only zero or negative ones.
    if (!(width > 0 && height > 0) || width * height > kMaxPicturePixels) {
        pic.TooLarge = true;
        return false;
    }
    pic.Image = QImage(int(std::ceil(width)) + 1, int(std::ceil(height)) + 1,
                       QImage::Format_ARGB32_Premultiplied);
    pic.Image.fill(Qt::transparent);
    // The offset puts bounds_.Left at the padding. E.g. Left 50 at ScaleX 2 gives lround(4 - 100)
    // = -96, so x 50 lands at pixel 4.
    pic.OffsetX = int(std::lround(kPicturePadding - double(bounds_.Left) * view.ScaleX));
    pic.OffsetY = int(std::lround(kPicturePadding - double(bounds_.Top) * view.ScaleY));
    QPainter painter(&pic.Image);
    TDrawContext pictureCtx = ctx;
    pictureCtx.Painter = &painter;
    pictureCtx.Invalidate = {};
    pictureCtx.View.OffsetX = pic.OffsetX;
    pictureCtx.View.OffsetY = pic.OffsetY;
    // The elements are drawn at zero delta; the delta is applied only when the picture is copied.
    DrawElementsMoved(pictureCtx, setup_.Elements, {0, 0});
    return true;
}

void TMoveDrag::DrawPreview(TDrawContext& ctx) {
    if (ctx.Painter && EnsurePreviewPicture(ctx)) {
        // A coordinate c lies at c * s + OffsetX in the picture and is wanted at
        // (c + delta) * s + the view's offset.
        const double dx = double(delta_.X) * ctx.View.ScaleX + ctx.View.OffsetX - picture_.OffsetX;
        // Worked case: delta X 10, ScaleX 2, view OffsetX 5 and picture OffsetX -96 give dx 121.
        // Picture pixel 4 (c = 50) then lands at 125, which equals (50 + 10) * 2 + 5.
        const double dy = double(delta_.Y) * ctx.View.ScaleY + ctx.View.OffsetY - picture_.OffsetY;
        ctx.Painter->drawImage(QPoint(int(std::lround(dx)), int(std::lround(dy))), picture_.Image);
    } else {
        DrawElementsMoved(ctx, setup_.Elements, delta_);
    }
    // Stretched lines depend on the delta, so they are drawn fresh every frame and never cached.
    stretch_.DrawMoved(ctx, delta_);
}

// The drag state ends before anything else, so the elements are visible again even when the delta
// is zero and nothing moves. Only a non-zero delta records undo, moves every element, stretches
// the attached points and cleans them up on the page.
bool TMoveDrag::Finish() {
    if (finished_) return false;
    SetDragState(false);
    finished_ = true;
    if (delta_.X == 0 && delta_.Y == 0) return false;
    undo_.Record();
    for (TElement* e : setup_.Elements)
        e->Move(delta_);
    stretch_.Apply(delta_);
    stretch_.CleanUp(*setup_.Target.Page);
    return true;
}

// Shows the elements again without moving them; finished_ makes later Update and Finish calls
// return false.
void TMoveDrag::Cancel() {
    SetDragState(false);
    finished_ = true;
}

QString TMoveDrag::HintCaption() const {
    return setup_.Placing ? GetText(5140) + QLatin1Char(':') : GetText(5142);
}

QString TMoveDrag::HintText() const {
    return setup_.Placing ? GetText(5141) : QString();
}

// A dx or dy outside -1..1 is clamped to one step. The step is the grid spacing only when grid
// snap is on and GridStep is positive; otherwise it is 1. With no selection the magnet lines are
// moved, even for a zero offset.
bool Nudge(const TEditTarget& target, int dx, int dy, const TMagnetLineMarks& magnetMarks,
           const TRecordUndo& recordUndo) {
    TPage& page = *target.Page;
    const float step =
        GridSnapOn(target.Options, target.Keys) && page.GridStep > 0 ? float(page.GridStep) : 1.0f;
    const TRPoint offset{float(std::clamp(dx, -1, 1)) * step, float(std::clamp(dy, -1, 1)) * step};
    const std::vector<TElement*> selection = SelectionList(page);
    if (selection.empty()) return NudgeMagnetLines(page, magnetMarks, offset, recordUndo);

    const TRRect b = SelectionBounds(target.View, selection);
    const float width = float(page.PageWidth) * 10, height = float(page.PageHeight) * 10;
    // Checks only the edge the step heads toward. E.g. with Left 0.5, step 1 and dx -1, Left would
    // become -0.5, so the nudge is refused and nothing is recorded.
    if ((offset.X < 0 && b.Left + offset.X < 0) || (offset.X > 0 && b.Right + offset.X > width) ||
        (offset.Y < 0 && b.Top + offset.Y < 0) || (offset.Y > 0 && b.Bottom + offset.Y > height))
        return false;
    if (offset.X == 0 && offset.Y == 0) return false;

    TStretchSet stretch;
    if (target.Options.Gummiband)
        stretch.Collect(page.Elements(), target.FormSheetEditing, ConnectionPointsOf(selection),
                        selection);
    // Undo is recorded after every refusal check and before the first change.
    if (recordUndo) recordUndo();
    for (TElement* e : selection)
        e->Move(offset);
    stretch.Apply(offset);
    stretch.CleanUp(page);
    return true;
}

} // namespace velto
