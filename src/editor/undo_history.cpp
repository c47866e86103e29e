/*
 * Keeps a page's undo and redo steps as serialized whole-page snapshots and swaps the page between
 * them. Every step stores only picture ids; makeEntry puts the pixels into a shared cache keyed by
 * id, restore fills them back in, and purgePictures drops every cached picture no step refers to
 * after each change of the lists. A tool can keep a "before" snapshot with StoreBefore, whose
 * pictures live in a separate map until Record or RecordFromBefore turns it into a step. Undo and
 * Redo both run through restore, which snapshots the current page as the counterpart step before
 * replacing it. TPageUndoRecorder forwards the recorder interface to one history and page.
 */
#include "editor/undo_history.h"

#include "document/page.h"
#include "document/undo_snapshot.h"
#include "editor/page_pictures.h"
#include "editor/undo_recorder.h"

#include <unordered_set>

namespace velto {
namespace {

// Index paths of the selected elements: a selected element ends its path; an unselected group
// is looked into (as the selection list does).
void CollectSelection(const TElementList& list, std::vector<int>& path,
                      std::vector<std::vector<int>>& out) {
    // path works as a stack: an index is pushed for the element being looked at and popped after
    // it, so out receives full paths such as {2, 0} for the first member of the third element.
    for (int i = 0; i < int(list.size()); ++i) {
        const TElement* element = list[size_t(i)].get();
        path.push_back(i);
        // A selected group ends its path here; its members are not looked at.
        if (element->Selected)
            out.push_back(path);
        else if (element->Kind == kindGruppe && element->Members())
            CollectSelection(*element->Members(), path, out);
        path.pop_back();
    }
}

void SelectPaths(const TPage& page, const std::vector<std::vector<int>>& paths) {
    for (const std::vector<int>& path : paths) {
        const TElementList* list = &page.Elements();
        TElement* element = nullptr;
        // Each index is looked up in the member list of the previous element, starting from the
        // page's top-level list.
        for (int index : path) {
            // A path that no longer fits the page (index out of range, or an element with no
            // member list) selects nothing rather than a wrong element.
            if (!list || index < 0 || index >= int(list->size())) {
                element = nullptr;
                break;
            }
            element = (*list)[size_t(index)].get();
            list = element->Members();
        }
        if (element) element->SetSelected(true);
    }
}

} // namespace

// ---- TUndoHistory ----

TUndoHistory::TEntry TUndoHistory::makeEntry(const TPage& page, bool componentPageNumbers) {
    TEntry entry;
    entry.Stream = WriteUndoSnapshot(page, componentPageNumbers);
    // Every picture on the page adds its id to the step, including pictures already cached by
    // earlier steps.
    ForEachPicture(page.Elements(), [&](TPixelBitmap& picture) {
        entry.PictureIds.push_back(picture.PictureId);
        // QImage shares its pixels until one side changes them, and picture operations always
        // give the element a new image and PictureId: the cached pixels stay those of the id.
        pictures_.try_emplace(picture.PictureId, picture.Bitmap);
    });
    return entry;
}

void TUndoHistory::Record(const TPage& page, bool componentPageNumbers) {
    // A kept "before" state takes precedence: it becomes the step and the page as it is now is not
    // recorded.
    if (!RecordFromBefore()) {
        redo_.clear();
        pushUndo(makeEntry(page, componentPageNumbers));
        purgePictures();
        changed();
    }
}

void TUndoHistory::RecordKeepingSelection(const TPage& page, bool componentPageNumbers) {
    // This path does not look at or use up a kept "before" state.
    TEntry entry = makeEntry(page, componentPageNumbers);
    entry.KeepsSelection = true;
    std::vector<int> path;
    // The paths are taken from the page as it is before the change, matching the snapshot stored
    // in the same entry.
    CollectSelection(page.Elements(), path, entry.Selection);
    redo_.clear();
    pushUndo(std::move(entry));
    purgePictures();
    changed();
}

bool TUndoHistory::RecordFromBefore() {
    if (!HasBefore()) return false;
    // The kept pictures are moved into the cache before the step is pushed and the cache purged,
    // so the purge finds their ids referred to and keeps them; an id already cached keeps its
    // existing image.
    for (auto& [id, bitmap] : beforePictures_)
        pictures_.try_emplace(id, std::move(bitmap));
    beforePictures_.clear();
    TEntry entry = std::move(before_);
    // Resetting before_ empties its Stream, which is what HasBefore tests.
    before_ = {};
    redo_.clear();
    pushUndo(std::move(entry));
    purgePictures();
    changed();
    return true;
}

void TUndoHistory::StoreBefore(const TPage& page, bool componentPageNumbers) {
    before_ = {};
    beforePictures_.clear();
    before_.Stream = WriteUndoSnapshot(page, componentPageNumbers);
    ForEachPicture(page.Elements(), [&](TPixelBitmap& picture) {
        before_.PictureIds.push_back(picture.PictureId);
        // The pictures go into their own map, not the cache: purgePictures keeps only ids referred
        // to by undo or redo steps and would drop them at the next change.
        beforePictures_.try_emplace(picture.PictureId, picture.Bitmap);
    });
}

void TUndoHistory::ClearBefore() {
    before_ = {};
    beforePictures_.clear();
}

void TUndoHistory::pushUndo(TEntry entry) {
    // Once 30 steps are held, the oldest are removed until there is room, so the list never
    // exceeds kMaxUndoSteps.
    while (undo_.size() >= size_t(kMaxUndoSteps))
        undo_.pop_front();
    undo_.push_back(std::move(entry));
}

TUndoResult TUndoHistory::Undo(TPage& page, bool componentPageNumbers) {
    return restore(undo_, redo_, page, componentPageNumbers);
}

TUndoResult TUndoHistory::Redo(TPage& page, bool componentPageNumbers) {
    return restore(redo_, undo_, page, componentPageNumbers);
}

TUndoResult TUndoHistory::restore(std::deque<TEntry>& from, std::deque<TEntry>& to, TPage& page,
                                  bool componentPageNumbers) {
    TUndoResult result;
    if (from.empty()) return result;
    // Read first: a step that cannot be read leaves the page as it is.
    TUndoSnapshot snapshot;
    try {
        // The stored step is parsed before anything else, so a failure leaves the page and the
        // counterpart list untouched.
        snapshot = ReadUndoSnapshot(from.back().Stream, &result.Loaded);
    } catch (const TFileFormatError&) {
        // The unreadable step is dropped; returning an empty result reports Done false to the
        // caller.
        from.pop_back();
        purgePictures();
        changed();
        return {};
    }
    // The page as it is now is captured before the restore so it can become the step in the other
    // list.
    TEntry current = makeEntry(page, componentPageNumbers);
    // A step that keeps the selection hands it on to its counterpart.
    const bool keepsSelection = from.back().KeepsSelection;
    // The paths are moved out now because the entry itself is popped after the restore.
    const std::vector<std::vector<int>> selection = std::move(from.back().Selection);
    if (keepsSelection) {
        current.KeepsSelection = true;
        std::vector<int> path;
        // The counterpart step gets the selection of the page before the restore, so undoing and
        // then redoing restores each side's selection.
        CollectSelection(page.Elements(), path, current.Selection);
    }
    ForEachPicture(snapshot.Elements, [&](TPixelBitmap& picture) {
        const auto cached = pictures_.find(picture.PictureId);
        // A picture id that is not cached keeps whatever the snapshot read for it.
        if (cached != pictures_.end()) picture.Bitmap = cached->second;
    });
    result.Done = true;
    result.ComponentPageNumbers = snapshot.ComponentPageNumbers;
    RestoreUndoSnapshot(std::move(snapshot), page);
    // Selecting by path must follow the restore, because the paths index the restored element
    // lists.
    if (keepsSelection) SelectPaths(page, selection);
    from.pop_back();
    // Only a step going back to the undo list passes through the 30-step limit; the redo list is
    // appended to directly.
    if (&to == &undo_) {
        pushUndo(std::move(current));
    } else {
        to.push_back(std::move(current));
    }
    // Purging after the pop frees the pixels that only the restored step referred to.
    purgePictures();
    changed();
    return result;
}

void TUndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    ClearBefore();
    pictures_.clear();
    changed();
}

void TUndoHistory::purgePictures() {
    std::unordered_set<int32_t> used;
    for (const auto* list : {&undo_, &redo_})
        for (const TEntry& entry : *list)
            used.insert(entry.PictureIds.begin(), entry.PictureIds.end());
    // Removes every cached picture whose id no step in either list carries.
    std::erase_if(pictures_, [&](const auto& item) { return !used.count(item.first); });
}

void TUndoHistory::changed() {
    if (OnChanged) OnChanged();
}

// ---- TPageUndoRecorder ----

TPageUndoRecorder::TPageUndoRecorder(TUndoHistory& history, TPage& page,
                                     std::function<bool()> componentPageNumbers)
    : history_(history), page_(page), componentPageNumbers_(std::move(componentPageNumbers)) {}

void TPageUndoRecorder::RecordUndo() {
    // The component page-number switch is read at the moment of recording, from the callback given
    // to the constructor.
    history_.Record(page_, componentPageNumbers());
}

void TPageUndoRecorder::SaveBeforeState() {
    // The same switch is written into the kept state, which may later become a step unchanged.
    history_.StoreBefore(page_, componentPageNumbers());
}

void TPageUndoRecorder::ClearBeforeState() {
    history_.ClearBefore();
}

} // namespace velto
