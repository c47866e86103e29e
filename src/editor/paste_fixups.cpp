/*
 * Fixes up pasted elements across the whole document: parent relations first, then text link
 * identities, then loaded is emptied. Text links are renewed in two passes: first each inserted
 * text's LinkId that a text outside the paste already uses gets a fresh id, then inserted
 * LinkTargetIds are mapped onto those fresh ids.
 */
#include "editor/paste_fixups.h"

#include "document/load_hooks.h"
#include "document/page.h"
#include "model/text.h"

#include <QHash>
#include <QSet>
#include <unordered_set>

namespace velto {
namespace {

// Texts (kind 3) of a list at every depth.
void collectTexts(const TElementList& list, std::vector<TText*>& out) {
    for (const TElementPtr& e : list) {
        if (e->Kind == kindText) {
            if (auto* text = dynamic_cast<TText*>(e.get())) out.push_back(text);
        } else if (const TElementList* members = e->Members()) {
            collectTexts(*members, out);
        }
    }
}

std::vector<TText*> asTexts(const std::vector<TElement*>& elements) {
    std::vector<TText*> texts;
    for (TElement* e : elements)
        if (e && e->Kind == kindText)
            if (auto* text = dynamic_cast<TText*>(e)) texts.push_back(text);
    return texts;
}

void releaseLinks(const std::vector<TText*>& texts) {
    for (TText* text : texts) {
        text->LinkTargetReleased = false;
        text->LinkTargetId = QUuid();
        text->ExternalLink.clear();
    }
}

} // namespace

void RenewPastedTextLinks(const std::vector<TPage*>& documentPages,
                          const std::vector<TElement*>& insertedTexts, bool componentEditorPage) {
    const std::vector<TText*> inserted = asTexts(insertedTexts);
    if (componentEditorPage) {
        // On a component-editor page the links are cleared and no ids are renewed.
        releaseLinks(inserted);
        return;
    }
    // Inserted texts are left out of the scan, so a paste does not collide with itself.
    const std::unordered_set<const TText*> isInserted(inserted.begin(), inserted.end());
    QSet<QUuid> used;
    for (const TPage* page : documentPages) {
        std::vector<TText*> texts;
        collectTexts(page->Elements(), texts);
        for (const TText* text : texts)
            if (!isInserted.count(text)) used.insert(text->LinkId);
    }
    QHash<QUuid, QUuid> renewed;
    for (TText* text : inserted) {
        if (text->LinkId.isNull() || !used.contains(text->LinkId)) continue;
        auto it = renewed.find(text->LinkId);
        // One new id per old id: copies A and B that both carry a used LinkId X both get the same
        // new Y.
        if (it == renewed.end()) it = renewed.insert(text->LinkId, QUuid::createUuid());
        text->LinkId = it.value();
    }
    // A separate pass, because a target may be renewed after the text that points at it.
    for (TText* text : inserted) {
        const auto it = renewed.constFind(text->LinkTargetId);
        // Targets outside the copies keep their old id.
        if (!text->LinkTargetId.isNull() && it != renewed.constEnd())
            text->LinkTargetId = it.value();
    }
}

void FixUpPastedElements(const std::vector<TPage*>& documentPages, TLoadedElements& loaded,
                         bool componentEditorPage) {
    ResolveParentRelations(documentPages, loaded.Components);
    RenewPastedTextLinks(documentPages, loaded.Texts, componentEditorPage);
    // Emptied so a later call does not fix the same elements again.
    loaded = {};
}

} // namespace velto
