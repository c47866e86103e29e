#pragma once
// What every editing operation of a page reads besides the page itself: the user's snapping and
// text switches, the keys held, the layer being edited, and the one call that records an undo
// step. Operations take these as values, never from globals, so each one runs without a window.
#include "model/element.h"
#include "model/view_context.h"

#include <functional>
#include <utility>

namespace velto {

struct TGeneralSettings;
class TPage;

// The settings the editing operations read (section "General" of the settings file).
struct TEditOptions {
    bool RasterFang = true;         // grid snap
    bool AnschlussFang = true;      // connection snap
    bool WinkelFang = true;         // angle snap of line nodes
    bool Gummiband = false;         // lines attached to moved elements are stretched
    int DrehWinkelFang = 150;       // rotation snap in tenths of a degree; 0 or less: 0.1 degree
    bool TexteDrehen = true;        // texts turn with rotated figures (kept readable)
    bool TexteSpiegeln = false;     // texts are mirrored with mirrored figures
    bool MoveBezWertmitALT = false; // component labels are picked only with ALT
    // ---- creating tools ----
    bool CircleZentriert = true; // circles are drawn from their centre
    bool RectZentriert = false;  // rectangles and text frames are drawn from their centre
    int DimensionKind = 0;       // kind new dimensions get (0 standard .. 3 angular)
    // ---- end creating tools ----

    static TEditOptions FromSettings(const TGeneralSettings& general);
};

// Keys held during a press, a move or a command.
struct TKeyModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

// Called once by a command (or a drag at its first real change) before it changes anything.
// The undo history fills it in; an empty function records nothing.
using TRecordUndo = std::function<void()>;

// Calls the recorder at most once, however often Record is called.
class TUndoOnce {
public:
    explicit TUndoOnce(TRecordUndo record) : record_(std::move(record)) {}
    void Record() {
        if (done_) return;
        done_ = true;
        if (record_) record_();
    }
    bool Recorded() const { return done_; }

private:
    TRecordUndo record_;
    bool done_ = false;
};

// The layer rule: while the form sheet is edited only form-sheet elements take part in hit
// tests, selection and snapping; otherwise only the others.
inline bool InCurrentLayer(const TElement& element, bool formSheetEditing) {
    return element.FormSheet == formSheetEditing;
}

// The switches derived from settings and keys.
inline bool GridSnapOn(const TEditOptions& o, TKeyModifiers keys) {
    return o.RasterFang && !keys.Ctrl;
}
inline bool ConnectionSnapOn(const TEditOptions& o, TKeyModifiers keys) {
    return o.AnschlussFang && !keys.Alt;
}
inline bool AngleSnapOn(const TEditOptions& o, TKeyModifiers keys) {
    return o.WinkelFang && !keys.Shift;
}

// What a command or a drag works on: the page, its view, the layer being edited, the settings and
// the keys held when it was given.
struct TEditTarget {
    TPage* Page = nullptr;
    TViewContext View;
    bool FormSheetEditing = false;
    TEditOptions Options;
    TKeyModifiers Keys;
};

} // namespace velto
