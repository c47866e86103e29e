// The commands of the Edit and Functions menus on the current page: undo and redo, the
// clipboard, delete, select all, and the geometric, order, group and colour commands. Each takes
// its one undo step through the page editor's recorder before it changes the page.
#include "app/main_window.h"

#include "app/value_dlg.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/load_hooks.h"
#include "editor/clipboard.h"
#include "editor/clipboard_dlg.h"
#include "editor/copy_as_picture.h"
#include "editor/editor.h"
#include "editor/hit_search.h"
#include "editor/paste_fixups.h"
#include "editor/scroll_box.h"
#include "editor/selection_commands.h"
#include "editor/transform_commands.h"
#include "editor/undo_history.h"
#include "editor/undo_recorder.h"
#include "ui/colour_dialog.h"

#include <QAction>
#include <algorithm>

namespace velto {
namespace {

std::vector<TPage*> DocumentPages(const TDocument& document) {
    // Raw pointers in document order; the document keeps ownership of the pages.
    std::vector<TPage*> pages;
    for (const TPagePtr& page : document.Pages())
        pages.push_back(page.get());
    return pages;
}

// The visible part of the page in the editor's control pixels.
QRect VisiblePixels(const TEditor& editor) {
    // The client rectangle is placed at the negated editor position and clipped to the editor.
    // Example: an editor at (-200, -50) with an 800×600 client gives (200, 50, 800, 600) before
    // clipping.
    const QSize client = editor.ScrollBox().ClientSize();
    return QRect(QPoint(-editor.x(), -editor.y()), client).intersected(editor.rect());
}

TRRect VisibleDrawingArea(const TEditor& editor) {
    const QRect pixels = VisiblePixels(editor);
    const TRPoint topLeft = editor.PixelToDrawing(pixels.topLeft());
    // The corner is built as x+width and y+height, one past the last pixel, unlike
    // QRect::bottomRight, which is one less.
    const TRPoint bottomRight =
        editor.PixelToDrawing(QPointF(pixels.x() + pixels.width(), pixels.y() + pixels.height()));
    return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

// Windows colour value 0x00BBGGRR.
TColor WindowsColour(const QColor& colour) {
    // Example: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return TColor(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

} // namespace

TEditor* TForm1::CommandEditor() const {
    // Null while a mouse button is down or an element is being created, so no command runs in the
    // middle of a mouse action. Every handler below starts with this call.
    TEditor* editor = CurrentEditor();
    if (!editor || editor->LeftDown || editor->Creating) return nullptr;
    return editor;
}

void TForm1::EditCommandDone(TEditor* editor, bool structureChanged) {
    // Shared ending of the commands: the element list is rebuilt, the page repainted, and
    // listeners told that the selection may have changed.
    editor->ElementsChanged();
    editor->FullRepaint();
    // Entering the select mode again shows the handles of the selection as it is now; after a
    // change of the element list no handle may keep an element that is gone.
    if (editor->Mode() == TToolMode::Select) {
        editor->SetMode(TToolMode::Select);
    } else if (structureChanged) {
        editor->update();
    }
    emit editor->SelectionChanged();
    UpdateCommandStates();
}

// ---- undo and redo ----

void TForm1::UpdateUndoStates() {
    const TEditor* editor = CurrentEditor();
    // Both actions are disabled when there is no current page.
    if (QAction* undo = Command(QStringLiteral("Undo")))
        undo->setEnabled(editor && editor->UndoHistory().CanUndo());
    if (QAction* redo = Command(QStringLiteral("Redo")))
        redo->setEnabled(editor && editor->UndoHistory().CanRedo());
}

namespace {

enum class TUndoDirection { Undo, Redo };

// Puts the page back by one step (or forward again) and re-links the components it brings back.
// False when there was no step.
bool RestoreStep(TEditor& editor, TDocument& document, TUndoDirection direction) {
    TUndoHistory& history = editor.UndoHistory();
    // The document-wide flag is handed to the history and replaced by the one stored with the
    // step, so it follows undo and redo.
    const bool status = document.ComponentPageNumbers;
    TUndoResult result = direction == TUndoDirection::Undo ? history.Undo(editor.Page(), status)
                                                           : history.Redo(editor.Page(), status);
    // When there is no step, nothing is touched, not even the magnet marks.
    if (!result.Done) return false;
    document.ComponentPageNumbers = result.ComponentPageNumbers;
    editor.MagnetMarks.ClearAll();
    // Components the step brought back are linked again to their parents, searched across all
    // pages of the document.
    ResolveParentRelations(DocumentPages(document), result.Loaded.Components);
    return true;
}

} // namespace

void TForm1::UndoClick() {
    TEditor* editor = CommandEditor();
    // Placed content floats as part of the page: it is placed or cancelled first.
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    if (RestoreStep(*editor, *document_, TUndoDirection::Undo)) {
        // The properties panel learns that its elements were replaced before the page is
        // refreshed.
        PropertiesElementsReplaced();
        EditCommandDone(editor, true);
    }
}

void TForm1::TB_RedoClick() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    if (RestoreStep(*editor, *document_, TUndoDirection::Redo)) {
        PropertiesElementsReplaced();
        EditCommandDone(editor, true);
    }
}

// ---- clipboard ----

namespace {

TClipboardEnv MakeClipboardEnv(QWidget* parent, TClipboardAccess* access,
                               const std::function<void(int)>& sleep, bool compress) {
    TClipboardEnv env;
    env.Clipboard = access;
    env.Sleep = sleep;
    env.MessageParent = parent;
    env.CompressPictures = compress;
    return env;
}

TPasteOptions PasteOptionsFor(const TEditor& editor, const TDocument& document, int language) {
    // Snapshot of the current view. The visible size in pixels, the visible drawing area and the
    // zoom feed the picture options.
    TPasteOptions options;
    options.FormSheetEditing = editor.FormSheetEditing();
    options.ComponentEditor = editor.ComponentEditing();
    options.ComponentPageNumbers = document.ComponentPageNumbers;
    options.Language = language;
    options.View = editor.ViewContext();
    options.PictureView.VisiblePixels = VisiblePixels(editor).size();
    options.PictureView.VisiblePage = VisibleDrawingArea(editor);
    options.PictureView.Zoom = editor.GetZoom();
    return options;
}

} // namespace

void TForm1::Kopieren1Click() {
    TEditor* editor = CommandEditor();
    // Unlike cut, copy is allowed while placing; it leaves the page alone, so only the command
    // states are updated.
    if (!editor) return;
    CopySelection(editor->Page(), MakeClipboardEnv(this, ClipboardAccess, ClipboardSleep,
                                                   ClipboardSetup().CompressPictures));
    UpdateCommandStates();
}

void TForm1::Ausschneiden1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    TDeleteOptions options;
    options.RecordUndo = RecordUndoFunction(editor->Undo());
    options.MagnetMarks = &editor->MagnetMarks;
    const TClipboardEnv env =
        MakeClipboardEnv(this, ClipboardAccess, ClipboardSleep, ClipboardSetup().CompressPictures);
    if (!CutSelection(editor->Page(), env, options)) return; // clipboard busy: nothing deleted
    EditCommandDone(editor, true);
}

void TForm1::Einfuegen1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    const TClipboardEnv env =
        MakeClipboardEnv(this, ClipboardAccess, ClipboardSleep, ClipboardSetup().CompressPictures);
    TPastedContent content = Paste(editor->Page(), editor->Undo(), env,
                                   PasteOptionsFor(*editor, *document_, languageIndex_));
    if (content.IsEmpty()) {
        EditCommandDone(editor, false); // the selection was cleared
        return;
    }
    // The pasted elements are fixed up against all pages of the document before the placing tool
    // takes them.
    FixUpPastedElements(DocumentPages(*document_), content.Loaded, editor->ComponentEditing());
    StartPlacing(editor, false);
}

