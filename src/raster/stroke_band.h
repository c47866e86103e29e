#pragma once
// The band beside one segment of a round stroke, measured once for all the rows it touches:
// shared by the antialiased coverage mask and the aliased pixel rows.
#include "raster/segment_length.h"
#include "raster/stroke_coverage.h"

#include <QRect>
#include <algorithm>
#include <cmath>

namespace velto::stroke_band {

// Rows and columns of far-off pieces are held within this many pixels before they become
// ints; those painted are the clip's anyway.
inline constexpr double kFarPixels = 1 << 30;

// A whole pixel index (already rounded) held within kFarPixels as an int.
inline int HeldPixel(double v) {
    return int(std::clamp(v, -kFarPixels, kFarPixels));
}

// How far past its rectangle a band's rows are taken in (pixels).
inline constexpr double kRowMargin = 0.01;

// A band with the measures every row needs.
struct TBandGeometry {
    double AX, AY, BX, BY;
    double DX, DY;      // B - A
    double Length;      // |B - A|
    double UX, UY;      // unit direction
    double Top, Bottom; // rows it may touch, as y of pixel centres
    // Per row measures without division: x of the centre line at a row, and how far across
    // and along one pixel of x moves.
    bool Level, Upright; // UY == 0, UX == 0
    double XPerY, AcrossPerX, YSlopeAlong, AlongPerX;
};

// The measures of band b; reach: how far from the centre line rows may be touched.
inline TBandGeometry Measure(const TStrokeBand& b, double reach) {
    TBandGeometry g;
    g.AX = b.AX;
    g.AY = b.AY;
    g.BX = b.BX;
    g.BY = b.BY;
    g.DX = b.BX - b.AX;
    g.DY = b.BY - b.AY;
    g.Length = SegmentLength(g.DX, g.DY);
    g.UX = g.Length > 0 ? g.DX / g.Length : 0;
    g.UY = g.Length > 0 ? g.DY / g.Length : 0;
    // The band is the rectangle reach to either side of the segment: its corners lie reach * |UX|
    // above and below the ends (a steep band's rows beyond them would all be empty). A hundredth
    // of a pixel more keeps the rows whose centres the rounding of the rows' measures puts in.
    const double rise = reach * std::abs(g.UX) + kRowMargin;
    g.Top = std::min(b.AY, b.BY) - rise;
    g.Bottom = std::max(b.AY, b.BY) + rise;
    constexpr double kTiny = 1e-12;
    g.Level = std::abs(g.UY) <= kTiny;
    g.Upright = std::abs(g.UX) <= kTiny;
    g.XPerY = g.Level ? 0 : g.UX / g.UY;
    g.AcrossPerX = g.Level ? 0 : 1 / std::abs(g.UY);
    g.YSlopeAlong = g.Upright ? 0 : g.UY / g.UX;
    g.AlongPerX = g.Upright ? 0 : 1 / g.UX;
    return g;
}

// The pixel columns of a row (centre cy) whose centres may lie within reach of the band beside
// the segment: across the segment within reach and along it within its length, give or take
// alongMargin pixels.
inline bool BandColumns(const TBandGeometry& g, double reach, double cy, int& from, int& to,
                        double alongMargin = 0) {
    const double ry = cy - g.AY;
    double lo, hi;
    if (!g.Level) {
        // across = (cx - AX) * -UY + ry * UX
        const double centre = g.AX + ry * g.XPerY, half = reach * g.AcrossPerX;
        lo = centre - half;
        hi = centre + half;
    } else {
        if (std::abs(ry) >= reach) return false;
        lo = -1e300;
        hi = 1e300;
    }
    if (!g.Upright) {
        // along = (cx - AX) * UX + ry * UY, within 0 .. Length
        const double t0 = g.AX - ry * g.YSlopeAlong, t1 = t0 + g.Length * g.AlongPerX;
        lo = std::max(lo, std::min(t0, t1) - alongMargin);
        hi = std::min(hi, std::max(t0, t1) + alongMargin);
    } else {
        const double along = ry * g.UY;
        if (along < -alongMargin || along > g.Length + alongMargin) return false;
    }
    // Held within the range of int (columns beyond any image stay beyond it).
    lo = std::max(lo, -kFarPixels);
    hi = std::min(hi, kFarPixels);
    if (!(lo <= hi)) return false;
    from = int(std::ceil(lo - 0.5));
    to = int(std::floor(hi - 0.5));
    return from <= to;
}

// Whether the band has a length: bands without one draw nothing.
inline bool HasLength(const TStrokeBand& b) {
    const double dx = b.BX - b.AX, dy = b.BY - b.AY;
    return std::isfinite(dx) && std::isfinite(dy) && (dx != 0 || dy != 0);
}

// The pixels a stroke of shape may touch, reach pixels around its bands and nodes, within clip.
inline QRect ShapeBox(const TStrokeShape& shape, double reach, const QRect& clip) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    auto add = [&](double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const TStrokeBand& b : shape.Bands) {
        if (!HasLength(b)) continue;
        add(b.AX, b.AY);
        add(b.BX, b.BY);
    }
    for (const TStrokeNode& n : shape.Nodes)
        if (std::isfinite(n.X) && std::isfinite(n.Y)) add(n.X, n.Y);
    if (!(minX <= maxX) || !(minY <= maxY) || clip.isEmpty()) return {};
    // Held to a pixel past the clip before they become ints: far-off pieces stay far off.
    auto column = [&](double x) {
        return int(std::clamp(x, clip.left() - 1.0, clip.right() + 1.0));
    };
    auto row = [&](double y) { return int(std::clamp(y, clip.top() - 1.0, clip.bottom() + 1.0)); };
    return QRect(QPoint(column(std::floor(minX - reach)), row(std::floor(minY - reach))),
                 QPoint(column(std::ceil(maxX + reach)), row(std::ceil(maxY + reach))))
        .intersected(clip);
}

} // namespace velto::stroke_band
