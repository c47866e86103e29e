#include "tools/document_index.h"

#include "document/document.h"
#include "model/bauteil.h"
#include "model/text.h"

namespace velto {

namespace {

const std::vector<TBauteil*> kNoComponents;
const std::vector<TText*> kNoTexts;

} // namespace

void TDocumentIndex::SetDocument(const TDocument* document) {
    if (document == document_) return;
    document_ = document;
    valid_ = false;
}

bool TDocumentIndex::Stale() const {
    if (!valid_ || epoch_ != TElementLifetime::Epoch()) return true;
    if (!document_) return false;
    const auto& pages = document_->Pages();
    if (pages.size() != pageKeys_.size()) return true;
    for (size_t i = 0; i < pages.size(); ++i)
        if (!(pageKeys_[i] == TPageKey{pages[i].get(), pages[i]->ElementCount()})) return true;
    return false;
}

void TDocumentIndex::Refresh() {
    if (Stale()) Build();
}

void TDocumentIndex::Build() {
    ++builds_;
    epoch_ = TElementLifetime::Epoch();
    valid_ = true;
    pageKeys_.clear();
    places_.clear();
    components_.clear();
    linkTexts_.clear();
    targets_.clear();
    sources_.clear();
    if (!document_) return;
    const int count = document_->PageCount();
    pageKeys_.reserve(size_t(count));
    components_.resize(size_t(count));
    linkTexts_.resize(size_t(count));
    size_t elements = 0;
    for (const TPagePtr& page : document_->Pages()) {
        pageKeys_.push_back({page.get(), page->ElementCount()});
        elements += size_t(page->ElementCount());
    }
    places_.reserve(elements * 2);
    for (int i = 0; i < count; ++i)
        CollectPage(i);
}

void TDocumentIndex::CollectPage(int pageIndex) {
    AddList(document_->Page(pageIndex).Elements(), pageIndex, nullptr, true);
}

void TDocumentIndex::AddList(const TElementList& list, int page, TBauteil* component,
                             bool linkTexts) {
    for (const TElementPtr& element : list) {
        // The kind code names the class; the casts check it all the same.
        switch (element->Kind) {
        case kindText:
        case kindKontakt:
            if (auto* text = dynamic_cast<TText*>(element.get()))
                AddText(text, page, component, linkTexts && element->Kind == kindText);
            break;
        case kindBauteil:
            if (auto* inner = dynamic_cast<TBauteil*>(element.get())) AddComponent(inner, page);
            break;
        default:
            if (const TElementList* members = element->Members())
                AddList(*members, page, component, linkTexts);
            break;
        }
    }
}

void TDocumentIndex::AddText(TText* text, int page, TBauteil* component, bool linkText) {
    places_[text] = {page, component};
    if (!linkText) return;
    linkTexts_[size_t(page)].push_back(text);
    const TTextOnPage here{text, page};
    if (text->LinkTargetReleased && !text->LinkId.isNull()) {
        TTargets& targets = targets_[text->LinkId];
        if (!targets.First) targets.First = here;
        targets.Last = here;
    }
    if (!text->LinkTargetId.isNull()) sources_[text->LinkTargetId].push_back(here);
}

void TDocumentIndex::AddComponent(TBauteil* component, int page) {
    places_[component] = {page, nullptr};
    components_[size_t(page)].push_back(component);
    AddList(*component->Symbol.Members(), page, component, false);
    places_[&component->IdentifierText] = {page, component};
    places_[&component->ValueText] = {page, component};
}

int TDocumentIndex::PageOf(const TElement* element) {
    Refresh();
    const auto it = places_.find(element);
    return it == places_.end() ? -1 : it->second.Page;
}

TBauteil* TDocumentIndex::ComponentOf(const TText* text) {
    Refresh();
    const auto it = places_.find(text);
    return it == places_.end() ? nullptr : it->second.Component;
}

const std::vector<TBauteil*>& TDocumentIndex::ComponentsOn(int page) {
    Refresh();
    return page >= 0 && size_t(page) < components_.size() ? components_[size_t(page)]
                                                          : kNoComponents;
}

const std::vector<TText*>& TDocumentIndex::LinkTextsOn(int page) {
    Refresh();
    return page >= 0 && size_t(page) < linkTexts_.size() ? linkTexts_[size_t(page)] : kNoTexts;
}

TTextOnPage TDocumentIndex::FirstTarget(const QUuid& id) {
    Refresh();
    if (id.isNull()) return {};
    return targets_.value(id).First;
}

TTextOnPage TDocumentIndex::LastTarget(const QUuid& id) {
    Refresh();
    if (id.isNull()) return {};
    return targets_.value(id).Last;
}

std::vector<TTextOnPage> TDocumentIndex::Sources(const QUuid& id) {
    Refresh();
    if (id.isNull()) return {};
    return sources_.value(id);
}

} // namespace velto
