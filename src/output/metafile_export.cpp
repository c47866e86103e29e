/*
 * Renders a page, or only its selection, into enhanced metafile bytes. The requested area's size
 * sets the header frame in hundredths of a millimetre and the bounds in pixels of the 96 dpi
 * reference device. The elements draw through a QPainter on a TEmfDevice, shifted so the area's
 * top-left corner lands on pixel 0,0, and the device then assembles the file.
 */
#include "output/metafile_export.h"

#include "document/page.h"
#include "output/emf_engine.h"
#include "output/page_output.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velto {
namespace {

constexpr double kPixelsPerUnit = kMetafileDpi / 25.4;
const QSize kReferencePixels(1920, 1440);

// Non-finite values give 0, and the clamp keeps the rounded result inside the range of int.
int Whole(double v) {
    return std::isfinite(v) ? int(std::nearbyint(std::clamp(v, -1e9, 1e9))) : 0;
}

} // namespace

TMetafileRequest MetafileRequestFor(const TExportArea& area) {
    TMetafileRequest request;
    request.AreaOrigin = area.Origin;
    // The sizes are ten times the area's millimetres: a WidthMm of 29.7 gives a Width of 297.
    request.Width = area.WidthMm * 10;
    request.Height = area.HeightMm * 10;
    return request;
}

TEmfFrame MetafileFrame(double width, double height) {
    TEmfFrame frame;
    int w = Whole(width * 100);
    int h = Whole(height * 100);
    // A width of 100 gives w = 10000, then 10000 + 500 = 10500; both QRect corners are inclusive.
    w += Whole(w / 20.0);
    h += Whole(h / 20.0);
    frame.Frame = QRect(QPoint(0, 0), QPoint(w, h));
    frame.Bounds = QRect(QPoint(0, 0), QPoint(Whole(width * kPixelsPerUnit),
                                              Whole(height * kPixelsPerUnit)));
    frame.Device = kReferencePixels;
    frame.Millimetres = QSize(int(std::lround(kReferencePixels.width() * 25.4 / kMetafileDpi)),
                              int(std::lround(kReferencePixels.height() * 25.4 / kMetafileDpi)));
    frame.Micrometres = frame.Millimetres * 1000;
    return frame;
}

QByteArray RenderMetafile(TPage& page, const TMetafileRequest& request) {
    const TEmfFrame frame = MetafileFrame(request.Width, request.Height);
    TEmfDevice device(frame.Bounds.size(), kMetafileDpi);

    TDrawContext ctx;
    ctx.View.ScaleX = ctx.View.ScaleY = float(kPixelsPerUnit);
    // An origin X of 50 gives an offset of -189 pixels, so the area's left edge draws at x 0.
    ctx.View.OffsetX = -Whole(request.AreaOrigin.X * kPixelsPerUnit);
    ctx.View.OffsetY = -Whole(request.AreaOrigin.Y * kPixelsPerUnit);
    ctx.Switches.Printing = true;
    ctx.ResolveTextVariables = request.ResolveTextVariables;
    ctx.Mode = TRenderMode::Antialiased; // unrounded points: the engine places them
    ctx.TextAntiAliasing = false;
    ctx.PageElements = &page.Elements();

    const std::vector<TElement*> elements = ElementsToDraw(page, request.SelectionOnly);
    {
        TSelectionMarksOff marksOff(elements);
        QPainter painter(&device);
        ctx.Painter = &painter;
        DrawElements(ctx, elements);
    }
    return device.File(frame);
}

} // namespace velto
