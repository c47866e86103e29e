#include "editor/undo_history.h"

#include "document/page.h"
#include "document/undo_snapshot.h"
#include "editor/page_pictures.h"
#include "editor/undo_recorder.h"

#include <unordered_set>

namespace velto {

// ---- TUndoHistory ----

TUndoHistory::TEntry TUndoHistory::makeEntry(const TPage& page, bool componentPageNumbers) {
    TEntry entry;
    entry.Stream = WriteUndoSnapshot(page, componentPageNumbers);
    ForEachPicture(page.Elements(), [&](TPixelBitmap& picture) {
        entry.PictureIds.push_back(picture.PictureId);
        // QImage shares its pixels until one side changes them, and picture operations always
        // give the element a new image and PictureId: the cached pixels stay those of the id.
        FPictures.try_emplace(picture.PictureId, picture.Bitmap);
    });
    return entry;
}

void TUndoHistory::Record(const TPage& page, bool componentPageNumbers) {
    if (!RecordFromBefore()) {
        FRedo.clear();
        pushUndo(makeEntry(page, componentPageNumbers));
        purgePictures();
        changed();
    }
}

bool TUndoHistory::RecordFromBefore() {
    if (!HasBefore()) return false;
    for (auto& [id, bitmap] : FBeforePictures)
        FPictures.try_emplace(id, std::move(bitmap));
    FBeforePictures.clear();
    TEntry entry = std::move(FBefore);
    FBefore = {};
    FRedo.clear();
    pushUndo(std::move(entry));
    purgePictures();
    changed();
    return true;
}

void TUndoHistory::StoreBefore(const TPage& page, bool componentPageNumbers) {
    FBefore = {};
    FBeforePictures.clear();
    FBefore.Stream = WriteUndoSnapshot(page, componentPageNumbers);
    ForEachPicture(page.Elements(), [&](TPixelBitmap& picture) {
        FBefore.PictureIds.push_back(picture.PictureId);
        FBeforePictures.try_emplace(picture.PictureId, picture.Bitmap);
    });
}

void TUndoHistory::ClearBefore() {
    FBefore = {};
    FBeforePictures.clear();
}

void TUndoHistory::pushUndo(TEntry entry) {
    while (FUndo.size() >= size_t(kMaxUndoSteps))
        FUndo.pop_front();
    FUndo.push_back(std::move(entry));
}

TUndoResult TUndoHistory::Undo(TPage& page, bool componentPageNumbers) {
    return restore(FUndo, FRedo, page, componentPageNumbers);
}

TUndoResult TUndoHistory::Redo(TPage& page, bool componentPageNumbers) {
    return restore(FRedo, FUndo, page, componentPageNumbers);
}

TUndoResult TUndoHistory::restore(std::deque<TEntry>& from, std::deque<TEntry>& to, TPage& page,
                                  bool componentPageNumbers) {
    TUndoResult result;
    if (from.empty()) return result;
    // Read first: a step that cannot be read leaves the page as it is.
    TUndoSnapshot snapshot;
    try {
        snapshot = ReadUndoSnapshot(from.back().Stream, &result.Loaded);
    } catch (const TFileFormatError&) {
        from.pop_back();
        purgePictures();
        changed();
        return {};
    }
    TEntry current = makeEntry(page, componentPageNumbers);
    ForEachPicture(snapshot.Elements, [&](TPixelBitmap& picture) {
        const auto cached = FPictures.find(picture.PictureId);
        if (cached != FPictures.end()) picture.Bitmap = cached->second;
    });
    result.Done = true;
    result.ComponentPageNumbers = snapshot.ComponentPageNumbers;
    RestoreUndoSnapshot(std::move(snapshot), page);
    from.pop_back();
    if (&to == &FUndo) {
        pushUndo(std::move(current));
    } else {
        to.push_back(std::move(current));
    }
    purgePictures();
    changed();
    return result;
}

void TUndoHistory::Clear() {
    FUndo.clear();
    FRedo.clear();
    ClearBefore();
    FPictures.clear();
    changed();
}

void TUndoHistory::purgePictures() {
    std::unordered_set<int32_t> used;
    for (const auto* list : {&FUndo, &FRedo})
        for (const TEntry& entry : *list)
            used.insert(entry.PictureIds.begin(), entry.PictureIds.end());
    std::erase_if(FPictures, [&](const auto& item) { return !used.count(item.first); });
}

void TUndoHistory::changed() {
    if (OnChanged) OnChanged();
}

// ---- TPageUndoRecorder ----

TPageUndoRecorder::TPageUndoRecorder(TUndoHistory& history, TPage& page,
                                     std::function<bool()> componentPageNumbers)
    : FHistory(history), FPage(page), FComponentPageNumbers(std::move(componentPageNumbers)) {}

void TPageUndoRecorder::RecordUndo() {
    FHistory.Record(FPage, componentPageNumbers());
}

void TPageUndoRecorder::SaveBeforeState() {
    FHistory.StoreBefore(FPage, componentPageNumbers());
}

void TPageUndoRecorder::ClearBeforeState() {
    FHistory.ClearBefore();
}

} // namespace velto
