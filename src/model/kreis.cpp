// TKreis: construction, ellipse geometry, the arc and the transforms. Drawing, hit tests,
// bounds and snapping are in kreis_view.cpp.
#include "model/kreis.h"

#include "model/closed_figure.h"
#include "raster/flatten_cubic.h"
#include "model/view_context.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace velto {

namespace {

// The largest Distance from centre to one of points, with Distance taken only of the points
// that may be farthest: squared distances (cheap, and off by far less than the margin) pick
// them, and the result is the same as measuring every point.
double FarthestDistance(TRPoint centre, const TRPointArray& points) {
    auto squared = [&](TRPoint p) {
        const double dx = double(p.X) - centre.X, dy = double(p.Y) - centre.Y;
        return dx * dx + dy * dy;
    };
    double most = 0;
    bool finite = true;
    for (const TRPoint& p : points) {
        const double d = squared(p);
        finite = finite && std::isfinite(d);
        most = std::max(most, d);
    }
    // Broken points are all measured.
    const double nearlyMost = finite ? most * (1 - 1e-9) : -1;
    double reach = 0;
    for (const TRPoint& p : points)
        if (!finite || squared(p) >= nearlyMost) reach = std::max(reach, Distance(centre, p));
    return reach;
}

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kMinimumSemiAxis = 0.1;
// Arc points lie this much outside the outline so that the node editor can grab them.
constexpr double kArcPointPush = 1.005;
// Angles closer than this (rad, folded into [0, pi]) make a full ellipse.
constexpr double kFullEllipseGap = 0.05;

TRPoint PointAlong(TRPoint from, TRPoint to, double factor) {
    return {float(from.X + (double(to.X) - from.X) * factor),
            float(from.Y + (double(to.Y) - from.Y) * factor)};
}

// Twice the signed area in screen coordinates: negative while the points run counter-clockwise
// on the screen (y points down).
double SignedArea(const TRPointArray& points) {
    double sum = 0;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const TRPoint& a = points[i];
        const TRPoint& b = points[(i + 1) % n];
        sum += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return sum;
}

int Sign(double v) {
    return (v > 0) - (v < 0);
}

QPointF UnitVector(TRPoint from, TRPoint to) {
    const double dx = double(to.X) - from.X, dy = double(to.Y) - from.Y;
    const double len = std::hypot(dx, dy);
    if (!(len > 1e-9)) return {};
    return {dx / len, dy / len};
}

bool InRoundedBox(double x, double y, double ax, double ay, double bx, double by) {
    const double x0 = std::nearbyint(std::min(ax, bx)), x1 = std::nearbyint(std::max(ax, bx));
    const double y0 = std::nearbyint(std::min(ay, by)), y1 = std::nearbyint(std::max(ay, by));
    const double rx = std::nearbyint(x), ry = std::nearbyint(y);
    return rx >= x0 && rx <= x1 && ry >= y0 && ry <= y1;
}

} // namespace

TKreis::TKreis() {
    Init();
    Kind = kindKreis;
    ApplyDefaults();
}

TKreis::TKreis(const TRRect& frame) : TKreis() {
    BuildInRect(frame);
}

std::unique_ptr<TKreis> TKreis::FromCentre(TRPoint c, float rx, float ry) {
    rx = std::max(rx, float(kMinimumSemiAxis));
    ry = std::max(ry, float(kMinimumSemiAxis));
    return std::make_unique<TKreis>(TRRect{c.X - rx, c.Y - ry, c.X + rx, c.Y + ry});
}

void TKreis::BuildInRect(const TRRect& frame) {
    const TRRect r = NormalizedRect(frame);
    const double width = double(r.Right) - r.Left, height = double(r.Bottom) - r.Top;
    const double g = std::max(std::min(width, height) / 2, 1.0);
    // A circle of radius g in the top-left corner, then scaled onto the rectangle.
    Centre = {float(r.Left + g), float(r.Top + g)};
    FramePoints.resize(kFramePointCount);
    for (int i = 0; i < kFramePointCount; ++i) {
        const double angle = i * kTwoPi / kFramePointCount;
        FramePoints[i] = {float(Centre.X + g * std::cos(angle)),
                          float(Centre.Y - g * std::sin(angle))};
    }
    ArcStart = ArcEnd = {float(Centre.X + g), Centre.Y};
    const TRPoint topLeft{r.Left, r.Top};
    TransformPoints(
        [&](TRPoint p) { return ScalePoint(p, topLeft, width / (2 * g), height / (2 * g)); });
    Recalculate();
}

