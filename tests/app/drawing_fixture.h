#pragma once
// Drawing files for the main-window tests.
#include <QByteArray>

namespace velto::test {

// A drawing of three pages ("Power", "Control" A3 landscape, "Terminals"); the second is stored
// as the current page.
QByteArray ThreePageDrawing();

} // namespace velto::test
