#pragma once
// SVG export of a page: the whole page, all its elements or the selected ones, every element
// written by its own SVG operation into one file.
#include "model/svg_writer.h"
#include "output/render_bitmap.h"

#include <QByteArray>
#include <QString>

namespace velto {

class TPage;

struct TSvgRequest {
    TRPoint AreaOrigin; // drawing point written as (0, 0)
    int Width = 0;      // size of the area in drawing units
    int Height = 0;
    QString Title; // the file name without folder and extension
    bool SelectionOnly = false;
    TTextVariableResolver ResolveTextVariables;
};

// The request for an export area: its size in drawing units is round(mm * 10).
TSvgRequest SvgRequestFor(const TExportArea& area);

// The file's bytes. The elements are left exactly as they were.
QByteArray ExportSvg(const TPage& page, const TSvgRequest& request);

} // namespace velto
