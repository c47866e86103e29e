// Cutting hatch lines to the outline of a figure.
#include "model/hatch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velto {

namespace {

// Families shorter than this are cut line by line: the search for the lines an edge crosses
// costs more than it saves.
constexpr size_t kMinFamily = 4;
// How far apart (in each component) the unit directions of two lines of a family may be. The
// lines of a family are parallel by construction; their directions differ only by rounding.
constexpr double kSameDirection = 1e-12;

// One hatch line as the cut measures it: from Origin along the unit direction U, with N across.
struct TMeasuredLine {
    QPointF Origin, U, N;
    double Length;
};

TMeasuredLine Measure(const QLineF& line) {
    const double length = line.length();
    const QPointF u = (line.p2() - line.p1()) / length;
    return {line.p1(), u, QPointF(-u.y(), u.x()), length};
}

// Where the edge a -> b crosses the line, as a distance along it from its origin; false where
// it does not. An edge touching the line counts on one side only, so that vertices count once.
bool Crossing(const TMeasuredLine& line, QPointF a, QPointF b, double& at) {
    a -= line.Origin;
    b -= line.Origin;
    const double sa = QPointF::dotProduct(a, line.N), sb = QPointF::dotProduct(b, line.N);
    if ((sa > 0) == (sb > 0)) return false;
    const QPointF cross = a + (b - a) * (sa / (sa - sb));
    at = QPointF::dotProduct(cross, line.U);
    return true;
}

// The pieces between the sorted crossings taken in pairs (the even-odd rule).
void AddPieces(const TMeasuredLine& line, const double* at, size_t count,
               std::vector<QLineF>& inside) {
    for (size_t k = 0; k + 1 < count; k += 2) {
        const double from = std::max(at[k], 0.0), to = std::min(at[k + 1], line.Length);
        if (from < to) inside.emplace_back(line.Origin + line.U * from, line.Origin + line.U * to);
    }
}

// One line against every edge of the outline.
void CutLine(const TMeasuredLine& line, const QList<QPolygonF>& outline, std::vector<double>& at,
             std::vector<QLineF>& inside) {
    at.clear();
    double place;
    for (const QPolygonF& polygon : outline) {
        const qsizetype count = polygon.size();
        for (qsizetype i = 0; i < count; ++i)
            if (Crossing(line, polygon[i == 0 ? count - 1 : i - 1], polygon[i], place))
                at.push_back(place);
    }
    std::sort(at.begin(), at.end());
    AddPieces(line, at.data(), at.size(), inside);
}

bool Finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// A run of parallel lines, their places across the normal strictly rising. Each edge of the outline
// is then tried only on the lines whose places it spans (found by bisection), instead of on every
// line: the same crossings, measured the same way, for a fraction of the work on figures with many
// hatch lines and many edges.
class TFamilyCutter {
public:
    // The family of count lines from lines on, their places and the margin of the search.
    void Reset(const TMeasuredLine* lines, size_t count, QPointF normal,
               const std::vector<double>& places, double tolerance) {
        lines_ = lines;
        count_ = count;
        normal_ = normal;
        places_ = &places;
        tolerance_ = tolerance;
    }

    void Cut(const QList<QPolygonF>& outline, std::vector<QLineF>& inside) {
        crossings_.clear();
        const QPointF n = normal_;
        for (const QPolygonF& polygon : outline) {
            const qsizetype count = polygon.size();
            if (count == 0) continue;
            QPointF a = polygon[count - 1];
            double sa = QPointF::dotProduct(a, n);
            for (qsizetype i = 0; i < count; ++i) {
                const QPointF b = polygon[i];
                const double sb = QPointF::dotProduct(b, n);
                AddEdge(a, b, std::min(sa, sb), std::max(sa, sb));
                a = b;
                sa = sb;
            }
        }
        // By line (counted into place), then along it: each line's crossings in the order the
        // pairs need.
        starts_.assign(count_ + 1, 0);
        for (const TCrossing& c : crossings_)
            ++starts_[c.Line + 1];
        for (size_t k = 0; k < count_; ++k)
            starts_[k + 1] += starts_[k];
        at_.resize(crossings_.size());
        for (const TCrossing& c : crossings_)
            at_[starts_[c.Line]++] = c.At;
        // (Each start has moved on to the next line's.)
        size_t from = 0;
        for (size_t k = 0; k < count_; ++k) {
            const size_t to = starts_[k];
            std::sort(at_.begin() + qsizetype(from), at_.begin() + qsizetype(to));
            AddPieces(lines_[k], at_.data() + from, to - from, inside);
            from = to;
        }
    }

private:
    void AddEdge(QPointF a, QPointF b, double low, double high) {
        const std::vector<double>& places = *places_;
        const auto first =
            std::lower_bound(places.begin(), places.end(), low - tolerance_) - places.begin();
        const auto last =
            std::upper_bound(places.begin(), places.end(), high + tolerance_) - places.begin();
        double at;
        for (auto k = first; k < last; ++k)
            if (Crossing(lines_[k], a, b, at)) crossings_.push_back({size_t(k), at});
    }

