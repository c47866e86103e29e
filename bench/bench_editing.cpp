// Editing speed on a page of 5,000 mixed figures: one mouse-move step of a drag of 500 selected
// elements (snapping plus the preview drawn on the restored snapshot), and connection snapping
// of one pointer position, with the index built once per drag and without it.
#include "bench_fixtures.h"
#include "bench_shape_makers.h"
#include "document/page.h"
#include "editor/move_drag.h"
#include "editor/snapping.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace velto::bench {
namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

std::unique_ptr<TPage> MixedPage(int count) {
    auto page = std::make_unique<TPage>();
    page->AppendAll(MakeMixedFigures(count, LineAndShapeMakers()));
    page->MagnetLinesV = {500, 1500};
    page->MagnetLinesH = {700};
    return page;
}

// Every tenth element selected.
void SelectEveryTenth(TPage& page) {
    for (int i = 0; i < page.ElementCount(); i += 10)
        page.ElementAt(i)->SetSelected(true);
}

TEditTarget Target(TPage& page) {
    TEditTarget t;
    t.Page = &page;
    t.View.View = FitToPage(kViewWidth, kViewHeight);
    return t;
}

// Pointer positions of a drag: a wobbling path away from the press.
QPoint PointerAt(int step) {
    return {400 + (step % 97) * 3, 300 + (step % 53) * 2};
}

void BM_MoveDragStep(benchmark::State& state) {
    auto page = MixedPage(int(state.range(0)));
    SelectEveryTenth(*page);
    TMoveDragSetup setup;
    setup.Target = Target(*page);
    setup.Target.Options.Gummiband = true;
    setup.Elements = page->SelectedElements();
    setup.PressPixel = {400, 300};
    TMoveDrag drag(std::move(setup));
    drag.SetDragState(true);

    // The snapshot of the page without the dragged elements, as the page editor takes it.
    QImage background(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    background.fill(Qt::white);
    {
        QPainter painter(&background);
        TDrawContext ctx;
        ctx.View = Target(*page).View.View;
        ctx.Painter = &painter;
        for (const TElementPtr& e : page->Elements())
            e->Draw(ctx);
    }
    QImage frame(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        drag.Update(PointerAt(step++), {});
        QPainter painter(&frame);
        painter.drawImage(0, 0, background);
        TDrawContext ctx;
        ctx.View = Target(*page).View.View;
        ctx.Painter = &painter;
        drag.DrawPreview(ctx);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["moving points"] = double(drag.MovingPointCount());
    drag.Cancel();
}
BENCHMARK(BM_MoveDragStep)->Arg(5000)->Unit(benchmark::kMillisecond);

// Only the snapping part of a move step (no preview).
void BM_MoveDragSnapOnly(benchmark::State& state) {
    auto page = MixedPage(int(state.range(0)));
    SelectEveryTenth(*page);
    TMoveDragSetup setup;
    setup.Target = Target(*page);
    setup.Elements = page->SelectedElements();
    setup.PressPixel = {400, 300};
    TMoveDrag drag(std::move(setup));
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(drag.Update(PointerAt(step++), {}));
}
BENCHMARK(BM_MoveDragSnapOnly)->Arg(5000)->Unit(benchmark::kMillisecond);

// The worst case of snapping: no connection point near any moving point, so every one of them
// is tried twice. The selection lies in the right part of the page, everything else left.
void BM_MoveDragSnapNothingNear(benchmark::State& state) {
    auto page = std::make_unique<TPage>();
    const int others = int(state.range(0)) - 500;
    page->AppendAll(MakeMixedFigures(others, LineAndShapeMakers(), 1, {0, 0, 1300, 2100}));
    TElementList moved = MakeMixedFigures(500, LineAndShapeMakers(), 2, {1700, 0, 2970, 2100});
    for (TElementPtr& e : moved) {
        e->SetSelected(true);
        page->Append(std::move(e));
    }
    TMoveDragSetup setup;
    setup.Target = Target(*page);
    setup.Elements = page->SelectedElements();
    setup.PressPixel = {1500, 300};
    TMoveDrag drag(std::move(setup));
    int step = 0;
    for (auto _ : state) {
        ++step;
        benchmark::DoNotOptimize(drag.Update({1500 - (step - 1) % 40, 300 + step % 30}, {}));
    }
    state.counters["moving points"] = double(drag.MovingPointCount());
}
BENCHMARK(BM_MoveDragSnapNothingNear)->Arg(5000)->Unit(benchmark::kMillisecond);

// Building the move drag: moving points, stretch lists and the connection index.
void BM_MoveDragStart(benchmark::State& state) {
    auto page = MixedPage(int(state.range(0)));
    SelectEveryTenth(*page);
    for (auto _ : state) {
        TMoveDragSetup setup;
        setup.Target = Target(*page);
        setup.Target.Options.Gummiband = true;
        setup.Elements = page->SelectedElements();
        TMoveDrag drag(std::move(setup));
        benchmark::DoNotOptimize(drag.MovingPointCount());
    }
}
BENCHMARK(BM_MoveDragStart)->Arg(5000)->Unit(benchmark::kMillisecond);

TRPoint QueryAt(TRandom& random) {
    return {Uniform(random, 0, 2970), Uniform(random, 0, 2100)};
}

void BM_ConnectionSnapCached(benchmark::State& state) {
    auto page = MixedPage(int(state.range(0)));
    TConnectionSnapper snapper;
    snapper.Build(page->Elements(), Target(*page).View, false);
    TRandom random(3);
    for (auto _ : state) {
        TRPoint p = QueryAt(random);
        benchmark::DoNotOptimize(snapper.Snap(p));
    }
}
BENCHMARK(BM_ConnectionSnapCached)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ConnectionSnapUncached(benchmark::State& state) {
    auto page = MixedPage(int(state.range(0)));
    const TViewContext ctx = Target(*page).View;
    TRandom random(3);
    for (auto _ : state) {
        TRPoint p = QueryAt(random);
        benchmark::DoNotOptimize(SnapToConnection(page->Elements(), ctx, false, {}, p));
    }
}
BENCHMARK(BM_ConnectionSnapUncached)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ConnectionSnapIndexBuild(benchmark::State& state) {
    auto page = MixedPage(int(state.range(0)));
    const TViewContext ctx = Target(*page).View;
    for (auto _ : state) {
        TConnectionSnapper snapper;
        snapper.Build(page->Elements(), ctx, false);
        benchmark::DoNotOptimize(snapper.Built());
    }
}
BENCHMARK(BM_ConnectionSnapIndexBuild)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto::bench
