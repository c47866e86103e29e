#pragma once
// Whole-page undo snapshots: one status byte (the document's component page-number switch), the
// page's element stream written in undo mode (pictures by identifier only) and its magnet lines.
#include "model/record_context.h"
#include "document/page.h"

#include <QByteArray>

namespace velto {

// The page content without the status byte: elements in undo mode, then the magnet lines. This is
// also what a tool keeps as its "before" state.
// fingerprint: written only for comparison (see TWriteContext::Fingerprint).
void WritePageContent(TByteWriter& out, const TPage& page, bool fingerprint = false);

QByteArray WriteUndoSnapshot(const TPage& page, bool componentPageNumbers);

struct TUndoSnapshot {
    bool ComponentPageNumbers = false;
    TElementList Elements;
    std::vector<float> MagnetLinesH;
    std::vector<float> MagnetLinesV;
};

// Reads a snapshot (version 80, undo mode). Throws TFileFormatError on damage.
TUndoSnapshot ReadUndoSnapshot(QByteArrayView data, TLoadedElements* loaded = nullptr);

// Replaces page's elements and magnet lines by the snapshot's (the old elements are freed).
void RestoreUndoSnapshot(TUndoSnapshot&& snapshot, TPage& page);

} // namespace velto