void TKreis::SetAngles(double startAngle, double endAngle) {
    StartAngle = float(startAngle);
    EndAngle = float(endAngle);
    DeriveArcPoints();
}

bool TKreis::IsFull() const {
    double d = std::fmod(std::abs(double(StartAngle) - EndAngle), kTwoPi);
    if (d > kPi) d = kTwoPi - d;
    return d < kFullEllipseGap;
}

bool TKreis::IsCircle() const {
    if (!IsFull()) return false;
    const auto [a, b] = SemiAxes();
    return std::abs(a - b) < 0.5;
}

std::pair<double, double> TKreis::SemiAxes() const {
    if (FramePoints.empty()) return {0, 0};
    if (FramePoints.size() > 8) {
        const double ax = double(FramePoints[0].X) - Centre.X,
                     ay = double(FramePoints[0].Y) - Centre.Y;
        const double bx = double(FramePoints[8].X) - Centre.X,
                     by = double(FramePoints[8].Y) - Centre.Y;
        const double a = std::hypot(ax, ay), b = std::hypot(bx, by);
        if (a > 0 && b > 0) {
            const double cosine = std::clamp((ax * bx + ay * by) / (a * b), -1.0, 1.0);
            const double degrees = std::acos(cosine) * 180 / kPi;
            if (std::abs(degrees - 90) <= 2) return {a, b};
        }
    }
    // A sheared ellipse: its axes no longer run through points 0 and 8.
    double smallest = Distance(Centre, FramePoints[0]), largest = smallest;
    for (const TRPoint& p : FramePoints) {
        const double d = Distance(Centre, p);
        smallest = std::min(smallest, d);
        largest = std::max(largest, d);
    }
    return {smallest, largest};
}

double TKreis::SmallerSemiAxis() const {
    const auto [a, b] = SemiAxes();
    return std::min(a, b);
}

TRPoint TKreis::ArcPointAt(double angle) const {
    if (FramePoints.empty()) return Centre;
    // On coordinates times 100 with integer-rounded boxes, so that an edge lying exactly on the
    // ray (zero width or height) still counts as crossed.
    const double cx = Centre.X * 100.0, cy = Centre.Y * 100.0;
    const double reach = (2 * FarthestDistance(Centre, FramePoints) + 1) * 100;
    const double ex = cx + reach * std::cos(angle), ey = cy - reach * std::sin(angle);
    const size_t n = FramePoints.size();
    for (size_t i = 0; i < n; ++i) {
        const TRPoint& p = FramePoints[i];
        const TRPoint& q = FramePoints[(i + 1) % n];
        const double px = p.X * 100.0, py = p.Y * 100.0, qx = q.X * 100.0, qy = q.Y * 100.0;
        const double r1x = ex - cx, r1y = ey - cy, r2x = qx - px, r2y = qy - py;
        const double det = r1x * r2y - r1y * r2x;
        if (det == 0) continue;
        const double t = ((px - cx) * r2y - (py - cy) * r2x) / det;
        const double x = cx + t * r1x, y = cy + t * r1y;
        if (InRoundedBox(x, y, px, py, qx, qy) && InRoundedBox(x, y, cx, cy, ex, ey))
            return {float(x / 100), float(y / 100)};
    }
    return Centre;
}

void TKreis::DeriveArcPoints() {
    ArcStart = PointAlong(Centre, ArcPointAt(StartAngle), kArcPointPush);
    ArcEnd = PointAlong(Centre, ArcPointAt(EndAngle), kArcPointPush);
}

TRPointArray TKreis::OutlinePoints() const {
    if (FramePoints.empty()) return {};
    if (IsFull()) return FramePoints;
    const double a1 = ScreenAngle(Centre, ArcStart);
    const double a2 = ScreenAngle(Centre, ArcEnd);
    double span = a2 - a1;
    if (span < 0) span += kTwoPi;
    // Angles of the frame points measured from a1 into (0, 2pi]: a point exactly at a1 is
    // replaced by the exact arc point anyway.
    const size_t n = FramePoints.size();
    std::vector<double> relative(n);
    size_t first = 0;
    for (size_t i = 0; i < n; ++i) {
        double r = std::fmod(ScreenAngle(Centre, FramePoints[i]) - a1 + 2 * kTwoPi, kTwoPi);
        if (r <= 0) r = kTwoPi;
        relative[i] = r;
        if (r < relative[first]) first = i;
    }
    TRPointArray points{ArcPointAt(a1)};
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (first + k) % n;
        if (relative[i] > span) break;
        points.push_back(FramePoints[i]);
    }
    points.push_back(ArcPointAt(a2));
    return points;
}

