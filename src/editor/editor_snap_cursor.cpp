// The snapped cursor of the creating tools: where it is, and its crosshair and connection marker.
#include "editor/editor.h"

namespace velto {

void TEditor::UpdateSnapCursor(QPointF, Qt::KeyboardModifiers) {}

void TEditor::PaintSnapCursor(TDrawContext&) {}

} // namespace velto
