#include "render/page_painter.h"

#include "document/page.h"
#include "model/colour.h"

#include <QPainter>

namespace velto {

int32_t PageBackgroundColour(const TPagePaintState& state, const TSurfaceSettings& settings) {
    if (state.ComponentEditing) return settings.Colours.ComponentEditingBackground;
    if (state.FormSheetEditing)
        return settings.Mode == TRenderMode::Aliased ? settings.Colours.FormSheetBackgroundAliased
                                                     : settings.Colours.FormSheetBackground;
    return settings.Colours.PageBackground;
}

void TPagePainter::DrawLayer(const TPage& page, TDrawContext& ctx, const QRect& area,
                             const TPagePaintState& state, bool formSheetLayer) {
    // The normal layer is not shown at all while the form sheet is edited.
    if (state.FormSheetEditing && !formSheetLayer) return;
    const TElementList& list = page.Elements();
    int count = int(list.size());
    if (state.LastElementUnderConstruction && count > 0) --count;  // the tool draws it
    bounds_.Candidates(list, ctx, area, candidates_);
    for (int index : candidates_) {
        if (index >= count) break;
        const TElement& element = *list[index];
        if (element.FormSheet != formSheetLayer) continue;
        if (!element.GetScreenRect(ctx).intersects(area)) continue;
        element.Draw(ctx);
        ++lastDrawn_;
        bounds_.Refresh(list, ctx, index);
    }
}

void TPagePainter::Paint(const TPage& page, TDrawContext& ctx, const QRect& area,
                         const TPagePaintState& state, const TSurfaceSettings& settings,
                         const TPaintHooks& hooks) {
    lastDrawn_ = 0;
    if (!ctx.Painter) return;
    QPainter& painter = *ctx.Painter;
    ctx.PageElements = &page.Elements();
    ctx.Mode = settings.Mode;
    ctx.TextAntiAliasing = settings.TextAntiAliasing;
    ctx.SelectionColours = {settings.Colours.Selection1, settings.Colours.Selection2,
                            settings.Colours.Selection3};

    painter.fillRect(area, ToQColor(PageBackgroundColour(state, settings)));
    if (settings.ShowParentChild && !state.DrawingPreview && hooks.ParentChildColouring)
        hooks.ParentChildColouring(ctx, area);

    // The aliased engine always puts the form sheet under the grid; the antialiased one only
    // when the grid is to lie over it.
    const bool formSheetFirst = settings.Mode == TRenderMode::Aliased || settings.Grid.GridOverBK;
    if (formSheetFirst) DrawLayer(page, ctx, area, state, true);
    TGridRequest grid;
    grid.GridStep = page.GridStep;
    grid.Origin = page.Origin;
    const TRRect pageUnits{0, 0, page.PageWidth * 10.0f, page.PageHeight * 10.0f};
    grid.Area = area.intersected(ctx.View.ToPixelRect(pageUnits));
    grid.Settings = settings.Grid;
    grid.Mode = settings.Mode;
    grid.ComponentEditing = state.ComponentEditing;
    DrawGrid(painter, ctx.View, grid);
    if (!formSheetFirst) DrawLayer(page, ctx, area, state, true);
    DrawLayer(page, ctx, area, state, false);

    if (state.ComponentEditing && hooks.AnchorPoint) hooks.AnchorPoint(ctx, area);
    if (hooks.Handles) hooks.Handles(ctx, area);
    if (!state.MagnetLinesHidden) {
        if (hooks.MagnetLines)
            hooks.MagnetLines(ctx, area);
        else
            DrawMagnetLines(painter, ctx.View, page, area, state.MagnetLines);
    }
    DrawZoneGrid(painter, ctx.View, page);
}

} // namespace velto
