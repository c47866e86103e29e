#pragma once
// The component editor's page: a component's symbol laid out on a page of its own with two
// protected placeholder texts for its labels and its anchor on a grid point, and the way back
// into the component. The main window owns the page; these functions only fill and read it.
#include "base/geometry.h"
#include "model/view_context.h"

#include <QString>
#include <memory>

namespace velto {

class TBauteil;
class TKontakt;
class TPage;
class TText;

// The placeholder texts of the identifier and value labels in a language (0 German, 1 English,
// 2 French).
QString IdentifierPlaceholder(int language);
QString ValuePlaceholder(int language);

// Where the component's content was put on its editing page.
struct TComponentLayout {
    TRPoint EditOffset; // added to the component's coordinates on the page
    TRPoint Anchor;     // the anchor on the page, on a grid point
};

// Fills an empty page with copies of the component's symbol members (the component itself is
// left as it is), shifted so that the content starts near (100, 100) and the anchor lies on
// the component's editing grid; contacts show their names; the two placeholders follow, in the
// labels' formats. The page takes the grid, 800 x 800 mm.
TComponentLayout FillComponentPage(TPage& page, const TBauteil& component, int language,
                                   const TViewContext& view);

// The placeholders of a page in a language: the protected texts that read exactly as the
// placeholder texts (the last of each kind in list order). Null when not there.
struct TPlaceholders {
    TText* Identifier = nullptr;
    TText* Value = nullptr;
};
TPlaceholders FindPlaceholders(const TPage& page, int language);

// Takes the page's content into the component: contacts show their own texts again, the labels
// take the placeholders' formats (keeping their texts), the two placeholders go (other protected
// elements stay in the symbol), the symbol's members are replaced by the page's elements, the
// anchor offset follows the page's anchor and the component returns by -EditOffset. Its editing
// grid becomes the page's grid. The page is left empty.
void WriteBackComponent(TPage& page, TBauteil& component, const TComponentLayout& layout,
                        int language);

// After undo and redo on an editing page: texts reading as a placeholder are protected again,
// and every contact (also inside groups) shows its name again.
void RestoreComponentEditorMarks(TPage& page, int language);

// The contact "Add contact" brings: named "K" (German) or "C" followed by the number of contacts
// directly on the page, its own text that number, showing its name.
std::unique_ptr<TKontakt> NewEditorContact(const TPage& page, int language);

} // namespace velto
