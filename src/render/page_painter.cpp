#include "render/page_painter.h"

#include "document/page.h"
#include "model/colour.h"
#include "render/draw_settle.h"
#include "render/vector_state.h"

#include <QPainter>
#include <optional>

namespace velto {

int32_t PageBackgroundColour(const TPagePaintState& state, const TSurfaceSettings& settings) {
    if (state.ComponentEditing) return settings.Colours.ComponentEditingBackground;
    if (state.FormSheetEditing)
        return settings.Mode == TRenderMode::Aliased ? settings.Colours.FormSheetBackgroundAliased
                                                     : settings.Colours.FormSheetBackground;
    return settings.Colours.PageBackground;
}

bool TPagePainter::MeetsArea(const TElement& element, int index, const TDrawContext& ctx,
                             const QRect& area) const {
    return bounds_.MeetsSurely(index, ctx, area) || element.GetScreenRect(ctx).intersects(area);
}

template <typename TUse>
void TPagePainter::ForEachLayerElement(const TPage& page, TDrawContext& ctx, const QRect& area,
                                       const TPagePaintState& state, bool formSheetLayer,
                                       const TUse& use) {
    // The normal layer is not shown at all while the form sheet is edited.
    if (state.FormSheetEditing && !formSheetLayer) return;
    const TElementList& list = page.Elements();
    int count = int(list.size());
    if (state.LastElementUnderConstruction && count > 0) --count; // the tool draws it
    bounds_.Candidates(list, ctx, area, candidates_);
    for (int index : candidates_) {
        if (index >= count) break;
        const TElement& element = *list[index];
        if (element.FormSheet != formSheetLayer) continue;
        if (MeetsArea(element, index, ctx, area)) use(index, element);
    }
}

void TPagePainter::DrawLayer(const TPage& page, TDrawContext& ctx, const QRect& area,
                             const TPagePaintState& state, bool formSheetLayer) {
    ForEachLayerElement(page, ctx, area, state, formSheetLayer,
                        [&](int index, const TElement& element) {
                            ClearUpperVectorHalves();
                            element.Draw(ctx);
                            ++lastDrawn_;
                            // Only elements that update themselves while drawing can have moved
                            // their bounds.
                            if (KeepsStateWhileDrawing(element))
                                bounds_.Refresh(page.Elements(), ctx, index);
                        });
}

void TPagePainter::CollectLayer(const TPage& page, TDrawContext& ctx, const QRect& area,
                                const TPagePaintState& state, bool formSheetLayer,
                                std::vector<TBandItem>& items) {
    items.clear();
    ForEachLayerElement(
        page, ctx, area, state, formSheetLayer, [&](int index, const TElement& element) {
            // What drawing would change is changed now, on this thread: the rectangle that
            // chooses the bands is then the one the element draws in. Other elements keep their
            // cached rectangle, widened by the pixel it may be off.
            SettleForDrawing(element, ctx);
            items.push_back(
                {&element, KeepsStateWhileDrawing(element)
                               ? element.GetScreenRect(ctx)
                               : bounds_.CachedRect(index, ctx).adjusted(-1, -1, 1, 1)});
        });
}

void TPagePainter::RefreshBounds(const TPage& page, TDrawContext& ctx) {
    const TElementList& list = page.Elements();
    auto refresh = [&](const std::vector<TBandItem>& items) {
        size_t next = 0;
        for (size_t i = 0; i < list.size() && next < items.size(); ++i)
            if (list[i].get() == items[next].Element) {
                if (KeepsStateWhileDrawing(*list[i])) bounds_.Refresh(list, ctx, int(i));
                ++next;
            }
    };
    refresh(formItems_);
    refresh(normalItems_);
}

bool TPagePainter::PaintLayersInBands(const TPage& page, TDrawContext& ctx, const QRect& area,
                                      const TPagePaintState& state, const TGridRequest& grid,
                                      bool formSheetFirst, std::optional<QColor> background) {
    QPainter& painter = *ctx.Painter;
    if (bandCount_ == 1 || !BandsSupported(painter)) return false;
    int bands =
        bandCount_ > 0 ? bandCount_ : AutomaticBandCount(DeviceRowsOf(painter, area).height());
    if (bands <= 1) return false;

    ClearUpperVectorHalves();
    CollectLayer(page, ctx, area, state, true, formItems_);
    CollectLayer(page, ctx, area, state, false, normalItems_);
    QRect covered = area;
    for (const auto* items : {&formItems_, &normalItems_})
        for (const TBandItem& item : *items)
            covered |= item.ScreenRect;
    const QRect rows = DeviceRowsOf(painter, covered);
    if (rows.isEmpty()) return false;
    const std::vector<QRect> deviceBands =
        BandsForItems(painter, rows, bands, {&formItems_, &normalItems_});
    const std::vector<QRect> logical = LogicalBands(painter, deviceBands);
    const std::vector<int> formShared = BandsPerItem(formItems_, logical);
    const std::vector<int> normalShared = BandsPerItem(normalItems_, logical);
    TInvalidations invalidations(int(deviceBands.size()));
    RunBands(painter, deviceBands, [&](TBand& band) {
        TDrawContext bandCtx = ctx;
        bandCtx.Painter = band.Painter;
        bandCtx.Invalidate = invalidations.For(band.Index, ctx);
        // Each band clears its own rows: the clearing is shared out, and the rows are fresh in
        // the cache when the band draws on them.
        if (background) band.Painter->fillRect(area, *background);
        auto drawForm = [&] {
            DrawItemsInBand(bandCtx, formItems_, ItemsMeeting(formItems_, band.Logical),
                            formShared);
        };
        if (formSheetFirst) drawForm();
        // The grid takes in the marks of neighbouring rows itself; its clip is the band's.
        TGridRequest bandGrid = grid;
        bandGrid.Area = grid.Area & band.Logical;
        DrawGrid(*band.Painter, ctx.View, bandGrid);
        if (!formSheetFirst) drawForm();
        DrawItemsInBand(bandCtx, normalItems_, ItemsMeeting(normalItems_, band.Logical),
                        normalShared);
    });
    invalidations.Deliver(ctx);
    lastDrawn_ += int(formItems_.size() + normalItems_.size());
    lastBands_ = int(deviceBands.size());
    RefreshBounds(page, ctx);
    return true;
}

void TPagePainter::Paint(const TPage& page, TDrawContext& ctx, const QRect& area,
                         const TPagePaintState& state, const TSurfaceSettings& settings,
                         const TPaintHooks& hooks) {
    lastDrawn_ = 0;
    lastBands_ = 1;
    if (!ctx.Painter) return;
    QPainter& painter = *ctx.Painter;
    ctx.PageElements = &page.Elements();
    ctx.Mode = settings.Mode;
    ctx.TextAntiAliasing = settings.TextAntiAliasing;
    ctx.SelectionColours = {settings.Colours.Selection1, settings.Colours.Selection2,
                            settings.Colours.Selection3};

    const QColor background = ToQColor(PageBackgroundColour(state, settings));
    // The colouring draws on the background: then it is cleared here, else by the bands.
    const bool colouring =
        settings.ShowParentChild && !state.DrawingPreview && hooks.ParentChildColouring;
    if (colouring) {
        painter.fillRect(area, background);
        hooks.ParentChildColouring(ctx, area);
    }

    // The aliased engine always puts the form sheet under the grid; the antialiased one only
    // when the grid is to lie over it.
    const bool formSheetFirst = settings.Mode == TRenderMode::Aliased || settings.Grid.GridOverBK;
    TGridRequest grid;
    grid.GridStep = page.GridStep;
    grid.Origin = page.Origin;
    const TRRect pageUnits{0, 0, page.PageWidth * 10.0f, page.PageHeight * 10.0f};
    grid.Area = area.intersected(ctx.View.ToPixelRect(pageUnits));
    grid.Settings = settings.Grid;
    grid.Mode = settings.Mode;
    grid.ComponentEditing = state.ComponentEditing;
    if (!PaintLayersInBands(page, ctx, area, state, grid, formSheetFirst,
                            colouring ? std::nullopt : std::optional(background))) {
        if (!colouring) painter.fillRect(area, background);
        if (formSheetFirst) DrawLayer(page, ctx, area, state, true);
        DrawGrid(painter, ctx.View, grid);
        if (!formSheetFirst) DrawLayer(page, ctx, area, state, true);
        DrawLayer(page, ctx, area, state, false);
    }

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
