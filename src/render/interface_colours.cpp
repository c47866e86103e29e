/*
 * Keeps the program's single colour set in a static that SetInterfaceColours overwrites as a whole
 * with the result of MakeInterfaceColours.
 */
#include "render/interface_colours.h"

namespace velto {
namespace {

TInterfaceColours& ProgramColours() {
    // Built on the first call from the struct's default values, which InterfaceColours returns
    // until SetInterfaceColours runs.
    static TInterfaceColours colours;
    return colours;
}

} // namespace

TInterfaceColours MakeInterfaceColours(bool whiteBackground) {
    TInterfaceColours colours;
    if (whiteBackground) colours.PageBackground = ColourRef(255, 255, 255);
    return colours;
}

const TInterfaceColours& InterfaceColours() { return ProgramColours(); }

void SetInterfaceColours(bool whiteBackground) {
    ProgramColours() = MakeInterfaceColours(whiteBackground);
}

} // namespace velto
