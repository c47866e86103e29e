#include "raster/aliased_stroke.h"

#include "raster/stroke_band.h"

#include <QRect>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velto {

namespace {

using stroke_band::BandColumns;
using stroke_band::HeldPixel;
using stroke_band::TBandGeometry;

// The rough columns of a row are widened by this much (pixels) across and along a band, so that
// the exact test alone decides which pixels it sets, wherever the band lies.
constexpr double kRoughMargin = 0.01;
// Bands between whole pixels up to this many pixels apart along each axis keep their pattern:
// the steps of sampled curves recur, the lengths of long lines seldom do.
constexpr int kMaxPatternStep = 16;
constexpr int kPatternSide = 2 * kMaxPatternStep + 1;
// Pens reaching further (pixels) are measured where they lie: a pattern holds every row of its
// piece, and a damaged width could ask for millions.
constexpr double kMaxPatternReach = 256;

// Pixels are set twice all the same: runs go straight into the image, cut to the clip.
struct TImageRows {
    const TDirectTarget* Target;
    QRgb Colour;
    void Fill(int y, int from, int to) const {
        const QRect& clip = Target->Clip;
        from = std::max(from, clip.left());
        to = std::min(to, clip.right());
        if (from > to || y < clip.top() || y > clip.bottom()) return;
        FillWithin(y, from, to);
    }
    // Columns from .. to of row y, which lie within the clip.
    void FillWithin(int y, int from, int to) const {
        QRgb* pixels = reinterpret_cast<QRgb*>(Target->Bits + qsizetype(y) * Target->Stride);
        std::fill(pixels + from, pixels + to + 1, Colour);
    }
};

// The run of one row of a pattern; none when From > To.
struct TRowRun {
    int From = 1, To = 0;
};

// The pixels a band or a disc sets, row by row from Top, relative to its start or centre.
struct TPattern {
    uint64_t Generation = 0; // of the cache that measured it; 0: never measured
    int Top = 0;
    std::vector<TRowRun> Rows;
    int Left = 0, Right = -1; // the columns of all runs
};

// Records runs into a pattern whose rows start at its Top.
struct TPatternRows {
    TPattern* Pattern;
    void Fill(int y, int from, int to) const {
        Pattern->Rows[size_t(y - Pattern->Top)] = {from, to};
    }
};

// The pixels of the band beside a segment on one row. The tests are exact for whole and half
// pixel coordinates; a centre on the very edge belongs to the stroke when a point a hair to its
// left (and a smaller hair above) lies inside, as QPainter's scan lines decide. The pixels
// inside form one run: measured roughly (and generously), its ends are then settled by the
// exact test.
template <typename TRows>
void AddBandRow(const TRows& out, const TBandGeometry& g, double radius, int y) {
    const double cy = y + 0.5;
    int from, to;
    if (!BandColumns(g, radius + kRoughMargin, cy, from, to, kRoughMargin)) return;
    const double length2 = g.DX * g.DX + g.DY * g.DY, limit = radius * radius * length2;
    const double ry = cy - g.AY;
    // Moving left (then up) shrinks |cross| when cross and its change differ in sign.
    const double drift = g.DY != 0 ? -g.DY : g.DX;
    auto inside = [&](int x) {
        const double rx = x + 0.5 - g.AX;
        const double along = rx * g.DX + ry * g.DY;
        if (along < 0 || along > length2) return false;
        const double cross = rx * g.DY - ry * g.DX, cross2 = cross * cross;
        return cross2 < limit || (cross2 == limit && cross * drift < 0);
    };
    while (from <= to && !inside(from))
        ++from;
    while (to >= from && !inside(to))
        --to;
    if (from <= to) out.Fill(y, from, to);
}

template <typename TRows>
void AddNodeRow(const TRows& out, const TStrokeNode& n, double radius, int y) {
    const double cy = y + 0.5, dy = cy - n.Y;
    const double q = radius * radius - dy * dy;
    if (q < 0) return;
    const double w = std::sqrt(q);
    int from = HeldPixel(std::floor(n.X - w - 0.5)), to = HeldPixel(std::ceil(n.X + w - 0.5));
    const double limit = radius * radius;
    auto inside = [&](int x) {
        const double dx = x + 0.5 - n.X, d2 = dx * dx + dy * dy;
        return d2 < limit || (d2 == limit && (dx > 0 || (dx == 0 && dy > 0)));
    };
    while (from <= to && !inside(from))
        ++from;
    while (to >= from && !inside(to))
        --to;
    if (from <= to) out.Fill(y, from, to);
}

// The rows a band or disc may touch: from its top less reach to its bottom plus reach.
struct TRowRange {
    int First, Last;
};

TRowRange RowsOf(double top, double bottom, double reach) {
    return {HeldPixel(std::floor(top - reach)), HeldPixel(std::ceil(bottom + reach))};
}

bool IsWhole(double v) {
    return std::abs(v) < double(1 << 30) && v == double(int(v));
}

// The patterns of one pen radius. A pattern of an earlier radius is told by its generation.
class TPatternCache {
public:
    double Radius() const { return radius_; }
    void Reset(double radius) {
        radius_ = radius;
        ++generation_;
    }

