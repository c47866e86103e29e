#pragma once
// Enhanced metafile export of a page: every element (or every selected one) drawn with its own
// drawing code through Velto's EMF paint engine. One drawing unit is drawn as one millimetre
// of the reference device (96 pixels per inch), and the frame says so.
#include "output/emf_records.h"
#include "output/render_bitmap.h"

#include <QByteArray>

namespace velto {

class TPage;

// The reference device: 96 pixels per inch, 1920 x 1440 pixels = 508 x 381 mm.
inline constexpr int kMetafileDpi = 96;

struct TMetafileRequest {
    TRPoint AreaOrigin; // top-left of the area in drawing units
    double Width = 0;   // size of the area in drawing units
    double Height = 0;
    bool SelectionOnly = false;
    TTextVariableResolver ResolveTextVariables;
};

TMetafileRequest MetafileRequestFor(const TExportArea& area);

// The header of an area: frame round(size * 100) hundredths of a millimetre, each enlarged by
// a twentieth (rounded); bounds the area in device pixels.
TEmfFrame MetafileFrame(double width, double height);

// The file's bytes; the elements are left exactly as they were.
QByteArray RenderMetafile(TPage& page, const TMetafileRequest& request);

} // namespace velto
