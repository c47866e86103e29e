#include "raster/direct_fill.h"

#include "raster/direct_rect.h"
#include "raster/fill_blend.h"
#include "raster/flatten_cubic.h"
#include "raster/whole_pixels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__AVX__)
#include <immintrin.h>
#endif

namespace velto {

namespace {

// Coordinates beyond this many device pixels are left to QPainter, which clips them itself.
constexpr double kMaxCoordinate = 1e9;
// Accumulation cells of one band of rows: small enough to stay in the cache.
constexpr int kBandCells = 1 << 15;
// How many rows ahead the blending asks for the image's memory.
constexpr int kPrefetchRows = 4;

// A straight edge in device pixels, never horizontal.
struct TEdge {
    double X0, Y0, X1, Y1;
};

// The edges of an outline in device pixels, every subpath closed, and their bounds.
class TEdgeCollector {
public:
    void Reset(double dx, double dy) {
        edges_.clear();
        dx_ = dx;
        dy_ = dy;
        ok_ = true;
        open_ = false;
        minX_ = minY_ = 1e300;
        maxX_ = maxY_ = -1e300;
    }
    void MoveTo(QPointF p) {
        Close();
        start_ = last_ = Device(p);
        open_ = true;
    }
    void LineTo(QPointF p) {
        const QPointF d = Device(p);
        Add(last_, d);
        last_ = d;
    }
    void Close() {
        if (open_) Add(last_, start_);
        open_ = false;
    }
    bool Ok() const { return ok_; }
    const std::vector<TEdge>& Edges() const { return edges_; }
    // Pixels the edges may touch.
    QRect Bounds() const {
        if (edges_.empty()) return {};
        return QRect(QPoint(int(std::floor(minX_)), int(std::floor(minY_))),
                     QPoint(int(std::ceil(maxX_)) - 1, int(std::ceil(maxY_)) - 1));
    }

private:
    QPointF Device(QPointF p) const { return {p.x() + dx_, p.y() + dy_}; }
    void Add(QPointF a, QPointF b) {
        // Also false for NaN.
        if (!(std::abs(b.x()) <= kMaxCoordinate && std::abs(b.y()) <= kMaxCoordinate &&
              std::abs(a.x()) <= kMaxCoordinate && std::abs(a.y()) <= kMaxCoordinate)) {
            ok_ = false;
            return;
        }
        // A horizontal edge covers nothing; its ends belong to the neighbouring edges.
        if (a.y() == b.y()) return;
        minX_ = std::min({minX_, a.x(), b.x()});
        maxX_ = std::max({maxX_, a.x(), b.x()});
        minY_ = std::min({minY_, a.y(), b.y()});
        maxY_ = std::max({maxY_, a.y(), b.y()});
        edges_.push_back({a.x(), a.y(), b.x(), b.y()});
    }

    std::vector<TEdge> edges_;
    double dx_ = 0, dy_ = 0;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    QPointF start_, last_;
    bool ok_ = true, open_ = false;
};

// How far a flattened curve may stray from the curve: QPainter's raster engine flattens with
// the same tolerance, so both fill the same polygon.
constexpr double kFlatness = 0.25;

void CollectPath(const QPainterPath& path, TEdgeCollector& edges) {
    FlattenPath(
        path, kFlatness, [&](QPointF p) { edges.MoveTo(p); }, [&](QPointF p) { edges.LineTo(p); });
    edges.Close();
}

// Coverage of a pixel from the running sum of its row (the signed winding area).
inline float CoverageOf(float sum, bool oddEven) {
    float c = std::abs(sum);
    if (c <= 1) return c;
    if (!oddEven) return 1;
    c = std::fmod(c, 2.0f);
    return c > 1 ? 2 - c : c;
}

// The first cell from `from` on that is not zero, or hi + 1. Rings and large fills leave long
// rows of empty cells between their edges: they are skipped eight at a time.
inline int NextNonZeroCell(const float* cells, int from, int hi) {
    int x = from;
#if defined(__AVX__)
    // The group's first cell that is not zero (-0 counts as zero) is found in one step.
    const __m256 zero = _mm256_setzero_ps();
    for (; x + 8 <= hi + 1; x += 8) {
        const __m256 group = _mm256_loadu_ps(cells + x);
        const int nonZero = _mm256_movemask_ps(_mm256_cmp_ps(group, zero, _CMP_NEQ_UQ));
        if (nonZero != 0) return x + __builtin_ctz(unsigned(nonZero));
    }
#else
    for (; x + 8 <= hi + 1; x += 8) {
        uint64_t words[4];
        std::memcpy(words, cells + x, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) != 0) break;
    }
    // A cell of -0 stops the fast skip; the exact test passes over it.
#endif
    while (x <= hi && cells[x] == 0)
        ++x;
    return x;
}

// The antialiased rasteriser: signed area and cover accumulated per cell, band by band.
class TAccumulator {
public:
    void Fill(const TDirectTarget& target, const std::vector<TEdge>& edges, const QRect& box,
              bool oddEven, QRgb colour);

private:
    void Clamp(const TEdge& e);
    void AddLine(const TEdge& e);
    void Resolve(const TDirectTarget& target, bool oddEven, QRgb colour);

