#include "document/change_tracker.h"

#include "model/record_context.h"
#include "document/undo_snapshot.h"

#include <QCryptographicHash>

namespace velto {
namespace {

QByteArray Digest(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1);
}

} // namespace

QByteArray TChangeTracker::PageFingerprint(const TPage& page) {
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
    WritePageContent(out, page, true);
    return Digest(out.Data());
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
