// The File and Forms menus.
#include "app/main_window.h"

namespace velto {

void TForm1::BuildFileMenu() {}

void TForm1::BuildFormsMenu() {}

void TForm1::Bildeinfgen1Click() {}

} // namespace velto
