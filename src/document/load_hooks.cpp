// Hooks of the readers into element kinds. Kinds that are not implemented yet leave their case
// out; each open case says which kind fills it in.
#include "document/load_hooks.h"

#include "document/page.h"
#include "model/kreis.h"
#include "model/linie.h"
#include "model/polyline.h"
#include "model/bauteil.h"
#include "model/polygon.h"

#include <algorithm>
#include <unordered_map>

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

namespace {

// Every component of a list, also inside groups and inside the symbols of components.
void CollectComponents(const TElementList& elements, std::vector<TBauteil*>& components) {
    for (const TElementPtr& element : elements) {
        if (element->Kind == kindBauteil) {
            if (auto* component = dynamic_cast<TBauteil*>(element.get())) {
                components.push_back(component);
                CollectComponents(*component->Symbol.Members(), components);
            }
        } else if (const TElementList* members = element->Members()) {
            CollectComponents(*members, components);
        }
    }
}

using TComponentIndex = std::unordered_multimap<int32_t, TBauteil*>;

bool HeldByAnother(const TComponentIndex& byId, const TBauteil* component) {
    const auto [first, last] = byId.equal_range(component->ComponentId);
    return std::any_of(first, last, [&](const auto& entry) { return entry.second != component; });
}

void Reindex(TComponentIndex& byId, TBauteil* component, int32_t oldId) {
    const auto [first, last] = byId.equal_range(oldId);
    for (auto it = first; it != last; ++it) {
        if (it->second != component) continue;
        byId.erase(it);
        break;
    }
    byId.emplace(component->ComponentId, component);
}

// A component read that shares its identity with another one of the document gets a new one;
// children read with it follow, so a pasted family stays a family apart from the original.
void RenumberDuplicates(TComponentIndex& byId, const std::vector<TBauteil*>& read) {
    for (TBauteil* component : read) {
        if (!HeldByAnother(byId, component)) continue;
        const int32_t oldId = component->ComponentId;
        do {
            component->NewComponentId();
        } while (byId.count(component->ComponentId) > 0);
        Reindex(byId, component, oldId);
        if (!component->IsParent) continue;
        for (TBauteil* other : read)
            if (other != component && other->ParentId == oldId)
                other->ParentId = component->ComponentId;
    }
}

TBauteil* FindOther(const TComponentIndex& byId, int32_t id, const TBauteil* except) {
    const auto [first, last] = byId.equal_range(id);
    for (auto it = first; it != last; ++it)
        if (it->second != except) return it->second;
    return nullptr;
}

} // namespace

void ResolveParentRelations(const std::vector<TPage*>& documentPages,
                            const std::vector<TElement*>& componentsRead) {
    std::vector<TBauteil*> read;
    for (TElement* element : componentsRead)
        if (auto* component = dynamic_cast<TBauteil*>(element)) read.push_back(component);
    if (read.empty()) return;

    std::vector<TBauteil*> all;
    for (const TPage* page : documentPages) CollectComponents(page->Elements(), all);
    TComponentIndex byId;
    byId.reserve(all.size());
    for (TBauteil* component : all) byId.emplace(component->ComponentId, component);

    RenumberDuplicates(byId, read);

    // Children in document order: the children menu lists them so.
    std::unordered_map<int32_t, std::vector<TBauteil*>> byParentId;
    for (TBauteil* component : all)
        if (component->ParentId > 0) byParentId[component->ParentId].push_back(component);
    // Only a component with parent status becomes a parent, and never one that has a parent
    // itself; a component with parent status never becomes a child. Families are thus one level
    // deep, and no file, however made, can tie components into a cycle.
    const auto mayJoin = [](const TBauteil* child, const TBauteil* parent) {
        return child != parent && parent->IsParent && !parent->Parent() && !child->IsParent &&
               child->Parent() != parent;
    };
    for (TBauteil* component : read) {
        if (component->ParentId > 0) {
            // A child whose parent is not in the document keeps its ParentId, so that loading
            // the parent's page later joins them again.
            if (TBauteil* parent = FindOther(byId, component->ParentId, component);
                parent && mayJoin(component, parent))
                component->SetParent(parent);
        }
        if (!component->IsParent || component->Parent()) continue;
        const auto children = byParentId.find(component->ComponentId);
        if (children == byParentId.end()) continue;
        for (TBauteil* child : children->second) {
            if (child->ParentId == component->ComponentId && mayJoin(child, component))
                child->SetParent(component);
        }
    }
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
