#pragma once
// Magnet lines of a page: the positions live in the page (TPage::MagnetLinesV, MagnetLinesH);
// the page editor keeps which of them are highlighted, and the two program-wide switches hide
// or fix all of them. New lines, the hit test, dragging (also fresh from a ruler), nudging and
// deleting are here; snapping to them is in snapping.h.
#include "editor/edit_options.h"
#include "base/geometry.h"
#include "model/view_context.h"

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

namespace velto {

class TPage;
struct TGrid;

enum class TMagnetOrientation { Vertical, Horizontal };

struct TMagnetLineRef {
    TMagnetOrientation Orientation = TMagnetOrientation::Vertical;
    int Index = 0;
    friend bool operator==(const TMagnetLineRef&, const TMagnetLineRef&) = default;
};

// "Magnetlinien ausblenden" and "Magnetlinien fixieren": one pair for the whole program.
struct TMagnetSwitches {
    bool Hidden = false;
    bool Fixed = false;
    // Lines can be hit, dragged and added only while they are neither hidden nor fixed.
    bool Accessible() const { return !Hidden && !Fixed; }
};

// Pixels within which a press catches a magnet line.
inline constexpr int kMagnetLineCatchPixels = 5;
// A new line lies this far (drawing units) right of (below) the left (top) edge of the view.
inline constexpr float kNewMagnetLineOffset = 50;
// Highlighted magnet lines are drawn in RGB(240, 40, 240).
inline constexpr int kMagnetLineHighlightColour = 0xF028F0;

// The highlighted flags of a page's magnet lines, by index.
class TMagnetLineMarks {
public:
    bool IsHighlighted(TMagnetLineRef line) const;
    void SetHighlighted(TMagnetLineRef line, bool on);
    void ClearAll();
    bool Any() const;
    // The highlighted lines of one orientation, ascending.
    std::vector<int> Highlighted(TMagnetOrientation orientation) const;

private:
    std::vector<bool>& Flags(TMagnetOrientation o) {
        return o == TMagnetOrientation::Vertical ? v_ : h_;
    }
    const std::vector<bool>& Flags(TMagnetOrientation o) const {
        return o == TMagnetOrientation::Vertical ? v_ : h_;
    }
    std::vector<bool> v_, h_;
};

// The positions of one orientation in the page.
std::vector<float>& MagnetLines(TPage& page, TMagnetOrientation orientation);
const std::vector<float>& MagnetLines(const TPage& page, TMagnetOrientation orientation);

// NeueHilfslinie1 / NeueHilfslinieHorizontal1: a line 50 units right of the left edge
// (vertical) or below the top edge (horizontal) of the visible area (drawing units). Records
// undo first. Returns the new line. The caller clears the selection.
TMagnetLineRef AddMagnetLine(TPage& page, TMagnetOrientation orientation, const TRRect& visible,
                             const TRecordUndo& recordUndo);

// The line within 5 pixels of the pixel (vertical lines first); none while hidden or fixed.
std::optional<TMagnetLineRef> MagnetLineAt(const TPage& page, const TViewTransform& view,
                                           QPoint pixel, TMagnetSwitches switches);

// Message 5211 + line break + 5212: shown when a line is dragged from a ruler while the lines
// are hidden or fixed.
QString MagnetLinesLockedMessage();

// A magnet line following the pointer. The page shows the line at its current position while
// dragging; Finish records undo with the line back at its start and then applies the drop.
class TMagnetLineDrag {
public:
    // A press on an existing line.
    TMagnetLineDrag(TPage& page, TMagnetLineRef line, QPoint pressPixel);
    // A line dragged from a ruler: a new line at the pointer (PB_Horz makes horizontal lines,
    // PB_Vert vertical ones).
    static TMagnetLineDrag FromRuler(TPage& page, TMagnetOrientation orientation,
                                     const TViewTransform& view, QPoint pointer, const TGrid& grid,
                                     bool gridSnapOn);

    // The position: grid-snapped (start position + round(pointer offset / zoom)). Returns it.
    float Update(QPoint pointer, double zoom, const TGrid& grid, bool gridSnapOn);
    // Release over the page editor: records undo, then the line stays at its position, or is
    // removed when it lies outside the page (negative, or not less than the page width for
    // vertical and height for horizontal lines, drawing units). Returns whether it stays.
    bool Finish(const TRecordUndo& recordUndo);
    // Dropped outside the page editor, or cancelled: a line from a ruler is discarded, a moved
    // line goes back.
    void Cancel();

    TMagnetLineRef Line() const { return line_; }
    // The position while dragging; after Finish or Cancel where the line was dropped (or went
    // back to).
    float Position() const;
    bool FromRulerDrag() const { return isNew_; }

private:
    TMagnetLineDrag(TPage& page, TMagnetLineRef line, QPoint press, float saved, bool isNew);
    float& Slot() const;

    TPage* page_;
    TMagnetLineRef line_;
    QPoint press_;
    float saved_;
    float final_ = 0; // where the line ended (after Finish or Cancel)
    bool isNew_;
    bool done_ = false;
};

// Arrow keys without a selection: the highlighted lines move by the step (vertical lines by
// its x, horizontal ones by its y). Records undo first. Returns whether any line moved.
bool NudgeMagnetLines(TPage& page, const TMagnetLineMarks& marks, TRPoint step,
                      const TRecordUndo& recordUndo);
// Delete key: removes the highlighted lines (records undo first when there are any); the
// marks are cleared. Returns how many were removed.
int DeleteHighlightedMagnetLines(TPage& page, TMagnetLineMarks& marks,
                                 const TRecordUndo& recordUndo);

} // namespace velto
