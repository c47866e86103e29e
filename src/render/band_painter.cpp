#include "render/band_painter.h"

#include "model/element.h"
#include "raster/direct_target.h"
#include "render/draw_settle.h"
#include "raster/vector_state.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <functional>
#include <latch>
#include <mutex>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace velto {

namespace {

// Qt's thread pool hands a task over through locks the thread checker does not see; with the
// checker on, the hand-over is told to it, so that it reports only real races between bands.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
char handOver;
void HandOverToPool() {
    __tsan_release(&handOver);
}
void TakeOverFromPool() {
    __tsan_acquire(&handOver);
}
#else
void HandOverToPool() {}
void TakeOverFromPool() {}
#endif

// Logical band rectangles are widened by this many pixels: a screen rectangle rounded the
// other way must not lose an element at a band edge (drawing more is only clipped away).
constexpr int kBandMargin = 3;

// The bands' own threads (not the global pool, which others may keep busy). Never destroyed:
// a paint may still run while statics are torn down; idle threads end after 30 seconds.
QThreadPool& BandPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(kMaxBands);
        return p;
    }();
    return *pool;
}

// The painter's clip (its own and the system's) in device pixels, if it has one.
struct TDeviceClip {
    bool Clipped = false;
    QRegion Region;
};

TDeviceClip DeviceClipOf(QPainter& painter) {
    TDeviceClip clip;
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty()) {
        clip.Clipped = true;
        clip.Region = system;
    }
    if (painter.hasClipping()) {
        const QRegion own = painter.deviceTransform().map(painter.clipRegion());
        clip.Region = clip.Clipped ? clip.Region.intersected(own) : own;
        clip.Clipped = true;
    }
    return clip;
}

// Pages with fewer elements measure their screen rectangles on one thread.
constexpr size_t kElementsToMeasureInParallel = 256;

// One stripe of mutexes for elements that keep state while drawing, by address.
std::mutex& ElementLock(const TElement* element) {
    static std::array<std::mutex, 64> locks;
    return locks[(reinterpret_cast<uintptr_t>(element) >> 4) % locks.size()];
}

// A band of rows of the target: its own image over the shared pixels, and a painter set up like
// the target painter, clipped to the band's rows.
class TBandCanvas {
public:
    TBandCanvas(uchar* bits, const QImage& target, const QRect& rows)
        : image_(bits, target.width(), target.height(), target.bytesPerLine(), target.format()),
          rows_(rows) {}

    QPainter& Begin(QPainter& like, const QTransform& device, const TDeviceClip& clip) {
        painter_.begin(&image_);
        const QRect band(0, rows_.top(), image_.width(), rows_.height());
        painter_.setClipRegion(clip.Clipped ? clip.Region.intersected(band) : QRegion(band));
        painter_.setRenderHints(like.renderHints());
        painter_.setTransform(device);
        painter_.setPen(like.pen());
        painter_.setBrush(like.brush());
        painter_.setBrushOrigin(like.brushOrigin());
        painter_.setFont(like.font());
        painter_.setBackground(like.background());
        painter_.setBackgroundMode(like.backgroundMode());
        return painter_;
    }

private:
    QImage image_;
    QRect rows_;
    QPainter painter_;
};

} // namespace

int AutomaticBandCount(int rows) {
    const int cores = std::clamp(QThread::idealThreadCount(), 1, kMaxBands);
    return std::clamp(rows / kMinBandRows, 1, cores);
}

