#pragma once
// Cut, copy, paste, duplicate and delete as operations on a page and its selection. The page
// editor refuses them during a drag (and paste in placing mode unless repeat placing is on)
// before it calls them; the placing of pasted content under the pointer (mode 10) is driven by
// the tool modes with the content and reference point that Paste returns.
#include "model/record_context.h"
#include "editor/clipboard_access.h"
#include "editor/edit_options.h"
#include "editor/magnet_lines.h"
#include "model/pixel_bitmap.h"
#include "model/element.h"
#include "model/view_context.h"

#include <vector>

namespace velto {

class TPage;
class TUndoRecorder;

// The element stream of the selection list (the selected elements in list order; inside an
// unselected group its selected members), as files write it.
QByteArray SelectionStream(const TPage& page, bool compressPictures = true);

// Empties the clipboard and puts the selection on it under kVeltoMimeType when the stream is
// longer than 5 bytes (an empty selection leaves the clipboard empty). False when the clipboard
// could not be had (message 5065 was shown).
bool CopySelection(const TPage& page, const TClipboardEnv& env);

struct TDeleteOptions {
    // Takes the one undo step before anything is removed; empty in placing mode (no step).
    TRecordUndo RecordUndo;
    // The page editor's highlighted magnet lines: removed as well (and the marks cleared).
    TMagnetLineMarks* MagnetMarks = nullptr;
};

// Removes the highlighted magnet lines and every selected element that is not protected
// (Locked); an element inside a group leaves its group. Components unhook their parent and
// children as they are freed. One undo step covers both. Returns the number of elements removed.
int DeleteSelection(TPage& page, const TDeleteOptions& options);

// CopySelection, then DeleteSelection. When the clipboard cannot be had nothing is deleted.
bool CutSelection(TPage& page, const TClipboardEnv& env, const TDeleteOptions& options);

struct TPasteOptions {
    bool FormSheetEditing = false;     // new elements go into the form-sheet layer
    bool ComponentEditor = false;      // pasted contacts show their contact names
    bool ComponentPageNumbers = false; // the document's switch, while components are read
    int Language = 0;                  // new texts and text frames
    TPictureViewport PictureView;      // where a pasted picture is put before placing
    TViewContext View;                 // for the bounds of the new content
    // A generated element waiting to be placed (parts-list table, contact mirror): taken instead
    // of the clipboard when set.
    TElementPtr PendingGenerated;
    // An element stream waiting to be placed (a library entry dragged onto the page): taken
    // instead of the clipboard when set.
    QByteArray PendingStream;
};

enum class TPasteSource { Nothing, Generated, Elements, Text, Picture };

// What a paste brought: the new elements (appended to the page and selected) and the point of
// them that placing puts under the pointer.
struct TPastedContent {
    TPasteSource Source = TPasteSource::Nothing;
    std::vector<TElement*> Elements; // the new top-level elements, in page order
    // Components and texts brought in (at every depth): the main window's fix-ups after a paste
    // (parent relations, text link identities) work on them.
    TLoadedElements Loaded;
    TRRect Bounds;     // of the new elements
    TRPoint Reference; // centre of Bounds
    bool IsEmpty() const { return Elements.empty(); }
};

// Keeps the page's "before" state (SaveBeforeState), clears the selection, then takes a pending
// generated element, or a pending element stream, or else the clipboard: the private element stream (a block shorter than 6
// bytes or a damaged one pastes nothing), else text (one undo step, MakePastedText), else a
// picture (one undo step; message 5460 when it cannot be used). The new elements take the
// current layer, become visible and selected. Nothing pasted: the "before" state is dropped.
TPastedContent Paste(TPage& page, TUndoRecorder& recorder, const TClipboardEnv& env,
                     TPasteOptions options);

// CopySelection, then Paste. With repeat placing the tool modes call Paste again after every
// placement, so that the copied content follows the pointer until placing is cancelled.
TPastedContent Duplicate(TPage& page, TUndoRecorder& recorder, const TClipboardEnv& env,
                         TPasteOptions options);

// The union of the elements' bounds (the null rectangle for none).
TRRect ElementsBounds(const std::vector<TElement*>& elements, const TViewContext& view);

} // namespace velto
