#include "render/page_painter.h"

#include "document/page.h"
#include "base/colour.h"
#include "render/draw_settle.h"
#include "model/bemassung.h"
#include "raster/vector_state.h"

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
                                std::vector<TBandItem>& items, std::vector<int>& indexes) {
    items.clear();
    indexes.clear();
    ForEachLayerElement(
        page, ctx, area, state, formSheetLayer, [&](int index, const TElement& element) {
            // (The screen rectangles were checked for this list and scale just now.)
            if (costs_.Generation != bounds_.Generation()) {
                costs_ = {bounds_.Generation(), {}, 0};
                costs_.Elements.assign(page.Elements().size(), 0.0f);
            }
            // What drawing would change is changed now, on this thread: the rectangle that
            // chooses the bands is then the one the element draws in. Other elements keep their
            // cached rectangle, widened by the pixel it may be off.
            SettleForDrawing(element, ctx);
            const float cost =
                size_t(index) < costs_.Elements.size() ? costs_.Elements[size_t(index)] : 0.0f;
            items.push_back({&element,
                             KeepsStateWhileDrawing(element)
                                 ? element.GetScreenRect(ctx)
                                 : bounds_.CachedRect(index, ctx).adjusted(-1, -1, 1, 1),
                             cost});
            indexes.push_back(index);
        });
}

void TPagePainter::LearnCosts(const std::vector<QRect>& deviceBands) {
    // The newest measure averaged with the one before: a band thread held up once by the
    // system does not tip the next balance alone.
    auto learn = [](float& known, float measured) {
        known = known > 0 ? (known + measured) / 2 : measured;
    };
    auto learnLayer = [&](const std::vector<int>& indexes, auto layerOf) {
        for (size_t i = 0; i < indexes.size(); ++i) {
            float measured = 0;
            for (TBandSpent& spent : spent_)
                measured += (spent.*layerOf)[i];
            if (measured > 0 && size_t(indexes[i]) < costs_.Elements.size())
                learn(costs_.Elements[size_t(indexes[i])], measured);
        }
    };
    learnLayer(formIndexes_, &TBandSpent::Form);
    learnLayer(normalIndexes_, &TBandSpent::Normal);
    uint64_t background = 0;
    int rows = 0;
    for (size_t b = 0; b < spent_.size() && b < deviceBands.size(); ++b) {
        background += spent_[b].Background;
        rows += deviceBands[b].height();
    }
    if (background > 0 && rows > 0) {
        float perRow = float(costs_.BackgroundPerRow);
        learn(perRow, float(double(background) / rows));
        costs_.BackgroundPerRow = perRow;
    }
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
    CollectLayer(page, ctx, area, state, true, formItems_, formIndexes_);
    CollectLayer(page, ctx, area, state, false, normalItems_, normalIndexes_);
    QRect covered = area;
    for (const auto* items : {&formItems_, &normalItems_})
        for (const TBandItem& item : *items)
            covered |= item.ScreenRect;
    const QRect rows = DeviceRowsOf(painter, covered);
    if (rows.isEmpty()) return false;
    const std::vector<QRect> deviceBands =
        BandsForItems(painter, rows, bands, {&formItems_, &normalItems_}, costs_.BackgroundPerRow);
    const std::vector<QRect> logical = LogicalBands(painter, deviceBands);
    const std::vector<int> formShared = BandsPerItem(formItems_, logical);
    const std::vector<int> normalShared = BandsPerItem(normalItems_, logical);
    TInvalidations invalidations(int(deviceBands.size()));
    spent_.resize(deviceBands.size());
    for (TBandSpent& spent : spent_) {
        spent.Form.assign(formItems_.size(), 0.0f);
        spent.Normal.assign(normalItems_.size(), 0.0f);
        spent.Background = 0;
    }
    // What each element costs is measured only where the clock is cheap to read.
    const bool learn = DrawCostClockIsCheap();
    auto now = [learn] { return learn ? DrawCostClock() : 0; };
    RunBands(painter, deviceBands, [&](TBand& band) {
        TBandSpent& spent = spent_[size_t(band.Index)];
        TDrawContext bandCtx = ctx;
        bandCtx.Painter = band.Painter;
        bandCtx.Invalidate = invalidations.For(band.Index, ctx);
        // Each band clears its own rows: the clearing is shared out, and the rows are fresh in
        // the cache when the band draws on them.
        const uint64_t clearing = now();
        if (background) band.Painter->fillRect(area, *background);
        spent.Background += now() - clearing;
        auto drawForm = [&] {
            DrawItemsInBand(bandCtx, formItems_, ItemsMeeting(formItems_, band.Logical), formShared,
                            learn ? spent.Form.data() : nullptr);
        };
        if (formSheetFirst) drawForm();
        // The grid takes in the marks of neighbouring rows itself; its clip is the band's.
        TGridRequest bandGrid = grid;
        bandGrid.Area = grid.Area & band.Logical;
        const uint64_t gridStart = now();
        DrawGrid(*band.Painter, ctx.View, bandGrid);
        spent.Background += now() - gridStart;
        if (!formSheetFirst) drawForm();
        DrawItemsInBand(bandCtx, normalItems_, ItemsMeeting(normalItems_, band.Logical),
                        normalShared, learn ? spent.Normal.data() : nullptr);
    });
    if (learn) LearnCosts(deviceBands);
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
    // Dimensions show lengths in the scale of the page being drawn (it may have changed, or
    // they may have come from another page).
    SetDimensionScaleFactor(page.Elements(), page.ScaleFactor);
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
