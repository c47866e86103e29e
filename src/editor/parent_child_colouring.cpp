/*
 * Fills a coloured rectangle behind every parent or child component of a page, walking into groups
 * and components. FamilyHighlighted decides strong or light from the ParentChildHighlight flags of
 * the component, its parent and that parent's children; ParentChildColour maps this onto the four
 * colours; the paint entry point wraps the walk in a painter save and restore with no pen.
 */
#include "editor/parent_child_colouring.h"

#include "document/page.h"
#include "model/bauteil.h"
#include "model/view_context.h"

#include <QPainter>
#include <algorithm>

namespace velto {
namespace {

bool AnyHighlighted(const std::vector<TBauteil*>& components) {
    return std::any_of(components.begin(), components.end(),
                       [](const TBauteil* c) { return c->ParentChildHighlight; });
}

void PaintList(const TElementList& list, TDrawContext& ctx, const QRect& area,
               bool formSheetEditing, bool topLevel) {
    for (const TElementPtr& element : list) {
        // The form-sheet filter applies only at top level; members of a form-sheet group are all
        // painted.
        if (topLevel && formSheetEditing && !element->FormSheet) continue;
        // Members of an invisible element are skipped as well.
        if (!element->Visible) continue;
        if (const auto* component = dynamic_cast<const TBauteil*>(element.get())) {
            if (const QColor colour = ParentChildColour(*component); colour.isValid()) {
                const QRect rect = component->ScreenRect(ctx, true);
                // Only rectangles meeting area are filled.
                if (rect.intersects(area)) ctx.Painter->fillRect(rect, colour);
            }
        }
        if (const TElementList* members = element->Members())
            PaintList(*members, ctx, area, formSheetEditing, false);
    }
}

} // namespace

bool FamilyHighlighted(const TBauteil& component) {
    if (component.ParentChildHighlight) return true;
    // A parent looks at its children, never at a parent of its own.
    if (component.IsParent) return AnyHighlighted(component.Children());
    if (const TBauteil* parent = component.Parent())
        return parent->ParentChildHighlight || AnyHighlighted(parent->Children());
    return false;
}

QColor ParentChildColour(const TBauteil& component) {
    if (component.IsParent)
        return FamilyHighlighted(component) ? kParentColour : kLightParentColour;
    if (component.Parent()) return FamilyHighlighted(component) ? kChildColour : kLightChildColour;
    // The invalid colour tells callers not to paint.
    return {};
}

void PaintParentChildColouring(const TPage& page, TDrawContext& ctx, const QRect& area,
                               bool formSheetEditing) {
    if (!ctx.Painter) return;
    ctx.Painter->save();
    ctx.Painter->setPen(Qt::NoPen);
    PaintList(page.Elements(), ctx, area, formSheetEditing, true);
    ctx.Painter->restore();
}

} // namespace velto
