// Hit tests and painting of pages of circles, arcs and rectangles, alone and mixed with lines.
#include "bench_paint.h"
#include "bench_shape_makers.h"
#include "editor/hit_search.h"
#include "render/band_painter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <ctime>

namespace velto::bench {
namespace {

const QPoint kProbes[] = {{100, 100}, {500, 300}, {900, 700}, {1300, 500}, {200, 1000}};

// Every element's own test, nothing filtered by bounds first.
void BM_ShapesHitPoint(benchmark::State& state) {
    const TElementList page = MakeMixedFigures(int(state.range(0)), ShapeMakers());
    TViewContext ctx;
    ctx.View = FitToPage(1920, 1080);
    size_t probe = 0, hits = 0;
    for (auto _ : state) {
        const QPoint pixel = kProbes[probe++ % std::size(kProbes)];
        for (const TElementPtr& e : page)
            hits += e->HitPoint(ctx, pixel);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ShapesHitPoint)->Arg(10000)->Unit(benchmark::kMillisecond);

// The editor's search for the element under the pointer over a mixed page, at points spread
// over it (the search ends at the topmost element hit)...
void BM_MixedHitSearch(benchmark::State& state) {
    const TElementList page = MakeMixedFigures(int(state.range(0)), LineAndShapeMakers());
    TViewContext ctx;
    ctx.View = FitToPage(1920, 1080);
    size_t probe = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            HitElement(ctx, page, kProbes[probe++ % std::size(kProbes)], false, false));
}
BENCHMARK(BM_MixedHitSearch)->Arg(10000)->Unit(benchmark::kMillisecond);

// ... and beside the page, where it asks every element.
void BM_MixedHitSearchMissing(benchmark::State& state) {
    const TElementList page = MakeMixedFigures(int(state.range(0)), LineAndShapeMakers());
    TViewContext ctx;
    ctx.View = FitToPage(1920, 1080);
    for (auto _ : state)
        benchmark::DoNotOptimize(HitElement(ctx, page, QPoint(1800, 500), false, false));
}
BENCHMARK(BM_MixedHitSearchMissing)->Arg(10000)->Unit(benchmark::kMillisecond);

void PaintShapes(benchmark::State& state, TRenderMode mode,
                 const std::vector<TFigureMaker>& makers = ShapeMakers()) {
    PaintEveryElement(state, MakeMixedFigures(int(state.range(0)), makers), mode);
}

void BM_PaintShapesAntialiased(benchmark::State& state) {
    PaintShapes(state, TRenderMode::Antialiased);
}
BENCHMARK(BM_PaintShapesAntialiased)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_PaintShapesAliased(benchmark::State& state) {
    PaintShapes(state, TRenderMode::Aliased);
}
BENCHMARK(BM_PaintShapesAliased)->Arg(2000)->Unit(benchmark::kMillisecond);

// The whole mix of a schematic page: polylines, polygons, Bezier curves, circles, arcs and
// rectangles, 5,000 of them antialiased into a full-HD view, on one thread. Target: under 20 ms
// for the paint as the page editor and the image export do it, in bands (below).
void BM_PaintMixedAntialiased(benchmark::State& state) {
    PaintShapes(state, TRenderMode::Antialiased, LineAndShapeMakers());
}
BENCHMARK(BM_PaintMixedAntialiased)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same mix painted in bands on worker threads (one per core); wall-clock time counts, and
// the CPU column is the time of all threads together.
void BM_PaintMixedAntialiasedBanded(benchmark::State& state) {
    const TElementList page = MakeMixedFigures(int(state.range(0)), LineAndShapeMakers());
    std::vector<const TElement*> elements;
    for (const TElementPtr& e : page)
        elements.push_back(e.get());
    // The bands clear their own rows, as the page editor's do.
    PaintRounds(
        state, TRenderMode::Antialiased, 1,
        [&](TDrawContext& ctx) { PaintElementsInBands(ctx, elements, 0, QColor(Qt::white)); },
        true);
    state.counters["bands"] = AutomaticBandCount(1080);
}
BENCHMARK(BM_PaintMixedAntialiasedBanded)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// How the banded paint would scale on an idle machine with a core per band: the thread CPU time
// of each band (shared machines stretch wall-clock time). slowest_band_ms bounds the paint
// time with free cores; sum_band_ms against the sequential time shows what bands add.
void BM_PaintMixedBandBalance(benchmark::State& state) {
    const TElementList page = MakeMixedFigures(int(state.range(0)), LineAndShapeMakers());
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const int bands = int(state.range(1));
    std::vector<double> seconds(static_cast<size_t>(bands), 0.0);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TDrawContext ctx;
        ctx.View = FitToPage(1920, 1080);
        ctx.Painter = &painter;
        std::vector<TBandItem> items;
        for (const TElementPtr& e : page)
            items.push_back({e.get(), e->GetScreenRect(ctx)});
        const QRect rows = DeviceRowsOf(painter, image.rect());
        const std::vector<QRect> deviceBands = BandsForItems(painter, rows, bands, {&items});
        const std::vector<int> shared = BandsPerItem(items, LogicalBands(painter, deviceBands));
        RunBands(painter, deviceBands, [&](TBand& band) {
            timespec start{}, end{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
            TDrawContext bandCtx = ctx;
            bandCtx.Painter = band.Painter;
            DrawItemsInBand(bandCtx, items, ItemsMeeting(items, band.Logical), shared);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
            seconds[size_t(band.Index)] +=
                double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
        });
        painter.end();
    }
    const double n = double(state.iterations());
    double slowest = 0, sum = 0;
    for (double s : seconds) {
        slowest = std::max(slowest, s / n);
        sum += s / n;
    }
    state.counters["slowest_band_ms"] = slowest * 1e3;
    state.counters["sum_band_ms"] = sum * 1e3;
}
BENCHMARK(BM_PaintMixedBandBalance)
    ->Args({5000, 2})
    ->Args({5000, 4})
    ->Args({5000, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Outlined circles and ellipses as schematics have them (5 to 40 pixels across at the fit
// zoom), alone: the cost of the smoothed outline and its stroke without fills.
void PaintEllipses(benchmark::State& state, TRenderMode mode) {
    TRandom random(7);
    TElementList page;
    for (int i = 0; i < state.range(0); ++i) {
        const TRPoint centre{Uniform(random, 50, 2920), Uniform(random, 50, 2050)};
        page.push_back(
            TKreis::FromCentre(centre, Uniform(random, 10, 80), Uniform(random, 10, 80)));
    }
    PaintEveryElement(state, page, mode, float(state.range(1)) / 100);
}

void BM_PaintEllipsesAliased(benchmark::State& state) {
    PaintEllipses(state, TRenderMode::Aliased);
}
BENCHMARK(BM_PaintEllipsesAliased)
    ->Args({1000, 100})
    ->Args({1000, 235})
    ->Unit(benchmark::kMillisecond);

void BM_PaintEllipsesAntialiased(benchmark::State& state) {
    PaintEllipses(state, TRenderMode::Antialiased);
}
BENCHMARK(BM_PaintEllipsesAntialiased)
    ->Args({1000, 100})
    ->Args({1000, 235})
    ->Unit(benchmark::kMillisecond);

// Turning every circle and rectangle of a page: transforms plus Recalculate.
void BM_RotateShapes(benchmark::State& state) {
    TElementList page = MakeMixedFigures(int(state.range(0)), ShapeMakers());
    for (auto _ : state) {
        for (const TElementPtr& e : page)
            e->Rotate({1485, 1050}, 0.1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RotateShapes)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto::bench
