#pragma once
// Whether a document differs from the state it had when it was last opened, created or saved.
// The tracker keeps a fingerprint of every page (elements, magnet lines and the properties stored
// with the page, not its view) and of the document-wide data; a page it has not seen, a page that
// is gone, another page order or a differing fingerprint means "changed". Undoing back to the
// saved state therefore counts as unchanged. The document's own Modified flag (changes no page
// records) counts as well.
#include "document/document.h"

#include <QByteArray>
#include <vector>

namespace velto {

class TChangeTracker {
public:
    // Takes the document as it is now as the unchanged state.
    void MarkUnchanged(const TDocument& doc);
    // Forgets the unchanged state: until the next MarkUnchanged only the Modified flag counts.
    void Reset();
    bool HasState() const { return hasState_; }

    bool Changed(const TDocument& doc) const;
    bool PageChanged(const TDocument& doc, int pageIndex) const;

    static QByteArray PageFingerprint(const TPage& page);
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
