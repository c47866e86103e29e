#pragma once
// The parent/child display: behind the elements of a page, every parent is laid on a blue and
// every child on a red rectangle, strong while a member of its family is selected, light
// otherwise. The sheet tabs show the same colours for the pages that hold such members.
#include <QColor>
#include <QRect>

namespace velto {

class TBauteil;
class TPage;
struct TDrawContext;

inline const QColor kParentColour(190, 200, 255);
inline const QColor kLightParentColour(238, 240, 255);
inline const QColor kChildColour(255, 200, 200);
inline const QColor kLightChildColour(255, 238, 240);

// Whether the family of a component shows strong: a parent when it or one of its children is
// highlighted; a child when it, its parent or one of the parent's children is. A component is
// highlighted while it is selected on the page being edited; the marks stay when another page
// is shown, and go when the selection there is cleared.
bool FamilyHighlighted(const TBauteil& component);
// The colour a component is laid on (invalid for a component that is neither parent nor child).
QColor ParentChildColour(const TBauteil& component);

// Paints the rectangles of the page's parents and children (also inside groups and components;
// only the form-sheet layer while it is edited) that meet area.
void PaintParentChildColouring(const TPage& page, TDrawContext& ctx, const QRect& area,
                               bool formSheetEditing);

} // namespace velto
