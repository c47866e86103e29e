#include "output/svg_export.h"

#include "document/page.h"

#include <cmath>

namespace velto {

TSvgRequest SvgRequestFor(const TExportArea& area) {
    TSvgRequest request;
    request.AreaOrigin = area.Origin;
    request.Width = int(std::nearbyint(area.WidthMm * 10));
    request.Height = int(std::nearbyint(area.HeightMm * 10));
    return request;
}

QByteArray ExportSvg(const TPage& page, const TSvgRequest& request) {
    TViewContext ctx;
    ctx.Switches.Printing = true;
    ctx.ResolveTextVariables = request.ResolveTextVariables;
    // The origin is taken off in the writer: moving the elements there and back would round
    // their coordinates.
    TSvgWriter svg(request.AreaOrigin, ctx);
    svg.PageElements = &page.Elements();
    svg.Create(request.Width, request.Title, request.Height);
    if (request.SelectionOnly) {
        for (const TElement* e : page.SelectedElements())
            e->ExportSVG(svg);
    } else {
        for (const TElementPtr& e : page.Elements())
            e->ExportSVG(svg);
    }
    return svg.Bytes();
}

} // namespace velto
