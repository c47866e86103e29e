/*
 * Implements the document index as two lazily made parts: BuildLinks collects link texts,
 * published targets and sources, and BuildPlaces fills a hash table from each text and component
 * to its page and owning component, plus per-page component lists and a flat contact array. Every
 * question calls a builder, which calls Refresh first; Refresh compares the stamps Forget recorded
 * with the current ones and, when any differs, Forget clears both built flags so the next question
 * walks again.
 */
#include "tools/document_index.h"

#include "document/document.h"
#include "document/page_changes.h"
#include "model/bauteil.h"
#include "model/kontakt.h"
#include "model/text.h"

#include <bit>

namespace velto {

namespace {

const std::vector<TBauteil*> kNoComponents;
const std::vector<TText*> kNoTexts;

size_t HashOf(const TElement* element) {
    // Elements are at least 8-byte aligned; a multiplicative hash spreads the rest.
    return size_t((reinterpret_cast<uintptr_t>(element) >> 3) * 0x9E3779B97F4A7C15ull);
}

} // namespace

void TDocumentIndex::SetDocument(const TDocument* document) {
    if (document == document_) return;
    document_ = document;
    valid_ = false;
}

bool TDocumentIndex::Stale() const {
    // Any one difference makes the index stale: no walk yet or Invalidate called, elements made or
    // freed, the page list changed, or a different page count.
    return !valid_ || epoch_ != TElementLifetime::Epoch() || changes_ != PageListChanges() ||
           pageCount_ != (document_ ? document_->PageCount() : 0);
}

void TDocumentIndex::Refresh() {
    if (Stale()) Forget();
}

void TDocumentIndex::Forget() {
    epoch_ = TElementLifetime::Epoch();
    changes_ = PageListChanges();
    pageCount_ = document_ ? document_->PageCount() : 0;
    valid_ = true;
    // Only the stamps and flags change here; the old contents stay until a builder clears them on
    // its next call.
    linksBuilt_ = placesBuilt_ = false;
}

// ---- link texts -------------------------------------------------------------------------------

void TDocumentIndex::BuildLinks() {
    Refresh();
    if (linksBuilt_) return;
    linksBuilt_ = true;
    ++builds_;
    linkTexts_.clear();
    targets_.clear();
    sources_.clear();
    if (!document_) return;
    linkTexts_.resize(size_t(document_->PageCount()));
    for (int i = 0; i < document_->PageCount(); ++i)
        AddLinkList(document_->Page(i).Elements(), i);
}

void TDocumentIndex::AddLinkList(const TElementList& list, int page) {
    for (const TElementPtr& element : list) {
        if (element->Kind == kindGruppe) {
            if (const TElementList* members = element->Members()) AddLinkList(*members, page);
            continue;
        }
        if (element->Kind != kindText) continue;
        auto* text = dynamic_cast<TText*>(element.get());
        if (!text) continue;
        linkTexts_[size_t(page)].push_back(text);
        const TTextOnPage here{text, page};
        // Only released texts with a LinkId are targets; First is set once and Last overwritten,
        // so they end on the first and last such text in page and list order.
        if (text->LinkTargetReleased && !text->LinkId.isNull()) {
            TTargets& targets = targets_[text->LinkId];
            if (!targets.First) targets.First = here;
            targets.Last = here;
        }
        if (!text->LinkTargetId.isNull()) sources_[text->LinkTargetId].push_back(here);
    }
}

// ---- places of texts and components ----------------------------------------------------------

void TDocumentIndex::BuildPlaces() {
    Refresh();
    if (placesBuilt_) return;
    placesBuilt_ = true;
    ++builds_;
    components_.clear();
    contacts_.clear();
    places_.clear();
    placeCount_ = 0;
    if (!document_) return;
    size_t elements = 0;
    for (const TPagePtr& page : document_->Pages())
        elements += size_t(page->ElementCount());
    // Components bring two labels each: room for about three entries per top-level element.
    places_.assign(std::bit_ceil(std::max<size_t>(64, elements * 4)), TPlace{});
    components_.resize(size_t(document_->PageCount()));
    for (int i = 0; i < document_->PageCount(); ++i)
        AddPlaces(document_->Page(i).Elements(), i, nullptr);
}

TDocumentIndex::TPlace& TDocumentIndex::AddPlace(const TElement* element, int page,
                                                 TBauteil* component) {
    // The table doubles before passing 70 %: with 512 slots, an insert while 358 entries are
    // stored gives 359 × 10 = 3590 > 3584.
    if ((placeCount_ + 1) * 10 > places_.size() * 7) {
        // More than expected (components full of texts): twice the room, entries moved over.
        std::vector<TPlace> old = std::move(places_);
        places_.assign(old.size() * 2, TPlace{});
        placeCount_ = 0;
        for (const TPlace& place : old)
            if (place.Element) AddPlace(place.Element, 0, nullptr) = place;
    }
    const size_t mask = places_.size() - 1;
    // Probing ends because the fill limit always leaves a free slot; a slot already holding this
    // element is overwritten, not counted again.
    for (size_t slot = HashOf(element) & mask;; slot = (slot + 1) & mask) {
        TPlace& place = places_[slot];
        if (place.Element && place.Element != element) continue;
        if (!place.Element) ++placeCount_;
        place = {element, page, component};
        return place;
    }
}

const TDocumentIndex::TPlace* TDocumentIndex::FindPlace(const TElement* element) const {
    if (places_.empty()) return nullptr;
    const size_t mask = places_.size() - 1;
    for (size_t slot = HashOf(element) & mask;; slot = (slot + 1) & mask) {
        const TPlace& place = places_[slot];
        if (place.Element == element) return &place;
        // Entries are never removed, so an empty slot ends every probe chain and means the element
        // is absent.
        if (!place.Element) return nullptr;
    }
}

void TDocumentIndex::AddPlaces(const TElementList& list, int page, TBauteil* component) {
    for (const TElementPtr& element : list) {
        // The kind code names the class; the casts check it all the same.
        switch (element->Kind) {
        case kindText:
        case kindKontakt:
            if (auto* text = dynamic_cast<TText*>(element.get())) AddPlace(text, page, component);
            break;
        case kindBauteil:
            if (auto* inner = dynamic_cast<TBauteil*>(element.get())) AddComponent(inner, page);
            break;
        default:
            // Other elements with members, groups among them, are walked with the same component,
            // so a text in a group inside a symbol still belongs to the innermost component.
            if (const TElementList* members = element->Members())
                AddPlaces(*members, page, component);
            break;
        }
    }
}

void TDocumentIndex::AddComponent(TBauteil* component, int page) {
    const std::vector<TKontakt*> contacts = component->Contacts();
    // The contact range is written through this reference before anything else is added, because
    // later AddPlace calls may grow the table and move its entries.
    TPlace& place = AddPlace(component, page, nullptr);
    place.ContactsBegin = int32_t(contacts_.size());
    place.ContactsCount = int32_t(contacts.size());
    contacts_.insert(contacts_.end(), contacts.begin(), contacts.end());
    components_[size_t(page)].push_back(component);
    // The component becomes the owner of its symbol's contents; a component nested there takes
    // over for its own symbol.
    AddPlaces(*component->Symbol.Members(), page, component);
    AddPlace(&component->IdentifierText, page, component);
    AddPlace(&component->ValueText, page, component);
}

// ---- questions ------------------------------------------------------------------------------

int TDocumentIndex::PageOf(const TElement* element) {
    BuildPlaces();
    const TPlace* place = FindPlace(element);
    return place ? place->Page : -1;
}

TBauteil* TDocumentIndex::ComponentOf(const TText* text) {
    BuildPlaces();
    const TPlace* place = FindPlace(text);
    return place ? place->Component : nullptr;
}

const std::vector<TBauteil*>& TDocumentIndex::ComponentsOn(int page) {
    BuildPlaces();
    return page >= 0 && size_t(page) < components_.size() ? components_[size_t(page)]
                                                          : kNoComponents;
}

std::span<TKontakt* const> TDocumentIndex::ContactsOf(const TBauteil* component) {
    BuildPlaces();
    const TPlace* place = FindPlace(component);
    if (!place || place->ContactsCount == 0) return {};
    // The span points into contacts_, which the next walk clears, so it holds only until the index
    // is made again.
    return std::span<TKontakt* const>(contacts_).subspan(size_t(place->ContactsBegin),
                                                        size_t(place->ContactsCount));
}

const std::vector<TText*>& TDocumentIndex::LinkTextsOn(int page) {
    BuildLinks();
    return page >= 0 && size_t(page) < linkTexts_.size() ? linkTexts_[size_t(page)] : kNoTexts;
}

TTextOnPage TDocumentIndex::FirstTarget(const QUuid& id) {
    BuildLinks();
    if (id.isNull()) return {};
    return targets_.value(id).First;
}

TTextOnPage TDocumentIndex::LastTarget(const QUuid& id) {
    BuildLinks();
    if (id.isNull()) return {};
    return targets_.value(id).Last;
}

std::vector<TTextOnPage> TDocumentIndex::Sources(const QUuid& id) {
    BuildLinks();
    if (id.isNull()) return {};
    return sources_.value(id);
}

} // namespace velto
