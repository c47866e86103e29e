#pragma once
// Whether a document differs from the state it had when it was last opened, created or saved.
// The tracker keeps a fingerprint of every page (elements, magnet lines and the properties stored
// with the page, not its view) and of the document-wide data; a page it has not seen, a page that
// is gone, another page order or a differing fingerprint means "changed". Undoing back to the
// saved state therefore counts as unchanged. The document's own Modified flag (changes no page
// records) counts as well.
#include "document/document.h"
#include "document/load_result.h"

#include <QByteArray>
#include <vector>

namespace velto {

// A drawing's pages as the data they were read from or written to holds them: per page, where
// its elements and magnet lines stand in Data (the PageContents of reading and writing).
struct TStoredPages {
    QByteArray Data;
    std::vector<TByteRange> Contents;
};

class TChangeTracker {
public:
    // Takes the document as it is now as the unchanged state.
    void MarkUnchanged(const TDocument& doc);
    // The same for a document just read from or written to stored (version 80): the elements
    // and magnet lines of a page are taken from the stored bytes, which are the bytes writing the
    // page again gives, instead of being written again. Pages with pictures (compared by identity
    // only), components or texts with variables (compared without the text they show) are
    // written again.
    void MarkUnchanged(const TDocument& doc, const TStoredPages& stored);
    // Forgets the unchanged state: until the next MarkUnchanged only the Modified flag counts.
    void Reset();
    bool HasState() const { return hasState_; }

    bool Changed(const TDocument& doc) const;
    bool PageChanged(const TDocument& doc, int pageIndex) const;

    static QByteArray PageFingerprint(const TPage& page);
    // The fingerprint of page with the bytes of its elements and magnet lines given.
    static QByteArray PageFingerprint(const TPage& page, QByteArrayView content);
    static QByteArray DocumentFingerprint(const TDocument& doc);

private:
    struct TPageState {
        const TPage* Page = nullptr;
        QByteArray Fingerprint;
    };
    bool hasState_ = false;
    std::vector<TPageState> pages_;
    QByteArray document_;
};

} // namespace velto
