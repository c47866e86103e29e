// Fills of closed figures on a full-HD image: solid and hatched, written directly into the pixels
// (DrawFill on a plain image painter) against QPainter doing the same work (fillPath, drawLines).
#include "model/hatch.h"
#include "model/view_context.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace velto::bench {
namespace {

constexpr int kFigures = 2000;

// Outlines in device pixels of the sizes a fitted page shows: polygons, ellipses (curves) and
// rectangles, 10 to 200 pixels across.
std::vector<QPainterPath> Outlines() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, 1900), y(0, 1060), size(10, 200);
    std::vector<QPainterPath> paths;
    for (int i = 0; i < kFigures; ++i) {
        const QPointF at(x(random), y(random));
        const double w = size(random), h = size(random);
        QPainterPath path;
        switch (i % 3) {
        case 0:
            path.addPolygon(QPolygonF{at, at + QPointF(w, h / 3), at + QPointF(w / 2, h),
                                      at + QPointF(-w / 4, h / 2)});
            path.closeSubpath();
            break;
        case 1:
            path.addEllipse(QRectF(at, QSizeF(w, h)));
            break;
        default:
            path.addRect(QRectF(at, QSizeF(w, h)));
            break;
        }
        paths.push_back(path);
    }
    return paths;
}

// Arguments: antialiased (0/1), direct (0: QPainter's own calls, 1: DrawFill's direct path),
// fill style.
void BM_Fill(benchmark::State& state) {
    const bool antialiased = state.range(0) != 0, direct = state.range(1) != 0;
    const int style = int(state.range(2));
    const std::vector<QPainterPath> paths = Outlines();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const TFillSpec fill{style, 0x405060, 3, 20, false};
    const double scale = 0.6;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        TDrawContext ctx;
        ctx.View = {float(scale), float(scale), 0, 0};
        ctx.Painter = &painter;
        ctx.Mode = antialiased ? TRenderMode::Antialiased : TRenderMode::Aliased;
        for (const QPainterPath& path : paths) {
            if (direct) {
                DrawFill(ctx, fill, path);
            } else if (style == fillSolid) {
                painter.fillPath(path, QColor(0x60, 0x50, 0x40));
            } else {
                // What DrawFill did before it wrote pixels itself.
                const std::vector<QLineF> lines = ClipLinesToOutline(
                    HatchLines(style, path.boundingRect(), HatchPitchPixels(fill, scale)),
                    path.toSubpathPolygons());
                double width = HatchPenWidthPixels(fill, scale);
                if (!antialiased) width = std::max(std::nearbyint(width), 1.0);
                painter.setPen(QPen(QColor(0x60, 0x50, 0x40), width, Qt::SolidLine, Qt::FlatCap));
                painter.drawLines(lines.data(), int(lines.size()));
            }
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Fill)
    ->ArgNames({"aa", "direct", "style"})
    ->ArgsProduct({{1, 0}, {0, 1}, {fillSolid, fillHorizontal, fillDiagonalCross}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto::bench
