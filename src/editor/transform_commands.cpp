/*
 * Applies the selection commands declared in the header to the elements of the edit target's page.
 * Each public command first calls the undo recorder, then takes the page's selection list, changes
 * the elements through their own Move, Rotate, Scale and Mirror methods, and returns whether it
 * acted. Rotating and mirroring turn about SelectionPivot and then hand the selection to the
 * text-orientation rules. Scaling, aligning and distributing measure element bounds through the
 * target's view context. The stacking commands work on the page's element list directly and keep
 * form-sheet elements below the others.
 */
#include "editor/transform_commands.h"

#include "document/page.h"
#include "editor/selection.h"
#include "editor/snapping.h"
#include "editor/text_orientation.h"
#include "model/bauteil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

namespace {

TRPoint Centre(const TRRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// A zero offset returns at once, so a scale that needs no correction calls no element's Move.
void MoveAll(const std::vector<TElement*>& elements, TRPoint offset) {
    if (offset.X == 0 && offset.Y == 0) return;
    for (TElement* e : elements)
        e->Move(offset);
}

// The offset that brings the bounds back inside the page (left/top to 0 first, then right and
// bottom to the page edge).
TRPoint IntoPage(const TRRect& b, const TPage& page) {
    // The page extent used here is PageWidth and PageHeight times 10, in the same units as the
    // bounds.
    const float width = float(page.PageWidth) * 10, height = float(page.PageHeight) * 10;
    TRPoint d{0, 0};
    // Only one side per axis is corrected: a selection wider than the page is aligned to the left
    // edge and still sticks out on the right. For example, bounds Left -5 give d.X 5; Left 10 with
    // Right 20 beyond the width give d.X -20.
    if (b.Left < 0)
        d.X = -b.Left;
    else if (b.Right > width)
        d.X = width - b.Right;
    if (b.Top < 0)
        d.Y = -b.Top;
    else if (b.Bottom > height)
        d.Y = height - b.Bottom;
    return d;
}

} // namespace

TRPoint SelectionPivot(const TEditTarget& target, const std::vector<TElement*>& selection) {
    // The bounds come from the view context, so the pivot is the centre of what is drawn, which is
    // then snapped only while grid snap is active for the options and the held keys.
    const TRPoint centre = Centre(SelectionBounds(target.View, selection));
    return SnapToGrid(centre, TGrid::Of(*target.Page), GridSnapOn(target.Options, target.Keys));
}

bool RotateBy(const TEditTarget& target, double degrees, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    const std::vector<TElement*> selection = SelectionList(*target.Page);
    // The undo step is already recorded at this point, so a rejected call still leaves one step
    // behind.
    if (selection.empty() || !std::isfinite(degrees)) return false;
    const TRPoint pivot = SelectionPivot(target, selection);
    // Element::Rotate takes radians, while the text rules below take the same angle in degrees; 90
    // degrees become pi / 2.
    const double radians = degrees * std::numbers::pi / 180.0;
    for (TElement* e : selection)
        e->Rotate(pivot, radians);
    // Runs after every element has turned, because it corrects the already rotated text frames.
    NormaliseTextsAfterRotation(selection, degrees, target.Options.TexteDrehen);
    return true;
}

bool ScaleSelection(const TEditTarget& target, double percent, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    const std::vector<TElement*> selection = SelectionList(*target.Page);
    // Written as !(percent > 0) so that a NaN percentage is rejected together with zero and
    // negative ones.
    if (selection.empty() || !(percent > 0) || !std::isfinite(percent)) return false;
    const TRRect before = SelectionBounds(target.View, selection);
    const double f = percent / 100.0;
    // Both axes use the same factor, so proportions are kept.
    for (TElement* e : selection)
        e->Scale({before.Left, before.Top}, f, f);
    // The bounds are measured again instead of being derived from before and f, so the centre
    // correction matches what the elements actually report after scaling.
    const TRRect scaled = SelectionBounds(target.View, selection);
    const TRPoint oldCentre = Centre(before), newCentre = Centre(scaled);
    // For example, bounds 0..100 scaled to 50 percent become 0..50; the centres are 50 and 25, so
    // everything moves by 25 and ends at 25..75.
    MoveAll(selection, {oldCentre.X - newCentre.X, oldCentre.Y - newCentre.Y});
    // The page correction runs last, on bounds measured after the centre move.
    MoveAll(selection, IntoPage(SelectionBounds(target.View, selection), *target.Page));
    return true;
}

namespace {

bool Mirror(const TEditTarget& target, bool horizontal, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    const std::vector<TElement*> selection = SelectionList(*target.Page);
    if (selection.empty()) return false;
    // Mirroring about the grid-snapped pivot keeps elements that lay on the grid on it.
    const TRPoint pivot = SelectionPivot(target, selection);
    for (TElement* e : selection) {
        if (horizontal)
            e->MirrorH(pivot);
        else
            e->MirrorV(pivot);
    }
    // Texts are corrected only after all elements are mirrored, as with rotation.
    NormaliseTextsAfterMirror(selection, horizontal, target.Options.TexteSpiegeln);
    return true;
}

bool Distribute(const TEditTarget& target, const std::vector<TElement*>& selection,
                bool horizontal) {
    struct TItem {
        TElement* Element;
        float Centre;
    };
    std::vector<TItem> items;
    for (TElement* e : selection) {
        const TRPoint c = Centre(e->GetBounds(target.View));
        // Each element is keyed by the centre of its bounds on the chosen axis only.
        items.push_back({e, horizontal ? c.X : c.Y});
    }
    // A stable sort keeps elements with equal centres in selection order, so repeated calls do not
    // swap them.
    std::stable_sort(items.begin(), items.end(),
                     [](const TItem& a, const TItem& b) { return a.Centre < b.Centre; });
    const size_t n = items.size();
    // With fewer than three elements there is nothing between first and last, so nothing moves and
    // false is returned.
    if (n < 3) return false;
    const double first = items.front().Centre, last = items.back().Centre;
    for (size_t i = 1; i + 1 < n; ++i) {
        // The inner elements get equal spacing by rank. For example, centres 0, 3 and 10 give n 3;
        // element 1 wants 0 + 1 * 10 / 2 = 5 and moves by 2.
        const double wanted = first + double(i) * (last - first) / double(n - 1);
        // The step is computed in double and only the final difference is narrowed to float.
        const float d = float(wanted - items[i].Centre);
        items[i].Element->Move(horizontal ? TRPoint{d, 0} : TRPoint{0, d});
    }
    return true;
}

} // namespace

bool MirrorHorizontal(const TEditTarget& target, const TRecordUndo& recordUndo) {
    return Mirror(target, true, recordUndo);
}

bool MirrorVertical(const TEditTarget& target, const TRecordUndo& recordUndo) {
    return Mirror(target, false, recordUndo);
}

bool Align(const TEditTarget& target, TAlignKind kind, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    const std::vector<TElement*> selection = SelectionList(*target.Page);
    if (selection.empty()) return false;
    if (kind == TAlignKind::DistributeHorizontal || kind == TAlignKind::DistributeVertical)
        return Distribute(target, selection, kind == TAlignKind::DistributeHorizontal);
    // The reference is the union of all selected bounds, taken once before anything moves, so
    // earlier moves do not shift it for later elements.
    const TRRect ref = SelectionBounds(target.View, selection);
    const TRPoint refCentre = Centre(ref);
    for (TElement* e : selection) {
        const TRRect b = e->GetBounds(target.View);
        const TRPoint c = Centre(b);
        TRPoint d{0, 0};
        switch (kind) {
        case TAlignKind::Top:
            // For example, a union Top of 10 and an element Top of 30 give d.Y -20; the element
            // whose edge forms the union edge gets 0 and is not moved.
            d.Y = ref.Top - b.Top;
            break;
        case TAlignKind::Bottom:
            d.Y = ref.Bottom - b.Bottom;
            break;
        case TAlignKind::Left:
            d.X = ref.Left - b.Left;
            break;
        case TAlignKind::Right:
            d.X = ref.Right - b.Right;
            break;
        case TAlignKind::HorizontalCentre:
            d.X = refCentre.X - c.X;
            break;
        case TAlignKind::VerticalCentre:
            d.Y = refCentre.Y - c.Y;
            break;
        // Distribute kinds were handled above; any other value moves nothing but still returns
        // true.
        default:
            break;
        }
        if (d.X != 0 || d.Y != 0) e->Move(d);
    }
    return true;
}

bool AlignToGrid(const TEditTarget& target, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    const std::vector<TElement*> selection = SelectionList(*target.Page);
    const TGrid grid = TGrid::Of(*target.Page);
    // Rejecting a step of zero or less also keeps the division in reduce from dividing by zero.
    if (selection.empty() || !(grid.Step > 0)) return false;
    const double step = grid.Step;
    // Reduces a move to the nearest equivalent one within half a step: with step 10, a difference
    // of 7 becomes 7 - 1 * 10 = -3.
    auto reduce = [step](double d) { return d - std::nearbyint(d / step) * step; };
    for (TElement* e : selection) {
        TRPoint p = e->GetCentre();
        // A component is placed by its anchor rather than by the centre of its geometry.
        if (e->Kind == kindBauteil) p = static_cast<TBauteil*>(e)->Anchor();
        const TRPoint snapped = SnapPointToGrid(p, grid);
        const TRPoint d{float(reduce(double(snapped.X) - p.X)),
                        float(reduce(double(snapped.Y) - p.Y))};
        if (d.X != 0 || d.Y != 0) e->Move(d);
    }
    return true;
}

namespace {

// Keeps page order, which the stacking commands rely on to preserve the relative order of the
// moved elements.
std::vector<TElement*> SelectedInLayer(const TPage& page, bool formSheetEditing) {
    std::vector<TElement*> out;
    for (const TElementPtr& e : page.Elements())
        if (e->Selected && InCurrentLayer(*e, formSheetEditing)) out.push_back(e.get());
    return out;
}

} // namespace

bool BringToFront(TPage& page, bool formSheetEditing, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    const std::vector<TElement*> selected = SelectedInLayer(page, formSheetEditing);
    // Going front to back and moving each to the current top places later elements above earlier
    // ones, as they were.
    for (TElement* e : selected) {
        // The top of the layer: the end of the list, or the end of the form-sheet block.
        const int top = e->FormSheet ? page.FormSheetBlockEnd() : page.ElementCount();
        page.MoveTo(e, top);
    }
    return !selected.empty();
}

bool SendToBack(TPage& page, bool formSheetEditing, const TRecordUndo& recordUndo) {
    if (recordUndo) recordUndo();
    const std::vector<TElement*> selected = SelectedInLayer(page, formSheetEditing);
    // Walking backwards while inserting each at the same bottom index leaves the first selected
    // element lowest, keeping their relative order.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // The bottom of the layer: index 0, or just after the form-sheet block.
        const int bottom = (*it)->FormSheet ? 0 : page.FormSheetBlockEnd();
        page.MoveTo(*it, bottom);
    }
    return !selected.empty();
}

} // namespace velto
