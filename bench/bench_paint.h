#pragma once
// The painting loop of the model benchmarks: every element of a page drawn into a full-HD image
// at the zoom that fits the page (times zoomFactor), the image cleared before each round.
#include "bench_fixtures.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace velto::bench {

// Rounds of paint(ctx), ctx drawing into the image at that zoom. The image is cleared to white
// before each round unless paint clears it itself (clearedByPaint).
template <typename TPaint>
void PaintRounds(benchmark::State& state, TRenderMode mode, float zoomFactor, const TPaint& paint,
                 bool clearedByPaint = false) {
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (!clearedByPaint) image.fill(Qt::white);
        QPainter painter(&image);
        TDrawContext ctx;
        ctx.View = FitToPage(1920, 1080);
        ctx.View.ScaleX *= zoomFactor;
        ctx.View.ScaleY *= zoomFactor;
        ctx.Painter = &painter;
        ctx.Mode = mode;
        paint(ctx);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

inline void PaintEveryElement(benchmark::State& state, const TElementList& page, TRenderMode mode,
                              float zoomFactor = 1) {
    PaintRounds(state, mode, zoomFactor, [&](TDrawContext& ctx) {
        for (const TElementPtr& e : page)
            e->Draw(ctx);
    });
}

} // namespace velto::bench