bool BandsSupported(QPainter& painter) {
    if (!painter.isActive()) return false;
    const QImage* image = RasterImageOf(painter);
    if (!image || image->isNull() || image->depth() < 8) return false;
    if (painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    return painter.deviceTransform().type() <= QTransform::TxScale;
}

QRect DeviceRowsOf(QPainter& painter, const QRect& logical) {
    const QImage* image = RasterImageOf(painter);
    if (!image || logical.isEmpty()) return {};
    QRect rows = painter.deviceTransform().mapRect(logical).adjusted(-1, -1, 1, 1);
    rows &= image->rect();
    const TDeviceClip clip = DeviceClipOf(painter);
    if (clip.Clipped) rows &= clip.Region.boundingRect();
    return rows.isEmpty() ? QRect() : QRect(0, rows.top(), image->width(), rows.height());
}

std::vector<double> RowWeights(const QRect& rows, const std::vector<int>& centreRows) {
    const int height = std::max(rows.height(), 1);
    std::vector<double> weight(size_t(height), 0.0);
    for (int row : centreRows)
        weight[size_t(std::clamp(row - rows.top(), 0, height - 1))] += 1.0;
    // Background and grid: a quarter of the elements' share, spread evenly.
    const double base = std::max(1.0, centreRows.size() / 4.0) / height;
    for (double& w : weight)
        w += base;
    return weight;
}

std::vector<QRect> BalancedBands(const QRect& rows, int count, const std::vector<double>& weight) {
    const int height = rows.height();
    count = std::clamp(count, 1, std::max(height, 1));
    double total = 0;
    for (double w : weight)
        total += w;
    std::vector<QRect> bands;
    int top = 0;
    double sum = 0;
    size_t row = 0;
    for (int i = 1; i <= count; ++i) {
        int bottom = height; // exclusive
        if (i < count) {
            const double goal = total * i / count;
            while (row < weight.size() && sum + weight[row] <= goal + 1e-9 * total)
                sum += weight[row++];
            bottom = std::clamp(int(row), top + 1, height - (count - i));
            while (int(row) < bottom && row < weight.size())
                sum += weight[row++];
        }
        bands.emplace_back(rows.left(), rows.top() + top, rows.width(), bottom - top);
        top = bottom;
    }
    return bands;
}

void NudgeBandEdges(std::vector<QRect>& bands, const std::vector<TRowSpan>& spans,
                    const std::vector<double>& weights) {
    if (bands.size() < 2) return;
    const int top = bands.front().top(), bottom = bands.back().bottom();
    const int height = bottom - top + 1;
    // before[r]: the weight of the rows above row top + r.
    std::vector<double> before(size_t(height) + 1, 0.0);
    for (size_t r = 0; r < size_t(height); ++r)
        before[r + 1] = before[r] + (r < weights.size() ? weights[r] : 0.0);
    // cut[r]: summed heights of the elements an edge above row top + r would cut.
    std::vector<double> cut(size_t(height) + 1, 0.0);
    for (const TRowSpan& span : spans) {
        const int from = std::max(span.Top + 1, top + 1) - top;
        const int to = std::min(span.Bottom, bottom) - top;
        if (from > to) continue;
        const double weight = double(span.Bottom) - span.Top + 1;
        cut[size_t(from)] += weight;
        cut[size_t(to) + 1] -= weight;
    }
    for (size_t r = 1; r < cut.size(); ++r)
        cut[r] += cut[r - 1];
    auto weightOf = [&](const QRect& band) {
        return before[size_t(band.bottom() + 1 - top)] - before[size_t(band.top() - top)];
    };
    for (size_t i = 1; i < bands.size(); ++i) {
        const int edge = bands[i].top() - top;
        const int window = std::min(bands[i - 1].height(), bands[i].height()) / 8;
        const int lo = std::max(bands[i - 1].top() - top + 1, edge - window);
        const int hi = std::min(bands[i].bottom() - top, edge + window);
        const double shift = kNudgeShare * std::min(weightOf(bands[i - 1]), weightOf(bands[i]));
        int best = edge;
        for (int r = lo; r <= hi; ++r) {
            const bool balanced = std::abs(before[size_t(r)] - before[size_t(edge)]) <= shift;
            const bool better =
                cut[size_t(r)] < cut[size_t(best)] ||
                (cut[size_t(r)] == cut[size_t(best)] && std::abs(r - edge) < std::abs(best - edge));
            if (balanced && better) best = r;
        }
        bands[i - 1].setBottom(top + best - 1);
        bands[i].setTop(top + best);
    }
}

uint64_t DrawCostClock() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
#endif
}

bool DrawCostClockIsCheap() {
    // Timed once against the steady clock: a host that traps the processor's clock would make
    // timing every element cost more than the balance gains.
    static const bool cheap = [] {
        constexpr int kCalls = 1000;
        const auto start = std::chrono::steady_clock::now();
        uint64_t sum = 0;
        for (int i = 0; i < kCalls; ++i)
            sum += DrawCostClock();
        const auto took = std::chrono::steady_clock::now() - start;
        return sum != 0 && took < std::chrono::nanoseconds(100) * kCalls;
    }();
    return cheap;
}

std::vector<double> RowCostWeights(const QRect& rows, const std::vector<TRowSpan>& spans,
                                   const std::vector<double>& costs, double backgroundPerRow) {
    const int height = std::max(rows.height(), 1);
    // Each cost added over its rows as a step up and a step down, summed up at the end.
    std::vector<double> steps(size_t(height) + 1, 0.0);
    for (size_t i = 0; i < spans.size() && i < costs.size(); ++i) {
        int from = std::clamp(spans[i].Top - rows.top(), 0, height - 1);
        int to = std::clamp(spans[i].Bottom - rows.top(), 0, height - 1);
        if (from > to) std::swap(from, to);
        const double share = costs[i] / (to - from + 1);
        steps[size_t(from)] += share;
        steps[size_t(to) + 1] -= share;
    }
    std::vector<double> weight(static_cast<size_t>(height), 0.0);
    double level = 0;
    for (size_t r = 0; r < weight.size(); ++r) {
        level += steps[r];
        weight[r] = std::max(level, 0.0) + backgroundPerRow;
    }
    return weight;
}

