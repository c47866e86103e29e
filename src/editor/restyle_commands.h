#pragma once
// Commands that restyle many elements at once: the pen width of the selected figures, and the
// fonts of component labels and contacts. Each records its one undo step before it changes
// anything.
#include "editor/edit_options.h"
#include "model/text.h"

#include <vector>

namespace velto {

class TBauteil;
class TPage;

// The new pen width: a fixed value, or a percentage of each width (rounded to the nearest
// integer, halves to even).
struct TPenWidthChange {
    bool Percent = false;
    int Value = 2; // the width, or the percentage
    int32_t Apply(int32_t width) const;
};

// Every selected circle, rectangle, polyline, polygon and Bezier curve (also inside selected
// groups and components) takes the new width. Returns the number of elements changed.
int ChangeSelectedPenWidths(TPage& page, const TPenWidthChange& change,
                            const TRecordUndo& recordUndo);

// The font and height a kind of label gets.
struct TLabelFont {
    TTextFont Font;
    int Height = 24;
};
struct TLabelFonts {
    TLabelFont Identifier, Value, Contact;
};

// The components of a page, at every depth (inside groups and components); selectedOnly: only
// those that are selected (or inside a selected group or component).
std::vector<TBauteil*> PageComponents(const TPage& page, bool selectedOnly);
// Each component's identifier label, value label and contacts (searched through groups, not
// nested components) take the fonts; the texts they show stay.
void ApplyLabelFonts(const std::vector<TBauteil*>& components, const TLabelFonts& fonts);
// The fonts of a component's labels and of its first contact (when it has one) go into fonts.
void ReadLabelFonts(const TBauteil& component, TLabelFonts& fonts);

} // namespace velto
