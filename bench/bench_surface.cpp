// Drawing-surface speed: a full repaint of a dense page in a 1920 x 1080 view at the zoom that
// fits the page and at 400 %, in both engines, and the export of an A4 page at 300 dpi to PNG.
#include "bench_surface_page.h"
#include "model/glyph_raster.h"
#include "output/picture_writers.h"
#include "output/render_bitmap.h"
#include "render/page_painter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <optional>

namespace velto::bench {
namespace {

const QSize kView(1920, 1080);

TPage& DensePage() {
    static std::unique_ptr<TPage> page = MakeDensePage();
    return *page;
}

float FitZoom(const TPage& page) {
    return float(std::min(kView.width() / (page.PageWidth * 10.0 * 1.005),
                          kView.height() / (page.PageHeight * 10.0 * 1.005)));
}

// Paints the whole view with the page editor's painter: the page at the top-left corner, or
// scrolled so that `centre` lies in the middle of the view. bands 1 paints on this thread only;
// 0 lets the painter split the view into one band per core.
void Repaint(benchmark::State& state, TRenderMode mode, float zoom, std::optional<TRPoint> centre,
             bool coldBounds, int bands = 1, bool newGlyphPictures = false) {
    TPage& page = DensePage();
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    TSurfaceSettings settings;
    settings.Mode = mode;
    TPagePainter painter;
    painter.SetBandCount(bands);
    const QRect area(QPoint(0, 0), kView);
    int drawn = 0;
    for (auto _ : state) {
        if (coldBounds) painter.InvalidateBounds();
        if (newGlyphPictures) ClearGlyphPictures();
        QPainter p(&target);
        TDrawContext ctx;
        ctx.View.ScaleX = ctx.View.ScaleY = zoom;
        if (centre) {
            ctx.View.OffsetX = int(kView.width() / 2 - centre->X * zoom);
            ctx.View.OffsetY = int(kView.height() / 2 - centre->Y * zoom);
        }
        ctx.Painter = &p;
        painter.Paint(page, ctx, area, TPagePaintState{}, settings);
        drawn = painter.LastDrawnCount();
    }
    state.counters["drawn"] = drawn;
    state.counters["bands"] = painter.LastBandCount();
}

void BM_RepaintFitAliased(benchmark::State& state) {
    Repaint(state, TRenderMode::Aliased, FitZoom(DensePage()), std::nullopt, false);
}
void BM_RepaintFitAntialiased(benchmark::State& state) {
    Repaint(state, TRenderMode::Antialiased, FitZoom(DensePage()), std::nullopt, false);
}
// Every element asked for its bounds again: the first paint after a change.
void BM_RepaintFitAliasedColdBounds(benchmark::State& state) {
    Repaint(state, TRenderMode::Aliased, FitZoom(DensePage()), std::nullopt, true);
}
// 400 % as the status bar shows it: zoom 4 / 3.33.
void BM_Repaint400Aliased(benchmark::State& state) {
    Repaint(state, TRenderMode::Aliased, float(4.0 / 3.33), TRPoint{1485, 1050}, false);
}
void BM_Repaint400Antialiased(benchmark::State& state) {
    Repaint(state, TRenderMode::Antialiased, float(4.0 / 3.33), TRPoint{1485, 1050}, false);
}
// The first paint after a wheel step to 400 %: bounds measured and glyph pictures made anew.
void BM_Repaint400AntialiasedAfterZoom(benchmark::State& state) {
    Repaint(state, TRenderMode::Antialiased, float(4.0 / 3.33), TRPoint{1485, 1050}, true, 0, true);
}
// Four times the fitting zoom, a closer look still.
void BM_Repaint4xFitAntialiased(benchmark::State& state) {
    Repaint(state, TRenderMode::Antialiased, 4 * FitZoom(DensePage()), TRPoint{1485, 1050}, false);
}

// The same repaints in bands on worker threads (one per core); wall-clock time counts, and
// the CPU column is the time of all threads together.
void BM_RepaintFitAliasedBanded(benchmark::State& state) {
    Repaint(state, TRenderMode::Aliased, FitZoom(DensePage()), std::nullopt, false, 0);
}
void BM_RepaintFitAntialiasedBanded(benchmark::State& state) {
    Repaint(state, TRenderMode::Antialiased, FitZoom(DensePage()), std::nullopt, false, 0);
}
void BM_Repaint400AliasedBanded(benchmark::State& state) {
    Repaint(state, TRenderMode::Aliased, float(4.0 / 3.33), TRPoint{1485, 1050}, false, 0);
}
void BM_Repaint400AntialiasedBanded(benchmark::State& state) {
    Repaint(state, TRenderMode::Antialiased, float(4.0 / 3.33), TRPoint{1485, 1050}, false, 0);
}

// What the page editor adds to a repaint: copying the offscreen page image (opaque) to the
// widget's backing store.
void BM_BlitViewImage(benchmark::State& state) {
    QImage page(kView, QImage::Format_RGB32);
    page.fill(Qt::white);
    QImage backingStore(kView, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&backingStore);
        p.drawImage(QPoint(0, 0), page);
    }
}

// The painter's own share: the same page of 5,000 element bounds, but elements that draw
// nothing, so that only the bounds tests, the culling and the background remain.
class TSilentElement : public TElement {
public:
    explicit TSilentElement(TRRect box) : box_(box) {}
    void Draw(TDrawContext&) const override {}
    TRRect GetBounds(const TViewContext&) const override { return box_; }
    bool HitPoint(const TViewContext&, QPoint) const override { return false; }
    void AddOutlinePath(const TViewContext&, QPainterPath&) const override {}
    void Move(TRPoint) override {}
    void Scale(TRPoint, double, double) override {}
    void Shear(TRPoint, double, double) override {}
    void Rotate(TRPoint, double) override {}
    void MirrorH(TRPoint) override {}
    void MirrorV(TRPoint) override {}
    TRPoint GetOrigin() const override { return {box_.Left, box_.Top}; }
    bool HitRect(const TViewContext&, QRect, bool) const override { return false; }
    std::unique_ptr<TElement> Clone() const override {
        return std::make_unique<TSilentElement>(*this);
    }

private:
    TRRect box_;
};

void BM_PainterOwnShare400(benchmark::State& state) {
    TPage page;
    for (const TElementPtr& e : DensePage().Elements())
        page.Append(std::make_unique<TSilentElement>(e->GetBounds(TViewContext{})));
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    TSurfaceSettings settings;
    settings.Grid.Kontrast = 0;
    TPagePainter painter;
    painter.SetBandCount(1);
    const float zoom = float(4.0 / 3.33);
    for (auto _ : state) {
        QPainter p(&target);
        TDrawContext ctx;
        ctx.View = {zoom, zoom, int(kView.width() / 2 - 1485 * zoom),
                    int(kView.height() / 2 - 1050 * zoom)};
        ctx.Painter = &p;
        painter.Paint(page, ctx, QRect(QPoint(0, 0), kView), TPagePaintState{}, settings);
    }
}

// The dot grid over the whole view at 400 % (12 pixels apart, major crosses every 5th).
void BM_DotGrid400(benchmark::State& state) {
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    TGridRequest grid;
    grid.Area = QRect(QPoint(0, 0), kView);
    const float zoom = float(4.0 / 3.33);
    for (auto _ : state) {
        QPainter p(&target);
        DrawGrid(p, {zoom, zoom, 0, 0}, grid);
    }
}

void BM_ExportA4At300DpiPng(benchmark::State& state) {
    TPage& page = DensePage();
    const TExportArea area = PageExportArea(page);
    TBitmapRequest request;
    request.Dpi = 300;
    request.Size = ExportPixelSize(area, request.Dpi);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QImage image = RenderBitmap(page, request);
        bytes = EncodeExportPng(image).size();
    }
    state.counters["png_bytes"] = double(bytes);
    state.counters["width"] = request.Size.width();
    state.counters["height"] = request.Size.height();
}

// The two halves of the export: drawing the page, and encoding the drawn image.
void BM_RenderA4At300Dpi(benchmark::State& state) {
    TPage& page = DensePage();
    TBitmapRequest request;
    request.Dpi = 300;
    request.Size = ExportPixelSize(PageExportArea(page), request.Dpi);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderBitmap(page, request));
}
void BM_EncodeA4At300DpiPng(benchmark::State& state) {
    TPage& page = DensePage();
    TBitmapRequest request;
    request.Dpi = 300;
    request.Size = ExportPixelSize(PageExportArea(page), request.Dpi);
    const QImage image = RenderBitmap(page, request);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeExportPng(image));
}

BENCHMARK(BM_RepaintFitAliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFitAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFitAliasedColdBounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint400Aliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint400Antialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint4xFitAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint400AntialiasedAfterZoom)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RepaintFitAliasedBanded)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RepaintFitAntialiasedBanded)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_Repaint400AliasedBanded)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_Repaint400AntialiasedBanded)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_BlitViewImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterOwnShare400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DotGrid400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportA4At300DpiPng)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RenderA4At300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodeA4At300DpiPng)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace velto::bench
