// Writing and reading whole drawings: the load phases a user waits for when opening a file.
#include "bench_fixtures.h"
#include "document/drawing_file.h"

#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

// pages x figures per page; Bezier curves, which every reader keeps whatever their record holds.
TDocument MakeDrawing(int pages, int figures) {
    TDocument doc;
    for (int p = 0; p < pages; ++p) {
        TPage& page = p == 0 ? doc.Page(0) : doc.AddPage();
        page.AppendAll(MakeMixedFigures(figures, {MakeBezier}, uint32_t(p + 1)));
        page.MagnetLinesH = {100, 200};
    }
    return doc;
}

void BM_WriteDrawing(benchmark::State& state) {
    const TDocument doc = MakeDrawing(int(state.range(0)), int(state.range(1)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray data = WriteDrawing(doc);
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(BM_WriteDrawing)->Args({10, 2000})->Args({1, 50000})->Unit(benchmark::kMillisecond);

void BM_ReadDrawing(benchmark::State& state) {
    const QByteArray data = WriteDrawing(MakeDrawing(int(state.range(0)), int(state.range(1))));
    for (auto _ : state) {
        TDocument doc;
        const TLoadResult result = ReadDrawing(data, doc);
        if (!result.Succeeded()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(doc.PageCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_ReadDrawing)->Args({10, 2000})->Args({1, 50000})->Unit(benchmark::kMillisecond);

// A page whose form sheet is large: appending must stay linear in the element count.
void BM_ReadFormSheetHeavyPage(benchmark::State& state) {
    TDocument doc;
    TElementList figures = MakeMixedFigures(int(state.range(0)), {MakeBezier});
    for (size_t i = 0; i < figures.size(); i += 2) figures[i]->SetFormSheet(true);
    doc.Page(0).AppendAll(std::move(figures));
    const QByteArray data = WriteDrawing(doc);
    for (auto _ : state) {
        TDocument read;
        benchmark::DoNotOptimize(ReadDrawing(data, read).Succeeded());
    }
}
BENCHMARK(BM_ReadFormSheetHeavyPage)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto::bench
