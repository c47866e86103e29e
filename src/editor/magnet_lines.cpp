/*
 * Edits the magnet line positions stored in the page. TMagnetLineMarks keeps the highlight flags
 * by index, apart from the positions, so one index names the same line in both. The free functions
 * add, find, nudge and delete lines, and TMagnetLineDrag moves one line between a press and a
 * Finish or Cancel. Each editing operation calls the undo callback at most once, while the page
 * still holds its state from before the operation.
 */
#include "editor/magnet_lines.h"

#include "base/translation_table.h"
#include "document/page.h"
#include "editor/snapping.h"

#include <cmath>

namespace velto {

bool TMagnetLineMarks::IsHighlighted(TMagnetLineRef line) const {
    const auto& flags = Flags(line.Orientation);
    // Indices beyond the flags grown so far read as not highlighted.
    return line.Index >= 0 && size_t(line.Index) < flags.size() && flags[size_t(line.Index)];
}

void TMagnetLineMarks::SetHighlighted(TMagnetLineRef line, bool on) {
    if (line.Index < 0) return;
    auto& flags = Flags(line.Orientation);
    if (size_t(line.Index) >= flags.size()) flags.resize(size_t(line.Index) + 1, false);
    flags[size_t(line.Index)] = on;
}

void TMagnetLineMarks::ClearAll() {
    v_.clear();
    h_.clear();
}

bool TMagnetLineMarks::Any() const {
    for (bool f : v_)
        if (f) return true;
    for (bool f : h_)
        if (f) return true;
    return false;
}

std::vector<int> TMagnetLineMarks::Highlighted(TMagnetOrientation orientation) const {
    std::vector<int> out;
    const auto& flags = Flags(orientation);
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) out.push_back(int(i));
    return out;
}

std::vector<float>& MagnetLines(TPage& page, TMagnetOrientation orientation) {
    return orientation == TMagnetOrientation::Vertical ? page.MagnetLinesV : page.MagnetLinesH;
}

const std::vector<float>& MagnetLines(const TPage& page, TMagnetOrientation orientation) {
    return orientation == TMagnetOrientation::Vertical ? page.MagnetLinesV : page.MagnetLinesH;
}

TMagnetLineRef AddMagnetLine(TPage& page, TMagnetOrientation orientation, const TRRect& visible,
                             const TRecordUndo& recordUndo) {
    // Recorded before the push, while the page still lacks the new line.
    if (recordUndo) recordUndo();
    auto& lines = MagnetLines(page, orientation);
    const float edge = orientation == TMagnetOrientation::Vertical ? visible.Left : visible.Top;
    // With the view's left edge at 300, a new vertical line lands at 350; the returned index is
    // that of the appended line.
    lines.push_back(edge + kNewMagnetLineOffset);
    return {orientation, int(lines.size()) - 1};
}

std::optional<TMagnetLineRef> MagnetLineAt(const TPage& page, const TViewTransform& view,
                                           QPoint pixel, TMagnetSwitches switches) {
    if (!switches.Accessible()) return std::nullopt;
    // Vertical lines are tested first, so where a vertical and a horizontal line both lie within
    // the catch distance, the vertical one is returned.
    for (size_t i = 0; i < page.MagnetLinesV.size(); ++i)
        if (std::abs(view.ToPixelX(page.MagnetLinesV[i]) - pixel.x()) <= kMagnetLineCatchPixels)
            return TMagnetLineRef{TMagnetOrientation::Vertical, int(i)};
    for (size_t i = 0; i < page.MagnetLinesH.size(); ++i)
        if (std::abs(view.ToPixelY(page.MagnetLinesH[i]) - pixel.y()) <= kMagnetLineCatchPixels)
            return TMagnetLineRef{TMagnetOrientation::Horizontal, int(i)};
    return std::nullopt;
}

QString MagnetLinesLockedMessage() {
    return GetText(5211) + QLatin1Char('\n') + GetText(5212);
}

// ---- Drag ----

TMagnetLineDrag::TMagnetLineDrag(TPage& page, TMagnetLineRef line, QPoint press, float saved,
                                 bool isNew)
    : page_(&page), line_(line), press_(press), saved_(saved), final_(saved), isNew_(isNew) {}

// A reference to a line that does not exist gives a drag that does nothing.
TMagnetLineDrag::TMagnetLineDrag(TPage& page, TMagnetLineRef line, QPoint pressPixel)
    : TMagnetLineDrag(page, line, pressPixel, 0, false) {
    const auto& lines = MagnetLines(page, line.Orientation);
    if (line.Index >= 0 && size_t(line.Index) < lines.size())
        saved_ = final_ = lines[size_t(line.Index)];
    else
        done_ = true;
}

