#include "document/change_tracker.h"

#include "model/record_context.h"
#include "document/undo_snapshot.h"
#include "model/text.h"

#include <QHashFunctions>
#include <cstring>

namespace velto {
namespace {

// Two 64-bit hashes of the bytes with different seeds: the tracker only compares a page with
// itself, so a fast hash will do (a cryptographic one took as long as writing the pages).
QByteArray Digest(QByteArrayView data) {
    const size_t first = qHashBits(data.constData(), size_t(data.size()), 0x9E3779B97F4A7C15u);
    const size_t second = qHashBits(data.constData(), size_t(data.size()), 0xC2B2AE3D27D4EB4Fu);
    QByteArray digest(2 * int(sizeof(size_t)), Qt::Uninitialized);
    std::memcpy(digest.data(), &first, sizeof first);
    std::memcpy(digest.data() + sizeof first, &second, sizeof second);
    return digest;
}

// Elements whose stored bytes differ from what a fingerprint writes: pictures (compared by
// identity only) and texts that store the text they show (a fingerprint leaves it out, so that
// the clock and the page order change nothing); every component has such a label.
bool WrittenOtherwiseForFingerprint(const TElementList& list) {
    for (const TElementPtr& e : list) {
        if (e->Kind == kindPixelBitmap || e->Kind == kindBauteil) return true;
        if (const auto* text = dynamic_cast<const TText*>(e.get());
            text && text->StoresDisplayText())
            return true;
        if (const TElementList* members = e->Members();
            members && WrittenOtherwiseForFingerprint(*members))
            return true;
    }
    return false;
}

} // namespace

QByteArray TChangeTracker::PageFingerprint(const TPage& page) {
    TByteWriter content;
    WritePageContent(content, page, true);
    return PageFingerprint(page, content.Data());
}

QByteArray TChangeTracker::PageFingerprint(const TPage& page, QByteArrayView content) {
    TByteWriter out;
    // The properties a user edits and the file keeps; zoom, scroll and origin are the view.
    out.WriteWideString(page.PageName);
    out.WriteWideString(page.Memo);
    out.WriteInt32(page.PageWidth);
    out.WriteInt32(page.PageHeight);
    out.WriteInt32(page.GridStep);
    out.WriteDouble(page.ScaleFactor);
    out.WriteInt32(page.LengthUnit);
    out.WriteBool(page.Reserve);
    out.WriteBytes(QByteArrayView(page.PrintSettings.Bytes.data(), page.PrintSettings.kSize));
    page.ZoneGrid.Write(out);
    out.WriteBool(page.ZoneGridShown);
    return Digest(out.Data()) + Digest(content);
}

QByteArray TChangeTracker::DocumentFingerprint(const TDocument& doc) {
    TByteWriter out;
    out.WriteInt32(int32_t(doc.UserVariables.size()));
    for (const TUserVariable& v : doc.UserVariables) {
        out.WriteWideString(v.Name);
        out.WriteWideString(v.Value);
    }
    out.WriteBool(doc.ComponentPageNumbers);
    out.WriteWideString(doc.ComponentPageNumberPrefix);
    out.WriteBool(doc.PageNumbersOnTabs);
    return Digest(out.Data());
}

void TChangeTracker::MarkUnchanged(const TDocument& doc) {
    hasState_ = true;
    pages_.clear();
    for (int i = 0; i < doc.PageCount(); ++i)
        pages_.push_back({&doc.Page(i), PageFingerprint(doc.Page(i))});
    document_ = DocumentFingerprint(doc);
}

void TChangeTracker::MarkUnchanged(const TDocument& doc, const TStoredPages& stored) {
    if (int(stored.Contents.size()) != doc.PageCount()) {
        MarkUnchanged(doc);
        return;
    }
    hasState_ = true;
    pages_.clear();
    bool sampled = false;
    for (int i = 0; i < doc.PageCount(); ++i) {
        const TPage& page = doc.Page(i);
        const TByteRange range = stored.Contents[size_t(i)];
        const bool usable = range.Offset >= 0 && range.Size > 0 &&
                            range.Offset + range.Size <= stored.Data.size() &&
                            !WrittenOtherwiseForFingerprint(page.Elements());
        if (!usable) {
            pages_.push_back({&page, PageFingerprint(page)});
            continue;
        }
        const QByteArray fingerprint = PageFingerprint(
            page, QByteArrayView(stored.Data).sliced(range.Offset, range.Size));
        // The first page is also written again: when reading changed what it read (a font the
        // system lacks, a file of another writer), the stored bytes are not what the pages
        // write, and every page is written instead, so that an unchanged drawing never asks to
        // be saved.
        if (!sampled) {
            sampled = true;
            if (fingerprint != PageFingerprint(page)) {
                MarkUnchanged(doc);
                return;
            }
        }
        pages_.push_back({&page, fingerprint});
    }
    document_ = DocumentFingerprint(doc);
}

void TChangeTracker::Reset() {
    hasState_ = false;
    pages_.clear();
    document_.clear();
}

bool TChangeTracker::PageChanged(const TDocument& doc, int pageIndex) const {
    if (!hasState_) return false;
    if (pageIndex < 0 || pageIndex >= doc.PageCount()) return false;
    if (pageIndex >= int(pages_.size())) return true;
    const TPageState& state = pages_[size_t(pageIndex)];
    const TPage& page = doc.Page(pageIndex);
    return state.Page != &page || state.Fingerprint != PageFingerprint(page);
}

bool TChangeTracker::Changed(const TDocument& doc) const {
    if (doc.Modified) return true;
    if (!hasState_) return false;
    if (doc.PageCount() != int(pages_.size())) return true;
    if (document_ != DocumentFingerprint(doc)) return true;
    for (int i = 0; i < doc.PageCount(); ++i)
        if (PageChanged(doc, i)) return true;
    return false;
}

} // namespace velto
