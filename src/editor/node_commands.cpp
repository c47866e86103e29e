/*
 * Carries out the node commands on polylines and polygons. It finds the list that holds a line,
 * whether that is the page's top-level list or the member list of a group at any depth. Changes to
 * the page's own list go through TPage (IndexOf, Insert, Remove), while member lists are edited
 * directly. Every command checks its preconditions, mostly through NodeMenuState, before calling
 * recordUndo. So a refused command returns early without touching undo.
 */
#include "editor/node_commands.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "editor/snapping.h"
#include "model/polyline.h"
#include "model/polygon.h"

#include <algorithm>
#include <cmath>

namespace velto {

namespace {

// Returns null for every kind except polyline and polygon, so other elements fail all node checks.
TPointFigure* LineFigure(TElement& e) {
    if (e.Kind != kindPolyLine && e.Kind != kindPolygon) return nullptr;
    return static_cast<TPointFigure*>(&e);
}

int MinimumNodes(const TElement& e) {
    return e.Kind == kindPolygon ? 3 : 2;
}

bool ValidNode(const TPointFigure& f, int node) {
    return node >= 0 && size_t(node) < f.Points.size();
}

// Searches depth-first into group members. On a match it returns the list holding the element, not
// the group, and writes index only then.
TElementList* FindIn(TElementList& list, const TElement* element, int* index) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == element) {
            if (index) *index = int(i);
            return &list;
        }
        if (list[i]->Kind == kindGruppe && list[i]->Members())
            if (TElementList* found = FindIn(*list[i]->Members(), element, index)) return found;
    }
    return nullptr;
}

} // namespace

// Elements() is const, so the page's list is cast to mutable; callers still change it only through
// Insert and Remove. When the element is not found, index is left as it was.
TElementList* OwningList(TPage& page, const TElement* element, int* index) {
    // The page's own list is reached through its interface; only its members' lists are
    // searched directly.
    const int top = page.IndexOf(element);
    if (top >= 0) {
        if (index) *index = top;
        return const_cast<TElementList*>(&page.Elements());
    }
    for (const TElementPtr& e : page.Elements())
        if (e->Kind == kindGruppe && e->Members())
            if (TElementList* found = FindIn(*e->Members(), element, index)) return found;
    return nullptr;
}

// Example for a polyline with 4 nodes: node 0 can join but not split, node 2 can split, and
// removal is allowed since 4 > 2. A polygon with 3 nodes cannot remove a node and shows no line
// entries.
TNodeMenuState NodeMenuState(const TElement& element, int node) {
    TNodeMenuState s;
    auto* figure = LineFigure(const_cast<TElement&>(element));
    if (!figure || !ValidNode(*figure, node)) return s;
    const int n = int(figure->Points.size());
    s.Applies = true;
    s.CanRemove = n > MinimumNodes(element);
    s.ShowLineEntries = element.Kind == kindPolyLine;
    s.CanSplit = s.ShowLineEntries && node > 0 && node < n - 1;
    s.CanJoin = s.ShowLineEntries && (node == 0 || node == n - 1);
    return s;
}

bool RemoveNode(TElement& element, int node, const TRecordUndo& recordUndo) {
    TPointFigure* figure = LineFigure(element);
    if (!figure || !ValidNode(*figure, node)) return false;
    if (int(figure->Points.size()) <= MinimumNodes(element)) return false;
    if (recordUndo) recordUndo();
    figure->Points.erase(figure->Points.begin() + node);
    return true;
}

// NodePoint returns null for a node the element lacks. A node already on the grid returns false
// without recording undo, and Recalculate runs only after a real change.
bool NodeToGrid(TElement& element, int node, const TGrid& grid, bool gridSnapOn,
                const TRecordUndo& recordUndo) {
    TRPoint* p = element.NodePoint(node);
    if (!p || !gridSnapOn) return false;
    const TRPoint snapped = SnapPointToGrid(*p, grid);
    if (snapped == *p) return false;
    if (recordUndo) recordUndo();
    *p = snapped;
    element.Recalculate();
    return true;
}

bool AllNodesToGrid(TElement& element, const TGrid& grid, bool gridSnapOn,
                    const TRecordUndo& recordUndo) {
    if (!gridSnapOn) return false;
    TUndoOnce undo(recordUndo);
    // Walks the nodes until NodePoint returns null. Undo is recorded at the first node that moves,
    // and Recalculate runs once at the end.
    for (int i = 0; TRPoint* p = element.NodePoint(i); ++i) {
        const TRPoint snapped = SnapPointToGrid(*p, grid);
        if (snapped == *p) continue;
        undo.Record();
        *p = snapped;
    }
    if (undo.Recorded()) element.Recalculate();
    return undo.Recorded();
}

