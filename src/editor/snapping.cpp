/*
 * Moves points and displacements onto the page grid, onto catch points of elements, onto
 * horizontal, vertical and diagonal lines through reference points, and onto magnet lines.
 * SnapToConnection scans the whole list on each call. TConnectionSnapper's Build instead lays the
 * candidates' catch points into a uniform cell grid, and Snap reads one cell to find the few
 * elements near the pointer. Both let each element decide its own snapped point and keep the
 * nearest, with earlier elements winning ties; Build must run before Snap.
 */
#include "editor/snapping.h"

#include "document/page.h"
#include "model/kreis.h"
#include "model/bauteil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto {

// ---- Grid ----

TGrid TGrid::Of(const TPage& page) {
    return {float(page.GridStep), page.Origin};
}

namespace {

double SnapAxis(double v, double origin, double step) {
    // off is the origin reduced by whole steps, keeping its sign: origin 23 with step 10 gives 3,
    // and v = 47 gives 4.4, rounded to 4, so 43.
    const double off = origin - std::trunc(origin / step) * step;
    return std::nearbyint((v - off) / step) * step + off;
}

bool UsableStep(float step) {
    // Zero, negative, NaN and infinite steps disable grid snapping, and the callers then return
    // their input unchanged.
    return step > 0 && std::isfinite(step);
}

} // namespace

TRPoint SnapPointToGrid(TRPoint p, const TGrid& grid) {
    if (!UsableStep(grid.Step)) return p;
    return {float(SnapAxis(p.X, grid.Origin.X, grid.Step)),
            float(SnapAxis(p.Y, grid.Origin.Y, grid.Step))};
}

TRPoint SnapToGrid(TRPoint p, const TGrid& grid, bool gridSnapOn, bool force) {
    return gridSnapOn || force ? SnapPointToGrid(p, grid) : p;
}

TRPoint SnapDeltaToGrid(TRPoint delta, const TGrid& grid) {
    if (!UsableStep(grid.Step)) return delta;
    const double s = grid.Step;
    // A displacement ignores the origin: step 10 turns 14 into 10 and 16 into 20.
    return {float(std::nearbyint(delta.X / s) * s), float(std::nearbyint(delta.Y / s) * s)};
}

// ---- Connection points ----

namespace {

bool IsCandidate(const TElement& e, bool formSheetEditing, const TElementSet& excluded) {
    return InCurrentLayer(e, formSheetEditing) && !excluded.contains(&e);
}

// The farthest a catch point of the kind can catch, in drawing units, with room to spare. The
// index only preselects: the element itself decides whether and where a point snaps.
double CatchBound(const TElement& e, double scale) {
    // Without a usable scale the bound is huge, so the index never rules a point out.
    if (!(scale > 0) || !std::isfinite(scale)) return 1e30;
    double r;
    switch (e.Kind) {
    case kindLinie:
    case kindKreis:
    case kindRechteck:
    case kindPolyLine:
    case kindPolygon:
    case kindBezier:
        r = CatchRadius(e.LineWidth, scale);
        break;
    case kindText:
    case kindKontakt:
        // A 10 unit radius held between 8 and 50 pixels: scale 2 gives 10, and scale 0.1 gives 80.
        r = std::clamp(10.0, 8.0 / scale, 50.0 / scale);
        break;
    case kindLoetpunkt:
        r = CatchTolerance(scale);
        break;
    case kindPixelBitmap:
    case kindBemassung:
        // 10 pixels held between 8 and 50 pixels, then turned back into units: scale 2 gives 20
        // pixels, which is 10 units.
        r = std::clamp(10.0 * scale, 8.0, 50.0) / scale;
        break;
    default:
        r = std::max(50.0 / scale, 50.0);
        break;
    }
    return r * 1.25 + 1.0;
}

} // namespace

bool SnapToConnection(const TElementList& list, const TViewContext& ctx, bool formSheetEditing,
                      const TElementSet& excluded, TRPoint& p) {
    bool found = false;
    double best = 0;
    TRPoint result = p;
    for (const TElementPtr& element : list) {
        if (!IsCandidate(*element, formSheetEditing, excluded)) continue;
        TRPoint q = p;
        if (!element->SnapToElement(ctx, q)) continue;
        const double d = Distance(q, p);
        // The strict comparison keeps the earlier element on a tie; p is written only when
        // something snapped.
        if (!found || d < best) {
            found = true;
            best = d;
            result = q;
        }
    }
    if (found) p = result;
    return found;
}

