// Strokes of 2,000 random polylines and circles into a full-HD image: QPainter's own stroke
// against the direct one, per pen kind (thin, wide, dashed; antialiased and aliased).
#include "raster/direct_stroke.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace velto {
namespace {

// One pen setting per benchmark case; an empty Dashes list means a solid line, and Antialiased
// also decides whether the paths are snapped to whole pixels.
struct TPenKind {
    const char* Name;
    double Width;
    QList<qreal> Dashes;
    bool Antialiased;
};

// The benchmark argument indexes this table, so adding an entry adds one case to both the QPainter
// and the direct benchmark.
const TPenKind kKinds[] = {
    {"thin", 1, {}, true},
    {"1.54", 1.54, {}, true},
    {"2.57", 2.57, {}, true},
    {"5.14", 5.14, {}, true},
    {"thin dashed", 1, {2, 4}, true},
    {"2.57 dashed", 2.57, {2, 4}, true},
    {"2.57 dots", 2.57, {0.001, 2}, true},
    {"aliased 2", 2, {}, false},
    {"aliased 3", 3, {}, false},
    {"aliased 5", 5, {}, false},
    {"aliased 3 dashed", 3, {2, 4}, false},
};

// Half polylines across the view, half circles; aliased ones through whole pixels.
std::vector<QPainterPath> MakePaths(bool wholePixels) {
    // A fixed seed gives both variants the same paths, so their times compare.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, 1920), y(0, 1080), r(5, 120);
    auto snap = [&](double v) { return wholePixels ? std::nearbyint(v) : v; };
    std::vector<QPainterPath> paths;
    for (int i = 0; i < 2000; ++i) {
        QPainterPath path;
        if (i % 2 == 0) {
            path.moveTo(snap(x(random)), snap(y(random)));
            for (int k = 0; k < 4; ++k)
                path.lineTo(snap(x(random)), snap(y(random)));
        } else if (wholePixels) {
            const QPointF c(x(random), y(random));
            const double radius = r(random);
            // At least 16 segments, otherwise one per pixel of radius: radius 5.3 gives 16, radius
            // 100.7 gives 100.
            const int steps = std::max(16, int(radius));
            // k runs up to steps inclusive so the last point lands back at the first one and
            // closes the ring.
            for (int k = 0; k <= steps; ++k) {
                const double a = 6.283185307 * k / steps;
                const QPointF p(snap(c.x() + radius * std::cos(a)),
                                snap(c.y() + radius * std::sin(a)));
                k == 0 ? path.moveTo(p) : path.lineTo(p);
            }
        } else {
            // Antialiased kinds keep true ellipses with two independent radii, so curves reach the
            // stroker.
            path.addEllipse(QPointF(x(random), y(random)), r(random), r(random));
        }
        paths.push_back(path);
    }
    return paths;
}

void StrokeAll(benchmark::State& state, bool direct) {
    const TPenKind& kind = kKinds[state.range(0)];
    state.SetLabel(kind.Name);
    const std::vector<QPainterPath> paths = MakePaths(!kind.Antialiased);
    QPen pen(Qt::black, kind.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Qt measures dash lengths in pen widths, so {2, 4} scales with each width.
    if (!kind.Dashes.isEmpty()) pen.setDashPattern(kind.Dashes);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Refilling each pass makes every iteration paint onto the same white image.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, kind.Antialiased);
        for (const QPainterPath& path : paths)
            direct ? StrokePathFast(painter, pen, path) : painter.strokePath(path, pen);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_StrokeQPainter(benchmark::State& state) {
    StrokeAll(state, false);
}
void BM_StrokeDirect(benchmark::State& state) {
    StrokeAll(state, true);
}
// Both benchmarks cover the same index range, one result per pen kind each.
BENCHMARK(BM_StrokeQPainter)->DenseRange(0, std::size(kKinds) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeDirect)->DenseRange(0, std::size(kKinds) - 1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto
