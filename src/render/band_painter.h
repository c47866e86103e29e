#pragma once
// Painting in horizontal bands on several threads. The rows of a QImage are split into bands;
// each band gets its own QPainter on a QImage that shares the target's pixels, with the target
// painter's transform, hints, pen and brush, clipped to the band's rows (and the target's
// clip). Every coordinate is computed exactly as on the target painter; a band image of only
// the band's rows with a shifted transform would round text positions and edges differently.
// A band draws, in list order, only what meets it, so overlaps look as before and the pixels
// equal those of painting everything one after another on the target painter. (Qt's stroker
// for lines of about a pixel starts a slanted line at the clip edge: where such a line crosses
// a band edge its antialiased pixels may differ by a level, a few where such lines cross.)
#include "model/view_context.h"

#include <QColor>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace velto {

// Up to this many bands, and at least this many device rows in each.
inline constexpr int kMaxBands = 16;
inline constexpr int kMinBandRows = 128;

// The number of bands for `rows` device rows on this machine: one per core, capped; 1 (paint
// sequentially) for small images or a single core.
int AutomaticBandCount(int rows);

// The work of each of rows' device rows (top to bottom): the elements counted at their centre
// rows, plus an even share for background and grid.
std::vector<double> RowWeights(const QRect& rows, const std::vector<int>& centreRows);

// `count` bands over rows (device rows, top to bottom, without gaps) that share the work
// evenly: each holds about as much of weights (RowWeights of rows). Never more bands than rows.
std::vector<QRect> BalancedBands(const QRect& rows, int count, const std::vector<double>& weights);

// Device rows from Top to Bottom (both included) that an element covers.
struct TRowSpan {
    int Top = 0;
    int Bottom = 0;
};

// Moves each edge between neighbouring bands to the row where it cuts the least (summed
// heights of the spans it cuts): an element cut by an edge is drawn by both bands, and large
// ones cost most. An edge moves by at most an eighth of the smaller band, and shifts at most
// kNudgeShare of that band's weight (weights: RowWeights of the bands' rows) from one band to
// the other: on a crowded page every row cuts about as much, and balance matters more.
inline constexpr double kNudgeShare = 0.02;
void NudgeBandEdges(std::vector<QRect>& bands, const std::vector<TRowSpan>& spans,
                    const std::vector<double>& weights);

// True when painter can be split into bands: it is active on a QImage of at least 8 bits per
// pixel, paints opaque with SourceOver, and its transform only scales and translates.
bool BandsSupported(QPainter& painter);

// The device rows (of the image painter paints on) of the logical rectangle `logical`, within
// the image and the painter's clip. Empty when nothing of it can be painted.
QRect DeviceRowsOf(QPainter& painter, const QRect& logical);

// What a band's work gets: the band's painter and the band in the painter's logical
// coordinates (a bounding rectangle, widened by a pixel or two), for choosing what to draw.
struct TBand {
    QPainter* Painter = nullptr;
    QRect Logical;
    int Index = 0;
};
using TBandWork = std::function<void(TBand& band)>;

// Runs work(0) .. work(count - 1) at once on the bands' threads, work(0) on the calling thread,
// and returns when all are done. An exception of work(0) is passed on; the others are dropped.
void RunOnBandThreads(int count, const std::function<void(int index)>& work);

// Runs work once per band of device rows of painter's image, each band on its own painter; the
// calling thread does the first band and returns when all are done. Requires
// BandsSupported(painter). With one band the work runs on painter itself.
void RunBands(QPainter& painter, const std::vector<QRect>& deviceBands, const TBandWork& work);

// The logical rectangles RunBands hands to the bands (for planning before the run).
std::vector<QRect> LogicalBands(QPainter& painter, const std::vector<QRect>& deviceBands);

// An element to paint and its screen rectangle (pixels of the view, as GetScreenRect gives it).
// Cost: what drawing it took at the last paint of the same view, in DrawCostClock ticks; 0 when
// not known.
struct TBandItem {
    const TElement* Element = nullptr;
    QRect ScreenRect;
    float Cost = 0;
};

// A cheap clock for what drawing costs (processor ticks where there are, else nanoseconds).
uint64_t DrawCostClock();
// Whether reading DrawCostClock takes well under a tenth of a microsecond here (measured once).
bool DrawCostClockIsCheap();

// The work of each of rows' device rows (top to bottom) by what it cost at the last paint: each
// element's cost spread evenly over the rows it covers (spans), plus backgroundPerRow.
std::vector<double> RowCostWeights(const QRect& rows, const std::vector<TRowSpan>& spans,
                                   const std::vector<double>& costs, double backgroundPerRow);

// The bands for the items of lists on painter, edges nudged off the items. They are balanced by
// the items' costs when the background's cost per row is known and at least half the items
// know theirs (the others count as the mean); else by the items' centres (RowWeights).
std::vector<QRect> BandsForItems(QPainter& painter, const QRect& deviceRows, int count,
                                 const std::vector<const std::vector<TBandItem>*>& lists,
                                 double backgroundCostPerRow = 0);

// The elements of items one band draws: their indexes, in list order.
std::vector<int> ItemsMeeting(const std::vector<TBandItem>& items, const QRect& logicalBand);

// Per item: how many of bands it meets (an element drawn by several bands is drawn by several
// threads; elements that keep state while drawing are then drawn by one thread at a time).
std::vector<int> BandsPerItem(const std::vector<TBandItem>& items, const std::vector<QRect>& bands);

// Collects the areas elements ask to be painted again while a band draws; delivered on the
// calling thread after all bands finished.
class TInvalidations {
public:
    explicit TInvalidations(int bands) : areas_(size_t(std::max(bands, 1))) {}
    // The callback for band `index` (nothing when ctx had none).
    std::function<void(const QRect&)> For(int index, const TDrawContext& ctx);
    void Deliver(const TDrawContext& ctx);

private:
    std::vector<std::vector<QRect>> areas_;
};

// Draws the items of `order` (indexes into items, list order) meeting band with ctx on the
// band's painter; sharedCounts from BandsPerItem. ctx is the band's own copy. With spent (one
// entry per item), what each drawing took is added to it (DrawCostClock ticks).
void DrawItemsInBand(TDrawContext& ctx, const std::vector<TBandItem>& items,
                     const std::vector<int>& order, const std::vector<int>& sharedCounts,
                     float* spent = nullptr);

// Paints elements in list order with ctx: in bands when ctx.Painter allows it, else one after
// another. The pixels are the same either way; each band draws the elements whose screen
// rectangle meets it. bands 0 chooses AutomaticBandCount, 1 paints one after another. Areas
// elements ask to repaint reach ctx.Invalidate on the calling thread. With a background, the
// whole device (within the painter's clip) is first cleared to it, by each band its own rows.
// Returns the number of elements drawn.
int PaintElementsInBands(TDrawContext& ctx, const std::vector<const TElement*>& elements,
                         int bands = 0, std::optional<QColor> background = std::nullopt);

} // namespace velto
