// The Edit and Functions menus and the command states after a selection change.
#include "app/main_window.h"

namespace velto {

void TForm1::BuildEditMenu() {}

void TForm1::BuildFunctionsMenu() {}

void TForm1::UpdateCommandStates() {}

void TForm1::Zwischenablage1Click() {}

} // namespace velto
