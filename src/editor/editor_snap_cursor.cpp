// The snapped cursor of the creating tools: where it is (grid and connection points), and its
// crosshair and connection marker, repainted only where it was and where it is now.
#include "editor/editor.h"

#include "document/page.h"
#include "editor/snapping.h"

#include <QPainter>
#include <cmath>

namespace velto {

// The index of connection points the cursor snaps to, kept while the page, the zoom and the
// element under construction stay the same.
struct TEditor::TSnapCursorCache {
    TConnectionSnapper Snapper;
    bool Valid = false;
    int ElementCount = -1;
    float Zoom = 0;
    bool FormSheet = false;
    const TElement* Excluded = nullptr;
};

namespace {

constexpr int kCrossArm = 9;     // pixels from the centre to the end of each crosshair arm
constexpr int kMarkerRadius = 6; // the ring around a caught connection point
constexpr int kAreaMargin = 3;

// The element a tool is building (by clicks or by a drag): no candidate of connection snapping.
const TElement* ElementUnderConstruction(const TEditor& editor) {
    const TPage& page = editor.Page();
    const bool building = editor.Creating || (editor.LeftDown && editor.Interaction.DragKind ==
                                                                      TDragKind::Create);
    if (!building || page.ElementCount() == 0) return nullptr;
    // A form-sheet element sits at the end of the form-sheet block, any other at the end.
    const int index = editor.FormSheetEditing() ? page.FormSheetBlockEnd() - 1
                                                : page.ElementCount() - 1;
    return index >= 0 ? page.ElementAt(index) : nullptr;
}

} // namespace

void TEditor::InvalidateSnapIndex() {
    if (snapCache_) snapCache_->Valid = false;
}

void TEditor::ElementsChangedIn(const QRect& area) {
    painter_.InvalidateBounds();
    if (!area.isEmpty()) update(area.translated(-pos()));
}

QRect TEditor::SnapCursorArea(const TSnapCursor& cursor) const {
    const QPoint c = View().ToPixel(cursor.At);
    const int r = std::max(kCrossArm, kMarkerRadius) + kAreaMargin;
    return QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1);
}

void TEditor::UpdateSnapCursor(QPointF pixel, Qt::KeyboardModifiers keys) {
    const TRPoint raw = PixelToDrawing(pixel);
    TSnapCursor next = SnapCursorState;
    next.At = raw;
    next.OnConnection = false;
    next.AngleSnapped = false;

    if (mode_ != TToolMode::Freehand) {
        const TKeyModifiers held{bool(keys & Qt::ShiftModifier), bool(keys & Qt::ControlModifier),
                                 bool(keys & Qt::AltModifier)};
        const TGrid grid = TGrid::Of(page_);
        const TRPoint gridded = SnapToGrid(raw, grid, GridSnapOn(Options, held));
        next.At = gridded;
        if (ConnectionSnapOn(Options, held)) {
            if (!snapCache_) snapCache_ = std::make_shared<TSnapCursorCache>();
            TSnapCursorCache& cache = *snapCache_;
            const TElement* excluded = ElementUnderConstruction(*this);
            if (!cache.Valid || cache.ElementCount != page_.ElementCount() ||
                cache.Zoom != GetZoom() || cache.FormSheet != FormSheetEditing() ||
                cache.Excluded != excluded) {
                TElementSet skip;
                if (excluded) skip.insert(excluded);
                cache.Snapper.Build(page_.Elements(), ViewContext(), FormSheetEditing(), skip);
                cache.Valid = true;
                cache.ElementCount = page_.ElementCount();
                cache.Zoom = GetZoom();
                cache.FormSheet = FormSheetEditing();
                cache.Excluded = excluded;
            }
            // The pointer itself first; a point the grid puts within reach counts as well.
            TRPoint caught = raw;
            if (cache.Snapper.Snap(caught) || (caught = gridded, cache.Snapper.Snap(caught))) {
                next.At = caught;
                next.OnConnection = true;
            }
        }
    }

    const bool shows = (tool_ && tool_->ShowsSnapCursor()) || SnapCursorForced;
    const bool changed = !(next.At == SnapCursorState.At) ||
                         next.OnConnection != SnapCursorState.OnConnection ||
                         SnapCursorState.Shown != shows;
    if (changed && SnapCursorState.Shown) update(SnapCursorArea(SnapCursorState).translated(-pos()));
    next.Shown = shows;
    SnapCursorState = next;
    if (changed && shows) update(SnapCursorArea(SnapCursorState).translated(-pos()));
}

void TEditor::PaintSnapCursor(TDrawContext& ctx) {
    if (!SnapCursorState.Shown || !ctx.Painter) return;
    QPainter& p = *ctx.Painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint c = ctx.View.ToPixel(SnapCursorState.At);
    QPen pen(QColor(40, 40, 40));
    pen.setWidth(1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(c.x() - kCrossArm, c.y(), c.x() + kCrossArm, c.y());
    p.drawLine(c.x(), c.y() - kCrossArm, c.x(), c.y() + kCrossArm);
    if (SnapCursorState.OnConnection) {
        p.setRenderHint(QPainter::Antialiasing, true);
        QPen ring(QColor(220, 0, 0));
        ring.setWidth(2);
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(c), kMarkerRadius, kMarkerRadius);
    }
    p.restore();
}

} // namespace velto
