// Automatic scrolling while dragging near the edges of the visible area.
#include "editor/editor.h"

namespace velto {

bool TEditor::AutoScroll(QPointF) {
    return false;
}

} // namespace velto