void TForm1::Duplizieren1Click() {
    QAction* button = Command(QStringLiteral("Duplizieren1"));
    // Ctrl+click on the button keeps it down: the copy is placed again and again.
    const bool repeat = duplicateCtrlClick_;
    duplicateCtrlClick_ = false;
    if (button) button->setChecked(false);
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    const TClipboardEnv env =
        MakeClipboardEnv(this, ClipboardAccess, ClipboardSleep, ClipboardSetup().CompressPictures);
    TPastedContent content = Duplicate(editor->Page(), editor->Undo(), env,
                                       PasteOptionsFor(*editor, *document_, languageIndex_));
    if (content.IsEmpty()) {
        EditCommandDone(editor, false);
        return;
    }
    FixUpPastedElements(DocumentPages(*document_), content.Loaded, editor->ComponentEditing());
    // The button is checked again only when repeating and the duplicate produced content.
    if (button && repeat) button->setChecked(true);
    StartPlacing(editor, repeat);
}

// The pasted content is on the page and selected: the placing tool takes it under the pointer.
void TForm1::StartPlacing(TEditor* editor, bool repeat) {
    editor->ElementsChanged();
    emit editor->SelectionChanged();
    // The placing mode is entered only after the new elements and the selection are announced.
    editor->SetMode(TToolMode::Placing);
    // Paste and the contact button pass false here; only a Ctrl-clicked duplicate passes true.
    editor->Interaction.RepeatPlacing = repeat;
    UpdateCommandStates();
}

