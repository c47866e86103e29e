#pragma once
// Pictures of a page: every element (or every selected one) drawn with its own drawing code
// into an off-screen image through a temporary view, at a resolution given in dots per inch.
#include "base/colour.h"
#include "model/element.h"
#include "base/geometry.h"
#include "model/view_context.h"

#include <QImage>
#include <QSize>
#include <optional>

namespace velto {

class TPage;

// The area of the page a picture shows: its top-left corner in drawing units and its size in
// millimetres.
struct TExportArea {
    TRPoint Origin;
    double WidthMm = 0;
    double HeightMm = 0;
};

// The whole page.
TExportArea PageExportArea(const TPage& page);
// The bounds of all elements (or of the selected ones) with a margin of 4 mm on every side;
// nothing when there is no such element.
std::optional<TExportArea> ElementsExportArea(const TPage& page, bool selectionOnly);

// Pixels per drawing unit at a resolution: round(dpi * 100 / 25.4) / 1000 (150 dpi: 0.591).
double ExportScale(int dpi);
// Pixel size of an area: round(dpi * mm / 25.4) per axis.
QSize ExportPixelSize(const TExportArea& area, int dpi);

// Largest picture RenderBitmap makes (pixels in all); larger requests give a null image.
inline constexpr qint64 kMaxExportPixels = qint64(1) << 28;
// Background that a transparent PNG turns transparent.
inline constexpr int32_t kTransparentKey = ColourRef(1, 2, 3);

struct TBitmapRequest {
    TRPoint AreaOrigin; // drawing point shown at pixel (0, 0)
    QSize Size;         // pixels
    int Dpi = 150;
    int32_t Background = kWhite; // black-and-white pictures are always white behind
    bool SelectionOnly = false;
    bool BlackAndWhite = false; // 1 bit per pixel, else 24-bit colour
    TTextVariableResolver ResolveTextVariables;
};

// Draws the page into a new image: Format_Mono for black-and-white (dark pixels black), else
// Format_RGB32. Selected elements are drawn as unselected; the elements are left as they were.
// A size that is empty or above kMaxExportPixels gives a null image.
QImage RenderBitmap(TPage& page, const TBitmapRequest& request);

} // namespace velto