std::vector<QPointF> TKreis::OutlinePixels(const TViewTransform& view) const {
    const TRPointArray outline = OutlinePoints();
    std::vector<QPointF> pixels;
    pixels.reserve(outline.size());
    for (TRPoint q : outline)
        pixels.push_back(view.ToPixelF(q));
    return pixels;
}

QPolygonF TKreis::OutlineCurve(const TViewTransform& view, bool rounded) const {
    const std::vector<QPointF> p = OutlinePixels(view);
    if (p.empty()) return {};
    // The weights u * u, 2 * u * t and t * t of the samples t = k / 5, u = 1 - t.
    struct TWeights {
        double Start, Control, End;
    };
    static const std::array<TWeights, 6> kWeights = [] {
        std::array<TWeights, 6> w{};
        for (int k = 0; k <= 5; ++k) {
            const double t = k / 5.0, u = 1 - t;
            w[size_t(k)] = {u * u, 2 * u * t, t * t};
        }
        return w;
    }();
    QPolygonF curve;
    curve.reserve(qsizetype(p.size()) * 5 + 3);
    auto add = [&](double x, double y) {
        if (rounded) {
            x = std::nearbyint(x);
            y = std::nearbyint(y);
        }
        curve.append(QPointF(x, y));
    };
    // Quadratic segment from the middle of (a, b) with control b to the middle of (b, c).
    auto segment = [&](QPointF a, QPointF b, QPointF c, int firstStep, int lastStep) {
        const double sx = (a.x() + b.x()) / 2, sy = (a.y() + b.y()) / 2;
        const double ex = (b.x() + c.x()) / 2, ey = (b.y() + c.y()) / 2;
        for (int k = firstStep; k <= lastStep; ++k) {
            const TWeights& w = kWeights[size_t(k)];
            add(sx * w.Start + b.x() * w.Control + ex * w.End,
                sy * w.Start + b.y() * w.Control + ey * w.End);
        }
    };
    const size_t n = p.size();
    if (IsFull()) {
        // Closed: every segment's end is the next one's start, so t = 1 is left out.
        for (size_t i = 0; i < n; ++i)
            segment(p[i], p[(i + 1) % n], p[(i + 2) % n], 0, 4);
    } else {
        add(p.front().x(), p.front().y());
        for (size_t i = 0; i + 2 < n; ++i)
            segment(p[i], p[i + 1], p[i + 2], i == 0 ? 0 : 1, 5);
        add(p.back().x(), p.back().y());
        if (ArcMode == arcPie) {
            const QPointF centre = view.ToPixelF(Centre);
            add(centre.x(), centre.y());
        }
    }
    return curve;
}

