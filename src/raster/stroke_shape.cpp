#include "raster/stroke_shape.h"

#include "raster/flatten_cubic.h"
#include "raster/line_cut.h"
#include "raster/polyline_nodes.h"
#include "raster/segment_length.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace velto {

namespace {

struct TPoint {
    double X, Y;
    bool operator==(const TPoint&) const = default;
};

// More dashes than this in view would only draw a solid line slowly.
constexpr double kMaxDashes = 1e6;
// Dashes shorter than this (pixels) are drawn as a single disc.
constexpr double kDotLength = 0.01;
// Joins turning by less than about 20 degrees (cosine above this) may do without a disc, when
// (1 - cosine) * reach stays below the limit: the lengthened bands then reach at most 0.01
// pixel (2.5 levels of coverage) past the exact round join.
constexpr double kGentleCos = 0.94;
constexpr double kGentleLimit = 0.04;
// Pixels along x and y up to which a segment is laid out whole (see Whole).
constexpr double kWholeSegmentLimit = 4096;

// The parameters t0 .. t1 of segment a -> b inside the box; false when none.
bool ClipRange(TPoint a, TPoint b, const QRectF& box, double& t0, double& t1) {
    return SegmentRangeInBox(a.X, a.Y, b.X, b.Y, box, t0, t1);
}

TPoint Along(TPoint a, TPoint b, double t) {
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

class TShapeBuilder {
public:
    TShapeBuilder(const QRectF& visible, const std::vector<double>& dashes, double joinReach,
                  TStrokeShape& shape)
        : visible_(visible), shape_(shape), joinReach_(joinReach) {
        double sum = 0;
        for (double d : dashes) {
            sum += d;
            sums_.push_back(sum);
        }
        period_ = sum;
    }

    bool Dashed() const { return !sums_.empty(); }
    void SetSolid() { sums_.clear(); }
    double Period() const { return period_; }

    // One subpath without repeated points.
    void Subpath(const std::vector<TPoint>& points) {
        if (points.size() < 2) return;
        if (Dashed())
            DashedSubpath(points);
        else
            SolidSubpath(points);
    }

private:
    void AddNode(TPoint p) {
        if (!shape_.Nodes.empty() && shape_.Nodes.back().X == p.X && shape_.Nodes.back().Y == p.Y)
            return;
        shape_.Nodes.push_back({p.X, p.Y});
    }

    void AddBand(TPoint a, TPoint b) {
        if (a == b) return;
        shape_.Bands.push_back({a.X, a.Y, b.X, b.Y});
    }

    // Segments of ordinary length are laid out whole, not cut to the visible box: a cut end
    // changes the rounding of the distances measured from it, and painting the same page in
    // bands with different clips must give the same pixels. Only very long segments are cut,
    // for the precision and the number of dashes.
    static bool Whole(TPoint a, TPoint b) {
        return std::abs(b.X - a.X) + std::abs(b.Y - a.Y) < kWholeSegmentLimit;
    }

    bool Visible(TPoint p) const {
        return p.X >= visible_.left() && p.X <= visible_.right() && p.Y >= visible_.top() &&
               p.Y <= visible_.bottom();
    }

    // The points of a solid subpath less those where it goes straight on: the band before such
    // a point, its disc and the band after it cover exactly what one band from the point before
    // to the point after covers (also at pixel centres right on the rim, where the aliased rules
    // for bands and discs agree). Merged segments stay short enough to be laid out whole.
    static const std::vector<TPoint>& WithoutStraightNodes(const std::vector<TPoint>& points) {
        thread_local std::vector<TPoint> kept;
        kept.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            if (!kept.empty() && i + 1 < points.size()) {
                const TPoint a = kept.back(), b = points[i], c = points[i + 1];
                const double ux = b.X - a.X, uy = b.Y - a.Y, vx = c.X - b.X, vy = c.Y - b.Y;
                if (ux * vy - uy * vx == 0 && ux * vx + uy * vy > 0 && Whole(a, c)) continue;
            }
            kept.push_back(points[i]);
        }
        return kept;
    }

    void SolidSubpath(const std::vector<TPoint>& all) {
        const std::vector<TPoint>& points = WithoutStraightNodes(all);
        const size_t n = points.size();
        const bool closed = n > 2 && points.front() == points.back();
        // How far each node's neighbours reach past it instead of its disc (0: the disc).
        thread_local std::vector<double> reach;
        reach.assign(n, 0.0);
        if (joinReach_ > 0) {
            for (size_t j = closed ? 0 : 1; j + 1 < n; ++j)
                reach[j] = GentleReach(points[j == 0 ? n - 2 : j - 1], points[j], points[j + 1]);
            if (closed) reach[n - 1] = reach[0];
        }
        for (size_t i = 0; i < n; ++i) {
            if (reach[i] == 0 && Visible(points[i]) && !(closed && i == n - 1)) AddNode(points[i]);
            if (i + 1 == n) break;
            TPoint a = points[i], b = points[i + 1];
            if (reach[i] > 0 || reach[i + 1] > 0) {
                const double length = SegmentLength(b.X - a.X, b.Y - a.Y);
                const double ux = (b.X - a.X) / length, uy = (b.Y - a.Y) / length;
                a = {a.X - ux * reach[i], a.Y - uy * reach[i]};
                b = {b.X + ux * reach[i + 1], b.Y + uy * reach[i + 1]};
            }
            // Most segments lie wholly in view: no cut to measure.
            if (Whole(a, b) && Visible(a) && Visible(b)) {
                AddBand(a, b);
                continue;
            }
            double t0, t1;
            if (!ClipRange(a, b, visible_, t0, t1)) continue;
            if (Whole(a, b))
                AddBand(a, b);
            else
                AddBand(Along(a, b, t0), Along(a, b, t1));
        }
    }

    // At a node where the path turns only slightly, the two bands lengthened a little past
    // it cover its outer wedge as its disc would, within a few levels: how far, or 0
    // where the disc is needed.
    double GentleReach(TPoint before, TPoint node, TPoint after) const {
        const double ax = node.X - before.X, ay = node.Y - before.Y;
        const double bx = after.X - node.X, by = after.Y - node.Y;
        const double la = SegmentLength(ax, ay), lb = SegmentLength(bx, by);
        if (!(la > 0) || !(lb > 0)) return 0;
        const double c = (ax * bx + ay * by) / (la * lb);
        // Past the node the bands lie up to reach * (1 / cos(turn / 2) - 1), about
        // reach * (1 - c) / 4, further out than the exact round join's rim.
        if (c < kGentleCos || (1 - c) * joinReach_ > kGentleLimit) return 0;
        const double reach = joinReach_ * std::sqrt(std::max(1 - c, 0.0) / (1 + c));
        return reach < std::min(la, lb) ? std::max(reach, 1e-9) : 0;
    }

    // Walks the pattern along the subpath; only the visible part of each segment is laid out,
    // the rest only moves the pattern on.
    void DashedSubpath(const std::vector<TPoint>& points) {
        double travelled = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const TPoint a = points[i], b = points[i + 1];
            const double length = SegmentLength(b.X - a.X, b.Y - a.Y);
            double t0, t1;
            if (length > 0 && ClipRange(a, b, visible_, t0, t1)) {
                if (Whole(a, b)) t0 = 0, t1 = 1;
                DashesOnSegment(a, b, length, travelled, t0 * length, t1 * length);
            }
            travelled += length;
        }
    }

