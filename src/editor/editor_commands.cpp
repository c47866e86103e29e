// Page-editor commands of the select tool that keys trigger: Delete and the arrow-key nudge.
#include "editor/editor.h"

#include "document/page.h"
#include "editor/clipboard.h"
#include "editor/move_drag.h"
#include "editor/undo_recorder.h"

namespace velto {

// Refused during a drag, and when there are neither selected elements nor highlighted magnet
// lines. The result is true only when DeleteSelection reports a positive count, so a call that
// handled only magnet lines may still return false.
bool TEditor::DeleteSelectionCommand() {
    if (DragActive()) return false;
    if (page_.SelectedElements().empty() && !MagnetMarks.Any()) return false;
    TDeleteOptions options;
    options.RecordUndo = RecordUndoFunction(Undo());
    options.MagnetMarks = &MagnetMarks;
    const int removed = DeleteSelection(page_, options);
    // Hiding and then showing rebuilds the handles from what is left of the selection; an empty
    // selection leaves them hidden.
    HideSelectionHandles();
    ShowSelectionHandles();
    SyncMagnetLineLook();
    ElementsChanged();
    emit SelectionChanged();
    return removed > 0;
}

bool TEditor::NudgeCommand(int dx, int dy, Qt::KeyboardModifiers keys) {
    if (DragActive()) return false;
    TEditTarget target = EditTarget(keys);
    const bool moved = Nudge(target, dx, dy, MagnetMarks, RecordUndoFunction(Undo()));
    // Nudge decides whether the selection or the magnet lines move. When it reports no move,
    // nothing is repainted or announced.
    if (!moved) return false;
    ShowSelectionHandles();
    ElementsChanged();
    emit SelectionChanged();
    return true;
}

} // namespace velto