namespace {

// The outline through the pixels p as moveTo, lineTo, quadTo and closeSubpath calls on path:
// quadratic segments from the middle of each pair of neighbouring points to the next, around a
// full ellipse; from the arc's start to its end otherwise, on to the centre for a pie, closed
// for a chord and a pie.
template <typename TPath>
void TraceOutline(const std::vector<QPointF>& p, bool full, int arcMode, QPointF centre,
                  TPath& path) {
    const size_t n = p.size();
    if (full) {
        path.moveTo((p[0] + p[1 % n]) / 2);
        for (size_t i = 0; i < n; ++i)
            path.quadTo(p[(i + 1) % n], (p[(i + 1) % n] + p[(i + 2) % n]) / 2);
        path.closeSubpath();
        return;
    }
    path.moveTo(p.front());
    if (n > 2) path.lineTo((p[0] + p[1]) / 2);
    for (size_t i = 0; i + 2 < n; ++i)
        path.quadTo(p[i + 1], (p[i + 1] + p[i + 2]) / 2);
    path.lineTo(p.back());
    if (arcMode == arcPie) path.lineTo(centre);
    if (arcMode != arcOpen) path.closeSubpath();
}

// The control points of the cubic piece QPainterPath keeps for a quadratic one from last
// through c to e (as its quadTo computes them).
std::pair<QPointF, QPointF> CubicControls(QPointF last, QPointF c, QPointF e) {
    return {QPointF((last.x() + 2 * c.x()) / 3, (last.y() + 2 * c.y()) / 3),
            QPointF((e.x() + 2 * c.x()) / 3, (e.y() + 2 * c.y()) / 3)};
}

// Takes what TraceOutline traces in place of a QPainterPath (hence QPainterPath's names) and
// hands the pieces the path would keep to pieces: Move(p), Line(p) and Cubic(from, c1, c2, to),
// without the path. Where the path treats a piece in its own way (a point far beyond any view,
// a piece without extent, an end that all but meets the start) the outline is not sound and is
// left to the path.
template <typename TPieces> class TSoundOutline {
public:
    explicit TSoundOutline(TPieces& pieces) : pieces_(pieces) {}
    bool Sound() const { return sound_; }

    void moveTo(QPointF p) {
        Check(p);
        start_ = last_ = p;
        pieces_.Move(p);
    }
    void lineTo(QPointF p) {
        Check(p);
        if (p == last_) sound_ = false; // (fuzzy: the path leaves such a line out)
        pieces_.Line(p);
        last_ = p;
    }
    void quadTo(QPointF c, QPointF e) {
        Check(c);
        Check(e);
        const auto [c1, c2] = CubicControls(last_, c, e);
        if ((last_ == c && c == e) || (last_ == c1 && c1 == c2 && c2 == e)) sound_ = false;
        pieces_.Cubic(last_, c1, c2, e);
        last_ = e;
    }
    void closeSubpath() {
        if (last_.x() == start_.x() && last_.y() == start_.y()) return;
        if (last_ == start_) sound_ = false; // (fuzzy: the path moves its end onto the start)
        lineTo(start_);
    }

private:
    // QPainterPath drops points beyond 1e128 (and warns).
    static constexpr double kFar = 1e100;

    void Check(QPointF p) {
        if (!(std::abs(p.x()) < kFar && std::abs(p.y()) < kFar)) sound_ = false;
    }

    TPieces& pieces_;
    QPointF start_, last_;
    bool sound_ = true;
};

// The points the path's toSubpathPolygons gives.
struct TFlattenedPieces {
    QPolygonF& Points;
    void Move(QPointF p) { Points.append(p); }
    void Line(QPointF p) { Points.append(p); }
    void Cubic(QPointF from, QPointF c1, QPointF c2, QPointF to) {
        FlattenCubic({from, c1, c2, to}, kSubpathFlatness, [&](QPointF q) { Points.append(q); });
    }
};

// The path's elements.
struct TElementPieces {
    std::vector<QPainterPath::Element>& Elements;
    void Add(QPointF p, QPainterPath::ElementType type) {
        Elements.push_back({p.x(), p.y(), type});
    }
    void Move(QPointF p) { Add(p, QPainterPath::MoveToElement); }
    void Line(QPointF p) { Add(p, QPainterPath::LineToElement); }
    void Cubic(QPointF, QPointF c1, QPointF c2, QPointF to) {
        Add(c1, QPainterPath::CurveToElement);
        Add(c2, QPainterPath::CurveToDataElement);
        Add(to, QPainterPath::CurveToDataElement);
    }
};

// Builds the QPainterPath itself, handing its quadratic pieces to cubicTo as the path's own
// quadTo would (the same skipped pieces, the same control points), without quadTo's second
// round of checks: a third of the cost of the outline's path.
class TCubicPathBuilder {
public:
    explicit TCubicPathBuilder(QPainterPath& path) : path_(path) {}
    void moveTo(QPointF p) { path_.moveTo(p); }
    void lineTo(QPointF p) { path_.lineTo(p); }
    void closeSubpath() { path_.closeSubpath(); }
    void quadTo(QPointF c, QPointF e) {
        // quadTo ignores points the path cannot keep, and a piece without extent (fuzzy).
        if (!Keepable(c) || !Keepable(e)) return;
        const QPointF last = path_.currentPosition();
        if (last == c && c == e) return;
        const auto [c1, c2] = CubicControls(last, c, e);
        path_.cubicTo(c1, c2, e);
    }

private:
    static bool Keepable(QPointF p) {
        constexpr double kLargest = 1e128;
        return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < kLargest &&
               std::abs(p.y()) < kLargest;
    }
    QPainterPath& path_;
};

} // namespace

