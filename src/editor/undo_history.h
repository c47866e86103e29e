#pragma once
// TUndoHistory: the undo and redo steps of one page as whole-page snapshots (status byte,
// elements written in undo mode, magnet lines). Snapshots carry pictures by PictureId only; the
// pixels are kept once in the history's picture cache, which holds exactly the pictures that
// some step still refers to. Widget-free: the page editor (or a test) owns one per page.
#include "model/record_context.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

namespace velto {

class TPage;

// What Undo and Redo report to the page editor and the main window.
struct TUndoResult {
    bool Done = false;                 // false: nothing to undo (or redo), the page is unchanged
    bool ComponentPageNumbers = false; // the status byte of the restored step
    // The components and texts the restored page holds, for relinking parents and children.
    TLoadedElements Loaded;
};

class TUndoHistory {
public:
    static constexpr int kMaxUndoSteps = 30;

    TUndoHistory() = default;
    TUndoHistory(const TUndoHistory&) = delete;
    TUndoHistory& operator=(const TUndoHistory&) = delete;

    // One step before a change: the kept "before" state when there is one (it is used up), else
    // the page as it is now. The oldest step goes when a 31st is added; every redo step goes.
    void Record(const TPage& page, bool componentPageNumbers = false);
    // A step from the kept "before" state only; false (and nothing recorded) when none is kept.
    bool RecordFromBefore();
    // A step that also keeps which elements are selected: undoing it (and redoing it again)
    // selects the same elements again, so that a change made in the properties panel can be
    // undone while the panel keeps showing its elements.
    void RecordKeepingSelection(const TPage& page, bool componentPageNumbers = false);

    // Keeps the page as it is now (elements in undo mode and magnet lines) for a later Record.
    void StoreBefore(const TPage& page, bool componentPageNumbers = false);
    bool HasBefore() const { return !before_.Stream.isEmpty(); }
    void ClearBefore();

    // Puts the page back to the last step; the page as it was becomes a redo step. A step that
    // cannot be read (it never happens unless memory is damaged) is dropped and the page kept.
    TUndoResult Undo(TPage& page, bool componentPageNumbers = false);
    TUndoResult Redo(TPage& page, bool componentPageNumbers = false);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    int UndoCount() const { return int(undo_.size()); }
    int RedoCount() const { return int(redo_.size()); }
    // Forgets every step, the kept state and the cached pictures.
    void Clear();

    // Picture cache, by PictureId (for tests and diagnostics).
    int CachedPictureCount() const { return int(pictures_.size()); }
    bool HasCachedPicture(int32_t pictureId) const { return pictures_.count(pictureId) > 0; }

    // Called after every change of the step lists (the main window enables TB_Undo and TB_Redo).
    std::function<void()> OnChanged;

private:
    struct TEntry {
        QByteArray Stream;               // status byte, elements (undo mode), magnet lines
        std::vector<int32_t> PictureIds; // every picture the stream refers to
        // RecordKeepingSelection: the selected elements as index paths (list index, then the
        // index in each group down to the element).
        bool KeepsSelection = false;
        std::vector<std::vector<int>> Selection;
    };

    TEntry makeEntry(const TPage& page, bool componentPageNumbers);
    TUndoResult restore(std::deque<TEntry>& from, std::deque<TEntry>& to, TPage& page,
                        bool componentPageNumbers);
    void pushUndo(TEntry entry);
    void purgePictures();
    void changed();

    std::deque<TEntry> undo_; // oldest first
    std::deque<TEntry> redo_; // oldest first; the last one is redone next
    TEntry before_;
    // The kept state's pictures until it becomes a step (a picture may leave the page meanwhile).
    std::unordered_map<int32_t, QImage> beforePictures_;
    std::unordered_map<int32_t, QImage> pictures_;
};

} // namespace velto