    // The band from (0, 0) to (dx, dy), both within kMaxPatternStep.
    const TPattern& Band(int dx, int dy) {
        TPattern& band =
            bands_[size_t((dy + kMaxPatternStep) * kPatternSide + dx + kMaxPatternStep)];
        if (band.Generation != generation_) {
            const TBandGeometry g = stroke_band::Measure({0, 0, double(dx), double(dy)}, Reach());
            Record(band, RowsOf(std::min(0, dy), std::max(0, dy), Reach()),
                   [&](const TPatternRows& rows, int y) { AddBandRow(rows, g, radius_, y); });
        }
        return band;
    }

    // The disc around (0, 0).
    const TPattern& Disc() {
        if (disc_.Generation != generation_) {
            Record(disc_, RowsOf(0, 0, Reach()), [&](const TPatternRows& rows, int y) {
                AddNodeRow(rows, {0, 0}, radius_, y);
            });
        }
        return disc_;
    }

    double Reach() const { return radius_ + 1; }

private:
    template <typename TAddRow>
    void Record(TPattern& pattern, TRowRange range, const TAddRow& addRow) const {
        pattern.Generation = generation_;
        pattern.Top = range.First;
        pattern.Rows.assign(size_t(range.Last - range.First + 1), TRowRun{});
        const TPatternRows rows{&pattern};
        for (int y = range.First; y <= range.Last; ++y)
            addRow(rows, y);
        pattern.Left = INT_MAX;
        pattern.Right = INT_MIN;
        for (const TRowRun& run : pattern.Rows) {
            if (run.From > run.To) continue;
            pattern.Left = std::min(pattern.Left, run.From);
            pattern.Right = std::max(pattern.Right, run.To);
        }
    }