namespace {

// The items' costs for balancing (unknown ones at the mean of the known), or nothing when
// fewer than half know theirs.
std::vector<double> KnownCosts(const std::vector<const std::vector<TBandItem>*>& lists) {
    size_t count = 0, known = 0;
    double sum = 0;
    for (const std::vector<TBandItem>* items : lists)
        for (const TBandItem& item : *items) {
            ++count;
            if (item.Cost > 0) {
                ++known;
                sum += item.Cost;
            }
        }
    if (known == 0 || known * 2 < count) return {};
    const double mean = sum / double(known);
    std::vector<double> costs;
    costs.reserve(count);
    for (const std::vector<TBandItem>* items : lists)
        for (const TBandItem& item : *items)
            costs.push_back(item.Cost > 0 ? item.Cost : mean);
    return costs;
}

} // namespace

std::vector<QRect> BandsForItems(QPainter& painter, const QRect& deviceRows, int count,
                                 const std::vector<const std::vector<TBandItem>*>& lists,
                                 double backgroundCostPerRow) {
    const QTransform device = painter.deviceTransform();
    std::vector<int> centres;
    std::vector<TRowSpan> spans;
    for (const std::vector<TBandItem>* items : lists)
        for (const TBandItem& item : *items) {
            const QRectF rect = device.mapRect(QRectF(item.ScreenRect));
            centres.push_back(int(std::floor(rect.center().y())));
            spans.push_back({int(std::floor(rect.top())), int(std::ceil(rect.bottom()))});
        }
    const std::vector<double> costs =
        backgroundCostPerRow > 0 ? KnownCosts(lists) : std::vector<double>();
    const std::vector<double> weights =
        costs.empty() ? RowWeights(deviceRows, centres)
                      : RowCostWeights(deviceRows, spans, costs, backgroundCostPerRow);
    std::vector<QRect> bands = BalancedBands(deviceRows, count, weights);
    NudgeBandEdges(bands, spans, weights);
    return bands;
}

std::vector<QRect> LogicalBands(QPainter& painter, const std::vector<QRect>& deviceBands) {
    const QTransform toLogical = painter.deviceTransform().inverted();
    std::vector<QRect> bands;
    for (const QRect& rows : deviceBands)
        bands.push_back(toLogical.mapRect(QRectF(rows))
                            .toAlignedRect()
                            .adjusted(-kBandMargin, -kBandMargin, kBandMargin, kBandMargin));
    return bands;
}

void RunOnBandThreads(int count, const std::function<void(int index)>& work) {
    if (count <= 1) {
        if (count == 1) work(0);
        return;
    }
    // The tasks use this frame's variables: it is left only after every task finished.
    std::latch done(count - 1);
    for (int i = 1; i < count; ++i) {
        std::function<void()> task = [&, i] {
            TakeOverFromPool();
            try {
                work(i);
            } catch (...) {
            }
            done.count_down();
        };
        HandOverToPool();
        BandPool().start(std::move(task));
    }
    std::exception_ptr error;
    try {
        work(0);
    } catch (...) {
        error = std::current_exception();
    }
    done.wait();
    if (error) std::rethrow_exception(error);
}

void RunBands(QPainter& painter, const std::vector<QRect>& deviceBands, const TBandWork& work) {
    const std::vector<QRect> logical = LogicalBands(painter, deviceBands);
    const int count = int(deviceBands.size());
    if (count <= 1) {
        TBand band{&painter, logical.empty() ? QRect() : logical.front(), 0};
        work(band);
        return;
    }
    QImage& target = *RasterImageOf(painter);
    // The painter writes into the image's data as it is; so do the bands (no detach).
    uchar* bits = const_cast<uchar*>(target.constBits());
    const QTransform device = painter.deviceTransform();
    const TDeviceClip clip = DeviceClipOf(painter);
    RunOnBandThreads(count, [&](int index) {
        const QRect& rows = deviceBands[size_t(index)];
        if (rows.isEmpty()) return;
        TBandCanvas canvas(bits, target, rows);
        TBand band{&canvas.Begin(painter, device, clip), logical[size_t(index)], index};
        work(band);
    });
}

std::vector<int> ItemsMeeting(const std::vector<TBandItem>& items, const QRect& logicalBand) {
    std::vector<int> order;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].ScreenRect.intersects(logicalBand)) order.push_back(int(i));
    return order;
}

std::vector<int> BandsPerItem(const std::vector<TBandItem>& items,
                              const std::vector<QRect>& bands) {
    std::vector<int> counts(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i)
        for (const QRect& band : bands)
            if (items[i].ScreenRect.intersects(band)) ++counts[i];
    return counts;
}

