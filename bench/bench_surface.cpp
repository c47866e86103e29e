// Drawing-surface speed: a full repaint of a dense page in a 1920 x 1080 view at the zoom that
// fits the page and at 400 %, in both engines, and the export of an A4 page at 300 dpi to PNG.
#include "bench_surface_page.h"
#include "output/picture_writers.h"
#include "output/render_bitmap.h"
#include "render/page_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <optional>
#include <benchmark/benchmark.h>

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
// scrolled so that `centre` lies in the middle of the view.
void Repaint(benchmark::State& state, TRenderMode mode, float zoom, std::optional<TRPoint> centre,
             bool coldBounds) {
    TPage& page = DensePage();
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    TSurfaceSettings settings;
    settings.Mode = mode;
    TPagePainter painter;
    const QRect area(QPoint(0, 0), kView);
    int drawn = 0;
    for (auto _ : state) {
        if (coldBounds) painter.InvalidateBounds();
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
// Four times the fitting zoom, a closer look still.
void BM_Repaint4xFitAntialiased(benchmark::State& state) {
    Repaint(state, TRenderMode::Antialiased, 4 * FitZoom(DensePage()), TRPoint{1485, 1050}, false);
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

BENCHMARK(BM_RepaintFitAliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFitAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFitAliasedColdBounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint400Aliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint400Antialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint4xFitAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportA4At300DpiPng)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace velto::bench

// QPainter on a QImage needs a GUI application for fonts and the raster engine.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
