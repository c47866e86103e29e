/*
 * Brings an element and, depth first, all its members up to date the way their own drawing would:
 * texts and contacts refit, dimensions recalculate, auto-sized junction points resize against the
 * page's elements. KeepsStateWhileDrawing lists the kinds whose drawing may still write their own
 * fields.
 */
#include "render/draw_settle.h"

#include "model/bemassung.h"
#include "model/lpunkt.h"
#include "model/text.h"
#include "model/view_context.h"

namespace velto {

void SettleForDrawing(const TElement& element, TDrawContext& ctx) {
    // An invisible element is left as it is, and so are its members, because this return comes
    // before the recursion.
    if (!element.Visible) return;
    // Drawing changes these elements anyway; elements are never created const.
    TElement& mutableElement = const_cast<TElement&>(element);
    switch (element.Kind) {
    case kindText:
    case kindKontakt:
        if (auto* text = dynamic_cast<TText*>(&mutableElement))
            text->Refit(ctx.ResolveTextVariables);
        break;
    case kindBemassung:
        // While dimensions are hidden they are not measured again.
        if (!ctx.Switches.DimensionsShown) break;
        if (auto* dimension = dynamic_cast<TBemassung*>(&mutableElement))
            dimension->RecalcDimension(ctx.ResolveTextVariables);
        break;
    case kindLoetpunkt:
        if (auto* dot = dynamic_cast<TLoetpunkt*>(&mutableElement);
            dot && dot->IsAutoSize() && ctx.PageElements) {
            const QRect changed = dot->UpdateAutoSize(ctx, *ctx.PageElements);
            // An empty rectangle means the size stayed the same. Invalidate may be unset, so it is
            // tested before the call.
            if (!changed.isEmpty() && !ctx.Switches.Printing && ctx.Invalidate)
                ctx.Invalidate(changed);
        }
        break;
    default:
        break;
    }
    // Members are settled after their container, and null member entries are skipped.
    if (const auto* members = element.Members())
        for (const auto& member : *members)
            if (member) SettleForDrawing(*member, ctx);
}

bool KeepsStateWhileDrawing(const TElement& element) {
    switch (element.Kind) {
    case kindText:
    case kindKontakt:
    // Text rectangles, groups and components are listed here even though SettleForDrawing has no
    // case of its own for them.
    case kindTextRect:
    case kindBemassung:
    case kindLoetpunkt:
    case kindGruppe:
    case kindBauteil:
        return true;
    default:
        return false;
    }
}

} // namespace velto