std::function<void(const QRect&)> TInvalidations::For(int index, const TDrawContext& ctx) {
    if (!ctx.Invalidate) return {};
    std::vector<QRect>* areas = &areas_[size_t(index)];
    return [areas](const QRect& r) { areas->push_back(r); };
}

void TInvalidations::Deliver(const TDrawContext& ctx) {
    for (std::vector<QRect>& areas : areas_) {
        if (ctx.Invalidate)
            for (const QRect& r : areas)
                ctx.Invalidate(r);
        areas.clear();
    }
}

void DrawItemsInBand(TDrawContext& ctx, const std::vector<TBandItem>& items,
                     const std::vector<int>& order, const std::vector<int>& sharedCounts,
                     float* spent) {
    uint64_t start = spent ? DrawCostClock() : 0;
    for (int index : order) {
        const TElement& element = *items[size_t(index)].Element;
        ClearUpperVectorHalves();
        if (sharedCounts[size_t(index)] > 1 && KeepsStateWhileDrawing(element)) {
            std::lock_guard lock(ElementLock(&element));
            element.Draw(ctx);
        } else {
            element.Draw(ctx);
        }
        if (spent) {
            const uint64_t end = DrawCostClock();
            spent[index] += float(end - start);
            start = end;
        }
    }
}

namespace {

// Clears the device rows (device pixels, all of the painter's device when empty) to colour,
// within the painter's clip.
void ClearDeviceRows(QPainter& painter, const QColor& colour, QRect rows = {}) {
    if (rows.isEmpty()) rows = QRect(0, 0, painter.device()->width(), painter.device()->height());
    painter.save();
    painter.resetTransform();
    painter.fillRect(rows, colour);
    painter.restore();
}

} // namespace

int PaintElementsInBands(TDrawContext& ctx, const std::vector<const TElement*>& elements, int bands,
                         std::optional<QColor> background) {
    if (!ctx.Painter) return 0;
    QPainter& painter = *ctx.Painter;
    auto oneAfterAnother = [&] {
        if (background) ClearDeviceRows(painter, *background);
        for (const TElement* element : elements) {
            ClearUpperVectorHalves();
            element->Draw(ctx);
        }
        return int(elements.size());
    };
    if (elements.empty() || bands == 1 || !BandsSupported(painter)) return oneAfterAnother();
    // What drawing would change is changed first, one element after another (elements may
    // share what they settle); the rectangles are then measured on every band thread at once.
    for (const TElement* element : elements)
        SettleForDrawing(*element, ctx);
    std::vector<TBandItem> items(elements.size());
    // (A handful of elements is measured sooner than a thread is woken.)
    const int threads =
        elements.size() < kElementsToMeasureInParallel ? 1 : AutomaticBandCount(INT_MAX);
    const size_t share = (elements.size() + size_t(threads) - 1) / size_t(threads);
    RunOnBandThreads(threads, [&](int index) {
        ClearUpperVectorHalves();
        const size_t from = size_t(index) * share, to = std::min(elements.size(), from + share);
        for (size_t i = from; i < to; ++i)
            items[i] = {elements[i], elements[i]->GetScreenRect(ctx)};
    });
    QRect covered;
    for (const TBandItem& item : items)
        covered |= item.ScreenRect;
    // Bands that clear the background cover every row of the image.
    if (background)
        covered |= painter.deviceTransform()
                       .inverted()
                       .mapRect(QRectF(RasterImageOf(painter)->rect()))
                       .toAlignedRect();
    const QRect rows = DeviceRowsOf(painter, covered);
    if (bands <= 0) bands = AutomaticBandCount(rows.height());
    if (bands <= 1 || rows.isEmpty()) return oneAfterAnother();
    const std::vector<QRect> deviceBands = BandsForItems(painter, rows, bands, {&items});
    const std::vector<int> shared = BandsPerItem(items, LogicalBands(painter, deviceBands));
    TInvalidations invalidations(int(deviceBands.size()));
    RunBands(painter, deviceBands, [&](TBand& band) {
        // Each band clears its own rows: the clearing is shared out, and the rows are fresh in
        // the cache when the band draws on them.
        if (background)
            ClearDeviceRows(*band.Painter, *background, deviceBands[size_t(band.Index)]);
        TDrawContext bandCtx = ctx;
        bandCtx.Painter = band.Painter;
        bandCtx.Invalidate = invalidations.For(band.Index, ctx);
        DrawItemsInBand(bandCtx, items, ItemsMeeting(items, band.Logical), shared);
    });
    invalidations.Deliver(ctx);
    return int(elements.size());
}

} // namespace velto
