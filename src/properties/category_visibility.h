#pragma once
// The categories of the properties panel and, in one table, when each of them is shown.
#include "properties/selection_analysis.h"

namespace velto {

// Every category the panel knows, in the order the panel shows them. Categories that later
// parts of the program bring (component, contact, ...) have their rule here already; a category
// shows only when it is also made (see category_registry.cpp).
enum class TCategoryId {
    Position,     // CP_Position
    Umriss,       // CP_Umriss: outline
    LineStyle,    // CP_LineStyle: line ends
    Fill,         // CP_Fill
    Rect,         // CP_Rect
    Kreis,        // CP_Kreis: circle
    Schriftart,   // CP_Schriftart: font
    Text,         // CP_Text
    Link,         // CP_Link: text link
    Mengentext,   // CP_Mengentext: text frame
    Loetpunkt,    // CP_Loetpunkt: junction point
    Bemassung,    // CP_Bemassung: dimension
    Bitmap,       // CP_Bitmap: picture
    Kontakt,      // CP_Kontakt: contact
    Bauteil,      // CP_Bauteil: component
    BiboName,     // CP_BiboName: description for the library
    Kontaktliste, // CP_Kontaktliste: contacts of one component
    ParentChild,  // CP_ParentChild
    Blatt,        // CP_Blatt: page
    Massstab,     // CP_Massstab: scale
    Formblatt,    // CP_Formblatt: form sheet (zone grid)
};
inline constexpr int kCategoryCount = int(TCategoryId::Formblatt) + 1;

// What the rules look at.
struct TVisibilityInput {
    TKindMask Mask = 0;          // kinds of the applicable elements
    bool Presets = false;        // a tool's template is edited
    bool Library = false;        // library components are edited
    bool ComponentPage = false;  // the component editor's page is shown
    int ComponentCounter = 0;    // components the component category covers (clips left out)
    bool OneComponentWithContacts = false; // exactly one component, with at least one contact
};

bool CategoryShown(TCategoryId id, const TVisibilityInput& in);

} // namespace velto
