// The tool bars' buttons, the tool column and the page editors' events.
#include "app/main_window.h"

#include "editor/editor.h"

namespace velto {

void TForm1::BuildToolBarButtons() {}

void TForm1::BuildToolColumn() {}

void TForm1::Vollbild1Click() {}

void TForm1::ConnectEditorEvents(TEditor* editor) {
    connect(editor, &TEditor::SelectionChanged, this, &TForm1::UpdateCommandStates);
    ConnectEditCommands(editor);
}

} // namespace velto
