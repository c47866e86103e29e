#pragma once
// Bringing windows on screen: fading in and out, and keeping a stored position on a monitor.
#include <QPoint>

class QWidget;

namespace velto {

enum class TFadeDirection { In, Out };

// Steps the window's opacity (in: up to 255, out: down to 0), 1 ms apart.
void FadeForm(QWidget* window, TFadeDirection direction, int steps);

// When the point moved 32 pixels right and down lies on no monitor, the window is set to normal
// state and moved fully onto the primary monitor.
void EnsureOnScreen(QWidget* window, QPoint point);

// True when the point lies inside the area of any monitor.
bool PointOnAnyScreen(QPoint point);

} // namespace velto