    void DashesOnSegment(TPoint a, TPoint b, double length, double travelled, double from,
                         double to) {
        double phase = std::fmod(travelled + from, period_);
        size_t index = 0;
        while (index + 1 < sums_.size() && phase >= sums_[index])
            ++index;
        double pos = from;
        while (pos <= to) {
            const double end = pos + (sums_[index] - phase);
            if (index % 2 == 0) {
                const double stop = std::min(end, to);
                if (stop - pos < kDotLength) {
                    // A dot: one disc shows it.
                    AddNode(Along(a, b, (pos + stop) / 2 / length));
                } else {
                    const TPoint p = Along(a, b, pos / length), q = Along(a, b, stop / length);
                    AddNode(p);
                    AddBand(p, q);
                    AddNode(q);
                }
            }
            if (end >= to) break;
            pos = end;
            phase = sums_[index];
            index = (index + 1) % sums_.size();
            if (index == 0) phase = 0;
        }
    }

    QRectF visible_;
    TStrokeShape& shape_;
    std::vector<double> sums_;
    double period_ = 0;
    double joinReach_ = 0;
};

bool Finite(TPoint p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// Device points of every subpath of path, repeated points dropped.
template <typename TUse>
void ForEachSubpath(const QPainterPath& path, double dx, double dy, const TUse& use) {
    thread_local std::vector<TPoint> points;
    points.clear();
    auto add = [&](double x, double y) {
        const TPoint p{x + dx, y + dy};
        if (!Finite(p)) return;
        if (points.empty() || !(points.back() == p)) points.push_back(p);
    };
    bool curved = false;
    for (int i = 0; i < path.elementCount() && !curved; ++i)
        curved = path.elementAt(i).type == QPainterPath::CurveToElement;
    if (curved) {
        // Curves flattened as QPainterPath::toSubpathPolygons flattens them (the same points),
        // without its lists of polygons; like it, a subpath of a single point is left out.
        int taken = 0; // points of the subpath before repeats are dropped
        auto finish = [&] {
            if (taken > 1) use(points);
            points.clear();
            taken = 0;
        };
        auto take = [&](QPointF p) {
            add(p.x(), p.y());
            ++taken;
        };
        FlattenPath(
            path, kSubpathFlatness,
            [&](QPointF p) {
                finish();
                take(p);
            },
            take);
        finish();
        return;
    }
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            use(points);
            points.clear();
        }
        add(e.x, e.y);
    }
    use(points);
}

// Checks the dash pattern and hands the builder each subpath; nothing when the pattern
// draws nothing.
template <typename TForEach>
void Build(const QRectF& visible, const std::vector<double>& dashes, double joinReach,
           TStrokeShape& shape, const TForEach& forEachSubpath) {
    TShapeBuilder builder(visible, dashes, joinReach, shape);
    if (builder.Dashed()) {
        // A pattern without length draws nothing; one too fine for the view is a solid line.
        if (!(builder.Period() > 0) || !std::isfinite(builder.Period())) return;
        for (double d : dashes)
            if (!(d >= 0)) return;
        const double span = visible.width() + visible.height();
        if (span / builder.Period() > kMaxDashes) builder.SetSolid();
    }
    forEachSubpath([&](const std::vector<TPoint>& points) { builder.Subpath(points); });
}

} // namespace

void BuildStrokeShape(const QPainterPath& path, double dx, double dy, const QRectF& visible,
                      const std::vector<double>& dashes, double joinReach, TStrokeShape& shape) {
    Build(visible, dashes, joinReach, shape,
          [&](const auto& use) { ForEachSubpath(path, dx, dy, use); });
}

void BuildStrokeShape(const QPolygonF& points, bool closed, double dx, double dy,
                      const QRectF& visible, const std::vector<double>& dashes, double joinReach,
                      TStrokeShape& shape) {
    Build(visible, dashes, joinReach, shape, [&](const auto& use) {
        thread_local std::vector<TPoint> nodes;
        PolylineNodes(points, closed, dx, dy, nodes);
        use(nodes);
    });
}

} // namespace velto
