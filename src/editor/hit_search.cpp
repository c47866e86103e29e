/*
 * Answers which element lies under a pixel and applies the select-mode marking rules to an element
 * list. PressSelect and RightPressSelect start from HitElement and then change marks through
 * ClearSelection and SetSelected. The rubber band, select all and Tab stepping walk the list
 * themselves and mark through SelectChosen, so dimensions follow the view switch. Clearing and
 * path finding always enter groups, while the hit search and the rubber band do so only with ALT.
 * The marks on the elements are the only state shared between calls.
 */
#include "editor/hit_search.h"

#include "document/page.h"
#include "model/bauteil.h"
#include "model/bemassung.h"

namespace velto {

namespace {

// Grows the rectangle by kHitTolerance on each side: with 4, a rect from (10,10) to (20,20)
// becomes (6,6) to (24,24), so a press just beside a thin element still counts.
QRect Widened(const QRect& r) {
    return r.adjusted(-kHitTolerance, -kHitTolerance, kHitTolerance, kHitTolerance);
}

// Circles are first tested against their defining frame, widened like every bound.
bool FrameBoundsAccept(const TViewContext& ctx, const TElement& e, QPoint pixel) {
    // Every kind other than a circle passes unchanged; this check only narrows circles.
    if (e.Kind != kindKreis) return true;
    const QRect frame = e.GetFrameBounds();
    const TRRect units{float(frame.left()), float(frame.top()), float(frame.right()),
                       float(frame.bottom())};
    return Widened(ctx.View.ToPixelRect(units)).contains(pixel);
}

// The element's own test comes first: it turns away most elements at a tenth of the cost of
// measuring their screen rectangle (both are plain questions, so the order changes no answer).
bool Hits(const TViewContext& ctx, const TElement& e, QPoint pixel) {
    return e.HitPoint(ctx, pixel) && Widened(e.GetScreenRect(ctx)).contains(pixel);
}

} // namespace

TElement* HitElement(const TViewContext& ctx, const TElementList& list, QPoint pixel,
                     bool formSheetEditing, bool alt) {
    TElement* found = nullptr;
    // First pass: junction points only, walked from the list end so the last-drawn one wins; the
    // loop stops at the first hit.
    for (auto it = list.rbegin(); it != list.rend() && !found; ++it) {
        TElement& e = **it;
        if (e.Kind == kindLoetpunkt && InCurrentLayer(e, formSheetEditing) && Hits(ctx, e, pixel))
            found = &e;
    }
    for (auto it = list.rbegin(); it != list.rend() && !found; ++it) {
        TElement& e = **it;
        if (e.Kind == kindLoetpunkt || !InCurrentLayer(e, formSheetEditing)) continue;
        if (FrameBoundsAccept(ctx, e, pixel) && Hits(ctx, e, pixel)) found = &e;
    }
    // With ALT a hit group is searched again among its members under the same rules; nested groups
    // recurse further, and when no member is under the pixel the group itself is returned.
    if (found && alt && found->Kind == kindGruppe && found->Members()) {
        if (TElement* member = HitElement(ctx, *found->Members(), pixel, formSheetEditing, alt))
            return member;
    }
    return found;
}

TText* ComponentTextAt(const TViewContext& ctx, TBauteil& component, QPoint pixel,
                       const TEditOptions& options, bool alt) {
    // With MoveBezWertmitALT on, texts are reachable only while ALT is held; otherwise the press
    // falls through to the component.
    if (options.MoveBezWertmitALT && !alt) return nullptr;
    return component.TextAt(ctx, pixel);
}

std::vector<TBauteil*> SelectElement(TElement& element, bool on, bool parentChildDisplay) {
    if (element.Kind != kindBauteil) {
        element.SetSelected(on);
        return {};
    }
    auto& component = static_cast<TBauteil&>(element);
    component.SetSelected(on, parentChildDisplay);
    return parentChildDisplay ? component.RelatedComponents() : std::vector<TBauteil*>{};
}

void ClearSelection(const TElementList& list) {
    for (const TElementPtr& e : list) {
        // Only marked elements are touched, but the members of every group are cleared
        // recursively, whether or not the group itself was marked.
        if (e->Selected) e->SetSelected(false);
        if (e->Kind == kindGruppe && e->Members()) ClearSelection(*e->Members());
    }
}

namespace {

// Dimensions cannot be chosen while the view hides them.
bool Choosable(const TElement& e, const TViewContext& ctx) {
    return e.Kind != kindBemassung || ctx.Switches.DimensionsShown;
}

// Selects an element the user chose: a dimension through its own rule, which respects the
// switch that shows dimensions.
void SelectChosen(TElement& e, const TViewContext& ctx) {
    if (e.Kind == kindBemassung)
        static_cast<TBemassung&>(e).SetSelected(true, ctx);
    else
        e.SetSelected(true);
}

} // namespace

void SelectAll(const TElementList& list, bool formSheetEditing, const TViewContext& ctx) {
    for (const TElementPtr& e : list)
        if (InCurrentLayer(*e, formSheetEditing)) SelectChosen(*e, ctx);
}

namespace {

void SelectInFrameInto(const TViewContext& ctx, const TElementList& list, const QRect& frame,
                       bool formSheetEditing, TKeyModifiers keys, std::vector<TElement*>& out) {
    for (const TElementPtr& e : list) {
        if (!InCurrentLayer(*e, formSheetEditing)) continue;
        if (!Widened(e->GetScreenRect(ctx)).intersects(frame)) continue;
        // With ALT a group is never marked itself; its members are tested against the same frame
        // and append to the same output.
        if (keys.Alt && e->Kind == kindGruppe && e->Members()) {
            SelectInFrameInto(ctx, *e->Members(), frame, formSheetEditing, keys, out);
        } else if (e->HitRect(ctx, frame, keys.Ctrl)) {
            SelectChosen(*e, ctx);
            // A dimension's own rule may leave it unmarked, so only elements whose mark actually
            // took are reported.
            if (e->Selected) out.push_back(e.get());
        }
    }
}

// Depth-first search leaving in path the enclosing groups, outermost first: a group is pushed
// before its members are searched and popped when the element is not among them, so a failed
// search leaves path as it was.
bool FindPath(const TElementList& list, const TElement* element, std::vector<TElement*>& path) {
    for (const TElementPtr& e : list) {
        if (e.get() == element) return true;
        if (e->Kind == kindGruppe && e->Members()) {
            path.push_back(e.get());
            if (FindPath(*e->Members(), element, path)) return true;
            path.pop_back();
        }
    }
    return false;
}

} // namespace

std::vector<TElement*> SelectInFrame(const TViewContext& ctx, const TElementList& list, QRect frame,
                                     bool formSheetEditing, TKeyModifiers keys) {
    std::vector<TElement*> selected;
    const QRect normalised = NormalizedRect(frame);
    SelectInFrameInto(ctx, list, normalised, formSheetEditing, keys, selected);
    return selected;
}

TElement* StepSelection(const TElementList& list, bool formSheetEditing, bool backwards,
                        const TViewContext& ctx) {
    const int n = int(list.size());
    if (n == 0) return nullptr;
    const auto steppable = [&](int i) {
        const TElement& e = *list[size_t(i)];
        return InCurrentLayer(e, formSheetEditing) && Choosable(e, ctx);
    };
    int first = -1;
    for (int i = 0; i < n && first < 0; ++i)
        if (list[size_t(i)]->Selected && steppable(i)) first = i;
    const int step = backwards ? -1 : 1;
    // Adding n before the modulo keeps the index non-negative: with n = 5, first = 0 and
    // backwards, (0 - 1 + 5) % 5 = 4, the last element.
    int index = first >= 0 ? (first + step + n) % n : (backwards ? n - 1 : 0);
    // This search does not wrap: going forwards from 3 of 5 it tries 3 and 4, then stops at 5 and
    // the result is null.
    while (index >= 0 && index < n && !steppable(index))
        index += step;
    // The old selection is cleared even when nothing was found, so a null result leaves nothing
    // selected.
    ClearSelection(list);
    if (index < 0 || index >= n) return nullptr;
    TElement* chosen = list[size_t(index)].get();
    SelectChosen(*chosen, ctx);
    return chosen;
}

std::vector<TElement*> GroupsContaining(const TElementList& list, const TElement* element) {
    std::vector<TElement*> path;
    if (!FindPath(list, element, path)) path.clear();
    return path;
}

TPressOutcome PressSelect(const TViewContext& ctx, TPage& page, QPoint pixel, bool formSheetEditing,
                          TKeyModifiers keys, const TEditOptions& options) {
    TPressOutcome out;
    const TElementList& list = page.Elements();
    TElement* hit = HitElement(ctx, list, pixel, formSheetEditing, keys.Alt);
    out.Hit = hit;
    if (!hit) {
        if (!keys.Shift) {
            ClearSelection(list);
            out.ResetHandleStyle = true;
        }
        out.Action = TPressAction::RubberBand;
        return out;
    }
    // Component texts are checked before the component's own mark, so a text can be picked even
    // from a selected component; Shift disables picking.
    if (hit->Kind == kindBauteil && !keys.Shift) {
        auto* component = static_cast<TBauteil*>(hit);
        if (TText* text = ComponentTextAt(ctx, *component, pixel, options, keys.Alt)) {
            ClearSelection(list);
            text->SetSelected(true);
            out.PickedText = text;
            out.PickedFrom = component;
            out.ResetHandleStyle = true;
            out.Action = TPressAction::Move;
            return out;
        }
    }
    // Press on an already marked element: Shift unmarks just it, ALT on a polyline or polygon
    // segment starts a segment drag, otherwise all marks stay and the handle style flips.
    if (hit->Selected) {
        if (keys.Shift) {
            hit->SetSelected(false);
            // The groups around it no longer count as selected as a whole; their other
            // members keep their marks.
            for (TElement* group : GroupsContaining(list, hit))
                group->Selected = false;
            out.Action = TPressAction::None;
            return out;
        }
        if (keys.Alt && (hit->Kind == kindPolyLine || hit->Kind == kindPolygon)) {
            const int segment = hit->SegmentAt(ctx, pixel);
            if (segment >= 0) {
                out.Segment = segment;
                out.Action = TPressAction::SegmentDrag;
                return out;
            }
        }
        out.ToggleHandleStyle = true;
        out.Action = TPressAction::Move;
        return out;
    }
    if (!keys.Shift) {
        ClearSelection(list);
        out.ResetHandleStyle = true;
    }
    hit->SetSelected(true);
    out.Action = TPressAction::Move;
    return out;
}

TElement* RightPressSelect(const TViewContext& ctx, TPage& page, QPoint pixel,
                           bool formSheetEditing) {
    TElement* hit = HitElement(ctx, page.Elements(), pixel, formSheetEditing);
    // An already marked hit keeps the whole selection, so a right press on one of several marked
    // elements leaves all of them marked.
    if (hit && !hit->Selected) {
        ClearSelection(page.Elements());
        hit->SetSelected(true);
    }
    return hit;
}

} // namespace velto
