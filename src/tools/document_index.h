#pragma once
// Where the elements of a document stand: the page of every text and component, the component a
// text belongs to, the components and the link texts of every page in search order, and the
// published link targets and the link sources by identity. The index is made in one walk over
// the document and made again, when it is next asked, once the document may have changed:
// elements were made or freed, pages came, went or moved, a page's element count changed, or
// Invalidate was called (for changes of link data or of a parent's identity in place). So a
// pointer it hands out always belongs to a live element of the document.
//
// Not synchronised: callers that use it from several threads share one lock (TTextVariables).
#include <QHash>
#include <QUuid>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velto {

class TBauteil;
class TDocument;
class TElement;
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
    // Walks the document again when it may have changed since the last walk.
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
        int Page = -1;
        TBauteil* Component = nullptr; // for texts: the component they belong to
    };
    struct TPageKey {
        const TPage* Page = nullptr;
        int ElementCount = 0;
        friend bool operator==(const TPageKey&, const TPageKey&) = default;
    };
    struct TTargets {
        TTextOnPage First, Last;
    };

    bool Stale() const;
    void Build();
    void CollectPage(int pageIndex);
    void AddList(const std::vector<std::unique_ptr<TElement>>& list, int page,
                 TBauteil* component, bool linkTexts);
    void AddText(TText* text, int page, TBauteil* component, bool linkText);
    void AddComponent(TBauteil* component, int page);

    const TDocument* document_ = nullptr;
    bool valid_ = false;
    uint64_t epoch_ = 0;
    std::vector<TPageKey> pageKeys_;
    std::unordered_map<const TElement*, TPlace> places_;
    std::vector<std::vector<TBauteil*>> components_;
    std::vector<std::vector<TText*>> linkTexts_;
    QHash<QUuid, TTargets> targets_;
    QHash<QUuid, std::vector<TTextOnPage>> sources_;
    int builds_ = 0;
};

} // namespace velto
