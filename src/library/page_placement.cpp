/*
 * Lays out entry rectangles on the smallest standard page that takes them all and returns how far
 * each entry moves. PlaceEntries tries the formats from small to large through Layout. Layout
 * places the rectangles in the given order, each through FirstFit, a grid scan against the boxes
 * already placed. Only the last format is forced, so Layout can fail on smaller ones but not on
 * that one.
 */
#include "library/page_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velto {
namespace {

constexpr float kStep = 100; // 10 mm
constexpr struct {
    int Width, Height;
} kFormats[] = {{210, 297}, {297, 420}, {420, 594}, {594, 841}, {841, 1189}};

struct TBox {
    double Left, Top, Right, Bottom;
};

// The comparisons are strict, so boxes that only touch along an edge do not overlap and entries
// can lie edge to edge.
bool Overlap(const TBox& a, const TBox& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The first free top-left position for a box of w x h on a page of pw x ph units.
std::optional<TRPoint> FirstFit(double w, double h, double pw, double ph,
                                const std::vector<TBox>& placed) {
    // A box taller than the page, or wider (the inner loop then never runs), finds no position.
    for (double y = 0; y + h <= ph; y += kStep) {
        for (double x = 0; x + w <= pw;) {
            const TBox box{x, y, x + w, y + h};
            const auto hit = std::find_if(placed.begin(), placed.end(),
                                          [&](const TBox& p) { return Overlap(box, p); });
            if (hit == placed.end()) return TRPoint{float(x), float(y)};
            // Every position left of the obstacle's right edge overlaps it too.
            x = std::max(x + kStep, std::ceil(hit->Right / kStep) * kStep);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<TBox>> Layout(const std::vector<TRRect>& rects, double pw, double ph,
                                        bool forced) {
    std::vector<TBox> placed;
    double bottom = 0;
    for (const TRRect& raw : rects) {
        const TRRect r = NormalizedRect(raw);
        const double w = std::isfinite(r.Right - r.Left) ? double(r.Right) - r.Left : 0;
        const double h = std::isfinite(r.Bottom - r.Top) ? double(r.Bottom) - r.Top : 0;
        std::optional<TRPoint> at = FirstFit(w, h, pw, ph, placed);
        if (!at) {
            if (!forced) return std::nullopt;
            // The entry goes to x 0 on the first grid row at or below everything placed: a bottom
            // of 1234 gives y 1300.
            at = TRPoint{0, float(std::ceil(bottom / kStep) * kStep)};
        }
        placed.push_back({at->X, at->Y, at->X + w, at->Y + h});
        bottom = std::max(bottom, at->Y + h);
    }
    return placed;
}

} // namespace

TEntryPlacement PlaceEntries(const std::vector<TRRect>& rects) {
    for (size_t f = 0; f < std::size(kFormats); ++f) {
        const bool last = f + 1 == std::size(kFormats);
        const auto layout =
            Layout(rects, kFormats[f].Width * 10.0, kFormats[f].Height * 10.0, last);
        if (!layout) continue;
        TEntryPlacement result{kFormats[f].Width, kFormats[f].Height, {}};
        for (size_t i = 0; i < rects.size(); ++i) {
            const TRRect r = NormalizedRect(rects[i]);
            // Moves the entry's normalized top-left corner onto its placed corner; an empty list
            // yields A4 with no offsets.
            result.Offsets.push_back({float((*layout)[i].Left - r.Left),
                                      float((*layout)[i].Top - r.Top)});
        }
        return result;
    }
    return {};
}

} // namespace velto