void TConnectionSnapper::Clear() {
    built_ = false;
    candidates_.clear();
    entries_.clear();
    cellStart_.clear();
    seen_.clear();
    columns_ = rows_ = 0;
}

void TConnectionSnapper::AddElementPoints(const TElement& element, int candidate,
                                          std::vector<TEntry>& out) const {
    const double scale = ctx_.View.MeanScale();
    auto add = [&](const std::vector<TRPoint>& points, const TElement& kindOf) {
        const float r = float(std::min(CatchBound(kindOf, scale), 1e9));
        for (const TRPoint& p : points)
            if (std::isfinite(p.X) && std::isfinite(p.Y)) out.push_back({p, r, candidate});
    };
    // Every member's points are entered under the group's candidate number, so a hit asks the
    // whole group to snap.
    if (element.Kind == kindGruppe && element.Members()) {
        for (const TElementPtr& member : *element.Members())
            AddElementPoints(*member, candidate, out);
        return;
    }
    if (element.Kind == kindBauteil) {
        const auto& component = static_cast<const TBauteil&>(element);
        for (const TElementPtr& member : *component.Members())
            AddElementPoints(*member, candidate, out);
        // The identifier and value labels add their text corners, with the radius of their own
        // kind.
        for (const TText* label : {&component.IdentifierText, &component.ValueText})
            add({label->TextCorners.begin(), label->TextCorners.end()}, *label);
        return;
    }
    std::vector<TRPoint> points;
    if (element.Kind == kindKreis) {
        // Arc points whose distance is below one unit are left out of the catch points, yet
        // the circle still snaps to them.
        const auto& circle = static_cast<const TKreis&>(element);
        points = {circle.ArcStart, circle.ArcEnd, circle.Centre};
    } else {
        element.CollectSnapPoints(points);
    }
    add(points, element);
}