void TForm1::Zwischenablage1Click() {
    TEditor* editor = CommandEditor();
    if (!editor) return;
    // The dialog is created on first use and kept as a child of the window for later calls.
    if (!clipboardDlg_) {
        clipboardDlg_ = new TClipboardDlg(this);
        clipboardDlg_->setObjectName(QStringLiteral("TClipboardDlg"));
    }
    RunCopyAsPicture(
        *clipboardDlg_, editor->Page(),
        MakeClipboardEnv(this, ClipboardAccess, ClipboardSleep, ClipboardSetup().CompressPictures),
        editor->ResolveTextVariables);
}

// ---- delete and select all ----

void TForm1::Loeschen1Click() {
    TEditor* editor = CommandEditor();
    // While placing, the selection is the floating content: Esc cancels it.
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    TDeleteOptions options;
    options.RecordUndo = RecordUndoFunction(editor->Undo());
    options.MagnetMarks = &editor->MagnetMarks;
    DeleteSelection(editor->Page(), options);
    EditCommandDone(editor, true);
}

void TForm1::Allesmarkieren1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    // Other modes keep no selection: selecting everything returns to the select tool.
    if (editor->Mode() != TToolMode::Select) editor->SetMode(TToolMode::Select);
    // SelectAll gets the form sheet flag, which decides which elements of the page take part.
    SelectAll(editor->Page().Elements(), editor->FormSheetEditing());
    EditCommandDone(editor, false);
}

// ---- geometry, order, groups, colour ----

namespace {

// Runs a page-level command with the page editor's recorder: it takes its one undo step itself.
void RunOnSelection(TEditor* editor,
                    const std::function<void(TEditor&, const TRecordUndo&)>& command) {
    // The recorder is built fresh for each command, which takes its one undo step when it changes
    // the page.
    command(*editor, RecordUndoFunction(editor->Undo()));
}

} // namespace

void TForm1::Nachvornestellen1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    RunOnSelection(editor, [](TEditor& e, const TRecordUndo& undo) {
        BringToFront(e.Page(), e.FormSheetEditing(), undo);
    });
    EditCommandDone(editor, false);
}

void TForm1::Nachhintenstellen1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    RunOnSelection(editor, [](TEditor& e, const TRecordUndo& undo) {
        SendToBack(e.Page(), e.FormSheetEditing(), undo);
    });
    EditCommandDone(editor, false);
}

void TForm1::TB_RotierenClick() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    RunOnSelection(editor,
                   [](TEditor& e, const TRecordUndo& undo) { RotateBy(e.EditTarget(), 90, undo); });
    EditCommandDone(editor, false);
}

namespace {

bool AskNumber(TForm1* window, const QString& prompt, double minimum, double maximum,
               double& value) {
    // When a hook is set, it replaces the value dialog, with the same range.
    if (window->AskValueHook) return window->AskValueHook(prompt, minimum, maximum, value);
    return AskValue(window, prompt, minimum, maximum, 1, value);
}

} // namespace

void TForm1::Rotieren1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    // The last accepted angle is offered as the default; on cancel it stays unchanged.
    double angle = lastRotateAngle_;
    if (!AskNumber(this, GetText(5207) + QStringLiteral(" ... °"), -360, 360, angle)) return;
    // The value is clamped again, since a hook may return anything. Example: 400 becomes 360.
    angle = std::clamp(angle, -360.0, 360.0);
    lastRotateAngle_ = angle;
    RunOnSelection(editor, [angle](TEditor& e, const TRecordUndo& undo) {
        RotateBy(e.EditTarget(), angle, undo);
    });
    EditCommandDone(editor, false);
}

void TForm1::Skalieren1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    double percent = lastScalePercent_;
    if (!AskNumber(this, GetText(5208) + QStringLiteral(" ... %"), 20, 500, percent)) return;
    // The scale is kept between 20 and 500 percent. Example: 1000 becomes 500 and 5 becomes 20.
    percent = std::clamp(percent, 20.0, 500.0);
    lastScalePercent_ = percent;
    RunOnSelection(editor, [percent](TEditor& e, const TRecordUndo& undo) {
        ScaleSelection(e.EditTarget(), percent, undo);
    });
    EditCommandDone(editor, false);
}

void TForm1::TB_SpiegelnHClick() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    RunOnSelection(editor, [](TEditor& e, const TRecordUndo& undo) {
        MirrorHorizontal(e.EditTarget(), undo);
    });
    EditCommandDone(editor, false);
}

