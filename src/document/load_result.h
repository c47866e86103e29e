#pragma once
// What a reader reports: success, or which kind of failure, and for damaged pages how many pages
// were read completely, so that the caller can offer the repair.
#include "model/record_context.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace velto {

// A part of the data read or written, in bytes.
struct TByteRange {
    qsizetype Offset = 0;
    qsizetype Size = 0;
};

enum class TLoadStatus {
    Ok,
    Foreign,      // not a drawing file (other header)
    Newer,        // a version above 80: refused
    Damaged,      // damage before the pages (user variables, document settings) or in a
                  // library or form-sheet file: nothing was taken over
    DamagedPages, // damage inside the pages: PagesRead pages were read completely
};

struct TLoadResult {
    TLoadStatus Status = TLoadStatus::Ok;
    int Version = 0;            // version read from the header (40 for the oldest form sheets)
    int PagesRead = 0;          // pages read completely
    int64_t PagesAnnounced = 0; // stored page count - 1, plus 1
    QString Detail;             // technical description of the damage (not shown to users)
    TLoadedElements Loaded;     // components and texts brought in (pointers into the result)
    // Per page read: where its elements and magnet lines stand in the data.
    std::vector<TByteRange> PageContents;

    bool Succeeded() const { return Status == TLoadStatus::Ok; }
    // The repair of a damaged drawing is offered when at least one page was read and the file
    // announces fewer than 1002 pages.
    bool CanRepair() const {
        return Status == TLoadStatus::DamagedPages && PagesRead >= 1 && PagesAnnounced - 1 < 1001;
    }
};

} // namespace velto