QPainterPath TKreis::OutlinePath(const TViewTransform& view) const {
    const std::vector<QPointF> p = OutlinePixels(view);
    QPainterPath path;
    if (p.empty()) return path;
    // A quadratic piece is kept as a cubic one: three elements each.
    path.reserve(int(p.size()) * 3 + 4);
    TCubicPathBuilder builder(path);
    TraceOutline(p, IsFull(), ArcMode, view.ToPixelF(Centre), builder);
    return path;
}

void TKreis::TraceOutlinePieces(TOutlineSink& sink) const {
    const TViewTransform units{1, 1, 0, 0};
    const std::vector<QPointF> p = OutlinePixels(units);
    if (!p.empty()) TraceOutline(p, IsFull(), ArcMode, units.ToPixelF(Centre), sink);
}

bool TKreis::FlattenedOutline(const TViewTransform& view, QPolygonF& points) const {
    points.clear();
    const std::vector<QPointF> p = OutlinePixels(view);
    if (p.empty()) return false;
    points.reserve(qsizetype(p.size()) * 4);
    TFlattenedPieces pieces{points};
    TSoundOutline outline(pieces);
    TraceOutline(p, IsFull(), ArcMode, view.ToPixelF(Centre), outline);
    return outline.Sound() && points.size() > 1;
}

bool TKreis::OutlineElements(const TViewTransform& view,
                             std::vector<QPainterPath::Element>& elements) const {
    elements.clear();
    const std::vector<QPointF> p = OutlinePixels(view);
    if (p.empty()) return false;
    elements.reserve(p.size() * 3 + 4);
    TElementPieces pieces{elements};
    TSoundOutline outline(pieces);
    TraceOutline(p, IsFull(), ArcMode, view.ToPixelF(Centre), outline);
    return outline.Sound() && elements.size() > 1;
}

TRPoint TKreis::GetOrigin() const {
    if (FramePoints.empty()) return Centre;
    return {ArcPointAt(kPi).X, ArcPointAt(kPi / 2).Y};
}

// Transforms

template <typename F> void TKreis::TransformPoints(F&& transform) {
    const int before = Sign(SignedArea(FramePoints));
    for (TRPoint& p : FramePoints)
        p = transform(p);
    Centre = transform(Centre);
    ArcStart = transform(ArcStart);
    ArcEnd = transform(ArcEnd);
    // A mirroring transform turns the arc around: what ran from start to end counter-clockwise
    // now runs from the end to the start.
    if (before * Sign(SignedArea(FramePoints)) < 0) std::swap(ArcStart, ArcEnd);
}

void TKreis::Move(TRPoint offset) {
    for (TRPoint& p : FramePoints)
        p = {p.X + offset.X, p.Y + offset.Y};
    Centre = {Centre.X + offset.X, Centre.Y + offset.Y};
    ArcStart = {ArcStart.X + offset.X, ArcStart.Y + offset.Y};
    ArcEnd = {ArcEnd.X + offset.X, ArcEnd.Y + offset.Y};
}

void TKreis::Scale(TRPoint ref, double fx, double fy) {
    TransformPoints([&](TRPoint p) { return ScalePoint(p, ref, fx, fy); });
    Recalculate();
}

void TKreis::Shear(TRPoint ref, double sx, double sy) {
    TransformPoints([&](TRPoint p) { return ShearPoint(p, ref, sx, sy); });
    Recalculate();
}

void TKreis::Rotate(TRPoint centre, double radians) {
    const double degrees = radians * 180 / kPi;
    TransformPoints([&](TRPoint p) { return RotatePoint(p, centre, degrees); });
    Recalculate();
}

void TKreis::MirrorH(TRPoint axis) {
    TransformPoints([&](TRPoint p) { return MirrorPointH(p, axis); });
    Recalculate();
}

void TKreis::MirrorV(TRPoint axis) {
    TransformPoints([&](TRPoint p) { return MirrorPointV(p, axis); });
    Recalculate();
}

void TKreis::Recalculate() {
    if (FramePoints.empty()) return;
    KeepCounterClockwise();
    StartAngle = float(ScreenAngle(Centre, ArcStart));
    EndAngle = float(ScreenAngle(Centre, ArcEnd));
    RoundAnglesToRaster();
    RepairMinimumRadius();
    DeriveArcPoints();
}