TMagnetLineDrag TMagnetLineDrag::FromRuler(TPage& page, TMagnetOrientation orientation,
                                           const TViewTransform& view, QPoint pointer,
                                           const TGrid& grid, bool gridSnapOn) {
    // The pointer is snapped before the line is appended, so a ruler line starts on the grid while
    // snapping is on.
    const TRPoint at = SnapToGrid(view.ToDrawing(QPointF(pointer)), grid, gridSnapOn);
    const float position = orientation == TMagnetOrientation::Vertical ? at.X : at.Y;
    auto& lines = MagnetLines(page, orientation);
    lines.push_back(position);
    return TMagnetLineDrag(page, {orientation, int(lines.size()) - 1}, pointer, position, true);
}

float& TMagnetLineDrag::Slot() const {
    return MagnetLines(*page_, line_.Orientation)[size_t(line_.Index)];
}

float TMagnetLineDrag::Position() const {
    // After Finish or Cancel the slot may have been erased, so the stored final position is
    // returned instead of reading the page.
    return done_ ? final_ : Slot();
}

float TMagnetLineDrag::Update(QPoint pointer, double zoom, const TGrid& grid, bool gridSnapOn) {
    // Zoom must be positive; a zero, negative or NaN zoom leaves the line where it is.
    if (done_ || !(zoom > 0)) return Slot();
    const bool vertical = line_.Orientation == TMagnetOrientation::Vertical;
    const int offset = vertical ? pointer.x() - press_.x() : pointer.y() - press_.y();
    // Pressed at x 100, pointer at 130 and zoom 2 gives 15 units, so a line starting at 200 moves
    // to 215 before snapping.
    const float moved = float(saved_ + std::nearbyint(offset / zoom));
    // Only the coordinate across the line matters; the other is set to 0 and ignored.
    const TRPoint snapped =
        SnapToGrid(vertical ? TRPoint{moved, 0} : TRPoint{0, moved}, grid, gridSnapOn);
    Slot() = vertical ? snapped.X : snapped.Y;
    return Slot();
}

bool TMagnetLineDrag::Finish(const TRecordUndo& recordUndo) {
    if (done_) return false;
    done_ = true;
    auto& lines = MagnetLines(*page_, line_.Orientation);
    const float position = Slot();
    final_ = position;
    // The undo record sees the page as it was before the drag.
    if (isNew_) {
        lines.erase(lines.begin() + line_.Index);
    } else {
        Slot() = saved_;
    }
    if (recordUndo) recordUndo();
    const float limit =
        float(line_.Orientation == TMagnetOrientation::Vertical ? page_->PageWidth * 10
                                                                : page_->PageHeight * 10);
    // With PageWidth 210 the limit is 2100, so a vertical line dropped at 2100 or beyond, or below
    // 0, is removed.
    const bool stays = position >= 0 && position < limit;
    if (isNew_) {
        if (stays) lines.insert(lines.begin() + line_.Index, position);
    } else if (stays) {
        Slot() = position;
    } else {
        lines.erase(lines.begin() + line_.Index);
    }
    return stays;
}

void TMagnetLineDrag::Cancel() {
    if (done_) return;
    done_ = true;
    final_ = saved_;
    auto& lines = MagnetLines(*page_, line_.Orientation);
    if (isNew_)
        lines.erase(lines.begin() + line_.Index);
    else
        Slot() = saved_;
}

// ---- Keys ----

bool NudgeMagnetLines(TPage& page, const TMagnetLineMarks& marks, TRPoint step,
                      const TRecordUndo& recordUndo) {
    const auto vertical = marks.Highlighted(TMagnetOrientation::Vertical);
    const auto horizontal = marks.Highlighted(TMagnetOrientation::Horizontal);
    bool any = false;
    // Undo is called only when at least one mark still refers to an existing line, so stale marks
    // cause no undo call.
    for (int i : vertical)
        any = any || size_t(i) < page.MagnetLinesV.size();
    for (int i : horizontal)
        any = any || size_t(i) < page.MagnetLinesH.size();
    if (!any) return false;
    if (recordUndo) recordUndo();
    for (int i : vertical)
        if (size_t(i) < page.MagnetLinesV.size()) page.MagnetLinesV[size_t(i)] += step.X;
    for (int i : horizontal)
        if (size_t(i) < page.MagnetLinesH.size()) page.MagnetLinesH[size_t(i)] += step.Y;
    return true;
}

int DeleteHighlightedMagnetLines(TPage& page, TMagnetLineMarks& marks,
                                 const TRecordUndo& recordUndo) {
    int removed = 0;
    bool recorded = false;
    for (TMagnetOrientation o : {TMagnetOrientation::Vertical, TMagnetOrientation::Horizontal}) {
        auto& lines = MagnetLines(page, o);
        const auto highlighted = marks.Highlighted(o);
        // Erasing from the highest index down keeps the lower indices still to be erased valid.
        for (auto it = highlighted.rbegin(); it != highlighted.rend(); ++it) {
            if (size_t(*it) >= lines.size()) continue;
            if (!recorded && recordUndo) recordUndo();
            recorded = true;
            lines.erase(lines.begin() + *it);
            ++removed;
        }
    }
    // All marks are cleared because indices after a removed line now point at other lines.
    marks.ClearAll();
    return removed;
}

} // namespace velto