    double radius_ = -1;
    uint64_t generation_ = 0;
    std::array<TPattern, size_t(kPatternSide* kPatternSide)> bands_;
    TPattern disc_;
};

// The patterns of the last few radii: pens of two or three widths take turns on most pages.
class TPatternCaches {
public:
    TPatternCache& For(double radius) {
        for (TPatternCache& cache : caches_)
            if (cache.Radius() == radius) return cache;
        TPatternCache& oldest = caches_[next_];
        next_ = (next_ + 1) % caches_.size();
        oldest.Reset(radius);
        return oldest;
    }

private:
    std::array<TPatternCache, 4> caches_;
    size_t next_ = 0;
};

// Sets the pattern with its start at (x, y), rows within box.
void Stamp(const TImageRows& out, const TPattern& pattern, int x, int y, const QRect& box) {
    const int first = std::max(y + pattern.Top, box.top());
    const int last = std::min(y + pattern.Top + int(pattern.Rows.size()) - 1, box.bottom());
    // The box lies within the clip: a pattern within its columns needs no cut.
    const bool within = x + pattern.Left >= box.left() && x + pattern.Right <= box.right();
    for (int row = first; row <= last; ++row) {
        const TRowRun run = pattern.Rows[size_t(row - y - pattern.Top)];
        if (run.From > run.To) continue;
        if (within)
            out.FillWithin(row, x + run.From, x + run.To);
        else
            out.Fill(row, x + run.From, x + run.To);
    }
}

// Band or disc measured where it lies, rows within box.
template <typename TAddRow>
void PaintRows(TRowRange range, const QRect& box, const TAddRow& addRow) {
    const int last = std::min(range.Last, box.bottom());
    for (int y = std::max(range.First, box.top()); y <= last; ++y)
        addRow(y);
}

// Records the run of the one row it is given.
struct TRunRow {
    TRowRun* Run;
    void Fill(int, int from, int to) const { *Run = {from, to}; }
};

// An upright band sets the same columns on every row its length reaches: they are measured on
// the first such row and set down the others.
void PaintUprightBand(const TImageRows& out, const TBandGeometry& g, double radius,
                      const QRect& box, double reach) {
    TRowRun run;
    bool measured = false;
    const double length2 = g.DY * g.DY;
    PaintRows(RowsOf(std::min(g.AY, g.BY), std::max(g.AY, g.BY), reach), box, [&](int y) {
        const double along = (y + 0.5 - g.AY) * g.DY;
        if (along < 0 || along > length2) return;
        if (!measured) {
            AddBandRow(TRunRow{&run}, g, radius, y);
            measured = true;
        }
        if (run.From <= run.To) out.Fill(y, run.From, run.To);
    });
}

void PaintBand(const TImageRows& out, const TStrokeBand& b, double radius, const QRect& box,
               TPatternCache& cache) {
    if (!stroke_band::HasLength(b)) return;
    const double dx = b.BX - b.AX, dy = b.BY - b.AY;
    if (IsWhole(b.AX) && IsWhole(b.AY) && IsWhole(b.BX) && IsWhole(b.BY) &&
        std::abs(dx) <= kMaxPatternStep && std::abs(dy) <= kMaxPatternStep &&
        cache.Reach() <= kMaxPatternReach) {
        Stamp(out, cache.Band(int(dx), int(dy)), int(b.AX), int(b.AY), box);
        return;
    }
    const TBandGeometry g = stroke_band::Measure(b, cache.Reach());
    if (dx == 0) {
        PaintUprightBand(out, g, radius, box, cache.Reach());
        return;
    }
    PaintRows(RowsOf(std::min(b.AY, b.BY), std::max(b.AY, b.BY), cache.Reach()), box,
              [&](int y) { AddBandRow(out, g, radius, y); });
}

void PaintNode(const TImageRows& out, const TStrokeNode& n, double radius, const QRect& box,
               TPatternCache& cache) {
    if (!std::isfinite(n.X) || !std::isfinite(n.Y)) return;
    if (IsWhole(n.X) && IsWhole(n.Y) && cache.Reach() <= kMaxPatternReach) {
        Stamp(out, cache.Disc(), int(n.X), int(n.Y), box);
        return;
    }
    PaintRows(RowsOf(n.Y, n.Y, cache.Reach()), box, [&](int y) { AddNodeRow(out, n, radius, y); });
}

} // namespace

void PaintStrokeShapeAliased(const TDirectTarget& target, const TStrokeShape& shape, double radius,
                             QRgb colour) {
    if (target.Clip.isEmpty() || !(radius > 0) || !std::isfinite(radius)) return;
    // The paint may run in several threads at once: each keeps its own patterns.
    thread_local TPatternCaches caches;
    TPatternCache& cache = caches.For(radius);
    const QRect box = stroke_band::ShapeBox(shape, cache.Reach(), target.Clip);
    if (box.isEmpty()) return;
    const TImageRows out{&target, colour};
    for (const TStrokeBand& b : shape.Bands)
        PaintBand(out, b, radius, box, cache);
    for (const TStrokeNode& n : shape.Nodes)
        PaintNode(out, n, radius, box, cache);
}

} // namespace velto
