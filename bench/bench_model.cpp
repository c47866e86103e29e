// Hit tests and painting of a page full of line figures.
#include "bench_fixtures.h"
#include "bench_paint.h"
#include "editor/hit_search.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

// Every element's own test at points spread over the page: the work of one hit search when
// nothing filters by bounds first.
void BM_HitPointWholePage(benchmark::State& state) {
    const TElementList page = MakeMixedFigures(int(state.range(0)), LineFigureMakers());
    TViewContext ctx;
    ctx.View = FitToPage(1920, 1080);
    const QPoint probes[] = {{100, 100}, {500, 300}, {900, 700}, {1300, 500}, {200, 1000}};
    size_t probe = 0, hits = 0;
    for (auto _ : state) {
        const QPoint pixel = probes[probe++ % std::size(probes)];
        for (const TElementPtr& e : page)
            hits += e->HitPoint(ctx, pixel);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["figures"] = double(page.size());
}
BENCHMARK(BM_HitPointWholePage)->Arg(10000)->Unit(benchmark::kMillisecond);

// The editor's search for the element under the pointer, at the same points: it ends at the
// topmost element hit.
void BM_HitSearch(benchmark::State& state) {
    const TElementList page = MakeMixedFigures(int(state.range(0)), LineFigureMakers());
    TViewContext ctx;
    ctx.View = FitToPage(1920, 1080);
    const QPoint probes[] = {{100, 100}, {500, 300}, {900, 700}, {1300, 500}, {200, 1000}};
    size_t probe = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            HitElement(ctx, page, probes[probe++ % std::size(probes)], false, false));
}
BENCHMARK(BM_HitSearch)->Arg(10000)->Unit(benchmark::kMillisecond);

void PaintPage(benchmark::State& state, TRenderMode mode) {
    PaintEveryElement(state, MakeMixedFigures(int(state.range(0)), LineFigureMakers()), mode);
}

void BM_PaintAntialiased(benchmark::State& state) {
    PaintPage(state, TRenderMode::Antialiased);
}
BENCHMARK(BM_PaintAntialiased)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PaintAliased(benchmark::State& state) {
    PaintPage(state, TRenderMode::Aliased);
}
BENCHMARK(BM_PaintAliased)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto::bench
