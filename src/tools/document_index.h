#pragma once
// Where the elements of a document stand: the page of every text and component, the component a
// text belongs to, the components and the link texts of every page in search order, and the
// published link targets and the link sources by identity. The index is made in one walk over
// the document and made again, when it is next asked, once the document may have changed:
// elements were made or freed, pages came, went or moved, elements were put into or taken out of
// a page, or Invalidate was called (for changes of link data or of a parent's identity in
// place). So a pointer it hands out always belongs to a live element of the document.
//
// Not synchronised: callers that use it from several threads share one lock (TTextVariables).
#include <QHash>
#include <QUuid>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace velto {

class TBauteil;
class TDocument;
class TElement;
class TKontakt;
class TPage;
class TText;

// A text and the index of the page that holds it.
struct TTextOnPage {
    TText* Text = nullptr;
    int Page = -1;
    explicit operator bool() const { return Text != nullptr; }
    friend bool operator==(const TTextOnPage&, const TTextOnPage&) = default;
};

class TDocumentIndex {
public:
    // The document the index describes (null: none). It must outlive its use here.
    void SetDocument(const TDocument* document);
    const TDocument* Document() const { return document_; }
    // Forgets the index: the next question walks the document again.
    void Invalidate() { valid_ = false; }
    // Forgets the index when the document may have changed since the last walk (every question
    // does this first; it costs a few comparisons).
    void Refresh();

    // The index of the page holding a text (labels and contacts included) or a component, at any
    // depth; -1 when no page holds it.
    int PageOf(const TElement* element);
    // The component a text belongs to: the one whose identifier or value label it is, or the
    // innermost one whose symbol holds it (also inside groups). Null for other texts.
    TBauteil* ComponentOf(const TText* text);
    // Every component of a page, also inside groups and inside components, in collection order
    // (a component before the components of its symbol).
    const std::vector<TBauteil*>& ComponentsOn(int page);
    // The contacts of a component of the document (TBauteil::Contacts, looked up once).
    std::span<TKontakt* const> ContactsOf(const TBauteil* component);
    // The texts (kind 3) of a page, also inside groups but not inside components, in list
    // order: the texts that link and are linked to.
    const std::vector<TText*>& LinkTextsOn(int page);

    // The first text, in page and search order, that is published as a target and has this
    // LinkId; nothing for a null identity.
    TTextOnPage FirstTarget(const QUuid& id);
    // The last such text (hovering and following reach the last of several copies).
    TTextOnPage LastTarget(const QUuid& id);
    // Every text whose LinkTargetId is id, in search order; none for a null identity.
    std::vector<TTextOnPage> Sources(const QUuid& id);

    // How often the index was made (for tests and measurements).
    int BuildCount() const { return builds_; }

private:
    struct TPlace {
        const TElement* Element = nullptr; // the key; null marks a free slot
        int Page = -1;
        TBauteil* Component = nullptr; // for texts: the component they belong to
        int32_t ContactsBegin = 0;     // for components: their contacts in contacts_
        int32_t ContactsCount = 0;
    };
    struct TTargets {
        TTextOnPage First, Last;
    };

    bool Stale() const;
    // The two parts are made when first asked for: following a link needs only the link part,
    // which walks no component.
    void Forget();
    void BuildLinks();
    void BuildPlaces();
    void AddLinkList(const std::vector<std::unique_ptr<TElement>>& list, int page);
    void AddPlaces(const std::vector<std::unique_ptr<TElement>>& list, int page,
                   TBauteil* component);
    void AddComponent(TBauteil* component, int page);
    TPlace& AddPlace(const TElement* element, int page, TBauteil* component);
    const TPlace* FindPlace(const TElement* element) const;

    const TDocument* document_ = nullptr;
    bool valid_ = false;
    bool linksBuilt_ = false;
    bool placesBuilt_ = false;
    uint64_t epoch_ = 0;   // TElementLifetime::Epoch() when made
    uint64_t changes_ = 0; // PageListChanges() when made
    int pageCount_ = 0;
    // An open-addressing table (linear probing, a power of two in size, at most 70 % full): one
    // allocation for the whole drawing instead of a node per element.
    std::vector<TPlace> places_;
    size_t placeCount_ = 0;
    std::vector<std::vector<TBauteil*>> components_;
    std::vector<TKontakt*> contacts_;
    std::vector<std::vector<TText*>> linkTexts_;
    QHash<QUuid, TTargets> targets_;
    QHash<QUuid, std::vector<TTextOnPage>> sources_;
    int builds_ = 0;
};

} // namespace velto