void TKreis::KeepCounterClockwise() {
    // Point 0 stays where it is, so the semi-axis test still finds its axis through 0 and 8.
    if (SignedArea(FramePoints) > 0) std::reverse(FramePoints.begin() + 1, FramePoints.end());
}

void TKreis::RoundAnglesToRaster() {
    if (!(AngleRaster > 0)) return;
    auto round = [&](float angle) {
        const double degrees = double(angle) * 180 / kPi;
        double r = std::round(degrees / AngleRaster) * AngleRaster * kPi / 180;
        if (r >= kTwoPi) r -= kTwoPi;
        return float(r);
    };
    StartAngle = round(StartAngle);
    EndAngle = round(EndAngle);
}

std::pair<double, double> TKreis::ConjugateSemiAxes() const {
    if (FramePoints.size() <= 8) return SemiAxes();
    // Points 0 and 8 stay conjugate under every affine transform, so the axes follow from them
    // exactly, even for an ellipse sheared flat.
    const double px = double(FramePoints[0].X) - Centre.X, py = double(FramePoints[0].Y) - Centre.Y;
    const double qx = double(FramePoints[8].X) - Centre.X, qy = double(FramePoints[8].Y) - Centre.Y;
    const double sum = px * px + py * py + qx * qx + qy * qy;
    const double area = std::abs(px * qy - py * qx);
    const double root = std::sqrt(std::max(sum * sum - 4 * area * area, 0.0));
    const double major = std::sqrt((sum + root) / 2);
    return {major, major > 0 ? area / major : 0.0};
}

void TKreis::RepairMinimumRadius() {
    if (KeepDegenerate || FramePoints.size() < 3) return;
    const auto [a, b] = SemiAxes();
    const auto [major, minor] = ConjugateSemiAxes();
    if (a >= kMinimumSemiAxis && b >= kMinimumSemiAxis && minor >= kMinimumSemiAxis) return;
    const size_t n = FramePoints.size();
    QPointF u, v;
    if (n > 8) {
        u = UnitVector(Centre, FramePoints[0]);
        v = UnitVector(Centre, FramePoints[8]);
    }
    const bool rightAngle =
        !u.isNull() && !v.isNull() && std::abs(QPointF::dotProduct(u, v)) < 0.035;
    if (rightAngle) {
        PlaceFrame(Centre, std::max(a, kMinimumSemiAxis), std::max(b, kMinimumSemiAxis), u, v);
        return;
    }
    // Flat or sheared: the long axis keeps the direction of the farthest frame point.
    size_t far = 0;
    for (size_t i = 0; i < n; ++i)
        if (Distance(Centre, FramePoints[i]) > Distance(Centre, FramePoints[far])) far = i;
    u = UnitVector(Centre, FramePoints[far]);
    if (u.isNull()) u = {1, 0};
    v = {u.y(), -u.x()};
    PlaceFrame(Centre, std::max(major, kMinimumSemiAxis), std::max(minor, kMinimumSemiAxis), u, v);
}

void TKreis::PlaceFrame(TRPoint c, double a, double b, QPointF u, QPointF v) {
    FramePoints.resize(kFramePointCount);
    for (int i = 0; i < kFramePointCount; ++i) {
        const double t = i * kTwoPi / kFramePointCount;
        const double ca = a * std::cos(t), sb = b * std::sin(t);
        FramePoints[i] = {float(c.X + ca * u.x() + sb * v.x()),
                          float(c.Y + ca * u.y() + sb * v.y())};
    }
}

// Defaults, nodes, copies

void TKreis::ApplyDefaults() {
    ApplyClosedFigureDefaults(*this);
}

void TKreis::ResetDefaults() {
    ResetClosedFigureDefaults(*this);
}

void TKreis::AddNodeHandles(TNodeList& nodes) {
    if (FramePoints.empty()) return;
    DeriveArcPoints();
    nodes.push_back({this, 0});
    nodes.push_back({this, 1});
}

TRPoint* TKreis::NodePoint(int index) {
    if (index == 0) return &ArcStart;
    if (index == 1) return &ArcEnd;
    return nullptr;
}

std::unique_ptr<TElement> TKreis::Clone() const {
    return std::make_unique<TKreis>(*this);
}

} // namespace velto