void TConnectionSnapper::Build(const TElementList& list, const TViewContext& ctx,
                               bool formSheetEditing, const TElementSet& excluded) {
    Clear();
    ctx_ = ctx;
    built_ = true;
    std::vector<TEntry> entries;
    for (const TElementPtr& element : list) {
        if (!IsCandidate(*element, formSheetEditing, excluded)) continue;
        const int candidate = int(candidates_.size());
        candidates_.push_back(element.get());
        AddElementPoints(*element, candidate, entries);
    }
    // There is one stamp slot per candidate; with no entries the grid keeps zero columns, so Snap
    // refuses every point.
    seen_.assign(candidates_.size(), 0);
    if (entries.empty()) return;

    // The grid spans the catch areas; its cells are about as large as a usual catch radius.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const TEntry& e : entries) {
        left = std::min(left, double(e.Point.X) - e.Radius);
        top = std::min(top, double(e.Point.Y) - e.Radius);
        right = std::max(right, double(e.Point.X) + e.Radius);
        bottom = std::max(bottom, double(e.Point.Y) + e.Radius);
    }
    const double scale = ctx_.View.MeanScale();
    const double usual = scale > 0 ? 10.0 / scale : 50.0;
    const double extent = std::max(right - left, bottom - top);
    // The cell is at least the usual radius, at least a 1024th of the extent and at least one
    // unit: an extent of 2000 at scale 1 gives cells of 10 and 201 columns.
    const double cell = std::max({usual, extent / 1024.0, 1.0});
    cellSize_ = float(cell);
    originX_ = float(left);
    originY_ = float(top);
    columns_ = int(std::ceil((right - left) / cell)) + 1;
    rows_ = int(std::ceil((bottom - top) / cell)) + 1;

    // An entry goes into every cell its catch square overlaps, clamped to the grid.
    auto cellRange = [&](const TEntry& e, int& x0, int& y0, int& x1, int& y1) {
        x0 = std::clamp(int((e.Point.X - e.Radius - originX_) / cell), 0, columns_ - 1);
        x1 = std::clamp(int((e.Point.X + e.Radius - originX_) / cell), 0, columns_ - 1);
        y0 = std::clamp(int((e.Point.Y - e.Radius - originY_) / cell), 0, rows_ - 1);
        y1 = std::clamp(int((e.Point.Y + e.Radius - originY_) / cell), 0, rows_ - 1);
    };
    // Each cell's count lands one slot ahead, and prefix sums then turn counts into start offsets,
    // so a cell's entries lie between cellStart_[cell] and cellStart_[cell + 1].
    cellStart_.assign(size_t(columns_) * rows_ + 1, 0);
    int x0, y0, x1, y1;
    for (const TEntry& e : entries) {
        cellRange(e, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                ++cellStart_[CellIndex(x, y) + 1];
    }
    for (size_t i = 1; i < cellStart_.size(); ++i)
        cellStart_[i] += cellStart_[i - 1];
    entries_.resize(size_t(cellStart_.back()));
    // fill is a write cursor per cell, starting at its offset; this pass repeats the same cell
    // ranges, so it fills exactly the counted slots.
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (const TEntry& e : entries) {
        cellRange(e, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                entries_[size_t(fill[CellIndex(x, y)]++)] = e;
    }
}

bool TConnectionSnapper::Snap(TRPoint& p) const {
    if (!built_ || columns_ == 0 || !std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
    const double fx = (double(p.X) - originX_) / cellSize_;
    const double fy = (double(p.Y) - originY_) / cellSize_;
    if (fx < 0 || fy < 0 || fx >= columns_ || fy >= rows_) return false;
    const int cell = CellIndex(int(fx), int(fy));
    // A new stamp per call marks candidates already taken without clearing seen_; when the counter
    // wraps to 0, seen_ is cleared so old marks cannot match.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    owners_.clear();
    for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
        const TEntry& e = entries_[size_t(i)];
        // This is a square test with strict bounds: the point must lie less than the radius from
        // the catch point on both axes.
        if (std::abs(e.Point.X - p.X) >= e.Radius || std::abs(e.Point.Y - p.Y) >= e.Radius)
            continue;
        if (seen_[size_t(e.Candidate)] == stamp_) continue;
        seen_[size_t(e.Candidate)] = stamp_;
        owners_.push_back(e.Candidate);
    }
    if (owners_.empty()) return false;
    // Sorting restores list order, so ties go to the earlier element as in SnapToConnection.
    std::sort(owners_.begin(), owners_.end());
    bool found = false;
    double best = 0;
    TRPoint result = p;
    for (int candidate : owners_) {
        TRPoint q = p;
        if (!candidates_[size_t(candidate)]->SnapToElement(ctx_, q)) continue;
        const double d = Distance(q, p);
        if (!found || d < best) {
            found = true;
            best = d;
            result = q;
        }
    }
    if (found) p = result;
    return found;
}

// ---- Angles ----

namespace {

struct TOneReference {
    int Code = angleNone;
    TRPoint Point;
    TRPoint Reference;
    int SignX = 0, SignY = 0; // diagonal quadrant
    double Offset = 0;        // diagonal offset along each axis
};

TOneReference SnapAgainst(TRPoint p, TRPoint r, double zoom) {
    TOneReference out;
    out.Reference = r;
    const double d = Distance(p, r);
    // Points closer than 2 units to the reference, or an unusable zoom, snap to nothing.
    if (d < 2 || !(zoom > 0)) return out;
    // t is the angle in degrees that 20 pixels subtend at the pointer's pixel distance, enlarged
    // by 1.2 and capped at 15: 200 pixels away gives about 6.9 degrees.
    const double t = std::min(15.0, 20.0 / (d * zoom * std::numbers::pi) * 180.0 * 1.2);
    const double a = ScreenAngle(r, p) * 180.0 / std::numbers::pi;
    auto near = [&](double target) { return std::abs(a - target) <= t; };
    if (near(0) || near(180) || near(360)) {
        // Horizontal keeps the pointer's x at the reference's height, and vertical keeps its y on
        // the reference's column.
        out.Code = angleHorizontal;
        out.Point = {p.X, r.Y};
    } else if (near(90) || near(270)) {
        out.Code = angleVertical;
        out.Point = {r.X, p.Y};
    } else if (near(45) || near(225) || near(135) || near(315)) {
        // Screen angles turn counter-clockwise with y pointing down: 45 is up and right.
        const bool up = near(45) || near(135);
        const bool rightwards = near(45) || near(315);
        out.Code = (near(45) || near(225)) ? angleDiagonalUp : angleDiagonalDown;
        out.SignX = rightwards ? 1 : -1;
        out.SignY = up ? -1 : 1;
        // The offset keeps the distance d along the diagonal: d = 14.14 gives 10 on each axis.
        out.Offset = d / std::numbers::sqrt2;
        out.Point = {float(r.X + out.SignX * out.Offset), float(r.Y + out.SignY * out.Offset)};
    }
    return out;
}

TRPoint Direction(int code) {
    switch (code) {
    case angleHorizontal:
        return {1, 0};
    case angleVertical:
        return {0, 1};
    case angleDiagonalUp:
        return {1, -1};
    default:
        return {1, 1};
    }
}

// Steps are counted from start: start 3, step 10 and v = 27 give 23.
double SnapRelative(double v, double start, double step) {
    return start + std::nearbyint((v - start) / step) * step;
}

TRPoint GridAlongSnap(const TOneReference& s, const TGrid& grid, const TRPoint* start) {
    if (!UsableStep(grid.Step)) return s.Point;
    TRPoint p = s.Point;
    const double step = grid.Step;
    switch (s.Code) {
    case angleHorizontal:
        p.X = float(start ? SnapRelative(p.X, start->X, step) : SnapPointToGrid(p, grid).X);
        break;
    case angleVertical:
        p.Y = float(start ? SnapRelative(p.Y, start->Y, step) : SnapPointToGrid(p, grid).Y);
        break;
    default: {
        // A diagonal rounds its offset to whole steps from the reference and so stays on the
        // diagonal: offset 14 with step 10 gives 10 on each axis.
        const double k = std::nearbyint(s.Offset / step) * step;
        p = {float(s.Reference.X + s.SignX * k), float(s.Reference.Y + s.SignY * k)};
        break;
    }
    }
    return p;
}

} // namespace

TAngleSnap AngleSnap(TRPoint p, std::span<const TRPoint> references, double zoom, const TGrid& grid,
                     bool gridSnapOn, const TRPoint* start) {
    TAngleSnap result{p, angleNone};
    if (references.empty()) return result;
    const TOneReference first = SnapAgainst(p, references[0], zoom);
    const TOneReference second =
        references.size() > 1 ? SnapAgainst(p, references[1], zoom) : TOneReference{};
    // When the two references snap along different lines, their crossing is returned under the
    // first code, without grid snapping.
    if (first.Code && second.Code && first.Code != second.Code) {
        const TRPoint d1 = Direction(first.Code), d2 = Direction(second.Code);
        const TRPoint r1 = first.Reference, r2 = second.Reference;
        const auto meet =
            LineIntersection(r1, {r1.X + d1.X, r1.Y + d1.Y}, r2, {r2.X + d2.X, r2.Y + d2.Y});
        if (meet) return {*meet, first.Code};
    }
    // Otherwise the first reference wins, and the second serves only when the first gave nothing.
    const TOneReference& used = first.Code ? first : second;
    if (!used.Code) return result;
    result.Code = used.Code;
    result.Point = gridSnapOn ? GridAlongSnap(used, grid, start) : used.Point;
    return result;
}

// ---- Magnet lines ----

double MagnetTolerancePixels(double zoom, bool gridSnapOn, float gridStep) {
    // The tolerance is the grid spacing in pixels when grid snapping is on and that spacing
    // exceeds 20, else 20: zoom 2 with step 15 gives 30.
    const double gridPixels = zoom * gridStep;
    if (gridSnapOn && gridPixels > 20) return std::nearbyint(gridPixels);
    return 20;
}

TRPoint SnapToMagnetLines(TRPoint delta, std::span<const float> xEdges,
                          std::span<const float> yEdges, const std::vector<float>& verticalLines,
                          const std::vector<float>& horizontalLines, double zoom,
                          double tolerancePixels) {
    TRPoint out = delta;
    for (float line : verticalLines)
        for (float edge : xEdges)
            if (std::abs(zoom * (double(edge) + delta.X - line)) < tolerancePixels)
                out.X = line - edge;
    for (float line : horizontalLines)
        for (float edge : yEdges)
            if (std::abs(zoom * (double(edge) + delta.Y - line)) < tolerancePixels)
                out.Y = line - edge;
    return out;
}

} // namespace velto