    std::vector<float> cells_;
    std::vector<int> lo_, hi_;
    std::vector<TEdge> clamped_; // x relative to the box's left side, within 0 .. width
    int left_ = 0, width_ = 0, stride_ = 0, bandTop_ = 0, bandRows_ = 0;
};

// Cuts the edge where it leaves the box's columns; the parts outside become vertical edges on
// the box's sides, which cover the same rows just as fully.
void TAccumulator::Clamp(const TEdge& e) {
    const double x0 = e.X0 - left_, x1 = e.X1 - left_, w = width_;
    auto push = [&](double xa, double ya, double xb, double yb) {
        if (ya == yb) return;
        const double mid = (xa + xb) / 2;
        if (mid <= 0)
            xa = xb = 0;
        else if (mid >= w)
            xa = xb = w;
        clamped_.push_back({std::clamp(xa, 0.0, w), ya, std::clamp(xb, 0.0, w), yb});
    };
    if (x0 >= 0 && x0 <= w && x1 >= 0 && x1 <= w) {
        clamped_.push_back({x0, e.Y0, x1, e.Y1});
        return;
    }
    double cuts[4] = {0, 1, 1, 1};
    int n = 1;
    const double dx = x1 - x0;
    if (dx != 0) {
        for (double side : {0.0, w}) {
            const double t = (side - x0) / dx;
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    if (n == 4 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
    const double dy = e.Y1 - e.Y0;
    for (int i = 0; i + 1 < n; ++i) {
        const double ta = cuts[i], tb = cuts[i + 1];
        if (tb <= ta) continue;
        push(x0 + dx * ta, e.Y0 + dy * ta, tb == 1 ? x1 : x0 + dx * tb,
             tb == 1 ? e.Y1 : e.Y0 + dy * tb);
    }
}

// The area and cover of the piece of edge from xa to xb (columns of the box; d: the rows it
// spans, signed) added to the cells a of its row, whose first and last touched columns are lo
// and hi; w: the box's width.
void AddRowCells(float* a, int& lo, int& hi, double w, double xa, double xb, double d) {
    xa = std::clamp(xa, 0.0, w);
    xb = std::clamp(xb, 0.0, w);
    const double x0 = std::min(xa, xb), x1 = std::max(xa, xb);
    // Both lie in 0 .. width: whole pixels without the library's floor and ceil.
    const int x0i = FloorToInt(x0);
    const double x0floor = x0i;
    const int x1i = CeilToInt(x1);
    const double x1ceil = x1i;
    int last;
    if (x1i <= x0i + 1) {
        const double xmf = 0.5 * (xa + xb) - x0floor;
        a[x0i] += float(d - d * xmf);
        a[x0i + 1] += float(d * xmf);
        last = x0i + 1;
    } else {
        const double s = 1 / (x1 - x0);
        const double x0f = x0 - x0floor;
        const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
        const double x1f = x1 - x1ceil + 1;
        const double am = 0.5 * s * x1f * x1f;
        a[x0i] += float(d * a0);
        if (x1i == x0i + 2) {
            a[x0i + 1] += float(d * (1 - a0 - am));
        } else {
            const double a1 = s * (1.5 - x0f);
            a[x0i + 1] += float(d * (a1 - a0));
            const float step = float(d * s);
            for (int xi = x0i + 2; xi < x1i - 1; ++xi)
                a[xi] += step;
            const double a2 = a1 + (x1i - x0i - 3) * s;
            a[x1i - 1] += float(d * (1 - a2 - am));
        }
        a[x1i] += float(d * am);
        last = x1i;
    }
    lo = std::min(lo, x0i);
    hi = std::max(hi, last);
}

void TAccumulator::AddLine(const TEdge& e) {
    double x0 = e.X0, y0 = e.Y0, x1 = e.X1, y1 = e.Y1;
    double dir = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    const double top = bandTop_, bottom = bandTop_ + bandRows_;
    if (y1 <= top || y0 >= bottom) return;
    const double dxdy = (x1 - x0) / (y1 - y0);
    const double ya = std::max(y0, top), yb = std::min(y1, bottom);
    double x = x0 + (ya - y0) * dxdy;
    // The measures in locals: the rows' int bounds written could alias the members.
    const int bandTop = bandTop_;
    const double width = width_;
    float* const cells = cells_.data();
    const size_t stride = size_t(stride_);
    int* const lo = lo_.data();
    int* const hi = hi_.data();
    for (int y = int(std::floor(ya)); y < yb; ++y) {
        const double dy = std::min(double(y + 1), yb) - std::max(double(y), ya);
        const double next = x + dxdy * dy;
        const size_t row = size_t(y - bandTop);
        AddRowCells(cells + row * stride, lo[row], hi[row], width, x, next, dy * dir);
        x = next;
    }
}

void TAccumulator::Resolve(const TDirectTarget& target, bool oddEven, QRgb colour) {
    // The measures in locals: the pixels written could alias the members (an int may alias the
    // pixels' unsigned ints), which would be read anew for every run.
    const int width = width_, rows = bandRows_;
    const int* const lo = lo_.data();
    const int* const hi = hi_.data();
    float* const cells = cells_.data();
    const size_t stride = size_t(stride_);
    uchar* const bits = target.Bits + qsizetype(bandTop_) * target.Stride;
    const qsizetype imageStride = target.Stride;
    const int left = left_;
    for (int row = 0; row < rows; ++row) {
        const int first = lo[row], last = hi[row];
        if (first > last) continue;
        float* a = cells + size_t(row) * stride;
        QRgb* pixels = reinterpret_cast<QRgb*>(bits + qsizetype(row) * imageStride) + left;
        // The first pixels of every row lie on a new cache line: ask for the rows ahead early.
        const int ahead = row + kPrefetchRows;
        if (ahead < rows && lo[ahead] <= std::min(hi[ahead], width - 1)) {
            const uchar* next = bits + qsizetype(ahead) * imageStride;
            __builtin_prefetch(next + qsizetype(left + lo[ahead]) * 4, 1);
            __builtin_prefetch(next + qsizetype(left + std::min(hi[ahead], width - 1)) * 4, 1);
        }
        float sum = 0;
        int x = first;
        while (x <= last) {
            sum += a[x];
            a[x] = 0;
            // The cells after x that add nothing share x's coverage: one run.
            const int next = NextNonZeroCell(a, x + 1, last);
            const int end = std::min(next, width);
            if (x < end) BlendRun(pixels + x, end - x, colour, AlphaOf(CoverageOf(sum, oddEven)));
            x = next;
        }
    }
}

void TAccumulator::Fill(const TDirectTarget& target, const std::vector<TEdge>& edges,
                        const QRect& box, bool oddEven, QRgb colour) {
    left_ = box.left();
    width_ = box.width();
    stride_ = width_ + 2;
    clamped_.clear();
    const double top = box.top(), bottom = box.bottom() + 1;
    for (const TEdge& e : edges) {
        if (std::max(e.Y0, e.Y1) <= top || std::min(e.Y0, e.Y1) >= bottom) continue;
        Clamp(e);
    }
    const int rows = std::clamp(kBandCells / stride_, 1, box.height());
    const size_t size = size_t(stride_) * size_t(rows);
    if (cells_.size() < size) cells_.resize(size, 0.0f);
    for (int bandTop = box.top(); bandTop <= box.bottom(); bandTop += rows) {
        bandTop_ = bandTop;
        bandRows_ = std::min(rows, box.bottom() + 1 - bandTop);
        lo_.assign(size_t(bandRows_), INT_MAX);
        hi_.assign(size_t(bandRows_), INT_MIN);
        for (const TEdge& e : clamped_)
            AddLine(e);
        Resolve(target, oddEven, colour);
    }
}

// The aliased rasteriser: pixel centres inside the outline, row by row with the edges that
// cross the row; centres on an edge count when they lie right of or below it. Centres lying
// exactly on an edge are common (whole-pixel outlines), so the crossings are computed the way
// QPainter's aliased rasteriser computes them: ends in 1/64 pixel, positions in 1/65536 pixel
// stepped row by row.
class TScanFiller {
public:
    void Fill(const TDirectTarget& target, const std::vector<TEdge>& edges, const QRect& box,
              bool oddEven, QRgb colour);

private:
    struct TActive {
        int64_t X, Slope; // 16.16 fixed point, the pixel centre offset included
        int First, Last, Dir;
    };
    void FillRow(const TDirectTarget& target, const QRect& box, int row, bool oddEven, QRgb colour);

    std::vector<TActive> pending_, active_;
};

void TScanFiller::FillRow(const TDirectTarget& target, const QRect& box, int row, bool oddEven,
                          QRgb colour) {
    // The edges stay in the order of their crossings from row to row, but where two cross or
    // one joins: an insertion sort of the few active edges has little to move.
    for (size_t i = 1; i < active_.size(); ++i) {
        const TActive e = active_[i];
        size_t j = i;
        for (; j > 0 && active_[j - 1].X > e.X; --j)
            active_[j] = active_[j - 1];
        active_[j] = e;
    }
    QRgb* pixels = reinterpret_cast<QRgb*>(target.Bits + qsizetype(row) * target.Stride);
    const int64_t lowest = box.left(), highest = int64_t(box.right()) + 1;
    int winding = 0;
    for (size_t k = 0; k + 1 < active_.size(); ++k) {
        winding += active_[k].Dir;
        if (oddEven ? (winding & 1) == 0 : winding == 0) continue;
        // Pixels from the crossing's pixel up to the next one's, that one excluded.
        const int from = int(std::clamp(active_[k].X >> 16, lowest, highest));
        const int to = int(std::clamp(active_[k + 1].X >> 16, lowest, highest));
        if (from < to) BlendRun(pixels + from, to - from, colour, 255);
    }
    for (TActive& e : active_)
        e.X += e.Slope;
}

void TScanFiller::Fill(const TDirectTarget& target, const std::vector<TEdge>& edges,
                       const QRect& box, bool oddEven, QRgb colour) {
    pending_.clear();
    active_.clear();
    for (const TEdge& e : edges) {
        int64_t ax = int64_t(std::floor(e.X0 * 64 + 0.5)),
                ay = int64_t(std::floor(e.Y0 * 64 + 0.5));
        int64_t bx = int64_t(std::floor(e.X1 * 64 + 0.5)),
                by = int64_t(std::floor(e.Y1 * 64 + 0.5));
        int dir = 1;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
            dir = -1;
        }
        // Rows whose centre lies in (ay, by].
        const int first = int(std::max<int64_t>((ay + 32) >> 6, box.top()));
        const int last = int(std::min<int64_t>((by - 32) >> 6, box.bottom()));
        if (first > last) continue;
        const int64_t start = 32768 + ax * 1024;
        int64_t slope = 0, x = start;
        if (bx != ax) {
            slope = int64_t(double(bx - ax) / double(by - ay) * 65536.0);
            const int64_t down = (int64_t(first) << 16) + 32768 - ay * 1024;
            x = start + int64_t((__int128(slope) * down) >> 16);
        }
        pending_.push_back({x, slope, first, last, dir});
    }
    std::sort(pending_.begin(), pending_.end(),
              [](const TActive& a, const TActive& b) { return a.First < b.First; });
    size_t next = 0;
    for (int row = box.top(); row <= box.bottom(); ++row) {
        std::erase_if(active_, [row](const TActive& e) { return e.Last < row; });
        while (next < pending_.size() && pending_[next].First <= row)
            active_.push_back(pending_[next++]);
        if (active_.empty()) {
            if (next == pending_.size()) break;
            row = pending_[next].First - 1;
            continue;
        }
        FillRow(target, box, row, oddEven, colour);
    }
}

bool FillEdges(const TDirectTarget& target, const TEdgeCollector& edges, Qt::FillRule rule,
               QRgb colour) {
    if (!edges.Ok()) return false;
    const QRect box = edges.Bounds().intersected(target.Clip);
    if (box.isEmpty()) return true;
    const bool oddEven = rule == Qt::OddEvenFill;
    const QRgb opaque = colour | 0xff000000u;
    if (target.Antialiased) {
        thread_local TAccumulator accumulator;
        accumulator.Fill(target, edges.Edges(), box, oddEven, opaque);
    } else {
        thread_local TScanFiller scan;
        scan.Fill(target, edges.Edges(), box, oddEven, opaque);
    }
    return true;
}

} // namespace

bool FillPathDirect(const TDirectTarget& target, const QPainterPath& path, QRgb colour) {
    QRectF rect;
    if (target.Antialiased && AxisRectOf(path, rect))
        return FillAxisRingDirect(target, rect, QRectF(), colour);
    thread_local TEdgeCollector edges;
    edges.Reset(target.Dx, target.Dy);
    CollectPath(path, edges);
    return FillEdges(target, edges, path.fillRule(), colour);
}

bool FillPolygonsDirect(const TDirectTarget& target, const QList<QPolygonF>& polygons,
                        Qt::FillRule rule, QRgb colour) {
    thread_local TEdgeCollector edges;
    edges.Reset(target.Dx, target.Dy);
    for (const QPolygonF& polygon : polygons) {
        if (polygon.isEmpty()) continue;
        edges.MoveTo(polygon.front());
        for (qsizetype i = 1; i < polygon.size(); ++i)
            edges.LineTo(polygon[i]);
    }
    edges.Close();
    return FillEdges(target, edges, rule, colour);
}

} // namespace velto
