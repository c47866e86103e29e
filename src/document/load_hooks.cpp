// Hooks of the readers into element kinds. Kinds that are not implemented yet leave their case
// out; each open case says which kind fills it in.
#include "document/load_hooks.h"

#include "document/page.h"
#include "model/Kreis.h"
#include "model/Linie.h"
#include "model/Polyline.h"
#include "model/polygon.h"

namespace velto {

TElementPtr ReplaceLegacyElement(TElementPtr element) {
    if (element->Kind == kindLinie)
        if (const auto* line = dynamic_cast<const TLinie*>(element.get()))
            return line->ToPolyLine();
    return element;
}

bool IsDegenerateAfterLoad(const TElement& element) {
    switch (element.Kind) {
    case kindPolyLine:
        if (const auto* polyline = dynamic_cast<const TPolyLine*>(&element))
            return polyline->Points.size() < 2;
        return false;
    case kindPolygon:
        if (const auto* polygon = dynamic_cast<const TPolygon*>(&element))
            return polygon->Points.size() < 3;
        return false;
    case kindKreis:
        if (const auto* circle = dynamic_cast<const TKreis*>(&element))
            return circle->FramePoints.empty();
        return false;
    default:
        return false;
    }
}

void ResolveParentRelations(const std::vector<TPage*>& documentPages,
                            const std::vector<TElement*>& componentsRead) {
    // Filled in by the components (kind 7): ComponentId, ParentId, Parent and children.
}

void UpgradeTextLinks(const std::vector<TPage*>& documentPages) {
    // Filled in by the texts (kind 3): old link names, LinkId, LinkTargetId.
}

void SelectEmptyComponents(const std::vector<TElement*>& componentsRead) {
    for (TElement* component : componentsRead) {
        const TElementList* symbol = component->Members();
        if (component->Kind == kindBauteil && symbol && symbol->empty())
            component->SetSelected(true);
    }
}

} // namespace velto