void TForm1::TB_SpiegelnVClick() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    RunOnSelection(
        editor, [](TEditor& e, const TRecordUndo& undo) { MirrorVertical(e.EditTarget(), undo); });
    EditCommandDone(editor, false);
}

void TForm1::AusrichtenClick(int kind) {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    // Only kinds whose value lies between Top and DistributeVertical are passed on. Others return
    // without an undo step.
    if (kind < int(TAlignKind::Top) || kind > int(TAlignKind::DistributeVertical)) return;
    RunOnSelection(editor, [kind](TEditor& e, const TRecordUndo& undo) {
        Align(e.EditTarget(), TAlignKind(kind), undo);
    });
    EditCommandDone(editor, false);
}

void TForm1::AmRasterausrichten1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    RunOnSelection(editor,
                   [](TEditor& e, const TRecordUndo& undo) { AlignToGrid(e.EditTarget(), undo); });
    EditCommandDone(editor, false);
}

void TForm1::Gruppebilden1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    RunOnSelection(editor, [](TEditor& e, const TRecordUndo& undo) {
        GroupSelection(e.Page(), e.FormSheetEditing(), undo);
    });
    EditCommandDone(editor, true);
}

void TForm1::Gruppeauflsen1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    RunOnSelection(editor,
                   [](TEditor& e, const TRecordUndo& undo) { UngroupSelection(e.Page(), undo); });
    EditCommandDone(editor, true);
}

void TForm1::Einfrben1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    // Black is the colour the hook or dialog starts from.
    QColor colour = Qt::black;
    if (AskColourHook) {
        if (!AskColourHook(colour)) return;
    } else {
        // The dialog with the custom colours every colour dialog of Velto shares.
        if (!ChooseColour(this, colour, settingsFolder_)) return;
    }
    // The chosen colour is turned into the 0x00BBGGRR value the page command stores.
    const TColor value = WindowsColour(colour);
    RunOnSelection(editor, [value](TEditor& e, const TRecordUndo& undo) {
        ColourSelection(e.Page(), value, undo);
    });
    EditCommandDone(editor, false);
}

void TForm1::M_BemFixierenClick(bool fix) {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    RunOnSelection(editor, [fix](TEditor& e, const TRecordUndo& undo) {
        FixSelectedDimensions(e.Page(), fix, undo);
    });
    EditCommandDone(editor, false);
}

void TForm1::Eigenschaften1Click() {
    // No page is changed here; listeners of PropertiesRequested decide what to show.
    if (TEditor* editor = CommandEditor()) emit editor->PropertiesRequested();
}

// ---- magnet lines ----

void TForm1::NeueHilfslinieClick(bool vertical) {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    const auto orientation =
        vertical ? TMagnetOrientation::Vertical : TMagnetOrientation::Horizontal;
    // The new line is placed in the drawing area currently visible in the editor.
    AddMagnetLine(editor->Page(), orientation, VisibleDrawingArea(*editor),
                  RecordUndoFunction(editor->Undo()));
    // The selection and the magnet marks are cleared after the line is added.
    ClearSelection(editor->Page().Elements());
    editor->MagnetMarks.ClearAll();
    EditCommandDone(editor, false);
}

void TForm1::Magnetlinienfixieren1Click() {
    // One switch serves all pages: every open editor gets the new state and loses its magnet
    // marks.
    magnetLinesFixed_ = !magnetLinesFixed_;
    if (QAction* a = Command(QStringLiteral("Magnetlinienfixieren1")))
        a->setChecked(magnetLinesFixed_);
    for (TEditor* editor : editors_) {
        editor->MagnetMarks.ClearAll();
        editor->MagnetSwitches.Fixed = magnetLinesFixed_;
    }
    // The current page's selection is cleared only when a command may run there now.
    if (TEditor* editor = CommandEditor()) {
        ClearSelection(editor->Page().Elements());
        EditCommandDone(editor, false);
    }
}

void TForm1::Magnetlinienausblenden1Click() {
    magnetLinesHidden_ = !magnetLinesHidden_;
    if (QAction* a = Command(QStringLiteral("Magnetlinienausblenden1")))
        a->setChecked(magnetLinesHidden_);
    for (TEditor* editor : editors_) {
        editor->MagnetMarks.ClearAll();
        editor->MagnetSwitches.Hidden = magnetLinesHidden_;
        // The paint state gets the flag too, and each page is repainted, not only the current one.
        editor->PaintState().MagnetLinesHidden = magnetLinesHidden_;
        editor->update();
    }
    if (TEditor* editor = CommandEditor()) {
        ClearSelection(editor->Page().Elements());
        EditCommandDone(editor, false);
    }
}

} // namespace velto