// The copy is cloned before the original is cut short, then given the tail; both halves share the
// split node. E.g. 5 nodes split at node 2: the original keeps nodes 0..2 and the copy gets 2..4.
// The copy is unselected and inserted right after the original.
TPolyLine* SplitLine(TPage& page, TPolyLine& line, int node, const TRecordUndo& recordUndo) {
    if (!NodeMenuState(line, node).CanSplit) return nullptr;
    int index = -1;
    TElementList* list = OwningList(page, &line, &index);
    if (!list) return nullptr;
    if (recordUndo) recordUndo();
    std::unique_ptr<TElement> copy = line.Clone();
    auto* second = static_cast<TPolyLine*>(copy.get());
    second->Selected = false;
    second->Points.assign(line.Points.begin() + node, line.Points.end());
    line.Points.resize(size_t(node) + 1);
    if (list == &page.Elements())
        page.Insert(index + 1, std::move(copy));
    else
        list->insert(list->begin() + index + 1, std::move(copy));
    return second;
}

// The message is preset and cleared only on success, so every refusal returns it. Candidates are
// polylines with nodes in the same list and the same FormSheet; the first match wins, and a start
// match beats an end match on the same candidate.
TJoinResult JoinLines(TPage& page, TPolyLine& line, int node, const TRecordUndo& recordUndo) {
    TJoinResult result;
    result.Message = GetText(2505);
    if (!NodeMenuState(line, node).CanJoin) return result;
    TElementList* list = OwningList(page, &line);
    if (!list) return result;
    const bool atEnd = node == int(line.Points.size()) - 1;
    const TRPoint joint = line.Points[size_t(node)];
    TPolyLine* other = nullptr;
    bool otherStartsThere = false;
    for (const TElementPtr& e : *list) {
        if (e.get() == &line || e->Kind != kindPolyLine || e->FormSheet != line.FormSheet) continue;
        auto* candidate = static_cast<TPolyLine*>(e.get());
        if (candidate->Points.empty()) continue;
        if (SamePoint(candidate->Points.front(), joint)) {
            other = candidate;
            otherStartsThere = true;
            break;
        }
        if (SamePoint(candidate->Points.back(), joint)) {
            other = candidate;
            break;
        }
    }
    if (!other) return result;
    if (recordUndo) recordUndo();
    // The other line's nodes, running away from the joint.
    std::vector<TRPoint> tail = other->Points;
    uint8_t farStyle = otherStartsThere ? other->EndStyle : other->StartStyle;
    if (!otherStartsThere) std::reverse(tail.begin(), tail.end());
    tail.erase(tail.begin());
    if (atEnd) {
        line.Points.insert(line.Points.end(), tail.begin(), tail.end());
        line.EndStyle = farStyle;
    } else {
        std::reverse(tail.begin(), tail.end());
        line.Points.insert(line.Points.begin(), tail.begin(), tail.end());
        line.StartStyle = farStyle;
    }
    // Removing the other line destroys it, so other must not be used after this.
    if (list == &page.Elements()) {
        page.Remove(other);
    } else {
        list->erase(std::find_if(list->begin(), list->end(),
                                 [other](const TElementPtr& e) { return e.get() == other; }));
    }
    result.Joined = true;
    result.Message.clear();
    return result;
}

// Each node is aligned to the already adjusted node before it. E.g. (0.4,0.2),(10.6,3) becomes
// (0,0),(11,0), since dx 10.2 >= dy 2.8. Undo is recorded whenever the figure has a node, even if
// no coordinate changes.
bool MakeStraight(TElement& element, const TRecordUndo& recordUndo) {
    TPointFigure* figure = LineFigure(element);
    if (!figure || figure->Points.empty()) return false;
    if (recordUndo) recordUndo();
    auto& p = figure->Points;
    auto whole = [](float v) { return float(std::nearbyint(v)); };
    p[0] = {whole(p[0].X), whole(p[0].Y)};
    for (size_t i = 1; i < p.size(); ++i) {
        const double dx = double(p[i].X) - p[i - 1].X, dy = double(p[i].Y) - p[i - 1].Y;
        if (std::abs(dx) >= std::abs(dy))
            p[i] = {whole(p[i].X), p[i - 1].Y};
        else
            p[i] = {p[i - 1].X, whole(p[i].Y)};
    }
    return true;
}

// An index equal to the count appends. No undo is recorded and nothing is recalculated here.
bool InsertNode(TPointFigure& figure, int index, TRPoint at) {
    if (index < 0 || size_t(index) > figure.Points.size()) return false;
    figure.Points.insert(figure.Points.begin() + index, at);
    return true;
}

} // namespace velto
