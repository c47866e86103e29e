#pragma once
// Paints one page into a painter, in the fixed order: background, parent/child colouring,
// form-sheet layer, grid, normal layer, anchor point, handles, magnet lines, zone grid. Only
// elements whose pixel rectangle meets the area being painted are asked to draw. The steps
// that belong to editing (colouring, anchor point, handles, magnet lines) are hooks. On a
// QImage the form-sheet layer, the grid and the normal layer are painted in bands on several
// threads (band_painter.h); the hooks and the zone grid stay on the calling thread.
#include "render/band_painter.h"
#include "render/grid.h"
#include "render/interface_colours.h"
#include "render/page_guides.h"
#include "render/screen_bounds_cache.h"
#include "model/view_context.h"

#include <QColor>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velto {

class TPage;

// The settings every page editor paints with (from the options; the same for all pages).
struct TSurfaceSettings {
    TRenderMode Mode = TRenderMode::Antialiased;
    TGridSettings Grid;
    bool ShowParentChild = false;
    bool ShowDimensions = true; // TB_ShowBemassungen: off hides dimensions (not stored)
    bool TextAntiAliasing = true;
    TInterfaceColours Colours;
};

// What the page editor is doing right now.
struct TPagePaintState {
    bool FormSheetEditing = false;             // only the form-sheet layer is shown and edited
    bool ComponentEditing = false;             // the page is the component editor
    bool LastElementUnderConstruction = false; // the last element is drawn by the tool preview
    bool DrawingPreview = false; // a drag preview is being drawn: no parent/child colouring
    bool MagnetLinesHidden = false;
    TMagnetLineLook MagnetLines;
};

// Steps of the paint that editing adds. Each gets the context of the paint and the area.
using TPaintStep = std::function<void(TDrawContext& ctx, const QRect& area)>;
struct TPaintHooks {
    TPaintStep ParentChildColouring; // before the form-sheet layer, when the setting is on
    TPaintStep AnchorPoint;          // component editing only
    TPaintStep Handles;              // selection and node handles
    TPaintStep MagnetLines;          // replaces the plain drawing of the page's magnet lines
};

// The background of the page for the state and engine.
int32_t PageBackgroundColour(const TPagePaintState& state, const TSurfaceSettings& settings);

class TPagePainter {
public:
    // Paints the part `area` (pixels of ctx.View, inside the page) of page. ctx carries the
    // painter, the view, the engine and the switches; its PageElements is set here.
    void Paint(const TPage& page, TDrawContext& ctx, const QRect& area,
               const TPagePaintState& state, const TSurfaceSettings& settings,
               const TPaintHooks& hooks = {});

    // Elements were changed in place (moved, resized, edited): their rectangles are taken anew.
    void InvalidateBounds() { bounds_.Invalidate(); }

    // Number of elements drawn by the last Paint (for tests and measurements).
    int LastDrawnCount() const { return lastDrawn_; }

    // Bands for the layers and the grid: 0 chooses by the number of cores and the height
    // painted, 1 paints on the calling thread only.
    void SetBandCount(int bands) { bandCount_ = bands; }
    // Number of bands the last Paint used.
    int LastBandCount() const { return lastBands_; }

private:
    // Calls use(index, element) for the elements of a layer that are shown and meet area, in
    // list order; sequential and banded painting choose them the same way.
    template <typename TUse>
    void ForEachLayerElement(const TPage& page, TDrawContext& ctx, const QRect& area,
                             const TPagePaintState& state, bool formSheetLayer, const TUse& use);
    void DrawLayer(const TPage& page, TDrawContext& ctx, const QRect& area,
                   const TPagePaintState& state, bool formSheetLayer);
    // Whether the element at index meets area: from the cached rectangle when that is sure,
    // else from the element's own.
    bool MeetsArea(const TElement& element, int index, const TDrawContext& ctx,
                   const QRect& area) const;
    // The elements of a layer that meet area, settled for drawing, with their rectangles, the
    // cost of their last drawing and their indexes in the page.
    void CollectLayer(const TPage& page, TDrawContext& ctx, const QRect& area,
                      const TPagePaintState& state, bool formSheetLayer,
                      std::vector<TBandItem>& items, std::vector<int>& indexes);
    // What each element and the background cost the bands of the last paint, kept for
    // balancing the next one.
    void LearnCosts(const std::vector<QRect>& deviceBands);
    // The layers and the grid in bands, each band first cleared to background when one is
    // given; false (and nothing painted) when the painter cannot be split.
    bool PaintLayersInBands(const TPage& page, TDrawContext& ctx, const QRect& area,
                            const TPagePaintState& state, const TGridRequest& grid,
                            bool formSheetFirst, std::optional<QColor> background);
    void RefreshBounds(const TPage& page, TDrawContext& ctx);

    TScreenBoundsCache bounds_;
    std::vector<int> candidates_;
    std::vector<TBandItem> formItems_, normalItems_;
    std::vector<int> formIndexes_, normalIndexes_; // the items' indexes in the page

    // What drawing took at the last banded paints (DrawCostClock ticks, each the mean of the
    // newest measure and the one before): per element of the page by index, and per device
    // row of background and grid. Forgotten with the screen rectangles (another zoom, another
    // list), and never used for a paint that is not banded.
    struct TDrawCosts {
        uint64_t Generation = 0; // of bounds_ when measured
        std::vector<float> Elements;
        double BackgroundPerRow = 0;
    };
    TDrawCosts costs_;
    // What one band spent, per item of each layer and on background and grid.
    struct TBandSpent {
        std::vector<float> Form, Normal;
        uint64_t Background = 0;
    };
    std::vector<TBandSpent> spent_;
    int lastDrawn_ = 0;
    int bandCount_ = 0;
    int lastBands_ = 1;
};

} // namespace velto
