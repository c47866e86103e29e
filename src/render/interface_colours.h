#pragma once
// The fixed colours of the user interface (page backgrounds, selection and library colours,
// parent/child colouring). They are no settings: SetInterfaceColours fixes them once at start,
// where only the page background depends on the "white background" setting.
#include "base/colour.h"

#include <cstdint>

namespace velto {

struct TInterfaceColours {
    int32_t PageBackground = ColourRef(255, 255, 250); // white with BKWhite
    int32_t ComponentEditingBackground = ColourRef(227, 236, 252);
    // While the form-sheet layer is edited: the antialiased engine's value; the aliased engine
    // keeps its own reddish tone (FormSheetBackgroundAliased).
    int32_t FormSheetBackground = ColourRef(228, 228, 228);
    int32_t FormSheetBackgroundAliased = ColourRef(255, 238, 238);
    int32_t Selection1 = ColourRef(240, 40, 240);
    int32_t Selection2 = ColourRef(254, 180, 254);
    int32_t Selection3 = ColourRef(254, 240, 254);
    int32_t LibraryCellSelected = ColourRef(180, 200, 255);
    int32_t LibraryCellFrameSelected = ColourRef(246, 204, 204);
    int32_t Parent = ColourRef(238, 240, 255);
    int32_t ParentHighlighted = ColourRef(190, 200, 255);
    int32_t Child = ColourRef(255, 238, 240);
    int32_t ChildHighlighted = ColourRef(255, 200, 200);
    int32_t Marker = ColourRef(120, 120, 255);
};

// The colours for the given "white background" setting.
TInterfaceColours MakeInterfaceColours(bool whiteBackground);

// The program's colours: fixed once at start (before that, the values of MakeInterfaceColours
// with the setting off).
const TInterfaceColours& InterfaceColours();
void SetInterfaceColours(bool whiteBackground);

} // namespace velto
