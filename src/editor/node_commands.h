#pragma once
// The node commands of polylines and polygons (Knoten_Popup, opened on a node of the single
// selected line): remove a node, put one or all nodes on the grid, split a line at a node, join
// two lines meeting at an end node, and make a line straight (axis-parallel segments). Each
// records its undo step once, just before it changes something; a refused command records
// nothing.
#include "editor/edit_options.h"
#include "model/element.h"

#include <QString>

namespace velto {

class TPage;
class TPolyLine;
class TPointFigure;
struct TGrid;

// Which entries of the node popup apply to a node.
struct TNodeMenuState {
    bool Applies = false;         // a polyline or polygon with that node
    bool CanRemove = false;       // "Knoten entfernen": more than 2 nodes (polygons: 3)
    bool ShowLineEntries = false; // "Linie auftrennen" and "Linien verbinden": polylines only
    bool CanSplit = false;        // an inner node of a polyline
    bool CanJoin = false;         // an end node of a polyline
};
TNodeMenuState NodeMenuState(const TElement& element, int node);

// "Knoten entfernen": refused below 3 nodes for lines and 4 for polygons.
bool RemoveNode(TElement& element, int node, const TRecordUndo& recordUndo);
// "Knoten am Raster ausrichten": the node snaps to the grid, only while grid snap is on.
bool NodeToGrid(TElement& element, int node, const TGrid& grid, bool gridSnapOn,
                const TRecordUndo& recordUndo);
// "Alle Knoten am Raster ausrichten".
bool AllNodesToGrid(TElement& element, const TGrid& grid, bool gridSnapOn,
                    const TRecordUndo& recordUndo);
// "Linie auftrennen": the line ends at the inner node, and a copy with the same attributes
// begins there; the copy follows the line in its list. Returns the copy (null when refused:
// not an inner node, or the line is in no list of the page).
TPolyLine* SplitLine(TPage& page, TPolyLine& line, int node, const TRecordUndo& recordUndo);

struct TJoinResult {
    bool Joined = false;
    QString Message; // message 2505 "No line found to join" when nothing was joined
};
// "Linien verbinden": another polyline of the same list and layer whose first or last node lies
// on this end node (within one unit) is appended to the line and deleted. The joined line
// keeps its attributes; the line end where the other line was attached comes from the other
// line's far end.
TJoinResult JoinLines(TPage& page, TPolyLine& line, int node, const TRecordUndo& recordUndo);

// Make straight: from the second node on each segment becomes axis-parallel (the node takes
// the previous node's y when |dx| >= |dy|, else its x); coordinates are rounded to whole units.
bool MakeStraight(TElement& element, const TRecordUndo& recordUndo);

// Inserts a node at index (0..count) of a polyline or polygon. Returns false when the index is
// out of range.
bool InsertNode(TPointFigure& figure, int index, TRPoint at);

// The element list (page, group or component symbol) that holds the element, and its index;
// null when the element is in none.
TElementList* OwningList(TPage& page, const TElement* element, int* index = nullptr);

} // namespace velto
