#pragma once
// Renumbering the automatically numbered components of pages: per prefix from a start number,
// in the order of the page's list or geometrically column by column or row by row, skipping the
// identifiers that fixed (not automatically numbered) components already carry. One run keeps
// its next numbers per prefix over all its pages, so numbering continues from page to page.
#include "model/view_context.h"

#include <QHash>
#include <QString>
#include <cstdint>

namespace velto {

class TPage;

enum class TRenumberOrder { None, Columns, Rows };

struct TRenumberOptions {
    TRenumberOrder Order = TRenumberOrder::None;
    int GridMm = 5;            // cell size of the geometric orders, 2 to 50 mm
    bool OnlySelected = false; // only the selected components of the page
    QString Prefix;            // only components with exactly this base; empty: all
    int32_t Start = 1;         // 0 to 10000
};

// The next number per prefix, kept over the pages of one run.
struct TRenumberRun {
    QHash<QString, int32_t> Next;
};

// Renumbers the components of one page (the caller records the page's undo step first) and
// returns how many were numbered. A component counts when it is numbered automatically, matches
// the prefix filter and the centre of its bounds lies on the page (borders included).
int RenumberPage(TPage& page, TRenumberRun& run, const TRenumberOptions& options,
                 const TTextVariableResolver& resolve = {});

} // namespace velto
