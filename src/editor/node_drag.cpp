/*
 * TNodeDrag moves one node of an element with the pointer, or inserts a node at a polyline or
 * polygon midpoint and then moves it; TSegmentDrag shifts both end nodes of one segment. Each is
 * built from a setup, fed Update on every pointer move, and ended by Finish or Cancel; finished_
 * turns every later call into a no-op. Update turns the pixel offset from the press into page
 * units, runs the snaps and writes start plus delta into the element only when the delta changes,
 * calling undo_.Record() first. The connection snapper is built once, in the constructor.
 */
#include "editor/node_drag.h"

#include "document/page.h"
#include "editor/hover.h"
#include "editor/node_commands.h"
#include "model/bemassung.h"
#include "model/point_figure.h"
#include "model/rechteck.h"

#include <cmath>
#include <numbers>

namespace velto {

namespace {

// Only top-level elements with Selected set are collected; members of groups are not visited.
TElementSet SelectedTopLevel(const TPage& page) {
    TElementSet set;
    for (const TElementPtr& e : page.Elements())
        if (e->Selected) set.insert(e.get());
    return set;
}

// Divides in double before narrowing, e.g. pointer 30 px right of the press at ScaleX 2 gives X
// 15.
TRPoint PointerDelta(const TViewTransform& view, QPoint pointer, QPoint press) {
    return {float((pointer.x() - press.x()) / double(view.ScaleX)),
            float((pointer.y() - press.y()) / double(view.ScaleY))};
}

TRPoint Plus(TRPoint a, TRPoint b) {
    return {a.X + b.X, a.Y + b.Y};
}
TRPoint Minus(TRPoint a, TRPoint b) {
    return {a.X - b.X, a.Y - b.Y};
}

// A null element gives false, so callers can pass element_ unchecked before casting to
// TPointFigure.
bool IsLineFigure(const TElement* e) {
    return e && (e->Kind == kindPolyLine || e->Kind == kindPolygon);
}

} // namespace

// ---- Node drag ----

TNodeDrag::TNodeDrag(TNodeDragSetup setup) : setup_(std::move(setup)), undo_(setup_.RecordUndo) {
    const TNodeHandles& handles = setup_.Handles;
    const int h = setup_.Handle;
    // A midpoint handle counts only on a line figure; index_ is then where the node will be
    // inserted, and start_ is the midpoint's handle position.
    if (handles.IsMidpoint(h) && IsLineFigure(handles.Element)) {
        element_ = handles.Element;
        index_ = handles.InsertIndex(h);
        midpoint_ = true;
        start_ = handles.Positions[size_t(h)];
    } else if (h >= 0 && h < handles.NodeCount()) {
        element_ = handles.Nodes[size_t(h)].Element;
        index_ = handles.Nodes[size_t(h)].Index;
        // An element that reports no point at the index clears element_, so the drag ends at once.
        if (const TRPoint* p = element_->NodePoint(index_))
            start_ = *p;
        else
            element_ = nullptr;
    }
    // With finished_ set, Update, Finish and Cancel change nothing.
    if (!element_) {
        finished_ = true;
        return;
    }
    const TEditTarget& t = setup_.Target;
    snapper_.Build(t.Page->Elements(), t.View, t.FormSheetEditing, SelectedTopLevel(*t.Page));
}

TRPoint* TNodeDrag::Node() const {
    return element_ ? element_->NodePoint(index_) : nullptr;
}

// Positions of the nodes adjacent to the dragged one, used for the angle snap and NodeAngle.
std::vector<TRPoint> TNodeDrag::Neighbours() const {
    std::vector<TRPoint> refs;
    if (!IsLineFigure(element_)) return refs;
    const auto& p = static_cast<TPointFigure*>(element_)->Points;
    const int n = int(p.size()), i = index_;
    if (midpoint_ && !inserted_) {
        // Not inserted yet: the two nodes of the segment (the last and the first for the
        // closing segment of a polygon).
        if (n >= 2 && i >= 1 && i <= n) {
            // Before insertion i is the insert index, so the segment runs from i - 1 to i % n; the
            // closing segment of a polygon with n = 4 has i = 4 and gives nodes 3 and 0.
            refs.push_back(p[size_t(i - 1)]);
            refs.push_back(p[size_t(i % n)]);
        }
        return refs;
    }
    if (n < 2 || i < 0 || i >= n) return refs;
    // Polygon indices wrap: node 0 of 4 gets nodes 3 and 1; with n = 2 both would be the same
    // node, so only one is taken. Polyline end nodes get one neighbour.
    if (element_->Kind == kindPolygon) {
        refs.push_back(p[size_t((i - 1 + n) % n)]);
        if (n > 2) refs.push_back(p[size_t((i + 1) % n)]);
    } else {
        if (i > 0) refs.push_back(p[size_t(i - 1)]);
        if (i < n - 1) refs.push_back(p[size_t(i + 1)]);
    }
    return refs;
}

void TNodeDrag::Place(TRPoint position) {
    if (midpoint_ && !inserted_) {
        // The first placement of a midpoint drag inserts the node at start_, so Node() resolves
        // from here on.
        InsertNode(*static_cast<TPointFigure*>(element_), index_, start_);
        inserted_ = true;
    }
    TRPoint* node = Node();
    if (!node) return;
    *node = position;
    // Only circles and rectangles recompute on every move; other kinds recompute in Finish.
    if (element_->Kind == kindKreis || element_->Kind == kindRechteck) element_->Recalculate();
    // The radius handle moves in eighths of the shorter edge unless Ctrl is held.
    if (element_->Kind == kindRechteck && !fineRadius_)
        static_cast<TRechteck*>(element_)->SnapCornerRadius();
    if (element_->Kind == kindBemassung) static_cast<TBemassung*>(element_)->NodeMoved(index_);
}

bool TNodeDrag::Update(QPoint pointer, TKeyModifiers keys) {
    if (finished_) return false;
    const TEditTarget& t = setup_.Target;
    const TGrid grid = TGrid::Of(*t.Page);
    const bool gridOn = GridSnapOn(t.Options, keys);
    const TRPoint move = PointerDelta(t.View.View, pointer, setup_.PressPixel);
    // Unsnapped pointer distance in page units; Finish uses it to drop an inserted node that
    // hardly moved.
    pointerTravel_ = std::hypot(double(move.X), double(move.Y));
    const TRPoint raw = Plus(start_, move);
    const int kind = element_->Kind;
    marker_.reset();
    angleCode_ = 0;
    fineRadius_ = keys.Ctrl;

    TRPoint d = move;
    // Circles and rectangles take the raw delta with no snap at all.
    if (kind != kindKreis && kind != kindRechteck) {
        const bool connectionOn = ConnectionSnapOn(t.Options, keys);
        TRPoint c = raw;
        // Tries the raw point, then the grid-snapped point, so a connection near the grid position
        // still catches.
        bool connected = connectionOn && snapper_.Snap(c);
        if (!connected && connectionOn) {
            c = SnapToGrid(raw, grid, gridOn);
            connected = snapper_.Snap(c);
        }
        if (connected) {
            marker_ = c;
            // The delta comes from the snapped point, so the node lands exactly on the connection.
            d = Minus(c, start_);
        } else if (IsLineFigure(element_)) {
            const std::vector<TRPoint> refs = Neighbours();
            const TAngleSnap a =
                AngleSnapOn(t.Options, keys)
                    ? AngleSnap(raw, refs, t.View.View.MeanScale(), grid, gridOn, &start_)
                    : TAngleSnap{raw, angleNone};
            // An acting angle snap replaces grid and magnet snapping.
            if (a.Acted()) {
                angleCode_ = a.Code;
                d = Minus(a.Point, start_);
            } else {
                if (gridOn) d = SnapDeltaToGrid(d, grid);
                if (MagnetSnapOn(*t.Page, setup_.Magnets, keys)) {
                    // The node's start coordinates are the only edges tested against the magnet
                    // lines.
                    const float xs[] = {start_.X}, ys[] = {start_.Y};
                    const double zoom = t.View.View.MeanScale();
                    d = SnapToMagnetLines(d, xs, ys, t.Page->MagnetLinesV, t.Page->MagnetLinesH,
                                          zoom, MagnetTolerancePixels(zoom, gridOn, grid.Step));
                }
            }
        } else if (gridOn) {
            d = SnapDeltaToGrid(d, grid);
        }
    }
    // Since delta_ only changes through Place, a midpoint drag inserts its node at the first
    // non-zero delta; a zero delta leaves the element untouched.
    if (d == delta_ && (inserted_ || !midpoint_)) return false;
    if (d == delta_ && d.X == 0 && d.Y == 0) return false;
    delta_ = d;
    undo_.Record();
    Place(Plus(start_, d));
    return true;
}

std::optional<double> TNodeDrag::NodeAngle() const {
    const TRPoint* node = Node();
    if (!node || !IsLineFigure(element_)) return std::nullopt;
    const std::vector<TRPoint> refs = Neighbours();
    const double toDegrees = 180.0 / std::numbers::pi;
    if (refs.size() == 1) return ScreenAngle(refs[0], *node) * toDegrees;
    if (refs.size() < 2) return std::nullopt;
    // The difference of the two directions is folded into 0..180, e.g. 350° and 10° give 340,
    // folded to 20.
    double a = std::abs(ScreenAngle(*node, refs[0]) - ScreenAngle(*node, refs[1])) * toDegrees;
    if (a > 180) a = 360 - a;
    return a;
}

bool TNodeDrag::Finish() {
    if (finished_) return false;
    finished_ = true;
    // A click on a midpoint handle without a real move erases the inserted node and reports no
    // change.
    if (inserted_ && pointerTravel_ <= 0.1) {
        auto& points = static_cast<TPointFigure*>(element_)->Points;
        points.erase(points.begin() + index_);
        return false;
    }
    if (!inserted_ && delta_.X == 0 && delta_.Y == 0) return false;
    // Dimensions get NodeMoved again; every other kind recomputes its derived data.
    if (element_->Kind == kindBemassung)
        static_cast<TBemassung*>(element_)->NodeMoved(index_);
    else
        element_->Recalculate();
    return true;
}

void TNodeDrag::Cancel() {
    if (finished_) return;
    finished_ = true;
    // Only the inserted node moved, so erasing it restores the figure.
    if (inserted_) {
        auto& points = static_cast<TPointFigure*>(element_)->Points;
        points.erase(points.begin() + index_);
    } else if (TRPoint* node = Node()) {
        *node = start_;
        element_->Recalculate();
    }
}

QString TNodeDrag::HintCaption() const {
    // Both texts come from the hover lookup on the copied handles and the pressed handle.
    return NodeHandleHover(setup_.Handles, setup_.Handle).Caption;
}

QString TNodeDrag::HintText() const {
    return NodeHandleHover(setup_.Handles, setup_.Handle).Text;
}

// ---- Segment drag ----

TSegmentDrag::TSegmentDrag(TSegmentDragSetup setup)
    : setup_(std::move(setup)), undo_(setup_.RecordUndo) {
    if (!IsLineFigure(setup_.Element)) {
        finished_ = true;
        return;
    }
    const auto& p = static_cast<TPointFigure*>(setup_.Element)->Points;
    const int n = int(p.size()), s = setup_.Segment;
    // A polygon has n segments (the last one closes it), a polyline n - 1; with n = 4, s may be
    // 0..3 or 0..2.
    const int last = setup_.Element->Kind == kindPolygon ? n - 1 : n - 2;
    if (n < 2 || s < 0 || s > last) {
        finished_ = true;
        return;
    }
    first_ = s;
    // The modulo wraps the closing segment: s = 3, n = 4 gives nodes 3 and 0.
    second_ = (s + 1) % n;
    startFirst_ = p[size_t(first_)];
    startSecond_ = p[size_t(second_)];
    const TEditTarget& t = setup_.Target;
    TElementSet excluded = SelectedTopLevel(*t.Page);
    // The dragged element is added to the selected elements handed to Build.
    excluded.insert(setup_.Element);
    snapper_.Build(t.Page->Elements(), t.View, t.FormSheetEditing, excluded);
}

// Positions are always start plus delta, so Updates do not accumulate and a zero delta restores
// both nodes.
void TSegmentDrag::Place(TRPoint d) {
    auto& p = static_cast<TPointFigure*>(setup_.Element)->Points;
    p[size_t(first_)] = Plus(startFirst_, d);
    p[size_t(second_)] = Plus(startSecond_, d);
}

bool TSegmentDrag::Update(QPoint pointer, TKeyModifiers keys) {
    if (finished_) return false;
    const TEditTarget& t = setup_.Target;
    const TRPoint moving[] = {startFirst_, startSecond_};
    const float xs[] = {startFirst_.X, startSecond_.X}, ys[] = {startFirst_.Y, startSecond_.Y};
    TDeltaSnapInput in;
    // A null snapper turns connection snapping off for this move.
    in.Snapper = ConnectionSnapOn(t.Options, keys) ? &snapper_ : nullptr;
    in.MovingPoints = moving;
    in.Grid = TGrid::Of(*t.Page);
    in.GridSnap = GridSnapOn(t.Options, keys);
    in.MagnetSnap = MagnetSnapOn(*t.Page, setup_.Magnets, keys);
    in.VerticalLines = &t.Page->MagnetLinesV;
    in.HorizontalLines = &t.Page->MagnetLinesH;
    in.XEdges = xs;
    in.YEdges = ys;
    in.Zoom = t.View.View.MeanScale();
    const TDeltaSnapResult r =
        SnapMoveDelta(PointerDelta(t.View.View, pointer, setup_.PressPixel), in);
    // The marker follows every call, even when the delta stays the same.
    marker_ = r.Connection;
    if (r.Delta == delta_) return false;
    delta_ = r.Delta;
    undo_.Record();
    Place(delta_);
    return true;
}

bool TSegmentDrag::Finish() {
    if (finished_) return false;
    finished_ = true;
    // Reports a change only for a non-zero delta; unlike the node drag, no recompute happens here.
    return delta_.X != 0 || delta_.Y != 0;
}

void TSegmentDrag::Cancel() {
    if (finished_) return;
    finished_ = true;
    Place({0, 0});
}

} // namespace velto
