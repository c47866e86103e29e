// Hooks of the readers into element kinds. Kinds that are not implemented yet leave their case
// out; each open case says which kind fills it in.
#include "document/load_hooks.h"

#include "document/page.h"
#include "model/Kreis.h"
#include "model/Linie.h"
#include "model/Polyline.h"
#include "model/bauteil.h"
#include "model/polygon.h"

#include <algorithm>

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

namespace {

// Every text of a list in drawing order, also inside groups and components (their labels too).
void CollectTexts(const TElementList& elements, std::vector<TText*>& texts) {
    for (const TElementPtr& element : elements) {
        if (element->Kind == kindText || element->Kind == kindKontakt) {
            if (auto* text = dynamic_cast<TText*>(element.get())) texts.push_back(text);
        } else if (element->Kind == kindBauteil) {
            if (auto* component = dynamic_cast<TBauteil*>(element.get())) {
                CollectTexts(*component->Symbol.Members(), texts);
                texts.push_back(&component->IdentifierText);
                texts.push_back(&component->ValueText);
            }
        } else if (const TElementList* members = element->Members()) {
            CollectTexts(*members, texts);
        }
    }
}

} // namespace

void UpgradeTextLinks(const std::vector<TPage*>& documentPages) {
    std::vector<TText*> texts;
    for (const TPage* page : documentPages) CollectTexts(page->Elements(), texts);
    for (TText* text : texts) {
        if (text->OldLinkName.isEmpty()) continue;
        const auto target = std::find_if(texts.begin(), texts.end(), [&](const TText* other) {
            return other != text && other->SourceText == text->OldLinkName;
        });
        if (target != texts.end()) {
            text->LinkTargetId = (*target)->LinkId;
            text->LayoutDirty = true;  // the link frame changes its outline
            text->Layout();
        }
        text->OldLinkName.clear();
    }
}

void SelectEmptyComponents(const std::vector<TElement*>& componentsRead) {
    for (TElement* component : componentsRead) {
        const TElementList* symbol = component->Members();
        if (component->Kind == kindBauteil && symbol && symbol->empty())
            component->SetSelected(true);
    }
}

} // namespace velto
