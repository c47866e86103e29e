// The Page menu.
#include "app/main_window.h"

namespace velto {

void TForm1::BuildPageMenu() {}

} // namespace velto
