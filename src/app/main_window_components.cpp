// The Components menu: components made of the selection and split again, and their inscription.
#include "app/main_window.h"

#include "document/page.h"
#include "editor/component_commands.h"
#include "editor/editor.h"
#include "editor/undo_recorder.h"

#include <QAction>
#include <QMenu>

namespace velto {

void TForm1::BuildComponentCommands() {
    // Both commands go into Bauteil1, with dissolve added before create.
    AddCommand(Bauteil1, QStringLiteral("Bauteilauflsen1"), 1602, {},
               [this] { Bauteilauflsen1Click(); });
    AddCommand(Bauteil1, QStringLiteral("Bauteilerstellen1"), 1601, {},
               [this] { Bauteilerstellen1Click(); });
}

void TForm1::Bauteilerstellen1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    // When MakeComponentOfSelection reports failure, nothing is refreshed. The recorder is passed
    // in, so the command takes its own undo step.
    if (!MakeComponentOfSelection(editor->Page(), editor->FormSheetEditing(),
                                  RecordUndoFunction(editor->Undo())))
        return;
    EditCommandDone(editor, true);
}

void TForm1::Bauteilauflsen1Click() {
    TEditor* editor = CommandEditor();
    if (!editor || editor->Mode() == TToolMode::Placing) return;
    // A count of zero dissolved components means the page is unchanged, so it is not refreshed.
    if (DissolveSelectedComponents(editor->Page(), RecordUndoFunction(editor->Undo())) == 0) return;
    EditCommandDone(editor, true);
}

} // namespace velto