    struct TCrossing {
        size_t Line;
        double At;
    };

    const TMeasuredLine* lines_ = nullptr;
    size_t count_ = 0;
    QPointF normal_;
    const std::vector<double>* places_ = nullptr;
    double tolerance_ = 0;
    // Scratch kept from figure to figure.
    std::vector<TCrossing> crossings_;
    std::vector<size_t> starts_;
    std::vector<double> at_;
};

bool SameDirection(const TMeasuredLine& a, const TMeasuredLine& b) {
    return std::abs(a.U.x() - b.U.x()) <= kSameDirection &&
           std::abs(a.U.y() - b.U.y()) <= kSameDirection;
}

// The largest coordinate of the outline, or infinity when one is not finite.
double Extent(const QList<QPolygonF>& outline) {
    double extent = 0;
    for (const QPolygonF& polygon : outline)
        for (const QPointF& p : polygon) {
            if (!Finite(p)) return INFINITY;
            extent = std::max({extent, std::abs(p.x()), std::abs(p.y())});
        }
    return extent;
}

} // namespace

std::vector<QLineF> ClipLinesToOutline(const std::vector<QLineF>& lines,
                                       const QList<QPolygonF>& outline) {
    std::vector<QLineF> inside;
    inside.reserve(lines.size());
    // Scratch kept from figure to figure (the paint may run in several threads).
    thread_local std::vector<TMeasuredLine> measured;
    thread_local std::vector<double> at, places;
    thread_local TFamilyCutter cutter;
    measured.clear();
    for (const QLineF& line : lines) {
        const TMeasuredLine m = Measure(line);
        if (m.Length > 0) measured.push_back(m);
    }
    const double extent = Extent(outline);
    size_t i = 0;
    while (i < measured.size()) {
        // The family of parallel lines from i on, their places across them rising (the normal
        // turned to make them rise: "/" hatches step against the first line's).
        const TMeasuredLine& head = measured[i];
        QPointF normal = head.N;
        if (i + 1 < measured.size() && QPointF::dotProduct(measured[i + 1].Origin, normal) <
                                           QPointF::dotProduct(head.Origin, normal))
            normal = -normal;
        places.assign(1, QPointF::dotProduct(head.Origin, normal));
        double reach = std::max(std::abs(head.Origin.x()), std::abs(head.Origin.y())) + head.Length;
        size_t end = i + 1;
        for (; end < measured.size() && SameDirection(measured[end], head); ++end) {
            const double place = QPointF::dotProduct(measured[end].Origin, normal);
            if (!(place > places.back())) break;
            places.push_back(place);
            reach = std::max(
                {reach, std::abs(measured[end].Origin.x()), std::abs(measured[end].Origin.y())});
        }
        // The places and the edges' ends are measured across the first line's direction, the
        // crossings across each line's own: the search takes in the lines within a margin far
        // above both roundings, and the exact test decides.
        const double scale = std::max(extent, reach);
        if (end - i >= kMinFamily && std::isfinite(scale) && std::isfinite(places.back())) {
            cutter.Reset(&measured[i], end - i, normal, places, 1e-9 * (1 + scale));
            cutter.Cut(outline, inside);
        } else {
            for (size_t k = i; k < end; ++k)
                CutLine(measured[k], outline, at, inside);
        }
        i = end;
    }
    return inside;
}

} // namespace velto
